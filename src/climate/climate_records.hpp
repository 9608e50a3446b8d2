#pragma once
// What the measured-climate readers share: the slots of the climate files, the gauges that each
// file holds, and the dated records taken one simulated day at a time. Climate-internal.
#include <algorithm>
#include <cstdint>
#include <span>
#include <string_view>

#include "input/read_helpers.hpp"
#include "model_state/model_state.hpp"
#include "platform/file_registry.hpp"
#include "platform/input_file.hpp"

namespace velk {

inline constexpr int precipitation_file_kind = 100;  // precipitation file i is {100, i}
inline constexpr int temperature_file_kind = 118;    // temperature file i is {118, i}
inline constexpr FileKey solar_file_key{137};
inline constexpr FileKey humidity_file_key{138};
inline constexpr FileKey wind_file_key{139};
inline constexpr FileKey pet_file_key{140};
inline constexpr int gauge_file_limit =
    18;  // precipitation or temperature files named in "file.cio"

// A measured value below -97 marks a missing record.
inline bool is_missing_value(float v) { return v < -97.0f; }
inline constexpr float missing_value = -99.0f;

// Sub-daily steps of the day that the step arrays can hold.
inline int32_t climate_step_count() {
  return std::clamp<int32_t>(steps_per_day, 0, hru_step_precipitation.extent(1));
}

// Relative humidity of a dew point (deg C) at the mean of subbasin s's monthly mean maximum
// and minimum temperatures of month m.
float humidity_of_dewpoint(float dewpoint, int32_t s, int32_t m);

// Gauges first..last of one file (none when last < first).
struct GaugeRange {
  int32_t first;
  int32_t last;
  int32_t count() const { return last >= first ? last - first + 1 : 0; }
};
// File i of `file_count` holds gauges (i - 1) x per_file + 1 .. i x per_file; the last file ends
// at the total.
GaugeRange gauge_range(int32_t file, int32_t file_count, int32_t per_file, int32_t total);
inline GaugeRange precipitation_gauges(int32_t file) {
  return gauge_range(file, precip_file_count, precip_gages_per_file, precip_gage_count);
}
inline GaugeRange temperature_gauges(int32_t file) {
  return gauge_range(file, temp_file_count, temp_gages_per_file, temp_gage_count);
}

// The open climate file of `key`; when none was opened (its name was blank) the run ends naming
// `what`.
InputFile& climate_file(FileKey key, std::string_view what);

// Positions `file` at the start of a pass: records are passed over up to the one dated (year,
// day), which is returned. A record without a date, one dated later, or the end of the file ends
// the run naming the file, the line and the date.
std::string_view find_first_record(InputFile& file, int32_t year, int32_t day);
// The next record, which must be dated (year, day): a missing or repeated line shows as another
// date and ends the run naming the file, the line and both dates, as does the end of the file.
std::string_view next_dated_record(InputFile& file, int32_t year, int32_t day);
// The day's record of a file read one record a day: on the first call of a pass (the flag set,
// then cleared) the record of (current_year, first_day), else the next one, dated today.
std::string_view day_record(InputFile& file, int32_t& first_read_flag, int32_t first_day);
// A measured quantity of the climate records with the range its values must lie in; a value
// below -97 is the missing mark, taken as read.
struct MeasuredQuantity {
  const char* what;
  AllowedRange range;
};
inline constexpr MeasuredQuantity measured_precipitation{"the precipitation (mm)",
                                                         {0.0f, 1.0e4f, false, -97.0f}};
inline constexpr MeasuredQuantity measured_temperature{"the temperature (deg C)",
                                                       {-97.0f, 70.0f, false, -97.0f}};
inline constexpr MeasuredQuantity measured_radiation{"the solar radiation (MJ/m2)",
                                                     {0.0f, 100.0f, false, -97.0f}};
// A relative humidity (0..1) or a dew point (deg C).
inline constexpr MeasuredQuantity measured_humidity{"the relative humidity or dew point",
                                                    {-97.0f, 70.0f, false, -97.0f}};
inline constexpr MeasuredQuantity measured_wind{"the wind speed (m/s)", {0.0f, 100.0f, false, -97.0f}};
// The potential evapotranspiration file has no missing mark: a day's value is an amount of
// water, which no day exceeds 100 mm of.
inline constexpr MeasuredQuantity measured_potential_et{"the potential evapotranspiration (mm)",
                                                        {0.0f, 100.0f}};
// Fixed-column reals of a record, each the missing mark or in the range of `quantity`; a field
// that is not a number or a value out of range ends the run naming the line.
void read_record_reals(const InputFile& file, std::string_view line, int column, int width,
                       int decimals, std::span<float> out, const MeasuredQuantity& quantity);
float read_record_real(const InputFile& file, std::string_view line, int column, int width,
                       int decimals, const MeasuredQuantity& quantity);

// The values of gauges g.first..g.last in a day table.
inline std::span<float> gauge_values(Array1<float>& table, GaugeRange g) {
  if (g.count() == 0) return {};
  return {table.data() + (g.first - table.lower()), static_cast<std::size_t>(g.count())};
}

}  // namespace velk
