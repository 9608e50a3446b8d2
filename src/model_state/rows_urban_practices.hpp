// Urban stormwater practices beyond the catalogue (no include guard: see state_macros.hpp).

VELK_ARRAY(float, sub_ri_pump_steps, (subbasin_dim, 10))  // steps over which pumping empties the retention-irrigation basin (drawdown time less 12 h)
