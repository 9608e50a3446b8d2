#pragma once
// The day lines of HRUs, impoundments and subbasins that the land phase writes as it closes each
// day. Implemented by the output (hru_lines.cpp, impoundment_lines.cpp, subbasin_lines.cpp),
// declared here so that the land phase does not include the output above it.

namespace velk {

// Called by the land phase when an HRU's day closes (print code 1 or 3, after the skip years),
// for `current_hru`, before its day values enter the subbasin totals.
void write_hru_day();
void write_impoundment_day();
// Called by the land phase when the last HRU of the subbasin of `current_hru` has closed its day
// (print code 1, after the skip years).
void write_subbasin_day();

}  // namespace velk
