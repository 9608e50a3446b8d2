// Scalars that run control owns: the pass, the calendar of the day loop and the current HRU
// (no include guard: see state_macros.hpp).
VELK_SCALAR(FixedText<80>, version_text, {})  // version text printed at the top of the report pages, set at entry
VELK_SCALAR(int32_t, pass_count, 1)           // passes of this run, fixed once after start-up
VELK_SCALAR(int32_t, pass_number, 1)          // pass being run, 1 .. pass_count
VELK_SCALAR(int32_t, year_first_day, 1)       // first day of the current year's day loop (day of year)
VELK_SCALAR(int32_t, non_leap_year_flag, 0)   // 0 in a leap year, 1 otherwise: the year has 366 - flag days
VELK_SCALAR(int32_t, day_of_year, 0)          // day of year of the calendar: today during the day, tomorrow after the day's end
VELK_SCALAR(int32_t, current_month, 0)        // month 1-12 of day_of_year
VELK_SCALAR(int32_t, simulated_month, 0)      // month of the day being or last simulated
VELK_SCALAR(int32_t, current_hru, 0)          // the HRU that a called routine works on

// Read by run control and set by readers whose rows are not in the catalogue yet.
VELK_ARRAY(FixedText<13>, precip_file_names, (18))  // precipitation gage file names (blank: not used)
VELK_ARRAY(FixedText<13>, temp_file_names, (18))    // temperature gage file names (blank: not used)
VELK_ARRAY(int32_t, land_use_update_day, (100))     // day of year of each scheduled land-use update (0: none)
VELK_ARRAY(int32_t, land_use_update_year, (100))    // calendar year of each scheduled land-use update
VELK_SCALAR(float, pet_read_day, 0.0f)              // the watershed's potential evapotranspiration of the day, read in (mm)
