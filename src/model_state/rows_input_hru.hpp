// Start-up scalars and tables of the subbasin and HRU readers that no other topic holds
// (no include guard: see state_macros.hpp).
VELK_SCALAR(float, basin_drain_radius, 0.0f)    // drain radius, default of the HRUs (mm)
VELK_SCALAR(decltype(std::array<FixedText<4>, 1001>{}), urban_db_code, {})   // 4-character urban land type code, types 1..1000
