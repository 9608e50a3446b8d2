// The routed pesticide in the reach: mixed into the reach water, split into a dissolved and a
// sorbed share, moved between the water and the active bed layer by reaction, volatilization,
// settling, resuspension, diffusion, burial and bed decay, and limited by its solubility; by day
// or by sub-daily step. A reach without a bed (no width, length or active depth) keeps all its
// pesticide in the water.
#include <algorithm>
#include <cmath>

#include "model_state/model_state.hpp"
#include "routing/reach_internal.hpp"
#include "routing/routing.hpp"

namespace velk {

namespace {

// One day or one step of the exchange. Masses in mg, volumes in m3, `share` the part of a day.
struct PesticideInterval {
  float soluble_in = 0.0f;     // Ps
  float sorbed_in = 0.0f;      // Pt
  float start_water = 0.0f;    // water held at the start
  float inflow_water = 0.0f;   // Win
  float evaporated = 0.0f;     // water that leaves as vapour, without its pesticide
  float depth = 0.0f;          // flow depth (m)
  bool exchange = false;       // the outflow is large enough for the exchange processes
  bool daily = true;
  float share = 1.0f;
};

struct PesticideResult {
  bool exchanged = false;
  float dissolved = 0.0f;  // fd
  float sorbed = 0.0f;     // fp
};

// Bed volume of reach r (m3).
float bed_volume(int32_t r) {
  return 1000.0f * ch_width(2, r) * ch_length(r) * rch_bed_active_depth(r);
}

// Moves pesticide of reach r over one interval; the process amounts are added into the reach
// day scalars and the concentrations of water and bed are left for the next interval.
PesticideResult exchange_pesticide(int32_t r, const PesticideInterval& p) {
  PesticideResult out;
  const float vb = bed_volume(r);
  const bool bed = vb > 0.0f && rch_bed_active_depth(r) > 0.0f;
  const float pin = p.soluble_in + p.sorbed_in;
  float mw = rch_pest_conc(r) * p.start_water + pin;
  float mb = bed ? rch_bed_pest_conc(r) * vb : 0.0f;
  if (mw + mb < 1.0e-6f) {
    rch_pest_conc(r) = 0.0f;
    if (bed) rch_bed_pest_conc(r) = 0.0f;
    return out;
  }
  const float d = std::max(0.1f, p.depth);
  const float kd = rch_pest_partition_coefficient(r);
  const float share = p.share;

  if (!p.exchange) {
    if (bed) {
      mb += mw;
      mw = 0.0f;
    }
  } else {
    out.exchanged = true;
    float fd = 1.0f;
    if (pin > 1.0e-6f) {
      if (kd > 0.0f) {
        const float cs = p.daily ? channel_sediment_out / channel_outflow_volume * 1.0e6f : 1.0f;
        fd = 1.0f / (kd * cs + 1.0f);
      } else {
        fd = p.soluble_in / pin;
      }
    }
    const float fp = 1.0f - fd;
    out.dissolved = fd;
    out.sorbed = fp;

    const float k = rch_pest_reaction_rate(r);
    const float reacted = p.daily ? mw * (1.0f - std::exp(-k)) : std::min(mw, k * share * mw);
    mw -= reacted;
    channel_pest_reacted += reacted;

    const float volatilized = std::min(rch_pest_volatilization_rate(r) * share * fd * mw / d,
                                       p.daily ? fd * mw : mw);
    mw -= volatilized;
    channel_pest_volatilized += volatilized;

    if (bed) {
      const float settled = std::min(rch_pest_settling_velocity(r) * share * fp * mw / d,
                                     p.daily ? fp * mw : mw);
      mw -= settled;
      mb += settled;
      channel_pest_settled += settled;

      const float resuspended = std::min(rch_pest_resuspension_velocity(r) * share * mb / d, mb);
      mb -= resuspended;
      mw += resuspended;
      channel_pest_resuspended += resuspended;

      const float diffusion = (mb / (0.5f + kd) - fd * mw) * rch_pest_diffusion_velocity(r) * share / d;
      const float moved = diffusion > 0.0f ? std::min(diffusion, mb) : -std::min(-diffusion, mw);
      mb -= moved;
      mw += moved;
      channel_pest_diffused += moved;

      const float buried =
          std::min(rch_pest_burial_rate(r) * share * mb / rch_bed_active_depth(r), mb);
      mb -= buried;
      channel_pest_buried += buried;

      const float limit = routed_pest_solubility * (p.start_water + p.inflow_water);
      if (fd * mw > limit) {
        const float excess = fd * mw - limit;
        mw -= excess;
        mb += excess;
      }
    }
  }

  if (bed) {
    const float decayed = std::min(rch_bed_pest_reaction_rate(r) * share * mb, mb);
    mb -= decayed;
    channel_bed_pest_decayed += decayed;
  }

  const float volume = p.start_water + p.inflow_water;
  if (volume > 1.0e-6f) {
    rch_pest_conc(r) = mw / volume * evaporation_concentration(volume, p.evaporated);
  } else {
    // no water to hold it: it joins the bed, or without a bed it is lost as reacted
    if (bed)
      mb += mw;
    else
      channel_pest_reacted += mw;
    rch_pest_conc(r) = 0.0f;
  }
  if (bed) rch_bed_pest_conc(r) = mb / vb;
  return out;
}

// The water of the transmission loss takes the water's pesticide with it; the bank's share brings
// it back with its return flow, the deep share carries it below the bed, booked with the burial.
void book_deep_loss(int32_t r, float loss) {
  if (tloss_deep_fraction > 0.0f && loss > 0.0f)
    channel_pest_buried += tloss_deep_fraction * loss * rch_pest_conc(r);
}

}  // namespace

void route_pesticide_daily() {
  const int32_t r = command_num1;
  const int32_t s = command_num2;
  const float f = 1.0f - command_real;
  PesticideInterval p;
  p.inflow_water = route_store(2, s) * f;
  p.soluble_in = route_store(11, s) * f;
  p.sorbed_in = route_store(12, s) * f;
  p.start_water = channel_start_storage;
  p.depth = channel_flow_depth;
  p.evaporated = channel_evaporation;
  p.exchange = channel_outflow_volume / 86400.0f > 0.002f;
  const PesticideResult out = exchange_pesticide(r, p);
  book_deep_loss(r, channel_transmission_loss);
  // The bank's return flow brings back what the transmission loss took, at the reach's
  // concentration, as it does for nitrogen and phosphorus.
  if (out.exchanged) {
    channel_soluble_pest_conc = out.dissolved * rch_pest_conc(r);
    channel_sorbed_pest_conc = out.sorbed * rch_pest_conc(r);
  }
}

void route_pesticide_substeps() {
  const int32_t r = command_num1;
  const int32_t s = command_num2;
  const float f = 1.0f - command_real;
  const int32_t n = routing_step_count();
  const float step_seconds = 60.0f * static_cast<float>(step_minutes);
  PesticideInterval p;
  p.daily = false;
  p.share = static_cast<float>(step_minutes) / 1440.0f;
  for (int32_t k = 1; k <= n; ++k) {
    p.inflow_water = route_store_step(2, s, k) * f;
    p.evaporated = rch_step_evaporation(k);
    p.soluble_in = route_store_step(11, s, k) * f;
    p.sorbed_in = route_store_step(12, s, k) * f;
    p.start_water = rch_step_storage_start(k);
    p.depth = rch_step_flow_depth(k);
    p.exchange = step_seconds > 0.0f && rch_step_outflow(k) / step_seconds > 0.01f;
    const PesticideResult out = exchange_pesticide(r, p);
    book_deep_loss(r, rch_step_transmission_loss(k));
    const bool leaves = out.exchanged && rch_step_outflow(k) > 0.001f;
    rch_step_soluble_pesticide_conc(k) = leaves ? out.dissolved * rch_pest_conc(r) : 0.0f;
    rch_step_sorbed_pesticide_conc(k) = leaves ? out.sorbed * rch_pest_conc(r) : 0.0f;
  }
}

}  // namespace velk
