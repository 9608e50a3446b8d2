// The management reader: settings with their defaults and derived values, the schedule of
// operation slots with its end-of-year slots, the rotation, and the checks of the records named.
#include <gtest/gtest.h>

#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "input/hru_files.hpp"

namespace velk {
namespace {

using testing::expect_fatal;
using testing::HruReaderTest;
using testing::management_header;
using testing::Operation;

// A management file the reader refuses: the line it names and what its message says.
struct Refusal {
  const char* name;
  std::string text;
  int line;
  const char* says;
};

class ManagementFile : public HruReaderTest {
 protected:
  void read(const std::string& text) {
    open_file(109, "h.mgt", text);
    read_management_file();
  }
  static std::string ops(const std::vector<Operation>& list) {
    std::string s;
    for (const Operation& op : list) s += op.text() + "\n";
    return s;
  }
  static Operation op(int month, int day, int code, int p1 = 0, double heat = 0.0) {
    Operation o;
    o.month = month;
    o.day = day;
    o.code = code;
    o.p1 = p1;
    o.heat = heat;
    return o;
  }
  std::vector<int> codes() const {
    std::vector<int> c;
    for (int s = 1; s <= mgt_op_count(1); ++s) c.push_back(mgt_op_code(s, 1));
    return c;
  }
};

TEST_F(ManagementFile, HeaderOnlyGivesAnEmptyScheduleAndTheDefaults) {
  read(management_header({{11, "120"}, {12, "1.2"}}));
  EXPECT_EQ(mgt_op_count(1), 0);
  EXPECT_FLOAT_EQ(CN2(1), 98.0f);
  EXPECT_FLOAT_EQ(USLE_P(1), 1.0f);
  EXPECT_FLOAT_EQ(Biomix(1), 0.2f);
  EXPECT_EQ(hru_irr_source_default(1), 5);
  EXPECT_EQ(hru_irr_source_number_default(1), 1);
  EXPECT_FLOAT_EQ(hru_irr_max_reach_fraction(1), 1.0f);
  EXPECT_FLOAT_EQ(hru_filter_strip_bacteria_factor(1), 1.0f);
  EXPECT_FLOAT_EQ(hru_filter_strip_trapping(1), 0.0f);
  EXPECT_FLOAT_EQ(hru_tile_drain_time(1), 0.0f);  // no drains: the times stay
  EXPECT_EQ(mgt_crop_count(1), 0);
  EXPECT_EQ(mgt_op_index(1), 1);
}

TEST_F(ManagementFile, PlantingAndHarvestGetAnEndOfYearSlot) {
  Operation harvest = op(10, 1, 5, 0, 1.2);
  read(management_header() + ops({op(4, 15, 1, 3), harvest}));
  EXPECT_EQ(codes(), (std::vector<int>{1, 5, 17}));
  EXPECT_EQ(mgt_op_day(1, 1), 105);  // 15 April in a 365-day year
  EXPECT_EQ(mgt_op_day(2, 1), 274);  // 1 October
  EXPECT_EQ(mgt_op_day(3, 1), 274);
  EXPECT_FLOAT_EQ(mgt_op_heat_fraction(3, 1), 1.2f);
  EXPECT_EQ(mgt_op_param1(1, 1), 3);
  EXPECT_EQ(hru_plant_id(1), 3);
}

TEST_F(ManagementFile, RotationStartsWithThePlantGrowingAtTheStart) {
  plant_db_years_to_maturity(30) = 0;
  plant_db_radiation_use_efficiency(30) = 30.0f;
  plant_db_yield_nitrogen_fraction(30) = 0.02f;
  plant_db_harvest_index(30) = 0.5f;
  read(management_header({{4, "1"}, {5, "30"}}) +
       ops({op(4, 15, 1, 52), op(10, 1, 5), op(0, 0, 0), op(5, 1, 1, 19), op(9, 1, 5)}));
  EXPECT_EQ(mgt_crop_count(1), 3);
  EXPECT_EQ(rotation_plant_id(1, 1), 30);
  EXPECT_EQ(rotation_plant_id(2, 1), 52);
  EXPECT_EQ(rotation_plant_id(3, 1), 19);
  EXPECT_EQ(hru_crop_output_count(1), 3);
  EXPECT_EQ(hru_plant_id(1), 19);
  EXPECT_EQ(mgt_crop_index(1), 1);
  EXPECT_FLOAT_EQ(phuacc(1), 0.1f);
  EXPECT_FLOAT_EQ(hru_auto_fert_nitrogen_target(1), 30.0f * 0.02f * 350.0f);
  // Two years: each ends on a 17 slot, the second one appended at the end of the file.
  EXPECT_EQ(codes(), (std::vector<int>{1, 5, 17, 1, 5, 17}));
  EXPECT_EQ(mgt_op_day(3, 1), 274);
}

TEST_F(ManagementFile, ListEndsAtACodeZeroAfterAnEndOfYear) {
  struct Case {
    const char* name;
    std::vector<Operation> list;
    std::vector<int> codes;
  };
  Operation blank;
  const Case cases[] = {
      {"blank first line", {blank, op(4, 15, 1, 3)}, {}},
      {"two code-0 lines", {op(4, 15, 1, 3), blank, blank, op(5, 1, 1, 3)}, {1, 17}},
      {"code 0 after a 17", {op(4, 15, 1, 3), op(6, 1, 17), blank, op(5, 1, 1, 3)}, {1, 17}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    mgt_op_count(1) = 0;
    read(management_header() + ops(c.list));
    EXPECT_EQ(codes(), c.codes);
  }
}

TEST_F(ManagementFile, HeatUnitSchedulingAndIrrigationDefaults) {
  Operation irrigate = op(6, 1, 2);
  irrigate.p4 = 25.0;
  read(management_header() + ops({op(0, 0, 6, 1, 0.15), irrigate}));
  EXPECT_EQ(mgt_op_day(1, 1), 0);
  EXPECT_FLOAT_EQ(mgt_op_heat_fraction(1, 1), 0.15f);
  EXPECT_EQ(mgt_op_param2(2, 1), 5);                // the HRU's default source
  EXPECT_FLOAT_EQ(mgt_op_param10(2, 1), 1.0f);      // the HRU's own subbasin
  EXPECT_FLOAT_EQ(mgt_op_param4(2, 1), 25.0f);
}

// A source without a number names the HRU's own object: the aquifers of its subbasin, the main
// channel of its subbasin, and for a reservoir the one lying in its subbasin once the
// reservoirs are known (0 until then). HRU 5 of subbasin 2, so that neither its number nor its
// position stands for its subbasin.
TEST_F(ManagementFile, AnIrrigationSourceWithoutANumberNamesTheHrusOwnObject) {
  current_hru = 5;
  day_loop_index = 2;
  struct Case {
    const char* name;
    const char* header_source;
    const char* header_number;
    int code, source, number;
    int32_t slot_source, slot_number, default_number;
  };
  const Case cases[] = {
      {"shallow aquifer", "0", "0", 2, 3, 0, 3, 2, 2},
      {"deep aquifer, automatic", "0", "0", 10, 4, 0, 4, 2, 2},
      {"the subbasin's reach", "0", "0", 2, 1, 0, 1, 2, 2},
      {"outside the watershed", "0", "0", 2, 5, 0, 5, 2, 2},
      {"a number given", "0", "0", 2, 3, 3, 3, 3, 2},
      {"the header's source and number", "3", "1", 2, 0, 0, 3, 1, 1},
      {"a reservoir", "2", "0", 2, 0, 0, 2, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    forget_irrigation_source_lines();
    mgt_op_count(5) = 0;
    Operation irrigate = op(6, 1, c.code);
    irrigate.p2 = c.source;
    irrigate.p10 = c.number;
    read(management_header({{19, c.header_source}, {20, c.header_number}}) + ops({irrigate}));
    EXPECT_EQ(mgt_op_param2(1, 5), c.slot_source);
    EXPECT_FLOAT_EQ(mgt_op_param10(1, 5), static_cast<float>(c.slot_number));
    EXPECT_EQ(hru_irr_source_number_default(5), c.default_number);
  }
}

// A source that names an object the watershed cannot hold ends the run where it is read (three
// subbasins and one reservoir); a reach must be routed and a reservoir held once the routing is
// read, and a reservoir source without a number needs exactly one reservoir in its subbasin.
TEST_F(ManagementFile, AnIrrigationSourceThatDoesNotExistEndsTheRun) {
  current_hru = 5;
  day_loop_index = 2;
  hru_subbasin(5) = 2;
  auto irrigation = [](int code, int source, int number) {
    Operation o = op(6, 1, code);
    o.p2 = source;
    o.p10 = number;
    return o;
  };
  const Refusal cases[] = {
      {"a fourth subbasin's aquifer", management_header() + ops({op(4, 1, 6, 1), irrigation(2, 3, 4)}), 32,
       "irrigation source subbasin 4 is out of range"},
      {"automatic, from a deep aquifer", management_header() + ops({irrigation(10, 4, 9)}), 31,
       "irrigation source subbasin 9 is out of range"},
      {"the header's aquifer", management_header({{19, "4"}, {20, "7"}}), 20,
       "irrigation source subbasin 7 is out of range"},
      {"a seventh reach", management_header() + ops({irrigation(2, 1, 7)}), 31,
       "irrigation source reach 7 is out of range"},
      {"a second reservoir", management_header() + ops({irrigation(2, 2, 2)}), 31,
       "irrigation source reservoir 2 is out of range"},
  };
  for (const Refusal& c : cases) {
    SCOPED_TRACE(c.name);
    forget_irrigation_source_lines();
    mgt_op_count(5) = 0;
    const std::string m = expect_fatal([&] { read(c.text); }, "h.mgt", c.line);
    EXPECT_NE(m.find(c.says), std::string::npos) << m;
  }

  // Reservoir 1 lies in subbasin 2 and reach 2 is routed: the reservoir source without a number
  // (line 31) takes reservoir 1, the reach (line 32) is subbasin 2's.
  const std::string text =
      management_header() + ops({irrigation(2, 2, 0), irrigation(10, 1, 0), irrigation(2, 2, 1)});
  const int32_t reach_2[] = {2}, reach_1[] = {1}, reservoir_1[] = {1};
  res_subbasin(1) = 2;
  forget_irrigation_source_lines();
  mgt_op_count(5) = 0;
  read(text);
  check_irrigation_source_objects(reach_2, reservoir_1);
  EXPECT_FLOAT_EQ(mgt_op_param10(1, 5), 1.0f);
  EXPECT_FLOAT_EQ(mgt_op_param10(2, 5), 2.0f);
  struct Late {
    const char* name;
    std::span<const int32_t> reaches, reservoirs;
    int32_t reservoir_subbasin;
    int line;
    const char* says;
  };
  const Late late[] = {
      {"no reservoir in the subbasin", reach_2, reservoir_1, 1, 31, "no reservoir lies in subbasin 2"},
      {"the reach not routed", reach_1, reservoir_1, 2, 32, "no route command routes reach 2"},
      {"no reservoir held", reach_2, {}, 2, 31, "no reservoir lies in subbasin 2"},
  };
  for (const Late& c : late) {
    SCOPED_TRACE(c.name);
    res_subbasin(1) = c.reservoir_subbasin;
    forget_irrigation_source_lines();
    mgt_op_count(5) = 0;
    read(text);
    const std::string m = expect_fatal([&] { check_irrigation_source_objects(c.reaches, c.reservoirs); },
                                       "h.mgt", c.line);
    EXPECT_NE(m.find(c.says), std::string::npos) << m;
  }
  // the reservoir named on line 33 must be held too
  res_subbasin(1) = 2;
  forget_irrigation_source_lines();
  mgt_op_count(5) = 0;
  read(management_header() + ops({irrigation(2, 2, 1)}));
  const std::string m = expect_fatal([&] { check_irrigation_source_objects(reach_2, {}); }, "h.mgt", 31);
  EXPECT_NE(m.find("no reservoir command holds reservoir 1"), std::string::npos) << m;
}

TEST_F(ManagementFile, ImpliedDecimalsOfTheOperationFields) {
  // The heat-unit fraction has 3 implied decimals, parameter 4 five and parameter 5 two.
  std::string line = Operation().text();
  line.replace(7, 8, "     150");
  line.replace(16, 2, " 3");
  line.replace(19, 4, "   1");
  line.replace(31, 12, "    12500000");
  line.replace(44, 6, "    25");
  read(management_header() + line + "\n");
  EXPECT_FLOAT_EQ(mgt_op_heat_fraction(1, 1), 0.15f);
  EXPECT_FLOAT_EQ(mgt_op_param4(1, 1), 125.0f);
  EXPECT_FLOAT_EQ(mgt_op_param5(1, 1), 0.25f);
}

TEST_F(ManagementFile, CurveNumberFilterStripAndTileDrains) {
  urban_db_impervious_fraction(1) = 0.2f;
  urban_db_connected_impervious_fraction(1) = 0.1f;
  urban_db_impervious_curve_number(1) = 98.0f;
  basin_tile_depth = 1000.0f;
  read(management_header({{11, "70"}, {14, "10"}, {16, "1"}, {17, "1"}}));
  EXPECT_NEAR(CN2(1), 70.0f + 28.0f * 0.2f * 0.75f, 1e-4f);  // 74.2
  EXPECT_NEAR(hru_filter_strip_trapping(1), 0.367f * std::pow(10.0f, 0.2967f), 1e-6f);  // ~0.727
  EXPECT_NEAR(hru_filter_strip_bacteria_factor(1), 0.43f, 1e-6f);
  EXPECT_FLOAT_EQ(hru_tile_depth(1), 1000.0f);
  EXPECT_FLOAT_EQ(hru_tile_drain_time(1), 24.0f);
  EXPECT_FLOAT_EQ(hru_tile_lag_time(1), 96.0f);

  read(management_header({{11, "20"}, {14, "30"}, {17, "0"}, {16, "1"}}));
  EXPECT_FLOAT_EQ(CN2(1), 35.0f);
  EXPECT_EQ(hru_urban_option(1), 0);  // no urban type
  EXPECT_FLOAT_EQ(hru_filter_strip_trapping(1), 1.0f);
  EXPECT_FLOAT_EQ(hru_filter_strip_bacteria_factor(1), 0.0f);
}

TEST_F(ManagementFile, PesticidesOfCodes4And15JoinTheList) {
  read(management_header() + ops({op(5, 1, 4, 6), op(6, 1, 15, 2), op(7, 1, 4, 6)}));
  EXPECT_EQ(pest_list_db_number(1), 6);
  EXPECT_EQ(pest_list_db_number(2), 2);
  EXPECT_EQ(pesticide_count, 3);
  EXPECT_EQ(hru_pesticide_flag(1), 1);
}

TEST_F(ManagementFile, InputBeyondTheModelsTablesEndsTheRun) {
  struct Case {
    const char* name;
    std::string text;
    int line;
  };
  std::vector<Operation> seven;
  for (int k = 1; k <= 7; ++k) seven.push_back(op(1, k, 6, 1));
  const Case cases[] = {
      {"more slots than the schedule holds", management_header() + ops(seven), 37},
      {"an appended year end beyond the slots",
       management_header() + ops({op(1, 1, 6, 1), op(1, 2, 6, 1), op(1, 3, 6, 1), op(1, 4, 6, 1),
                                  op(1, 5, 6, 1), op(1, 6, 6, 1)}),
       36},
      {"more crops than the rotation holds",
       management_header({{4, "1"}, {5, "2"}}) + ops({op(4, 1, 1, 3), op(5, 1, 1, 4), op(6, 1, 1, 5)}), 33},
      {"a plant beyond the database", management_header() + ops({op(4, 15, 1, 61)}), 31},
      {"a fertilizer beyond the database", management_header() + ops({op(4, 15, 3, 3)}), 31},
      {"a tillage record 0", management_header() + ops({op(4, 15, 6, 0)}), 31},
      {"a pesticide beyond the database", management_header() + ops({op(4, 15, 15, 9)}), 31},
      {"a growing plant 0", management_header({{4, "1"}, {5, "0"}}), 5},
      {"an urban type beyond the database", management_header({{17, "3"}}), 17},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    mgt_op_count(1) = 0;
    mgt_crop_count(1) = 0;
    expect_fatal([&] { read(c.text); }, "h.mgt", c.line);
  }
}

// Values no formula can take, and an urban type the urban database does not hold (its record
// would give the curve number 0/0): refused naming the line; a value with a default keeps it.
TEST_F(ManagementFile, ValuesOutsideTheirRangesAndMissingUrbanTypesEndTheRun) {
  const Refusal cases[] = {
      {"a mixing efficiency of 1e30", management_header({{10, "1e30"}}), 10, "biological mixing"},
      {"a negative leaf area index", management_header({{6, "-2"}}), 6, "leaf area index"},
      {"a negative filter strip", management_header({{14, "-5"}}), 14, "filter strip"},
      {"an urban type the database does not hold", management_header({{16, "1"}, {17, "1"}}), 17,
       "urban land type 1 is not in the urban database"},
  };
  for (const Refusal& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string m = expect_fatal([&] { read(c.text); }, "h.mgt", c.line);
    EXPECT_NE(m.find(c.says), std::string::npos) << m;
  }
  // A negative largest irrigation diversion is a volume: read as it stands.
  read(management_header({{22, "-2.5"}}));
  EXPECT_FLOAT_EQ(hru_irrigation_max_diversion(1), -2.5f);
  // A mixing efficiency of 0 takes its default; an urban type that the database holds is read.
  urban_db_impervious_fraction(1) = 0.05f;
  read(management_header({{10, "0"}, {16, "1"}, {17, "1"}}));
  EXPECT_FLOAT_EQ(Biomix(1), 0.2f);
  EXPECT_EQ(hru_urban_type(1), 1);
}

// A record number inside its table that the database file never gave leaves the operation an
// empty record (a blank name, nothing applied): refused naming the line that refers to it.
TEST_F(ManagementFile, RecordsMissingFromTheirDatabaseEndTheRun) {
  plant_db_code(7) = FixedText<4>("");
  fert_db_name(2) = FixedText<8>("");
  till_db_name(2) = FixedText<8>("");
  pest_db_name(3) = FixedText<17>("");
  Operation graze = op(5, 1, 9, 10);
  graze.p2 = 2;
  Operation continuous = op(5, 1, 14, 10);
  continuous.p2 = 2;
  const Refusal cases[] = {
      {"a growing plant", management_header({{4, "1"}, {5, "7"}}), 5, "plant 7 is not in the plant database"},
      {"a planting", management_header() + ops({op(4, 15, 1, 7)}), 31, "plant 7 is not in the plant database"},
      {"a fertilizer", management_header() + ops({op(4, 14, 1, 1), op(4, 15, 3, 2)}), 32,
       "fertilizer 2 is not in the fertilizer database"},
      {"the manure of grazing", management_header() + ops({graze}), 31,
       "fertilizer 2 is not in the fertilizer database"},
      {"a continuous fertilizer", management_header() + ops({continuous}), 31,
       "fertilizer 2 is not in the fertilizer database"},
      {"a tillage implement", management_header() + ops({op(4, 15, 6, 2)}), 31,
       "tillage 2 is not in the tillage database"},
      {"a pesticide application", management_header() + ops({op(4, 14, 6, 1), op(5, 1, 4, 3)}), 32,
       "pesticide 3 is not in the pesticide database"},
      {"a continuous pesticide", management_header() + ops({op(5, 1, 15, 3)}), 31,
       "pesticide 3 is not in the pesticide database"},
  };
  for (const Refusal& c : cases) {
    SCOPED_TRACE(c.name);
    mgt_op_count(1) = 0;
    mgt_crop_count(1) = 0;
    const std::string m = expect_fatal([&] { read(c.text); }, "h.mgt", c.line);
    EXPECT_EQ(m, c.says);
  }
  // The records that the databases gave are accepted.
  mgt_op_count(1) = 0;
  mgt_crop_count(1) = 0;
  read(management_header() + ops({op(4, 15, 1, 8), op(4, 16, 3, 1), op(4, 17, 6, 1), op(5, 1, 4, 2)}));
  EXPECT_EQ(mgt_op_count(1), 5);
}

// Codes and dates outside the values the file allows: refused naming the line and the values;
// a source or method below 1 takes its default and a leap day is a date.
TEST_F(ManagementFile, CodesOutsideTheirListsEndTheRun) {
  auto with = [&](int month, int day, int code, int p1, int p2) {
    Operation o = op(month, day, code, p1);
    o.p2 = p2;
    return management_header() + ops({op(4, 14, 6, 1), o});
  };
  const Refusal cases[] = {
      {"an operation code of 99", with(5, 1, 99, 0, 0), 32,
       "the operation code 99 is not one of the allowed values (0..17)"},
      {"a month of 13", with(13, 1, 6, 1, 0), 32, "the month 13 is not one of the allowed values (0..12)"},
      {"30 February", with(2, 30, 6, 1, 0), 32,
       "the day of the month 30 is not one of the allowed values (1..29)"},
      {"an irrigation source of 6", with(6, 1, 2, 0, 6), 32,
       "the irrigation source 6 is not one of the allowed values (at most 5)"},
      {"an irrigation trigger method of 3", with(6, 1, 10, 3, 0), 32,
       "the irrigation trigger method 3 is not one of the allowed values (at most 2)"},
      {"a pothole switch of 2", with(6, 1, 13, 2, 0), 32,
       "the pothole release switch 2 is not one of the allowed values (0 or 1)"},
      {"a plant-growing switch of 2", management_header({{4, "2"}}), 4,
       "the plant-growing switch (line 4) 2 is not one of the allowed values (0 or 1)"},
      {"an irrigation source of 9 in the head", management_header({{19, "9"}}), 19,
       "the irrigation source (line 19) 9 is not one of the allowed values (at most 5)"},
  };
  for (const Refusal& c : cases) {
    SCOPED_TRACE(c.name);
    mgt_op_count(1) = 0;
    mgt_crop_count(1) = 0;
    EXPECT_EQ(expect_fatal([&] { read(c.text); }, "h.mgt", c.line), c.says);
  }
  mgt_op_count(1) = 0;
  read(management_header() + ops({op(2, 29, 6, 1), op(6, 1, 2, 0, 0), op(6, 2, 10, -1, 0)}));
  EXPECT_EQ(mgt_op_day(1, 1), 60);  // 29 February: 29 + 31 days before February in the common-year table
  EXPECT_EQ(mgt_op_param2(2, 1), 5);  // the HRU's default source
}

// The real parameters of an operation lie in the range of what they stand for; a value that
// takes a default (0 or below) is kept for it.
TEST_F(ManagementFile, OperationParametersOutsideTheirRangesEndTheRun) {
  auto with = [&](int code, int p1, double p4, double p5) {
    Operation o = op(4, 15, code, p1);
    o.p4 = p4;
    o.p5 = p5;
    return management_header() + ops({o});
  };
  struct Case {
    const char* name;
    std::string text;
    const char* says;
  };
  const Case cases[] = {
      {"a negative fertilizer amount", with(3, 1, -5.0, 0.0), "the fertilizer amount (kg/ha) of -5"},
      {"a surface share above 1", with(3, 1, 100.0, 1.5), "the surface share of the fertilizer of 1.5"},
      {"a harvest efficiency above 1", with(7, 0, 1.5, 0.0), "the harvest efficiency of 1.5"},
      {"a curve number of 150 at the harvest", with(5, 0, 150.0, 0.0), "the curve number of 150"},
      {"a negative irrigation depth", with(2, 0, -25.0, 0.0), "the irrigation depth (mm) of -25"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    mgt_op_count(1) = 0;
    const std::string m = expect_fatal([&] { read(c.text); }, "h.mgt", 31);
    EXPECT_EQ(m.rfind(c.says, 0), 0u) << m;
  }
  mgt_op_count(1) = 0;
  read(with(7, 0, 0.0, 0.0));  // no efficiency given: it takes 1 when the harvest runs
  EXPECT_FLOAT_EQ(mgt_op_param4(1, 1), 0.0f);
}

TEST_F(ManagementFile, HeaderLinesAreRequired) {
  std::string text = management_header();
  expect_fatal([&] { read(text.substr(0, text.find("text\ntext\ntext\n"))); }, "h.mgt", 27);
  std::string bad = management_header({{19, "x"}});
  expect_fatal([&] { read(bad); }, "h.mgt", 19);
}

}  // namespace
}  // namespace velk
