// The soil chemistry reader: layer rows as long as a soil profile, the basin leaching
// coefficient, and the pesticides that join the watershed list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input/hru_files.hpp"

namespace velk {
namespace {

using testing::expect_fatal;
using testing::HruReaderTest;
using testing::layer_row;
using testing::lines;

class SoilChemistryFile : public HruReaderTest {
 protected:
  void read(const std::string& text) {
    open_file(106, "h.chm", text);
    read_soil_chemistry_file();
  }
  static std::string head(const std::vector<double>& no3, const std::vector<double>& leaching) {
    return lines({"chm title", "text", "text", layer_row(no3), layer_row({20, 10}), layer_row({5}),
                  layer_row({1}), layer_row(leaching), "text", "text", "text"});
  }
};

TEST_F(SoilChemistryFile, RowsReachEveryLayerOfATwelveLayerSoil) {
  std::vector<double> no3;
  for (int k = 1; k <= 12; ++k) no3.push_back(k);
  p_percolation_coef = 10.0f;
  read(head(no3, {15, 0, 12}));
  for (int k = 1; k <= 12; ++k) EXPECT_FLOAT_EQ(sol_no3(k, 1), static_cast<float>(k)) << k;
  EXPECT_FLOAT_EQ(sol_stable_organic_n(2, 1), 10.0f);
  EXPECT_FLOAT_EQ(sol_solp(1, 1), 5.0f);
  EXPECT_FLOAT_EQ(sol_orgp(1, 1), 1.0f);
  EXPECT_FLOAT_EQ(sol_p_leaching_coefficient(1, 1), 15.0f);
  EXPECT_FLOAT_EQ(sol_p_leaching_coefficient(3, 1), 12.0f);
  // Every position without a coefficient takes the basin one.
  EXPECT_FLOAT_EQ(sol_p_leaching_coefficient(2, 1), 10.0f);
  EXPECT_FLOAT_EQ(sol_p_leaching_coefficient(soil_layer_dim, 1), 10.0f);
}

TEST_F(SoilChemistryFile, PesticidesJoinTheWatershedListInOrder) {
  current_hru = 2;
  read(head({1}, {1}) + lines({"1 0.5 2.0 0.3", "", "0 9 9 9", "7"}));
  EXPECT_EQ(pesticide_count, 3);
  EXPECT_EQ(pest_list_db_number(1), 1);
  EXPECT_EQ(pest_list_db_number(2), 7);
  EXPECT_EQ(pest_db_list_index(7), 2);
  EXPECT_EQ(hru_pesticide_flag(2), 1);
  EXPECT_FLOAT_EQ(pest_hru_foliage(1, 2), 0.5f);
  EXPECT_FLOAT_EQ(sol_pesticide(1, 2, 1), 2.0f);
  EXPECT_FLOAT_EQ(pest_hru_enrichment_ratio(1, 2), 0.3f);
  EXPECT_FLOAT_EQ(pest_hru_foliage(2, 2), 0.0f);
}

TEST_F(SoilChemistryFile, ReadsAtMostAsManyPesticideLinesAsTheListHolds) {
  // The list holds 3; the number-0 line counts, the blank one does not.
  read(head({1}, {1}) + lines({"2", "", "0", "3", "4"}));
  EXPECT_EQ(pest_db_list_index(2), 1);
  EXPECT_EQ(pest_db_list_index(3), 2);
  EXPECT_EQ(pest_db_list_index(4), 0);
}

TEST_F(SoilChemistryFile, EmptyFileGivesZerosAndTheBasinCoefficient) {
  p_percolation_coef = 10.0f;
  read("");
  EXPECT_FLOAT_EQ(sol_no3(1, 1), 0.0f);
  EXPECT_FLOAT_EQ(sol_p_leaching_coefficient(1, 1), 10.0f);
  EXPECT_EQ(hru_pesticide_flag(1), 0);
}

TEST_F(SoilChemistryFile, TextOrATabWhereANumberBelongsStopsNamingTheLine) {
  std::string letter = head({4, 5, 6}, {1});
  letter.replace(letter.find("        5.00"), 12, "        5x00");
  EXPECT_NE(expect_fatal([&] { read(letter); }, "h.chm", 4).find("\"5x00\" is not a number"),
            std::string::npos);
  std::string tab = head({4, 5, 6}, {1});
  tab.replace(tab.find("        5.00"), 8, "\t");
  EXPECT_NE(expect_fatal([&] { read(tab); }, "h.chm", 4).find("holds a tab"), std::string::npos);
  expect_fatal([&] { read(head({4, 5, 6}, {1}) + lines({"2 0.5 x 3"})); }, "h.chm", 12);
  // A pesticide line that ends early leaves the rest 0.
  read(head({4, 5, 6}, {1}) + lines({"2 0.5"}));
  EXPECT_FLOAT_EQ(sol_no3(2, 1), 5.0f);
  EXPECT_FLOAT_EQ(pest_hru_foliage(1, 1), 0.5f);
  EXPECT_FLOAT_EQ(sol_pesticide(1, 1, 1), 0.0f);
  EXPECT_FLOAT_EQ(pest_hru_enrichment_ratio(1, 1), 0.0f);
}

TEST_F(SoilChemistryFile, PesticidesOutsideTheDatabaseOrTheListEndTheRun) {
  expect_fatal([&] { read(head({1}, {1}) + lines({"9 1 1 1"})); }, "h.chm", 12);
  // A number inside the table that the database file never gave (a blank name).
  pest_db_name(4) = FixedText<17>("");
  EXPECT_EQ(expect_fatal([&] { read(head({1}, {1}) + lines({"4 1 1 1"})); }, "h.chm", 12),
            "pesticide 4 is not in the pesticide database");
  // The list holds three pesticides; a fourth one does not fit.
  pesticide_count = 4;
  expect_fatal([&] { read(head({1}, {1}) + lines({"5"})); }, "h.chm", 12);
}

}  // namespace
}  // namespace velk
