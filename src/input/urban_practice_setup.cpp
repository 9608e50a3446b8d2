// Completes the urban stormwater practices of a subbasin before the run: defaults and limits,
// the outlet openings of the stage-outlet pond from their design discharges, the runoff shares of
// the basins and units, and the sizes of the retention-irrigation basins and the
// sedimentation-filtration units from the water-quality volume of the subbasin's urban area,
// reported in "bmp-ri.out" and "bmp-sedfil.out".
#include <algorithm>
#include <cmath>
#include <string>

#include "input/input.hpp"
#include "model_state/model_state.hpp"
#include "platform/file_registry.hpp"
#include "platform/system.hpp"

namespace velk {

namespace {

// Turns the practice data read for the subbasin in day_loop_index into complete, usable values in
// the same shared tables. setup_urban_bmps drives it: the two reach ponds are completed only when
// their flags are 1, then the runoff shares are limited, then basins and units are sized. The
// shares must come first, because the water-quality volume behind the sizes is multiplied by them.
// Sizes that the input gives are kept unless they are too small, and the others are derived. The
// results of the basins and units are also written to reports when those are open.
constexpr int kSedFilReport = 77778;
constexpr int kRiReport = 77779;

// Works on a row of stage depths that its last loop overwrites with running totals, so it must run
// once per set of values read; a second run would take the totals for depths.
void setup_weir_pond(int32_t i) {
  if (rch_weir_pond_start_month(i) < 1) rch_weir_pond_start_month(i) = 1;
  if (rch_weir_pond_start_year(i) < 1001) rch_weir_pond_start_year(i) = current_year;
  if (rch_weir_pond_evaporation_factor(i) <= 0.0f) rch_weir_pond_evaporation_factor(i) = 0.1f;
  rch_weir_pond_shape_factor(i) = std::min(rch_weir_pond_shape_factor(i), 1.0f);
  // At least one pond is needed because the design flows are divided by this count further down.
  if (rch_weir_pond_count(i) < 1) rch_weir_pond_count(i) = 1;
  if (rch_weir_pond_stage_count(i) < 1) rch_weir_pond_stage_count(i) = 1;
  const int32_t n = rch_weir_pond_stage_count(i);
  const float ponds = static_cast<float>(rch_weir_pond_count(i));
  auto depth = [i](int32_t k) { return rch_weir_pond_stage_top_height(i, k); };
  auto coefficient = [i](int32_t k) { return rch_weir_pond_stage_coefficient(i, k); };
  auto& q = rch_weir_pond_stage_design_flow;
  auto& width = rch_weir_pond_stage_weir_width;

  // A missing design discharge comes from the design storm over the subbasin's area.
  const float area = sub_area_km2(i);
  for (int32_t k = 1; k <= n; ++k) {
    if (q(i, k) > 0.0f) continue;
    // With 2 km2, 50 mm and a 60-minute step this gives 2 * 500 * 50 / 3600 = 13.9. A step of 0
    // minutes gives a flow of 0 instead of a division by zero.
    q(i, k) = step_minutes > 0 ? area * 500.0f * rch_weir_pond_stage_design_rain(i, k) /
                                     (static_cast<float>(step_minutes) * 60.0f)
                               : 0.0f;
    if (q(i, k) < 0.0f) {
      console_line("Error.. Could not estimate emergency spillway volume");
      console_line("Please enter necessary data in *.pnd input file");
      console_line("for subbasin : " + std::to_string(i));
    }
  }
  for (int32_t k = 2; k <= n; ++k) q(i, k) /= ponds;

  // crest width that passes discharge `flow` with the water at the top of a stage of depth d
  auto weir_width = [](float flow, float c, float d) {
    // Weir equation solved for the width: a flow of 3.68 with c = 1 and d = 1 needs 3.68 / 1.84 =
    // 2. A stage without depth or coefficient has no capacity and gets width 0, which avoids the
    // division.
    const float capacity = c * 1.84f * std::pow(std::max(d, 0.0f), 1.5f);
    return capacity > 0.0f ? flow / capacity : 0.0f;
  };
  // Stages go upwards from 1 because a derived weir needs the widths already set for the stages
  // below it.
  for (int32_t k = 1; k <= n; ++k) {
    if (rch_weir_pond_stage_size_given_flag(i, k) == 0) {
      if (rch_weir_pond_stage_type(i, k) == 2) {
        const float c = coefficient(k);
        // Type 2 gets a diameter instead of a width. A flow of 2 with c = 0.6 gives (2 * 0.479081
        // / 0.6)^0.4 = 1.21; a coefficient of 0 gives 0.
        rch_weir_pond_stage_diameter(i, k) =
            c > 0.0f ? std::pow(std::max(0.0f, q(i, k) * 0.479081f / c), 0.4f) : 0.0f;
      } else {
        // the lower weirs already pass part of the stage's design flow
        for (int32_t m = 1; m < k; ++m) {
          // The head on lower weir m is the sum of the depths from m up to k: with depths 1 and
          // 0.5, stage 1 sees 1.5 when stage 2 is full.
          float head = 0.0f;
          for (int32_t l = m; l <= k; ++l) head += depth(l);
          // The remainder overwrites the stage's design flow. Once the lower weirs pass it all, it
          // stays at 0 and the width becomes 0 as well.
          q(i, k) = std::max(0.0f, q(i, k) - width(i, m) * coefficient(k) * 1.84f *
                                                 std::pow(std::max(head, 0.0f), 1.5f));
        }
        width(i, k) = weir_width(q(i, k), coefficient(k), depth(k));
      }
    } else if (rch_weir_pond_stage_type(i, k) == 1) {
      // Needs the stage's own depth, so it must come before the totals are formed: ratio 3 and
      // depth 0.5 give a width of 1.5.
      width(i, k) = rch_weir_pond_stage_width_ratio(i, k) * depth(k);
    }
  }
  if (n > 1) {
    // Base heights are built first, while the row still holds single depths. Depths 1, 0.5 and
    // 0.25 with a first base of 0 give bases 0, 1 and 1.5.
    for (int32_t k = 1; k < n; ++k)
      rch_weir_pond_stage_height(i, k + 1) = rch_weir_pond_stage_height(i, k) + depth(k);
    // Runs downwards so that stage k adds the finished total of k + 1: depths 1, 0.5 and 0.25
    // become 1.75, 0.75 and 0.25.
    for (int32_t k = n - 1; k >= 1; --k)
      rch_weir_pond_stage_top_height(i, k) += rch_weir_pond_stage_top_height(i, k + 1);
  }
}

void setup_pipe_pond(int32_t i) {
  if (rch_pipe_pond_start_month(i) < 1) rch_pipe_pond_start_month(i) = 1;
  if (rch_pipe_pond_start_year(i) < 1001) rch_pipe_pond_start_year(i) = current_year;
  if (rch_pipe_pond_seepage_rate(i) <= 0.0f) rch_pipe_pond_seepage_rate(i) = 0.01f;
  float& evaporation = rch_pipe_pond_evaporation_factor(i);
  if (evaporation <= 0.0f) evaporation = 0.01f;
  // A factor above 1 becomes 0.99, while exactly 1 is kept.
  if (evaporation > 1.0f) evaporation = 0.99f;
  // From here on, slope, ratio, length and loss are raised to a floor, while diameter and
  // roughness get a default only when they are not positive.
  rch_pipe_pond_side_slope(i) = std::max(3.0f, rch_pipe_pond_side_slope(i));
  rch_pipe_pond_length_width_ratio(i) = std::max(2.0f, rch_pipe_pond_length_width_ratio(i));
  rch_pipe_pond_pipe_length(i) = std::max(2.0f, rch_pipe_pond_pipe_length(i));
  rch_pipe_pond_entrance_loss(i) = std::max(0.0f, rch_pipe_pond_entrance_loss(i));
  if (rch_pipe_pond_pipe_diameter(i) <= 0.0f) rch_pipe_pond_pipe_diameter(i) = 0.1524f;
  if (rch_pipe_pond_pipe_manning_n(i) <= 0.0f) rch_pipe_pond_pipe_manning_n(i) = 0.012f;
}

// Sums columns 1 to count, so count must not exceed the table's width; an empty set gives 0 and is
// never scaled.
float share_sum(const Array2<float>& fraction, int32_t i, int32_t count) {
  float sum = 0.0f;
  for (int32_t k = 1; k <= count; ++k) sum += fraction(i, k);
  return sum;
}

// Runoff shares that add up to more than 1 are scaled to add up to 1; a set within 1 is kept.
void check_runoff_shares(int32_t i) {
  const int32_t units = std::min(sub_sedfil_count(i), 10);
  const int32_t basins = std::min(sub_ri_count(i), 10);
  const float sf = share_sum(sub_sedfil_runoff_fraction, i, units);
  const float sr = share_sum(sub_ri_runoff_fraction, i, basins);
  // Each set is judged by its own sum: shares of 0.7 in one set and 0.6 in the other pass
  // unchanged, although together they exceed 1.
  if (!(sf > 1.0f || sr > 1.0f)) return;
  for (const char* text : {"", "Urban BMP Warning!!"}) console_line(text);
  console_line("In subbasin " + std::to_string(i));
  for (const char* text : {"The fraction runoff draining to urban BMPs",
                           " are larger than one, so the fraction values",
                           " were automatically reassigned", ""})
    console_line(text);
  // Shares 0.9 and 0.6 add up to 1.5 and become 0.6 and 0.4, keeping their proportion.
  if (sf > 1.0f)
    for (int32_t k = 1; k <= units; ++k) sub_sedfil_runoff_fraction(i, k) /= sf;
  if (sr > 1.0f)
    for (int32_t k = 1; k <= basins; ++k) sub_ri_runoff_fraction(i, k) /= sr;
}

// Water-quality volume (ft3) of a share f of the subbasin's practice-drained urban area; 0 when
// no urban area drains to the practices.
float water_quality_volume(int32_t i, float f, float slope, float intercept) {
  const float urban = sub_bmp_urban_area(i);
  if (!(urban > 0.0f)) return 0.0f;
  // The bracket is a depth in inches, made feet by 12, and 107639.1 is the square feet in a
  // hectare. With 2 ha urban, 1 ha impervious, f = 0.5, slope 1 and intercept 0.3 the depth is 0.8
  // in and the volume about 7176 ft3.
  return ((slope * sub_bmp_impervious_area(i) / urban + intercept) / 12.0f) * 107639.1f * urban * f;
}

// Start month outside 1..12 becomes 1; a start year from 0 to 999 becomes the first year.
void complete_start(float& month, float& year) {
  if (month < 0.0f || month > 12.0f || month == 0.0f) month = 1.0f;
  // Year 999 is replaced, 1000 is kept.
  if ((year < 1000.0f && year > 0.0f) || year == 0.0f) year = static_cast<float>(current_year);
}

// Callers test the result for null, so the sizing goes on when the report is not there.
OutputFile* report(int kind) { return find_output(FileKey{kind}); }

void write_head(OutputFile& out, int32_t i, const char* unit, int32_t k) {
  out.A("Subbasin #:").I(i, 5).end_line();
  out.A(std::string(46, ' ')).end_line();
  out.A(unit, 10).I(k, 5).end_line();
}
void write_size(OutputFile& out, const char* label, float value, const char* unit, int width) {
  out.A(label, 17).F(value, 10, 1).A(unit, width).end_line();
}

void setup_ri_basins(int32_t i) {
  const int32_t basins = std::min(sub_ri_count(i), 10);
  for (int32_t k = 1; k <= basins; ++k) {
    const float f = sub_ri_runoff_fraction(i, k);
    // A basin that takes no runoff is left as read: no size, no pump steps and no report entry.
    if (f == 0.0f) continue;
    // 0.028317 converts cubic feet to cubic metres.
    const float v = water_quality_volume(i, f, 1.8f, 0.6f) * 0.028317f;
    float& volume = sub_ri_volume(i, k);
    float& area = sub_ri_surface_area(i, k);
    float& drawdown = sub_ri_drawdown_hours(i, k);
    // Without given dimensions, the drawdown, seepage and evaporation values read from the file
    // are replaced too.
    if (sub_ri_dimensions_given_flag(i, k) == 0.0f) {
      volume = v;
      sub_ri_depth(i, k) = 1.5f;
      area = v / 1.5f;
      drawdown = 60.0f;
      sub_ri_seepage_rate(i, k) = 2.5f;
      sub_ri_evaporation_factor(i, k) = 0.6f;
    } else {
      // One value below 1 replaces both, so that volume and area stay consistent.
      if (area < 1.0f || volume < 1.0f) {
        // the depth is not known yet: the depth of a sized basin
        volume = v;
        area = v / 1.5f;
      }
      if (drawdown <= 0.0f) drawdown = 72.0f;
      if (sub_ri_seepage_rate(i, k) <= 0.0f) sub_ri_seepage_rate(i, k) = 2.5f;
      if (sub_ri_evaporation_factor(i, k) <= 0.0f) sub_ri_evaporation_factor(i, k) = 0.1f;
      // The depth is at least 1: 300 m3 over 400 m2 gives 0.75 and is stored as 1. The area can
      // still be 0 when no urban area drains to the practices.
      sub_ri_depth(i, k) = area > 0.0f ? std::max(1.0f, volume / area) : 1.0f;
    }
    // pumping empties the basin over the drawdown time less 12 hours, in at least one step
    const float steps =
        step_minutes > 0 ? (drawdown - 12.0f) * 60.0f / static_cast<float>(step_minutes) : 1.0f;
    // A drawdown of 60 h with 60-minute steps gives (60 - 12) * 60 / 60 = 48 steps, so 300 m3 is
    // pumped at 6.25 per step. A drawdown under 12 h would be negative, and the floor of 1 also
    // protects the division below.
    sub_ri_pump_steps(i, k) = std::max(1.0f, steps);
    sub_ri_pump_volume(i, k) = volume / sub_ri_pump_steps(i, k);
    complete_start(sub_ri_start_month(i, k), sub_ri_start_year(i, k));
    if (OutputFile* out = report(kRiReport)) {
      write_head(*out, i, "RI #:", k);
      write_size(*out, "Total volume =", volume, "m^3", 4);
      write_size(*out, "Surface area =", area, "m^2", 4);
      write_size(*out, "Drawdown time =", drawdown, "hr", 3);
      out->A(std::string(17, ' ')).end_line();
    }
  }
}

// The diameter in mm grows with the square root of the area: 200 m2 gives about 36.9, four times
// the area twice that. A negative area counts as 0.
float drain_pipe_diameter(float area) {
  return std::sqrt(std::max(0.0f, area) * 9.797959f / 459010.97f / 3.14159f) * 1000.0f;
}

void setup_sedfil_units(int32_t i) {
  const int32_t units = std::min(sub_sedfil_count(i), 10);
  OutputFile* out = report(kSedFilReport);
  for (int32_t k = 1; k <= units; ++k) {
    if (out != nullptr) write_head(*out, i, "SED-FIL #:", k);
    const float wqv = water_quality_volume(i, sub_sedfil_runoff_fraction(i, k), 1.0f, 0.3f);
    const float v = wqv * 0.028317f;
    int32_t& type = sub_sedfil_type(i, k);
    float& pond_area = sub_sedfil_pond_area(i, k);
    float& filter_area = sub_sedfil_filter_area(i, k);
    float& effective = sub_sedfil_filter_effective_fraction(i, k);
    float& max_ponding = sub_sedfil_filter_max_ponding(i, k);
    if (sub_sedfil_dimensions_given_flag(i, k) == 0) {
      if (out != nullptr) out->A("This SED-FIL size is automatically estimated based on WQV.").end_line();
      if (type == 1 || type == 3) {
        sub_sedfil_pond_volume(i, k) = v;
        pond_area = v / 1.5f;
        sub_sedfil_pond_pipe_diameter(i, k) = drain_pipe_diameter(pond_area);
        // The volume is still in cubic feet here, so the quotient is in square feet and 0.093
        // makes it square metres: 7176 / 16.32 * 0.093 is about 40.9.
        filter_area = (wqv / 16.32f) * 0.093f;
        effective = 1.0f;
      } else {
        filter_area = v;
      }
      sub_sedfil_pond_weir_length(i, k) = 10.0f;
      // Not the final value: the limits below bring the pipe down to 254 at most.
      sub_sedfil_filter_pipe_diameter(i, k) = 1524.0f;
      sub_sedfil_filter_depth(i, k) = 420.0f;
      max_ponding = 1200.0f;
    } else {
      if (type > 3) type = 1;
      if (pond_area < 1.0f) {
        sub_sedfil_pond_volume(i, k) = v;
        pond_area = v / 1.5f;
      }
      if (sub_sedfil_pond_pipe_diameter(i, k) < 0.1f) sub_sedfil_pond_pipe_diameter(i, k) = 152.4f;
      // Must be settled before h is taken, since h enters both filter formulas.
      if (max_ponding < 5.0f) max_ponding = 1200.0f;
      const float h = max_ponding;
      if (filter_area < 1.0f) {
        if (type == 1) {
          // h is in mm and 304.8 makes it feet. With h = 1200 the divisor is about 16.17.
          filter_area = (wqv / (h * 2.33f / 304.8f + 7.0f)) * 0.093f;
          effective = 1.0f;
        } else {
          filter_area = v;
          // With h = 1200 this is 1 / (5.24 + 4), about 0.11.
          effective = 1.0f / (h * 1.33f / 304.8f + 4.0f);
        }
      }
    }
    // A stored diameter counts only when its flag is set; otherwise it is derived again from the
    // area, whatever was stored above.
    const float dp = sub_sedfil_pond_pipe_given_flag(i, k) != 0 ? sub_sedfil_pond_pipe_diameter(i, k)
                                                                : drain_pipe_diameter(pond_area);
    const float df = sub_sedfil_filter_pipe_given_flag(i, k) != 0
                         ? sub_sedfil_filter_pipe_diameter(i, k)
                         : drain_pipe_diameter(filter_area);
    sub_sedfil_pond_pipe_diameter(i, k) = std::max(10.0f, std::min(dp, 254.0f));
    // The filter pipe is never narrower than the pond pipe: dp = 120 and df = 80 give 120 for
    // both.
    sub_sedfil_filter_pipe_diameter(i, k) = std::min(std::max(dp, df), 254.0f);

    sub_sedfil_filter_depth(i, k) = std::max(sub_sedfil_filter_depth(i, k), 100.0f);
    if (sub_sedfil_filter_drain_flag(i, k) > 0) sub_sedfil_filter_drain_flag(i, k) = 1;
    sub_sedfil_filter_conductivity(i, k) = std::max(sub_sedfil_filter_conductivity(i, k), 1.0f);
    // A value below the threshold takes the default rather than the threshold itself: 0.00005
    // becomes 0.02.
    if (sub_sedfil_particle_diameter(i, k) < 0.0001f) sub_sedfil_particle_diameter(i, k) = 0.02f;
    if (sub_sedfil_grain_diameter(i, k) < 0.01f) sub_sedfil_grain_diameter(i, k) = 0.762f;
    if (sub_sedfil_filter_porosity(i, k) < 0.1f) sub_sedfil_filter_porosity(i, k) = 0.45f;
    sub_sedfil_attachment_efficiency(i, k) = std::max(sub_sedfil_attachment_efficiency(i, k), 0.1f);
    sub_sedfil_particle_density(i, k) = std::max(sub_sedfil_particle_density(i, k), 0.5f);
    complete_start(sub_sedfil_start_month(i, k), sub_sedfil_start_year(i, k));
    // The default comes first and type 1 is forced to 1 after it, so a type 1 unit ends at 1
    // whatever was read.
    if (effective == 0.0f) effective = 0.85f;
    if (type == 1) effective = 1.0f;
    // Everything stored for the run is set by this point; what follows only writes the report.
    if (out == nullptr) continue;
    if (type == 1)
      out->A("Full type sed-fil selected", 37).end_line();
    else if (type == 2)
      out->A("Partial type sed-fil selected", 40).end_line();
    else
      out->A("Sedimentation pond only selected", 43).end_line();
    if (type == 1 || type == 3) {
      out->A("Sedimentation pond").end_line();
      write_size(*out, "Total volume =", sub_sedfil_pond_volume(i, k), "m^3", 4);
      write_size(*out, "Surface area =", pond_area, "m^2", 4);
      write_size(*out, "Drain Pipe Dia =", sub_sedfil_pond_pipe_diameter(i, k), "mm", 3);
      out->A(std::string(17, ' ')).end_line();
    }
    if (type == 1 || type == 2) {
      out->A("Sand Filter").end_line();
      write_size(*out, "Surface area =", filter_area, "m^2", 4);
      write_size(*out, "Max ponding =", max_ponding, "mm", 3);
      write_size(*out, "Filter depth =", sub_sedfil_filter_depth(i, k), "mm", 3);
      write_size(*out, "Drain Pipe Dia =", sub_sedfil_filter_pipe_diameter(i, k), "mm", 3);
      out->A(std::string(17, ' ')).end_line();
    }
  }
}

}  // namespace

void setup_urban_bmps() {
  const int32_t i = day_loop_index;
  // An index outside the tables leaves them untouched.
  if (i < 1 || i > sub_ri_count.extent(0)) return;
  if (rch_weir_pond_flag(i) == 1) setup_weir_pond(i);
  if (rch_pipe_pond_flag(i) == 1) setup_pipe_pond(i);
  check_runoff_shares(i);
  setup_ri_basins(i);
  setup_sedfil_units(i);
}

}  // namespace velk
