// State of the periodic output lines that no other topic holds: the heading tables, the days of
// the period just closed, the HRUs chosen for output, and the HRU day values that the HRU lines
// print (no include guard: see state_macros.hpp).

// Heading tables, built once at start-up: each entry holds one label right-aligned in the
// table's label width (10 or 12 characters), blank-filled to 13.
VELK_ARRAY(FixedText<13>, hru_heading_labels, (78))          // labels of the 78 HRU output columns ("output.hru")
VELK_ARRAY(FixedText<13>, sub_heading_labels, (22))          // labels of the 22 subbasin output columns ("output.sub")
VELK_ARRAY(FixedText<13>, rch_heading_labels, (52))          // labels of the 52 reach output columns ("output.rch"; 47 to 52 printed only when chosen)
VELK_ARRAY(FixedText<13>, res_heading_labels, (43))          // labels of the 43 reservoir output columns ("output.rsv"; 42 and 43 printed only when chosen)
VELK_ARRAY(FixedText<13>, impoundment_heading_labels, (40))  // labels of the 40 impoundment output columns ("output.wtr")
// 1 for every HRU named in the first hru_print_list_count entries of hru_print_list, else 0;
// marked at start-up so that a line writer tests one HRU in one step.
VELK_HRU_ARRAY(int32_t, hru_print_flag, (hru_dim))

// Output schedule.
VELK_SCALAR(int32_t, period_days, 0)  // days simulated in the month or year just closed

// HRU day values of the current HRU that the HRU lines print and no other topic holds, final
// when its day closes.
VELK_SCALAR(float, usle_soil_loss_day, 0.0f)            // USLE soil loss of the day (t/ha)
VELK_SCALAR(float, pond_lateral_in_day, 0.0f)           // lateral flow taken into the HRU pond (mm)
VELK_SCALAR(float, wetland_lateral_in_day, 0.0f)        // lateral flow taken into the HRU wetland (mm)
VELK_SCALAR(float, n_auto_fert_day, 0.0f)               // N of automatic fertilization (kg/ha)
VELK_SCALAR(float, p_auto_fert_day, 0.0f)               // P of automatic fertilization (kg/ha)
VELK_SCALAR(float, n_cont_fert_day, 0.0f)               // N of continuous fertilization (kg/ha)
VELK_SCALAR(float, p_cont_fert_day, 0.0f)               // P of continuous fertilization (kg/ha)
VELK_SCALAR(float, n_grazing_day, 0.0f)                 // N deposited by grazing (kg/ha)
VELK_SCALAR(float, p_grazing_day, 0.0f)                 // P deposited by grazing (kg/ha)
VELK_SCALAR(float, bactp_runoff_day, 0.0f)              // persistent bacteria leaving with surface runoff
VELK_SCALAR(float, bactp_sediment_day, 0.0f)            // persistent bacteria leaving with sediment
