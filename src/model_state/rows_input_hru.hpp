// Start-up scalars and tables of the subbasin and HRU readers that no other topic holds
// (no include guard: see state_macros.hpp).
VELK_SCALAR(int32_t, current_hru, 0)            // HRU that the HRU-level readers and the HRU-day routines work on
VELK_SCALAR(float, basin_drain_radius, 0.0f)    // drain radius, default of the HRUs (mm)
VELK_ARRAY(FixedText<4>, urban_db_code, (1000))  // 4-character code of each urban land type, by urban database record
