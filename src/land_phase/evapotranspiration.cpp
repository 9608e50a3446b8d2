// Actual evapotranspiration: canopy evaporation, the split of the remaining demand between the
// plant and the soil, snow sublimation and soil evaporation from the top 500 mm; and the 30-day
// moisture index that moves the climatic water-table depth.
#include <cmath>

#include "land_phase/land_phase.hpp"
#include "model_state/model_state.hpp"
#include "numerics/numerics.hpp"

namespace velk {
namespace {

// Sublimation from the snow pack, taken from the soil-evaporation demand `demand`; returns the
// demand left. The bands are those the snow routine uses for the HRU's subbasin: a band of
// fraction 0 is passed over and the first negative fraction ends them.
float sublimate_snow(int j, int s, float demand) {
  const bool banded = sub_band_elevation(1, s) > 0.0f && sub_band_fraction(1, s) > 0.0f;
  if (!banded) {
    if (TMP_AV(j) <= 0.0f) return demand;
    if (SNO(j) >= demand) {
      SNO(j) -= demand;
      snow_sublimation_day += demand;
      return 0.0f;
    }
    snow_sublimation_day += SNO(j);
    const float left = demand - SNO(j);
    SNO(j) = 0.0f;
    return left;
  }
  float warm_snow = 0.0f;
  for (int b = 1; b <= 10 && sub_band_fraction(b, s) >= 0.0f; ++b) {
    if (hru_band_mean_temperature(b, j) > 0.0f) warm_snow += hru_band_snow(b, j) * sub_band_fraction(b, s);
  }
  const bool share = demand <= warm_snow && warm_snow > 0.01f;
  for (int b = 1; b <= 10 && sub_band_fraction(b, s) >= 0.0f; ++b) {
    if (hru_band_mean_temperature(b, j) <= 0.0f) continue;
    const float f = sub_band_fraction(b, s);
    float& w = hru_band_snow(b, j);
    const float loss = share ? w * demand / warm_snow : w;
    w -= loss;
    snow_sublimation_day += f * loss;
  }
  SNO(j) -= snow_sublimation_day;
  return demand - snow_sublimation_day;
}

// The HRU's two 30-day sums, each added from slot 1 to slot 30 in that order, with today's value
// in slot k. Slots 1 .. k-1 are those of the call of the day before (slot k-1), so that call's
// sums of them, kept per HRU, are carried on with the same additions in the same order; only
// slots k .. 30 are added anew. Without such a part (the first slot, or a day the HRU skipped)
// the sums start from slot 1.
void sum_30_day_windows(int j, int k, float& balance, float& pet) {
  const float* b = &hru_30day_water_balance(1, j);
  const float* p = &hru_30day_pet(1, j);
  float* const head = &hru_30day_heads(1, j);  // the two head sums and their last slot together
  float sb = 0.0f, sp = 0.0f;
  if (k > 1 && head[2] == static_cast<float>(k - 1)) {
    sb = head[0];
    sp = head[1];
  } else {
    for (int d = 0; d < k - 1; ++d) {
      sb += b[d];
      sp += p[d];
    }
  }
  sb += b[k - 1];
  sp += p[k - 1];
  head[0] = sb;
  head[1] = sp;
  head[2] = static_cast<float>(k);
  // Slots k + 1 .. 30 (elements k .. 29), entered at the first of them and falling through.
  switch (k) {
    case 1: sb += b[1]; sp += p[1]; [[fallthrough]];
    case 2: sb += b[2]; sp += p[2]; [[fallthrough]];
    case 3: sb += b[3]; sp += p[3]; [[fallthrough]];
    case 4: sb += b[4]; sp += p[4]; [[fallthrough]];
    case 5: sb += b[5]; sp += p[5]; [[fallthrough]];
    case 6: sb += b[6]; sp += p[6]; [[fallthrough]];
    case 7: sb += b[7]; sp += p[7]; [[fallthrough]];
    case 8: sb += b[8]; sp += p[8]; [[fallthrough]];
    case 9: sb += b[9]; sp += p[9]; [[fallthrough]];
    case 10: sb += b[10]; sp += p[10]; [[fallthrough]];
    case 11: sb += b[11]; sp += p[11]; [[fallthrough]];
    case 12: sb += b[12]; sp += p[12]; [[fallthrough]];
    case 13: sb += b[13]; sp += p[13]; [[fallthrough]];
    case 14: sb += b[14]; sp += p[14]; [[fallthrough]];
    case 15: sb += b[15]; sp += p[15]; [[fallthrough]];
    case 16: sb += b[16]; sp += p[16]; [[fallthrough]];
    case 17: sb += b[17]; sp += p[17]; [[fallthrough]];
    case 18: sb += b[18]; sp += p[18]; [[fallthrough]];
    case 19: sb += b[19]; sp += p[19]; [[fallthrough]];
    case 20: sb += b[20]; sp += p[20]; [[fallthrough]];
    case 21: sb += b[21]; sp += p[21]; [[fallthrough]];
    case 22: sb += b[22]; sp += p[22]; [[fallthrough]];
    case 23: sb += b[23]; sp += p[23]; [[fallthrough]];
    case 24: sb += b[24]; sp += p[24]; [[fallthrough]];
    case 25: sb += b[25]; sp += p[25]; [[fallthrough]];
    case 26: sb += b[26]; sp += p[26]; [[fallthrough]];
    case 27: sb += b[27]; sp += p[27]; [[fallthrough]];
    case 28: sb += b[28]; sp += p[28]; [[fallthrough]];
    case 29: sb += b[29]; sp += p[29]; [[fallthrough]];
    default: break;
  }
  balance = sb;
  pet = sp;
}

}  // namespace

void compute_actual_et() {
  const int j = current_hru;
  const int s = hru_subbasin(j);
  const float pet = pet_day;
  const float canopy = hru_canopy_storage(j);
  float demand;
  if (pet < canopy) {
    hru_canopy_storage(j) = canopy - pet;
    canopy_evap_day = pet;
    max_transpiration = 0.0f;
    demand = 0.0f;
  } else {
    canopy_evap_day = canopy;
    hru_canopy_storage(j) = 0.0f;
    demand = pet - canopy;
  }
  if (demand <= 1e-6f) return;

  float ep;
  if (pet_method == 1) {
    ep = max_transpiration;
  } else {
    ep = hru_lai(j) <= 3.0f ? hru_lai(j) * demand / 3.0f : demand;
    if (ep < 0.0f) ep = 0.0f;
    max_transpiration = ep;
  }
  const float cover = SNO(j) >= 0.5f ? 0.5f : std::exp(-5e-5f * (hru_soil_cover(j) + 0.1f));
  const float es0 = cover * demand;
  float es = demand * es0 / (1e-10f + ep + es0);
  if (es > es0) es = es0;
  if (es < 0.0f) es = 0.0f;
  if (ep + es > demand) {
    es = es * demand / (ep + es);
    ep = demand * ep / (ep + es);
    max_transpiration = ep;
    if (ep + es > demand) es = demand - 1e-6f - ep;
  }

  const float r0 = sublimate_snow(j, s, es);
  float left = r0;
  const int n = hru_soil_layer_count(j);
  float v_prev = 0.0f;
  for (int ly = 1; ly <= n; ++ly) {
    const float top = ly == 1 ? sol_depth(1, j) : sol_depth(ly - 1, j);
    if (top >= 500.0f) break;
    const float z = sol_depth(ly, j);
    const float v = r0 * z / (z + std::exp(2.374f - 0.00713f * z));
    float share = v - v_prev * ESCO(j);
    const float st = sol_st(ly, j);
    const float fc = sol_fc(ly, j);
    if (st < fc && fc > 0.0f) share *= exp_clamped(2.5f * (st - fc) / fc);
    if (share > 0.8f * st) share = 0.8f * st;
    if (share < 0.0f) share = 0.0f;
    const float x = left < share ? left : share;
    if (st > x) {
      const float kept = st - x;
      sol_st(ly, j) = kept > 1e-6f ? kept : 1e-6f;
      left -= x;
    } else {
      left -= st;
      sol_st(ly, j) = 0.0f;
    }
    if (ly == 2) {
      // Nitrate rises with the water evaporated from layer 2.
      const float no3 = sol_no3(2, j);
      float m = 0.1f * x * no3 / (sol_st(2, j) + 1e-6f);
      if (m > no3) m = no3;
      sol_no3(2, j) -= m;
      sol_no3(1, j) += m;
      if (year_index > skip_years) basin_no3_evap_layer2_to_1 += m * hru_watershed_fraction(j);
    }
    v_prev = v;
  }
  float sum = 0.0f;
  for (int ly = 1; ly <= n; ++ly) sum += sol_st(ly, j);
  sol_sw(j) = sum;
  soil_evap_day = es - left > 0.0f ? es - left : 0.0f;
}

void update_moisture_index() {
  const int j = current_hru;
  const int k = thirty_day_slot;
  hru_30day_water_balance(k, j) = precip_day - surq_day - pet_day;
  hru_30day_pet(k, j) = pet_day;
  float balance, pet;
  sum_30_day_windows(j, k, balance, pet);
  const float b = pet > 1e-4f ? balance / pet : 0.0f;
  float w = hru_climate_water_table_depth(j);
  if (w < 1e-6f) w = 0.0f;
  const float target = b > 0.0f ? 0.0f : 2.5f;
  const float rate = std::fabs(b) < 0.1f ? std::fabs(b) : 0.1f;
  hru_climate_water_table_depth(j) = w - rate * (w - target);
}

}  // namespace velk
