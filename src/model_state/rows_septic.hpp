// Septic systems beyond the catalogue (no include guard: see state_macros.hpp).

VELK_SCALAR(float, basin_septic_restore_n, 0.0f)  // N of restored biozone layers, removed with the old biozone, watershed sum (kg/ha)
VELK_SCALAR(float, basin_septic_restore_p, 0.0f)  // P of restored biozone layers, removed with the old biozone, watershed sum (kg/ha)
