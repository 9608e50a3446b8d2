// Reservoir file: geometry, initial storage and sediment, outflow rules and monthly tables of
// one reservoir, converted to the units of the daily reservoir routine (m3, m3/day, t/m3); the
// surface-area relation, the settling factor, the basin sums; the measured outflow files of
// outflow methods 1 (monthly, read here) and 3 (daily, left open for the routing).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <span>
#include <string>

#include "input/code_checks.hpp"
#include "input/input.hpp"
#include "input/read_helpers.hpp"
#include "model_state/model_state.hpp"

namespace velk {

namespace {

constexpr int monthly_outflow_kind = 101;
constexpr int daily_outflow_kind = 350;
constexpr AllowedRange kWeirSubsteps = up_to(86400.0f);  // below 1: no weir release

// Six months of a (month, reservoir) table from `first_month` on.
std::span<float> six_months(Array2<float>& table, int first_month, int32_t reservoir) {
  return {&table(first_month, reservoir), 6};
}

// An outflow file name of the reservoir file: lower-cased (A-Z), left-adjusted, trailing blanks
// dropped, and kept inside the run directory.
std::string outflow_file_name(std::string field, const InputFile& source, int line) {
  std::string name;
  for (char c : field) {
    if (c == ' ' && name.empty()) continue;
    name += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  }
  while (!name.empty() && name.back() == ' ') name.pop_back();
  if (!name.empty()) check_safe_file_name(name, source.name(), line);
  return name;
}

// The outflow file of `method`, named on `name_line` of the reservoir file; it must exist and
// begin with its title line.
InputFile& open_outflow_file(FileKey key, const std::string& name, int method,
                             const InputFile& source, int name_line, int file_line) {
  if (name.empty())
    fatal(source.name(), name_line,
          "outflow method " + std::to_string(method) + " needs the outflow file named on line " +
              std::to_string(file_line));
  InputFile& file = open_input(key, name, false);
  claim_input_kind(name, method == 3 ? "a daily reservoir outflow file" : "a monthly reservoir outflow file",
                   source.name(), name_line);
  std::string title;
  file.require(file.text_line(title), "its title line");
  return file;
}

// Monthly outflow file: one line of 12 mean outflows (m3/s) per simulated year, first year first.
// Every simulated year needs its line: a file that ends before, or a line that cannot be read,
// ends the run rather than release nothing in those months.
void read_monthly_outflow(InputFile& file, int32_t j) {
  const int32_t years = std::min(year_count + 2, res_month_outflow.extent(2));
  float month[12];
  for (int32_t y = 1; y <= years; ++y) {
    const ReadStatus status = file.list(month, {0.0f, 1.0e6f}, "a monthly mean outflow (m3/s)");
    if (status == ReadStatus::End && y > year_count) break;
    if (status == ReadStatus::End)
      fatal(file.name(), file.line_number() + 1,
            "the monthly outflow file ends before simulated year " + std::to_string(y) + " (of " +
                std::to_string(year_count) + ")");
    if (status != ReadStatus::Ok)
      fatal(file.name(), file.line_number(),
            "the twelve monthly outflows (m3/s) of simulated year " + std::to_string(y) +
                " cannot be read");
    for (int m = 1; m <= 12; ++m) res_month_outflow(j, m, y) = month[m - 1] * 86400.0f;
  }
}

// The daily outflow file gives F8.2 values: one written without a decimal point keeps its last
// two digits as decimals ("12" is 0.12 m3/s). Noted once per file in "input.std".
void note_implied_decimals(InputFile& file) {
  std::string_view text;
  for (int guard = file.line_count(); guard > 0 && file.raw_line(text) == ReadStatus::Ok; --guard) {
    const std::string field = fixed_text(text, 1, 8);
    if (field.find_first_not_of(' ') == std::string::npos || field.find('.') != std::string::npos)
      continue;
    write_input_warning(file.name(), file.line_number(),
                        "outflow \"" + field +
                            "\" has no decimal point: its last two digits are read as decimals "
                            "(F8.2); further such lines are not noted");
    break;
  }
  file.rewind();
  file.skip_lines(1);  // back after the title line
}

// The surface law runs through the principal spillway's area and volume, where it spreads the
// water thinner than at the emergency spillway. Below 10 mm of mean depth there, the rain on a
// surface that widens as the water rises multiplies the water rather than adding to it, up to
// amounts beyond float; at 10 mm a metre of rain that nothing takes away leaves the water within
// 3e10 times the principal volume.
constexpr float kLeastPrincipalDepth = 10.0f;  // mm

std::string shown(float v) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(v));
  return buffer;
}

