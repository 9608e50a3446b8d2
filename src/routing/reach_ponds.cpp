// Stormwater ponds at the end of a reach, on the sub-daily steps of its out storage: a pipe-outlet
// pond over a permanent pool (sized for a design storm unless its dimensions are given) and a
// stage-outlet pond whose weirs and orifices release what stands above them. Each step's release
// replaces the step's water and sediment, the loads the water carries leave by the share of the
// water, and the day's column then holds what the steps carry.
#include <algorithm>
#include <cmath>

#include "model_state/model_state.hpp"
#include "routing/reach_internal.hpp"
#include "routing/routing.hpp"

namespace velk {

namespace {

constexpr float kFeetPerMetre = 3.2808f;

// Cumulative rainfall (inches) of the design storm, in 40 points.
constexpr float kDesignStormRain[40] = {
    0.0f,   0.006f, 0.012f, 0.019f, 0.026f, 0.034f, 0.043f, 0.053f, 0.064f, 0.077f,
    0.092f, 0.11f,  0.134f, 0.166f, 0.212f, 0.287f, 0.384f, 0.542f, 0.802f, 1.262f,
    1.462f, 1.587f, 1.688f, 1.746f, 1.784f, 1.811f, 1.832f, 1.849f, 1.863f, 1.875f,
    1.885f, 1.894f, 1.902f, 1.91f,  1.917f, 1.924f, 1.93f,  1.93f,  1.93f,  1.93f};

bool pond_operates(int32_t start_year, int32_t start_month) {
  return current_year > start_year || (current_year == start_year && current_month >= start_month);
}

// Outflow rate of a stage-discharge equation of form `type` at depth y; 0 for an unknown form
// and for the logarithmic form at a depth of 0.
float equation_outflow(int32_t type, float y, float c0, float c1, float c2, float c3, float e) {
  switch (type) {
    case 1:
      return c1 * std::exp(e * y) + c0;
    case 2:
      return c1 * y + c0;
    case 3:
      return y > 0.0f ? c1 * std::log(y) + c0 : 0.0f;
    case 4:
      return ((c1 * y + c2) * y + c3) * y + c0;
    case 5:
      return y > 0.0f ? c1 * std::pow(y, e) + c0 : c0;
    default:
      return 0.0f;
  }
}

// The slots besides water and sediment that the pond water carries: nutrients, pesticide,
// chlorophyll-a, CBOD, oxygen, bacteria (step amounts) and metals.
constexpr int kPondLoadSlots[] = {4, 5, 6, 7, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22};

// One step of a pond's loads: the share `kept_in` of the step's inflow loads joins the water
// held, the share `out` of what it then holds leaves in the step's release together with the
// share `passed` of the inflow that overflows, the share `seeped` leaves through the bed.
// Evaporation takes no load, so what the water held keeps stays in the pond. The bacteria in the
// pond die off over the step at the reach's rates.
void move_pond_loads(Array2<float>& held, int32_t j, int32_t o, int32_t i, float kept_in,
                     float passed, float out, float seeped, const BacteriaSurvival& survive) {
  for (int slot : kPondLoadSlots) {
    const float in = route_store_step(slot, o, i);
    float now = held(slot, j) + kept_in * in;
    if (slot == 18) now *= survive.persistent;
    if (slot == 19) now *= survive.less_persistent;
    const float released = out * now;
    held(slot, j) = std::max(0.0f, now - released - seeped * now);
    route_store_step(slot, o, i) = released + passed * in;
  }
}

// Replaces the day's column of storage o by what its steps carry after the pond: the sums of
// water, sediment and loads, the bacteria as the concentration of the day's water, and the
// sediment classes scaled to the new total (all silt when the reach passed none) and shared over
// the steps like their sediment.
void rebuild_day_from_steps(int32_t o, int32_t n) {
  const float sediment_before = route_store(3, o);
  float water = 0.0f, sediment = 0.0f;
  for (int32_t i = 1; i <= n; ++i) {
    water += route_store_step(2, o, i);
    sediment += route_store_step(3, o, i);
  }
  route_store(2, o) = water;
  route_store(3, o) = sediment;
  for (int slot : kPondLoadSlots) {
    float sum = 0.0f;
    for (int32_t i = 1; i <= n; ++i) sum += route_store_step(slot, o, i);
    route_store(slot, o) = sum;
  }
  for (int slot : {18, 19}) route_store(slot, o) = water > 0.0f ? route_store(slot, o) / water : 0.0f;
  float classes = 0.0f;
  for (int slot = 23; slot <= 28; ++slot) classes += route_store(slot, o);
  if (classes > 0.0f && sediment_before > 0.0f) {
    const float ratio = sediment / classes;
    for (int slot = 23; slot <= 28; ++slot) route_store(slot, o) *= ratio;
  } else {
    for (int slot = 23; slot <= 28; ++slot) route_store(slot, o) = 0.0f;
    route_store(24, o) = sediment;
  }
  // each step's classes in its share of the day's sediment, so the steps keep adding up to the day
  for (int32_t i = 1; i <= n; ++i) {
    const float share = sediment > 0.0f ? route_store_step(3, o, i) / sediment : 0.0f;
    for (int slot = 23; slot <= 28; ++slot) route_store_step(slot, o, i) = route_store(slot, o) * share;
  }
}

// A step's share of a day's amount: a pond evaporates the day's potential once over its steps.
float step_share_of_day(float day_amount, int32_t n) {
  return n > 0 ? day_amount / static_cast<float>(n) : 0.0f;
}

// What a reach's pond lost over the day (m3) joins the reach's own losses in its day record:
// the seepage through its bed with the transmission losses, its evaporation less the rain on it
// with the evaporation (negative on a day its rain is the larger), so that the reach's printed
// inflow, outflow and losses balance with the pond on.
void book_pond_losses(float seeped, float evaporated_less_rain) {
  channel_transmission_loss += seeped;
  channel_evaporation += evaporated_less_rain;
}

// The same losses of step i join the reach's step losses, so that the step lines of the reach
// add up to its day line.
void book_pond_step_losses(int32_t i, float seeped, float evaporated_less_rain) {
  if (i > rch_step_evaporation.extent(0)) return;
  rch_step_transmission_loss(i) += seeped;
  rch_step_evaporation(i) += evaporated_less_rain;
}

// The steps of the day, within the step columns.
int32_t pond_steps() { return std::clamp(steps_per_day, 0, route_store_step.extent(2)); }

// Sizes the pipe pond of reach j for the design storm over the area behind storage o.
void size_pipe_pond(int32_t j, int32_t o) {
  const float area = route_drainage_area(o);
  const float cn = j <= sub_average_cn2.extent(0) ? sub_average_cn2(j) : 0.0f;
  if (!(area > 0.0f) || !(cn > 0.0f)) return;
  const float imp = route_impervious_area(o) / area;
  const float vp = std::max(3000.0f, ((0.5463f * imp + 0.328f) * imp + 0.0296f) * 49375.25f * area);
  const float n = 0.012f, y0 = 2.0f, z = 4.0f, a = 2.0f, d = 0.1524f, l = 5.0f, ke = 0.1f;
  const float s = 1000.0f / cn - 10.0f;
  const float ia = 0.2f * s;
  const float root = 19684.092f - 4.0f * (5828.2f - 2.5425634f * vp);
  const float b = (std::sqrt(std::max(0.0f, root)) - 140.3f) / 2.0f;
  float stored = 0.0f, previous = 0.0f, deepest = 0.0f;
  for (int32_t k = 0; k < 40; ++k) {
    const float p = kDesignStormRain[k];
    const float runoff = p >= ia && p + s - ia > 0.0f ? (p - ia) * s / (p + s - ia) : 0.0f;
    const float inflow = k == 0 ? 0.0f : (runoff - previous) * area * 897000.0f;
    previous = runoff;
    stored = std::max(stored, 0.0f) + inflow;
    const float y = pond_depth_from_volume(stored, a, b, z);
    deepest = std::max(deepest, y);
    const float release = pond_pipe_outflow(d, kFeetPerMetre * l, y, n, ke) * 10593.0f;
    stored -= std::min(stored, release);
  }
  rch_pipe_pond_detention_depth(j) = deepest / kFeetPerMetre;
  rch_pipe_pond_permanent_volume(j) = vp;
  rch_pipe_pond_pipe_manning_n(j) = n;
  rch_pipe_pond_permanent_depth(j) = y0;
  rch_pipe_pond_side_slope(j) = z;
  rch_pipe_pond_length_width_ratio(j) = a;
  rch_pipe_pond_pipe_diameter(j) = d;
  rch_pipe_pond_pipe_length(j) = l;
  rch_pipe_pond_entrance_loss(j) = ke;
}

}  // namespace

float pond_pipe_outflow(float d, float l, float h, float n, float ke) {
  const float friction = d > 0.0f ? 29.0f * n * n * l / std::pow(0.8202f * d, 1.33f) : 0.0f;
  const float pipe = 3.2808f * d;
  return 0.7853975f * pipe * pipe * std::sqrt(std::max(0.0f, 64.4f * h / (friction + 1.0f + ke))) /
         35.31f;
}

float pond_depth_from_volume(float v, float a, float b, float z) {
  float y = 0.1f;
  for (int it = 0; it < 100; ++it) {
    const float residual = (4.0f / 3.0f) * z * z * y * y * y + (a + 1.0f) * b * z * y * y + a * b * b * y - v;
    if (std::fabs(residual) <= 0.1f) break;
    const float slope = 4.0f * z * z * y * y + 2.0f * (a + 1.0f) * b * z * y + a * b * b;
    if (!(slope > 0.0f)) break;
    y = std::max(0.0f, y - residual / slope);
  }
  return y;
}

void route_reach_pond_pipe() {
  const int32_t j = command_num1;
  const int32_t o = command_out_store;
  if (rainfall_runoff_routing_option != 3) return;
  if (!pond_operates(rch_pipe_pond_start_year(j), rch_pipe_pond_start_month(j))) return;
  if (rch_pipe_pond_dimensions_given_flag(j) == 0) size_pipe_pond(j, o);
  const float vp = rch_pipe_pond_permanent_volume(j);
  const float y0 = rch_pipe_pond_permanent_depth(j);
  const float z = rch_pipe_pond_side_slope(j);
  const float a = rch_pipe_pond_length_width_ratio(j);
  if (!(y0 > 0.0f && a > 0.0f)) return;
  const float g = 3.0f * (a + 1.0f) * z * y0;
  const float b = std::max(
      0.0f, (std::sqrt(std::max(0.0f, g * g + 12.0f * a * (3.0f * vp / y0 - 4.0f * z * z * y0 * y0))) - g) /
                (6.0f * a));
  const float dm = rch_pipe_pond_detention_depth(j) + y0;
  const float vmax = dm / 3.0f *
                     ((a * b + 2.0f * z * dm) * (2.0f * z * dm + b) + a * b * b +
                      0.5f * b * ((2.0f * z * dm + 2.0f * b) * a + 2.0f * z * dm));
  const float dt = static_cast<float>(step_minutes);
  const float ceq = rch_pipe_pond_equilibrium_sediment_concentration(j);
  const float dp = 0.1f * rch_pipe_pond_particle_diameter(j);
  const float still = std::exp(-0.007667f * dt / 60.0f * dp);
  const float nt = rch_pipe_pond_settling_factor(j);
  const int32_t n = pond_steps();
  const float pet = j <= sub_day_pet.extent(0) ? step_share_of_day(sub_day_pet(j), n) : 0.0f;
  const bool has_subbasin = j <= sub_step_precip.extent(0);
  const BacteriaSurvival survive = bacteria_step_survival();
  float v = rch_pipe_pond_water_volume(j);
  float m = rch_pipe_pond_sediment_concentration(j) * v / 1.0e6f;
  float seeped_day = 0.0f, to_air_day = 0.0f;
  for (int32_t i = 1; i <= n; ++i) {
    const float qin = route_store_step(2, o, i);
    float sin = route_store_step(3, o, i);
    v += qin;
    // water above the pond's volume passes on at once, with its share of the sediment and loads
    float over = 0.0f, over_sed = 0.0f, passed = 0.0f;
    if (v > vmax) {
      over = v - vmax;
      passed = qin > 0.0f ? std::min(1.0f, over / qin) : 0.0f;
      over_sed = passed * sin;
      sin -= over_sed;
      v = vmax;
    }
    m += sin;
    if (!(v > 1.0e-6f)) continue;
    // What the pond holds: it settles towards the equilibrium only from above it.
    const float c = m / v * 1.0e6f;
    const float y = pond_depth_from_volume(v, a, b, z);
    const float head = std::max(0.0f, y - y0);
    float q = 0.0f;
    if (head > 0.1f) {
      // the pipe formula works in feet: pipe length and head are converted
      const float rate =
          rch_pipe_pond_outflow_method(j) == 1
              ? equation_outflow(rch_pipe_pond_equation_type(j), y, rch_pipe_pond_equation_constant(j),
                                 rch_pipe_pond_equation_coefficient_1(j),
                                 rch_pipe_pond_equation_coefficient_2(j),
                                 rch_pipe_pond_equation_coefficient_3(j),
                                 rch_pipe_pond_equation_exponent(j))
              : pond_pipe_outflow(rch_pipe_pond_pipe_diameter(j), kFeetPerMetre * rch_pipe_pond_pipe_length(j),
                                  kFeetPerMetre * head, rch_pipe_pond_pipe_manning_n(j),
                                  rch_pipe_pond_entrance_loss(j));
      q = std::max(0.0f, std::min(rate * dt * 60.0f, v - vp));
    }
    const float surface = (a * b + 2.0f * z * y) * (b + 2.0f * z * y);
    const float root = std::sqrt(z * z + 1.0f);
    const float wetted = (5.64f * z * (z * z + 1.0f) * y + 2.0f * (a + 1.0f) * b * root) * y + a * b * b;
    const float rain = has_subbasin ? sub_step_precip(j, i) : 0.0f;
    const float seepage = std::max(0.0f, rch_pipe_pond_seepage_rate(j) / 1000.0f / 60.0f * dt * wetted);
    const float next = std::max(
        0.0f, (rain / 1000.0f - rch_pipe_pond_evaporation_factor(j) * pet / 1000.0f) * surface + v - q - seepage);
    const float seeped = std::min(seepage, v - q);
    seeped_day += seeped;
    to_air_day += v - q - seeped - next;
    book_pond_step_losses(i, seeped, v - q - seeped - next);
    move_pond_loads(rch_pipe_pond_load, j, o, i, 1.0f - passed, passed, q / v, seeped / v, survive);
    float cp = c;
    if (!(c > ceq)) {
      // as clean as the equilibrium or cleaner: nothing settles
    } else if (q <= 0.1f) {
      cp = ceq + (c - ceq) * still;
    } else {
      const float t = has_subbasin ? sub_step_water_temperature(j, i) : 15.0f;
      const float viscosity = 0.01f * (((0.0006f - 0.000003f * t) * t - 0.0469f) * t + 1.7517f);
      const float vs = 61.04f / viscosity * dp * dp;
      const float u = surface > 0.0f ? 100.0f * (q / dt / 60.0f) / surface : 0.0f;
      cp = nt > 0.0f && u > 0.0f ? std::max(ceq, c * std::pow(1.0f + vs / (nt * u), -nt)) : c;
    }
    // The release carries what the pond holds; the water the step leaves keeps the rest (rain
    // brings no sediment, so the pond never holds or hands on more than it received and held).
    m = std::min(next, v - q) * 1.0e-6f * cp;
    route_store_step(2, o, i) = std::max(0.0f, q) + over;
    route_store_step(3, o, i) = std::max(0.0f, q * 1.0e-6f * cp) + over_sed;
    v = next;
  }
  rch_pipe_pond_water_volume(j) = v;
  rch_pipe_pond_sediment_concentration(j) = v > 0.1f && m > 1.0e-6f ? m / v * 1.0e6f : 0.0f;
  book_pond_losses(seeped_day, to_air_day);
  rebuild_day_from_steps(o, n);
}

void route_reach_pond_weir() {
  const int32_t j = command_num1;
  const int32_t o = command_out_store;
  if (rainfall_runoff_routing_option != 3) return;
  if (!pond_operates(rch_weir_pond_start_year(j), rch_weir_pond_start_month(j))) return;
  const float s = ch_slope(2, j);
  const float h = rch_weir_pond_shape_factor(j);
  if (!(s > 0.0f && h > 0.0f)) return;
  const float bottom = rch_weir_pond_stage_height(j, 1);
  const float ponds = static_cast<float>(rch_weir_pond_count(j));
  const float dt = static_cast<float>(step_minutes);
  const int32_t stages = std::clamp(rch_weir_pond_stage_count(j), 0, rch_weir_pond_stage_type.extent(1));
  const bool has_subbasin = j <= sub_step_precip.extent(0);
  const BacteriaSurvival survive = bacteria_step_survival();
  // water below the first stage stays in the pond
  const float dead = bottom * bottom * bottom / (3.0f * s * s * h);
  float v = rch_weir_pond_water_volume(j);
  float m = rch_weir_pond_sediment(j);
  float seeped_day = 0.0f, to_air_day = 0.0f;
  const int32_t n = pond_steps();
  const float pet = step_share_of_day(pet_day, n);
  for (int32_t i = 1; i <= n; ++i) {
    const float vi = v + route_store_step(2, o, i);
    const float mi = m + route_store_step(3, o, i);
    if (!(vi > 1.0e-6f)) continue;
    const float d = std::pow(3.0f * h * vi * s * s, 0.33333f);
    if (!(d > 1.0e-4f)) continue;
    float u = 0.0f;
    if (rch_weir_pond_outflow_method(j) == 0) {
      auto weir = [&](int32_t k) {
        const float head = std::max(0.0f, d - rch_weir_pond_stage_height(j, k));
        return rch_weir_pond_stage_coefficient(j, k) * 110.4f * dt * ponds *
               rch_weir_pond_stage_weir_width(j, k) * std::pow(head, 1.5f);
      };
      for (int32_t k = 1; k <= stages; ++k) {
        if (rch_weir_pond_stage_type(j, k) == 2) {
          const float diameter = rch_weir_pond_stage_diameter(j, k);
          float& top = rch_weir_pond_stage_top_height(j, k);
          top = rch_weir_pond_stage_height(j, k) + diameter;
          if (d > top) {
            u += rch_weir_pond_stage_coefficient(j, k) * ponds * dt * 28.274311f * diameter *
                 diameter * std::sqrt(19.6f * (diameter / 2.0f + d - top));
            continue;
          }
          rch_weir_pond_stage_weir_width(j, k) = 0.667f * diameter;
        }
        u += weir(k);
      }
      u = std::min(u, std::max(0.0f, vi - dead));
    } else if (rch_weir_pond_outflow_method(j) == 1) {
      u = std::max(0.0f, equation_outflow(rch_weir_pond_equation_type(j), d,
                                          rch_weir_pond_equation_constant(j),
                                          rch_weir_pond_equation_coefficient_1(j),
                                          rch_weir_pond_equation_coefficient_2(j),
                                          rch_weir_pond_equation_coefficient_3(j),
                                          rch_weir_pond_equation_exponent(j)) *
                               dt * 60.0f);
    }
    if (u > vi) {
      u = vi;
      v = 0.0f;
      move_pond_loads(rch_weir_pond_load, j, o, i, 1.0f, 0.0f, 1.0f, 0.0f, survive);
    } else {
      const float rain = has_subbasin ? sub_step_precip(j, i) : 0.0f;
      const float surface = 2.0f * h * (d / s) * (d / s) / 3.0f;
      const float wetted = 4.0f * h * d * d / 3.0f + d / (s * h);
      const float seepage = std::max(0.0f, ch_conductivity(2, j) * dt * 10.0f * (wetted / 10000.0f) / 60.0f);
      v = std::max(0.0f, 10.0f * (rain - rch_weir_pond_evaporation_factor(j) * pet) * surface / 10000.0f +
                             vi - u - seepage);
      const float seeped = std::min(seepage, vi - u);
      seeped_day += seeped;
      to_air_day += vi - u - seeped - v;
      book_pond_step_losses(i, seeped, vi - u - seeped - v);
      move_pond_loads(rch_weir_pond_load, j, o, i, 1.0f, 0.0f, u / vi, seeped / vi, survive);
    }
    const float so = mi * u / vi;
    m = std::max(0.0f, mi - so);
    route_store_step(2, o, i) = std::max(0.0f, u);
    route_store_step(3, o, i) = std::max(0.0f, so);
  }
  rch_weir_pond_water_volume(j) = v;
  rch_weir_pond_sediment(j) = m;
  book_pond_losses(seeped_day, to_air_day);
  rebuild_day_from_steps(o, n);
}

}  // namespace velk
