// A sedimentation-filtration unit over the steps of one day: the sedimentation pond with its
// spillway, seepage, evaporation, drain pipe and settling, and the sand filter with wetting-front
// infiltration, drainage through the medium and the pipe, and single-collector filtration.
#include <algorithm>
#include <cmath>

#include "land_phase/practices/urban_bmp_records.hpp"
#include "model_state/model_state.hpp"

namespace velk {

namespace {

// Evaporation of one step (m3) from `area` m2 under the subbasin's ET of the day; counted only
// from 1e-6 m3.
float step_evaporation(int32_t s, float area) {
  const float e = sub_et_day(s) * area / 1000.0f / 1440.0f * static_cast<float>(step_minutes);
  return e >= 1.0e-6f ? e : 0.0f;
}

// Settling rate (per day) of a pond whose water stands `depth` m deep.
float settling_rate(float depth) {
  return depth > 0.0f ? std::min(134.8f, 41.1f * std::pow(depth, -0.999f)) : 134.8f;
}

// Cumulative infiltration of the wetting front after one step (mm), from f0 under head u and
// conductivity k over dh hours: the implicit infiltration equation solved by substitution,
// bounded in iterations.
float wetting_front_infiltration(float f0, float k, float u, float dh) {
  float f = f0 + k * dh + u * std::log((k + u) / (f0 + u));
  if (std::fabs(f - k) < 0.001f) return f;
  for (int it = 0; it < 200; ++it) {
    const float next = f0 + k * dh + u * std::log((std::max(f, 0.0f) + u) / (f0 + u));
    const bool done = std::fabs(next - f) < 0.001f;
    f = next;
    if (done) break;
  }
  return f;
}

// Fraction of the sediment leaving the medium that passes it (single-collector model).
float filter_passing_fraction(int32_t s, int32_t k, int32_t i, float drained, float area,
                              float dh) {
  const float u = area > 0.0f ? drained / area * 100.0f / (dh * 3600.0f) : 0.0f;  // cm/s
  const float t = sub_step_water_temperature(s, i);
  const float mu = 0.01f * (1.7517f - 0.0469f * t + 0.0006f * t * t - 0.000003f * t * t * t);
  const float dp = sub_sedfil_particle_diameter(s, k) / 10.0f;
  const float dc = sub_sedfil_grain_diameter(s, k) / 10.0f;
  float e_g = 0.999f, e_d = 0.999f;
  if (u > 0.001f && mu > 0.0f && dp > 0.0f && dc > 0.0f) {
    e_g = std::max(0.001f, 981.0f * dp * dp * (sub_sedfil_particle_density(s, k) - 1.0f) /
                               (18.0f * mu * u));
    e_d = 0.905f * std::pow((t + 273.0f) * 1.38e-16f / (mu * dp * dc * u), 0.6667f);
  }
  const float ratio = dc > 0.0f ? dp / dc : 0.0f;
  const float e_i = 1.5f * ratio * ratio;
  auto capped = [](float e) { return e > 0.999f ? 0.99f : e; };
  const float e = capped(capped(e_i) + capped(e_g) + capped(e_d));
  const float grain = sub_sedfil_grain_diameter(s, k);
  const float depth = sub_sedfil_filter_depth(s, k);
  return grain > 0.0f ? std::exp(-1.5f * (1.0f - sub_sedfil_filter_porosity(s, k)) *
                                 sub_sedfil_attachment_efficiency(s, k) * e * depth / grain)
                      : 1.0f;
}

}  // namespace

float orifice_outflow(float diameter_mm, float head_mm) {
  const float d = diameter_mm / 1000.0f;
  return 0.6f * (3.14159f / 4.0f) * d * d * std::sqrt(19.6f * std::max(0.0f, head_mm) / 1000.0f);
}

void route_sedfil_basin(int32_t s, int32_t k, int32_t n, float subbasin_ha, DeviceRecord& water,
                        DeviceRecord& sediment) {
  const float ap = sub_sedfil_pond_area(s, k);
  const float vmax = sub_sedfil_pond_volume(s, k);
  water.evaporated = water.seeped = 0.0f;
  if (!(ap > 0.0f)) {
    // a pond without area passes its inflow on
    for (int32_t i = 1; i <= n; ++i) {
      water.bypass[i] = water.in[i];
      sediment.bypass[i] = sediment.in[i];
      water.out[i] = sediment.out[i] = 0.0f;
    }
    return;
  }
  const float dt = static_cast<float>(step_minutes);
  const float hmax = vmax / ap;
  const float fa = 10.0f * subbasin_ha;  // m3 of one mm of the subbasin's step series
  const float seep = sub_sedfil_pond_seepage_rate(s, k) * ap / 1000.0f / 60.0f * dt;
  const float evap = step_evaporation(s, ap);
  const float pipe = sub_sedfil_pond_pipe_diameter(s, k);
  const float weir = sub_sedfil_pond_weir_length(s, k);
  const float ceq = sub_sedfil_pond_equilibrium_sediment_concentration(s, k);
  float v = sub_sedfil_pond_water_volume(s, k);
  float c = sub_sedfil_pond_sediment_concentration(s, k);
  // the suspended mass the pond holds from the day before (t)
  float suspended = v * c * 1.0e-6f;

  for (int32_t i = 1; i <= n; ++i) {
    const float vin = water.in[i] * fa;
    const float total = v + vin;
    const float si = sediment.in[i];
    if (vin < 0.001f && total < 0.001f) {
      water.out[i] = water.bypass[i] = 0.0f;
      sediment.out[i] = sediment.bypass[i] = 0.0f;
      suspended = 0.0f;
      continue;
    }
    // spillway: at most the water above the pond's volume
    float bypass = 0.0f;
    float v1 = total;
    // spillway weir in metric units (1.84 x 60 per minute of the step), heads and crests in metres
    if (total / ap > hmax) {
      const float h = total / ap - hmax;
      bypass = std::min(110.4f * weir * dt * std::pow(h, 1.5f), total - vmax);
      v1 = std::max(0.0f, total - bypass);
    }
    // seepage and evaporation take at most what the pond holds
    const float seeped = std::min(seep, v1);
    const float v2 = v1 - seeped;
    if (fa > 0.0f) sub_bmp_seepage_day(s) += seeped / fa;
    const float evaporated = std::min(evap, v2);
    const float v3 = v2 - evaporated;
    water.seeped += seeped;
    water.evaporated += evaporated;
    const float head = std::max(0.0f, 1000.0f * v3 / ap - pipe / 2.0f);
    const float q = std::min(v3, orifice_outflow(pipe, head) * 60.0f * dt);
    v = v3 - q;
    water.out[i] = fa > 0.0f ? q / fa : 0.0f;
    water.bypass[i] = fa > 0.0f ? bypass / fa : 0.0f;

    float bypass_sed = 0.0f;
    float mass = 0.0f;
    if (bypass > 0.001f) {
      const float cb = vin > 0.001f ? si / vin : c * 1.0e-6f;
      bypass_sed = std::min(suspended + si, bypass * cb);
      mass = suspended + si - bypass_sed;
    } else if (total > 0.001f) {
      mass = suspended + si;
    }
    c = total > 0.001f ? mass / total * 1.0e6f : 0.0f;
    if (c > ceq) {
      // without drain outflow the water stays and settles to the equilibrium concentration
      const float residence = q > 0.0f ? v / (static_cast<float>(n) * q) : 0.0f;
      c = q > 0.0f ? (c - ceq) * std::exp(-settling_rate(v3 / ap) * residence) + ceq : ceq;
    }
    sediment.out[i] = q * c * 1.0e-6f;
    sediment.bypass[i] = bypass_sed;
    suspended = v * c * 1.0e-6f;
  }
  sub_sedfil_pond_water_volume(s, k) = v;
  sub_sedfil_pond_sediment_concentration(s, k) = c;
}

void settle_and_filter_sediment(int32_t s, int32_t k, int32_t n, float subbasin_ha,
                                DeviceRecord& water, DeviceRecord& sediment) {
  const float area = std::min(sub_sedfil_filter_area(s, k), 5000.0f * subbasin_ha);
  const float ae = sub_sedfil_filter_effective_fraction(s, k) * area;
  const float porosity = sub_sedfil_filter_porosity(s, k);
  const float depth = sub_sedfil_filter_depth(s, k);
  const float vp = ae * porosity * depth / 1000.0f;
  water.evaporated = water.seeped = 0.0f;
  if (!(area > 0.0f && ae > 0.0f && vp > 0.0f)) {
    for (int32_t i = 1; i <= n; ++i) {
      water.bypass[i] = water.in[i];
      sediment.bypass[i] = sediment.in[i];
      water.out[i] = sediment.out[i] = 0.0f;
    }
    return;
  }
  const float dt = static_cast<float>(step_minutes);
  const float max_ponding = sub_sedfil_filter_max_ponding(s, k);
  const float vpmax = max_ponding / 1000.0f * area;
  const float dh = dt / 60.0f;
  const float psi = 10.0f * std::exp((19.889479203149676f * porosity - 20.299309998750687f) *
                                         porosity + 6.5309f);
  const float kc = sub_sedfil_filter_conductivity(s, k);
  const float fa = 10.0f * subbasin_ha;  // m3 of one mm of the subbasin's step series
  const bool drain_pipe = sub_sedfil_filter_drain_flag(s, k) == 1;
  const float pipe = sub_sedfil_filter_pipe_diameter(s, k);
  const float evap = step_evaporation(s, area);

  float p_prev = sub_sedfil_filter_ponded_volume(s, k);
  float v_prev = sub_sedfil_filter_stored_volume(s, k);
  float d_prev = sub_sedfil_filter_last_outflow(s, k);
  float f_prev = static_cast<float>(sub_sedfil_filter_infiltration_depth(s, k));
  float held = sub_sedfil_filter_sediment(s, k);
  float total_water = 0.0f;  // water in the unit at the most recent step with water above it

  for (int32_t i = 1; i <= n; ++i) {
    const float vin = water.in[i] * fa;
    float p = 0.0f, v = 0.0f, f = 0.0f, d = 0.0f, c = 0.0f;
    if (vin < 0.001f && p_prev < 0.001f) {
      // nothing above the filter: the pores drain
      if (v_prev >= 0.001f) {
        d = v_prev / vp * kc * dh / 1000.0f * ae;
        if (drain_pipe)
          d = std::min(d, orifice_outflow(pipe, v_prev / ae / porosity * 1000.0f) * 3600.0f * dh);
        d = std::min(d, v_prev);
        v = v_prev - d;
      } else {
        v = v_prev;
      }
    } else {
      float sw = vin + p_prev;
      float h = sw / area * 1000.0f;
      if (h > max_ponding) {
        c = std::max(0.0f, sw - vpmax);
        sw = std::max(0.0f, sw - c);
        h = max_ponding;
      }
      total_water = sw + v_prev;
      if (v_prev < 0.99f * vp) {
        v = v_prev;
        if (sw > 0.0f) {
          const float u = h + psi;
          f = wetting_front_infiltration(f_prev, kc, u, dh);
          const float rate = f > 0.0f ? kc * (1.0f + u / f) : kc;
          const float capacity = rate * dh / 1000.0f * ae;
          v = v_prev + std::min(sw, capacity);
          sw = capacity > sw ? 0.0f : sw - capacity;
        }
        if (v > vp) {
          d = std::min(v, v / vp * kc * dh / 1000.0f * ae);
          v -= d;
          sw = std::max(0.0f, total_water - v - d);
        } else if (sw >= p_prev && d_prev < 0.001f) {
          d = 0.0f;
        } else {
          d = std::min({d_prev, kc * v / vp * dh / 1000.0f * ae, v});
          v -= d;
        }
      } else {
        // saturated medium: Darcy flow under the ponded head; the ponded water that does not
        // drain through fills what is left of the pores
        d = ae * kc * (h + depth) / depth * dh / 1000.0f;
        if (d > sw) {
          v = v_prev + sw - d;
          sw = 0.0f;
          if (v < 0.0f) {
            d += v;
            v = 0.0f;
          }
        } else {
          sw -= d;
          const float fill = std::min(sw, std::max(0.0f, vp - v_prev));
          v = v_prev + fill;
          sw -= fill;
        }
      }
      p = std::max(0.0f, sw - evap);
      float evaporated = sw - p;
      if (drain_pipe) {
        const float head = (v / ae / porosity + p / area) * 1000.0f;
        const float dmax = orifice_outflow(pipe, head) * 3600.0f * dh;
        if (d > dmax) {
          // the pipe limits the drainage: the step is redone from the state before it
          float w = p_prev + vin;
          if (v_prev + w > dmax) {
            d = dmax;
            const float m = std::min(dmax, w);
            v = v_prev - dmax + m;
            w -= m;
          } else {
            d = v_prev + w;
            v = 0.0f;
            w = 0.0f;
          }
          c = std::max(0.0f, w - vpmax);
          p = std::max(0.0f, w - c);
          evaporated = 0.0f;  // the step redone loses no water to the air
        }
      }
      water.evaporated += evaporated;
    }
    if (!drain_pipe) {
      // without a drain pipe the drained water seeps into the ground
      if (fa > 0.0f) sub_bmp_seepage_day(s) += d / fa;
      water.seeped += d;
      d = 0.0f;
    }
    water.out[i] = fa > 0.0f ? d / fa : 0.0f;
    water.bypass[i] = fa > 0.0f ? c / fa : 0.0f;

    // sediment: the spill carries the inflow's concentration, or the ponded water's
    const float si = sediment.in[i];
    float spilled = 0.0f;
    if (c > 0.0f)
      spilled = vin > 0.0f ? c * si / vin : std::min(held, c * held / (p + c));
    held += si - spilled;
    const float cu = total_water > 0.001f ? held / total_water : 0.0f;
    sediment.bypass[i] = spilled;
    sediment.out[i] = 0.0f;
    if (d >= 0.001f) {
      const float leaving = std::min(held, d * cu);
      sediment.out[i] = filter_passing_fraction(s, k, i, d, ae, dh) * leaving;
      held = std::max(0.0f, held - leaving);
    }
    p_prev = p;
    v_prev = v;
    d_prev = d;
    f_prev = f;
  }
  sub_sedfil_filter_ponded_volume(s, k) = p_prev;
  sub_sedfil_filter_stored_volume(s, k) = v_prev;
  sub_sedfil_filter_last_outflow(s, k) = d_prev;
  sub_sedfil_filter_sediment(s, k) = held;
  sub_sedfil_filter_infiltration_depth(s, k) = static_cast<int32_t>(f_prev);
}

}  // namespace velk
