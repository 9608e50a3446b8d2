// First initial-value block: every array starts from zero or blanks over its whole extent, then
// the start values that are not zero (HRU, subbasin, first-read flags), then the run scalars.
#include "model_state/initial_values.hpp"
#include "model_state/model_state.hpp"

namespace velk {

void reset_state_a(bool fresh) {
  if (!fresh) clear_every_state_array();

  // Start values that are not zero.
  hru_tile_no3_lag_term.fill(0.1f);
  hru_climate_water_table_depth.fill(0.8f);
  hru_random_roughness.fill(20.0f);
  hru_auto_fert_stress_threshold.fill(-1.0f);  // no automatic fertilisation until an operation sets it
  hru_irrigation_efficiency.fill(1.0f);
  hru_cn_retention_factor.fill(1.0f);
  hru_water_stress_factor.fill(1.0f);          // no water stress
  hru_wet_day_state.fill(1);                   // every HRU starts after a dry day
  hru_harvest_only_count.fill(1);
  hru_tillage_count.fill(1);
  sched_op_next.fill(1);
  rotation_plant_id.fill(1);                   // every planting slot the allocation made
  sub_monthly_rh_flag.fill(1);
  sub_precip_class.fill(1);                    // the weather-generator reader only raises it
  precip_file_first_read_flag.fill(1);
  temp_file_first_read_flag.fill(1);
  step_record_first_read_flag.fill(1);
  day_record_first_read_flag.fill(1);
  dated_load_first_read_flag.fill(1);
  cmd_flag3.fill(1);                           // a third flag field other than "  0" leaves it at 1

  // The slot counts served as extents at allocation; from here on they are running values.
  rotation_dim = 1;
  mgt_op_dim = 1;

#define VELK_SCALAR_GROUP 1
#define VELK_SCALAR(T, name, init) name = init;
#include "model_state/rows_scalars.hpp"
#undef VELK_SCALAR
#undef VELK_SCALAR_GROUP
}

}  // namespace velk
