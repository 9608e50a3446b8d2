// Urban stormwater practices beyond the catalogue (no include guard: see state_macros.hpp).

VELK_ARRAY(float, sub_ri_pump_steps, (subbasin_dim, 10))  // steps over which pumping empties the retention-irrigation basin (drawdown time less 12 h)
VELK_ARRAY(float, rch_weir_pond_load, (route_slot_count, channel_dim))  // what the stage pond's water holds besides sediment, by hydrograph slot (4-7, 11-22) in that slot's unit; step amounts for the bacteria
VELK_ARRAY(float, rch_pipe_pond_load, (route_slot_count, channel_dim))  // the same for the pipe pond's water
