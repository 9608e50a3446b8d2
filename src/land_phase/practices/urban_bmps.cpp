// The urban stormwater devices of a subbasin's day: the runoff and sediment that its draining
// urban HRUs send to them, step by step, pass through the sedimentation-filtration units and the
// retention-irrigation basins, which give back what they let go (drain outflow and bypass); what
// seeps from them is a depth over the subbasin for the next day's percolation. A day whose last
// rain lies 96 hours back or more leaves every device as it stands.
#include <algorithm>
#include <cmath>

#include "land_phase/land_day_helpers.hpp"
#include "land_phase/land_phase.hpp"
#include "land_phase/practices/urban_bmp_records.hpp"
#include "model_state/model_state.hpp"
#include "platform/file_registry.hpp"

namespace velk {

namespace {

constexpr int kSedFilLines = 77778;
constexpr int kRiLines = 77779;
constexpr int32_t kDevices = 10;

// What the devices of one family took from and gave back to the subbasin's step series.
struct DayTotals {
  float water_taken[kMaxDeviceSteps + 1];
  float sediment_taken[kMaxDeviceSteps + 1];
  float water_back[kMaxDeviceSteps + 1];
  float sediment_back[kMaxDeviceSteps + 1];
};

struct DeviceDay {
  DeviceRecord water;
  DeviceRecord sediment;
};

// A record that receives and lets go nothing today.
void clear_records(int32_t n, DeviceDay& d) {
  for (int32_t i = 1; i <= n; ++i) {
    d.water.in[i] = d.water.out[i] = d.water.bypass[i] = 0.0f;
    d.sediment.in[i] = d.sediment.out[i] = d.sediment.bypass[i] = 0.0f;
  }
}

// The device's share of the step series, counted as taken.
void fill_inflow(int32_t s, int32_t n, float fraction, DeviceDay& d, DayTotals& t) {
  for (int32_t i = 1; i <= n; ++i) {
    d.water.in[i] = sub_step_bmp_runoff(s, i) * fraction;
    d.sediment.in[i] = sub_step_bmp_sediment(s, i) * fraction;
    d.water.out[i] = d.water.bypass[i] = 0.0f;
    d.sediment.out[i] = d.sediment.bypass[i] = 0.0f;
    t.water_taken[i] += d.water.in[i];
    t.sediment_taken[i] += d.sediment.in[i];
  }
}

// A device that does not yet operate lets its whole inflow pass.
void pass_whole_inflow(int32_t n, DeviceDay& d) {
  for (int32_t i = 1; i <= n; ++i) {
    d.water.bypass[i] = d.water.in[i];
    d.sediment.bypass[i] = d.sediment.in[i];
  }
}

void give_back(int32_t n, const DeviceRecord& water, const DeviceRecord& sediment, bool outflow,
               DayTotals& t) {
  for (int32_t i = 1; i <= n; ++i) {
    t.water_back[i] += water.bypass[i] + (outflow ? water.out[i] : 0.0f);
    t.sediment_back[i] += sediment.bypass[i] + (outflow ? sediment.out[i] : 0.0f);
  }
}

// The three water columns (m3) and the three sediment columns (kg) of one step of a device;
// zeros for a part the unit does not have.
void put_columns(OutputFile& out, const DeviceDay* d, int32_t i, float m3_per_mm) {
  if (d == nullptr) {
    for (int c = 0; c < 6; ++c) out.F(0.0f, 12, 3);
    return;
  }
  out.F(d->water.in[i] * m3_per_mm, 12, 3)
      .F(d->water.out[i] * m3_per_mm, 12, 3)
      .F(d->water.bypass[i] * m3_per_mm, 12, 3);
  out.F(d->sediment.in[i] * 1000.0f, 12, 3)
      .F(d->sediment.out[i] * 1000.0f, 12, 3)
      .F(d->sediment.bypass[i] * 1000.0f, 12, 3);
}

// What a device that ran today lost to the air and let into the ground goes into the watershed's
// impounded-water terms (mm over the watershed): its seepage reaches the percolation of the
// subbasin's HRUs the next day, its evaporation leaves the basin.
void book_device_losses(const DeviceRecord& water) {
  if (year_index <= skip_years || !(watershed_ha > 0.0f)) return;
  const float mm_per_m3 = 1.0f / (10.0f * watershed_ha);
  basin_impound_evaporation += water.evaporated * mm_per_m3;
  basin_impound_seepage += water.seeped * mm_per_m3;
}

void put_step_head(OutputFile& out, int32_t i, int32_t s, int32_t k) {
  out.I(current_year, 6).I(day_of_year, 6).I(i, 6).I(s, 6).I(k, 6);
}

void run_sedfil_units(int32_t s, int32_t n, float as, DayTotals& t) {
  static DeviceDay pond, filter;  // working records, reused from unit to unit
  OutputFile* out = find_output(FileKey{kSedFilLines});
  const int32_t units = std::min(sub_sedfil_count(s), kDevices);
  for (int32_t k = 1; k <= units; ++k) {
    const int32_t type = sub_sedfil_type(s, k);
    const bool has_pond = type != 2;
    const bool has_filter = type == 1 || type == 2;
    DeviceDay& first = has_pond ? pond : filter;
    fill_inflow(s, n, sub_sedfil_runoff_fraction(s, k), first, t);
    if (!urban_device_operating(sub_sedfil_start_year(s, k), sub_sedfil_start_month(s, k))) {
      // the filter behind a waiting pond gets nothing, whatever the unit before it had
      if (type == 1) clear_records(n, filter);
      pass_whole_inflow(n, first);
      give_back(n, first.water, first.sediment, false, t);
    } else {
      if (has_pond) {
        route_sedfil_basin(s, k, n, as, pond.water, pond.sediment);
        book_device_losses(pond.water);
      }
      if (type == 1) {
        give_back(n, pond.water, pond.sediment, false, t);
        for (int32_t i = 1; i <= n; ++i) {
          filter.water.in[i] = pond.water.out[i];
          filter.sediment.in[i] = pond.sediment.out[i];
        }
      }
      if (has_filter) {
        settle_and_filter_sediment(s, k, n, as, filter.water, filter.sediment);
        book_device_losses(filter.water);
        give_back(n, filter.water, filter.sediment, true, t);
      } else {
        give_back(n, pond.water, pond.sediment, true, t);
      }
    }
    if (out == nullptr) continue;
    const float m3 = 10.0f * as;
    for (int32_t i = 1; i <= n; ++i) {
      put_step_head(*out, i, s, k);
      put_columns(*out, has_pond ? &pond : nullptr, i, m3);
      put_columns(*out, has_filter ? &filter : nullptr, i, m3);
      out->end_line();
    }
  }
}

void run_ri_basins(int32_t s, int32_t n, float as, DayTotals& t) {
  static DeviceDay basin;
  OutputFile* out = find_output(FileKey{kRiLines});
  const int32_t basins = std::min(sub_ri_count(s), kDevices);
  for (int32_t k = 1; k <= basins; ++k) {
    const float fraction = sub_ri_runoff_fraction(s, k);
    if (fraction == 0.0f) continue;
    fill_inflow(s, n, fraction, basin, t);
    if (urban_device_operating(sub_ri_start_year(s, k), sub_ri_start_month(s, k))) {
      route_ri_basin(s, k, n, as, basin.water, basin.sediment);
      book_device_losses(basin.water);
    } else
      pass_whole_inflow(n, basin);
    // pumped water leaves as irrigation: only the bypass goes back
    give_back(n, basin.water, basin.sediment, false, t);
    if (out == nullptr) continue;
    const float m3 = 10.0f * as;
    for (int32_t i = 1; i <= n; ++i) {
      put_step_head(*out, i, s, k);
      out->F(basin.water.in[i] * m3, 12, 3)
          .F(basin.water.bypass[i] * m3, 12, 3)
          .F(basin.water.out[i] * m3, 12, 3);
      out->F(basin.sediment.in[i] * 1000.0f, 12, 3)
          .F(basin.sediment.bypass[i] * 1000.0f, 12, 3)
          .F(basin.sediment.out[i] * 1000.0f, 12, 3)
          .end_line();
    }
  }
}

}  // namespace

bool urban_device_operating(float start_year, float start_month) {
  const float year = static_cast<float>(current_year);
  return start_year < year || (start_year == year && start_month <= static_cast<float>(current_month));
}

bool urban_devices_idle(int32_t s, int32_t n) { return !(sub_step_hours_since_rain(s, n) < 96.0f); }

RiStepLosses ri_step_losses(int32_t s, int32_t k) {
  const float ab = sub_ri_surface_area(s, k);
  const float dt = static_cast<float>(step_minutes);
  return {dt * sub_ri_evaporation_factor(s, k) * ab * sub_previous_day_pet(s) / 1000.0f / 1440.0f,
          dt * sub_ri_seepage_rate(s, k) * ab / 1000.0f / 60.0f};
}

RiStep ri_drawdown(float v, float planned, RiStepLosses losses) {
  RiStep r{};
  r.pumped = std::min(std::max(0.0f, planned), v);
  r.seeped = std::min(losses.seepage, v - r.pumped);
  r.evaporated = std::min(losses.evaporation, v - r.pumped - r.seeped);
  r.left = std::max(0.0f, v - r.pumped - r.seeped - r.evaporated);
  return r;
}

void route_ri_basin(int32_t s, int32_t k, int32_t n, float subbasin_ha, DeviceRecord& water,
                    DeviceRecord& sediment) {
  const float ab = sub_ri_surface_area(s, k);
  const float vmax = sub_ri_volume(s, k);
  const float fa = 10.0f * subbasin_ha;  // m3 of one mm of the subbasin's step series
  const RiStepLosses losses = ri_step_losses(s, k);
  const float depth = sub_ri_depth(s, k);
  const float plan_area = depth > 0.0f ? vmax / depth : ab;
  float v = sub_ri_water_volume(s, k);
  float c = sub_ri_sediment_concentration(s, k);
  float mass = c * v / 1.0e6f;
  const int32_t pumped_steps = sub_ri_step_pumped_volume.extent(1);
  water.evaporated = water.seeped = 0.0f;
  for (int32_t i = 1; i <= n; ++i) {
    const float si = sediment.in[i];
    const float vin = water.in[i] * fa;
    v += vin;
    float bypass = 0.0f, bypass_sed = 0.0f;
    if (v > vmax) {
      bypass = v - vmax;
      // the overflow carries the inflow's sediment while the inflow covers it, else the
      // basin's mixed water
      if (vin > 0.0f && bypass <= vin)
        bypass_sed = si * bypass / vin;
      else
        bypass_sed = v > 0.0f ? (mass + si) * bypass / v : 0.0f;
      v = vmax;
    }
    mass += si - bypass_sed;
    c = v > 0.0f ? mass / v * 1.0e6f : 0.0f;
    // The plan's pumping has watered the HRUs already: the plan stepped from the same water
    // without the inflow and with the same losses, so the basin holds what it pumps.
    const float planned =
        k <= sub_ri_step_pumped_volume.extent(0) && i <= pumped_steps ? sub_ri_step_pumped_volume(k, i)
                                                                       : 0.0f;
    const RiStep step = ri_drawdown(v, planned, losses);
    const float pumped = step.pumped, seeped = step.seeped, evaporated = step.evaporated;
    v = step.left;
    if (fa > 0.0f) sub_bmp_seepage_day(s) += seeped / fa;
    water.seeped += seeped;
    water.evaporated += evaporated;
    if (c > 12.0f) {
      const float rate =
          plan_area > 0.0f && v > 0.0f ? std::min(134.8f, 41.1f * std::pow(v / plan_area, -0.999f))
                                       : 134.8f;
      c = (c - 12.0f) * std::exp(-rate / static_cast<float>(n)) + 12.0f;
    }
    sediment.out[i] = pumped * c / 1.0e6f;
    sediment.bypass[i] = bypass_sed;
    mass = c * v / 1.0e6f;
    water.bypass[i] = fa > 0.0f ? bypass / fa : 0.0f;
    water.out[i] = fa > 0.0f ? pumped / fa : 0.0f;
  }
  sub_ri_water_volume(s, k) = v;
  sub_ri_sediment_concentration(s, k) = c;
  if (k <= sub_ri_step_losses.extent(0)) {
    sub_ri_step_losses(k, 1) = losses.evaporation;
    sub_ri_step_losses(k, 2) = losses.seepage;
  }
}

void simulate_urban_bmps() {
  const int32_t s = command_num1;
  if (s < 1 || s > sub_sedfil_count.extent(0)) return;
  sub_bmp_seepage_day(s) = 0.0f;
  const int32_t n = std::min(day_step_count(), kMaxDeviceSteps);
  const bool sedfil = sub_sedfil_count(s) > 0;
  const bool ri = sub_ri_count(s) > 0;
  if (n < 1 || !(sedfil || ri) || urban_devices_idle(s, n)) return;
  const float as = watershed_ha * sub_watershed_fraction(s);
  static DayTotals sedfil_day, ri_day;
  for (DayTotals* t : {&sedfil_day, &ri_day}) {
    std::fill_n(t->water_taken, n + 1, 0.0f);
    std::fill_n(t->sediment_taken, n + 1, 0.0f);
    std::fill_n(t->water_back, n + 1, 0.0f);
    std::fill_n(t->sediment_back, n + 1, 0.0f);
  }
  if (sedfil) run_sedfil_units(s, n, as, sedfil_day);
  if (ri) run_ri_basins(s, n, as, ri_day);
  for (int32_t i = 1; i <= n; ++i) {
    sub_step_bmp_runoff(s, i) += sedfil_day.water_back[i] + ri_day.water_back[i] -
                                 sedfil_day.water_taken[i] - ri_day.water_taken[i];
    sub_step_bmp_sediment(s, i) += sedfil_day.sediment_back[i] + ri_day.sediment_back[i] -
                                   sedfil_day.sediment_taken[i] - ri_day.sediment_taken[i];
  }
}

}  // namespace velk
