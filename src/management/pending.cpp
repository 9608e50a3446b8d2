// Routines of this subsystem whose work is still open: one-line empty bodies.
#include "management/management.hpp"

namespace velk {

void mix_soil_layers(int32_t, float) {}
void run_scheduled_operations() {}
void apply_auto_fertilizer() {}
void add_plant_litter(int32_t, int32_t, float, float, float, bool, bool) {}
void write_management_line(std::string_view, std::string_view, std::initializer_list<ManagementColumn>) {}

}  // namespace velk
