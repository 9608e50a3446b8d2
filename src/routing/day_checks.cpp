// The stores a reach or reservoir command routed today, checked for values that are NaN or
// infinite. Every input is checked where it is read, so such a value is a numerical fault: the
// run stops naming the reach's or reservoir's file, the day and the value, rather than print or
// route it downstream.
#include <array>
#include <cmath>
#include <string>

#include "model_state/model_state.hpp"
#include "numerics/numerics.hpp"
#include "platform/fatal_error.hpp"
#include "routing/reach_internal.hpp"
#include "routing/routing.hpp"

namespace velk {

namespace {

// Slots of a storage column that carry water quality: nutrients, pesticides, algae, CBOD, oxygen.
bool quality_slot(int32_t k) { return (k >= 4 && k <= 7) || (k >= 11 && k <= 17); }

// The file whose values the quantity comes from: the water-quality file for a quality value when
// the command names one, else the command's own file.
std::string source_file(const FixedText<13>& own, const FixedText<13>& quality, bool is_quality) {
  return std::string(is_quality && !quality.blank() ? quality.trimmed() : own.trimmed());
}

[[noreturn, gnu::noinline, gnu::cold]] void stop(const std::string& file, const std::string& object,
                                                 const std::string& what, float value) {
  fatal(file, 0,
        object + ", day " + std::to_string(day_of_year) + " of " + std::to_string(current_year) +
            ": " + what + non_finite_words(value) + " (a numerical fault of the program)");
}

// Slot k of the command's outflow storage, when one is not finite.
void check_outflow_storage(const FixedText<13>& own, const FixedText<13>& quality,
                           const std::string& object) {
  const int32_t o = command_out_store;
  if (o < 1 || o > route_store.extent(1)) return;
  const float* slots = column_slots(route_store, o, 33);
  const int32_t k = first_non_finite(slots, 33) + 1;
  if (k < 1) return;
  stop(source_file(own, quality, quality_slot(k)), object,
       "slot " + std::to_string(k) + " of its outflow storage " + std::to_string(o), slots[k - 1]);
}

}  // namespace

void stop_on_non_finite_reach_day() {
  const int32_t r = command_num1;
  if (r < 1 || r > rch_day_values.extent(1)) return;
  const FixedText<13>& own = rch_channel_file_name(r);
  const FixedText<13>& quality = rch_quality_file_name(r);
  const std::string object = "reach " + std::to_string(r);
  check_outflow_storage(own, quality, object);
  // The day record that output.rch prints: elements 8 to 37 are the nutrient, quality and
  // pesticide amounts.
  const float* values = column_slots(rch_day_values, r, 60);
  const int32_t e = first_non_finite(values, 60) + 1;
  if (e >= 1)
    stop(source_file(own, quality, e >= 8 && e <= 37), object,
         "element " + std::to_string(e) + " of its day values", values[e - 1]);
  const float held = rch_water_storage(r);
  if (!std::isfinite(held)) stop(source_file(own, quality, false), object, "the water it holds", held);
}

void stop_on_non_finite_reservoir_day() {
  const int32_t j = command_num1;
  if (j < 1 || j > res_volume.extent(0)) return;
  const FixedText<13>& own = res_file_name(j);
  const FixedText<13>& quality = res_quality_file_name(j);
  const std::string object = "reservoir " + std::to_string(j);
  check_outflow_storage(own, quality, object);
  // What the reservoir holds and its day's water terms, then its nutrients and pesticide.
  const std::array<float, 15> held = {res_volume(j),
                                      res_sediment_concentration(j),
                                      reservoir_precipitation,
                                      reservoir_evaporation,
                                      reservoir_seepage,
                                      reservoir_outflow,
                                      res_organic_n(j),
                                      res_organic_p(j),
                                      res_nitrate(j),
                                      res_nitrite(j),
                                      res_ammonium(j),
                                      res_mineral_p(j),
                                      res_chlorophyll_a(j),
                                      res_pesticide_water_concentration(j),
                                      res_pesticide_bed_concentration(j)};
  static constexpr const char* kHeld[15] = {
      "the water it holds (m3)", "its sediment concentration", "its day's rain (m3)",
      "its day's evaporation (m3)", "its day's seepage (m3)", "its day's outflow (m3)",
      "its organic N (kg)", "its organic P (kg)", "its nitrate (kg)", "its nitrite (kg)",
      "its ammonium (kg)", "its mineral P (kg)", "its chlorophyll-a (kg)",
      "its pesticide concentration in the water", "its pesticide concentration in the bed"};
  const int32_t i = first_non_finite(held.data(), static_cast<int32_t>(held.size()));
  if (i >= 0) stop(source_file(own, quality, i >= 6), object, kHeld[i], held[static_cast<std::size_t>(i)]);
}

}  // namespace velk
