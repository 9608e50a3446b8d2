// The reservoir's water and sediment of the day: rain on and evaporation and seepage from its
// surface, the month's withdrawal, the release of its outflow method with the emergency
// spillway and the month's limits, and the sediment mixed, passed and settled. Every release is
// limited to the water present, so an empty reservoir releases nothing.
#include <algorithm>
#include <cmath>
#include <string>

#include "model_state/model_state.hpp"
#include "platform/fatal_error.hpp"
#include "platform/file_registry.hpp"
#include "routing/reach_internal.hpp"
#include "routing/reservoir/reservoir_internal.hpp"
#include "routing/routing.hpp"

namespace velk {

namespace {

constexpr int daily_outflow_kind = 350;

// Class k of the sediment (0 sand, silt, clay, small and large aggregates, 5 gravel): the
// reservoir's concentration, the day's inflow and the day's outflow.
Array1<float>& class_concentration(int k) {
  static Array1<float>* const c[6] = {&res_sand_concentration,           &res_silt_concentration,
                                      &res_clay_concentration,           &res_small_aggregate_concentration,
                                      &res_large_aggregate_concentration, &res_gravel_concentration};
  return *c[k];
}
float class_in(int k) {
  const float in[6] = {reservoir_sand_in,           reservoir_silt_in,           reservoir_clay_in,
                       reservoir_small_aggregate_in, reservoir_large_aggregate_in, reservoir_gravel_in};
  return in[k];
}
float& class_out(int k) {
  static float* const out[6] = {&reservoir_sand_out,           &reservoir_silt_out,
                                &reservoir_clay_out,           &reservoir_small_aggregate_out,
                                &reservoir_large_aggregate_out, &reservoir_gravel_out};
  return *out[k];
}
// The classes from which settled sediment is taken, coarsest first.
constexpr int settling_order[6] = {5, 4, 0, 3, 1, 2};

// Takes `shortfall` m3 that the losses of the day cannot have from them, first from `first`,
// then from `second`, then from `third` (each at most down to 0).
void absorb_shortfall(float shortfall, float& first, float& second, float& third) {
  for (float* loss : {&first, &second, &third}) {
    const float cut = std::min(shortfall, std::max(*loss, 0.0f));
    *loss -= cut;
    shortfall -= cut;
  }
}

// Books what is left in a reservoir below 0.001 m3 (or missing from it, when negative) to the
// seepage, or to the evaporation when the seepage cannot take it.
void book_remainder(float remainder, float& seepage, float& evaporation) {
  if (seepage + remainder < 0.0f) {
    evaporation += seepage + remainder;
    seepage = 0.0f;
  } else {
    seepage += remainder;
  }
}

// The month's limits on a release of one period of `share` of the day.
float limited_release(float release, int32_t m, int32_t j, float share) {
  release = std::max(release, res_month_min_outflow(m, j) * share);
  const float most = res_month_max_outflow(m, j) * share;
  if (most > 0.0f && release > most) release = most;
  return std::max(release, 0.0f);
}

float measured_month_outflow(int32_t j, int32_t m) {
  return res_month_outflow.in_range(0, j) && year_index >= 1 && year_index <= res_month_outflow.extent(2)
             ? res_month_outflow(j, m, year_index)
             : 0.0f;
}

// Release of the day by methods 0 to 4 from `v` m3 (method 5 runs its own sub-steps).
float method_release(int32_t j, int32_t m, float v, float day_outflow) {
  const float vp = res_principal_volume(j);
  const float days = static_cast<float>(std::max(res_target_days(j), 1));
  switch (res_outflow_method(j)) {
    case 0: return v > vp ? std::min(v - vp, res_principal_release_rate(j)) : 0.0f;
    case 1: return measured_month_outflow(j, m);
    case 2: {
      const float target = target_volume(j, m);
      return v > target ? (v - target) / days : 0.0f;
    }
    case 3: return 86400.0f * day_outflow;
    case 4: {
      const float threshold = res_release_volume_fraction(j) * vp;  // the share held as read
      const float above = v > threshold ? (v - threshold) / days : 0.0f;
      return std::max(res_minimum_release(j), above);
    }
    default: return 0.0f;
  }
}

// What the weir of reservoir j passes in one of its sub-steps from `v` m3: C d^1.5 with d the
// depth over the weir, at most the water present.
float weir_substep_release(int32_t j, float v) {
  const float d = weir_depth(v, res_principal_volume(j), res_weir_depth_linear_coefficient(j),
                             res_weir_depth_quadratic_coefficient(j));
  const float c = res_weir_factor_1(j) * res_weir_factor_2(j) * res_weir_factor_3(j);
  return std::clamp(c * d * std::sqrt(d), 0.0f, std::max(v, 0.0f));
}

// The weir's sub-steps of the day that end by the end of routing step i of n.
int64_t weir_substeps_carried(int32_t i, int32_t n) {
  return static_cast<int64_t>(std::max(reservoir_weir_substeps, 0)) * i / n;
}

// The share of the day that the weir's sub-steps carried by the end of step i of n span; the
// steps' own share when the weir has no sub-steps.
float weir_share_carried(int32_t i, int32_t n) {
  if (reservoir_weir_substeps < 1) return static_cast<float>(i) / static_cast<float>(n);
  return static_cast<float>(weir_substeps_carried(i, n)) / static_cast<float>(reservoir_weir_substeps);
}

// Method 5: the weir over `n` sub-steps of the day, each releasing from the volume before its
// share `q` of the day's net inflow. Returns the release.
float weir_release(int32_t j, float& v, float q, int32_t n) {
  float released = 0.0f;
  for (int32_t i = 1; i <= n; ++i) {
    const float r = weir_substep_release(j, v);
    released += r;
    v = v - r + q;
  }
  return released;
}

// Sediment of the daily balance: the inflow's pass-through share and the stored sediment mixed
// in the water of the day before its release (end volume `v` plus outflow `q`), settled towards
// the equilibrium concentration, released with the outflow; the rest is deposited.
void mix_and_settle_daily(int32_t j, float v0, float c0, const float (&class0)[6], float v, float q,
                          float area) {
  if (reservoir_sediment_in < 1.0e-6f) reservoir_sediment_in = 0.0f;
  const float a = area == 0.0f ? 1.0e-6f : area;
  const float overflow_rate = q / (a * 10000.0f);
  const float share =
      overflow_rate > 1.0e-6f ? 1.0f - std::min(1.0f, res_settling_velocity(j) / overflow_rate) : 0.0f;
  const float water = v + q;
  float c = 0.0f;
  float classes[6] = {};
  if (water > 0.0f) {
    for (int k = 0; k < 6; ++k) classes[k] = std::max(0.0f, (class0[k] * v0 + share * class_in(k)) / water);
    c = std::max(0.0f, (share * reservoir_sediment_in + c0 * v0) / water);
  }
  const float equilibrium = res_equilibrium_sediment_concentration(j);
  float cn = c;
  if (c > equilibrium) {
    cn = (c - equilibrium) * res_settling_factor(j) + equilibrium;
    float settled = c - cn;
    for (int k : settling_order) {
      const float taken = std::min(settled, classes[k]);
      classes[k] -= taken;
      settled -= taken;
    }
  }
  res_sediment_concentration(j) = cn;
  for (int k = 0; k < 6; ++k) {
    class_concentration(k)(j) = classes[k];
    class_out(k) = classes[k] * q;
  }
  reservoir_sediment_out = cn * q;
  reservoir_sediment_deposited = std::max(0.0f, c0 * v0 + reservoir_sediment_in - cn * (v + q));
}

}  // namespace

float reservoir_area(int32_t j, float volume) {
  if (!(volume > 0.0f)) return 0.0f;
  return res_surface_area_coefficient(j) * std::pow(volume, res_surface_area_exponent(j));
}

float weir_depth(float volume, float vp, float a, float b) {
  const float above = volume - vp;
  float d = 0.0f;
  if (b != 0.0f) {
    const float avp = a * vp;
    d = (std::sqrt(std::max(0.0f, avp * avp + 4.0f * b * vp * above)) - avp) / (2.0f * b * vp);
  } else if (a != 0.0f) {
    d = above / (a * vp);
  }
  return std::isfinite(d) ? std::max(d, 0.0f) : 0.0f;
}

float target_volume(int32_t j, int32_t m) {
  const float own = res_month_target_volume(m, j);
  if (own > 0.0f) return own;
  const float vp = res_principal_volume(j);
  const float ve = res_emergency_volume(j);
  const int32_t first = res_flood_season_first_month(j);
  const int32_t last = res_flood_season_last_month(j);
  // The months from `last` to `first`, counted forward through the year end when last > first.
  const bool in_season = last <= first ? (m >= last && m <= first) : (m >= last || m <= first);
  if (!in_season) return ve;
  const int32_t s = res_subbasin(j);
  const float capacity = sub_day_field_capacity(s);
  const float wetness = capacity > 0.0f ? std::min(sub_day_soil_water(s) / capacity, 1.0f) : 1.0f;
  return vp + (1.0f - wetness) * 0.5f * (ve - vp);
}

float read_daily_outflow(int32_t j) {
  InputFile* file = find_input(FileKey{daily_outflow_kind, j});
  if (file == nullptr)
    fatal("", 0, "the daily outflow file of reservoir " + std::to_string(j) + " is not open");
  std::string_view line;
  if (file->raw_line(line) != ReadStatus::Ok)
    fatal(file->name(), file->line_number() + 1,
          "the daily outflow file ends before the last day on which reservoir " + std::to_string(j) +
              " operates");
  float value = 0.0f;
  if (file->real_field(line, 1, 8, 2, value, {0.0f, 1.0e6f}, "the day's outflow (m3/s)") !=
      ReadStatus::Ok)
    fatal(file->name(), file->line_number(), "the day's outflow (columns 1-8, m3/s) is not a number");
  return value;
}

void route_reservoir_day() {
  const int32_t j = command_num1;
  const int32_t s = res_subbasin(j);
  const int32_t m = current_month;
  const int32_t method = res_outflow_method(j);
  const float v0 = res_volume(j);
  const float c0 = res_sediment_concentration(j);
  float class0[6];
  for (int k = 0; k < 6; ++k) class0[k] = class_concentration(k)(j);

  const float area = reservoir_area(j, v0);
  float e = 10.0f * res_evaporation_coefficient(j) * pet_day * area;
  float seep = 240.0f * res_bottom_conductivity(j) * area;
  const float p = 10.0f * sub_day_precipitation(s) * area;
  float w = res_month_withdrawal(m, j);
  const float day_outflow = method == 3 ? read_daily_outflow(j) : 0.0f;

  float weir = 0.0f;  // released already over the weir
  float v = 0.0f;
  if (method == 5) {
    v = v0 - w;
    if (v < 0.0f) {
      w = v0;
      v = 0.0f;
    }
    const int32_t n = reservoir_weir_substeps;
    const float net = p - e - seep + reservoir_inflow;
    if (n >= 1) {
      weir = weir_release(j, v, net / static_cast<float>(n), n);
    } else {
      v += net;  // no sub-steps: no weir release, the day's water still counts
    }
    if (v < 0.0f) {
      float none = 0.0f;
      absorb_shortfall(-v, seep, e, none);
      v = 0.0f;
    }
  } else {
    v = v0 + reservoir_inflow + p - e - seep - w;
    if (v < 0.0f) {
      absorb_shortfall(-v, w, seep, e);
      v = 0.0f;
    }
  }

  float release = method == 5 ? weir : method_release(j, m, v, day_outflow);
  if (v > res_emergency_volume(j))
    release += (v - res_emergency_volume(j)) / static_cast<float>(std::max(res_target_days(j), 1));

  float q = 0.0f;
  if (v < 0.001f) {
    // Empty: nothing is left to release; the sediment stays on the dry bed.
    book_remainder(v, seep, e);
    v = 0.0f;
    q = weir;
    res_sediment_concentration(j) = 0.0f;
    for (int k = 0; k < 6; ++k) class_concentration(k)(j) = 0.0f;
    reservoir_sediment_deposited = c0 * v0 + std::max(reservoir_sediment_in, 0.0f);
  } else {
    release = limited_release(release, m, j, 1.0f);
    const float still_due = release - weir;
    if (still_due > 0.0f) {
      const float taken = std::min(still_due, v);
      v -= taken;
      release = weir + taken;
    } else {
      v -= still_due;  // a limit below what the weir passed keeps that water
    }
    q = release + w * res_withdrawal_return_fraction(j);
    mix_and_settle_daily(j, v0, c0, class0, v, q, area);
  }
  res_volume(j) = v;
  reservoir_outflow = q;
  reservoir_precipitation = p;
  reservoir_evaporation = e;
  reservoir_seepage = seep;
  reservoir_withdrawal = w;
  reservoir_surface_area = reservoir_area(j, v);
}

void route_reservoir_substeps() {
  const int32_t j = command_num1;
  const int32_t in = command_num2;
  const int32_t s = res_subbasin(j);
  const int32_t m = current_month;
  const int32_t method = res_outflow_method(j);
  const int32_t n = routing_step_count();
  for (auto* a : {&res_step_inflow, &res_step_outflow, &res_step_sediment_in, &res_step_sediment_out})
    a->clear();
  const float day_outflow = method == 3 ? read_daily_outflow(j) : 0.0f;
  if (n < 1) return;
  const float steps = static_cast<float>(n);
  const float share = 1.0f / steps;
  const float vp = res_principal_volume(j);
  const float ve = res_emergency_volume(j);
  const float days = static_cast<float>(std::max(res_target_days(j), 1));
  const float equilibrium = res_equilibrium_sediment_concentration(j);

  float v = res_volume(j);
  float c = res_sediment_concentration(j);
  float weir_asked = 0.0f, weir_given = 0.0f;  // method 5: the day's release so far, asked and let go
  float p_sum = 0.0f, e_sum = 0.0f, seep_sum = 0.0f, w_sum = 0.0f, deposited = 0.0f;
  float in_sum = 0.0f, out_sum = 0.0f, sed_in_sum = 0.0f, sed_out_sum = 0.0f;
  for (int32_t i = 1; i <= n; ++i) {
    const float inflow = route_store_step(2, in, i);
    const float sediment_in = route_store_step(3, in, i);
    res_step_inflow(i) = inflow;
    res_step_sediment_in(i) = sediment_in;
    in_sum += inflow;
    sed_in_sum += sediment_in;

    const float area = reservoir_area(j, v);
    const float p = 10.0f * area * sub_step_precip(s, i);
    float e = 6.0f * pet_day * area * share;
    float seep = 240.0f * res_bottom_conductivity(j) * area * share;
    const float vi = v - e + p - seep + inflow;
    const float mass = v * c;
    if (vi < 0.001f) {
      book_remainder(vi, seep, e);
      p_sum += p;
      e_sum += e;
      seep_sum += seep;
      deposited += mass + std::max(sediment_in, 0.0f);
      c = 0.0f;
      v = 0.0f;
      continue;
    }
    p_sum += p;
    e_sum += e;
    seep_sum += seep;
    c = std::max(0.0f, (mass + sediment_in) / vi);

    // The step releases its share of what the method would release in a day from the step's
    // volume; the weir passes the sub-steps of the day that fall in this step.
    float release = 0.0f;
    if (method == 0) {
      if (vi > vp) {
        const float above = vi > ve ? ve - vp : vi - vp;
        const float emergency = vi > ve ? vi - ve : 0.0f;
        release = (std::min(above, res_principal_release_rate(j)) + emergency) * share;
      }
    } else if (method == 5) {
      // The weir's sub-steps of the day that end in this step, each from what the last left.
      const int64_t due = weir_substeps_carried(i, n) - weir_substeps_carried(i - 1, n);
      float held = vi;
      for (int64_t k = 0; k < due; ++k) {
        const float r = weir_substep_release(j, held);
        release += r;
        held -= r;
      }
    } else {
      release = method_release(j, m, vi, day_outflow) * share;
    }
    // The emergency spillway of the other methods.
    if (method != 0 && vi > ve) release += (vi - ve) / days * share;
    if (method == 5) {
      // The month's limits are rates over the day the weir's sub-steps span (the steps' share
      // when the weir has none): they bound the release so far by the share carried so far, and
      // the maximum bounds each step by the share it carries, so no step passes the rate.
      const float carried = weir_share_carried(i, n);
      const float most = res_month_max_outflow(m, j);
      weir_asked += release;
      float allowed = std::max(weir_asked, res_month_min_outflow(m, j) * carried);
      if (most > 0.0f) allowed = std::min(allowed, most * carried);
      release = std::clamp(allowed - weir_given, 0.0f, vi);
      if (most > 0.0f) release = std::min(release, most * (carried - weir_share_carried(i - 1, n)));
      weir_given += release;
    } else {
      release = std::min(limited_release(release, m, j, share), vi);
    }
    const float withdrawal = std::min(res_month_withdrawal(m, j) * share, vi - release);
    w_sum += withdrawal;
    const float out = release + withdrawal * res_withdrawal_return_fraction(j);
    v = vi - release - withdrawal;
    if (c > equilibrium) c = (c - equilibrium) * res_settling_factor(j) + equilibrium;
    res_step_outflow(i) = out;
    res_step_sediment_out(i) = out * c;
    out_sum += out;
    sed_out_sum += res_step_sediment_out(i);
    deposited += std::max(0.0f, mass - c * v + sediment_in - res_step_sediment_out(i));
  }
  res_volume(j) = v;
  res_sediment_concentration(j) = c;
  reservoir_surface_area = reservoir_area(j, v);
  reservoir_inflow = in_sum;
  reservoir_outflow = out_sum;
  reservoir_sediment_in = sed_in_sum;
  reservoir_sediment_out = sed_out_sum;
  reservoir_precipitation = p_sum;
  reservoir_evaporation = e_sum;
  reservoir_seepage = seep_sum;
  reservoir_withdrawal = w_sum;
  reservoir_sediment_deposited = deposited;
}

}  // namespace velk
