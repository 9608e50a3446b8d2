// Stream water-quality file: the in-stream water-quality and pesticide rate constants of one
// reach, their defaults, and day rates turned into hour rates under hourly reach routing.
#include "input/input.hpp"
#include "input/read_helpers.hpp"
#include "model_state/model_state.hpp"

namespace velk {

namespace {

// One line of the file: the value it holds (none for a heading), the replacement it takes when
// at or below `threshold` (`has_default` false: none), and whether it is a rate per hour under
// hourly routing.
struct QualityLine {
  Array1<float>* value;
  bool has_default;
  float threshold;
  float replacement;
  bool hourly;
};

// The file's lines in order.
const QualityLine quality_lines[] = {
  {nullptr, false, 0.0f, 0.0f, false},  // title
  {nullptr, false, 0.0f, 0.0f, false},  // heading
  {&rch_algae_settling_rate, true, 0.0f, 1.0f, true},
  {&rch_benthic_soluble_p_rate, true, 0.0f, 0.05f, true},
  {&rch_benthic_ammonium_rate, true, 0.0f, 0.5f, true},
  {&rch_organic_n_settling_rate, true, 0.0f, 0.05f, true},
  {&rch_organic_p_settling_rate, true, 0.0f, 0.05f, true},
  {&rch_wq_rate_6, true, 0.0f, 2.5f, false},  // lines 8, 9, 14 and 15 are kept, not used
  {&rch_wq_rate_7, true, 0.0f, 2.5f, false},
  {&rch_cbod_deoxygenation_rate, true, 0.0f, 1.71f, true},
  {&rch_reaeration_rate, true, 0.0f, 1.0f, true},
  {&rch_cbod_settling_rate, false, 0.0f, 0.0f, true},
  {&rch_sediment_oxygen_demand_rate, true, 0.0f, 2.0f, true},
  {&rch_wq_rate_12, true, 0.0f, 2.0f, false},
  {&rch_wq_rate_13, true, 0.0f, 1.71f, false},
  {&rch_ammonium_oxidation_rate, true, 0.0f, 0.55f, true},
  {&rch_nitrite_oxidation_rate, true, 0.0f, 1.1f, true},
  {&rch_organic_n_hydrolysis_rate, true, 0.0f, 0.21f, true},
  {&rch_organic_p_mineralization_rate, true, 0.0f, 0.35f, true},
  {nullptr, false, 0.0f, 0.0f, false},  // heading of the pesticide block
  {&rch_pest_reaction_rate, true, 1.0e-6f, 0.007f, false},
  {&rch_pest_volatilization_rate, true, 1.0e-6f, 0.01f, false},
  {&rch_pest_partition_coefficient, true, 1.0e-6f, 0.0f, false},
  {&rch_pest_settling_velocity, true, 1.0e-6f, 1.0f, false},
  {&rch_pest_resuspension_velocity, true, 1.0e-6f, 0.002f, false},
  {&rch_pest_diffusion_velocity, true, 1.0e-6f, 0.001f, false},
  {&rch_bed_pest_conc, true, 1.0e-6f, 0.0f, false},
  {&rch_bed_pest_reaction_rate, true, 1.0e-6f, 0.05f, false},  // decay in the bed (1/day)
  {&rch_pest_burial_rate, true, 1.0e-6f, 0.002f, false},        // burial velocity (m/day)
  {&rch_bed_active_depth, true, 1.0e-6f, 0.03f, false},
};

}  // namespace

void read_stream_water_quality() {
  InputFile& f = opened_input(FileKey{104});
  const int32_t r = current_reach;
  check_object_number(f.name(), "reach number", r, rch_algae_settling_rate.extent(0));

  TolerantReads t(f);
  // Values at or below a line's threshold take its default; above, a rate or velocity this large
  // leaves float in the reach's kinetics. The settling rate of CBOD may be negative (the bed a
  // source), but by no more than the CBOD held a day: a larger source grows it beyond float.
  constexpr AllowedRange with_default = up_to(1.0e6f);
  constexpr AllowedRange signed_rate{-1.0f, 1.0e3f};
  for (const QualityLine& line : quality_lines) {
    if (line.value == nullptr)
      t.text();
    else
      t.value((*line.value)(r), "a rate of the stream water-quality file",
              line.has_default ? with_default : signed_rate);
  }
  const bool hourly_routing = rainfall_runoff_routing_option > 2;
  for (const QualityLine& line : quality_lines) {
    if (line.value == nullptr) continue;
    float& v = (*line.value)(r);
    if (line.has_default && v <= line.threshold) v = line.replacement;
    if (hourly_routing && line.hourly) v /= 24.0f;
  }
  close_file(FileKey{104});
}

}  // namespace velk
