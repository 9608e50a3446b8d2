// The day loop allocates nothing: every operator new of the process is counted while a pass runs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "model_state/model_state.hpp"
#include "run_control/run_control.hpp"
#include "run_fixture.hpp"

namespace {
bool counting = false;
long allocations = 0;
}  // namespace

// Kept out of line: inlined into a new-expression's cleanup, the free() looks mismatched to the compiler.
[[gnu::noinline]] void* operator new(std::size_t n) {
  if (counting) ++allocations;
  if (void* p = std::malloc(n == 0 ? 1 : n)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { operator delete(p); }
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }
void operator delete[](void* p, std::size_t) noexcept { operator delete(p); }

namespace velk::test {
namespace {

using NoAllocation = RunFixture;

TEST_F(NoAllocation, PassOfTheDayLoopAllocatesNothing) {
  RunSteps s = isolated_steps();
  run_steps = s;
  year_count = 3;
  current_year = 2003;
  first_day = 200;  // the day-180 advance of southern HRUs too
  last_day = 100;
  skip_years = 1;
  hru_count = 3;
  subbasin_count = 2;
  precip_input_option = 1;
  soil_nutrient_output_flag = 1;
  rainfall_runoff_routing_option = 2;  // day lines on the console
  step_minutes = 30;
  forecast_start_year = 2004;
  forecast_start_day = 30;
  forecast_region_read_flag.fill(1);
  deposition_input_option = 1;
  deposition_start_year = 2003;
  deposition_start_month = 1;
  land_use_update_day(1) = 40;
  land_use_update_year(1) = 2004;
  sub_latitude(1) = -5.0f;
  hru_subbasin(1) = 1;
  hru_subbasin(2) = 2;
  hru_subbasin(3) = 2;
  hru_soil_layer_count.fill(3);
  Biomix.fill(0.2f);
  ::testing::internal::CaptureStdout();
  allocations = 0;
  counting = true;
  run_simulation_cycle();
  counting = false;
  ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(allocations, 0);
  EXPECT_EQ(land_use_update_index, 2);
  EXPECT_EQ(forecast_active_flag, 1);
}

}  // namespace
}  // namespace velk::test
