// The example watershed run in this process with a soil carbon model and a phosphorus sorption
// model chosen: each day one HRU's phosphorus is booked against what entered and left it, and a
// tree's low-latitude leaf fall is booked in its plant and soil carbon.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <ostream>
#include <string>

#include "e2e/e2e_support.hpp"
#include "model_state/model_state.hpp"
#include "model_state/scalar_reset.hpp"
#include "platform/file_registry.hpp"
#include "run_control/run_control.hpp"

namespace velk::test {
namespace {

// A copy of the example, run in this process by main_program with the route commands wrapped by
// `booked` (the other steps as the program has them).
class SoilRunOfExample : public velk_e2e::WatershedRun {
 protected:
  void SetUp() override {
    WatershedRun::SetUp();
    copy_example();
    std::fegetenv(&fp_mode_);  // the run sets the model's flush-to-zero mode for the process
    home_ = std::filesystem::current_path();
    std::filesystem::current_path(run_dir());
  }
  void TearDown() override {
    run_steps = default_run_steps();
    close_all_files();
    std::filesystem::current_path(home_);
    std::fesetenv(&fp_mode_);
    WatershedRun::TearDown();
  }

  static int run_booked(void (*booked)()) {
    reset_every_scalar();
    run_steps = default_run_steps();
    run_steps.run_route_commands = booked;
    ::testing::internal::CaptureStdout();
    const int status = main_program();
    ::testing::internal::GetCapturedStdout();
    return status;
  }

