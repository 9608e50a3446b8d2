// The groundwater reader: the required head, the tolerant tail with its defaults, and the daily
// factors derived from the values.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "input/hru_files.hpp"

namespace velk {
namespace {

using testing::expect_fatal;
using testing::groundwater_text;
using testing::HruReaderTest;

class GroundwaterFile : public HruReaderTest {
 protected:
  // Reads into whichever HRU current_hru names, HRU 1 unless a test changes it, so a test can call
  // this again for another HRU.
  void read(const std::string& text) {
    open_file(110, "h.gw", text);
    read_groundwater_file();
  }
};

TEST_F(GroundwaterFile, HeadOnlyTakesTheDefaults) {
  // Must be set before the read, because a file that ends before its own half-life line takes this
  // one: the decay factor becomes e^(-0.693 / 30).
  basin_gw_no3_half_life = 30.0f;
  read(groundwater_text({1000, 0, 0, 0.048, 500, 0.02, 750, 0.05}));
  EXPECT_FLOAT_EQ(SA_ST(1), 1000.0f);
  EXPECT_FLOAT_EQ(hru_deep_aquifer_storage(1), 1000.0f);  // 0 in the file
  EXPECT_FLOAT_EQ(GWdelay(1), 0.1f);                      // 0 in the file
  // The divisor is the raised delay of 0.1 plus 1e-6.
  EXPECT_FLOAT_EQ(hru_recharge_delay_factor(1), std::exp(-1.0f / 0.100001f));
  EXPECT_FLOAT_EQ(hru_baseflow_recession_factor(1), std::exp(-0.048f));
  EXPECT_FLOAT_EQ(hru_gw_no3_decay_factor(1), std::exp(-0.693f / 30.0f));
  EXPECT_FLOAT_EQ(hru_deep_recession_factor(1), 1.0f);
  EXPECT_FLOAT_EQ(hru_gw_height(1), 0.0f);
  EXPECT_FLOAT_EQ(hru_groundwater_organic_n_concentration(1), 0.0f);
  EXPECT_FLOAT_EQ(Deepfr(1), 0.05f);
}

TEST_F(GroundwaterFile, TailValuesAndTheirConversions) {
  read(groundwater_text({1000, 2000, 31, 0.048, 500, 0.02, 750, 0.05, 1.5, 0.003, 5, 0.01, 60,
                         0.0000001, 0.2, 0.1}));
  // mg/L times mm over 100 gives kg/ha: 5 x 1000 / 100 = 50.
  EXPECT_FLOAT_EQ(hru_shallow_aquifer_no3(1), 50.0f);  // 5 mg/L over 1000 mm
  EXPECT_FLOAT_EQ(hru_gw_no3_conc_input(1), 5.0f);
  EXPECT_FLOAT_EQ(hru_gw_no3_decay_factor(1), std::exp(-0.693f / 60.0f));
  EXPECT_FLOAT_EQ(hru_groundwater_organic_n_concentration(1), 0.0f);  // at or below 1e-6
  EXPECT_FLOAT_EQ(hru_groundwater_organic_p_concentration(1), 0.2f);
  EXPECT_FLOAT_EQ(hru_deep_recession_factor(1), std::exp(-0.1f));
  EXPECT_FLOAT_EQ(hru_gw_specific_yield(1), 0.003f);
}

TEST_F(GroundwaterFile, LastHruOfTheSubbasinSetsTheReachRevap) {
  // Serves as the subbasin number, and so as the reach index checked below.
  day_loop_index = 2;
  for (int j : {3, 4}) {
    current_hru = j;
    // HRU 3 gives 0.02 and HRU 4 gives 0.05; the value of the later read must remain.
    read(groundwater_text({0, 0, 31, 0.048, 0, j == 3 ? 0.02 : 0.05, 0, 0}));
  }
  EXPECT_FLOAT_EQ(rch_bank_evaporation_coefficient(2), 0.05f);
}

TEST_F(GroundwaterFile, HeadIsRequired) {
  expect_fatal([&] { read(groundwater_text({0, 0, 31, 0.048, 0, 0.02, 0})); }, "h.gw", 8);
  expect_fatal([&] { read("gw\n1\n2\nthree\n"); }, "h.gw", 4);
}

TEST_F(GroundwaterFile, TextWhereATailValueBelongsStopsNamingTheLine) {
  const std::string head = groundwater_text({0, 0, 31, 0.048, 0, 0.02, 0, 0});
  const int line = static_cast<int>(std::count(head.begin(), head.end(), '\n')) + 1;
  expect_fatal([&] { read(head + "bad\n0.004\n"); }, "h.gw", line);
}

}  // namespace
}  // namespace velk
