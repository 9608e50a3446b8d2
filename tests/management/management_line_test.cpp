// The layout of the lines of "output.mgt": label, date, name and operation fields, the seven
// state columns, the operation's own columns in place, blank columns and the end of the line.
#include <string>

#include "management_fixture.hpp"

namespace velk::test {
namespace {

class ManagementLine : public ManagementFixture {
 protected:
  void SetUp() override {
    ManagementFixture::SetUp();
    open_management_output();
    hru_subbasin_text(1) = "00001";
    hru_sequence_text(1) = "0002";
    current_year = 2001;
    current_month = 4;
    day_of_year = 105;
    phubase(1) = 0.25f;
    phuacc(1) = 0.5f;
    sol_sw(1) = 123.456f;
    bio_ms(1) = 1500.0f;
    sol_rsd(1, 1) = 200.0f;
    hru_profile_mineral_nitrogen(1) = 30.5f;
    hru_profile_soluble_phosphorus(1) = 4.25f;
  }
};

const std::string kHead = "00001 0002  2001     4   105";
const std::string kState = "      0.25      0.50    123.46   1500.00    200.00     30.50      4.25";
const std::string kBlank10(10, ' ');

TEST_F(ManagementLine, IrrigationLinePutsTheSourceIntegersInTheirSevenCharacterColumns) {
  schedule(1, {{.code = 2, .day = 105, .p2 = 1, .p4 = 25.4f, .p10 = 3.0f}, {.code = 17, .day = 105}});
  run_scheduled_operations();
  const std::string expected = kHead + std::string(15, ' ') + "       IRRIGATE" + kState + kBlank10 +
                               "     25.40" + std::string(70, ' ') + "      1      3";
  ASSERT_EQ(management_lines().size(), 1u);
  EXPECT_EQ(management_lines()[0], expected);
  EXPECT_EQ(expected.size(), 232u);
}

TEST_F(ManagementLine, NamesAreRightAlignedOrCutAndTheLineEndsAfterItsLastValue) {
  pest_db_name(1) = "ABCDEFGHIJKLMNOPQ";
  pest_db_list_index(1) = 1;
  pest_db_application_efficiency(1) = 1.0f;
  fert_db_name(2) = "ELEM-N";
  schedule(1, {{.code = 4, .day = 105, .p1 = 1, .p4 = 1.5f},
               {.code = 3, .day = 105, .p1 = 2, .p4 = 100.0f},
               {.code = 12, .day = 105},
               {.code = 17, .day = 105}});
  fert_db_mineral_nitrogen_fraction(2) = 0.46f;
  run_scheduled_operations();
  const auto lines = management_lines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], kHead + "ABCDEFGHIJKLMNO" + "           PEST" + kState + kBlank10 + kBlank10 + "      1.50");
  EXPECT_EQ(lines[1], kHead + "       ELEM-N  " + "           FERT" + kState + kBlank10 + kBlank10 +
                          "    100.00" + kBlank10 + "     46.00      0.00      0.00      0.00      0.00");
  EXPECT_EQ(lines[2], kHead + std::string(15, ' ') + "   STREET SWEEP" + kState);
}

TEST_F(ManagementLine, HarvestAndKillLineShowsTheBiomassBeforeTheHarvest) {
  plant_db_code(1) = "CORN";
  plant_db_harvest_index(1) = 0.5f;
  hru_plant_id(1) = 1;
  hru_plant_growing_flag(1) = 1;
  hru_harvest_index_target(1) = 0.5f;
  hru_season_water_stress_days(1) = 3.0f;
  schedule(1, {{.code = 5, .day = 105}, {.code = 17, .day = 105}});
  run_scheduled_operations();
  // biomass 1500, no roots: the yield is half of it; the heat units are cleared after the line
  const std::string expected = kHead + "           CORN" + "      HARV/KILL" +
                               "      0.25      0.50    123.46   1500.00    950.00     30.50      4.25" +
                               "    750.00" + kBlank10 + kBlank10 + kBlank10 +
                               "      0.00      0.00      0.00      3.00      0.00";
  ASSERT_EQ(management_lines().size(), 1u);
  EXPECT_EQ(management_lines()[0], expected);
  EXPECT_EQ(phubase(1), 0.0f);
  EXPECT_EQ(phuacc(1), 0.0f);
}

}  // namespace
}  // namespace velk::test
