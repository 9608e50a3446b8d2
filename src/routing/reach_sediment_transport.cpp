// Channel sediment by transport formulas (daily methods 1 to 4): six grain classes are taken up
// from the channel deposits or added by bank and bed erosion while the flow can carry more than
// it holds, settle by their fall velocities, partly onto the floodplain above bankfull, and
// leave in proportion to the water.
#include <algorithm>
#include <cmath>

#include "model_state/model_state.hpp"
#include "numerics/numerics.hpp"
#include "routing/reach_internal.hpp"
#include "routing/routing.hpp"

namespace velk {

namespace {

// Grain classes in storage-slot order: sand, silt, clay, small and large aggregates, gravel.
constexpr int classes = 6;
// These values index the class tables below, route_store slots 23 to 28 and class_sediment_out
// alike, so the order must stay the same in them.
constexpr int sand = 0, silt = 1, clay = 2, small_aggregates = 3, large_aggregates = 4, gravel = 5;
// Fall velocities (m/s) of the classes.
constexpr float fall_velocity[classes] = {0.0045666667f, 1.1416666e-5f, 4.5666673e-7f,
                                          1.0275e-4f,    0.028541667f,  0.45666668f};

ArrayN<float, 1>* class_storage(int k) {
  static ArrayN<float, 1>* const storage[classes] = {
      &rch_sand_storage,            &rch_silt_storage,           &rch_clay_storage,
      &rch_small_aggregate_storage, &rch_large_aggregate_storage, &rch_gravel_storage};
  return storage[k];
}

ArrayN<float, 1>* class_deposit(int k) {
  static ArrayN<float, 1>* const deposit[classes] = {
      &rch_deposit_sand, &rch_deposit_silt, &rch_deposit_clay,
      &rch_deposit_small_aggregates, &rch_deposit_large_aggregates, &rch_deposit_gravel};
  return deposit[k];
}

// Concentration (t/m3) of the flow by weight concentration `cw` of grains of density 2.65.
float weight_to_volume_concentration(float cw) { return 2.65f * cw / (2.65f * (1.0f - cw) + cw); }

// The net uptake (t) the flow wants by each method; `total` and `water` as they enter the day.
struct Flow {
  // `bottom` and `top` are widths (m); `side_factor` is the sloped bank length per metre of depth,
  // so the wetted perimeter is bottom + 2 * y * side_factor.
  float v, y, slope, bottom, top, area, side_factor;
};

// A positive result is spare capacity, a negative one an overload, which the caller treats as no
// uptake.
float uptake_by_method(int method, int32_t r, const Flow& q, float total, float water) {
  const float d50 = rch_bed_d50(r);  // micrometres
  switch (method) {
    case 1: {
      const float cmax = channel_sediment_coef * std::pow(q.v, channel_sediment_exponent);
      return (cmax - total / water) * water;
    }
    case 2: {
      const float d = d50 / 1000.0f;
      // These values serve grains above 2 mm; a d50 of 500 micrometres is 0.5 mm and takes the
      // third set below, with a = 2123.4.
      float a = 431884.8f, b = 1.0f, c = 1.0f, e = 2.0f;
      if (d <= 0.05f) {
        a = 281.4f, b = 2.622f, c = 0.182f, e = 0.0f;
      } else if (d <= 0.25f) {
        a = 2829.6f, b = 3.646f, c = 0.406f, e = 0.412f;
      } else if (d <= 2.0f) {
        a = 2123.4f, b = 3.3f, c = 0.468f, e = 0.613f;
      }
      const float qmax = a * std::pow(q.v, b) * std::pow(q.y, c) * std::pow(q.slope, e) *
                         (q.bottom + q.top) / 2.0f;
      // The formula yields a load in tonnes, not a concentration, so `total` is subtracted without
      // the water volume.
      return qmax - total;
    }
    case 3: {
      const float d = d50 * 1.0e-6f;
      // Fall velocity in m/s from a diameter in mm: 0.2 mm gives 411 * 0.04 / 3600 = 0.00457, the
      // sand value of fall_velocity.
      const float w = 411.0f * (d50 / 1000.0f) * (d50 / 1000.0f) / 3600.0f;
      const float log_ratio = std::log10(q.y / d);
      const float denominator = 16.186502f * q.y * w * log_ratio * log_ratio;
      float cmax = 0.0f;
      // A depth equal to the grain size makes the logarithm and the divisor 0; a zero d50 makes
      // the divisor NaN. Both fail this test and leave no capacity.
      if (denominator > 0.0f) {
        const float psi = q.v * q.v * q.v / denominator;
        const float cw = (0.86f + std::sqrt(psi)) * 1430.0f * std::pow(psi, 1.5f) /
                         (0.016f + psi) / 1.0e6f;
        cmax = weight_to_volume_concentration(cw);
      }
      return (cmax - total / water) * water;
    }
    default: {
      const float u = std::sqrt(9.81f * q.slope * q.area / (q.bottom + 2.0f * q.y * q.side_factor));
      const float d_mm = d50 / 1000.0f;
      const float w = 411.0f * d_mm * d_mm / 3600.0f;
      // Micrometres become metres, and the viscosity is fixed at 1.16e-6 m2/s, unlike the
      // temperature-based one of the sub-daily steps.
      const float re = d50 * u * 1.0e-6f / 1.16e-6f;
      const float k = yang_critical_ratio(re);
      float cmax = 0.0f;
      if (u > 0.0f && w > 0.0f) {
        const float log_c =
            yang_log_concentration(d_mm, d50 * w * 1.0e-6f / 1.16e-6f, u, w, q.v, q.slope, k);
        cmax = weight_to_volume_concentration(std::pow(10.0f, log_c) / 1.0e6f);
        if (!std::isfinite(cmax)) cmax = 0.0f;
      }
      return (cmax - total / water) * water;
    }
  }
}

// `method` decides the uptake formula and, for 1, the peak factor; erosion limits, deposits,
// settling and outflow are handled alike for the four methods.
void route_sediment_by_transport(int method) {
  const int32_t r = command_num1;
  const int32_t s = command_num2;
  const float f = 1.0f - command_real;
  const float y = channel_flow_depth;
  const float bankfull_depth = ch_depth(r);

  // Without outflow or depth the inflowing sediment stays in the reach.
  if (channel_outflow_volume <= 0.0f || y <= 0.0f) {
    rch_sediment_storage(r) += f * route_store(3, s);
    for (int k = 0; k < classes; ++k) (*class_storage(k))(r) += f * route_store(23 + k, s);
    return;
  }
  float entering[classes];
  const float entering_total = f * route_store(3, s) + rch_sediment_storage(r);
  for (int k = 0; k < classes; ++k) entering[k] = f * route_store(23 + k, s) + (*class_storage(k))(r);
  const float water = rch_water_storage(r) + channel_outflow_volume;
  if (water <= 0.01f) {
    rch_sediment_storage(r) = entering_total;
    for (int k = 0; k < classes; ++k) (*class_storage(k))(r) = entering[k];
    return;
  }

  peak_flow_rate = method == 1 ? rch_peak_rate_factor(r) * channel_flow_rate : channel_flow_rate;
  Flow q{};
  q.v = channel_flow_area < 0.01f ? 0.01f : peak_flow_rate / channel_flow_area;
  q.v = std::min(q.v, 5.0f);
  q.y = y;
  q.slope = ch_slope(2, r);
  q.bottom = rch_rating_table(6, r);
  q.area = channel_flow_area;
  const float z = channel_side_slope(r);
  q.side_factor = std::sqrt(1.0f + z * z);
  const float length = ch_length(r);
  const float width = ch_width(2, r);
  float floodplain_share = 0.0f;
  float bank_height = y;
  if (y <= bankfull_depth) {
    q.top = q.bottom + 2.0f * z * y;
  } else {
    q.top = 5.0f * width + 8.0f * (y - bankfull_depth);
    // Part of the flow area outside the channel: with 60 m2 of flow, 30 m2 from the rating table
    // and a 20 m wide channel under 0.5 m of extra depth, (60 - 30 - 10) / 60 = 0.33.
    if (q.area > 0.0f)
      floodplain_share = std::max(
          0.0f, (q.area - rch_rating_table(1, r) - width * (y - bankfull_depth)) / q.area);
    bank_height = bankfull_depth;
  }

  // Erosion potentials of the day (t) and the banks' share of the shear.
  const float sf =
      std::pow(10.0f, -1.4026f * std::log10(q.bottom / (2.0f * y * q.side_factor) + 1.5f) + 2.247f) /
      100.0f;
  const float bed_shear = q.bottom > 0.0f
                              ? 9800.0f * y * q.slope * (1.0f - sf) * (q.top / (2.0f * q.bottom) + 0.5f)
                              : 0.0f;
  // Shear above the critical value times erodibility is a cutting rate in m/s; bed area, bulk
  // density and the seconds of a day turn it into tonnes. Shear below the critical value gives 0.
  const float potential_bed =
      std::max(0.0f, (bed_shear - rch_bed_critical_shear(r)) * rch_bed_erodibility(r) * 1.0e-6f) *
      length * 1000.0f * q.bottom * rch_bed_bulk_density(r) * 86400.0f;
  const float bank_shear = 9800.0f * y * q.slope * sf * (q.bottom + q.top) / q.side_factor / (4.0f * y);
  const float potential_bank =
      std::max(0.0f, (bank_shear - rch_bank_critical_shear(r)) * rch_bank_erodibility(r) * 1.0e-6f) *
      length * 1000.0f * bank_height * q.side_factor * rch_bank_bulk_density(r) * 86400.0f;
  const float potentials = potential_bed + potential_bank;
  // With hardly any potential the share is 1, but bank erosion is still capped by potential_bank.
  const float bank_share = std::min(1.0f, potentials > 1.0e-6f ? potential_bank / potentials : 1.0f);

  float uptake = uptake_by_method(method, r, q, entering_total, water);
  // The negated test turns NaN as well as an overload into 0; an overload is then relieved by
  // settling alone.
  if (!(uptake > 1.0e-6f)) uptake = 0.0f;

  // Uptake: deposits first, then banks and bed.
  float deposit = rch_channel_deposit(r);
  float reeroded[classes] = {};
  float reeroded_total = 0.0f, bank = 0.0f, bed = 0.0f;
  // Deposits are used up and the rest is split, capped by the potentials: uptake 500, deposit 100,
  // share 0.25 and potentials 60 and 400 give bank min(100, 60) = 60 and bed min(300, 400) = 300.
  // The unmet 40 t are not shifted to the bed.
  if (uptake > 0.0f && uptake >= deposit) {
    for (int k = 0; k < classes; ++k) {
      reeroded[k] = (*class_deposit(k))(r);
      (*class_deposit(k))(r) = 0.0f;
    }
    reeroded_total = deposit;
    const float rest = uptake - deposit;
    deposit = 0.0f;
    bank = std::min(bank_share * rest, potential_bank);
    bed = std::min((1.0f - bank_share) * rest, potential_bed);
  } else if (uptake > 0.0f) {
    deposit -= uptake;
    float wanted = uptake;
    // Clay goes first and gravel last: with 10 t wanted, 4 t of clay and 20 t of silt, clay gives
    // 4 and silt 6.
    for (int k : {clay, silt, small_aggregates, sand, large_aggregates, gravel}) {
      const float given = std::min(wanted, (*class_deposit(k))(r));
      (*class_deposit(k))(r) -= given;
      reeroded[k] = given;
      wanted -= given;
    }
    // Relies on the class deposits summing to rch_channel_deposit, which the settling below
    // preserves by adding the same amounts to both.
    reeroded_total = uptake;
  }
  // Bank and bed material brings no aggregates, so those two entries stay 0.
  float eroded[classes] = {};
  eroded[sand] = bank * rch_bank_sand_fraction(r) + bed * rch_bed_sand_fraction(r);
  eroded[silt] = bank * rch_bank_silt_fraction(r) + bed * rch_bed_silt_fraction(r);
  eroded[clay] = bank * rch_bank_clay_fraction(r) + bed * rch_bed_clay_fraction(r);
  eroded[gravel] = bank * rch_bank_gravel_fraction(r) + bed * rch_bed_gravel_fraction(r);

  // Settling by class; silt and clay partly onto the floodplain.
  if (deposit < 1.0e-6f) {
    deposit = 0.0f;
    for (int k = 0; k < classes; ++k) (*class_deposit(k))(r) = 0.0f;
  }
  float deposited[classes];
  float deposited_total = 0.0f;
  for (int k = 0; k < classes; ++k) {
    // Over 10 km at 0.5 m/s and 2 m depth silt gets 0.12, so 1 - exp(-0.12) = 11 percent settles,
    // while sand gets 48, cut to 20, and settles almost whole.
    const float settling = std::min(20.0f, fall_velocity[k] * 1055.0f * length / (q.v * y));
    // Settling applies to the entering sediment; material taken up today does not settle again the
    // same day.
    deposited[k] = std::min(1.0f, 1.0f - std::exp(-settling)) * entering[k];
    deposited_total += deposited[k];
  }
  const float floodplain = floodplain_share * (deposited[silt] + deposited[clay]);
  rch_floodplain_deposit(r) += floodplain;
  for (int k = 0; k < classes; ++k) {
    const bool fine = k == silt || k == clay;
    (*class_deposit(k))(r) += fine ? (1.0f - floodplain_share) * deposited[k] : deposited[k];
  }
  rch_channel_deposit(r) = deposit + deposited_total - floodplain;

  // What the water carries, what leaves and what stays.
  float total = entering_total + reeroded_total + bed + bank - deposited_total;
  float carried[classes] = {};
  if (total < 1.0e-6f) {
    total = 0.0f;
  } else {
    for (int k = 0; k < classes; ++k) carried[k] = entering[k] + reeroded[k] + eroded[k] - deposited[k];
  }
  // One ratio serves the total and the classes, so outflow and remainder keep the same mix.
  const float ratio = std::min(1.0f, channel_outflow_volume / water);
  const float out = total * ratio;
  if (out >= 1.0e-6f) {
    channel_sediment_out = out;
    for (int k = 0; k < classes; ++k) class_sediment_out(k) = carried[k] * ratio;
  }
  if (total - out < 1.0e-6f) {
    rch_sediment_storage(r) = 0.0f;
    for (int k = 0; k < classes; ++k) (*class_storage(k))(r) = 0.0f;
  } else {
    rch_sediment_storage(r) = total - channel_sediment_out;
    for (int k = 0; k < classes; ++k) (*class_storage(k))(r) = carried[k] - class_sediment_out(k);
  }

  rch_day_values(55, r) = bank;
  rch_day_values(56, r) = bed;
  // Records net growth since the stored previous value: from 100 to 130 t gives 30, and net scour
  // gives 0. The previous values must therefore be overwritten after these two records.
  rch_day_values(57, r) = std::max(0.0f, rch_channel_deposit(r) - rch_channel_deposit_previous(r));
  rch_day_values(58, r) =
      std::max(0.0f, rch_floodplain_deposit(r) - rch_floodplain_deposit_previous(r));
  rch_day_values(59, r) = (reach_silt_out_day + reach_clay_out_day) / channel_outflow_volume * 1.0e6f;
  rch_channel_deposit_previous(r) = rch_channel_deposit(r);
  rch_floodplain_deposit_previous(r) = rch_floodplain_deposit(r);
  rch_eroded_organic_n(r) = rch_eroded_sediment_organic_n(r) * bank / 1000.0f;
  rch_eroded_organic_p(r) = rch_eroded_sediment_organic_p(r) * bank / 1000.0f;
  // Comes last because it changes the slope and depth read above; it gets the bankfull depth
  // rather than the flow depth.
  degrade_channel(r, water, bankfull_depth);
}

}  // namespace

void route_sediment_bagnold() { route_sediment_by_transport(1); }
void route_sediment_kodoatie() { route_sediment_by_transport(2); }
void route_sediment_molinas_wu() { route_sediment_by_transport(3); }
void route_sediment_yang() { route_sediment_by_transport(4); }

}  // namespace velk
