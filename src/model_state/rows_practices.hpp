// Stormwater practices, reach ponds and HRU conservation practices.
VELK_ARRAY(float, route_drainage_area, (route_store_dim))               // area draining to each hydrograph storage (km2), set while the routing configuration is read
VELK_ARRAY(float, route_impervious_area, (route_store_dim))             // impervious area (km2) behind each hydrograph storage
VELK_ARRAY(float, sub_average_cn2, (subbasin_dim))                      // area-weighted mean of the HRUs' moisture-condition-II curve numbers (CN2) over the subbasin
VELK_ARRAY(int32_t, hru_urban_bmp_drain_flag, (hru_dim))                // 1 for an urban HRU whose runoff drains to the subbasin's sedimentation-filtration and retention-irrigation basins
VELK_ARRAY(FixedText<4>, basin_bmp_excluded_urban_types, (30))          // names of urban land types whose HRUs do not drain to the basins, from the basin parameter file
VELK_ARRAY(float, sub_bmp_impervious_area, (subbasin_dim))              // sum over the subbasin's draining urban HRUs of HRU area (ha) x the impervious fraction of its urban land type
VELK_ARRAY(float, sub_bmp_urban_area, (subbasin_dim))                   // sum of the areas (ha) of the subbasin's draining urban HRUs
VELK_ARRAY(float, sub_bmp_seepage_day, (subbasin_dim))                  // water that the subbasin's basins release into the soil during the day
VELK_ARRAY(int32_t, sub_sedfil_count, (subbasin_dim))                   // number of sedimentation-filtration basins of the subbasin
VELK_ARRAY(float, sub_sedfil_runoff_fraction, (subbasin_dim, 10))       // fraction of the subbasin's runoff to the basins that enters this basin
VELK_ARRAY(int32_t, sub_sedfil_dimensions_given_flag, (subbasin_dim, 10))  // 0: the basin's sizes are estimated from the water-quality volume
VELK_ARRAY(int32_t, sub_sedfil_type, (subbasin_dim, 10))                // kind of basin: 1 full (sedimentation pond, then sand filter), 2 partial (sand filter only)
VELK_ARRAY(float, sub_sedfil_start_month, (subbasin_dim, 10))           // month in which the basin starts to operate (a value outside 1-12 means 1)
VELK_ARRAY(float, sub_sedfil_start_year, (subbasin_dim, 10))            // year in which the basin starts to operate (a value from 0 to 999 means the first simulated year)
VELK_ARRAY(float, sub_sedfil_pond_area, (subbasin_dim, 10))             // surface area of the sedimentation pond (m2)
VELK_ARRAY(float, sub_sedfil_pond_volume, (subbasin_dim, 10))           // total volume of the sedimentation pond (m3)
VELK_ARRAY(int32_t, sub_sedfil_pond_pipe_given_flag, (subbasin_dim, 10))  // 0: the pond's drain-pipe diameter is computed from the pond area
VELK_ARRAY(float, sub_sedfil_pond_pipe_diameter, (subbasin_dim, 10))    // diameter of the pond's drain pipe (mm), kept between 10 and 254
VELK_ARRAY(float, sub_sedfil_pond_water_volume, (subbasin_dim, 10))     // water stored in the sedimentation pond (m3)
VELK_ARRAY(float, sub_sedfil_pond_weir_length, (subbasin_dim, 10))      // crest length of the pond's spillway weir (m)
VELK_ARRAY(float, sub_sedfil_pond_seepage_rate, (subbasin_dim, 10))     // seepage rate through the pond bottom (mm/h)
VELK_ARRAY(float, sub_sedfil_pond_sediment_concentration, (subbasin_dim, 10))  // sediment concentration in the pond water (mg/L)
VELK_ARRAY(float, sub_sedfil_pond_equilibrium_sediment_concentration, (subbasin_dim, 10))  // sediment concentration (mg/L) toward which settling lowers the pond's concentration
VELK_ARRAY(float, sub_sedfil_filter_area, (subbasin_dim, 10))           // surface area of the sand filter (m2), estimated from the water-quality volume when missing
VELK_ARRAY(float, sub_sedfil_filter_effective_fraction, (subbasin_dim, 10))  // fraction of the filter area through which water passes (0.85 when 0; 1 for a full basin)
VELK_ARRAY(int32_t, sub_sedfil_filter_pipe_given_flag, (subbasin_dim, 10))  // 0: the filter's drain-pipe diameter is computed from the filter area
VELK_ARRAY(float, sub_sedfil_filter_pipe_diameter, (subbasin_dim, 10))  // diameter of the filter's drain pipe (mm)
VELK_ARRAY(float, sub_sedfil_filter_depth, (subbasin_dim, 10))          // depth of the filter medium (mm), at least 100
VELK_ARRAY(float, sub_sedfil_filter_conductivity, (subbasin_dim, 10))   // hydraulic conductivity of the filter medium (mm/h), at least 1
VELK_ARRAY(float, sub_sedfil_particle_diameter, (subbasin_dim, 10))     // diameter of the suspended particles (mm)
VELK_ARRAY(float, sub_sedfil_grain_diameter, (subbasin_dim, 10))        // grain diameter of the filter medium (mm)
VELK_ARRAY(float, sub_sedfil_filter_max_ponding, (subbasin_dim, 10))    // largest ponding depth over the sand filter (mm)
VELK_ARRAY(float, sub_sedfil_filter_porosity, (subbasin_dim, 10))       // porosity of the filter medium (0.45 when 0.1 or less)
VELK_ARRAY(float, sub_sedfil_particle_density, (subbasin_dim, 10))      // density of the suspended particles (g/cm3), at least 0.5
VELK_ARRAY(float, sub_sedfil_attachment_efficiency, (subbasin_dim, 10))  // attachment efficiency of particles to filter grains, at least 0.1
VELK_ARRAY(int32_t, sub_sedfil_filter_drain_flag, (subbasin_dim, 10))   // 1: filtered water leaves through the filter's drain pipe, limited by the pipe's orifice flow
VELK_ARRAY(float, sub_sedfil_filter_ponded_volume, (subbasin_dim, 10))  // water ponded on top of the sand filter at the end of the day (m3)
VELK_ARRAY(float, sub_sedfil_filter_stored_volume, (subbasin_dim, 10))  // water held in the filter medium at the end of the day (m3), carried like the ponded water
VELK_ARRAY(float, sub_sedfil_filter_last_outflow, (subbasin_dim, 10))   // water that left the filter in the day's last step (m3)
VELK_ARRAY(float, sub_sedfil_filter_sediment, (subbasin_dim, 10))       // sediment held in the water ponded on the filter at the end of the day (t)
VELK_ARRAY(int32_t, sub_sedfil_filter_infiltration_depth, (subbasin_dim, 10))  // cumulative infiltration depth of the wetting front in the filter medium at the end of the day (mm)
VELK_ARRAY(int32_t, rch_weir_pond_flag, (channel_dim))                  // 1 when the reach carries a stage-outlet pond
VELK_ARRAY(int32_t, rch_weir_pond_start_month, (channel_dim))           // month in which the pond starts to operate (below 1 means 1)
VELK_ARRAY(int32_t, rch_weir_pond_start_year, (channel_dim))            // year in which the pond starts to operate (below 1001 means the first simulated year)
VELK_ARRAY(int32_t, rch_weir_pond_count, (channel_dim))                 // number of identical ponds (at least 1)
VELK_ARRAY(int32_t, rch_weir_pond_stage_count, (channel_dim))           // number of outlet stages of the pond (1-10; below 1 means 1)
VELK_ARRAY(int32_t, rch_weir_pond_outflow_method, (channel_dim))        // 0: the outflow passes the stages' weirs and orifices
VELK_ARRAY(int32_t, rch_weir_pond_equation_type, (channel_dim))         // form of the stage-discharge equation, with h the water depth (m) and the coefficients below
VELK_ARRAY(float, rch_weir_pond_evaporation_factor, (channel_dim))      // evaporation from the pond surface as a fraction of the potential evapotranspiration (0.1 when 0 or less)
VELK_ARRAY(float, rch_weir_pond_overflow_weir_width, (channel_dim))     // width (m) of the weir flow over the top of the outlet structure when the water rises above the top of the last, weir-type stage
VELK_ARRAY(float, rch_weir_pond_shape_factor, (channel_dim))            // shape factor c of the pond in its volume-depth relation volume = depth^3 / (3 x c x S^2)
VELK_ARRAY(float, rch_weir_pond_equation_constant, (channel_dim))       // coefficient c0 of the stage-discharge equation
VELK_ARRAY(float, rch_weir_pond_equation_exponent, (channel_dim))       // coefficient e of forms 1 and 5
VELK_ARRAY(float, rch_weir_pond_equation_coefficient_1, (channel_dim))  // coefficient c1
VELK_ARRAY(float, rch_weir_pond_equation_coefficient_2, (channel_dim))  // coefficient c2 (form 4)
VELK_ARRAY(float, rch_weir_pond_equation_coefficient_3, (channel_dim))  // coefficient c3 (form 4)
VELK_ARRAY(float, rch_weir_pond_water_volume, (channel_dim))            // water stored in the pond at the end of the day (m3)
VELK_ARRAY(float, rch_weir_pond_sediment, (channel_dim))                // sediment stored in the pond at the end of the day (t)
VELK_ARRAY(int32_t, rch_weir_pond_stage_type, (channel_dim, 10))        // outlet of each stage: 1 weir, 2 orifice
VELK_ARRAY(int32_t, rch_weir_pond_stage_size_given_flag, (channel_dim, 10))  // 0: the set-up sizes the stage's opening (orifice diameter or weir width) for its design flow
VELK_ARRAY(float, rch_weir_pond_stage_width_ratio, (channel_dim, 10))   // ratio of a weir stage's crest width to its height range, used when the stage's size is given
VELK_ARRAY(float, rch_weir_pond_stage_top_height, (channel_dim, 10))    // height range of the stage (m) as read
VELK_ARRAY(float, rch_weir_pond_stage_diameter, (channel_dim, 10))      // diameter of an orifice stage (m)
VELK_ARRAY(float, rch_weir_pond_stage_design_rain, (channel_dim, 10))   // design rainfall of the stage: when rch_weir_pond_stage_design_flow is 0 or less the set-up replaces that flow by 500 x route_drainage_area at the subbasin's number (km2) x this value / (60 x step_minutes)
VELK_ARRAY(float, rch_weir_pond_stage_coefficient, (channel_dim, 10))   // discharge coefficient that multiplies the stage's weir or orifice flow
VELK_ARRAY(float, rch_weir_pond_stage_design_flow, (channel_dim, 10))   // design outflow of the stage (m3/s) for which an unsized opening is dimensioned
VELK_ARRAY(float, rch_weir_pond_stage_weir_width, (channel_dim, 10))    // crest width of a weir stage (m)
VELK_ARRAY(float, rch_weir_pond_stage_height, (channel_dim, 10))        // height of the stage's bottom (crest or invert) above the pond bottom (m)
VELK_ARRAY(float, sub_ri_runoff_fraction, (subbasin_dim, 10))           // fraction of the subbasin's runoff to the basins that enters this retention-irrigation basin
VELK_ARRAY(float, sub_ri_dimensions_given_flag, (subbasin_dim, 10))     // 0: the basin is sized from the water-quality volume
VELK_ARRAY(float, sub_ri_start_month, (subbasin_dim, 10))               // month in which the basin starts to operate (a value outside 1-12 means 1)
VELK_ARRAY(float, sub_ri_start_year, (subbasin_dim, 10))                // year in which the basin starts to operate (a value from 0 to 999 means the first simulated year)
VELK_ARRAY(float, sub_ri_surface_area, (subbasin_dim, 10))              // surface area of the basin (m2)
VELK_ARRAY(float, sub_ri_volume, (subbasin_dim, 10))                    // total volume of the basin (m3)
VELK_ARRAY(float, sub_ri_water_volume, (subbasin_dim, 10))              // water stored in the basin (m3)
VELK_ARRAY(float, sub_ri_seepage_rate, (subbasin_dim, 10))              // seepage rate through the basin bottom (mm/h)
VELK_ARRAY(float, sub_ri_drawdown_hours, (subbasin_dim, 10))            // drawdown time of the basin (h)
VELK_ARRAY(float, sub_ri_evaporation_factor, (subbasin_dim, 10))        // evaporation from the basin surface as a fraction of the potential evapotranspiration (0.1 when 0 or less)
VELK_ARRAY(float, sub_ri_depth, (subbasin_dim, 10))                     // depth of the basin (m): 1.5 when sized, otherwise volume / area, at least 1
VELK_ARRAY(FixedText<4>, sub_ri_excluded_urban_types, (subbasin_dim, 30))  // names of urban land types whose HRUs do not receive the pumped water
VELK_ARRAY(int32_t, sub_ri_excluded_type_count, (subbasin_dim))         // number of names read into sub_ri_excluded_urban_types (0: no list)
VELK_HRU_ARRAY(int32_t, hru_ri_irrigated_flag, (hru_dim))                   // 1 when the HRU receives the water pumped from its subbasin's retention-irrigation basins
VELK_ARRAY(float, sub_ri_irrigated_area, (subbasin_dim))                // sum of the pervious areas (km2: HRU area x (1 - impervious fraction)) of the subbasin's irrigated HRUs
VELK_ARRAY(float, sub_ri_step_pumped_total, (step_dim))                 // water pumped from all retention-irrigation basins of the current subbasin in each step (m3)
VELK_ARRAY(float, hru_ri_step_irrigation, (step_dim))                   // depth of pumped water given to the current irrigated HRU in each step (mm)
VELK_ARRAY(float, sub_ri_pump_volume, (subbasin_dim, 10))               // water pumped from the basin in one step (m3)
VELK_ARRAY(float, sub_ri_sediment_concentration, (subbasin_dim, 10))    // sediment concentration of the basin water at the end of the day (mg/L)
VELK_ARRAY(int32_t, sub_ri_count, (subbasin_dim))                       // number of retention-irrigation basins of the subbasin
VELK_ARRAY(float, sub_ri_step_pumped_volume, (10, step_dim))            // water pumped from basin k of the current subbasin in each step (m3)
VELK_ARRAY0(float, sub_step_hours_since_rain, (subbasin_dim, step_dim + 1))  // hours since the last rain at the end of each step; element 0 holds the previous day's last step
VELK_ARRAY(float, sub_ri_step_losses, (10, std::max(step_dim, 2)))      // per basin k of the current subbasin (m3)
VELK_ARRAY(int32_t, rch_pipe_pond_flag, (channel_dim))                  // 1 when the reach carries a pipe-outlet pond
VELK_ARRAY(int32_t, rch_pipe_pond_start_month, (channel_dim))           // month in which the pond starts to operate (below 1 means 1)
VELK_ARRAY(int32_t, rch_pipe_pond_start_year, (channel_dim))            // year in which the pond starts to operate (below 1001 means the first simulated year)
VELK_ARRAY(int32_t, rch_pipe_pond_dimensions_given_flag, (channel_dim))  // 0: the pond is sized from its drainage area and impervious share
VELK_ARRAY(int32_t, rch_pipe_pond_outflow_method, (channel_dim))        // 1: the outflow follows the stage-discharge equation of rch_pipe_pond_equation_type
VELK_ARRAY(int32_t, rch_pipe_pond_equation_type, (channel_dim))         // form of the stage-discharge equation, the same five forms as rch_weir_pond_equation_type
VELK_ARRAY(float, rch_pipe_pond_permanent_volume, (channel_dim))        // volume of the permanent pool (m3)
VELK_ARRAY(float, rch_pipe_pond_permanent_depth, (channel_dim))         // depth of the permanent pool (m)
VELK_ARRAY(float, rch_pipe_pond_side_slope, (channel_dim))              // side slope of the pond (horizontal per vertical), in the volume-depth relation volume
VELK_ARRAY(float, rch_pipe_pond_length_width_ratio, (channel_dim))      // length / bottom-width ratio of the pond
VELK_ARRAY(float, rch_pipe_pond_detention_depth, (channel_dim))         // depth of the extended-detention storage above the permanent pool (m)
VELK_ARRAY(float, rch_pipe_pond_settling_factor, (channel_dim))         // performance factor of the pond's settling
VELK_ARRAY(float, rch_pipe_pond_evaporation_factor, (channel_dim))      // evaporation from the pond surface as a fraction of the subbasin's potential evapotranspiration
VELK_ARRAY(float, rch_pipe_pond_equation_constant, (channel_dim))       // coefficient c0 of the stage-discharge equation
VELK_ARRAY(float, rch_pipe_pond_equation_exponent, (channel_dim))       // coefficient e of forms 1 and 5
VELK_ARRAY(float, rch_pipe_pond_equation_coefficient_1, (channel_dim))  // coefficient c1
VELK_ARRAY(float, rch_pipe_pond_equation_coefficient_2, (channel_dim))  // coefficient c2
VELK_ARRAY(float, rch_pipe_pond_equation_coefficient_3, (channel_dim))  // coefficient c3
VELK_ARRAY(float, rch_pipe_pond_pipe_diameter, (channel_dim))           // diameter of the outlet pipe (m)
VELK_ARRAY(float, rch_pipe_pond_pipe_length, (channel_dim))             // length of the outlet pipe (m)
VELK_ARRAY(float, rch_pipe_pond_pipe_manning_n, (channel_dim))          // Manning's n of the outlet pipe
VELK_ARRAY(float, rch_pipe_pond_entrance_loss, (channel_dim))           // entrance-loss coefficient of the outlet pipe
VELK_ARRAY(float, rch_pipe_pond_seepage_rate, (channel_dim))            // seepage rate through the pond's wetted area (mm/h)
VELK_ARRAY(float, rch_pipe_pond_particle_diameter, (channel_dim))       // diameter of the settling particles (mm)
VELK_ARRAY(float, rch_pipe_pond_sediment_concentration, (channel_dim))  // sediment concentration in the pond water (mg/L)
VELK_ARRAY(float, rch_pipe_pond_equilibrium_sediment_concentration, (channel_dim))  // lowest sediment concentration that settling reaches (mg/L)
VELK_ARRAY(float, rch_pipe_pond_water_volume, (channel_dim))            // water stored in the pond (m3): start value from the file, updated each step
VELK_ARRAY(float, hru_filter_strip_concentrated_fraction, (hru_dim))    // fraction of the HRU's runoff that enters the most concentrated tenth of its filter strip
VELK_ARRAY(float, hru_filter_strip_area_ratio, (hru_dim))               // ratio of field area to filter-strip area of the HRU (0-300)
VELK_ARRAY(float, hru_filter_strip_channelized_fraction, (hru_dim))     // fraction of the concentrated flow that is fully channelized and crosses the strip untreated (0-0.95)
VELK_HRU_ARRAY(float, hru_filter_strip_flag, (hru_dim))                     // filter-strip switch of the HRU
VELK_ARRAY(float, sched_filter_strip_flag, (20, hru_dim))               // filter-strip switch given by a scheduled operation of code 4 (the line's first integer, held as a real)
VELK_ARRAY(float, sched_filter_strip_area_ratio, (20, hru_dim))         // field-to-strip area ratio of a code-4 operation
VELK_ARRAY(float, sched_filter_strip_concentrated_fraction, (20, hru_dim))  // concentrated-flow fraction of a code-4 operation
VELK_ARRAY(float, sched_filter_strip_channelized_fraction, (20, hru_dim))  // channelized fraction of a code-4 operation
VELK_ARRAY(int32_t, sched_bmp_flag, (20, hru_dim))                      // switch of a scheduled operation of code 10 (the line's first integer)
VELK_ARRAY(float, sched_bmp_sediment_removal, (20, hru_dim))            // removal percentage of a code-10 operation for sediment
VELK_ARRAY(float, sched_bmp_particulate_p_removal, (20, hru_dim))       // removal percentage for phosphorus attached to sediment
VELK_ARRAY(float, sched_bmp_soluble_p_removal, (20, hru_dim))           // removal percentage for soluble phosphorus
VELK_ARRAY(float, sched_bmp_particulate_n_removal, (20, hru_dim))       // removal percentage for organic nitrogen with sediment
VELK_ARRAY(float, sched_bmp_nitrate_removal, (20, hru_dim))             // removal percentage for nitrate
VELK_ARRAY(float, sched_bmp_bacteria_removal, (20, hru_dim))            // removal percentage for bacteria
VELK_HRU_ARRAY(float, bmp_efficiency_flag, (hru_dim))                       // 1.0 while a generic removal practice is active on the HRU, else 0
VELK_ARRAY(float, hru_bmp_sediment_removal, (hru_dim))                  // percentage by which the HRU's sediment yield is reduced (yield x (1 - p/100))
VELK_ARRAY(float, hru_bmp_particulate_p_removal, (hru_dim))             // percentage removed from the phosphorus yields attached to sediment
VELK_ARRAY(float, hru_bmp_soluble_p_removal, (hru_dim))                 // percentage removed from soluble phosphorus in surface runoff and in groundwater flow
VELK_ARRAY(float, hru_bmp_particulate_n_removal, (hru_dim))             // percentage removed from the organic nitrogen yield with sediment
VELK_ARRAY(float, hru_bmp_nitrate_removal, (hru_dim))                   // percentage removed from nitrate in surface runoff, lateral flow and groundwater flow
VELK_ARRAY(float, hru_bmp_bacteria_removal, (hru_dim))                  // percentage removed from the bacteria loads of runoff and sediment
