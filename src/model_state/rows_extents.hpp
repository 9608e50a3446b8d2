// Extents set by the pre-scan and the fixed lengths stored by the allocation.
VELK_SCALAR(int32_t, hru_dim, 0)                // HRUs of the watershed
VELK_SCALAR(int32_t, subbasin_dim, 0)           // subbasins
VELK_SCALAR(int32_t, reach_dim, 0)              // reaches, with one spare
