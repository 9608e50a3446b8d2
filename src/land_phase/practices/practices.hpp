#pragma once
// Scheduled conservation operations and edge-of-field practices (internal to the land phase).
#include <cstdint>

namespace velk {

// Bankfull geometry of the current HRU's grassed waterway from its width, depth, roughness and
// slope, into hru_waterway_rating_table (1 area m2, 5 flow m3/s, 6 bottom width m, 7 depth m,
// 8 velocity m/s, 9 celerity m/s).
void size_grassed_waterway();
// Coarse-fragment factor of the soil-loss product of HRU `h` (layer-1 rock fragments).
float coarse_fragment_factor(int32_t h);

// Pure helpers of the edge-of-field practices.
// Takes `mass` (t) from the particle classes of HRU `h`: large aggregates, sand, small
// aggregates, silt, clay, each down to 0 before the next.
void remove_from_particle_classes(int32_t h, float mass);
// A percentage limited to 0..100.
float clip_percent(float p);

}  // namespace velk
