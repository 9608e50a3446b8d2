// Start-up scalars and tables of the subbasin and HRU readers that no other topic holds
// (no include guard: see state_macros.hpp).
