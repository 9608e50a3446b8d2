// Fourth initial-value block: the month-start calendar tables and the run settings (options,
// period, counts, basin parameters and totals, file names) before "file.cio" is read.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "model_state/initial_values.hpp"
#include "model_state/model_state.hpp"

namespace velk {

namespace {

// Days of the year before each month; element 13 is the length of the year.
constexpr int32_t kLeapYearMonthStart[13] = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};
constexpr int32_t kCommonYearMonthStart[13] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};

void put_table(Array1<int32_t>& target, const int32_t (&table)[13]) {
  const std::size_t n = std::min<std::size_t>(target.size(), 13);
  std::copy(table, table + n, target.begin());
}

}  // namespace

void init_calendar_and_names() {
  // The current year's table starts as the leap-year one; run control puts in each year's table.
  put_table(month_start_days, kLeapYearMonthStart);
  put_table(month_start_days_leap, kLeapYearMonthStart);
  put_table(month_start_days_common, kCommonYearMonthStart);

  // The step count served as an extent at allocation; the "file.cio" reader sets the running count.
  steps_per_day = 0;

#define VELK_SCALAR_GROUP 4
#define VELK_SCALAR(T, name, init) name = init;
#include "model_state/rows_scalars.hpp"
#undef VELK_SCALAR
#undef VELK_SCALAR_GROUP
}

}  // namespace velk
