// HRU identity, areas, land surface, pond and wetland parameters and water quality.
VELK_ARRAY(FixedText<5>, hru_subbasin_text, (hru_dim))               // the HRU's subbasin number written as five digits with leading zeros
VELK_ARRAY(FixedText<4>, hru_sequence_text, (hru_dim))               // the HRU's number within its subbasin written as four digits with leading zeros
VELK_HRU_ARRAY(float, hru_anion_exclusion_fraction, (hru_dim))           // fraction of the soil porosity from which anions (nitrate) are excluded, from the soil file
VELK_HRU_ARRAY(float, hru_less_persistent_bacteria_foliage, (hru_dim))   // less persistent bacteria on the foliage
VELK_HRU_ARRAY(float, hru_less_persistent_bacteria_solution, (hru_dim))  // less persistent bacteria in the soil solution of the top layer
VELK_HRU_ARRAY(float, hru_less_persistent_bacteria_sorbed, (hru_dim))    // less persistent bacteria sorbed to the soil of the top layer
VELK_HRU_ARRAY(float, hru_persistent_bacteria_foliage, (hru_dim))        // persistent bacteria on the foliage
VELK_HRU_ARRAY(float, hru_persistent_bacteria_solution, (hru_dim))       // persistent bacteria in the soil solution of the top layer
VELK_HRU_ARRAY(float, hru_persistent_bacteria_sorbed, (hru_dim))         // persistent bacteria sorbed to the soil of the top layer
VELK_HRU_ARRAY(float, pnd_area_volume_coef, (hru_dim))                   // coefficient of the pond's surface area
VELK_HRU_ARRAY(float, pnd_area_volume_exponent, (hru_dim))               // exponent of the pond's area-volume relation (at most 0.9)
VELK_ARRAY(float, wet_area_volume_coef, (hru_dim))                   // coefficient of the wetland's surface area, in the same relation
VELK_ARRAY(float, wet_area_volume_exponent, (hru_dim))               // exponent of the wetland's area-volume relation (at most 0.9)
VELK_HRU_ARRAY(float, hru_runoff_cbod, (hru_dim))                        // carbonaceous oxygen demand concentration of the HRU's water yield today (mg/L)
VELK_ARRAY(float, hru_tributary_length, (hru_dim))                   // tributary channel length of the HRU's subbasin (km)
VELK_HRU_ARRAY(float, hru_runoff_chlorophyll, (hru_dim))                 // chlorophyll-a concentration of the HRU's water yield today
VELK_HRU_ARRAY(float, pnd_chlorophyll_coef, (hru_dim))                   // chlorophyll-a production coefficient of the pond
VELK_ARRAY(float, wet_chlorophyll_coef, (hru_dim))                   // the same coefficient for the wetland
VELK_HRU_ARRAY(float, hru_day_usle_product, (hru_dim))                   // the day's product of the USLE factors and 11.8 that the modified soil-loss equation multiplies by the runoff term
VELK_ARRAY(float, hru_day_length, (hru_dim))                         // day length of the HRU's day (hours)
VELK_HRU_ARRAY(float, hru_detached_sand_fraction, (hru_dim))             // fraction of the HRU's detached sediment in the sand class
VELK_HRU_ARRAY(float, hru_detached_silt_fraction, (hru_dim))             // fraction in the silt class, from the silt content of the top soil layer
VELK_HRU_ARRAY(float, hru_clay_class_fraction, (hru_dim))                // fraction in the clay class, from the clay content of the top soil layer
VELK_HRU_ARRAY(float, hru_small_aggregate_fraction, (hru_dim))           // fraction as small aggregates, from the clay content
VELK_HRU_ARRAY(float, hru_large_aggregate_fraction, (hru_dim))           // fraction as large aggregates: the rest to 1
VELK_HRU_ARRAY(float, hru_runoff_dissolved_oxygen, (hru_dim))            // dissolved oxygen concentration of the HRU's water yield today (mg/L)
VELK_ARRAY(float, hru_sediment_tc_factor, (hru_dim))                 // min(0.95, sqrt(time of concentration of the HRU / that of its subbasin))
VELK_ARRAY(float, hru_nitrogen_enrichment_ratio, (hru_dim))          // enrichment ratio of the organic nitrogen carried with sediment, from the HRU file
VELK_ARRAY(float, hru_phosphorus_enrichment_ratio, (hru_dim))        // enrichment ratio of the phosphorus carried with sediment
VELK_HRU_ARRAY(float, pnd_evaporation_coef, (hru_dim))                   // evaporation coefficient of the pond
VELK_ARRAY(float, wet_evaporation_coef, (hru_dim))                   // the same coefficient for the wetland
VELK_HRU_ARRAY(float, hru_buffer_width, (hru_dim))                       // width of the HRU's edge-of-field filter strip (m), from the management file
VELK_ARRAY(float, hru_filter_strip_bacteria_factor, (hru_dim))       // fraction of the bacteria in runoff and with sediment that passes the filter strip
VELK_ARRAY(float, hru_waterway_manning_n, (hru_dim))                 // Manning's n of the HRU's active grassed waterway
VELK_HRU_ARRAY(float, waterway_flag, (hru_dim))                          // 1.0 while the HRU has an active grassed waterway
VELK_ARRAY(float, hru_waterway_length, (hru_dim))                    // length of the active waterway (km)
VELK_ARRAY(float, hru_waterway_width, (hru_dim))                     // width of the active waterway (m)
VELK_ARRAY(float, hru_waterway_depth, (hru_dim))                     // depth of the active waterway (m)
VELK_ARRAY(float, hru_waterway_slope, (hru_dim))                     // slope of the active waterway (m/m)
VELK_ARRAY(float, hru_waterway_sed_coef, (hru_dim))                  // sediment coefficient of the active waterway
VELK_HRU_ARRAY(float, hru_watershed_fraction, (hru_dim))                 // fraction of the watershed's area in the HRU
VELK_ARRAY(float, hru_subbasin_fraction, (hru_dim))                  // fraction of its subbasin's area in the HRU (1e-7 when the HRU file gives 0 or less)
VELK_HRU_ARRAY(float, hru_area_ha, (hru_dim))                            // area of the HRU (ha)
VELK_HRU_ARRAY(float, hru_area_km2, (hru_dim))                           // area of the HRU (km2)
VELK_ARRAY(float, hru_solar_radiation, (hru_dim))                    // solar radiation of the day (MJ/m2)
VELK_ARRAY(float, hru_max_radiation, (hru_dim))                      // largest possible solar radiation of the day (MJ/m2)
VELK_HRU_ARRAY(float, hru_slope, (hru_dim))                              // mean slope of the HRU (m/m)
VELK_ARRAY(int32_t, hru_subbasin, (hru_dim))                         // number of the subbasin that the HRU belongs to
VELK_ARRAY(int32_t, hru_number_in_subbasin, (hru_dim))               // position of the HRU in its subbasin (1 to the subbasin's HRU count)
VELK_ARRAY(int32_t, hru_subbasin_gis_number, (hru_dim))              // GIS number of the HRU's subbasin, the same for every HRU of the subbasin
VELK_HRU_ARRAY(int32_t, pnd_flood_season_end_month, (hru_dim))           // last month of the pond's flood season (the season may run past December into the next year)
VELK_HRU_ARRAY(int32_t, pnd_flood_season_start_month, (hru_dim))         // first month of the pond's flood season
