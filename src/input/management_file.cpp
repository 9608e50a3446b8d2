// Management file: the plant growing at the start, the HRU's management settings with their
// derived values, and the HRU's management schedule, one slot per operation line, ending each
// year's operations with code 17.
#include <algorithm>
#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "input/code_checks.hpp"
#include "input/input.hpp"
#include "input/read_helpers.hpp"
#include "model_state/model_state.hpp"
#include "numerics/numerics.hpp"
#include "platform/platform.hpp"

namespace velk {

namespace {

constexpr int management_kind = 109;
constexpr int end_of_year = 17;

// The fields of one operation line, 0 where the line gives none.
struct OperationLine {
  int32_t month = 0, day = 0, code = 0, p1 = 0, p2 = 0, p3 = 0, p10 = 0;
  float heat_fraction = 0.0f, p4 = 0.0f, p5 = 0.0f, p6 = 0.0f, p7 = 0.0f, p8 = 0.0f, p9 = 0.0f;
};

// The database record that an operation names, checked against its database.
void check_operation_records(const InputFile& f, const OperationLine& op) {
  const int line = f.line_number();
  switch (op.code) {
    case 1: check_database_record(f, line, "plant", "plant", op.p1, 1, plant_db_code); break;
    case 3:
    case 11: check_database_record(f, line, "fertilizer", "fertilizer", op.p1, 1, fert_db_name); break;
    case 6: check_database_record(f, line, "tillage", "tillage", op.p1, 1, till_db_name); break;
    case 9:
    case 14: check_database_record(f, line, "fertilizer", "fertilizer", op.p2, 1, fert_db_name); break;
    default: break;
  }
}

// The operation code, the date and the integer parameters that select a source, a method or a
// switch; a source or method below 1 takes its default.
void check_operation_codes(const InputFile& f, const OperationLine& op) {
  check_code(f, "the operation code", op.code, 0, end_of_year);
  if (op.code == 0) return;  // the end of the year's operations: the date is not used
  check_code(f, "the month", op.month, 0, 12);
  if (op.month > 0) {
    static constexpr int32_t month_days[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    check_code(f, "the day of the month", op.day, 1, month_days[op.month - 1]);
  }
  if (op.code == 2 || op.code == 10) check_code(f, "the irrigation source", op.p2, kLowestCode, 5);
  if (op.code == 10) check_code(f, "the irrigation trigger method", op.p1, kLowestCode, 2);
  if (op.code == 13) check_code(f, "the pothole release switch", op.p1, {0, 1});
}

// The allowed ranges of the real parameters 4 to 9 of each operation code that uses them; a
// parameter with a default may be 0 or below.
struct ParameterRange {
  const char* what = nullptr;  // none: the code does not use the parameter
  AllowedRange range = kUnusedValue;
};
struct CodeRanges {
  int32_t code;
  ParameterRange p[6];  // parameters 4 to 9
};
constexpr AllowedRange kShare = up_to(1.0f);
constexpr AllowedRange kCurveNumber = up_to(100.0f);
constexpr AllowedRange kAmount{0.0f, 1.0e6f};  // kg/ha
const CodeRanges operation_ranges[] = {
    {1,
     {{"the heat units to maturity", up_to(1.0e5f)},
      {"the initial leaf area index", up_to(100.0f)},
      {"the initial biomass (kg/ha)", up_to(1.0e6f)},
      {"the harvest index target", up_to(10.0f)},
      {"the biomass target (t/ha)", up_to(1.0e4f)},
      {"the curve number", kCurveNumber}}},
    {2,
     {{"the irrigation depth (mm)", {0.0f, 1.0e4f}},
      {},
      {"the irrigation efficiency", kShare},
      {"the irrigation runoff ratio", kShare}}},
    {3, {{"the fertilizer amount (kg/ha)", kAmount}, {"the surface share of the fertilizer", kShare}}},
    {4, {{"the pesticide amount (kg/ha)", kAmount}, {"the pesticide depth (mm)", up_to(1.0e4f)}}},
    {5,
     {{"the curve number", kCurveNumber},
      {"the harvested biomass share", kShare},
      {"the harvested residue share", kShare}}},
    {6, {{"the curve number", kCurveNumber}}},
    {7,
     {{"the harvest efficiency", kShare},
      {"the harvested biomass share", kShare},
      {"the harvested residue share", kShare}}},
    {9,
     {{"the biomass eaten (kg/ha a day)", {0.0f, 1.0e5f}},
      {"the biomass trampled (kg/ha a day)", {0.0f, 1.0e5f}},
      {"the manure deposited (kg/ha a day)", up_to(1.0e5f)}}},
    {10,
     {{"the irrigation trigger threshold", up_to(1.0e4f)},
      {"the irrigation efficiency", {0.0f, 1.0e6f}},
      {"the largest irrigation depth (mm)", up_to(1.0e4f)},
      {"the irrigation runoff ratio", kShare}}},
    {11,
     {{"the nitrogen stress threshold", kShare},
      {"the largest application (kg/ha)", up_to(1.0e5f)},
      {"the largest yearly application (kg/ha)", up_to(1.0e5f)},
      {"the fertilizer efficiency", up_to(10.0f)},
      {"the surface share of the fertilizer", kShare}}},
    {14, {{"the fertilizer amount (kg/ha)", kAmount}}},
    {15, {{"the pesticide amount (kg/ha)", kAmount}}},
    {16, {{"the burn factor", kShare}}},
};

// The range of real parameter k (4 to 9) of operation `code`: its table's, or any finite
// number where the code does not use the parameter.
const ParameterRange& parameter_range(int32_t code, int k) {
  static constexpr ParameterRange unused{"an unused parameter", kUnusedValue};
  for (const CodeRanges& c : operation_ranges)
    if (c.code == code && c.p[k - 4].what != nullptr) return c.p[k - 4];
  return unused;
}

// The heat-unit fraction of an operation scheduled by heat units; zero or below schedules by date.
constexpr AllowedRange kHeatFraction = up_to(100.0f);

// Reads the fields in column order, each real in its range (the code, read before the
// parameters, chooses theirs); a blank field, or one past the end of a short line, is 0, and
// a field that holds text where the layout has a number ends the run. The end of a year
// (code 0) uses no other field, so the rest of its line is not read: it may hold a label.
OperationLine parse_operation_line(const InputFile& f, std::string_view line) {
  OperationLine op;
  if (fixed_int(line, 17, 2, op.code) == ReadStatus::Ok && op.code == 0) return op;
  struct Field {
    int column, width, decimals;
    int32_t* integer;
    float* real;
    int parameter;  // 4 to 9 for the real parameters, 0 for the heat-unit fraction
    const char* what;  // of an integer
  };
  const Field fields[] = {
      {2, 2, 0, &op.month, nullptr, 0, "the month"},
      {5, 2, 0, &op.day, nullptr, 0, "the day of the month"},
      {8, 8, 3, nullptr, &op.heat_fraction, 0, nullptr},
      {17, 2, 0, &op.code, nullptr, 0, "the operation code"},
      {20, 4, 0, &op.p1, nullptr, 0, "the first parameter"},
      {25, 3, 0, &op.p2, nullptr, 0, "the second parameter"},
      {29, 2, 0, &op.p3, nullptr, 0, "the third parameter"},
      {32, 12, 5, nullptr, &op.p4, 4, nullptr},
      {45, 6, 2, nullptr, &op.p5, 5, nullptr},
      {52, 11, 5, nullptr, &op.p6, 6, nullptr},
      {64, 4, 2, nullptr, &op.p7, 7, nullptr},
      {69, 6, 2, nullptr, &op.p8, 8, nullptr},
      {76, 5, 2, nullptr, &op.p9, 9, nullptr},
      {81, 12, 0, &op.p10, nullptr, 0, "the tenth parameter"},
  };
  for (const Field& field : fields) {
    ReadStatus s = ReadStatus::Ok;
    const char* what = field.what;
    if (field.integer) {
      s = fixed_int(line, field.column, field.width, *field.integer);
    } else if (field.parameter == 0) {
      what = "the heat-unit fraction";
      s = f.real_field(line, field.column, field.width, field.decimals, *field.real, kHeatFraction, what);
    } else {
      const ParameterRange& r = parameter_range(op.code, field.parameter);
      what = r.what;
      s = f.real_field(line, field.column, field.width, field.decimals, *field.real, r.range, what);
    }
    if (s != ReadStatus::Ok) f.refuse_field(line, field.column, field.width, what);
  }
  return op;
}

void check_slot(const InputFile& f, int slot) {
  if (slot > mgt_op_code.extent(0))
    fatal(f.name(), f.line_number(),
          "the management file has more operations than the model holds (" +
              std::to_string(mgt_op_code.extent(0)) + ")");
}

// A crop of the HRU's rotation.
void add_crop(const InputFile& f, int j, int32_t plant) {
  const int k = mgt_crop_count(j) + 1;
  if (k > rotation_plant_id.extent(0))
    fatal(f.name(), f.line_number(),
          "the management file plants more crops than the model holds (" +
              std::to_string(rotation_plant_id.extent(0)) + ")");
  mgt_crop_count(j) = k;
  rotation_plant_id(k, j) = plant;
  hru_crop_output_count(j) += 1;
}

// An end-of-year slot with the date and heat-unit fraction of the slot before it.
void add_end_of_year(const InputFile& f, int j, int slot) {
  check_slot(f, slot);
  mgt_op_code(slot, j) = end_of_year;
  mgt_op_day(slot, j) = mgt_op_day(slot - 1, j);
  mgt_op_heat_fraction(slot, j) = mgt_op_heat_fraction(slot - 1, j);
  mgt_op_count(j) = slot;
}

// An irrigation source that names no object takes the HRU's own: its subbasin's aquifers, the
// main channel of its subbasin (the reach of the same number) or, found once the reservoirs are
// read (0 until then), the reservoir that lies in its subbasin.
int32_t own_source_object(int32_t source, int32_t subbasin) { return source == 2 ? 0 : subbasin; }

// The irrigation lines whose source is a reach or a reservoir, checked once the routing
// configuration is known: the HRU, the slot (0: the header's default on line 20), where it
// stands, the source and the number.
struct RoutedSourceLine {
  int32_t hru, slot;
  std::string file;
  int line;
  int32_t source, number;
};
std::vector<RoutedSourceLine> routed_source_lines;

// A source that names an object the watershed cannot hold ends the run where it is read.
void check_irrigation_source(const InputFile& f, int line, int32_t hru, int32_t slot,
                             int32_t source, int32_t number) {
  switch (source) {
    case 1: check_record_number(f, line, "irrigation source reach", number, 1, subbasin_dim); break;
    case 2:
      if (number != 0)
        check_record_number(f, line, "irrigation source reservoir", number, 1, reservoir_dim);
      break;
    case 3:
    case 4:
      check_record_number(f, line, "irrigation source subbasin", number, 1, subbasin_dim);
      break;
    default: return;  // outside the watershed: no object
  }
  if (source <= 2) routed_source_lines.push_back({hru, slot, f.name(), line, source, number});
}

void read_operations(InputFile& f, int j, int32_t given_number) {
  int prev = 0;
  int s = 0;
  std::string_view line;
  // One line per turn, so the list ends with the file.
  for (;;) {
    if (f.raw_line(line) == ReadStatus::End) {
      if (prev != 0 && prev != end_of_year) add_end_of_year(f, j, s + 1);
      return;
    }
    OperationLine op = parse_operation_line(f, line);
    if (op.code == 0 && (prev == 0 || prev == end_of_year)) return;
    check_operation_codes(f, op);
    const int slot = s + 1;
    if (op.code == 2 || op.code == 10) {
      if (op.p2 < 1) op.p2 = hru_irr_source_default(j);
      if (op.p10 < 1)
        op.p10 = given_number >= 1 ? given_number : own_source_object(op.p2, day_loop_index);
      check_irrigation_source(f, f.line_number(), j, slot, op.p2, op.p10);
    }
    if (op.code == 0) {
      add_end_of_year(f, j, slot);
    } else {
      check_slot(f, slot);
      check_operation_records(f, op);
      mgt_op_day(slot, j) = day_of_year_from_month_day(month_start_days, op.day, op.month);
      mgt_op_heat_fraction(slot, j) = op.heat_fraction;
      mgt_op_code(slot, j) = op.code;
      mgt_op_param1(slot, j) = op.p1;
      mgt_op_param2(slot, j) = op.p2;
      mgt_op_param3(slot, j) = op.p3;
      mgt_op_param4(slot, j) = op.p4;
      mgt_op_param5(slot, j) = op.p5;
      mgt_op_param6(slot, j) = op.p6;
      mgt_op_param7(slot, j) = op.p7;
      mgt_op_param8(slot, j) = op.p8;
      mgt_op_param9(slot, j) = op.p9;
      mgt_op_param10(slot, j) = static_cast<float>(op.p10);
      if (op.code == 1) {
        add_crop(f, j, op.p1);
        hru_plant_id(j) = op.p1;
      }
      if (op.code == 4 || op.code == 15) register_pesticide(op.p1, f);
      mgt_op_count(j) = slot;
    }
    s = slot;
    prev = op.code;
  }
}

}  // namespace

void forget_irrigation_source_lines() { routed_source_lines.clear(); }

void check_irrigation_source_objects(std::span<const int32_t> routed_reaches,
                                     std::span<const int32_t> held_reservoirs) {
  const auto holds = [](std::span<const int32_t> list, int32_t n) {
    return std::find(list.begin(), list.end(), n) != list.end();
  };
  for (const RoutedSourceLine& l : routed_source_lines) {
    // The header's source is only a default: an operation that takes it is checked on its own line.
    const bool header = l.slot == 0;
    const std::string n = std::to_string(l.number);
    if (l.source == 1) {
      if (!header && !holds(routed_reaches, l.number))
        fatal(l.file, l.line,
              "the irrigation source is reach " + n + ", but no route command routes reach " + n);
      continue;
    }
    if (l.number != 0) {
      if (!header && !holds(held_reservoirs, l.number))
        fatal(l.file, l.line,
              "the irrigation source is reservoir " + n +
                  ", but no reservoir command holds reservoir " + n);
      continue;
    }
    const int32_t s = hru_subbasin(l.hru);
    int32_t found = 0, count = 0;
    for (const int32_t r : held_reservoirs)
      if (res_subbasin(r) == s) {
        found = r;
        ++count;
      }
    if (count == 1) {
      if (header)
        hru_irr_source_number_default(l.hru) = found;
      else
        mgt_op_param10(l.slot, l.hru) = static_cast<float>(found);
    } else if (!header) {
      const std::string lead = "the irrigation from a reservoir gives no reservoir number, and ";
      const std::string sub = std::to_string(s);
      fatal(l.file, l.line,
            count == 0 ? lead + "no reservoir lies in subbasin " + sub
                       : lead + std::to_string(count) + " reservoirs lie in subbasin " + sub +
                             ": give the number in parameter 10");
    }
  }
  routed_source_lines.clear();
}

void read_management_file() {
  InputFile& f = reader_input(management_kind, "management file");
  const int j = current_hru;
  std::string text;
  auto skip = [&](std::string_view what) { f.require(f.text_line(text), what); };
  auto integer = [&](int32_t& v, std::string_view what) { f.require(f.value(v), what); };
  // Every real of the head is checked against its allowed range as it is read; the ranges of
  // values with a default start below the default's trigger.
  auto real = [&](float& v, std::string_view what, const AllowedRange& range) {
    f.require(f.value(v, range, what), what);
  };

  skip("the title (line 1)");
  integer(hru_mgt_code(j), "the management number (line 2)");
  skip("line 3");
  integer(hru_plant_growing_flag(j), "the plant-growing switch (line 4)");
  check_code(f, "the plant-growing switch (line 4)", hru_plant_growing_flag(j), {0, 1});
  int32_t plant = 0;
  integer(plant, "the plant number (line 5)");
  const int plant_line = f.line_number();
  real(hru_lai(j), "the leaf area index (line 6)", {0.0f, 100.0f});
  real(bio_ms(j), "the plant biomass (line 7)", kNonNegative);
  real(hru_heat_units_to_maturity(j), "the heat units to maturity (line 8)", kNonNegative);
  skip("line 9");
  real(Biomix(j), "the biological mixing efficiency (line 10)", up_to(1.0f));
  real(CN2(j), "the curve number (line 11)", up_to(3.0e38f));
  real(USLE_P(j), "the USLE support practice factor (line 12)", up_to(3.0e38f));
  real(hru_grazing_min_biomass(j), "the minimum grazing biomass (line 13)", kNonNegative);
  real(hru_buffer_width(j), "the filter strip width (line 14)", kNonNegative);
  skip("line 15");
  integer(hru_urban_option(j), "the urban option (line 16)");
  integer(hru_urban_type(j), "the urban land type (line 17)");
  const int urban_line = f.line_number();
  skip("line 18");
  integer(hru_irr_source_default(j), "the irrigation source (line 19)");
  check_code(f, "the irrigation source (line 19)", hru_irr_source_default(j), kLowestCode, 5);
  integer(hru_irr_source_number_default(j), "the irrigation source number (line 20)");
  const int source_line = f.line_number();
  const int32_t given_number = hru_irr_source_number_default(j);
  real(hru_irr_min_reach_flow(j), "the minimum reach flow (line 21)", kNonNegative);
  // A negative diversion is a volume (10^4 m3), a positive one a depth (mm).
  real(hru_irrigation_max_diversion(j), "the maximum irrigation diversion (line 22)",
       {-1.0e12f, 1.0e12f});
  real(hru_irr_max_reach_fraction(j), "the reach flow fraction for irrigation (line 23)", up_to(1.0f));
  skip("line 24");
  real(hru_tile_depth(j), "the tile drain depth (line 25)", up_to(1.0e5f));
  real(hru_tile_drain_time(j), "the tile drain time (line 26)", up_to(1.0e6f));
  real(hru_tile_lag_time(j), "the tile lag time (line 27)", up_to(1.0e6f));
  for (int line = 28; line <= 30; ++line) skip("line " + std::to_string(line));

  const int growing = hru_plant_growing_flag(j);
  check_database_record(f, plant_line, "plant", "plant", plant, growing == 1 ? 1 : 0, plant_db_code);
  if (hru_urban_type(j) > 0 && (hru_urban_type(j) > urban_db_impervious_fraction.extent() ||
                                !(urban_db_impervious_fraction(hru_urban_type(j)) > 0.0f)))
    refuse_missing_database("urban", f, urban_line, "urban land type", hru_urban_type(j));
  check_record_number(f, urban_line, "urban land type", hru_urban_type(j), 0,
                      std::min(urban_db_impervious_fraction.extent(), urban_db_code.upper()));
  // Every record the urban database holds has an impervious share above 0; a type without one
  // is missing from the database and would give the curve number 0/0.
  if (hru_urban_type(j) > 0 && !(urban_db_impervious_fraction(hru_urban_type(j)) > 0.0f))
    fatal(f.name(), urban_line,
          "urban land type " + std::to_string(hru_urban_type(j)) +
              " is not in the urban database");

  hru_pothole_release_flag(j) = 0;
  USLE_P(j) = std::clamp(USLE_P(j), 0.0f, 1.0f);
  if (Biomix(j) <= 0.0f) Biomix(j) = 0.2f;
  if (hru_urban_type(j) == 0) hru_urban_option(j) = 0;
  if (hru_irr_source_default(j) < 1) hru_irr_source_default(j) = 5;
  if (given_number < 1)
    hru_irr_source_number_default(j) = own_source_object(hru_irr_source_default(j), day_loop_index);
  check_irrigation_source(f, source_line, j, 0, hru_irr_source_default(j),
                          hru_irr_source_number_default(j));
  if (hru_irr_max_reach_fraction(j) <= 0.0f) hru_irr_max_reach_fraction(j) = 1.0f;
  if (hru_tile_depth(j) < 1e-6f) hru_tile_depth(j) = basin_tile_depth;
  if (hru_tile_depth(j) > 0.001f) {
    if (hru_tile_drain_time(j) <= 0.001f) hru_tile_drain_time(j) = 24.0f;
    if (hru_tile_lag_time(j) <= 0.001f) hru_tile_lag_time(j) = 96.0f;
  }

  hru_plant_id(j) = plant;
  if (growing == 1) {
    mgt_crop_index(j) = 1;
    phuacc(j) = 0.1f;
    add_crop(f, j, plant);
    hru_tree_age(j) = plant_db_years_to_maturity(plant);
    const float share = plant_db_harvest_index(plant) < 1.0f ? 350.0f : 1000.0f;
    hru_auto_fert_nitrogen_target(j) =
        plant_db_radiation_use_efficiency(plant) * plant_db_yield_nitrogen_fraction(plant) * share;
  }

  CN2(j) = std::clamp(CN2(j), 35.0f, 98.0f);
  if (hru_urban_option(j) > 0) {
    const int u = hru_urban_type(j);
    const float impervious = urban_db_impervious_fraction(u);
    const float connected = urban_db_connected_impervious_fraction(u);
    const float cn = urban_db_impervious_curve_number(u);
    if (impervious < 0.3f)
      CN2(j) += (cn - CN2(j)) * impervious * (1.0f - (impervious - connected) / (2.0f * impervious));
    else
      CN2(j) += (cn - CN2(j)) * impervious;
  }

  const float width = hru_buffer_width(j);
  if (width > 0.0f) {
    hru_filter_strip_bacteria_factor(j) = 1.0f - (4.5f * width + 12.0f) / 100.0f;
    hru_filter_strip_trapping(j) = 0.367f * std::pow(width, 0.2967f);
  } else {
    hru_filter_strip_bacteria_factor(j) = 1.0f;
    hru_filter_strip_trapping(j) = 0.0f;
  }
  hru_filter_strip_bacteria_factor(j) = std::clamp(hru_filter_strip_bacteria_factor(j), 0.0f, 1.0f);
  hru_filter_strip_trapping(j) = std::clamp(hru_filter_strip_trapping(j), 0.0f, 1.0f);

  read_operations(f, j, given_number);
  close_file(FileKey{management_kind});
}

}  // namespace velk
