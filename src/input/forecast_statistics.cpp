// Forecast-region weather statistics: per region and month the temperature, precipitation and
// wet-day statistics that the weather generator takes from the forecast start date on.
#include <algorithm>
#include <span>
#include <string>
#include <utility>

#include "input/input.hpp"
#include "input/read_helpers.hpp"
#include "model_state/model_state.hpp"
#include "platform/fatal_error.hpp"
#include "platform/file_registry.hpp"

namespace velk {

namespace {

using Row = float[12];

// A row of twelve 6-column fields, one per month; digits without a point are hundredths.
void read_month_row(InputFile& f, Row& row, const AllowedRange& range) {
  // With two implied decimals, the digits 1234 stand for 12.34, while a field with a written point
  // keeps its own scale.
  f.require(f.layer_row(0, 6, 2, std::span<float>(row, 12), range, "a monthly value"),
            "a row of twelve monthly values");
}

// Takes a whole line but reads only its first six columns. The same description serves for a
// missing line and for an unreadable number.
int32_t read_integer_field(InputFile& f, const char* what) {
  std::string_view line;
  f.require(f.raw_line(line), what);
  int32_t v = 0;
  f.require(fixed_int(line, 1, 6, v), what);
  return v;
}

}  // namespace

// After the title and the region count, each region has a name line, a number line and ten monthly
// rows. A count of 0 or below reads no region.
void read_forecast_weather_statistics() {
  InputFile* opened = find_input(FileKey{109});
  if (opened == nullptr) return;
  InputFile& f = *opened;
  f.require(read_line_item(f, {LineForm::Text}), "the title line");
  const int32_t regions = read_integer_field(f, "the number of regions");
  for (int32_t r = 0; r < regions; ++r) {
    f.require(read_line_item(f, {LineForm::Text}), "the region name");
    // The region's own number, not its position in the file, selects where it is stored; numbers
    // below 1 become 1.
    int32_t region = std::max(read_integer_field(f, "the region number"), 1);
    if (!forecast_month_mean_max_temperature.in_range(1, region)) {
      fatal(f.name(), f.line_number(),
            "region " + std::to_string(region) + " is outside the forecast regions 1.." +
                std::to_string(forecast_month_mean_max_temperature.upper(1)));
    }
    Row max_mean, min_mean, max_sd, min_sd, month_precip, precip_sd, skew, p_wet_dry, p_wet_wet,
        wet_days;
    // The order of this list is the order of the rows in the file. The arrays hold nothing until
    // the loop below fills them.
    const std::pair<Row*, AllowedRange> rows[] = {
        {&max_mean, kMonthTemperature}, {&min_mean, kMonthTemperature},
        {&max_sd, kMonthDeviation},     {&min_sd, kMonthDeviation},
        {&month_precip, kMonthRain},    {&precip_sd, kMonthRain},
        {&skew, kMonthSkew},            {&p_wet_dry, kFraction},
        {&p_wet_wet, kFraction},        {&wet_days, kMonthWetDays}};
    for (const auto& [row, range] : rows) read_month_row(f, *row, range);
    forecast_region_read_flag(region) = 1;
    for (int m = 1; m <= 12; ++m) {
      const int i = m - 1;
      // Month lengths come from differences of start days, so December needs a 13th entry.
      const float days = static_cast<float>(month_start_days(m + 1) - month_start_days(m));
      forecast_month_mean_max_temperature(m, region) = max_mean[i];
      forecast_month_mean_min_temperature(m, region) = min_mean[i];
      forecast_month_max_temperature_deviation(m, region) = max_sd[i];
      forecast_month_min_temperature_deviation(m, region) = min_sd[i];
      forecast_month_precipitation_stats(m, 2, region) = precip_sd[i];
      forecast_month_precipitation_stats(m, 3, region) = std::max(0.2f, skew[i]);
      float p1 = p_wet_dry[i];
      float p2 = p_wet_wet[i];
      float wet = wet_days[i];
      // Unusable probabilities are rebuilt from the wet-day count: 6 wet days of 30 give p1 = 0.15
      // and p2 = 0.40. The fixed gap of 0.25 makes them agree with the count, as 30 * 0.15 / 0.75
      // is 6 again.
      if (p1 <= 0.0f || p2 <= p1) {
        wet = std::max(0.1f, wet);
        p1 = 0.75f * wet / days;
        p2 = p1 + 0.25f;
      } else {
        // Long-run wet days of the two-state chain: p1 = 0.2 and p2 = 0.6 in 30 days give 6 / 0.6
        // = 10. The count read from the file is then ignored.
        wet = days * p1 / (1.0f - p2 + p1);
      }
      if (wet <= 0.0f) wet = 0.001f;
      forecast_month_wet_day_probabilities(1, m, region) = p1;
      forecast_month_wet_day_probabilities(2, m, region) = p2;
      // Monthly rain becomes the mean per wet day, 90 mm over 10 days giving 9 mm, so wet must be
      // above 0 here.
      forecast_month_precipitation_stats(m, 1, region) = month_precip[i] / wet;
      forecast_month_wet_day_probabilities(3, m, region) = wet / days;
    }
  }
  close_file(FileKey{109});
}

}  // namespace velk
