#pragma once
// What the HRU pond and wetland share (internal to the land phase): their state as one set of
// references, the diversion and return of the HRU's nutrient yields, sediment and nutrient
// settling and the chlorophyll-a and clarity of the water.
#include <cstdint>

namespace velk {

// Takes `amount` from `pools` in their order, each down to 0 before the next; pools are never
// left below 0. Returns what could not be taken.
float take_in_order(float* const (&pools)[5], float amount);

// A pond or wetland of one HRU, as references into the state. Nutrient pools in kg: nitrogen
// (organic, nitrate from surface runoff, lateral flow, groundwater) and phosphorus (organic,
// mineral from runoff and sediment, sediment-bound, soluble from groundwater).
struct WaterBody {
  float& volume;      // m3
  float& sed_conc;    // t/m3
  float* classes[5];  // concentrations (t/m3) in settling order: large aggregates, sand, small aggregates, silt, clay
  float* nitrogen[4];
  float* phosphorus[4];
  float& chla;    // kg
  float& secchi;  // m
};

WaterBody hru_pond(int32_t j);
WaterBody hru_wetland(int32_t j);

// Each pool (first set to 0 when below 1e-6 if `floor_first`) gains its HRU yield (kg/ha) x
// `drained_ha`; the HRU keeps `kept` of each yield.
void divert_nutrients(int32_t j, const WaterBody& w, float kept, float drained_ha, bool floor_first);
// The share `f` of every pool returns to its HRU yield over `area_ha`; the pools keep 1 - f.
void return_nutrients(int32_t j, const WaterBody& w, float f, float area_ha);
// Empties the water body: no water, sediment, nutrients or chlorophyll-a; the class
// concentrations too when `classes`.
void empty_water_body(const WaterBody& w, bool classes);
// Concentration (t/m3) left in suspension: the share `k` of what is above `equilibrium`, never
// more than `c`.
float settled_concentration(float c, float equilibrium, float k);
// Remaining factor of a pool that settles at `rate` (m/day) over `area_ha` from `volume` m3 in
// a day; 0 when no water is left.
float settling_remainder(float rate, float area_ha, float volume);
// Season row (1 inside the HRU's settling season, else 2) of the current month.
int32_t settling_season_row(int32_t j);
// Chlorophyll-a concentration (ug/L) of `water` m3 holding `tp_kg` of phosphorus, with the
// production coefficient `coef`; 0 without water or phosphorus.
float chlorophyll_concentration(float tp_kg, float water, float coef);
// The HRU's step series follow what an impoundment of the day did to its surface runoff and
// sediment: each step keeps the share `kept`, and the day's release of `released_mm` of runoff
// and `released_t` of sediment is spread evenly over the steps. Nothing without steps.
void divert_hru_steps(int32_t j, float kept, float released_mm, float released_t);
// Secchi depth (m) of water with `chla` ug/L of chlorophyll-a; 0 for clear water without algae.
float secchi_depth(float chla, float coef);

}  // namespace velk
