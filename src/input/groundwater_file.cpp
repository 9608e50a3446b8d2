// Groundwater file: the initial water of the shallow and deep aquifers below one HRU, their
// recharge, return flow, revap and deep percolation parameters, the water table and the nutrients
// of groundwater, with the daily recession, delay and decay factors derived from them.
#include <cmath>
#include <string>

#include "input/input.hpp"
#include "model_state/model_state.hpp"
#include "platform/platform.hpp"

namespace velk {

namespace {

constexpr int groundwater_kind = 110;

}  // namespace

void read_groundwater_file() {
  InputFile& f = reader_input(groundwater_kind, "groundwater file");
  const int j = current_hru;
  std::string title;
  f.require(f.text_line(title), "the title (line 1)");
  float* head[8] = {&SA_ST(j), &hru_deep_aquifer_storage(j), &GWdelay(j), &GWalpha(j),
                    &GWQmin(j), &GWrevap(j), &Revapmin(j), &Deepfr(j)};
  for (float* v : head) f.require(f.value(*v), "a value of lines 2 to 9");

  // Lines 10 to 17: the end of the file ends reading; an unreadable value keeps its value.
  float half_life = 0.0f;
  float* tail[8] = {&hru_gw_height(j), &hru_gw_specific_yield(j), &hru_gw_no3_conc_input(j),
                    &hru_gw_solp_conc(j), &half_life, &hru_groundwater_organic_n_concentration(j),
                    &hru_groundwater_organic_p_concentration(j), &hru_deep_recession_constant(j)};
  for (float* v : tail)
    if (f.value(*v) == ReadStatus::End) break;
  close_file(FileKey{groundwater_kind});

  if (half_life <= 0.0f) half_life = basin_gw_no3_half_life;
  if (hru_deep_aquifer_storage(j) <= 0.0f) hru_deep_aquifer_storage(j) = 1000.0f;
  if (hru_groundwater_organic_n_concentration(j) <= 0.000001f) hru_groundwater_organic_n_concentration(j) = 0.0f;
  if (hru_groundwater_organic_p_concentration(j) <= 0.000001f) hru_groundwater_organic_p_concentration(j) = 0.0f;
  hru_baseflow_recession_factor(j) = std::exp(-GWalpha(j));
  if (GWdelay(j) < 0.1f) GWdelay(j) = 0.1f;
  hru_recharge_delay_factor(j) = std::exp(-1.0f / (0.000001f + GWdelay(j)));
  hru_shallow_aquifer_no3(j) = hru_gw_no3_conc_input(j) * SA_ST(j) / 100.0f;
  hru_gw_no3_decay_factor(j) = std::exp(-0.693f / half_life);
  hru_deep_recession_factor(j) = std::exp(-hru_deep_recession_constant(j));
  rch_bank_evaporation_coefficient(day_loop_index) = GWrevap(j);
}

}  // namespace velk
