// Start-up scalars and tables of the subbasin and HRU readers that no other topic holds
// (no include guard: see state_macros.hpp).
VELK_ARRAY(FixedText<13>, hru_general_file_name, (hru_dim))  // the HRU's general file as its subbasin file names it: the HRU's name in messages
