// Water processes of the HRU day whose work is on its own branch: one-line empty bodies.
#include "land_phase/land_phase.hpp"

namespace velk {

void compute_albedo() {}
void compute_soil_temperature() {}
void compute_surface_runoff() {}
void percolate_soil_profile() {}
void compute_potential_et() {}
void compute_actual_et() {}
void update_moisture_index() {}
void compute_shallow_groundwater() {}
void compute_deep_aquifer_flow() {}
float compute_groundwater_soluble_p() { return 0.0f; }
void compute_groundwater_nitrate() {}
void withdraw_aquifer_water_use() {}

}  // namespace velk
