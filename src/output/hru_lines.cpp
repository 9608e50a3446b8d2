// HRU lines of "output.hru" (or "output2.hru") and the records of "outputb.hru": one 78-value
// row per HRU and period, of which the columns chosen in "file.cio" are printed.
#include <array>
#include <cstdint>

#include "model_state/model_state.hpp"
#include "numerics/numerics.hpp"
#include "output/line_helpers.hpp"
#include "output/output.hpp"

namespace velk {

namespace {

using Row = std::array<float, 79>;  // positions 1..78

// How a period line forms a row position: the accumulator column summed or averaged over the
// period's days, the HRU's state when the line is written, or a value of its own.
enum class Kind : uint8_t { Sum, Mean, State, Special };
struct Column {
  uint8_t accumulator;  // column of hru_month_sums / hru_year_sums / hru_run_sums (0: none)
  Kind kind;
};

constexpr Column S(int c) { return {static_cast<uint8_t>(c), Kind::Sum}; }
constexpr Column M(int c) { return {static_cast<uint8_t>(c), Kind::Mean}; }
constexpr Column kState{0, Kind::State};
constexpr Column kSpecial{0, Kind::Special};

constexpr std::array<Column, 79> kColumns = {
    kState,  // position 0 unused
    S(1),  S(2),  S(3),  S(22), S(25), S(12), M(21), kState, S(11), S(9),                    // 1-10
    S(8),  S(7),  S(23), S(24), kState, kState, S(19), S(4), S(13), S(5),                    // 11-20
    S(6),  S(10), M(20), M(57), M(55), M(56), M(30), M(58), S(14), S(61),                    // 21-30
    S(45), S(46), S(28), S(29), S(26), S(27), S(17), S(18), S(54), S(47),                    // 31-40
    S(52), S(49), S(50), S(53), S(51), S(43), S(44), S(48), S(40), S(42),                    // 41-50
    S(35), S(36), S(67), S(37), S(38), S(41), S(65), S(39), S(66), S(31),                    // 51-60
    S(32), S(33), S(34), kSpecial, kSpecial, kSpecial, S(63), S(64), kState, kState,         // 61-70
    kState, kState, kState, S(62), S(68), S(69), S(70), S(71)};                              // 71-78

enum class Period { Day, Month, Year, AverageAnnual };

// The HRU's current value of a state position (8, 15, 16, 69 to 73).
float state_value(int pos, int32_t j) {
  switch (pos) {
    case 8: return sol_sw(j);
    case 15: return SA_ST(j);
    case 16: return hru_deep_aquifer_storage(j);
    case 69: return hru_climate_water_table_depth(j);
    case 70: return hru_water_table_depth(j) / 1000.0f;  // held in mm, printed in m
    case 71: return SNO(j);
    case 72: return hru_top_layer_carbon(j);
    case 73: return hru_profile_carbon(j);
    default: return 0.0f;
  }
}

// Position pos (1..78) of the day row of HRU j.
float day_value(int pos, int32_t j) {
  switch (pos) {
    case 1: return hru_precipitation(j);
    case 2: return snowfall_day;
    case 3: return snowmelt_day;
    case 4: return hru_irrigation_applied(j);
    case 5: return pet_day;
    case 6: return et_day;
    case 7: return SW_INIT(j);
    case 8: return sol_sw(j);
    case 9: return hru_percolation(j);
    case 10: return hru_recharge(j);
    case 11: return deep_recharge_day;
    case 12: return revap_day;
    case 13: return SA_IRR(j);
    case 14: return hru_deep_irrigation_withdrawal(j);
    case 15: return SA_ST(j);
    case 16: return hru_deep_aquifer_storage(j);
    case 17: return SURQ_GEN(j);
    case 18: return surq_day;
    case 19: return transmission_loss_day;
    case 20: return hru_lateral_flow(j);
    case 21: return hru_gw_flow(j);
    case 22: return hru_water_yield(j);
    case 23: return hru_daily_curve_number(j);
    case 24: return TMP_AV(j);
    case 25: return TMP_MX(j);
    case 26: return TMP_MN(j);
    case 27: return sol_temperature.extent(0) >= 2 ? sol_temperature(2, j) : 0.0f;
    case 28: return hru_solar_radiation(j);
    case 29: return hru_area_ha(j) > 0.0f ? hru_sediment_yield(j) / hru_area_ha(j) : 0.0f;
    case 30: return usle_soil_loss_day;
    case 31: return n_applied_day;
    case 32: return p_applied_day;
    case 33: return n_auto_fert_day;
    case 34: return p_auto_fert_day;
    case 35: return n_grazing_day;
    case 36: return p_grazing_day;
    case 37: return n_cont_fert_day;
    case 38: return p_cont_fert_day;
    case 39: return n_rain_day;
    case 40: return n_fixation_day;
    case 41: return fresh_org_n_mineralized_day;
    case 42: return active_org_n_mineralized_day;
    case 43: return active_to_stable_n_day;
    case 44: return fresh_org_p_mineralized_day;
    case 45: return active_org_p_mineralized_day;
    case 46: return labile_to_active_p_day;
    case 47: return active_to_stable_p_day;
    case 48: return denitrification_day;
    case 49: return hru_n_uptake(j);
    case 50: return hru_p_uptake(j);
    case 51: return hru_organic_n_yield(j);
    case 52: return hru_organic_p_yield(j);
    case 53: return hru_sediment_active_p(j) + hru_sediment_stable_p(j);
    case 54: return hru_surface_no3(j);
    case 55: return hru_lateral_no3(j);
    case 56: return hru_no3_leached(j);
    case 57: return hru_gw_no3(j);
    case 58: return hru_surface_solp(j);
    case 59: return hru_gw_solp(j);
    case 60: return 1.0f - hru_water_stress_factor(j);
    case 61: return 1.0f - hru_temperature_stress_factor(j);
    case 62: return 1.0f - hru_nitrogen_stress_factor(j);
    case 63: return 1.0f - hru_phosphorus_stress_factor(j);
    case 64: return bio_ms(j) / 1000.0f;
    case 65: return hru_lai(j);
    case 66: return harvest_yield_day / 1000.0f;
    case 67: return bactp_runoff_day + bactp_sediment_day;
    case 68: return bactlp_runoff_day + bactlp_sediment_day;
    case 69: return hru_climate_water_table_depth(j);
    case 70: return hru_water_table_depth(j) / 1000.0f;
    case 71: return SNO(j);
    case 72: return hru_top_layer_carbon(j);
    case 73: return hru_profile_carbon(j);
    case 74: return tile_flow_day;
    case 75: return hru_tile_no3(j);
    case 76: return hru_lateral_no3(j);
    case 77: return hru_deep_gw_flow(j);
    case 78: return hru_lateral_flow(j) - pond_lateral_in_day - wetland_lateral_in_day;
    default: return 0.0f;
  }
}

// The day row at the printed positions only: the others are never read.
void day_row(int32_t j, const ColumnSelection& s, Row& r) {
  for (int32_t k = 0; k < s.count; ++k) {
    const auto pos = static_cast<std::size_t>(s.column[static_cast<std::size_t>(k)]);
    r[pos] = day_value(static_cast<int>(pos), j);
  }
}

// The row of a period line from column j of the period's accumulator; the mean positions are
// divided by `days`.
void period_row(const Array2<float>& sums, int32_t j, float days, Period period, Row& r) {
  for (int pos = 1; pos <= 78; ++pos) {
    const Column c = kColumns[static_cast<std::size_t>(pos)];
    switch (c.kind) {
      case Kind::Sum: r[static_cast<std::size_t>(pos)] = sums(c.accumulator, j); break;
      case Kind::Mean: r[static_cast<std::size_t>(pos)] = sums(c.accumulator, j) / days; break;
      case Kind::State: r[static_cast<std::size_t>(pos)] = state_value(pos, j); break;
      case Kind::Special: break;
    }
  }
  switch (period) {
    case Period::Month:
      r[64] = bio_ms(j) / 1000.0f;
      r[65] = hru_lai(j);
      r[66] = (1.0f - hru_root_fraction(j)) * hru_harvest_index(j) * bio_ms(j) / 1000.0f;
      break;
    case Period::Year:
      r[64] = hru_year_biomass(j);
      r[65] = hru_year_max_lai(j);
      r[66] = hru_year_yield(j);
      break;
    default:
      r[64] = hru_run_biomass(j);
      r[65] = hru_run_max_lai_sum(j);
      r[66] = hru_run_yield_sum(j);
      break;
  }
}

// Where a line goes: the text file, its form, and the unformatted twin of the daily line.
struct Destination {
  OutputFile* text = nullptr;
  OutputFile* binary = nullptr;
  bool calendar = false;     // month, day and year instead of the day of year
  bool year_column = false;  // run mode 2: the year after the values
};

Destination destination(Period period) {
  Destination d;
  if (run_mode == 0 && pass_number == 1) {
    d.text = result_file(channel::kHru);
    if (period == Period::Day) {
      d.calendar = calendar_date_output_flag == 1;
      if (binary_output_flag == 1) d.binary = result_file(channel::kHruBinary);
    }
  } else if (run_mode == 1 && (pass_number == 1 || period != Period::Month)) {
    d.text = result_file(channel::kHru2);
  } else if (run_mode == 2 && pass_number == 1) {
    d.text = result_file(channel::kHru);
    d.calendar = period == Period::Day && calendar_date_output_flag == 1;
    d.year_column = true;
  }
  return d;
}

void write_line(OutputFile& file, int32_t j, Period period, const Row& r, const ColumnSelection& s,
                const Destination& d, float years) {
  // 51 characters up to the area, at most 11 a value, 5 for the year
  LineWriter out(file, 56 + 11 * static_cast<std::size_t>(s.count));
  out.A(crop_label(j, "NOCR"), 4).I(j, 5).X(1);
  out.A(hru_subbasin_text(j).view(), 5).A(hru_sequence_text(j).view(), 4);
  out.I(hru_subbasin(j), 5).X(1).I(hru_mgt_code(j), 4);
  if (d.calendar) {
    out.X(1).I(current_month, 2).X(1).I(day_of_month(day_of_year), 2).X(1).I(current_year, 4).X(1);
  } else if (period == Period::AverageAnnual) {
    out.X(1).F(years, 4, 1);
  } else {
    out.X(1).I(period == Period::Day ? day_of_year : period == Period::Month ? simulated_month : current_year, 4);
  }
  out.E(hru_area_km2(j), 10, 5);
  const bool year_layout = d.year_column && period != Period::Day;
  for (int32_t k = 1; k <= s.count; ++k) {
    const float v = selected_value(r, s, k - 1);
    if (k == 67 || k == 68) {
      out.X(1).E(v, 10, 5);
    } else if ((k >= 69 && k <= 73) || (k >= 74 && k <= 76 && !year_layout)) {
      out.E(v, 10, 3);
    } else {
      out.F(v, 10, 3);
    }
  }
  if (d.year_column) out.X(1).I(current_year, 4);
  out.end_line();
}

void write_record(OutputFile& out, int32_t j, const Row& r, const ColumnSelection& s) {
  out.begin_record();
  out.put_int(j).put_int(hru_subbasin_gis_number(j)).put_int(hru_subbasin(j)).put_int(hru_mgt_code(j));
  out.put_int(day_of_year).put_real(hru_area_km2(j));
  put_selected_values(out, r, s);
  out.end_record();
}

// The period lines of every HRU chosen for output, in HRU order.
void write_period_lines(Period period, const Array2<float>& sums, float days, float years) {
  const Destination d = destination(period);
  if (d.text == nullptr) return;
  const ColumnSelection s = select_columns(hru_print_codes, hru_print_column_count, 78);
  Row r{};
  for (int32_t j = 1; j <= hru_count; ++j) {
    if (!hru_is_printed(j)) continue;
    period_row(sums, j, days, period, r);
    write_line(*d.text, j, period, r, s, d, years);
  }
}

SelectionCache day_columns;

}  // namespace

void write_hru_day() {
  const int32_t j = current_hru;
  if (!hru_is_printed(j)) return;
  find_month_of_day();
  const Destination d = destination(Period::Day);
  const ColumnSelection& s = day_columns.get(hru_print_codes, hru_print_column_count, 78);
  Row r;
  day_row(j, s, r);
  if (d.text != nullptr) write_line(*d.text, j, Period::Day, r, s, d, 0.0f);
  if (d.binary != nullptr) write_record(*d.binary, j, r, s);
  if (carbon_model == 2 && j == 1) write_carbon_profile_lines();
}

// The mean columns are divided by the days simulated in the period, also in a month or year of
// which only a part was simulated.
void write_hru_monthly() {
  write_period_lines(Period::Month, hru_month_sums, static_cast<float>(period_days > 0 ? period_days : 1), 0.0f);
}

void write_hru_annual() {
  write_period_lines(Period::Year, hru_year_sums, static_cast<float>(days_simulated_in_year()), 0.0f);
}

void write_hru_average_annual(float years_of_output) {
  write_period_lines(Period::AverageAnnual, hru_run_sums, 365.4f, years_of_output);
}

}  // namespace velk
