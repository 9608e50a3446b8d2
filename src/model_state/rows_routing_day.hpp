// Scalars of the routing day: the current command, the reach day values of the reach being
// routed, and the settings and calendar values the routing reads (no include guard: see
// state_macros.hpp).

// The current routing command: the fields of the command table row being executed.
VELK_SCALAR(int32_t, command_code, 0)       // command code of the row being executed
VELK_SCALAR(int32_t, command_out_store, 0)  // storage number that the command writes
VELK_SCALAR(int32_t, command_num1, 0)       // first integer field of the command (object or file number)
VELK_SCALAR(int32_t, command_num2, 0)       // second integer field (as a rule the inflow storage)
VELK_SCALAR(int32_t, command_num3, 0)       // third integer field
VELK_SCALAR(int32_t, command_num4, 0)       // fourth integer field
VELK_SCALAR(int32_t, command_num5, 0)       // fifth integer field
VELK_SCALAR(float, command_real, 0.0f)      // real field of the command (a route command's share of the inflow that bypasses the reach)
VELK_SCALAR(int32_t, command_flag1, 0)      // first flag field of the command
VELK_SCALAR(int32_t, command_flag2, 0)      // second flag field of the command
VELK_SCALAR(int32_t, command_flag3, 0)      // third flag field of the command

// Reach day values of the reach being routed, reset at the start of each route command.
VELK_SCALAR(float, channel_outflow_volume, 0.0f)     // water leaving the reach today (m3)
VELK_SCALAR(float, channel_evaporation, 0.0f)        // water evaporated from the reach today (m3)
VELK_SCALAR(float, channel_transmission_loss, 0.0f)  // water lost through the channel bed today (m3)
VELK_SCALAR(float, channel_travel_time, 0.0f)        // travel time through the reach (h)
VELK_SCALAR(float, channel_flow_depth, 0.0f)         // flow depth of the reach today (m)
VELK_SCALAR(float, channel_flow_area, 0.0f)          // cross-sectional flow area (m2)
VELK_SCALAR(float, channel_flow_rate, 0.0f)          // flow rate of the reach (m3/s)
VELK_SCALAR(float, channel_start_storage, 0.0f)      // water in the reach at the start of its day (m3)
VELK_SCALAR(float, channel_bank_return_flow, 0.0f)   // water returned from bank storage today (m3)
VELK_SCALAR(float, channel_sediment_out, 0.0f)       // sediment leaving the reach today (t)
VELK_SCALAR(float, channel_soluble_pest_conc, 0.0f)  // dissolved pesticide concentration of the outflow (mg/m3)
VELK_SCALAR(float, channel_sorbed_pest_conc, 0.0f)   // sorbed pesticide concentration of the outflow (mg/m3)
VELK_SCALAR(float, channel_pest_reacted, 0.0f)       // pesticide lost by reaction in the reach water today (mg)
VELK_SCALAR(float, channel_pest_volatilized, 0.0f)   // pesticide volatilised from the reach today (mg)
VELK_SCALAR(float, channel_pest_settled, 0.0f)       // pesticide settled to the bed today (mg)
VELK_SCALAR(float, channel_pest_resuspended, 0.0f)   // pesticide resuspended from the bed today (mg)
VELK_SCALAR(float, channel_pest_diffused, 0.0f)      // pesticide diffused from the bed into the water today (mg)
VELK_SCALAR(float, channel_bed_pest_decayed, 0.0f)   // pesticide decayed in the bed today (mg)
VELK_SCALAR(float, channel_pest_buried, 0.0f)        // pesticide buried in the bed, or gone below it with the deep share of the transmission loss, today (mg)
VELK_SCALAR(float, channel_deep_loss_n, 0.0f)        // nitrogen gone with the deep share of the reach's transmission loss today (kg)
VELK_SCALAR(float, channel_deep_loss_p, 0.0f)        // phosphorus gone with the deep share of the reach's transmission loss today (kg)
VELK_ARRAY(float, channel_withdrawal, (4))           // what the reach's irrigation and water use took today: 1 water (m3), 2 nitrogen (kg), 3 phosphorus (kg), 4 pesticide (mg)
VELK_SCALAR(float, reach_air_temperature, 0.0f)      // mean air temperature of the reach's subbasin today, weighted by the HRU area shares (deg C)
VELK_SCALAR(int32_t, yang_error_count, 0)            // sub-daily steps whose Yang shear Reynolds number was not a number (the run goes on)

// HRU irrigation from reaches and reservoirs.
// The HRUs irrigated from each reach, rebuilt when an HRU's irrigation source changes.
VELK_SCALAR(int32_t, irrigation_lists_stale_flag, 1)                 // 1 when the lists below no longer match the HRUs' sources
VELK_ARRAY(int32_t, hru_irrigation_source_reach, (2, hru_dim))       // reach of the HRU's scheduled (1) and automatic (2) irrigation source as the lists hold it, 0 none
VELK_ARRAY(int32_t, rch_irrigated_hru_start, (channel_dim + 1))      // first entry of reach r's HRUs in rch_irrigated_hru_list; entry r + 1 ends them
VELK_ARRAY(int32_t, rch_irrigated_hru_fill, (channel_dim + 1))       // next free entry of each reach while the lists are built
VELK_ARRAY(int32_t, rch_irrigated_hru_list, (2 * hru_dim))            // HRU numbers irrigated from reach 1, then from reach 2, ..., each in HRU order
