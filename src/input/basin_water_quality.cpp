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

void read_stream_water_quality_parameters() {
  using enum LineForm;
  if (InputFile* f = find_input(FileKey{101})) {
    int limit_line = 0;
    read_tolerant_items(
        *f, {{Text}, {Value, &stream_wq_line2_option},
             {Value, &algae_growth_limit_option, &limit_line},
             {Value, &chla_algae_ratio, nullptr, &kRatio, "the chlorophyll-a to algae ratio"},
             {Value, &algae_n_fraction, nullptr, &kShare, "the nitrogen fraction of algae"},
             {Value, &algae_p_fraction, nullptr, &kShare, "the phosphorus fraction of algae"},
             {Value, &algae_o2_production, nullptr, &kYield, "the oxygen produced by algal growth"},
             {Value, &algae_o2_uptake, nullptr, &kYield, "the oxygen taken up by algal respiration"},
             {Value, &nh3_oxidation_o2, nullptr, &kYield, "the oxygen taken up by ammonia oxidation"},
             {Value, &no2_oxidation_o2, nullptr, &kYield, "the oxygen taken up by nitrite oxidation"},
             {Value, &algae_max_growth_rate, nullptr, &kRate, "the largest algal growth rate (1/day)"},
             {Value, &algae_respiration_rate, nullptr, &kRate, "the algal respiration rate (1/day)"},
             {Value, &par_fraction, nullptr, &kShare, "the photosynthetically active share of radiation"},
             {Value, &light_half_saturation, nullptr, &kRatio, "the light half-saturation coefficient"},
             {Value, &n_half_saturation, nullptr, &kRatio, "the nitrogen half-saturation constant"},
             {Value, &p_half_saturation, nullptr, &kRatio, "the phosphorus half-saturation constant"},
             {Value, &light_extinction_base, nullptr, &kRatio, "the non-algal light extinction (1/m)"},
             {Value, &algae_self_shading_linear, nullptr, &kRatio, "the linear algal self-shading"},
             {Value, &algae_self_shading_nonlinear, nullptr, &kRatio,
              "the non-linear algal self-shading"},
             {Value, &algae_ammonia_preference, nullptr, &kShare, "the algal preference for ammonia"},
             {Value, &runoff_chla_factor, nullptr, &kRatio,
              "the chlorophyll-a factor of the runoff"}});
    if (algae_growth_limit_option > 3) {
      fatal(f->name(), limit_line,
            "algal growth limitation option " + std::to_string(algae_growth_limit_option) +
                " is not 1 (multiplicative), 2 (limiting nutrient) or 3 (harmonic mean)");
    }
  }
  if (algae_growth_limit_option <= 0) algae_growth_limit_option = 2;
  struct Default {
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
    if (*value <= 0.0f) *value = by;
  }
  light_half_saturation *= 0.06f;
  if (rainfall_runoff_routing_option == 3) {  // hourly routing: rates per hour
    algae_max_growth_rate /= 24.0f;
    algae_respiration_rate /= 24.0f;
  }
  close_file(FileKey{101});
}

}  // namespace velk
