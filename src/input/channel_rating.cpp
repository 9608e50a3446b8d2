// The rating table of a reach's main channel: the trapezoidal section at
// bankfull depth, its flow, velocity and wave celerity at bankfull and at a tenth of it, and the
// storage time constants that the reach routing reads.
#include <cmath>

#include "input/input.hpp"
#include "input/read_helpers.hpp"
#include "model_state/model_state.hpp"
#include "numerics/numerics.hpp"

namespace velk {

namespace {

// Storage time constant (h) of a reach `length_km` long for a wave of `celerity` m/s; 0 when no
// wave moves (a level channel).
float storage_time(float length_km, float celerity) {
  return celerity > 0.0f ? length_km / celerity / 3.6f : 0.0f;
}

// Hydraulic radius of a trapezoid of bottom `b` > 0, side slope `z` and flow depth `d`, and its
// flow area.
float trapezoid_radius(float b, float z, float d, float& area) {
  area = (b + z * d) * d;
  return area / (b + 2.0f * d * std::sqrt(1.0f + z * z));
}

}  // namespace

void init_channel_rating(int32_t reach) {
  const int32_t r = reach;
  check_object_number("", "reach number", r, rch_rating_table.extent(1));
  for (int row = 1; row <= 13; ++row) rch_rating_table(row, r) = 0.0f;

  const float d = ch_depth(r);
  const float w = ch_width(2, r);
  const float n = ch_manning_n(2, r);
  const float s = ch_slope(2, r);
  const float length = ch_length(r);
  // A reach without a main channel (never read, or worn to no width or depth) has no section:
  // its table stays zero.
  if (w <= 0.0f || d <= 0.0f || n <= 0.0f) return;

  // A bottom too narrow for the side slope is half the top width, with steeper sides.
  const float z = channel_side_slope(r);
  float b = w - 2.0f * z * d;
  if (b <= 0.0f) b = 0.5f * w;

  float area = 0.0f;
  const float radius = trapezoid_radius(b, z, d, area);
  rch_rating_table(1, r) = area;
  rch_rating_table(6, r) = b;
  rch_rating_table(7, r) = d;
  rch_rating_table(5, r) = manning_flow(area, radius, n, s);
  const float velocity = manning_flow(1.0f, radius, n, s);
  const float celerity = velocity * 5.0f / 3.0f;
  rch_rating_table(8, r) = velocity;
  rch_rating_table(9, r) = celerity;
  rch_rating_table(10, r) = storage_time(length, celerity);

  float low_area = 0.0f;
  const float low_radius = trapezoid_radius(b, z, 0.1f * d, low_area);
  const float low_velocity = manning_flow(1.0f, low_radius, n, s);
  const float low_celerity = low_velocity * 5.0f / 3.0f;
  rch_rating_table(11, r) = low_velocity;
  rch_rating_table(12, r) = low_celerity;
  rch_rating_table(13, r) = storage_time(length, low_celerity);
}

}  // namespace velk
