// Impoundment lines of "output.wtr": which HRUs get a line, the layout, the day values turned into
// depths and masses per hectare, the period values from the sums, and the states as they stand.
#include <string>
#include <vector>

#include "output_fixture.hpp"

namespace velk::test {
namespace {

class ImpoundmentLines : public OutputTest {
 protected:
  void SetUp() override {
    OutputTest::SetUp();
    open(channel::kWtr, "output.wtr", 800);
    impoundment_output_flag = 1;
    for (int32_t j = 1; j <= 3; ++j) {
      hru_area_ha(j) = 20.0f;
      hru_area_km2(j) = 0.2f;
      hru_subbasin(j) = 2;
      hru_mgt_code(j) = 7;
    }
    pnd_fraction(1) = 0.009f;  // too small a share: no line
    pnd_fraction(2) = 0.5f;
    pot_fraction(3) = 0.0001f;
    hru_plant_id(2) = 0;
    hru_plant_id(3) = 1;
    plant_db_code(1) = "CORN";
  }
  static constexpr int kLead = 44;  // code, HRU, labels, subbasin, management, time and area
};

TEST_F(ImpoundmentLines, DayLineOfTheCurrentHru) {
  current_hru = 2;
  command_num1 = 5;
  day_of_year = 200;
  pond_precip_day = 200.0f;   // m3 over 20 ha: 1 mm
  pond_inflow_day = 1000.0f;  // 5 mm
  pond_sed_in_day = 3.0f;     // 0.15 t/ha
  pnd_volume(2) = 2000.0f;
  pnd_orgn(2) = 4.0f;  // 1000 x 4 / 2000 = 2 mg/L
  pnd_no3_surface(2) = 1.0f;
  pnd_no3_groundwater(2) = 1.0f;
  surq_day = 3.0f;
  transmission_loss_day = 0.5f;
  soil_evap_day = 1.25f;
  write_impoundment_day();
  current_hru = 1;  // a pond share of 0.009 writes nothing
  write_impoundment_day();
  const auto l = lines("output.wtr");
  ASSERT_EQ(l.size(), 1u);
  EXPECT_EQ(l[0].substr(0, kLead), "BARR    2              5    7  200     0.200");
  ASSERT_EQ(l[0].size(), static_cast<std::size_t>(kLead + 40 * 10));
  EXPECT_EQ(field(l[0], kLead, 10, 1), "     1.000");
  EXPECT_EQ(field(l[0], kLead, 10, 2), "     5.000");
  EXPECT_EQ(field(l[0], kLead, 10, 3), "     0.150");
  EXPECT_EQ(field(l[0], kLead, 10, 8), "0.2000E+04");
  EXPECT_EQ(field(l[0], kLead, 10, 9), "     2.000");
  EXPECT_EQ(field(l[0], kLead, 10, 10), "     1.000");
  EXPECT_EQ(field(l[0], kLead, 10, 22), "0.0000E+00");
  EXPECT_EQ(field(l[0], kLead, 10, 38), "     3.500");
  EXPECT_EQ(field(l[0], kLead, 10, 40), "     1.250");
}

TEST_F(ImpoundmentLines, PeriodLinesFromTheSumsAndTheStates) {
  impound_month_sums(3, 2) = 7.0f;   // pond precipitation (mm)
  impound_month_sums(1, 2) = 2.0f;   // pond evaporation
  impound_month_sums(19, 3) = 4.0f;  // pothole inflow
  hru_month_sums(4, 2) = 11.0f;
  pnd_volume(2) = 1.0f;  // 1 m3 or less: no concentrations
  pnd_orgn(2) = 4.0f;
  pot_volume(3) = 50.0f;  // 50 mm over 20 ha
  simulated_month = 6;
  write_impoundment_monthly();
  impound_year_sums(3, 2) = 70.0f;
  write_impoundment_annual();
  write_impoundment_average_annual(2.5f);
  impoundment_output_flag = 0;
  write_impoundment_monthly();
  const auto l = lines("output.wtr");
  ASSERT_EQ(l.size(), 6u);  // HRUs 2 and 3, three periods
  EXPECT_EQ(l[0].substr(0, kLead), "BARR    2              2    7    6     0.200");
  EXPECT_EQ(field(l[0], kLead, 10, 1), "     7.000");
  EXPECT_EQ(field(l[0], kLead, 10, 4), "     2.000");
  EXPECT_EQ(field(l[0], kLead, 10, 9), "     0.000");
  EXPECT_EQ(field(l[0], kLead, 10, 38), "    11.000");
  EXPECT_EQ(l[1].substr(0, 4), "CORN");
  EXPECT_EQ(field(l[1], kLead, 10, 30), "     4.000");
  EXPECT_EQ(field(l[1], kLead, 10, 36), "0.1000E+05");
  EXPECT_EQ(l[2].substr(30, 4), "2001");
  EXPECT_EQ(field(l[2], kLead, 10, 1), "    70.000");
  EXPECT_EQ(l[4].substr(30, 4), " 2.5");
  EXPECT_EQ(impound_month_sums(3, 2), 7.0f);  // the writers leave the sums alone
}

}  // namespace
}  // namespace velk::test
