// Measured precipitation: the day's record of every gauge file, daily or in sub-daily steps,
// given to the HRUs by their subbasin's gauge; a missing day is generated once per subbasin.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "climate/climate.hpp"
#include "climate/climate_records.hpp"
#include "model_state/model_state.hpp"
#include "platform/fatal_error.hpp"
#include "platform/input_file.hpp"

namespace velk {

namespace {

constexpr int step_mark_column = 10;  // blank on a day line, marked on a step record

bool is_step_record(std::string_view line) {
  return line.size() >= step_mark_column && line[step_mark_column - 1] != ' ';
}

// Daily file i: one record a day, from column 8 one 5-column value with 1 decimal per gauge.
void read_daily_file(int32_t i) {
  InputFile& file = climate_file(FileKey{precipitation_file_kind, i}, "precipitation file");
  const GaugeRange g = precipitation_gauges(i);
  std::string_view line = day_record(file, precip_file_first_read_flag(i), year_first_day);
  read_record_reals(file, line, 8, 5, 1, gauge_values(gage_day_precipitation, g),
                    measured_precipitation);
}

// Sub-daily file i: either a day line (no steps: the day total of each gauge from column 13, in
// 5 columns with 1 decimal) or steps_per_day step records (from column 13, 6 columns with 2
// decimals). A gauge with a missing step has a missing day.
void read_subdaily_file(int32_t i) {
  InputFile& file = climate_file(FileKey{precipitation_file_kind, i}, "precipitation file");
  const GaugeRange g = precipitation_gauges(i);
  // The first day of a sub-daily file is searched by the day being simulated.
  std::string_view line = day_record(file, precip_file_first_read_flag(i), day_loop_index);
  if (!is_step_record(line)) {
    read_record_reals(file, line, 13, 5, 1, gauge_values(gage_day_precipitation, g),
                    measured_precipitation);
    return;
  }
  const int32_t steps = climate_step_count();
  for (int32_t k = 1; k <= steps; ++k) {
    if (k > 1) {
      line = next_dated_record(file, current_year, day_loop_index);
      if (!is_step_record(line))
        fatal(file.name(), file.line_number(),
              "a day line stands where step " + std::to_string(k) + " of the day belongs");
    }
    if (g.count() == 0) continue;
    std::span<float> out(&gage_step_precipitation(g.first, k), static_cast<std::size_t>(g.count()));
    read_record_reals(file, line, 13, 6, 2, out, measured_precipitation);
  }
  for (int32_t gauge = g.first; gauge <= g.last; ++gauge) {
    float total = 0.0f;
    bool missing = false;
    for (int32_t k = 1; k <= steps; ++k) {
      const float v = gage_step_precipitation(gauge, k);
      if (is_missing_value(v)) missing = true;
      total += v;
    }
    gage_day_precipitation(gauge) = missing ? missing_value : total;
  }
}

void copy_steps(Array2<float>& to, int32_t h, const Array1<float>& from, int32_t steps) {
  for (int32_t k = 1; k <= steps; ++k) to(h, k) = from(k);
}

}  // namespace

void read_precipitation_records() {
  gage_day_precipitation.clear();
  const bool sub_daily_files = rainfall_runoff_routing_option >= 2;
  if (sub_daily_files) gage_step_precipitation.clear();
  for (int32_t i = 1; i <= precip_file_count; ++i) {
    if (sub_daily_files)
      read_subdaily_file(i);
    else
      read_daily_file(i);
  }

  // With sub-daily rain in the land phase every HRU's steps add up to its day: a day known only
  // as a total (measured under option 1, a day line, or a generated replacement) is spread.
  const bool spread_days = rainfall_runoff_routing_option >= 1;
  const int32_t steps = climate_step_count();
  int32_t kept_subbasin = 0;
  float kept_amount = 0.0f;
  for (int32_t h = 1; h <= hru_count; ++h) {
    const int32_t s = hru_subbasin(h);
    const int32_t gauge = sub_precip_gage(s);
    bool gauge_has_steps = false;
    if (sub_daily_files) {
      for (int32_t k = 1; k <= steps; ++k) {
        const float v = gage_step_precipitation(gauge, k);
        hru_step_precipitation(h, k) = v;
        if (v != 0.0f) gauge_has_steps = true;
      }
    }
    const float v = gage_day_precipitation(gauge);
    if (!is_missing_value(v)) {
      hru_precipitation(h) = v;
      if (spread_days && !gauge_has_steps && v >= 0.01f) disaggregate_daily_rain(h);
    } else if (s == kept_subbasin && kept_subbasin != 0) {
      hru_precipitation(h) = kept_amount;
      if (spread_days) copy_steps(hru_step_precipitation, h, shared_step_precipitation, steps);
    } else {
      hru_precipitation(h) = v;
      generate_precipitation(h);
      kept_subbasin = s;
      kept_amount = hru_precipitation(h);
      if (spread_days) {
        for (int32_t k = 1; k <= steps; ++k) hru_step_precipitation(h, k) = 0.0f;
        if (kept_amount >= 0.01f) disaggregate_daily_rain(h);
        shared_step_precipitation.clear();
        for (int32_t k = 1; k <= steps; ++k)
          shared_step_precipitation(k) = hru_step_precipitation(h, k);
      }
    }
    sub_day_gauge_precipitation(s) = hru_precipitation(h);
  }
}

}  // namespace velk
