// State of the water processes of the HRU day that no other topic holds yet (no include guard:
// see state_macros.hpp).

// Day values of the current HRU, from its day set-up to its close (mm over the HRU unless noted).
VELK_SCALAR(float, precip_day, 0.0f)                  // water reaching the ground today: precipitation after interception and snow, with melt and pending irrigation
VELK_SCALAR(float, snowfall_day, 0.0f)                // snowfall of the day, area-weighted over the elevation bands
VELK_SCALAR(float, snowmelt_day, 0.0f)                // snowmelt of the day, area-weighted over the elevation bands
VELK_SCALAR(float, snow_sublimation_day, 0.0f)        // sublimation from the snow pack, summed over the elevation bands
VELK_SCALAR(float, canopy_interception_day, 0.0f)     // net water taken onto the canopy today by interception (negative: excess shed by the canopy)
VELK_SCALAR(float, surq_day, 0.0f)                    // surface runoff reaching the channel today
VELK_SCALAR(float, infiltration_day, 0.0f)            // water entering the soil surface today: precipitation less generated runoff
VELK_SCALAR(float, peak_flow_rate, 0.0f)              // peak rate of the HRU's surface runoff (m3/s)
VELK_SCALAR(float, transmission_loss_day, 0.0f)       // surface runoff lost into the bed of the tributary channel today
VELK_SCALAR(float, crack_flow_day, 0.0f)              // crack volume of the soil profile today
VELK_SCALAR(float, bypass_flow_day, 0.0f)             // infiltration that runs down the cracks today
VELK_SCALAR(float, tile_flow_day, 0.0f)               // tile drain flow of the day
VELK_SCALAR(float, layer_percolation_day, 0.0f)       // percolation out of the soil layer being routed
VELK_SCALAR(float, layer_lateral_flow_day, 0.0f)      // lateral flow out of the soil layer being routed
VELK_SCALAR(float, layer_excess_water, 0.0f)          // water of the layer being routed above field capacity; the tile routine leaves the drainable water above the drains here
VELK_SCALAR(float, pet_day, 0.0f)                     // potential evapotranspiration of the day
VELK_SCALAR(float, max_transpiration, 0.0f)           // largest plant transpiration of the day
VELK_SCALAR(float, canopy_evap_day, 0.0f)             // evaporation of water held on the canopy
VELK_SCALAR(float, soil_evap_day, 0.0f)               // soil evaporation, snow sublimation included
VELK_SCALAR(float, et_day, 0.0f)                      // actual evapotranspiration: transpiration, soil and canopy evaporation
VELK_SCALAR(float, vapor_pressure_deficit, 0.0f)      // vapour pressure deficit of the day (kPa)
VELK_SCALAR(float, albedo_day, 0.0f)                  // albedo of the HRU's surface today (fraction)
VELK_SCALAR(float, revap_day, 0.0f)                   // water moved from the shallow aquifer back to the soil
VELK_SCALAR(float, deep_recharge_day, 0.0f)           // recharge of the deep aquifer
VELK_SCALAR(float, pond_seepage_depth_day, 0.0f)      // seepage of the HRU's pond, as depth over the HRU
VELK_SCALAR(float, wetland_seepage_depth_day, 0.0f)   // seepage of the HRU's wetland, as depth over the HRU
VELK_SCALAR(float, erosion_index_day, 0.0f)           // rainfall erosion index of the day

// Per-HRU values the catalogue lacks.
VELK_HRU_ARRAY(float, hru_pending_irrigation, (hru_dim))            // irrigation that enters the HRU with the day's precipitation (mm)
VELK_ARRAY(int32_t, hru_tillage_accumulation_flag, (hru_dim))   // 1: the day's rainfall energy and rain are added to the sums since tillage
