// The calendar helpers: day of year of a date, month of the day.
#include <cstdint>

#include "model_state/model_state.hpp"
#include "numerics/numerics.hpp"

namespace velk {

int32_t day_of_year_from_month_day(const Array1<int32_t>& table, int32_t day, int32_t month) {
  if (month < 1 || month > 12) return 0;
  if (month <= 2) return day + table(month);
  return day + table(month) - 1;
}

void find_month_of_day() {
  const Array1<int32_t>& t = month_start_days;
  if (day_of_year <= t(2)) {
    current_month = 1;
    return;
  }
  for (int32_t k = 2; k <= 12; ++k) {
    if (day_of_year <= t(k + 1)) {
      current_month = k;
      return;
    }
  }
  current_month = 1;  // a day beyond the year's last day
}

}  // namespace velk
