// Tillage, pesticide, fertilizer and urban databases: fixed columns with implied decimals, the
// derived decay factors and urban replacements, partial records and the record numbers.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "input/input.hpp"
#include "input/startup_fixture.hpp"

namespace velk {
namespace {

// Adds no members of its own; deriving from the shared fixture groups these tests under one suite
// name and gives them its helpers, such as provide and restart.
class Databases : public test::ReaderTest {};

// Text placed at 1-based columns of one line.
std::string columns(std::initializer_list<std::pair<int, std::string>> fields) {
  // Fields must come in ascending column order, because resize cuts the line as readily as it pads
  // it: a column at or before the end of the text so far drops the characters from there on. "
  // 1" followed by a field at column 8 is padded from 4 to 7 characters, so the new text starts at
  // the eighth. An empty list yields a bare line end.
  std::string line;
  for (const auto& [column, text] : fields) {
    line.resize(static_cast<std::size_t>(column - 1), ' ');
    line += text;
  }
  return line + "\n";
}

TEST_F(Databases, TillageRecords) {
  // The number in the first field picks the table entry, not the position in the file: the second
  // line is stored as entry 3 and entry 2 is skipped. A record numbered 0 ends the reading, so the
  // line after it, numbered 5, is never stored.
  provide(105, "till.dat",
          columns({{1, "   1"}, {8, "FALDBLDS"}, {24, "      25"}, {40, "    25.0"}, {56, "  12.500"}}) +
              columns({{1, "   3"}, {24, "   0.300"}}) +   // an empty name is a blank name
              columns({{1, "   4"}, {24, "   0.100"}}) +  // a line that ends early: the rest 0
              columns({{1, "   0"}}) + columns({{1, "   5"}, {8, "AFTER"}}));
  read_tillage_database();
  EXPECT_EQ(std::string(till_db_name(1).view()), "FALDBLDS");
  EXPECT_FLOAT_EQ(till_db_mixing_efficiency(1), 0.025f);  // 25 without a point: 3 decimals
  EXPECT_FLOAT_EQ(till_db_mixing_depth(1), 25.0f);
  EXPECT_FLOAT_EQ(till_db_random_roughness(1), 12.5f);
  EXPECT_TRUE(till_db_name(3).blank());
  EXPECT_FLOAT_EQ(till_db_mixing_efficiency(3), 0.3f);
  EXPECT_FLOAT_EQ(till_db_mixing_depth(4), 0.0f);
  EXPECT_TRUE(till_db_name(5).blank());  // after the record numbered 0
  // The reader has to release its input once it is done, also when it stops at the record numbered
  // 0 with a line still unread.
  EXPECT_EQ(find_input(FileKey{105}), nullptr);
}

TEST_F(Databases, PesticideRecordsAndDecayFactors) {
  // Has to be set before the read: the solubility of the record with this number is also copied to
  // routed_pest_solubility while the database is read.
  routed_pesticide = 2;
  provide(106, "pest.dat",
          columns({{1, "  1"}, {4, "ATRAZINE"}, {21, "     100.0"}, {31, " 0.45"}, {36, "     5.0"},
                   {44, "    60.0"}, {52, " 0.75"}, {57, "     33.000"}}) +
              columns({{1, "  2"}, {4, "ALACHLOR"}, {21, "    1700"}, {36, "     0.0"}, {44, "     7.0"},
                       {57, "        242"}}));
  read_pesticide_database();
  // The name fills columns 4 to 20, so the stored text keeps its trailing blanks up to 17
  // characters.
  EXPECT_EQ(std::string(pest_db_name(1).view()), "ATRAZINE         ");
  EXPECT_FLOAT_EQ(pest_db_carbon_partition_coef(1), 100.0f);
  EXPECT_FLOAT_EQ(pest_db_washoff_fraction(1), 0.45f);
  EXPECT_FLOAT_EQ(pest_db_application_efficiency(1), 0.75f);
  // The share left after one day for a half-life in days: exp(-0.693 / 5) = 0.8706.
  EXPECT_NEAR(pest_db_foliage_decay_factor(1), std::exp(-0.693f / 5.0f), 1e-7f);
  // The digits end at column 28 of a field that runs to column 30. The two blanks after them are
  // not taken as zeros, so 1700 gives 170.0.
  EXPECT_FLOAT_EQ(pest_db_carbon_partition_coef(2), 170.0f);  // 1 implied decimal
  EXPECT_FLOAT_EQ(pest_db_foliage_decay_factor(2), 0.0f);     // no half-life: nothing survives
  EXPECT_NEAR(pest_db_soil_decay_factor(2), 0.9057f, 1e-4f);  // exp(-0.099)
  EXPECT_FLOAT_EQ(pest_db_solubility(2), 0.242f);
  // The routed value is 1000 times the one in the table, 242 against 0.242.
  EXPECT_FLOAT_EQ(routed_pest_solubility, 242.0f);
}

TEST_F(Databases, FertilizerRecords) {
  provide(107, "fert.dat",
          columns({{1, "   1"}, {6, "Elem-N  "}, {14, "   0.460"}, {22, "   0.000"}, {30, "   0.000"},
                   {38, "   0.000"}, {46, "   1.000"}, {54, "   0.000"}, {62, "     1000.0"},
                   {73, "        0.5"}}) +
              columns({{1, "   2"}, {6, "Manure"}, {14, "     200"}, {54, "   0.000"}}));  // ends after column 61
  read_fertilizer_database();
  EXPECT_EQ(std::string(fert_db_name(1).view()), "Elem-N  ");
  EXPECT_FLOAT_EQ(fert_db_mineral_nitrogen_fraction(1), 0.46f);
  EXPECT_FLOAT_EQ(fert_db_ammonium_fraction(1), 1.0f);
  EXPECT_FLOAT_EQ(fert_db_less_persistent_bacteria(1), 1000.0f);
  EXPECT_FLOAT_EQ(fert_db_bacteria_solution_fraction(1), 0.5f);
  // The digits 200 without a point take three implied decimals, which gives 0.200.
  EXPECT_FLOAT_EQ(fert_db_mineral_nitrogen_fraction(2), 0.2f);
  EXPECT_FLOAT_EQ(fert_db_less_persistent_bacteria(2), 0.0f);
  EXPECT_FLOAT_EQ(fert_db_bacteria_solution_fraction(2), 0.0f);
}

TEST_F(Databases, UrbanRecordsWithTheirReplacements) {
  // The second line of an urban record carries no number; its fields start at column 5 and belong
  // to the record opened by the line before it.
  const std::string second = columns({{5, "   0.240"}, {13, "   0.180"}, {21, "     225"}, {29, "   0.750"},
                                      {37, "   0.550"}, {45, "   0.223"}, {53, "   0.007"}, {61, "  98.0"}});
  provide(108, "urban.dat",
          columns({{1, "  1"}, {5, "URHD"}, {9, "Residential-High Density"}, {65, "   1.200"}, {73, "   0.440"}}) +
              second +
              columns({{1, "  2"}, {5, "UCOM"}, {65, "   0.000"}, {73, "  -0.100"}}) +
              columns({{5, "   0.000"}, {21, "   0.000"}, {29, "  -2.000"}, {61, "   0.0"}}) +
              columns({{1, "  3"}, {5, "UIDU"}}));  // its second line is missing: dropped
  read_urban_database();
  EXPECT_EQ(std::string(urban_db_code(1).view()), "URHD");
  // The file gives 1.2, which is held at 0.99, while the connected fraction of 0.44 is within its
  // limits and stays as read.
  EXPECT_FLOAT_EQ(urban_db_impervious_fraction(1), 0.99f);
  EXPECT_FLOAT_EQ(urban_db_connected_impervious_fraction(1), 0.44f);
  EXPECT_FLOAT_EQ(urban_db_curb_length_density(1), 0.24f);
  EXPECT_FLOAT_EQ(urban_db_max_dirt(1), 0.225f);
  EXPECT_FLOAT_EQ(urban_db_dirt_nitrate(1), 0.007f);
  EXPECT_FLOAT_EQ(urban_db_impervious_curve_number(1), 98.0f);
  // Both fractions have a floor of 0.05: the 0 and the -0.1 of this record are raised to it rather
  // than refused.
  EXPECT_FLOAT_EQ(urban_db_impervious_fraction(2), 0.05f);
  EXPECT_FLOAT_EQ(urban_db_connected_impervious_fraction(2), 0.05f);
  // A zero or negative value on the second line is replaced here: a dirt maximum of 0 becomes
  // 1000, a half time of -2 becomes 1 and a curve number of 0 becomes 98.
  EXPECT_FLOAT_EQ(urban_db_max_dirt(2), 1000.0f);
  EXPECT_FLOAT_EQ(urban_db_dirt_half_time(2), 1.0f);
  EXPECT_FLOAT_EQ(urban_db_impervious_curve_number(2), 98.0f);
  EXPECT_TRUE(urban_db_code(3).blank());
}

// Only 0 has a special meaning as a tillage record number; a negative one stops the run. The urban
// case has an empty second line, so its record is complete and the refusal is due to the number
// alone.
TEST_F(Databases, RecordNumbersOutsideTheirTablesEndTheRun) {
  struct Case {
    int kind;
    const char* file;
    std::string text;
    void (*reader)();
  } cases[] = {
      {105, "till.dat", columns({{1, "   1"}}) + columns({{1, "  -2"}}), read_tillage_database},
      {106, "pest.dat", columns({{1, "  6"}}), read_pesticide_database},
      {107, "fert.dat", columns({{1, "  -1"}}), read_fertilizer_database},
      {108, "urban.dat", columns({{1, "  9"}}) + "\n", read_urban_database},
  };
  for (const Case& c : cases) {
    provide(c.kind, c.file, c.text);
    FatalError e = test::expect_fatal(c.reader);
    EXPECT_EQ(e.file(), c.file);
    EXPECT_EQ(e.line(), c.kind == 105 ? 2 : 1) << e.message();
  }
}

// A record field outside its physical range, text where a number belongs, or a tab before a
// field ends the run naming the database, the line and the field; a blank field or a line that
// ends early reads as 0 (above).
TEST_F(Databases, FieldsOutsideTheirRangesOrNotNumbersEndTheRunNamingTheLine) {
  struct Case {
    const char* what;
    int kind;
    const char* name;
    std::string text;
    void (*read)();
    int line;
    // Part of the expected message, looked up with find, so a case may give just the field name or
    // the whole text with columns and the quoted value.
    const char* says;
  };
  const std::string urea = columns({{1, "   1"}, {6, "Urea"}, {14, "   0.460"}, {46, "   1.000"}});
  const Case cases[] = {
      {"a mixing efficiency above 1", 105, "till.dat",
       columns({{1, "   1"}, {24, "   0.300"}}) + columns({{1, "   2"}, {24, "   1.500"}}),
       read_tillage_database, 2, "the mixing efficiency of 1.5"},
      {"a fertilizer fraction of 1e38", 107, "fert.dat",
       urea + columns({{1, "   2"}, {14, "  1.0e38"}}), read_fertilizer_database, 2,
       "the mineral nitrogen fraction of 1e+38"},
      {"a wash-off fraction of 2", 106, "pest.dat", columns({{1, "  1"}, {31, " 2.00"}}),
       read_pesticide_database, 1, "the wash-off fraction"},
      {"a negative curb length", 108, "urban.dat",
       columns({{1, "  1"}, {65, "   0.380"}}) + columns({{5, "  -0.240"}}), read_urban_database, 2,
       "the curb length density"},
      {"a word for a mixing efficiency", 105, "till.dat",
       columns({{1, "   4"}, {24, "  oops  "}, {40, "   100.0"}}), read_tillage_database, 1,
       "cannot read the mixing efficiency (columns 24-31): \"oops\" is not a number"},
      {"a letter for a nitrogen share", 107, "fert.dat",
       urea + columns({{1, "   2"}, {14, "       x"}, {22, "   0.100"}}), read_fertilizer_database, 2,
       "cannot read the mineral nitrogen fraction (columns 14-21)"},
      {"a tab after the fertilizer number", 107, "fert.dat", "   1\tUrea    0.460\n",
       read_fertilizer_database, 1,
       "cannot read the mineral nitrogen fraction (columns 14-21): column 5 holds a tab"},
      {"a letter in a record number", 107, "fert.dat", columns({{1, "  x1"}}), read_fertilizer_database,
       1, "cannot read the fertilizer number"},
      {"a letter in an application efficiency", 106, "pest.dat",
       columns({{1, "  1"}, {31, " 0.45"}, {52, "  0.x"}}), read_pesticide_database, 1,
       "cannot read the application efficiency (columns 52-56): \"0.x\" is not a number"},
      {"a letter in a curve number", 108, "urban.dat",
       columns({{1, "  1"}, {65, "   0.380"}}) + columns({{5, "   0.240"}, {61, "  98.x"}}),
       read_urban_database, 2, "cannot read the curve number of impervious areas (columns 61-66)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Several cases read the same database, and each one ends in a fatal error partway through, so
    // the state is reset before the next file is provided.
    restart();
    provide(c.kind, c.name, c.text);
    const FatalError e = test::expect_fatal(c.read);
    EXPECT_EQ(e.file(), c.name);
    EXPECT_EQ(e.line(), c.line);
    EXPECT_NE(e.message().find(c.says), std::string::npos) << e.what();
  }
}

// No file is provided, so each reader must return without a fatal error and leave its entries
// blank or 0.
TEST_F(Databases, AbsentDatabaseLeavesTheTablesAlone) {
  read_tillage_database();
  read_pesticide_database();
  read_fertilizer_database();
  read_urban_database();
  EXPECT_TRUE(urban_db_code(1).blank());
  EXPECT_FLOAT_EQ(pest_db_soil_decay_factor(1), 0.0f);
}

}  // namespace
}  // namespace velk
