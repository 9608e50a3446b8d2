// Readers whose own work is still open: empty until their issue builds them.
#include "input/input.hpp"

namespace velk {

void read_subbasin_file() {}
void read_main_channel_file() {}
void read_stream_water_quality() {}
void read_reservoir_file() {}
void read_reservoir_water_quality() {}
void apply_reservoir_quality_defaults() {}
void lowercase_and_left_adjust(char*, int32_t) {}

}  // namespace velk
