// Basin water-quality file: the in-stream algae, nutrient and oxygen constants of the watershed.
// Every line is optional: what the file leaves out takes its default.
#include <string>

#include "input/input.hpp"
#include "input/read_helpers.hpp"
#include "model_state/model_state.hpp"
#include "platform/fatal_error.hpp"
#include "platform/file_registry.hpp"

namespace velk {

namespace {

// Allowed ranges: every real takes its default at or below 0, so each range starts below it.
constexpr AllowedRange kShare = up_to(1.0f);
constexpr AllowedRange kYield = up_to(100.0f);  // mg O2 per mg
constexpr AllowedRange kRate = up_to(100.0f);
constexpr AllowedRange kRatio = up_to(1.0e3f);

}  // namespace

// Works in three steps whose order matters: values are read as written, anything at or below zero
// is replaced by its default, and only then are units converted. Without an input file the first
// step is skipped, and the defaults apply to whatever the model state holds at or below zero.
// rainfall_runoff_routing_option must already be set when this runs.
void read_stream_water_quality_parameters() {
  using enum LineForm;
  if (InputFile* f = find_input(FileKey{101})) {
    // Keeps the line the option came from, because its check runs only after the whole list has
    // been read.
    int limit_line = 0;
    read_tolerant_items(
        *f, {{Text}, {Value, &stream_wq_line2_option},
             {Value, &algae_growth_limit_option, &limit_line},
             {Value, &chla_algae_ratio, "the chlorophyll-a to algae ratio", kRatio},
             {Value, &algae_n_fraction, "the nitrogen fraction of algae", kShare},
             {Value, &algae_p_fraction, "the phosphorus fraction of algae", kShare},
             {Value, &algae_o2_production, "the oxygen produced by algal growth", kYield},
             {Value, &algae_o2_uptake, "the oxygen taken up by algal respiration", kYield},
             {Value, &nh3_oxidation_o2, "the oxygen taken up by ammonia oxidation", kYield},
             {Value, &no2_oxidation_o2, "the oxygen taken up by nitrite oxidation", kYield},
             {Value, &algae_max_growth_rate, "the largest algal growth rate (1/day)", kRate},
             {Value, &algae_respiration_rate, "the algal respiration rate (1/day)", kRate},
             {Value, &par_fraction, "the photosynthetically active share of radiation", kShare},
             {Value, &light_half_saturation, "the light half-saturation coefficient", kRatio},
             {Value, &n_half_saturation, "the nitrogen half-saturation constant", kRatio},
             {Value, &p_half_saturation, "the phosphorus half-saturation constant", kRatio},
             {Value, &light_extinction_base, "the non-algal light extinction (1/m)", kRatio},
             {Value, &algae_self_shading_linear, "the linear algal self-shading", kRatio},
             {Value, &algae_self_shading_nonlinear, "the non-linear algal self-shading", kRatio},
             {Value, &algae_ammonia_preference, "the algal preference for ammonia", kShare},
             {Value, &runoff_chla_factor, "the chlorophyll-a factor of the runoff", kRatio}});
    // Only the upper end is tested here: 4 ends the run, while 0 or a negative value passes and
    // becomes 2 below.
    if (algae_growth_limit_option > 3) {
      fatal(f->name(), limit_line,
            "algal growth limitation option " + std::to_string(algae_growth_limit_option) +
                " is not 1 (multiplicative), 2 (limiting nutrient) or 3 (harmonic mean)");
    }
  }
  if (algae_growth_limit_option <= 0) algae_growth_limit_option = 2;
  struct Default {
    // A pointer, so that the loop's by-value copy of each entry still writes to the model state
    // itself.
    float* value;
    float by;
  };
  for (auto [value, by] : {Default{&chla_algae_ratio, 50.0f}, Default{&algae_n_fraction, 0.08f},
                           Default{&algae_p_fraction, 0.015f}, Default{&algae_o2_production, 1.6f},
                           Default{&algae_o2_uptake, 2.0f}, Default{&nh3_oxidation_o2, 3.5f},
                           Default{&no2_oxidation_o2, 1.07f}, Default{&algae_max_growth_rate, 2.0f},
                           Default{&algae_respiration_rate, 2.5f}, Default{&par_fraction, 0.3f},
                           Default{&light_half_saturation, 0.75f},
                           Default{&n_half_saturation, 0.02f}, Default{&p_half_saturation, 0.025f},
                           Default{&light_extinction_base, 1.0f},
                           Default{&algae_self_shading_linear, 0.03f},
                           Default{&algae_self_shading_nonlinear, 0.054f},
                           Default{&algae_ammonia_preference, 0.5f},
                           Default{&runoff_chla_factor, 40.0f}}) {
    // A zero written in the file counts as left out: an ammonia preference of 0 becomes 0.5, so
    // none of these constants can be switched off with 0.
    if (*value <= 0.0f) *value = by;
  }
  // Must follow the defaults, which are in the file's unit: 0.75 becomes 0.045. The scaling is in
  // place, so running it again on a value not read afresh would shrink it a second time.
  light_half_saturation *= 0.06f;
  // The defaults are daily rates too, so they have to be filled in before this division: a growth
  // rate of 2.0 per day becomes about 0.083 per hour.
  if (rainfall_runoff_routing_option == 3) {  // hourly routing: rates per hour
    algae_max_growth_rate /= 24.0f;
    algae_respiration_rate /= 24.0f;
  }
  // Outside the block above, so it is reached whether or not a file was found.
  close_file(FileKey{101});
}

}  // namespace velk
