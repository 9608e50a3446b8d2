// The state rows in allocation order: the extents and run scalars first, then the catalogue
// topics, then the rows that other subsystems keep beyond the catalogue
// (no include guard: see state_macros.hpp). VELK_IN_CATALOGUE tells the registry which is which.
// A VELK_HRU_ARRAY row is an array whose values of one HRU lie in that HRU's records (the values
// an HRU's day reads most); an includer that does not tell it apart takes it as a VELK_ARRAY row.
#ifndef VELK_HRU_ARRAY
#define VELK_HRU_ARRAY(T, name, dims) VELK_ARRAY(T, name, dims)
#define VELK_HRU_ARRAY_IS_PLAIN
#endif
#include "model_state/rows_extents.hpp"
#include "model_state/rows_prescan.hpp"
#include "model_state/rows_scalars.hpp"  // the scalars that the initial values set
#undef VELK_IN_CATALOGUE
#define VELK_IN_CATALOGUE true
#include "model_state/rows_landscape_septic.hpp"
#include "model_state/rows_reaches.hpp"
#include "model_state/rows_subbasins.hpp"
#include "model_state/rows_subbasin_climate.hpp"
#include "model_state/rows_soil_layers.hpp"
#include "model_state/rows_reservoirs.hpp"
#include "model_state/rows_databases.hpp"
#include "model_state/rows_routing.hpp"
#include "model_state/rows_schedule.hpp"
#include "model_state/rows_hru_crops.hpp"
#include "model_state/rows_hru_water.hpp"
#include "model_state/rows_hru_identity.hpp"
#include "model_state/rows_hru_plants.hpp"
#include "model_state/rows_hru_yields.hpp"
#include "model_state/rows_hru_tables.hpp"
#include "model_state/rows_records_basin.hpp"
#include "model_state/rows_steps.hpp"
#include "model_state/rows_practices.hpp"
#include "model_state/rows_soil_carbon.hpp"
#undef VELK_IN_CATALOGUE
#define VELK_IN_CATALOGUE false
#include "model_state/rows_input_routing.hpp"
#include "model_state/rows_input_reach.hpp"
#include "model_state/rows_run_control.hpp"
#include "model_state/rows_climate.hpp"
#include "model_state/rows_input_master.hpp"
#include "model_state/rows_input_hru.hpp"
#include "model_state/rows_land_water.hpp"
#include "model_state/rows_mgt_ops.hpp"
#include "model_state/rows_plant_soil.hpp"
#include "model_state/rows_routing_day.hpp"
#include "model_state/rows_output_lines.hpp"
#include "model_state/rows_land_day.hpp"
#include "model_state/rows_reservoir_day.hpp"
#include "model_state/rows_pass_records.hpp"
#include "model_state/rows_septic.hpp"
#include "model_state/rows_urban_practices.hpp"
#include "model_state/rows_impoundments.hpp"
#include "model_state/rows_river_network.hpp"
#ifdef VELK_HRU_ARRAY_IS_PLAIN
#undef VELK_HRU_ARRAY
#undef VELK_HRU_ARRAY_IS_PLAIN
#endif
