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

// What a stop names: the reach or reservoir, and where the value was found.
enum class Object { Reach, Reservoir };
enum class Place { OutflowSlot, DayElement, Held };

constexpr const char* kReservoirHeld[15] = {
    "the water it holds (m3)", "its sediment concentration", "its day's rain (m3)",
    "its day's evaporation (m3)", "its day's seepage (m3)", "its day's outflow (m3)",
    "its organic N (kg)", "its organic P (kg)", "its nitrate (kg)", "its nitrite (kg)",
    "its ammonium (kg)", "its mineral P (kg)", "its chlorophyll-a (kg)",
    "its pesticide concentration in the water", "its pesticide concentration in the bed"};

// The message, built apart from the checks so that they set up no frame for it. `k` counts from
// 1 (a slot or element) or from 0 (what a reservoir holds); a reach holds only its water.
[[noreturn, gnu::noinline, gnu::cold]] void stop(Object object, Place place, int32_t k, bool quality,
                                                 float value) {
  const int32_t n = command_num1;
  const bool reach = object == Object::Reach;
  const std::string file = source_file(reach ? rch_channel_file_name(n) : res_file_name(n),
                                       reach ? rch_quality_file_name(n) : res_quality_file_name(n),
                                       quality);
  std::string what;
  if (place == Place::OutflowSlot)
    what = "slot " + std::to_string(k) + " of its outflow storage " + std::to_string(command_out_store);
  else if (place == Place::DayElement)
    what = "element " + std::to_string(k) + " of its day values";
  else
    what = reach ? "the water it holds" : kReservoirHeld[k];
  fatal(file, 0,
        std::string(reach ? "reach " : "reservoir ") + std::to_string(n) + ", day " +
            std::to_string(day_of_year) + " of " + std::to_string(current_year) + ": " + what +
            non_finite_words(value) + " (a numerical fault of the program)");
}

// Slot k of the command's outflow storage, when one is not finite.
void check_outflow_storage(Object object) {
  const int32_t o = command_out_store;
  if (o < 1 || o > route_store.extent(1)) return;
  const float* slots = column_slots(route_store, o, 33);
  const int32_t k = first_non_finite(slots, 33) + 1;
  if (k >= 1) stop(object, Place::OutflowSlot, k, quality_slot(k), slots[k - 1]);
}

}  // namespace

void stop_on_non_finite_reach_day() {
  const int32_t r = command_num1;
  if (r < 1 || r > rch_day_values.extent(1)) return;
  check_outflow_storage(Object::Reach);
  // The day record that output.rch prints: elements 8 to 37 are the nutrient, quality and
  // pesticide amounts.
  const float* values = column_slots(rch_day_values, r, 60);
  const int32_t e = first_non_finite(values, 60) + 1;
  if (e >= 1) stop(Object::Reach, Place::DayElement, e, e >= 8 && e <= 37, values[e - 1]);
  const float held = rch_water_storage(r);
  if (!std::isfinite(held)) stop(Object::Reach, Place::Held, 0, false, held);
}

void stop_on_non_finite_reservoir_day() {
  const int32_t j = command_num1;
  if (j < 1 || j > res_volume.extent(0)) return;
  // What the reservoir holds and its day's water terms (kReservoirHeld), then its nutrients and
  // pesticide, from its water-quality file. Its water comes first: a quality value that is not
  // finite in water that is not either is the water's fault, named at the reservoir's file.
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
  constexpr int32_t water_terms = 6;
  const int32_t w = first_non_finite(held.data(), water_terms);
  if (w >= 0) stop(Object::Reservoir, Place::Held, w, false, held[static_cast<std::size_t>(w)]);
  check_outflow_storage(Object::Reservoir);
  const int32_t i = first_non_finite(held.data(), static_cast<int32_t>(held.size()));
  if (i >= 0) stop(Object::Reservoir, Place::Held, i, i >= water_terms, held[static_cast<std::size_t>(i)]);
}

}  // namespace velk
