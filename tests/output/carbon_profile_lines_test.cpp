// The multi-pool carbon model's lines of HRU 1: the layer lines and the daily line built by hand
// from the layouts, the water of the depth intervals, and when the lines are written at all.
#include <string>
#include <vector>

#include "output_fixture.hpp"

namespace velk::test {
namespace {

// The texts right-aligned in fields of 16.
std::string fields16(const std::vector<std::string>& texts) {
  std::string s;
  for (const std::string& t : texts) s += std::string(16 - t.size(), ' ') + t;
  return s;
}

class CarbonProfileLines : public OutputTest {
 protected:
  void SetUp() override {
    OutputTest::SetUp();
    open(98, "cvelk_profile.txt", 356);
    open(100, "cvelk_daily.txt", 786);
    carbon_model = 2;
    day_loop_index = 45;
    current_hru = 1;
    // Four layers ending at 10, 50, 100 and 300 mm; water W = st + wilting point and water at
    // saturation U = ul + wilting point of 3/6, 8/16, 10/20 and 40/80 mm.
    hru_soil_layer_count(1) = 4;
    const float depth[] = {10.0f, 50.0f, 100.0f, 300.0f};
    const float st[] = {2.0f, 6.0f, 7.0f, 30.0f}, wp[] = {1.0f, 2.0f, 3.0f, 10.0f}, ul[] = {5.0f, 14.0f, 17.0f, 70.0f};
    const float porosity[] = {0.4f, 0.5f, 0.45f, 0.4f}, density[] = {1.25f, 1.5f, 1.5f, 1.5f};
    for (int32_t l = 1; l <= 4; ++l) {
      const auto i = static_cast<std::size_t>(l - 1);
      const auto k = static_cast<float>(l);
      sol_depth(l, 1) = depth[i];
      sol_st(l, 1) = st[i];
      sol_wilting_point(l, 1) = wp[i];
      sol_ul(l, 1) = ul[i];
      sol_porosity(l, 1) = porosity[i];
      sol_bulk_density(l, 1) = density[i];
      sol_rock_fragments(l, 1) = l == 1 ? 20.0f : 0.0f;
      sol_LS(l, 1) = 20.0f * k;
      sol_LM(l, 1) = 2.0f * k;
      sol_LSC(l, 1) = 10.0f * k;
      sol_LMC(l, 1) = 1.0f * k;
      sol_HPC(l, 1) = 100.0f * k;
      sol_HSC(l, 1) = 1000.0f * k;
      sol_BMC(l, 1) = 0.5f * k;
      sol_LSN(l, 1) = 1.0f * k;
      sol_LMN(l, 1) = 0.25f * k;
      sol_HPN(l, 1) = 10.0f * k;
      sol_HSN(l, 1) = 100.0f * k;
      sol_BMN(l, 1) = 0.125f * k;
      sol_no3(l, 1) = 3.0f * k;
      sol_ammonium(l, 1) = 0.5f * k;
      sol_fop(l, 1) = 0.75f;
      sol_orgp(l, 1) = 5.0f;
      sol_actp(l, 1) = 7.0f;
      sol_stap(l, 1) = 9.0f;
      sol_solp(l, 1) = 1.25f;
    }
    rsdc(1) = 1.5f;
    sedc(1) = 2.25f;
    percc(1) = 0.125f;
    latc(1) = 3.0f;
    emitc(1) = 4.0f;
    grainc(1) = 5.0f;
    surfq_c(1) = 6.0f;
    stoverc(1) = 7.0f;
    NPPC(1) = 8.0f;
    rspc(1) = 9.5f;
    bio_ms(1) = 1000.0f;
    hru_root_fraction(1) = 0.25f;
    denitrification_day = 0.5f;
    et_day = 3.25f;
    Tillfactor(1) = 1.5f;
  }
};

TEST_F(CarbonProfileLines, LayerLinesThenTheDailyLine) {
  write_carbon_profile_lines();
  const auto layers = lines("cvelk_profile.txt");
  ASSERT_EQ(layers.size(), 4u);
  // layer 1: 10 mm of soil at 1.25 Mg/m3 with 20 % rock; layer 2: 40 mm at 1.5 Mg/m3
  EXPECT_EQ(layers[0], "2001  45 1       1" + fields16({"100000.000", "1111.500", "111.375", "20.000", "2.000",
                                                          "10.000", "1.000", "1000.000", "100.000", "0.500", "1.000",
                                                          "0.250", "10.000", "100.000", "0.125", "3.000", "0.750",
                                                          "5.000", "7.000", "9.000", "1.250"}));
  EXPECT_EQ(layers[1], "2001  45 2       1" + fields16({"600000.000", "2223.000", "222.750", "40.000", "4.000",
                                                          "20.000", "2.000", "2000.000", "200.000", "1.000", "2.000",
                                                          "0.500", "20.000", "200.000", "0.250", "6.000", "0.750",
                                                          "5.000", "7.000", "9.000", "1.250"}));
  EXPECT_EQ(layers[1].size(), 354u);
  const auto daily = lines("cvelk_daily.txt");
  ASSERT_EQ(daily.size(), 1u);
  // Totals: soil 100000 + 600000 + 750000 + 3000000 kg/ha; carbon 1111.5 and nitrogen 111.375
  // times 1 + 2 + 3 + 4. Interval 2 (10-100 mm) holds layers 2 and 3 whole: water
  // (40 x 8 + 50 x 10) / 90, share (0.5 x 40 x 8/16 + 0.45 x 50 x 10/20) / 90; intervals 3 and 4
  // hold half of layer 4 each: 20 mm, 0.4 x 40/80.
  EXPECT_EQ(daily[0], "2001  45       1" +
                          fields16({"1.500", "2.250", "0.125", "3.000", "4.000", "5.000", "6.000", "7.000", "8.000",
                                    "0.000", "9.500", "4450000.000", "11115.000", "1113.750", "100.000", "10.000",
                                    "10000.000", "1000.000", "5.000", "420.000", "0.250", "35.000", "0.500",
                                    "3.250", "1.500", "3.000", "9.111", "20.000", "20.000", "0.000", "0.000",
                                    "0.000", "0.000", "0.000", "0.000", "0.000", "0.200", "0.236", "0.200",
                                    "0.200", "0.000", "0.000", "0.000", "0.000", "0.000", "0.000", "0.000"}));
  EXPECT_EQ(daily[0].size(), 768u);
}

// One layer fills interval 1 only; without layers no layer line and every total 0.
TEST_F(CarbonProfileLines, ShallowAndEmptyProfiles) {
  hru_soil_layer_count(1) = 1;
  write_carbon_profile_lines();
  hru_soil_layer_count(1) = 0;
  write_carbon_profile_lines();
  EXPECT_EQ(lines("cvelk_profile.txt").size(), 1u);
  const auto daily = lines("cvelk_daily.txt");
  ASSERT_EQ(daily.size(), 2u);
  const std::string zeros10 = fields16(std::vector<std::string>(10, "0.000"));
  EXPECT_EQ(daily[0].substr(16 + 11 * 16, 3 * 16), fields16({"100000.000", "1111.500", "111.375"}));
  EXPECT_EQ(daily[0].substr(16 + 25 * 16), fields16({"3.000"}) + zeros10 + fields16({"0.200"}) + zeros10);
  EXPECT_EQ(daily[1].substr(16 + 11 * 16, 8 * 16), fields16(std::vector<std::string>(8, "0.000")));
  EXPECT_EQ(daily[1].substr(16 + 25 * 16), fields16(std::vector<std::string>(22, "0.000")));
}

// The lines come with HRU 1's day line: only for HRU 1, only under the multi-pool model and only
// when HRU 1 is chosen for output, whether or not its HRU line is written.
TEST_F(CarbonProfileLines, OnlyWithTheDayOfHruOneChosenForOutput) {
  hru_print_flag.fill(1);
  current_hru = 2;
  write_hru_day();
  current_hru = 1;
  carbon_model = 1;
  write_hru_day();
  carbon_model = 2;
  hru_print_flag(1) = 0;
  write_hru_day();
  EXPECT_TRUE(lines("cvelk_daily.txt").empty());
  hru_print_flag(1) = 1;
  write_hru_day();
  EXPECT_EQ(lines("cvelk_profile.txt").size(), 4u);
  EXPECT_EQ(lines("cvelk_daily.txt").size(), 1u);
}

}  // namespace
}  // namespace velk::test
