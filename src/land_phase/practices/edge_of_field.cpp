// Edge-of-field practices of the HRU day: the vegetative filter strip, the edge-of-field buffer
// and its nitrate removal, the grassed waterway and fixed removal efficiencies. They scale the
// day's loads (never the water) and count what they take out.
#include <algorithm>
#include <cmath>

#include "land_phase/impoundments/water_body.hpp"
#include "land_phase/land_phase.hpp"
#include "land_phase/practices/practices.hpp"
#include "model_state/model_state.hpp"
#include "numerics/numerics.hpp"

namespace velk {

namespace {

// The HRU's day loads that the practices act on, summed by kind.
struct Loads {
  // Runoff and sediment bacteria stay apart, and persistent from less persistent, because
  // count_removal corrects a separate watershed total for each of the four.
  float sediment = 0.0f, nitrogen = 0.0f, phosphorus = 0.0f, pesticide = 0.0f;
  float bacteria_runoff_p = 0.0f, bacteria_runoff_lp = 0.0f;
  float bacteria_sediment_p = 0.0f, bacteria_sediment_lp = 0.0f;
};

// A practice takes this snapshot before its first change and count_removal takes a second one
// after the last, so the difference is what was removed. A load missing from these sums would be
// reduced without being counted.
Loads current_loads(int32_t h) {
  Loads l;
  l.sediment = hru_sediment_yield(h);
  l.nitrogen = hru_organic_n_yield(h) + hru_surface_no3(h) + hru_lateral_no3(h) + hru_gw_no3(h);
  l.phosphorus = hru_organic_p_yield(h) + hru_sediment_active_p(h) + hru_sediment_stable_p(h) +
                 hru_surface_solp(h) + hru_gw_solp(h);
  // The pesticide arrays are read only for an HRU flagged for pesticides, and the loop stops at
  // the smaller of the pesticide count and the array's first extent. scale_pesticides uses the
  // same bounds, so what it scales is what is counted here.
  if (hru_pesticide_flag(h) == 1) {
    const int32_t n = std::min(pesticide_count, pest_hru_runoff_yield.extent(0));
    for (int32_t k = 1; k <= n; ++k)
      l.pesticide += pest_hru_runoff_yield(k, h) + pest_hru_sediment_yield(k, h);
  }
  // The bacteria loads are single values of the current HRU, not arrays by HRU, so `h` has to be
  // current_hru for the snapshot to be consistent.
  l.bacteria_runoff_p = bactp_runoff_day;
  l.bacteria_runoff_lp = bactlp_runoff_day;
  l.bacteria_sediment_p = bactp_sediment_day;
  l.bacteria_sediment_lp = bactlp_sediment_day;
  return l;
}

// What a practice took out since `before` goes into the HRU's removal sums; the watershed's
// bacteria totals, which already hold the HRU's loads of the day, keep only what leaves it.
void count_removal(int32_t h, const Loads& before) {
  // Call this once, after the last load has been scaled. Each practice brings its own `before`, so
  // several practices on one day add up without counting a removal twice.
  const Loads after = current_loads(h);
  hru_practice_sediment_removed(h) += before.sediment - after.sediment;
  hru_practice_nitrogen_removed(h) += before.nitrogen - after.nitrogen;
  hru_practice_phosphorus_removed(h) += before.phosphorus - after.phosphorus;
  hru_practice_pesticide_removed(h) += before.pesticide - after.pesticide;
  const float runoff_p = before.bacteria_runoff_p - after.bacteria_runoff_p;
  const float runoff_lp = before.bacteria_runoff_lp - after.bacteria_runoff_lp;
  const float sediment_p = before.bacteria_sediment_p - after.bacteria_sediment_p;
  const float sediment_lp = before.bacteria_sediment_lp - after.bacteria_sediment_lp;
  hru_practice_bacteria_removed(h) += runoff_p + runoff_lp + sediment_p + sediment_lp;
  // The HRU sums above grow in every year, while the watershed totals are corrected only after the
  // skipped years. The HRU's watershed fraction weights the correction: 200 removed at a fraction
  // of 0.05 takes 10 off the total.
  if (year_index > skip_years) {
    const float wf = hru_watershed_fraction(h);
    basin_bactp_runoff -= runoff_p * wf;
    basin_bactlp_runoff -= runoff_lp * wf;
    basin_bactp_sediment -= sediment_p * wf;
    basin_bactlp_sediment -= sediment_lp * wf;
  }
}

// Pesticides of the HRU: the dissolved part by `runoff_factor`, the sorbed part by `sediment_factor`.
void scale_pesticides(int32_t h, float runoff_factor, float sediment_factor) {
  if (hru_pesticide_flag(h) != 1) return;
  const int32_t n = std::min(pesticide_count, pest_hru_runoff_yield.extent(0));
  for (int32_t k = 1; k <= n; ++k) {
    pest_hru_runoff_yield(k, h) *= runoff_factor;
    pest_hru_sediment_yield(k, h) *= sediment_factor;
  }
}

void scale_bacteria(float runoff_factor, float sediment_factor) {
  bactp_runoff_day *= runoff_factor;
  bactlp_runoff_day *= runoff_factor;
  bactp_sediment_day *= sediment_factor;
  bactlp_sediment_day *= sediment_factor;
}

// Area-weighted mean of a section percentage over the field: (A1 p1 + A2 p2) / A.
float weighted(float a1, float p1, float a2, float p2, float a) { return (a1 * p1 + a2 * p2) / a; }

}  // namespace

float clip_percent(float p) { return std::max(std::min(p, 100.0f), 0.0f); }

void remove_from_particle_classes(int32_t h, float mass) {
  // Pointers into the model state, so take_in_order changes the yields in place. The order of the
  // array is the order in which the classes are used up.
  float* const classes[5] = {&hru_large_aggregate_yield(h), &hru_sand_yield(h),
                             &hru_small_aggregate_yield(h), &hru_silt_yield(h), &hru_clay_yield(h)};
  take_in_order(classes, mass);
}

void apply_filter_strip() {
  const int32_t h = current_hru;
  const float q = SURQ_GEN(h);
  const float a = hru_area_ha(h);
  const float ratio = hru_filter_strip_area_ratio(h);
  // A strip without a field-to-strip ratio has no size and treats nothing.
  if (q <= 1.0e-4f || a <= 0.0f || ratio <= 0.0f) return;
  // Taken after the early returns and before the first load is scaled; later it would miss part of
  // the removal.
  const Loads before = current_loads(h);
  const float fq = hru_filter_strip_concentrated_fraction(h);
  const float fc = hru_filter_strip_channelized_fraction(h);
  const float sed = hru_sediment_yield(h);
  // The floor keeps the logarithm in runoff_reduction finite for a soil with zero conductivity.
  const float k_sat = std::max(sol_saturated_conductivity(1, h), 1.0e-6f);

  // The field is split in two: a1 drains to 90% of the strip, a2 is the concentrated flow that
  // crosses the other 10%. The channelized part belongs to neither and passes untreated. With a =
  // 100 ha, fq = 0.5, fc = 0.2 and ratio = 40, a1 = 50 and a2 = 40 ha meet s1 = 2.25 and s2 = 0.25
  // ha of strip, and 10 ha go untreated.
  const float a1 = (1.0f - fq) * a, a2 = (1.0f - fc) * fq * a;
  const float s1 = 0.9f * a / ratio, s2 = 0.1f * a / ratio;
  auto runoff_reduction = [&](float ai, float si) {
    return clip_percent(75.8f - 10.8f * std::log(q * ai / si) + 25.9f * std::log(k_sat));
  };
  auto sediment_reduction = [&](float ai, float si, float r) {
    // Sediment load on the section in kg per m2. For 10 t from 100 ha, a section taking 50 ha on
    // 2.25 ha of strip gets 1000 x 50 x 0.1 / 22500 = 0.22 kg/m2.
    const float loading = 1000.0f * ai * (sed / a) / (10000.0f * si);
    return clip_percent(79.0f - 1.04f * loading + 0.213f * r);
  };
  // A section that serves no field area (all of it channelized) removes nothing.
  const float r1 = a1 > 0.0f ? runoff_reduction(a1, s1) : 0.0f;
  const float r2 = a2 > 0.0f ? runoff_reduction(a2, s2) : 0.0f;
  const float sr1 = a1 > 0.0f ? sediment_reduction(a1, s1, r1) : 0.0f;
  const float sr2 = a2 > 0.0f ? sediment_reduction(a2, s2, r2) : 0.0f;
  // Dividing by the whole field area, not by a1 + a2, is what counts the channelized part as zero
  // reduction.
  const float rw = weighted(a1, r1, a2, r2, a);
  const float srw = weighted(a1, sr1, a2, sr2, a);

  hru_sediment_yield(h) = std::max(0.0f, sed * (1.0f - srw / 100.0f));
  // The classes lose what the total loses, so they keep adding up to it.
  remove_from_particle_classes(h, srw * sed / 100.0f);

  // Gives the share that stays. Each section is clipped before averaging, so one section's excess
  // cannot make up for the other. With a1 = 50, a2 = 40, a = 100 and reductions of 60% and 30%,
  // 42% is removed and the factor is 0.58.
  auto factor = [&](float p1, float p2) {
    return 1.0f - weighted(a1, clip_percent(p1), a2, clip_percent(p2), a) / 100.0f;
  };
  hru_organic_n_yield(h) *= factor(0.036f * std::pow(sr1, 1.69f), 0.036f * std::pow(sr2, 1.69f));
  // The constant term means a section with field area removes 39.4% of the nitrate even when its
  // runoff reduction is 0; soluble phosphorus below has the same form with 29.3%.
  hru_surface_no3(h) *= factor(a1 > 0.0f ? 39.4f + 0.584f * r1 : 0.0f, a2 > 0.0f ? 39.4f + 0.584f * r2 : 0.0f);
  const float pp = factor(0.903f * sr1, 0.903f * sr2);
  hru_sediment_active_p(h) *= pp;
  hru_sediment_stable_p(h) *= pp;
  hru_organic_p_yield(h) *= pp;
  hru_surface_solp(h) *= factor(a1 > 0.0f ? 29.3f + 0.51f * r1 : 0.0f, a2 > 0.0f ? 29.3f + 0.51f * r2 : 0.0f);
  scale_pesticides(h, 1.0f - rw / 100.0f, 1.0f - srw / 100.0f);
  scale_bacteria(1.0f - rw / 100.0f, 1.0f - srw / 100.0f);
  count_removal(h, before);
}

void apply_riparian_buffer() {
  const int32_t h = current_hru;
  const Loads before = current_loads(h);
  // The trapping value is a removed fraction from 0 to 1, not a percentage. Total sediment and its
  // five classes take the same factor, so their proportions hold. Lateral and groundwater nitrate
  // are left to reduce_buffer_nitrate.
  const float keep = 1.0f - hru_filter_strip_trapping(h);
  for (float* v : {&hru_organic_n_yield(h), &hru_surface_no3(h), &hru_organic_p_yield(h),
                   &hru_sediment_active_p(h), &hru_sediment_stable_p(h), &hru_surface_solp(h),
                   &hru_sediment_yield(h), &hru_sand_yield(h), &hru_silt_yield(h), &hru_clay_yield(h),
                   &hru_small_aggregate_yield(h), &hru_large_aggregate_yield(h)})
    *v *= keep;
  // Unlike the trapping value, this one is already the share that passes, so it multiplies
  // directly.
  const float pass = hru_filter_strip_bacteria_factor(h);
  scale_bacteria(pass, pass);
  scale_pesticides(h, keep, keep);
  count_removal(h, before);
}

void reduce_buffer_nitrate() {
  const int32_t h = current_hru;
  const Loads before = current_loads(h);
  // The reduction is linear in width and clipped: a width of 10 removes 16.5%, widths below about
  // 2.37 remove nothing and those above about 48.5 remove everything.
  const float keep = 1.0f - clip_percent(2.1661f * hru_buffer_width(h) - 5.1302f) / 100.0f;
  hru_lateral_no3(h) *= keep;
  hru_gw_no3(h) *= keep;
  count_removal(h, before);
}

void route_grassed_waterway() {
  const int32_t h = current_hru;
  const float q = SURQ_GEN(h);
  if (q <= 0.001f) return;
  const Loads before = current_loads(h);
  const float length = hru_waterway_length(h);
  const float dw = hru_waterway_depth(h);
  const float n = hru_waterway_manning_n(h);
  const float slope = hru_waterway_slope(h);
  const float sed = hru_sediment_yield(h);
  // These entries come from size_grassed_waterway, which has to run again after any change of
  // width, depth, roughness or slope.
  const float bank_area = hru_waterway_rating_table(1, h);
  const float bank_flow = hru_waterway_rating_table(5, h);
  const float bottom = hru_waterway_rating_table(6, h);
  const float celerity = hru_waterway_rating_table(9, h);

  // Runoff in mm over km2 gives m3: 10 mm on 0.5 km2 is 5000 m3, so qa is 0.463 m3/s. With tc =
  // 0.5 the peak is 2 x 0.463 / 0.75 = 1.23 m3/s; without a concentration time qa itself serves as
  // the peak.
  const float volume = 1000.0f * hru_area_km2(h) * q;
  const float qa = volume / 10800.0f;
  const float tc = hru_waterway_concentration_time(h);
  const float qp = tc > 0.0f ? 2.0f * qa / (1.5f * tc) : qa;
  // Shared state: code that reads the peak rate after this call gets the waterway's value.
  peak_flow_rate = qp;

  // Bankfull values stand when the peak exceeds the bankfull flow or the channel has no roughness
  // or slope. No bank is then left above the water, so r and sr stay 0 and only settling can
  // remove sediment.
  float a = bank_area, y = dw;
  if (qp <= bank_flow && n > 0.0f && slope > 0.0f) {
    // Flow depth in steps of 1 cm: the first at which the channel carries the peak; the search
    // stops at the bankfull depth, which carries at least the bankfull flow.
    const int32_t steps = std::max(1, static_cast<int32_t>(std::ceil(dw / 0.01f)));
    for (int32_t k = 1; k <= steps; ++k) {
      y = std::min(0.01f * static_cast<float>(k), dw);
      // Side slopes of 8 to 1, with 8.062258 = sqrt(1 + 8 x 8) for the wetted sides.
      // apply_grassed_waterway reduces a depth that leaves no bottom at this slope: width 16 and
      // depth 2 become depth 0.75 and bottom 4.
      a = (8.0f * y + bottom) * y;
      const float radius = a / (bottom + 2.0f * y * 8.062258f);
      if (manning_flow(a, radius, n, slope) >= qp) break;
    }
  }
  const float vegetated = 8060.0005f * length * (dw - y);
  float r = 0.0f, sr = 0.0f;
  if (vegetated > 0.0f) {
    float runoff_loading = 0.0f, sediment_loading = 0.0f;
    if (vegetated > 1.0e-6f) {
      const float filter = 0.2f * vegetated;
      runoff_loading = 1.0e6f * q * hru_area_km2(h) / filter;
      sediment_loading = 1000.0f * sed / filter;
    }
    r = runoff_loading > 0.0f ? clip_percent(95.6f - 10.79f * std::log(runoff_loading)) : 100.0f;
    sr = clip_percent(79.0f - 1.04f * sediment_loading + 0.213f * r);
  }
  // Filtering by the banks comes first; what passes them enters the channel, where the part above
  // the flow's carrying capacity settles. If 6 t pass and the capacity is 4 t, 2 t settle; with a
  // capacity of 8 t nothing does, and the channel adds no sediment of its own.
  const float passing = sed * (1.0f - sr / 100.0f);
  const float u = a > 1.0e-4f ? std::min(celerity, qp / a) : 0.001f;
  const float c = hru_waterway_sed_coef(h);
  const float deposit =
      qa > 1.0e-4f ? std::min(passing, std::max(0.0f, passing - volume * c * std::pow(u, 1.5f))) : 0.0f;
  const float w = std::max(sed, 1.0e-4f);
  // Share of the incoming sediment that leaves after both filtering and settling. With 10 t in, 6
  // t passing and 2 t settled, k = 0.4, so 4 t leave and the classes lose 6 t. Particulate
  // nutrients follow k, dissolved ones follow r.
  const float k = (passing - deposit) / w;
  hru_sediment_yield(h) = w * k;
  remove_from_particle_classes(h, (1.0f - k) * w);
  for (float* v : {&hru_sediment_active_p(h), &hru_sediment_stable_p(h), &hru_organic_p_yield(h),
                   &hru_organic_n_yield(h)})
    *v *= k;
  hru_surface_solp(h) *= 1.0f - r / 100.0f;
  hru_surface_no3(h) *= 1.0f - r / 100.0f;
  scale_pesticides(h, 1.0f - r / 100.0f, 1.0f - sr / 100.0f);
  bactp_runoff_day *= 1.0f - r / 100.0f;
  bactlp_runoff_day *= 1.0f - r / 100.0f;
  bactp_sediment_day *= k;
  bactlp_sediment_day *= k;
  count_removal(h, before);
}

void apply_bmp_removal_efficiencies() {
  const int32_t h = current_hru;
  const Loads before = current_loads(h);
  // The efficiencies are percentages expected within 0 to 100 and are used unclipped.
  // apply_generic_practice sets them to 0 when the practice is off, which makes each factor 1.
  auto keep = [](float p) { return 1.0f - p / 100.0f; };
  hru_sediment_yield(h) *= keep(hru_bmp_sediment_removal(h));
  const float pp = keep(hru_bmp_particulate_p_removal(h));
  hru_sediment_active_p(h) *= pp;
  hru_sediment_stable_p(h) *= pp;
  hru_organic_p_yield(h) *= pp;
  const float sp = keep(hru_bmp_soluble_p_removal(h));
  // Soluble phosphorus and nitrate are also reduced in groundwater here, which the filter strip
  // and the waterway leave alone.
  hru_surface_solp(h) *= sp;
  hru_gw_solp(h) *= sp;
  const float no3 = keep(hru_bmp_nitrate_removal(h));
  hru_surface_no3(h) *= no3;
  hru_lateral_no3(h) *= no3;
  hru_gw_no3(h) *= no3;
  hru_organic_n_yield(h) *= keep(hru_bmp_particulate_n_removal(h));
  const float bacteria = keep(hru_bmp_bacteria_removal(h));
  scale_bacteria(bacteria, bacteria);
  count_removal(h, before);
}

}  // namespace velk
