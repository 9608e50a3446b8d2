// Running counts of the dimension pre-scan (no include guard: see state_macros.hpp).
VELK_SCALAR(int32_t, next_hru_number, 0)     // number of the first HRU of the subbasin file being scanned
VELK_SCALAR(int32_t, transfer_count, 0)      // transfer (code 4) lines of the routing configuration
VELK_SCALAR(int32_t, save_command_count, 0)  // save (code 9) and save-concentration (code 14) lines
VELK_SCALAR(int32_t, hru_extra_flag, 0)      // 1 when some HRU line carries a positive landscape-unit code
