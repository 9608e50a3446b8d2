// Routines of this subsystem whose work is still open: one-line empty bodies.
#include "management/management.hpp"
#include "routing/routing.hpp"

namespace velk {

void apply_daily_grazing() {}
void apply_burn() {}
// Built by the routing; this line goes when the routing's definition is merged.
void apply_irrigation_to_hru(int32_t, float) {}
void apply_auto_irrigation() {}
void apply_continuous_fertilizer() {}
void apply_continuous_pesticide() {}
void simulate_plant_day() {}
void update_plant_dormancy() {}
void mineralize_soil_nutrients() {}
void cycle_soil_carbon_simple() {}
void cycle_soil_carbon_pools() {}
void nitrify_and_volatilize() {}
void transform_mineral_p_dynamic() {}
void transform_mineral_p_fixed() {}
void simulate_septic_biozone() {}
void wash_off_pesticide() {}
void decay_pesticide() {}
void leach_pesticide() {}
void compute_sorbed_pesticide_loss(int32_t) {}
void compute_sediment_organic_n_loss(int32_t) {}
void compute_sediment_organic_loss_simple(int32_t) {}
void compute_sediment_organic_loss_pools(int32_t) {}
void compute_sediment_p_loss(int32_t) {}
void add_rainfall_nitrogen() {}
void move_nitrate() {}
void move_soluble_p() {}
void compute_runoff_water_quality() {}
void simulate_land_bacteria() {}
void compute_urban_runoff_quality_daily() {}
void compute_urban_runoff_quality_substep() {}

}  // namespace velk
