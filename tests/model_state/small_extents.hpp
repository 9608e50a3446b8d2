#pragma once
// Extents of a small watershed for the fixtures that allocate the state themselves: one of each
// object and database record, three soil layers, 24 hourly steps, no command beyond two. A
// fixture changes the few it needs before it allocates.
#include "model_state/model_state.hpp"

namespace velk::test {

inline void set_small_watershed_extents() {
  hru_dim = subbasin_dim = reach_dim = reservoir_dim = 1;
  route_store_dim = 1;
  soil_layer_dim = 3;
  year_dim = 3;
  plant_db_dim = tillage_db_dim = pesticide_db_dim = fertilizer_db_dim = urban_db_dim = 1;
  septic_db_dim = 0;
  pesticide_used_dim = 1;
  mgt_op_dim = 4;
  rotation_dim = 2;
  climate_gage_dim = 1;
  fig_cmd6_dim = fig_cmd7_dim = fig_cmd8_dim = fig_cmd10_dim = fig_cmd11_dim = 0;
  fig_cmd13_dim = fig_cmd17_dim = 0;
  forecast_region_dim = 1;
  steps_per_day = 25;
  window_size = 5;
  command_dim = 2;
}

}  // namespace velk::test
