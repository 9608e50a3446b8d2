// Groundwater file: the initial water of the shallow and deep aquifers below one HRU, their
// recharge, return flow, revap and deep percolation parameters, the water table and the nutrients
// of groundwater, with the daily recession, delay and decay factors derived from them.
#include <cmath>
#include <string>

#include "input/input.hpp"
#include "input/read_helpers.hpp"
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
  // Each value with its allowed range, checked as it is read; values with a default keep it.
  const CheckedValue head[8] = {
      {&SA_ST(j), "the initial shallow aquifer water (mm)", kNonNegative},
      {&hru_deep_aquifer_storage(j), "the initial deep aquifer water (mm)", up_to(1.0e12f)},
      {&GWdelay(j), "the groundwater delay (days)", up_to(1.0e6f)},
      {&GWalpha(j), "the baseflow recession constant", {0.0f, 100.0f}},
      {&GWQmin(j), "the return flow threshold (mm)", kNonNegative},
      {&GWrevap(j), "the revap coefficient", kFraction},
      {&Revapmin(j), "the revap threshold (mm)", kNonNegative},
      {&Deepfr(j), "the deep percolation fraction", kFraction}};
  read_required_checked(f, head);

  // Lines 10 to 17: the end of the file ends reading; an unreadable value keeps its value.
  float half_life = 0.0f;
  const CheckedValue tail[8] = {
      {&hru_gw_height(j), "the initial groundwater height (m)", kNonNegative},
      {&hru_gw_specific_yield(j), "the specific yield", kFraction},
      {&hru_gw_no3_conc_input(j), "the nitrate concentration of groundwater (mg/L)", kNonNegative},
      {&hru_gw_solp_conc(j), "the soluble phosphorus concentration of groundwater (mg/L)",
       kNonNegative},
      {&half_life, "the nitrate half-life in the aquifer (days)", up_to(1.0e6f)},
      {&hru_groundwater_organic_n_concentration(j), "the organic nitrogen of groundwater",
       up_to(1.0e6f)},
      {&hru_groundwater_organic_p_concentration(j), "the organic phosphorus of groundwater",
       up_to(1.0e6f)},
      {&hru_deep_recession_constant(j), "the deep aquifer recession constant", {0.0f, 100.0f}}};
  read_tolerant_checked(f, tail);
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
