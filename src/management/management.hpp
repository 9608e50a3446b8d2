#pragma once
// Management: operations, plant growth, soil nutrients and carbon, pesticides, bacteria, septic.
// What the other subsystems may call.
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>

namespace velk {

// Management schedule and operations ---------------------------------------------------------
// Runs, for `current_hru`, every operation of its schedule that is due: the date operations of
// today, then the heat-unit operations whose fraction is below the plant's (or the year's) heat
// units. The land phase calls it once per HRU and day; run control's year-end pass calls it with
// `year_end_ops_flag` 1, when every heat-unit operation left before the next date operation or
// end-of-year marker runs.
void run_scheduled_operations();
// Runs the operation at the pointer of `current_hru`, writes its line to "output.mgt" and moves
// the pointer on (an end-of-year marker keeps it).
void dispatch_management_operation();

// Handlers of the operations; each works on `current_hru` and the operation scalars.
void apply_planting();
void apply_fertilizer();
void apply_pesticide();
void apply_scheduled_irrigation();
void apply_harvest_and_kill();
void apply_harvest_only();
void apply_kill();
// Shares of the dead roots of `current_hru` per soil layer, into `layer_root_fraction`.
void root_fraction_by_layer();

// Mixes the soil layers of `hru` from the surface down: a tillage with implement `mgt_till_id`
// when `efficiency` is 1e-6 or less, otherwise biological mixing with that efficiency (run
// control calls it at each year end with the HRU's `Biomix`).
void mix_soil_layers(int32_t hru, float efficiency);
// Carbon model 1: raises the tillage disturbance factor of the layers down to the mixing depth
// `depth` (mm); `efficiency` is read and replaced by what is left of it after the layers.
void update_layer_tillage_factor(int32_t hru, float biological_efficiency, float& efficiency,
                                 float depth);

// Shared by the operations that put fertilizer, manure or plant material on the land.
// Share of an application caught by the canopy of leaf area index `lai`.
float foliage_share(float lai);
// Puts `share` of `amount` kg/ha of fertilizer record `fert` into soil layer `layer` of `hru`:
// nitrate, ammonium, soluble P and the organic N and P in the pools of `carbon_model`.
void add_fertilizer_to_layer(int32_t hru, int32_t layer, int32_t fert, float amount, float share);
// The same with the mineral P fraction `mineral_p` in place of the record's.
void add_fertilizer_to_layer(int32_t hru, int32_t layer, int32_t fert, float amount, float share,
                             float mineral_p);
// `surface` of the application into soil layer 1 and the rest into layer 2 (all into layer 1 of
// a one-layer profile), with the mineral P fraction `mineral_p`.
void add_fertilizer_to_top_layers(int32_t hru, int32_t fert, float amount, float surface,
                                  float mineral_p);
// The bacteria of `amount` kg/ha of fertilizer record `fert`: the foliage share to the foliage,
// the rest added to the solution and sorbed pools of the soil surface.
void add_fertilizer_bacteria(int32_t hru, int32_t fert, float amount);
// `amount` kg/ha of manure or fertilizer record `fert` laid on soil layer 1 of `hru`: its mineral
// N and P, and its organic N and P in the pools of `carbon_model` (the manure pools of carbon
// model 1 when `manure_pools`, else the fresh organic pools; the litter pools of model 2).
void add_manure_to_surface(int32_t hru, int32_t fert, float amount, bool manure_pools);
// The watershed fertilizer totals of `amount` kg/ha of record `fert` on `hru`, after the skip
// years.
void add_fertilizer_to_basin_totals(int32_t hru, int32_t fert, float amount);
// Carbon model 2: plant material of `mass` kg/ha holding `nitrogen` kg/ha enters the litter pools
// of soil layer `layer` of `hru`; `mineral_share` of the layer's nitrate and ammonium moves into
// the litter nitrogen with it. `lignin_in_structural`: the lignin goes with the structural share
// only; `whole_mass_lignin_ratio`: the lignin fraction is taken over the unscaled mass.
void add_plant_litter(int32_t hru, int32_t layer, float mass, float nitrogen, float mineral_share,
                      bool lignin_in_structural, bool whole_mass_lignin_ratio);

// One line of "output.mgt" for `current_hru` (written only when `mgt_output_flag` is 1): the
// record `name` and the operation `label`, each right-aligned in 15 characters, columns 1 to 7
// from the HRU's state and the values of `columns` (any of 1 to 24; 17 and 18 are integers).
struct ManagementColumn {
  int column;
  float value;
};
void write_management_line(std::string_view name, std::string_view label,
                           std::span<const ManagementColumn> columns);
void write_management_line(std::string_view name, std::string_view label,
                           std::initializer_list<ManagementColumn> columns = {});
// The " AUTOIRR" line of HRU `hru` irrigated today from source `code` number `number`: columns 1
// to 7, the depth applied after the runoff share in column 9, the source code and number as
// 10-character integers at characters 219-228 and 239-248 (written only when
// `mgt_output_flag` is 1).
// `applied`: the depth (mm) the line prints, the HRU's applied irrigation or what its pothole took.
void write_auto_irrigation_line(int32_t hru, int32_t code, int32_t number, float applied);

// Grazing (one day of a grazing period, ending the period after its days) and burning.
void apply_daily_grazing();
void apply_burn();

// Plants and soil chemistry of the HRU day -----------------------------------------------------
// Called by the land day for `current_hru` (never for a water HRU), in this order.
// Soil cover, then for a growing plant water uptake and growth (with nutrient uptake).
void simulate_plant_day();
// Day-length dormancy of a growing plant; "START-DORM" and "END-DORM" management lines.
void update_plant_dormancy();
// The organic-matter model of `carbon_model`: 0 standard, 1 single pool, 2 multiple pools.
void mineralize_soil_nutrients();
void cycle_soil_carbon_simple();
void cycle_soil_carbon_pools();
// Ammonium to nitrate and to the air, every layer.
void nitrify_and_volatilize();
// Mineral P between solution, active and stable pools: `p_sorption_model` 1 fixed, else dynamic.
void transform_mineral_p_fixed();
void transform_mineral_p_dynamic();
// On a runoff day, after the enrichment ratio: organic N (by carbon model) and P with sediment;
// `source` 0 is the current HRU (the only value used).
void compute_sediment_organic_n_loss(int32_t source);
void compute_sediment_organic_loss_simple(int32_t source);
void compute_sediment_organic_loss_pools(int32_t source);
void compute_sediment_p_loss(int32_t source);
// Every day: rain and dry-deposition N into layer 1, then nitrate and soluble P with the day's
// water, then the quality (chlorophyll-a, CBOD, dissolved oxygen) of the water yield.
void add_rainfall_nitrogen();
void move_nitrate();
void move_soluble_p();
void compute_runoff_water_quality();

// Automatic fertilisation of `current_hru`'s plant on a nitrogen-stressed day.
void apply_auto_fertilizer();

// Called by the land day at fixed points of each HRU's day; each works on `current_hru`.
void apply_auto_irrigation();
void apply_continuous_fertilizer();
void apply_continuous_pesticide();
void simulate_septic_biozone();
void wash_off_pesticide();
void decay_pesticide();
void leach_pesticide();
// Pesticide sorbed to the day's sediment; `source` 0 is the current HRU.
void compute_sorbed_pesticide_loss(int32_t source);
void simulate_land_bacteria();
void compute_urban_runoff_quality_daily();
void compute_urban_runoff_quality_substep();
// Storm load (kg) of constituent k (2 sediment, 3 nitrogen, 4 phosphorus) of `current_hru`'s
// impervious area by the regression equations of its subbasin's annual-precipitation class.
float compute_urban_regression_loads(int32_t& k);

// Irrigation and the land phase ---------------------------------------------------------
// Applies `amount` mm of irrigation to HRU `hru`, of which `irrigation_runoff_fraction` runs
// off; counts it in the HRU's totals once the skip years are over. The routing calls it for water
// taken from reaches and reservoirs.
void apply_irrigation_to_hru(int32_t hru, float amount);
// True when the basin file gives the flow-detachment coefficients of the sub-daily erosion.
// Implemented by the land phase (erosion.cpp), declared here for the urban runoff quality below it.
bool flow_detachment_given();

}  // namespace velk
