// Point-load records, calendar tables and the basin rows.
VELK_ARRAY(float, rec_const_water, (fig_cmd11_dim))                     // constant-load record: water added to the hydrograph storage every day (m3)
VELK_ARRAY(float, rec_const_sediment, (fig_cmd11_dim))                  // constant-load record: sediment per day (t)
VELK_ARRAY(float, rec_const_organic_n, (fig_cmd11_dim))                 // constant-load record: organic nitrogen per day (kg)
VELK_ARRAY(float, rec_const_organic_p, (fig_cmd11_dim))                 // constant-load record: organic phosphorus per day (kg)
VELK_ARRAY(float, rec_const_nitrate, (fig_cmd11_dim))                   // constant-load record: nitrate nitrogen per day (kg)
VELK_ARRAY(float, rec_const_mineral_p, (fig_cmd11_dim))                 // constant-load record: mineral (soluble) phosphorus per day (kg)
VELK_ARRAY(float, rec_const_ammonia, (fig_cmd11_dim))                   // constant-load record: ammonia nitrogen per day (kg)
VELK_ARRAY(float, rec_const_nitrite, (fig_cmd11_dim))                   // constant-load record: nitrite nitrogen per day (kg)
VELK_ARRAY(float, rec_const_persistent_bacteria, (fig_cmd11_dim))       // constant-load record: persistent bacteria (count)
VELK_ARRAY(float, rec_const_less_persistent_bacteria, (fig_cmd11_dim))  // constant-load record: less persistent bacteria
VELK_ARRAY(float, rec_const_metal_1, (fig_cmd11_dim))                   // constant-load record: conservative metal 1 per day (kg)
VELK_ARRAY(float, rec_const_metal_2, (fig_cmd11_dim))                   // constant-load record: conservative metal 2 per day (kg)
VELK_ARRAY(float, rec_const_metal_3, (fig_cmd11_dim))                   // constant-load record: conservative metal 3 per day (kg)
VELK_ARRAY(float, rec_const_chlorophyll, (fig_cmd11_dim))               // constant-load record: chlorophyll-a per day (kg)
VELK_ARRAY(float, rec_const_oxygen, (fig_cmd11_dim))                    // constant-load record: dissolved oxygen per day (kg)
VELK_ARRAY(float, rec_const_cbod, (fig_cmd11_dim))                      // constant-load record: carbonaceous biochemical oxygen demand per day (kg)
VELK_ARRAY(float, rec_const_soluble_pesticide, (fig_cmd11_dim))         // constant-load record: soluble pesticide per day (mg)
VELK_ARRAY(float, rec_const_sorbed_pesticide, (fig_cmd11_dim))          // constant-load record: sorbed pesticide per day (mg)
VELK_ARRAY(float, rec_year_water, (fig_cmd8_dim, year_dim))             // annual-load record: water added every day of a simulated year (m3)
VELK_ARRAY(float, rec_year_sediment, (fig_cmd8_dim, year_dim))          // annual-load record: sediment per day (t)
VELK_ARRAY(float, rec_year_organic_n, (fig_cmd8_dim, year_dim))         // annual-load record: organic nitrogen per day (kg)
VELK_ARRAY(float, rec_year_organic_p, (fig_cmd8_dim, year_dim))         // annual-load record: organic phosphorus per day (kg)
VELK_ARRAY(float, rec_year_nitrate, (fig_cmd8_dim, year_dim))           // annual-load record: nitrate nitrogen per day (kg)
VELK_ARRAY(float, rec_year_mineral_p, (fig_cmd8_dim, year_dim))         // annual-load record: mineral phosphorus per day (kg)
VELK_ARRAY(float, rec_year_ammonia, (fig_cmd8_dim, year_dim))           // annual-load record: ammonia nitrogen per day (kg)
VELK_ARRAY(float, rec_year_nitrite, (fig_cmd8_dim, year_dim))           // annual-load record: nitrite nitrogen per day (kg)
VELK_ARRAY(float, rec_year_persistent_bacteria, (fig_cmd8_dim, year_dim))  // annual-load record: persistent bacteria
VELK_ARRAY(float, rec_year_less_persistent_bacteria, (fig_cmd8_dim, year_dim))  // annual-load record: less persistent bacteria
VELK_ARRAY(float, rec_year_metal_1, (fig_cmd8_dim, year_dim))           // annual-load record: conservative metal 1 per day (kg)
VELK_ARRAY(float, rec_year_metal_2, (fig_cmd8_dim, year_dim))           // annual-load record: conservative metal 2 per day (kg)
VELK_ARRAY(float, rec_year_metal_3, (fig_cmd8_dim, year_dim))           // annual-load record: conservative metal 3 per day (kg)
VELK_ARRAY(float, rec_year_chlorophyll, (fig_cmd8_dim, year_dim))       // annual-load record: chlorophyll-a per day (kg)
VELK_ARRAY(float, rec_year_oxygen, (fig_cmd8_dim, year_dim))            // annual-load record: dissolved oxygen per day (kg)
VELK_ARRAY(float, rec_year_cbod, (fig_cmd8_dim, year_dim))              // annual-load record: carbonaceous biochemical oxygen demand per day (kg)
VELK_ARRAY(float, rec_year_soluble_pesticide, (fig_cmd8_dim, year_dim))  // annual-load record: soluble pesticide per day (mg)
VELK_ARRAY(float, rec_year_sorbed_pesticide, (fig_cmd8_dim, year_dim))  // annual-load record: sorbed pesticide per day (mg)
VELK_ARRAY(float, rec_month_water, (fig_cmd7_dim, year_dim, 12))        // monthly-load record: water added every day of one calendar month (m3), by record number
VELK_ARRAY(float, rec_month_sediment, (fig_cmd7_dim, year_dim, 12))     // monthly-load record: sediment per day (t)
VELK_ARRAY(float, rec_month_organic_n, (fig_cmd7_dim, year_dim, 12))    // monthly-load record: organic nitrogen per day (kg)
VELK_ARRAY(float, rec_month_organic_p, (fig_cmd7_dim, year_dim, 12))    // monthly-load record: organic phosphorus per day (kg)
VELK_ARRAY(float, rec_month_nitrate, (fig_cmd7_dim, year_dim, 12))      // monthly-load record: nitrate nitrogen per day (kg)
VELK_ARRAY(float, rec_month_mineral_p, (fig_cmd7_dim, year_dim, 12))    // monthly-load record: mineral phosphorus per day (kg)
VELK_ARRAY(float, rec_month_ammonia, (fig_cmd7_dim, year_dim, 12))      // monthly-load record: ammonia nitrogen per day (kg)
VELK_ARRAY(float, rec_month_nitrite, (fig_cmd7_dim, year_dim, 12))      // monthly-load record: nitrite nitrogen per day (kg)
VELK_ARRAY(float, rec_month_persistent_bacteria, (fig_cmd7_dim, year_dim, 12))  // monthly-load record: persistent bacteria
VELK_ARRAY(float, rec_month_less_persistent_bacteria, (fig_cmd7_dim, year_dim, 12))  // monthly-load record: less persistent bacteria
VELK_ARRAY(float, rec_month_metal_1, (fig_cmd7_dim, year_dim, 12))      // monthly-load record: conservative metal 1 per day (kg)
VELK_ARRAY(float, rec_month_metal_2, (fig_cmd7_dim, year_dim, 12))      // monthly-load record: conservative metal 2 per day (kg)
VELK_ARRAY(float, rec_month_metal_3, (fig_cmd7_dim, year_dim, 12))      // monthly-load record: conservative metal 3 per day (kg)
VELK_ARRAY(float, rec_month_chlorophyll, (fig_cmd7_dim, year_dim, 12))  // monthly-load record: chlorophyll-a per day (kg)
VELK_ARRAY(float, rec_month_oxygen, (fig_cmd7_dim, year_dim, 12))       // monthly-load record: dissolved oxygen per day (kg)
VELK_ARRAY(float, rec_month_cbod, (fig_cmd7_dim, year_dim, 12))         // monthly-load record: carbonaceous biochemical oxygen demand per day (kg)
VELK_ARRAY(float, rec_month_soluble_pesticide, (fig_cmd7_dim, year_dim, 12))  // monthly-load record: soluble pesticide per day (mg)
VELK_ARRAY(float, rec_month_sorbed_pesticide, (fig_cmd7_dim, year_dim, 12))  // monthly-load record: sorbed pesticide per day (mg)
VELK_ARRAY(int32_t, month_start_days, (13))                             // days of the current year before each month
VELK_ARRAY(int32_t, month_start_days_leap, (13))                        // the table for a leap year: 0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366
VELK_ARRAY(int32_t, month_start_days_common, (13))                      // the table for a common year: 0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365
VELK_ARRAY(int32_t, random_stream_of_role, (9))                         // for each of the nine random roles of the weather generator
VELK_ARRAY(int32_t, month_output_day_count, (12))                       // number of simulated days after the skip years that fell in each calendar month
VELK_ARRAY(float, basin_run_sums, (basin_row_length))                   // whole-run sums of the basin row
VELK_ARRAY(float, basin_day_values, (basin_row_length))                 // basin-wide values of the current day, 113 quantities
VELK_ARRAY(float, basin_month_sums, (basin_row_length))                 // sums of basin_day_values over the current month
VELK_ARRAY(float, basin_year_sums, (basin_row_length))                  // sums of the monthly rows over the current year
VELK_ARRAY(float, basin_qst_sums, (16))                                 // whole-run sums of 16 HRU water quantities (mm), each HRU-day value times hru_watershed_fraction
VELK_ARRAY(float, pest_basin_run_sums, (pesticide_used_dim, 5))         // whole-run sums of pest_basin_day_values, by pesticide in use and quantity
VELK_ARRAY(float, pest_basin_month_sums, (pesticide_used_dim, 5))       // sums of pest_basin_day_values over the current month
VELK_ARRAY(float, pest_basin_year_sums, (pesticide_used_dim, 5))        // sums of the monthly pesticide rows over the current year
VELK_ARRAY(float, pest_basin_day_values, (pesticide_used_dim, 5))       // basin-wide pesticide loads of the current day
VELK_ARRAY(float, basin_month_table, (12, 8))                           // basin totals by calendar month over the whole run, by month 1-12 and quantity
