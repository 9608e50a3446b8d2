// The example with cattle manure that carries bacteria: the grazed pastures (HRUs 2 and 5, from
// 1 May 2001) shed bacteria with their runoff and sediment, the woodland none, and the bacteria
// reach reach 1 from subbasin 1, never before the grazing starts.
#include "e2e/e2e_support.hpp"

namespace velk_e2e {
namespace {

class LandBacteriaRun : public WatershedRun {};

TEST_F(LandBacteriaRun, ManureBacteriaLeaveThePasturesAndReachTheReach) {
  copy_example();
  for (const CioEdit& e : daily_all().edits) replace_line("file.cio", e.line, e.text);
  // record 3 with 1e6 persistent and 2e5 less persistent bacteria per unit of manure
  replace_line("fert.dat", 3,
               "   3 CowManur   0.006   0.002   0.024   0.006   0.7001000000.    200000.       0.15");
  const RunResult r = run();
  ASSERT_EQ(r.status, 0) << r.error;

  constexpr int kFirstGrazingDay = 121;  // 1 May 2001
  // HRU column 67 and reach column 38: persistent bacteria
  const DayLayout hru = hru_day_layout(78, false);
  const std::vector<int> hru_widths = hru_value_widths(78);
  int hru_field = hru.first_value_column;
  for (int k = 1; k < 67; ++k) hru_field += hru_widths[static_cast<std::size_t>(k - 1)];
  double pasture = 0.0, woodland = 0.0, early = 0.0;
  const std::vector<std::string> hru_lines = lines("output.hru");
  for (std::size_t i = kHeaderLines; i < hru_lines.size(); ++i) {
    const std::string& l = hru_lines[i];
    const Printed b = printed(field(l, hru_field, hru_widths[66]));
    ASSERT_TRUE(b.ok) << l;
    const int h = integer(field(l, 5, 5));
    if (h == 2 || h == 5) pasture += b.value;
    if (h == 3) woodland += b.value;
    if (i < kHeaderLines + 6 * (kFirstGrazingDay - 1)) early += b.value;
  }
  EXPECT_GT(pasture, 0.0);
  EXPECT_EQ(woodland, 0.0);
  EXPECT_EQ(early, 0.0);

  const DayLayout reach = reach_day_layout(46, false);
  const int reach_field = reach.first_value_column + 12 * 37;
  double reach_out[3] = {};
  double reach_early = 0.0;
  const std::vector<std::string> reach_lines = lines("output.rch");
  for (std::size_t i = kHeaderLines; i < reach_lines.size(); ++i) {
    const std::string& l = reach_lines[i];
    const Printed b = printed(field(l, reach_field, 12));
    ASSERT_TRUE(b.ok) << l;
    const int reach_number = integer(field(l, 7, 4));
    ASSERT_TRUE(reach_number == 1 || reach_number == 2) << l;
    reach_out[reach_number] += b.value;
    if (i < kHeaderLines + 2 * (kFirstGrazingDay - 1)) reach_early += b.value;
  }
  EXPECT_GT(reach_out[1], 0.0);  // fed by subbasin 1 and its pasture
  EXPECT_EQ(reach_early, 0.0);
}

}  // namespace
}  // namespace velk_e2e
