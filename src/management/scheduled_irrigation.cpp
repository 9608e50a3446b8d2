// Scheduled irrigation from the shallow or the deep aquifer of a subbasin, or from outside the
// modelled water: the depth is limited by what the source holds and by the profile's available
// water capacity, and the source HRUs give it in proportion to their storage.
// Also the application of irrigation water to an HRU that every irrigation shares.
#include <algorithm>

#include "management/irrigation_sources.hpp"
#include "management/management.hpp"
#include "model_state/model_state.hpp"

namespace velk {

namespace {

constexpr int32_t kShallowAquifer = 3;
constexpr int32_t kDeepAquifer = 4;
constexpr int32_t kOutsideSource = 5;

// The HRUs of subbasin s (numbered consecutively); an empty range for an unknown subbasin.
struct HruRange {
  int32_t first = 1;
  int32_t last = 0;
};
HruRange subbasin_hrus(int32_t s) {
  if (s < 1 || s > subbasin_count || !sub_first_hru.in_range(0, s)) return {};
  const int32_t first = std::max(sub_first_hru(s), 1);
  return {first, std::min(first + sub_hru_count(s) - 1, std::min(hru_count, SA_ST.extent(0)))};
}

bool aquifer_source(int32_t source) { return source == kShallowAquifer || source == kDeepAquifer; }

// Calls f with the aquifer's storage and irrigation withdrawal arrays of the source (deep or
// shallow; the arrays lie in the HRU records or in blocks of their own).
template <typename F>
decltype(auto) with_source_arrays(int32_t source, F&& f) {
  return source == kDeepAquifer ? f(hru_deep_aquifer_storage, hru_deep_irrigation_withdrawal)
                                : f(SA_ST, SA_IRR);
}

// Water of one aquifer over the source HRUs (m3), as the irrigation efficiency lets it be used.
float usable_source_volume(const auto& storage, HruRange hrus, float efficiency) {
  float total = 0.0f;
  for (int32_t i = hrus.first; i <= hrus.last; ++i) {
    total += storage(i) * efficiency * 10.0f * hru_area_ha(i);
  }
  return total;
}

}  // namespace

float irrigation_water_available(int32_t j, int32_t source, int32_t number, float efficiency) {
  if (source == kOutsideSource) return ProfileAWC(j);
  if (!aquifer_source(source)) return 0.0f;
  const float area = 10.0f * hru_area_ha(j);
  const float usable = with_source_arrays(source, [&](const auto& storage, const auto&) {
    return usable_source_volume(storage, subbasin_hrus(number), efficiency);
  });
  return area > 0.0f ? std::min(ProfileAWC(j), usable / area) : 0.0f;
}

void withdraw_irrigation_water(int32_t source, int32_t number, float efficiency, float volume) {
  if (!aquifer_source(source)) return;
  with_source_arrays(source, [&](auto& storage, auto& withdrawal) {
    const HruRange hrus = subbasin_hrus(number);
    const float usable = usable_source_volume(storage, hrus, efficiency);
    for (int32_t i = hrus.first; i <= hrus.last; ++i) {
      const float held = storage(i);
      const float area = 10.0f * hru_area_ha(i);
      float taken = usable > 0.01f && area > 0.0f ? (held * area / usable * volume) / area : 0.0f;
      if (held - taken < 0.0f) {
        taken = held;
        storage(i) = 0.0f;
      } else {
        storage(i) = held - taken;
      }
      withdrawal(i) += taken;
    }
  });
}

void apply_scheduled_irrigation() {
  const int32_t j = current_hru;
  const int32_t source = hru_irrigation_source(j);
  const int32_t number = hru_irrigation_source_number(j);
  const float efficiency = hru_irrigation_efficiency(j);
  const float area = 10.0f * hru_area_ha(j);

  // the operation's source serves the automatic irrigation from now on too
  hru_irr_source_default(j) = source;
  hru_irr_source_number_default(j) = number;

  if (source == kShallowAquifer) {
    const HruRange hrus = subbasin_hrus(number);
    for (int32_t i = hrus.first; i <= hrus.last; ++i) {
      if (SA_ST(i) < 1e-6f) SA_ST(i) = 0.0f;
    }
  }
  const float available = irrigation_water_available(j, source, number, efficiency);
  if (!(available > 0.0f)) return;

  const float requested = hru_irr_amount(j) < 1e-6f ? ProfileAWC(j) : hru_irr_amount(j);
  const float depth = std::min(requested, available);
  float volume = area * depth;
  if (pot_fraction(j) > 1e-6f) {
    // the pothole holds its water as a depth over the HRU; the soil gets it from there
    pot_volume(j) += depth;
    volume = area * depth * efficiency;
  } else {
    irrigation_runoff_fraction = hru_auto_irrigation_threshold(j) > 0.0f
                                     ? hru_auto_irrigation_runoff_ratio(j)
                                     : hru_irrigation_runoff_ratio(j);
    apply_irrigation_to_hru(j, depth);
  }

  withdraw_irrigation_water(source, number, efficiency, volume);
  hru_irr_count(j) += 1;
}

void apply_irrigation_to_hru(int32_t hru, float amount) {
  const float applied = (1.0f - irrigation_runoff_fraction) * amount;
  // several applications of one day add up
  hru_irrigation_applied(hru) += applied;
  hru_irrigation_runoff(hru) += irrigation_runoff_fraction * amount;
  if (year_index > skip_years) {
    hru_irrigation_total(hru) += applied;
    hru_irrigation_application_count(hru) += 1;
    hru_month_sums(22, hru) += applied;
  }
}

}  // namespace velk
