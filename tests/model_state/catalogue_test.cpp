// The state catalogue: the registry, the shapes and index order of the arrays, the state right
// after allocation, out-of-memory and the cost of a large allocation.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "model_state/model_state.hpp"
#include "platform/fatal_error.hpp"

namespace velk {
namespace {

// The extents that the tests below set.
std::vector<int32_t*> extents_set() {
  return {&hru_dim,          &subbasin_dim,       &reach_dim,         &reservoir_dim,
          &route_store_dim,  &soil_layer_dim,     &steps_per_day,     &year_dim,
          &plant_db_dim,     &tillage_db_dim,     &pesticide_db_dim,  &fertilizer_db_dim,
          &urban_db_dim,     &septic_db_dim,      &pesticide_used_dim, &mgt_op_dim,
          &rotation_dim,     &climate_gage_dim,   &fig_cmd6_dim,      &fig_cmd7_dim,
          &fig_cmd8_dim,     &fig_cmd10_dim,      &fig_cmd11_dim,     &fig_cmd13_dim,
          &fig_cmd17_dim,    &forecast_region_dim, &window_size,      &command_dim};
}

// A small watershed: every extent different, so a swapped index shows.
void set_small_extents() {
  hru_dim = 7;
  subbasin_dim = 3;
  reach_dim = 4;
  reservoir_dim = 2;
  route_store_dim = 11;
  soil_layer_dim = 6;
  steps_per_day = 25;
  year_dim = 5;
  plant_db_dim = 9;
  tillage_db_dim = 8;
  pesticide_db_dim = 10;
  fertilizer_db_dim = 12;
  urban_db_dim = 13;
  septic_db_dim = 3;
  pesticide_used_dim = 2;
  mgt_op_dim = 15;
  rotation_dim = 4;
  climate_gage_dim = 2;
  fig_cmd6_dim = 1;
  fig_cmd7_dim = 2;
  fig_cmd8_dim = 3;
  fig_cmd10_dim = 1;
  fig_cmd11_dim = 2;
  fig_cmd13_dim = 1;
  fig_cmd17_dim = 2;
  forecast_region_dim = 1;
  window_size = 5;
  command_dim = 0;
}

const StateEntry& entry(const char* name) {
  const StateEntry* e = find_state_array(name);
  if (!e) throw std::runtime_error(std::string("no state array ") + name);
  return *e;
}

// Puts back the extents a test sets, so that a test that runs after it in the same process
// (another file's) finds the extents it would find alone; the arrays are allocated again.
class ExtentsRestored : public ::testing::Test {
 protected:
  ExtentsRestored() {
    for (int32_t* e : extents_set()) saved_.emplace_back(e, *e);
  }
  ~ExtentsRestored() override {
    for (const auto& [e, value] : saved_) *e = value;
    clear_extent_origins();
    allocate_state_arrays();
  }

