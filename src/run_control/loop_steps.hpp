#pragma once
// Steps of the year and day loop with rules of their own (run control's internal header).
#include <cstdint>

namespace velk {

// On the forecast start date: every weather input to the generator, the streams seeded again and
// each subbasin's generator given the statistics of its forecast region.
void switch_to_forecast_weather();
// Before the first day of a pass with a forecast period, and again at the switch: a subbasin
// whose forecast region has no statistics in the forecast file stops the run naming both.
void check_forecast_regions();
// Every day after the command loop: on day 180 of a run that starts after day 180, the
// management-year advance of the HRUs south of the equator. Leaves current_hru one past the HRUs.
void advance_southern_management_years();
// After the last day of every year: the per-HRU year-end work.
void finish_year_for_hrus();
// The code of the HRU's next scheduled operation; 0 (no operation) when its pointer stands past
// the operations stored for it.
int32_t next_operation_code(int32_t hru);

}  // namespace velk
