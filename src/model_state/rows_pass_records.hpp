// What a pass records of its inputs and its calendar beyond the catalogue: the forecast regions
// that the forecast file gives, and each calendar month's share of the output years (no include
// guard: see state_macros.hpp).

VELK_ARRAY(int32_t, forecast_region_read_flag, (forecast_dim))  // 1 for every region whose statistics the forecast file holds
VELK_ARRAY(float, month_output_year_share, (12))                // output years of each calendar month: its simulated days over its length, summed over the years
