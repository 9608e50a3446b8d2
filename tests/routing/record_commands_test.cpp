// Point-load record commands: the 18 values in their slots, the right row of the year and month
// tables, and the record files fed day by day across a year end and a leap day, with a missing,
// repeated or late line stopping the run naming the file, the line and the date expected.
#include <string>
#include <utility>
#include <vector>

#include "platform/fatal_error.hpp"
#include "routing/routing_fixture.hpp"

namespace velk {
namespace {

class RecordCommandsTest : public testing::RoutingTest {
 protected:
  void SetUp() override {
    fig_cmd6_dim = 1;
    fig_cmd7_dim = 1;
    fig_cmd8_dim = 1;
    fig_cmd10_dim = 1;
    fig_cmd11_dim = 1;
    fig_cmd13_dim = 1;
    RoutingTest::SetUp();
    step_record_first_read_flag(1) = 1;
    day_record_first_read_flag(1) = 1;
    dated_load_first_read_flag(1) = 1;
    command_out_store = 2;
    command_num1 = 1;
  }
  // A record file of `kind` (555 daily, 200 step, 112 dated) with its title lines read.
  static void file(int kind, const std::string& body) {
    const int titles = kind == 112 ? 9 : 6;
    std::string text;
    for (int i = 0; i < titles; ++i) text += "title\n";
    InputFile& f = open_input(FileKey{kind, 1}, "loads.dat", true);
    f.open_text("loads.dat", text + body);
    f.skip_lines(titles);
  }
  static void day(int32_t year, int32_t d) {
    current_year = year;
    day_loop_index = d;
    day_of_year = d;
  }
  // A daily line dated (d, year) whose water is w and whose other 17 values are 1..17.
  static std::string line(int32_t d, int32_t year, float w) {
    std::string s = std::to_string(d) + " " + std::to_string(year) + " " + std::to_string(w);
    for (int i = 1; i <= 17; ++i) s += " " + std::to_string(i);
    return s + "\n";
  }
};

TEST_F(RecordCommandsTest, ValuesGoToTheirSlotsFromTheRightRow) {
  // Annual record, third simulated year; monthly record, its third year's May.
  Array2<float>* annual[18] = {&rec_year_water, &rec_year_sediment, &rec_year_organic_n,
                               &rec_year_organic_p, &rec_year_nitrate, &rec_year_ammonia,
                               &rec_year_nitrite, &rec_year_mineral_p, &rec_year_cbod,
                               &rec_year_oxygen, &rec_year_chlorophyll, &rec_year_soluble_pesticide,
                               &rec_year_sorbed_pesticide, &rec_year_persistent_bacteria,
                               &rec_year_less_persistent_bacteria, &rec_year_metal_1,
                               &rec_year_metal_2, &rec_year_metal_3};
  for (int i = 0; i < 18; ++i) {
    (*annual[i])(1, 3) = static_cast<float>(i + 1);
    (*annual[i])(1, 2) = -1.0f;
  }
  route_store(1, 2) = 9.0f;
  route_store(30, 2) = 9.0f;
  year_index = 3;
  load_annual_record_inputs();
  const int slot_of_value[18] = {2, 3, 4, 5, 6, 14, 15, 7, 16, 17, 13, 11, 12, 18, 19, 20, 21, 22};
  for (int i = 0; i < 18; ++i) EXPECT_FLOAT_EQ(route_store(slot_of_value[i], 2), i + 1.0f) << i;
  EXPECT_FLOAT_EQ(route_store(24, 2), 2.0f);  // the sediment also as silt
  EXPECT_EQ(route_store(1, 2), 0.0f);
  EXPECT_EQ(route_store(30, 2), 0.0f);

  rec_month_water(1, 3, 5) = 310.0f;
  rec_month_water(1, 3, 4) = 1.0f;
  current_month = 5;
  rainfall_runoff_routing_option = 3;
  steps_per_day = 4;
  load_monthly_record_inputs();
  EXPECT_FLOAT_EQ(route_store(2, 2), 310.0f);
  for (int32_t s = 1; s <= 4; ++s) EXPECT_FLOAT_EQ(route_store_step(2, 2, s), 77.5f) << s;

  rec_const_water(1) = 5.0f;
  rec_const_sediment(1) = 0.5f;
  load_constant_inputs();
  EXPECT_FLOAT_EQ(route_store(2, 2), 5.0f);
  EXPECT_FLOAT_EQ(route_store(24, 2), 0.5f);
  EXPECT_FLOAT_EQ(route_store_step(2, 2, 1), 1.25f);
}

TEST_F(RecordCommandsTest, DailyRecordsFeedTheirDayAcrossAYearEndAndALeapDay) {
  // Lines before the start are passed over; the run starts on day 365 of 2003.
  file(555, line(363, 2003, 1.0f) + line(364, 2003, 2.0f) + line(365, 2003, 3.0f) +
                line(1, 2004, 4.0f) + line(2, 2004, 5.0f));
  year_first_day = 365;
  const std::vector<std::pair<int32_t, int32_t>> days = {{2003, 365}, {2004, 1}, {2004, 2}};
  float water = 3.0f;
  for (const auto& [y, d] : days) {
    day(y, d);
    read_daily_record_inputs();
    EXPECT_FLOAT_EQ(route_store(2, 2), water) << y << " " << d;
    EXPECT_FLOAT_EQ(route_store(24, 2), 1.0f);
    water += 1.0f;
    year_first_day = 1;
  }
  // A leap year's last day and the first of the next.
  SetUp();
  file(555, line(366, 2004, 7.0f) + line(1, 2005, 8.0f));
  year_first_day = 366;
  day(2004, 366);
  read_daily_record_inputs();
  EXPECT_FLOAT_EQ(route_store(2, 2), 7.0f);
  day(2005, 1);
  read_daily_record_inputs();
  EXPECT_FLOAT_EQ(route_store(2, 2), 8.0f);
}

TEST_F(RecordCommandsTest, UndatedFileStartsAtOnce) {
  file(555, line(0, 0, 11.0f) + line(0, 0, 12.0f));
  year_first_day = 100;
  day(2003, 100);
  read_daily_record_inputs();
  EXPECT_FLOAT_EQ(route_store(2, 2), 11.0f);
  day(2003, 101);
  read_daily_record_inputs();
  EXPECT_FLOAT_EQ(route_store(2, 2), 12.0f);
}

TEST_F(RecordCommandsTest, BadDailyFilesStopNamingFileLineAndDate) {
  const struct {
    std::string body;
    int line;
    std::string expected;
  } cases[] = {
      {line(1, 2003, 1.0f) + line(3, 2003, 3.0f), 8, "day 2 of 2003"},  // a missing day
      {line(1, 2003, 1.0f) + line(1, 2003, 1.0f), 8, "day 2 of 2003"},  // a repeated day
      {line(1, 2003, 1.0f), 7, "day 2 of 2003"},                        // the file ends early
      {line(2, 2003, 1.0f), 7, "day 1 of 2003"},                        // no line on the start
      {line(1, 2003, 1.0f) + "2 2003 x\n", 8, "a load"},                 // not a number
  };
  for (const auto& c : cases) {
    SetUp();
    file(555, c.body);
    year_first_day = 1;
    try {
      for (int32_t d = 1; d <= 2; ++d) {
        day(2003, d);
        read_daily_record_inputs();
      }
      ADD_FAILURE() << c.body;
    } catch (const FatalError& e) {
      EXPECT_EQ(e.file(), "loads.dat");
      EXPECT_EQ(e.line(), c.line) << e.message();
      EXPECT_NE(e.message().find(c.expected), std::string::npos) << e.message();
    }
  }
}

TEST_F(RecordCommandsTest, StepRecordsSumIntoTheDay) {
  steps_per_day = 2;
  rainfall_runoff_routing_option = 0;
  std::string body;
  for (int32_t d = 1; d <= 2; ++d)
    for (int s = 0; s < 2; ++s) {
      std::string l = line(d, 2003, static_cast<float>(10 * d + s));
      body += l.insert(l.find(' ', l.find(' ') + 1), " " + std::to_string(s));
    }
  file(200, body);
  year_first_day = 1;
  for (int32_t d = 1; d <= 2; ++d) {
    day(2003, d);
    read_step_record_inputs();
    EXPECT_FLOAT_EQ(route_store_step(2, 2, 1), 10.0f * d);
    EXPECT_FLOAT_EQ(route_store_step(2, 2, 2), 10.0f * d + 1.0f);
    EXPECT_FLOAT_EQ(route_store(2, 2), 20.0f * d + 1.0f);
    EXPECT_FLOAT_EQ(route_store(3, 2), 2.0f);   // 1 per step
    EXPECT_FLOAT_EQ(route_store(24, 2), 2.0f);
  }
}

TEST_F(RecordCommandsTest, DatedLoadsOnTheirDaysOnly) {
  // Lines for 3, 10 and 20 January (none on the first day) and an out-of-order line after
  // 10 January; the run ends on 15 January. The file may end after its last line.
  file(112, "3 2003 300 1 2 3 4 5\n10 2003 1000 1 2 3 4 5\n5 2003 500 1 2 3 4 5\n"
            "20 2003 2000 1 2 3 4 5\n");
  rainfall_runoff_routing_option = 3;
  steps_per_day = 2;
  year_first_day = 1;
  for (int32_t d = 1; d <= 15; ++d) {
    day(2003, d);
    route_store(2, 2) = -1.0f;
    read_dated_daily_loads();
    const float expected = d == 3 ? 300.0f : d == 10 ? 1000.0f : 0.0f;
    EXPECT_FLOAT_EQ(route_store(2, 2), expected) << d;
    EXPECT_FLOAT_EQ(route_store_step(2, 2, 2), expected / 2.0f) << d;
    EXPECT_FLOAT_EQ(route_store(7, 2), expected > 0.0f ? 5.0f : 0.0f);
  }
  // A leap day, and a file that ends with the load it applies.
  SetUp();
  file(112, "366 2004 66 0 0 0 0 0\n");
  year_first_day = 365;
  for (int32_t d : {365, 366}) {
    day(2004, d);
    read_dated_daily_loads();
    EXPECT_FLOAT_EQ(route_store(2, 2), d == 366 ? 66.0f : 0.0f);
  }
  day(2005, 1);
  read_dated_daily_loads();
  EXPECT_EQ(route_store(2, 2), 0.0f);
}

}  // namespace
}  // namespace velk