 private:
  std::vector<std::pair<int32_t*, int32_t>> saved_;
};

class Catalogue : public ExtentsRestored {
 protected:
  void SetUp() override {
    set_small_extents();
    allocate_state_arrays();
  }
};

using CatalogueCost = ExtentsRestored;

TEST_F(Catalogue, RegistryHoldsEveryArrayOnceWithItsTypeAndRank) {
  int by_rank[4] = {};
  int real = 0, integer = 0, text = 0;
  std::set<std::string> names;
  std::size_t in_catalogue = 0;
  for (const StateEntry& e : state_arrays()) {
    EXPECT_TRUE(names.insert(e.name).second) << "twice: " << e.name;
    if (!e.in_catalogue) continue;
    ++in_catalogue;
    ASSERT_GE(e.rank, 1);
    ASSERT_LE(e.rank, 3);
    ++by_rank[e.rank];
    real += e.type == ElementType::Real;
    integer += e.type == ElementType::Integer;
    text += e.type == ElementType::Text;
    if (e.type != ElementType::Text) {
      EXPECT_EQ(e.element_size, 4u) << e.name;
    }
    std::size_t n = 1;
    for (int k = 0; k < 3; ++k) n *= static_cast<std::size_t>(e.extent[k]);
    EXPECT_EQ(e.count, n) << e.name;
  }
  EXPECT_EQ(in_catalogue, 1337u);
  EXPECT_EQ(by_rank[1], 984);
  EXPECT_EQ(by_rank[2], 320);
  EXPECT_EQ(by_rank[3], 33);
  EXPECT_EQ(real, 1152);
  EXPECT_EQ(integer, 176);
  EXPECT_EQ(text, 9);
  EXPECT_EQ(find_state_array("no_such_array"), nullptr);
  // Each array carries its own name for the bounds messages.
  EXPECT_STREQ(sol_st.name(), "sol_st");
  EXPECT_STREQ(find_state_array("sol_st")->name, "sol_st");
  EXPECT_EQ(find_state_array("sol_st")->data, static_cast<void*>(sol_st.data()));
}

struct ShapeCase {
  const char* name;
  int rank;
  int32_t extent[3];
};

TEST_F(Catalogue, ShapesAreWrittenFirstIndexFirst) {
  // Extents of set_small_extents: hru 7, subbasin 3, layers 6, pesticides in use 2, steps 25.
  const ShapeCase cases[] = {
      {"sol_st", 2, {6, 7, 1}},                    // (layer, HRU)
      {"sol_bulk_density", 2, {6, 7, 1}},           // (layer, HRU)
      {"sol_pesticide", 3, {2, 7, 6}},              // (pesticide, HRU, layer)
      {"sol_pesticide_partition", 3, {2, 7, 6}},    // (pesticide, HRU, layer)
      {"sub_month_mean_max_temperature", 2, {12, 3, 1}},  // (month, subbasin)
      {"sub_month_precipitation_stats", 3, {12, 3, 3}},   // (month, statistic, subbasin)
      {"sub_month_wet_day_probabilities", 3, {3, 12, 3}}, // (kind, month, subbasin)
      {"sub_month_temperature_change", 2, {3, 12, 1}},    // (subbasin, month)
      {"sub_month_precipitation_change", 2, {3, 12, 1}},  // (subbasin, month)
      {"route_store", 2, {33, 11, 1}},
      {"route_store_step", 3, {33, 11, 25}},
      {"hru_month_sums", 2, {73, 7, 1}},
      {"rch_day_values", 2, {66, 5, 1}},            // (value, reach); max(3, 4) + 1 reaches
      {"basin_day_values", 1, {113, 1, 1}},
      {"mgt_op_code", 2, {15, 7, 1}},
      {"rotation_plant_id", 2, {4, 7, 1}},
      {"sub_precip_gage", 1, {3, 1, 1}},
      {"hru_random_seeds", 2, {10, 7, 1}},
  };
  for (const ShapeCase& c : cases) {
    const StateEntry& e = entry(c.name);
    EXPECT_EQ(e.rank, c.rank) << c.name;
    for (int k = 0; k < c.rank; ++k) EXPECT_EQ(e.extent[k], c.extent[k]) << c.name << " dim " << k;
  }
  // First index fastest within an HRU: its layers sit together, and each HRU's values of every
  // HRU record row lie in that HRU's records, one record length after the previous HRU's: the
  // one-index rows in value records of a fixed length, the layer rows in row records.
  const std::ptrdiff_t record = sol_st.run_stride();
  EXPECT_EQ(record % 16, 0);
  EXPECT_GE(record, 6 * 2);  // at least sol_st and sol_ul of 6 layers
  EXPECT_EQ(&sol_st(2, 1) - &sol_st(1, 1), 1);
  EXPECT_EQ(&sol_st(1, 2) - &sol_st(1, 1), record);
  EXPECT_EQ(sol_st.run_length(), 6u);
  const auto bytes_from = [](const void* a, const void* b) {
    return static_cast<const char*>(a) - static_cast<const char*>(b);
  };
  EXPECT_EQ(hru_value_record_bytes % 64, 0);
  EXPECT_EQ(bytes_from(&sol_sw(2), &sol_sw(1)), hru_value_record_bytes);
  EXPECT_EQ(bytes_from(&SNO(3), &sol_sw(3)), bytes_from(&SNO(1), &sol_sw(1)));
  EXPECT_LT(std::abs(bytes_from(&SNO(1), &sol_sw(1))), hru_value_record_bytes);
  EXPECT_EQ(bytes_from(&sol_ul(1, 3), &sol_st(1, 3)), bytes_from(&sol_ul(1, 1), &sol_st(1, 1)));
  // The registry walks a record row element by element across the records.
  sol_sw(2) = 5.0f;
  EXPECT_EQ(*static_cast<const float*>(state_element(entry("sol_sw"), 1)), 5.0f);
  // Arrays of other rows stay one block, first index fastest.
  EXPECT_TRUE(rch_day_values.contiguous());
  EXPECT_EQ(&rch_day_values(1, 2) - &rch_day_values(1, 1), 66);
  EXPECT_TRUE(sol_pesticide.contiguous());
  EXPECT_EQ(&sol_pesticide(1, 1, 2) - &sol_pesticide(1, 1, 1), 2 * 7);
  EXPECT_EQ(&sol_pesticide(2, 7, 6) - sol_pesticide.data(), 2 * 7 * 6 - 1);
}

TEST_F(Catalogue, ZeroBasedRowsStartTheirLastIndexAtZero) {
  // The hours since rain carry the previous day's last step in element 0.
  const StateEntry& e = entry("sub_step_hours_since_rain");
  EXPECT_EQ(e.lower[0], 1);
  EXPECT_EQ(e.lower[1], 0);
  EXPECT_EQ(e.extent[0], 3);
  EXPECT_EQ(e.extent[1], 26);
  EXPECT_EQ(&sub_step_hours_since_rain(1, 0), sub_step_hours_since_rain.data());
  EXPECT_EQ(sub_step_hours_since_rain.upper(1), 25);
  // The septic tables hold rows 0 .. septic_db_dim + 1.
  EXPECT_EQ(septic_db_flow.lower(0), 0);
  EXPECT_EQ(septic_db_flow.upper(0), 4);
  std::set<std::string> from_zero;
  for (const StateEntry& s : state_arrays()) {
    if (!s.in_catalogue) continue;
    for (int k = 0; k < s.rank; ++k) {
      if (s.lower[k] == 0) {
        from_zero.insert(s.name);
        EXPECT_EQ(k, s.rank - 1) << s.name;
      } else {
        EXPECT_EQ(s.lower[k], 1) << s.name;
      }
    }
  }
  EXPECT_EQ(from_zero.size(), 13u);  // the hours since rain and the 12 septic tables
  for (const std::string& n : from_zero) {
    EXPECT_TRUE(n == "sub_step_hours_since_rain" || n.rfind("septic_db_", 0) == 0) << n;
  }
}

TEST_F(Catalogue, AllocationLeavesEveryArrayZeroOrBlankOverItsWholeExtent) {
  // Dirty every array, then allocate again: nothing of the old content may survive.
  for (const StateEntry& e : state_arrays()) {
    fill_state_bytes(e, 0x5a);
  }
  allocate_state_arrays();
  for (const StateEntry& e : state_arrays()) {
    unsigned char want = e.type == ElementType::Text ? ' ' : 0;
    std::size_t bad = 0;
    for (unsigned char b : state_bytes(e)) bad += b != want;
    EXPECT_EQ(bad, 0u) << e.name;
  }
  EXPECT_TRUE(SoilName(7).blank());
  EXPECT_EQ(SoilName(1).view(), std::string(SoilName(1).length(), ' '));
}

TEST_F(Catalogue, TextArraysHoldBlankPaddedTextOfTheirLength) {
  const StateEntry& e = entry("hru_subbasin_text");
  EXPECT_EQ(e.type, ElementType::Text);
  EXPECT_EQ(e.element_size, 5u);
  hru_subbasin_text(2) = "00012";
  hru_sequence_text(2) = "0003";
  EXPECT_EQ(std::string(hru_subbasin_text(2).view()) + std::string(hru_sequence_text(2).view()),
            "000120003");
  SoilName(1) = "loam";
  EXPECT_EQ(SoilName(1).trimmed(), "loam");
  // A registry clear blanks texts and zeroes numbers.
  sol_st(3, 4) = 2.0f;
  clear_state_array(entry("SoilName"));
  clear_state_array(entry("sol_st"));
  EXPECT_TRUE(SoilName(1).blank());
  EXPECT_EQ(sol_st(3, 4), 0.0f);
}

TEST_F(Catalogue, AnArrayTooLargeForMemoryEndsTheRunNamingIt) {
  // The monthly records are (record, year, month): 2^31 x 2^31 x 12 elements overflow the byte size.
  fig_cmd7_dim = 2147483647;
  year_dim = 2147483647;
  fig_cmd8_dim = 0;
  reservoir_dim = 0;
  clear_extent_origins();
  try {
    allocate_state_arrays();
    FAIL() << "no error";
  } catch (const FatalError& e) {
    EXPECT_EQ(e.message().rfind("out of memory allocating rec_month_", 0), 0u) << e.message();
  }
  // Where the pre-scan noted the number that set an extent, the stop names its file and line:
  // the largest extent of the array that has a note.
  note_extent_origin(year_dim, "file.cio", 8, "the number of simulated years");
  note_extent_origin(fig_cmd7_dim, "fig.fig", 3, "the record numbers");
  year_dim = 2000000000;  // below the record extent: the record numbers are named
  try {
    allocate_state_arrays();
    FAIL() << "no error";
  } catch (const FatalError& e) {
    EXPECT_EQ(e.file(), "fig.fig");
    EXPECT_EQ(e.line(), 3);
    EXPECT_EQ(e.message(),
              "out of memory allocating rec_month_water (2147483647 x 2000000000 x 12): its extent "
              "2147483647 comes from the record numbers");
  }
  clear_extent_origins();
}

TEST_F(CatalogueCost, LargeWatershedAllocatesWellUnderASecond) {
  set_small_extents();
  hru_dim = 10000;
  subbasin_dim = 2000;
  reach_dim = 2001;
  route_store_dim = 4002;
  reservoir_dim = 20;
  soil_layer_dim = 14;  // 10 layers + 4
  steps_per_day = 25;   // 24 hourly steps + 1
  year_dim = 32;
  pesticide_used_dim = 6;
  mgt_op_dim = 60;
  rotation_dim = 5;
  plant_db_dim = 120;
  auto t0 = std::chrono::steady_clock::now();
  allocate_model_arrays();
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  std::size_t bytes = 0;
  for (const StateEntry& e : state_arrays()) bytes += e.count * e.element_size;
  std::printf("allocation: %.3f s, %.1f MB, %.1f kB per HRU\n", seconds, bytes / 1e6,
              bytes / 1e3 / hru_dim);
#if defined(VELK_BOUNDS_CHECK)
  EXPECT_LT(seconds, 5.0);  // sanitizers slow every page touched
#else
  EXPECT_LT(seconds, 1.0);  // typically 0.15-0.2 s; the bound leaves room for a loaded machine
#endif
}

}  // namespace
}  // namespace velk
