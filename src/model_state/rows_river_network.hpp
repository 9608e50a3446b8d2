// River network commands beyond the catalogue.
VELK_ARRAY(float, res_transfer_store, (route_slot_count, reservoir_dim))  // water (m3) and loads moved by transfer commands to reservoir r, taken up by its next reservoir day; slots as the hydrograph storage
VELK_ARRAY(float, hru_day_hydrograph, (route_slot_count, hru_dim))     // the HRU's part of its subbasin's storage column today (slots as the column; slot 1 temperature times water, slots 18 and 19 bacteria counts), kept for subbasins with landscape units
