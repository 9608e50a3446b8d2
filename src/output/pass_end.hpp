#pragma once
// The end-of-pass writers and report sections (the output folder's own header).
#include "platform/output_file.hpp"

namespace velk {

// "output.pst": the "Average Annual Loadings" block, the loads already divided by the years.
void write_pesticide_average_annual(float years_of_output);
// "hyd.out": the pass totals of every hydrograph storage that a command writes.
void write_hydrograph_totals();
// "velk.qst": the pass number and the 16 forecast-period sums, one free-format record.
void write_forecast_record();
// "septic.out": the time of the first failure of every HRU with a septic system.
void write_septic_failure_list();

// Sections of the end-of-pass report: the annual basin water balance, impounded water, nutrients
// and bacteria (three pages); the septic balance.
void write_basin_balance(OutputFile& out);
void write_septic_balance(OutputFile& out);

}  // namespace velk
