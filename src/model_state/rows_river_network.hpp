// River network commands beyond the catalogue.
VELK_ARRAY(float, res_transfer_store, (route_slot_count, reservoir_dim))  // water (m3) and loads moved by transfer commands to reservoir r, taken up by its next reservoir day; slots as the hydrograph storage
