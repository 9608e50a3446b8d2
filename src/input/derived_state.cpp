// Derivation of the initial state: run once after the last reader, it turns the watershed as read
// into the quantities the daily simulation works with, in an order fixed by what each step reads
// of the ones before.
#include <cstdint>

#include "input/input.hpp"
#include "model_state/model_state.hpp"
#include "model_state/prescan.hpp"

namespace velk {

void initialize_derived_state() {
  sol_total_organic_carbon.clear();
  check_land_use_update_shares();

  // The routed pesticide becomes its place in the watershed list (0: no HRU uses it, none is
  // routed). A number outside the database can be used by no HRU either.
  if (routed_pesticide > 0)
    routed_pesticide = routed_pesticide <= pest_db_list_index.extent()
                           ? pest_db_list_index(routed_pesticide)
                           : 0;

  int32_t used = 0;
  for (const int32_t flag : pesticide_used_flags) used += flag;
  pesticide_count = used;

  // The chemistry of an HRU reads the rock fragments of layer 1 before its physics replaces them.
  for (int32_t j = 1; j <= hru_count; ++j) {
    check_soil_profile(j);
    day_loop_index = j;
    init_hru_soil_chemistry();
    init_hru_soil_physics();
  }

  init_area_fractions();

  for (int32_t j = 1; j <= hru_count; ++j) {
    basin_initial_soil_water += sol_sw(j) * hru_watershed_fraction(j);
    basin_initial_snow += SNO(j) * hru_watershed_fraction(j);
  }

  scale_hru_tables_by_fraction();
  init_hru_flow_lags();
  init_hru_ponds_wetlands();
}

}  // namespace velk
