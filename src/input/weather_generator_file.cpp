// Weather-generator statistics file: twelve monthly values of the station's climate statistics,
// and what derives from them once the subbasin's HRUs are read: the wet-day repairs, annual heat
// units and mean temperature, day lengths, the dormancy threshold, the precipitation factors
// and half-hour rain fractions, the precipitation class and the HRUs' starting soil state.
#include <algorithm>
#include <cmath>
#include <span>
#include <string>

#include "input/input.hpp"
#include "input/read_helpers.hpp"
#include "model_state/model_state.hpp"
#include "numerics/numerics.hpp"
#include "platform/platform.hpp"

namespace velk {

namespace {

constexpr int weather_kind = 114;

float require_station_value(InputFile& f, std::string_view what, const AllowedRange& range) {
  std::string_view line;
  f.require(f.raw_line(line), what);
  float v = 0.0f;
  f.require(f.real_field(line, 13, 7, 2, v, range, what), what);
  return v;
}

// Twelve monthly values, each in the row's allowed range.
void require_months(InputFile& f, int decimals, std::span<float, 12> out, std::string_view what,
                    const AllowedRange& range) {
  f.require(f.layer_row(0, 6, decimals, out, range, what), what);
}

// Allowed ranges of the station's statistics: beyond them the generator's powers and products
// leave float.
constexpr AllowedRange temperature_range = kMonthTemperature;
constexpr AllowedRange deviation_range = kMonthDeviation;
constexpr AllowedRange monthly_rain_range = kMonthRain;
constexpr AllowedRange skew_range = kMonthSkew;
constexpr AllowedRange wet_days_range = kMonthWetDays;
constexpr AllowedRange half_hour_rain_range{0.0f, 1000.0f};
constexpr AllowedRange radiation_range{0.0f, 100.0f};
constexpr AllowedRange humidity_range{-100.0f, 100.0f};  // a fraction or a dew point
constexpr AllowedRange wind_range{0.0f, 100.0f};

// Dormancy day-length threshold (hours) at latitude `latitude`.
float dormancy_threshold(float latitude) {
  if (basin_dormancy_threshold != 0.0f) return basin_dormancy_threshold;
  const float l = std::fabs(latitude);
  if (l > 40.0f) return 1.0f;
  if (l < 20.0f) return -1.0f;
  return (l - 20.0f) / 20.0f;
}

// Factor that brings the mean of 1000 skewed-normal wet-day amounts, cut at 0.01 mm, to the
// month's mean; the private stream and its last uniform number carry on from month to month.
float precipitation_factor(float mean, float deviation, float skew, int32_t& seed, float& u1) {
  const float r = skew / 6.0f;
  float sum = 0.0f;
  for (int n = 0; n < 1000; ++n) {
    const float u2 = next_uniform_random(seed);
    const float z = normal_deviate(u1, u2);
    u1 = u2;
    const float v = (z - r) * r + 1.0f;
    float q = (v * v * v - 1.0f) * 2.0f / skew * deviation + mean;
    q = std::max(q, 0.01f);
    sum += q;
  }
  return sum > 0.0f ? 1000.0f * mean / sum : 1.0f;
}

// Fraction of a wet day's rain that falls in its wettest half hour.
float half_hour_rain_fraction(float smoothed_max, float years, float wet_days, float mean) {
  if (mean <= 1e-4f) return 0.95f;
  // ln(0.5 / (years x wet days)) is 0 at exactly half a wet day over the record: no estimate.
  const float denominator = std::log(0.5f / (years * wet_days)) * mean;
  if (denominator == 0.0f) return 0.95f;
  const float f = half_hour_rain_adjustment * (1.0f - std::exp(smoothed_max / denominator));
  if (std::isnan(f)) return 0.95f;
  return std::clamp(f, 0.1f, 0.95f);
}

}  // namespace

void read_weather_generator_file() {
  InputFile& f = reader_input(weather_kind, "weather-generator file");
  const int i = day_loop_index;

  std::string title;
  f.require(f.text_line(title), "the title (line 1)");
  sub_weather_file_header_value(i) =
      require_station_value(f, "the station value (line 2)", kUnusedValue);
  sub_weather_station_elevation(i) =
      require_station_value(f, "the station elevation (line 3)", {-1000.0f, 10000.0f});
  float years = require_station_value(f, "the years of half-hour records (line 4)", {0.0f, 1.0e4f});

  float mx[12], mn[12], precip[12], wet_days[12], half_hour[12], dry_wet[12], wet_wet[12];
  auto at = [i](Array2<float>& table) { return std::span<float, 12>(&table(1, i), 12); };
  auto stats = [i](int row) { return std::span<float, 12>(&sub_month_precipitation_stats(1, row, i), 12); };
  require_months(f, 2, mx, "the mean maximum temperatures (line 5)", temperature_range);
  require_months(f, 2, mn, "the mean minimum temperatures (line 6)", temperature_range);
  require_months(f, 2, at(sub_month_max_temperature_deviation), "the maximum temperature deviations (line 7)", deviation_range);
  require_months(f, 2, at(sub_month_min_temperature_deviation), "the minimum temperature deviations (line 8)", deviation_range);
  require_months(f, 1, precip, "the monthly precipitation (line 9)", monthly_rain_range);
  require_months(f, 2, stats(2), "the precipitation deviations (line 10)", monthly_rain_range);
  require_months(f, 2, stats(3), "the precipitation skew coefficients (line 11)", skew_range);
  // A negative probability is repaired below (with the month's wet days).
  require_months(f, 2, dry_wet, "the wet-after-dry probabilities (line 12)", up_to(1.0f));
  require_months(f, 2, wet_wet, "the wet-after-wet probabilities (line 13)", up_to(1.0f));
  require_months(f, 2, wet_days, "the wet days (line 14)", wet_days_range);
  require_months(f, 2, half_hour, "the maximum half-hour rainfalls (line 15)", half_hour_rain_range);
  require_months(f, 2, at(sub_month_mean_solar_radiation), "the solar radiation (line 16)", radiation_range);
  require_months(f, 2, at(sub_month_mean_dewpoint), "the dew points or humidities (line 17)", humidity_range);
  require_months(f, 2, at(sub_month_mean_wind_speed), "the wind speeds (line 18)", wind_range);
  for (int m = 1; m <= 12; ++m) {
    sub_month_mean_max_temperature(m, i) = mx[m - 1];
    sub_month_mean_min_temperature(m, i) = mn[m - 1];
  }

  // Humidity form: any value outside 0 .. 1 makes the line dew points.
  for (int m = 1; m <= 12; ++m) {
    const float v = sub_month_mean_dewpoint(m, i);
    if (v < 0.0f || v > 1.0f) sub_monthly_rh_flag(i) = 0;
  }

  const float phi = sub_latitude(i) / 57.296f;
  sub_sin_latitude(i) = std::sin(phi);
  sub_cos_latitude(i) = std::cos(phi);
  const float x = 0.4348f * std::fabs(std::tan(phi));
  sub_min_day_length(i) = x < 1.0f ? 7.6394f * std::acos(x) : 0.0f;
  const float dl = dormancy_threshold(sub_latitude(i));

  // Maximum half-hour rainfall smoothed over the month and its two neighbours, cyclic.
  float smoothed[12];
  for (int m = 0; m < 12; ++m)
    smoothed[m] = (half_hour[(m + 11) % 12] + half_hour[m] + half_hour[(m + 1) % 12]) / 3.0f;

  float annual_wet_days = 0.0f;
  float annual_precip = 0.0f;
  float max_sum = 0.0f;
  float min_sum = 0.0f;
  for (int m = 1; m <= 12; ++m) {
    const int k = m - 1;
    const float days = static_cast<float>(month_start_days(m + 1) - month_start_days(m));
    float& skew = sub_month_precipitation_stats(m, 3, i);
    skew = std::max(skew, 0.2f);
    const float t = (mx[k] + mn[k]) / 2.0f;
    if (t > 0.0f) sub_annual_heat_units(i) += t * days;
    float a = dry_wet[k];
    float b = wet_wet[k];
    if (b <= a || a <= 0.0f) {
      wet_days[k] = std::max(wet_days[k], 0.1f);
      a = 0.75f * wet_days[k] / days;
      b = a + 0.25f;
    } else {
      wet_days[k] = days * a / (1.0f - b + a);
    }
    if (wet_days[k] <= 0.0f) wet_days[k] = 0.001f;
    sub_month_wet_day_probabilities(1, m, i) = a;
    sub_month_wet_day_probabilities(2, m, i) = b;
    sub_month_precipitation_stats(m, 1, i) = precip[k] / wet_days[k];
    sub_month_wet_day_probabilities(3, m, i) = wet_days[k] / days;
    annual_wet_days += wet_days[k];
    annual_precip += precip[k];
    max_sum += mx[k];
    min_sum += mn[k];
  }
  sub_annual_mean_temperature(i) = (max_sum + min_sum) / 24.0f;
  sub_annual_wet_days(i) = annual_wet_days;

  // Starting soil temperature: the mean air temperature of the month of the first day.
  int first_month = 1;
  if (first_day > month_start_days(2)) {
    first_month = 12;
    for (int m = 2; m <= 12; ++m)
      if (first_day <= month_start_days(m + 1)) {
        first_month = m;
        break;
      }
  }
  const float t0 = (mx[first_month - 1] + mn[first_month - 1]) / 2.0f;

  if (rain_distribution_option == 0) {
    // A private copy of the precipitation-amount seed of the subbasin's first HRU (row i when the
    // subbasin has none), so that no HRU stream moves.
    const int row = sub_hru_count(i) > 0 ? sub_first_hru(i) : std::min(i, hru_random_seeds.extent(1));
    int32_t seed = hru_random_seeds(random_stream_of_role(3), row);
    float u1 = next_uniform_random(seed);
    for (int m = 1; m <= 12; ++m)
      sub_month_precipitation_factor(m, i) =
          precipitation_factor(sub_month_precipitation_stats(m, 1, i),
                               sub_month_precipitation_stats(m, 2, i),
                               sub_month_precipitation_stats(m, 3, i), seed, u1);
  }

  if (years < 1.0f) years = 10.0f;
  for (int m = 1; m <= 12; ++m)
    sub_month_half_hour_rain_fraction(m, i) = half_hour_rain_fraction(
        smoothed[m - 1], years, wet_days[m - 1], sub_month_precipitation_stats(m, 1, i));

  if (annual_precip > 508.0f) sub_precip_class(i) = 2;
  if (annual_precip > 1016.0f) sub_precip_class(i) = 3;
  const float w = basin_initial_soil_water_fraction > 0.0f
                      ? basin_initial_soil_water_fraction
                      : annual_precip / (annual_precip + std::exp(9.043f - 0.002135f * annual_precip));

  for (int j = hru_count + 1; j <= hru_count + sub_hru_count(i); ++j) {
    for (int l = 1; l <= hru_soil_layer_count(j); ++l) sol_temperature(l, j) = t0;
    hru_initial_soil_water_fraction(j) = w;
    hru_dormancy_threshold(j) = dl;
  }
  close_file(FileKey{weather_kind});
}

}  // namespace velk
