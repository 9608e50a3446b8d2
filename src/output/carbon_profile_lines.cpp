// The multi-pool carbon model's report of HRU 1: one line per soil layer of its carbon and
// nitrogen pools ("cvelk_profile.txt") and one line of the day's carbon flows, the profile totals
// and the water of eleven depth intervals ("cvelk_daily.txt").
#include <algorithm>
#include <array>
#include <cstdint>

#include "model_state/model_state.hpp"
#include "output/line_helpers.hpp"
#include "output/output.hpp"

namespace velk {

namespace {

namespace ch {
constexpr int kProfile = 98, kDaily = 100;
}

constexpr int kIntervals = 11;
// Bounds of the depth intervals (mm): interval 1 is 0-10, interval i runs from bound i-1 to bound i.
constexpr std::array<float, kIntervals + 1> kBounds = {0.0f,   10.0f,  100.0f, 200.0f, 300.0f, 400.0f,
                                                       500.0f, 600.0f, 700.0f, 800.0f, 900.0f, 1000.0f};

struct IntervalWater {
  std::array<float, kIntervals + 1> sw{};    // water of each interval (mm), 1..11
  std::array<float, kIntervals + 1> wfsc{};  // water-filled share of the pore space, 1..11
};

// a / b, 0 when b is 0 (a layer that holds no water between wilting point and saturation).
float share(float a, float b) { return b != 0.0f ? a / b : 0.0f; }

// The overlap-weighted mean water of the layers in each depth interval and their mean porosity
// times W/U, W being a layer's water and U its water at saturation, wilting-point water included.
// The 10 mm top layer alone makes interval 1.
IntervalWater interval_water(int32_t j, int32_t layers) {
  IntervalWater out;
  if (layers < 1) return out;
  auto water = [j](int32_t l) { return sol_st(l, j) + sol_wilting_point(l, j); };
  auto saturated = [j](int32_t l) { return sol_ul(l, j) + sol_wilting_point(l, j); };
  out.sw[1] = water(1);
  out.wfsc[1] = share(water(1), saturated(1)) * sol_porosity(1, j);
  for (int i = 2; i <= kIntervals; ++i) {
    const float lo = kBounds[static_cast<std::size_t>(i - 1)], hi = kBounds[static_cast<std::size_t>(i)];
    float so = 0.0f, sw = 0.0f, sv = 0.0f;
    for (int32_t l = 2; l <= layers; ++l) {
      const float top = sol_depth(l - 1, j), bottom = sol_depth(l, j);
      const float o = std::min(bottom, hi) - std::max(top, lo);
      if (!(o > 0.0f)) continue;
      const float f = o / (bottom - top);
      so += o;
      sw += o * (f * water(l));
      sv += sol_porosity(l, j) * o * share(f * water(l), f * saturated(l));
    }
    if (so > 0.0f) {
      out.sw[static_cast<std::size_t>(i)] = sw / so;
      out.wfsc[static_cast<std::size_t>(i)] = sv / so;
    }
  }
  return out;
}

// The day's totals over the profile.
struct ProfileTotals {
  float mass = 0.0f, carbon = 0.0f, nitrogen = 0.0f;
  float lsc = 0.0f, lmc = 0.0f, hsc = 0.0f, hpc = 0.0f, bmc = 0.0f, mineral_n = 0.0f;
};

// Soil mass of layer l (kg/ha): the first layer counts as 10 mm whatever its depth.
float soil_mass(int32_t l, int32_t j) {
  const float rock = 1.0f - sol_rock_fragments(l, j) / 100.0f;
  if (l == 1) return rock * (sol_bulk_density(1, j) * 100000.0f);
  return (sol_depth(l, j) - sol_depth(l - 1, j)) / 1000.0f * 10000000.0f * sol_bulk_density(l, j) * rock;
}

// The line of layer l (when the file is open), its masses added into the day's totals.
void layer_line(OutputFile* out, int32_t l, int32_t j, ProfileTotals& t) {
  const float mass = soil_mass(l, j);
  const float carbon = sol_LSC(l, j) + sol_LMC(l, j) + sol_HPC(l, j) + sol_HSC(l, j) + sol_BMC(l, j);
  const float nitrogen = sol_LSN(l, j) + sol_LMN(l, j) + sol_HPN(l, j) + sol_HSN(l, j) + sol_BMN(l, j);
  if (out != nullptr) {
    out->I(current_year, 4).I(day_loop_index, 4).I(l, 2).I(j, 8);
    for (float v : {mass, carbon, nitrogen, sol_LS(l, j), sol_LM(l, j), sol_LSC(l, j), sol_LMC(l, j), sol_HSC(l, j),
                  sol_HPC(l, j), sol_BMC(l, j), sol_LSN(l, j), sol_LMN(l, j), sol_HPN(l, j), sol_HSN(l, j),
                  sol_BMN(l, j), sol_no3(l, j), sol_fop(l, j), sol_orgp(l, j), sol_actp(l, j), sol_stap(l, j),
                    sol_solp(l, j)}) {
      out->F(v, 16, 3);
    }
    out->end_line();
  }
  t.mass += mass;
  t.carbon += carbon;
  t.nitrogen += nitrogen;
  t.lsc += sol_LSC(l, j);
  t.lmc += sol_LMC(l, j);
  t.hsc += sol_HSC(l, j);
  t.hpc += sol_HPC(l, j);
  t.bmc += sol_BMC(l, j);
  t.mineral_n += sol_no3(l, j) + sol_ammonium(l, j);
}

void write_daily_line(OutputFile& out, int32_t j, const ProfileTotals& t, const IntervalWater& w) {
  out.I(current_year, 4).I(day_loop_index, 4).I(j, 8);
  for (float v : {rsdc(j), sedc(j), percc(j), latc(j), emitc(j), grainc(j), surfq_c(j), stoverc(j), NPPC(j), foc(j),
                  rspc(j), t.mass, t.carbon, t.nitrogen, t.lsc, t.lmc, t.hsc, t.hpc, t.bmc, 0.42f * bio_ms(j),
                  hru_root_fraction(j), t.mineral_n, denitrification_day, et_day, Tillfactor(j)}) {
    out.F(v, 16, 3);
  }
  for (int i = 1; i <= kIntervals; ++i) out.F(w.sw[static_cast<std::size_t>(i)], 16, 3);
  for (int i = 1; i <= kIntervals; ++i) out.F(w.wfsc[static_cast<std::size_t>(i)], 16, 3);
  out.end_line();
}

}  // namespace

void write_carbon_profile_lines() {
  OutputFile* profile = result_file(ch::kProfile);
  OutputFile* daily = result_file(ch::kDaily);
  const int32_t j = current_hru;
  if (j < 1 || j > hru_count) return;
  const int32_t layers = std::clamp(hru_soil_layer_count(j), 0, sol_st.extent(0));
  ProfileTotals totals;
  for (int32_t l = 1; l <= layers; ++l) layer_line(profile, l, j, totals);
  if (daily != nullptr) write_daily_line(*daily, j, totals, interval_water(j, layers));
}

}  // namespace velk