// `lines` holds the lines of the principal spillway's area and volume (0: not read, a default).
void check_principal_depth(const InputFile& f, float vp, float ap, const int (&lines)[2]) {
  const float depth = 1000.0f * vp / ap;  // 10^4 m3 over ha, in mm
  if (depth >= kLeastPrincipalDepth) return;
  const auto from = [](int line) {
    return line > 0 ? "line " + std::to_string(line) : std::string("its default");
  };
  fatal(f.name(), lines[0] > 0 ? lines[0] : lines[1],
        "the principal spillway's volume of " + shown(vp) + " x 10^4 m3 (" + from(lines[1]) +
            ") over its area of " + shown(ap) + " ha (" + from(lines[0]) + ") is a mean depth of " +
            shown(depth) + " mm; the surface law needs at least 10 mm, or the rain on its surface " +
            "becomes many times the water it holds");
}

}  // namespace

void read_reservoir_file() {
  InputFile& f = opened_input(FileKey{105});
  const int32_t j = day_loop_index;
  check_object_number(f.name(), "reservoir number", j, res_volume.extent(0));

  float diameter = 0.0f;  // median particle diameter of the suspended sediment (micrometres)
  std::string monthly_field, daily_field;
  int monthly_line = 0, daily_line = 0;

  // Every value after the first may be missing; a file without one is no reservoir file.
  TolerantReads r(f);
  r.text();
  const bool read_subbasin = r.value(res_subbasin(j));
  if (r.ended()) f.refuse_early_end("its first value, the reservoir's subbasin (line 2)");
  if (read_subbasin && res_subbasin(j) > subbasin_dim)
    fatal(f.name(), f.line_number(),
          "the reservoir's subbasin " + std::to_string(res_subbasin(j)) +
              " is above the number of subbasins (" + std::to_string(subbasin_dim) + ")");
  // Month 0 and year 0 start the reservoir with the run.
  if (r.value(res_start_month(j)))
    check_code(f, "the month operation starts", res_start_month(j), 0, 12);
  if (r.value(res_start_year(j)))
    check_code(f, "the year operation starts", res_start_year(j), 0, 9999);
  // The reals with their allowed ranges; values that take a default at or below 0 may be so.
  // A million hectares is above the largest reservoirs; beyond, the rain on a surface that grows
  // with the volume it adds to can grow the volume beyond float within a day of sub-daily steps.
  constexpr AllowedRange area = up_to(1.0e6f);     // ha
  constexpr AllowedRange volume = up_to(1.0e8f);   // 10^4 m3
  constexpr AllowedRange sediment{0.0f, 1.0e6f};   // mg/L
  constexpr AllowedRange outflow{0.0f, 1.0e6f};    // m3/s
  constexpr AllowedRange withdrawal{0.0f, 1.0e8f}; // 10^4 m3 a day
  constexpr AllowedRange weir_factor{0.0f, 1.0e4f};
  r.value(res_emergency_surface_area(j), "the emergency spillway surface area (ha)", area);
  r.value(res_emergency_volume(j), "the emergency spillway volume (10^4 m3)", volume);
  int principal_lines[2] = {0, 0};  // the lines of the principal spillway's area and volume
  if (r.value(res_principal_surface_area(j), "the principal spillway surface area (ha)", area))
    principal_lines[0] = f.line_number();
  if (r.value(res_principal_volume(j), "the principal spillway volume (10^4 m3)", volume))
    principal_lines[1] = f.line_number();
  r.value(res_volume(j), "the initial volume (10^4 m3)", volume);
  r.value(res_sediment_concentration(j), "the initial sediment concentration (mg/L)", sediment);
  r.value(res_equilibrium_sediment_concentration(j),
          "the equilibrium sediment concentration (mg/L)", sediment);
  r.value(diameter, "the median particle diameter (micrometres)", up_to(1.0e5f));
  r.value(res_bottom_conductivity(j), "the bottom hydraulic conductivity (mm/hr)", {0.0f, 1.0e4f});
  if (r.value(res_outflow_method(j)))
    check_code(f, "the outflow method", res_outflow_method(j), 0, 5);
  r.text();
  r.list(six_months(res_month_max_outflow, 1, j), "the largest daily outflow (m3/s)", outflow);
  r.text();
  r.list(six_months(res_month_max_outflow, 7, j), "the largest daily outflow (m3/s)", outflow);
  r.text();
  r.list(six_months(res_month_min_outflow, 1, j), "the smallest daily outflow (m3/s)", outflow);
  r.text();
  r.list(six_months(res_month_min_outflow, 7, j), "the smallest daily outflow (m3/s)", outflow);
  r.value(res_principal_release_rate(j), "the principal spillway release (m3/s)", outflow);
  if (r.name(monthly_field)) monthly_line = f.line_number();
  if (r.value(res_flood_season_first_month(j)))
    check_code(f, "the first month of the flood season", res_flood_season_first_month(j), 0, 12);
  if (r.value(res_flood_season_last_month(j)))
    check_code(f, "the last month of the flood season", res_flood_season_last_month(j), 0, 12);
  // Below 1 the default of 15 days; the monthly targets are met within a year.
  if (r.value(res_target_days(j)))
    check_code(f, "the days to reach the target storage", res_target_days(j), kLowestCode, 366);
  r.text();
  r.list(six_months(res_month_target_volume, 1, j), "the target volume (10^4 m3)", volume);
  r.text();
  r.list(six_months(res_month_target_volume, 7, j), "the target volume (10^4 m3)", volume);
  if (r.name(daily_field)) daily_line = f.line_number();
  r.text();
  r.list(six_months(res_month_withdrawal, 1, j), "the daily withdrawal (10^4 m3)", withdrawal);
  r.text();
  r.list(six_months(res_month_withdrawal, 7, j), "the daily withdrawal (10^4 m3)", withdrawal);
  r.value(res_withdrawal_return_fraction(j), "the share of the withdrawal returned", kFraction);
  r.value(res_evaporation_coefficient(j), "the lake evaporation coefficient", up_to(10.0f));
  r.value(res_minimum_release(j), "the smallest daily release (share of the principal volume)",
          kFraction);
  r.value(res_release_volume_fraction(j), "the release threshold (share of the principal volume)",
          up_to(10.0f));
  // At most one sub-step a second: the weir loop runs that many times a day.
  if (r.value(reservoir_weir_substeps))
    check_range(f, "the weir sub-steps per day", static_cast<float>(reservoir_weir_substeps),
                kWeirSubsteps);
  r.value(res_weir_factor_1(j), "weir factor 1", weir_factor);
  r.value(res_weir_factor_2(j), "weir factor 2", weir_factor);
  r.value(res_weir_factor_3(j), "weir factor 3", weir_factor);
  r.value(res_weir_extra_value(j), "the value", kUnusedValue);
  r.value(res_weir_depth_linear_coefficient(j), "the linear coefficient of the weir stage",
          {0.0f, 1.0e6f});
  r.value(res_weir_depth_quadratic_coefficient(j), "the quadratic coefficient of the weir stage",
          {0.0f, 1.0e6f});
  const int weir_line = f.line_number();

  // The weir's stage relation (V - Vp) / Vp = a d + b d^2 gives no depth when a and b are 0.
  if (res_outflow_method(j) == 5 && res_weir_depth_linear_coefficient(j) == 0.0f &&
      res_weir_depth_quadratic_coefficient(j) == 0.0f)
    fatal(f.name(), weir_line,
          "outflow method 5 needs a weir stage relation: the linear and quadratic depth "
          "coefficients are both 0");
  if (res_subbasin(j) < 1) res_subbasin(j) = 1;
  if (res_target_days(j) < 1) res_target_days(j) = 15;
  if (diameter <= 0.0f) diameter = 10.0f;

  // Spillway volumes and areas, still in 10^4 m3 and ha.
  float& ve = res_emergency_volume(j);
  float& vp = res_principal_volume(j);
  if (ve + vp > 0.0f) {
    if (vp <= 0.0f) vp = 0.9f * ve;
  } else if (vp <= 0.0f) {
    vp = 60000.0f;
  }
  if (ve <= 0.0f) ve = 1.11f * vp;
  float& ae = res_emergency_surface_area(j);
  float& ap = res_principal_surface_area(j);
  if (ap <= 0.0f) ap = 0.08f * vp;
  if (ae <= 0.0f) ae = 1.5f * ap;
  check_principal_depth(f, vp, ap, principal_lines);

  // A negative stored volume has no meaning and would give a NaN surface area.
  float& v = res_volume(j);
  v = std::min(v, vp + 0.1f * (ve - vp));
  if (v < 0.0f) v = 0.0f;
  if (res_evaporation_coefficient(j) <= 0.0f) res_evaporation_coefficient(j) = 0.6f;

  ve *= 10000.0f;
  vp *= 10000.0f;
  v *= 10000.0f;
  res_principal_release_rate(j) *= 86400.0f;

  const float concentration = res_sediment_concentration(j) * 1.0e-6f;
  res_sediment_concentration(j) = concentration;
  res_silt_concentration(j) = concentration;
  res_clay_concentration(j) = 0.0f;
  res_sand_concentration(j) = 0.0f;
  res_gravel_concentration(j) = 0.0f;
  res_small_aggregate_concentration(j) = 0.0f;
  res_large_aggregate_concentration(j) = 0.0f;
  const float d_mm = diameter / 1000.0f;
  res_settling_velocity(j) = 9864.0f * d_mm * d_mm;
  res_equilibrium_sediment_concentration(j) *= 1.0e-6f;

  for (int m = 1; m <= 12; ++m) {
    res_month_withdrawal(m, j) *= 10000.0f;
    res_month_target_volume(m, j) *= 10000.0f;
    res_month_max_outflow(m, j) *= 86400.0f;
    res_month_min_outflow(m, j) *= 86400.0f;
  }
  if (res_release_volume_fraction(j) < 1.0e-6f) res_release_volume_fraction(j) = 1.0f;
  res_minimum_release(j) *= vp;

  if (res_outflow_method(j) == 3)
    note_implied_decimals(open_outflow_file(FileKey{daily_outflow_kind, j},
                                            outflow_file_name(daily_field, f, daily_line), 3, f,
                                            daily_line, 32));

  reservoir_balance_count += 1.0f;
  basin_initial_reservoir_volume += v;
  basin_initial_reservoir_sediment += v * concentration;

  // Surface area (ha) = coefficient x volume (m3) ^ exponent, through the two spillway points.
  float exponent = 0.9f;
  float coefficient = ap / std::pow(vp, 0.9f);
  if (ae > ap && ve > vp) {
    float decades = std::log10(ve) - std::log10(vp);
    if (decades <= 1.0e-4f) decades = 0.001f;
    const float fitted = (std::log10(ae) - std::log10(ap)) / decades;
    if (fitted <= 0.9f) {
      exponent = fitted;
      coefficient = ae / std::pow(ve, exponent);
    }
  }
  res_surface_area_exponent(j) = exponent;
  res_surface_area_coefficient(j) = coefficient;

  // Under hourly routing the settling factor is that of one step.
  float settling = 0.184f * diameter;
  if (rainfall_runoff_routing_option == 3) settling /= static_cast<float>(std::max(steps_per_day, 1));
  res_settling_factor(j) = std::exp(-settling);

  if (res_outflow_method(j) == 1) {
    const FileKey key{monthly_outflow_kind, j};
    read_monthly_outflow(open_outflow_file(key, outflow_file_name(monthly_field, f, monthly_line),
                                           1, f, monthly_line, 24),
                         j);
    close_file(key);
  }
  close_file(FileKey{105});
}

}  // namespace velk
