// Residue-management operations and what the edge-of-field practices take out of the HRU yields.
VELK_ARRAY(int32_t, sched_residue_flag, (20, hru_dim))                // switch of a residue-management operation (code 9) in that slot: 1 sets the HRU's minimum surface residue
VELK_ARRAY(float, sched_min_residue, (20, hru_dim))                   // residue that tillage must leave on the surface after a code-9 operation (kg/ha)
VELK_ARRAY(float, hru_practice_sediment_removed, (hru_dim))           // sediment taken out of the HRU's yields by its filter strip, buffer, waterway and removal practice over the pass (t)
VELK_ARRAY(float, hru_practice_nitrogen_removed, (hru_dim))           // organic N and nitrate taken out of the HRU's yields by those practices over the pass (kg N/ha)
VELK_ARRAY(float, hru_practice_phosphorus_removed, (hru_dim))         // organic, sediment-bound and soluble P taken out of the HRU's yields by those practices over the pass (kg P/ha)
VELK_ARRAY(float, hru_practice_pesticide_removed, (hru_dim))          // pesticide taken out of the HRU's yields by those practices over the pass, all pesticides (kg/ha)
VELK_ARRAY(float, hru_practice_bacteria_removed, (hru_dim))           // bacteria taken out of the HRU's runoff and sediment by those practices over the pass (counts)
VELK_HRU_ARRAY(int32_t, sched_op_next_due, (hru_dim))                     // date of the HRU's next scheduled operation as year x 1000 + day, so that the schedule is read only when it is due; 0: not yet looked up, 2147483647: none left
