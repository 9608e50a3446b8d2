// Start-up scalars and tables of the subbasin and HRU readers that no other topic holds
// (no include guard: see state_macros.hpp).
VELK_ARRAY(FixedText<13>, hru_general_file_name, (hru_dim))  // the HRU's general file as its subbasin file names it: the HRU's name in messages
VELK_ARRAY(FixedText<13>, sub_pond_file_name, (subbasin_dim))  // the subbasin's pond file as its subbasin file names it (blank: none): named when its ponds' values stop the run
