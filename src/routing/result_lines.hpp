#pragma once
// The reservoir lines that the reservoir command writes. Implemented by the output
// (reservoir_lines.cpp), declared here so that the routing does not include the output above it.
#include <cstdint>
#include <span>

namespace velk {

class OutputFile;

// Called by the reservoir command (print code 1, after the skip years): the reservoir file of the
// pass ("output.rsv" in the first pass of run modes 0 and 2, "output2.rsv" in every pass of run
// mode 1), nullptr when the pass writes none; and one line in it: "RES   ", reservoir j in 8
// columns, a blank, `period` in 4, the first 41 values in E12.4 (all 43 when the withdrawal
// columns are chosen), then, when `year` is above 0, a blank and the year in 4.
OutputFile* reservoir_result_file();
void write_reservoir_line(OutputFile& out, int32_t j, int32_t period, std::span<const float, 43> values,
                          int32_t year);

}  // namespace velk
