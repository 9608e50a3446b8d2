// Extents: the arrays themselves (index order, lower bounds, zero sizes, fills and copies, bounds
// checks) and the derived extents of the state for a table of dimension values.
#include <gtest/gtest.h>

#include <string>

#include "model_state/model_state.hpp"
#include "platform/fatal_error.hpp"

namespace velk {
namespace {

// Checks first the array templates on small local arrays and then the extents that
// allocate_state_arrays derives for the global state. The array tests measure pointer distances
// from data(), so they pin the storage order and not just the stored values. The extent tests
// share global dimension scalars: set_case writes them, the allocation clamps them and computes
// the derived ones, and expect_shape looks the resulting arrays up by name in the registry. The
// scalars must therefore be set before each allocation, since later changes to them do not resize
// an array.
TEST(Arrays, FirstIndexFastestFromOne) {
  Array2<float> a;
  a.allocate({3, 4});
  EXPECT_EQ(a.size(), 12u);
  EXPECT_EQ(&a(1, 1), a.data());
  EXPECT_EQ(&a(2, 1) - a.data(), 1);
  EXPECT_EQ(&a(1, 2) - a.data(), 3);
  EXPECT_EQ(&a(3, 4) - a.data(), 11);
  // lower(), upper() and extent() number the dimensions from 0, while the elements themselves are
  // indexed from 1 here.
  EXPECT_EQ(a.lower(0), 1);
  EXPECT_EQ(a.upper(1), 4);
  EXPECT_TRUE(a.in_range(1, 4));
  EXPECT_FALSE(a.in_range(1, 5));
  EXPECT_FALSE(a.in_range(0, 0));
  Array3<int32_t> b;
  b.allocate({2, 3, 4});
  // Offset by hand: (2-1) + (3-1)*2 + (4-1)*2*3 = 1 + 4 + 18 = 23, the last of the 24 elements.
  EXPECT_EQ(&b(2, 3, 4) - b.data(), 23);
  EXPECT_EQ(&b(1, 1, 2) - b.data(), 6);
}

// The flag passed to allocate moves only the last dimension to a lower bound of 0. The extent
// stays a count, so 3 columns run 0..2, and a(2, 2) lies at (2-1) + 2*2 = 5.
TEST(Arrays, LastIndexFromZero) {
  Array2<int32_t> a;
  a.allocate({2, 3}, true);
  EXPECT_EQ(a.lower(0), 1);
  EXPECT_EQ(a.lower(1), 0);
  EXPECT_EQ(a.upper(1), 2);
  EXPECT_EQ(&a(1, 0), a.data());
  EXPECT_EQ(&a(2, 2) - a.data(), 5);
  Array1<float> s;
  s.allocate({4}, true);
  EXPECT_EQ(&s(0), s.data());
  EXPECT_EQ(&s(3) - s.data(), 3);
}

// A negative extent is stored as 0 and the other dimension keeps its 3, so the element count is 0
// and range loops over the array run no iterations.
TEST(Arrays, ZeroAndNegativeExtentsGiveEmptyArrays) {
  Array2<float> a;
  a.allocate({-2, 3});
  EXPECT_EQ(a.extent(0), 0);
  EXPECT_EQ(a.extent(1), 3);
  EXPECT_TRUE(a.empty());
  EXPECT_EQ(a.begin(), a.end());
  Array2<float> b;
  b.allocate({0, 3});
  a.fill(1.0f);
  a.clear();
  b.copy_from(a);  // an empty copy does nothing and fails in nothing
  EXPECT_FALSE(a.in_range(0, 1));
}

TEST(Arrays, FillClearAndCopyCoverTheWholeExtent) {
  Array2<float> a, b;
  a.allocate({3, 2});
  b.allocate({3, 2});
  a.fill(2.5f);
  for (float v : a) EXPECT_EQ(v, 2.5f);
  b.copy_from(a);
  EXPECT_EQ(b(3, 2), 2.5f);
  a.clear();
  for (float v : a) EXPECT_EQ(v, 0.0f);
  // The copy has its own storage: clearing the source leaves it at 2.5.
  EXPECT_EQ(b(1, 1), 2.5f);
  Array1<FixedText<4>> t;
  t.allocate({2});
  t(1) = "ab";
  t.clear();
  EXPECT_TRUE(t(1).blank());
}

// Both arrays hold 6 elements, so an equal count is not enough for a copy: the extents must agree
// in each dimension, and so must the lower bounds.
TEST(Arrays, CopyBetweenShapesIsRefused) {
  Array2<float> a, b;
  a.allocate({3, 2});
  b.allocate({2, 3});
  a.set_name("a");
  b.set_name("b");
  EXPECT_THROW(a.copy_from(b), FatalError);
  Array1<float> c, d;
  c.allocate({3});
  d.allocate({3}, true);  // same count, other lower bound
  EXPECT_THROW(c.copy_from(d), FatalError);
}

TEST(Arrays, FixedTextIsCutOrPaddedToItsLength) {
  FixedText<5> t("abcdefg");
  EXPECT_EQ(t.view(), "abcde");
  t = "ab";
  EXPECT_EQ(t.view(), "ab   ");
  EXPECT_EQ(t.trimmed(), "ab");
  EXPECT_FALSE(t.blank());
  EXPECT_TRUE(FixedText<3>().blank());
  // Padding happens on construction, so texts that differ only in trailing blanks compare equal.
  EXPECT_EQ(FixedText<3>("x"), FixedText<3>("x  "));
}

#if defined(VELK_BOUNDS_CHECK)
TEST(ArraysDeathTest, IndexOutsideTheExtentStopsWithTheArrayName) {
  Array2<float> a;
  a.allocate({3, 4});
  a.set_name("sol_test");
  // The expected message is a regular expression, hence the escaped parentheses; it must give the
  // indices used and the valid range of both dimensions.
  EXPECT_DEATH(a(4, 1), "index out of bounds in sol_test\\(4, 1\\): valid \\(1..3, 1..4\\)");
  EXPECT_DEATH(a(0, 1), "sol_test");
  EXPECT_DEATH(a(1, 5), "sol_test");
  Array1<float> z;
  z.allocate({0});
  z.set_name("empty_test");
  EXPECT_DEATH(z(1), "empty_test");
}
#endif

// Dimension values as the pre-scan leaves them, and the derived extents that they give.
struct ExtentCase {
  // The first row of numbers is the input that set_case writes to the scalars; the second is what
  // the allocation must derive from it. The initializers are positional, so the field order must
  // match the table.
  const char* what;
  int32_t hru, sub, reach, septic, region, store, commands, steps, mgt, cmd13;
  int32_t channel, hru_reach, print, septic_rows, forecast, command_rows, sched_slots;
};

// Worked from the second case: channel is max(10, 4) + 1 = 11, hru_reach max(5, 11) = 11, print
// max(5, 20) = 20, septic_rows 7 + 2 = 9, forecast max(10, 12) = 12, command_rows max(20, 30) = 30
// and sched_slots max(25, 20) = 25. Negative inputs count as 0, so the last two cases expect the
// same results.
const ExtentCase kCases[] = {
    // more reaches than subbasins: the reach arrays take reach_dim + 1
    {"40 HRUs, 3 subbasins, 5 reaches", 40, 3, 5, 0, 1, 10, 0, 25, 0, 0,
     6, 40, 40, 2, 3, 10, 20},
    // reach 10 of 3 routes fits; forecast region 12 of a 10-subbasin model fits
    {"5 HRUs, 10 subbasins, 4 reaches", 5, 10, 4, 7, 12, 20, 30, 2, 25, 3,
     11, 11, 20, 9, 12, 30, 25},
    {"all zero", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
     1, 1, 20, 2, 0, 0, 20},
    {"all negative", -3, -1, -2, -5, -1, -4, -2, -1, -7, -1,
     1, 1, 20, 2, 0, 0, 20},
};

// Dimensions not assigned here keep whatever value they had before.
void set_case(const ExtentCase& c) {
  hru_dim = c.hru;
  subbasin_dim = c.sub;
  reach_dim = c.reach;
  septic_db_dim = c.septic;
  forecast_region_dim = c.region;
  route_store_dim = c.store;
  command_dim = c.commands;
  steps_per_day = c.steps;
  mgt_op_dim = c.mgt;
  fig_cmd13_dim = c.cmd13;
  reservoir_dim = soil_layer_dim = year_dim = pesticide_used_dim = 1;
  rotation_dim = 2;
}

// The ASSERT checks leave only this helper, so the caller goes on to its next array. The rank is
// compared first because the loop reads one extent per listed value; the dimension printed on
// failure counts from 1.
void expect_shape(const char* name, std::initializer_list<int32_t> extent, const char* what) {
  const StateEntry* e = find_state_array(name);
  ASSERT_NE(e, nullptr) << name;
  ASSERT_EQ(e->rank, static_cast<int>(extent.size())) << name;
  int k = 0;
  for (int32_t x : extent) EXPECT_EQ(e->extent[k++], x) << what << ": " << name << " dim " << k;
}

TEST(Extents, DerivedExtentsFollowTheDimensions) {
  for (const ExtentCase& c : kCases) {
    set_case(c);
    allocate_state_arrays();
    EXPECT_EQ(channel_dim, c.channel) << c.what;
    EXPECT_EQ(hru_reach_dim, c.hru_reach) << c.what;
    EXPECT_EQ(hru_print_dim, c.print) << c.what;
    EXPECT_EQ(septic_row_dim, c.septic_rows) << c.what;
    EXPECT_EQ(forecast_dim, c.forecast) << c.what;
    EXPECT_EQ(command_row_dim, c.command_rows) << c.what;
    EXPECT_EQ(sched_slot_dim, c.sched_slots) << c.what;
    // The expected shapes use clamped copies, because the table row still holds the raw and
    // possibly negative inputs.
    const int32_t hru = std::max(c.hru, 0), sub = std::max(c.sub, 0);
    const int32_t steps = std::max(c.steps, 0), mgt = std::max(c.mgt, 0);
    EXPECT_EQ(hru_dim, hru) << c.what;  // the extents themselves are clamped
    // Reach numbers index every reach array, the channel arrays and the reach ponds alike.
    expect_shape("rch_bank_recession_constant", {c.channel}, c.what);
    expect_shape("rch_algae_conc", {c.channel}, c.what);
    expect_shape("ch_width", {2, c.channel}, c.what);
    expect_shape("rch_rating_table", {13, c.channel}, c.what);
    expect_shape("rch_pipe_pond_water_volume", {c.channel}, c.what);
    expect_shape("rch_weir_pond_water_volume", {c.channel}, c.what);
    expect_shape("rch_weir_pond_stage_height", {c.channel, 10}, c.what);
    expect_shape("TMP_AV", {c.hru_reach}, c.what);
    expect_shape("hru_print_list", {c.print}, c.what);
    expect_shape("septic_db_bod", {c.septic_rows}, c.what);
    expect_shape("forecast_month_mean_max_temperature", {12, c.forecast}, c.what);
    expect_shape("forecast_month_wet_day_probabilities", {3, 12, c.forecast}, c.what);
    expect_shape("icode", {c.command_rows}, c.what);
    expect_shape("route_store", {33, std::max(c.store, 0)}, c.what);
    expect_shape("sched_op_day", {c.sched_slots, hru}, c.what);
    // Fixed at 20 rows, unlike sched_op_day above, which grows with the operation count once that
    // passes 20.
    expect_shape("sched_op_contour_cn", {20, hru}, c.what);
    expect_shape("mgt_op_code", {mgt, hru}, c.what);
    expect_shape("rch_step_outflow", {steps}, c.what);
    expect_shape("sub_step_runoff_carryover", {sub, 4 * steps}, c.what);
    // The extra element remains even without steps: 25 steps give 76 columns, 0 steps give 1.
    expect_shape("sub_unit_hydrograph", {sub, 3 * steps + 1}, c.what);
    expect_shape("precip_step_day", {steps + 1}, c.what);
    expect_shape("sub_step_hours_since_rain", {sub, steps + 1}, c.what);
    // At least 2 columns are kept, so 0 steps still give 2.
    expect_shape("sub_ri_step_losses", {10, std::max(steps, 2)}, c.what);
    expect_shape("dated_load_water", {std::max(c.cmd13, 0)}, c.what);
    EXPECT_EQ(septic_db_bod.lower(0), 0) << c.what;
    // Rows 0..n+1 make n+2 in total: 7 septic types end at row 8, and a negative count still
    // leaves rows 0 and 1.
    EXPECT_EQ(septic_db_bod.upper(0), std::max(c.septic, 0) + 1) << c.what;
  }
}

TEST(Extents, ArraysKeepTheirExtentsWhenTheScalarsBecomeRunningValues) {
  set_case(kCases[0]);
  mgt_op_dim = 12;
  rotation_dim = 3;
  allocate_state_arrays();
  steps_per_day = 0;  // what the initial values do with the three scalars
  mgt_op_dim = 1;
  rotation_dim = 1;
  EXPECT_EQ(rch_step_outflow.extent(0), 25);
  // step_dim, mgt_slot_dim and rotation_slot_dim keep the allocated sizes, so loops over whole
  // arrays need these and not the overwritten scalars.
  EXPECT_EQ(step_dim, 25);
  EXPECT_EQ(mgt_op_code.extent(0), 12);
  EXPECT_EQ(mgt_slot_dim, 12);
  EXPECT_EQ(rotation_plant_id.extent(0), 3);
  EXPECT_EQ(rotation_slot_dim, 3);
  EXPECT_EQ(find_state_array("route_store_step")->extent[2], 25);
}

TEST(Extents, FixedLengthsAreStoredByTheAllocation) {
  set_case(kCases[0]);
  // Zeroed first so that the values checked below must come from this allocation and not from an
  // earlier test.
  route_slot_count = hru_row_length = reach_row_length = 0;
  sub_row_length = basin_row_length = deposition_month_dim = 0;
  allocate_state_arrays();
  EXPECT_EQ(route_slot_count, 33);
  EXPECT_EQ(hru_row_length, 78);
  EXPECT_EQ(reach_row_length, 66);
  EXPECT_EQ(sub_row_length, 22);
  EXPECT_EQ(basin_row_length, 113);
  EXPECT_EQ(deposition_month_dim, 600);
  expect_shape("hru_print_codes", {78}, "fixed");
  expect_shape("sub_rain_nitrate_conc_month_series", {600, 3}, "fixed");
}

}  // namespace
}  // namespace velk