 private:
  std::filesystem::path home_;
  std::fenv_t fp_mode_{};
};

// ---- phosphorus of one HRU, day by day ----

constexpr int32_t kHru = 4;  // soybean and corn in subbasin 2: fertilised, tilled, harvested

// The sum of model values, kept in double so that the book does not round.
double total(std::initializer_list<float> values) {
  double sum = 0.0;
  for (const float v : values) sum += static_cast<double>(v);
  return sum;
}

// What the HRU holds: its soil pools, its plant, and the sediment and runoff P still in its
// surface lag (handed on later as the day's yields).
double hru_phosphorus(int32_t h) {
  double sum = total({hru_plant_p(h)});
  for (int32_t k = 1; k <= hru_soil_layer_count(h); ++k) {
    sum += total({sol_solp(k, h), sol_actp(k, h), sol_stap(k, h), sol_orgp(k, h), sol_fop(k, h),
                  sol_manure_phosphorus(k, h)});
  }
  for (const int32_t slot : {4, 6, 7, 8}) sum += total({hru_surface_lag_store(slot, h)});
  return sum;
}

// P applied today: scheduled, continuous and automatic fertiliser and grazing manure, as the
// HRU's month sums received them.
double applied_phosphorus(int32_t h) {
  return total({hru_month_sums(46, h), hru_month_sums(18, h), hru_month_sums(27, h), hru_month_sums(29, h)});
}

struct PhosphorusBook {
  double start = 0.0, applied = 0.0, removed = 0.0, yields = 0.0, trapped = 0.0, leached = 0.0;
  double worst_day = 0.0;  // largest daily difference of the stock from the book
  int harvests = 0, days = 0;
} book;

RunSteps program_steps = default_run_steps();

void booked_phosphorus_day() {
  const int32_t h = kHru;
  const double before = hru_phosphorus(h);
  if (book.days == 0) book.start = before;
  const double applied_before = applied_phosphorus(h);
  const bool growing = hru_plant_growing_flag(h) == 1;
  const double trapped_before = total({hru_practice_phosphorus_removed(h)});
  harvest_yield_p = 0.0f;
  program_steps.run_route_commands();
  ++book.days;
  // the day's month sums were added before the month closed (after the route commands)
  const double applied = applied_phosphorus(h) - applied_before;
  // a harvest-and-kill ends the plant; the P it took away is the last harvest's
  const bool harvested = growing && hru_plant_growing_flag(h) == 0;
  const double removed = harvested ? total({harvest_yield_p}) : 0.0;
  book.harvests += harvested;
  const double yields = total({hru_organic_p_yield(h), hru_surface_solp(h), hru_sediment_active_p(h),
                               hru_sediment_stable_p(h)});
  // the filter strip at the field's edge (from 2003) keeps part of the yields
  const double trapped = total({hru_practice_phosphorus_removed(h)}) - trapped_before;
  const double leached = total({hru_p_leached(h)});
  book.applied += applied;
  book.removed += removed;
  book.yields += yields;
  book.trapped += trapped;
  book.leached += leached;
  const double difference = hru_phosphorus(h) - (before + applied - removed - yields - trapped - leached);
  book.worst_day = std::max(book.worst_day, std::fabs(difference));
}

struct ModelCase {
  const char* name;
  const char* carbon_model;  // basin line 103
  const char* sorption;      // basin line 125: 1 fixed, other values dynamic
  bool steps;                // sub-daily rain, runoff and routing
};
void PrintTo(const ModelCase& c, std::ostream* out) { *out << c.name; }

class PhosphorusBalance : public SoilRunOfExample, public ::testing::WithParamInterface<ModelCase> {};

// The soil and plant P of the HRU changes only by the fertiliser it gets, the harvests, the
// yields with runoff and sediment and the leaching, on every day and over the four years, with
// each carbon model and either sorption model.
TEST_P(PhosphorusBalance, HruPhosphorusChangesOnlyByWhatEntersAndLeaves) {
  const ModelCase& c = GetParam();
  replace_line("basin.bsn", 103, c.carbon_model);
  replace_line("basin.bsn", 125, c.sorption);
  if (c.steps) switch_to_subdaily_steps();
  book = {};
  ASSERT_EQ(run_booked(booked_phosphorus_day), 0);
  ASSERT_EQ(hru_tile_layer(kHru), 0);  // no tile P to book
  EXPECT_EQ(book.days, 1461);
  EXPECT_EQ(book.harvests, 4);
  EXPECT_GT(book.applied, 10.0);
  EXPECT_GT(book.yields, 0.1);
  const double end = hru_phosphorus(kHru);
  const double booked =
      book.start + book.applied - book.removed - book.yields - book.trapped - book.leached;
  const double flows = book.applied + book.removed + book.yields + book.trapped + book.leached;
  EXPECT_NEAR(end, booked, 0.01 * flows) << "start " << book.start << " applied " << book.applied
                                         << " removed " << book.removed << " yields " << book.yields
                                         << " trapped " << book.trapped << " leached " << book.leached;
  EXPECT_LT(book.worst_day, 0.01);
}

INSTANTIATE_TEST_SUITE_P(Models, PhosphorusBalance,
                         ::testing::Values(ModelCase{"StandardFixed", "0", "1", false},
                                           ModelCase{"SinglePoolFixed", "1", "1", false},
                                           ModelCase{"MultiPoolFixed", "2", "1", false},
                                           ModelCase{"StandardDynamic", "0", "0", false},
                                           ModelCase{"SinglePoolDynamic", "1", "0", false},
                                           ModelCase{"SinglePoolFixedOnSteps", "1", "1", true},
                                           ModelCase{"StandardDynamicOnSteps", "0", "0", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- carbon of a tree's low-latitude leaf fall ----

constexpr int32_t kForest = 3;  // the deciduous woodland of subbasin 1

double hru_carbon(int32_t h) {
  double sum = 0.42 * static_cast<double>(bio_ms(h));
  for (int32_t k = 1; k <= hru_soil_layer_count(h); ++k)
    sum += total({sol_LSC(k, h), sol_LMC(k, h), sol_BMC(k, h), sol_HSC(k, h), sol_HPC(k, h)});
  return sum;
}

struct LeafFall {
  double shed = 0.0;        // carbon the tree lost on the days it shed
  double worst_day = 0.0;   // largest difference of a shedding day's carbon from its flows
  int days = 0;
} leaf_fall;

void booked_carbon_day() {
  const int32_t h = kForest;
  const double before = hru_carbon(h);
  const double plant_before = 0.42 * static_cast<double>(bio_ms(h));
  const bool shed_before = hru_tropical_dormancy_flag(h) == 1;
  program_steps.run_route_commands();
  if (shed_before || hru_tropical_dormancy_flag(h) != 1) return;
  ++leaf_fall.days;
  leaf_fall.shed += plant_before - 0.42 * static_cast<double>(bio_ms(h));
  // growth enters; respiration, the carbon in sediment, runoff, lateral flow and percolation,
  // burning and the harvest leave
  const double in = total({NPPC(h)});
  const double out = total({rspc(h), sedc(h), surfq_c(h), latc(h), percc(h), emitc(h), grainc(h)});
  leaf_fall.worst_day = std::max(leaf_fall.worst_day, std::fabs(hru_carbon(h) - (before + in - out)));
}

// At latitude 10 the woodland sheds its leaves once a year at the end of the dry season; under
// carbon model 2 they enter the litter, so the tree's and the soil's carbon together change on
// that day only by the day's growth and the flows that leave.
TEST_F(SoilRunOfExample, LowLatitudeLeafFallStaysInTheSoilCarbon) {
  replace_line("basin.bsn", 103, "2");
  replace_line("sub1.sub", 5, "10.0");  // the subbasin's latitude
  leaf_fall = {};
  ASSERT_EQ(run_booked(booked_carbon_day), 0);
  EXPECT_EQ(leaf_fall.days, 4);
  EXPECT_GT(leaf_fall.shed, 40000.0);
  EXPECT_LT(leaf_fall.worst_day, 0.5);
}

}  // namespace
}  // namespace velk::test
