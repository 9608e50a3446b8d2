#pragma once
// The row forms of the model state. Each topic file (rows_*.hpp) is a list of rows:
//   VELK_ARRAY(float, rch_algae_conc, (channel_dim))            // algal biomass concentration (mg/L)
//   VELK_ARRAY0(float, sub_step_hours_since_rain, (subbasin_dim, step_dim + 1))  // ...
//   VELK_SCALAR(int32_t, hru_count, 0)                          // HRUs read so far
//   VELK_HRU_ARRAY(float, sol_sw, (hru_dim))                   // an array kept in the HRU records
// Shapes are written first index first, as extents (element counts) of the extent scalars of
// rows_extents.hpp, evaluated once by the allocation. Every index starts at 1, except the last
// index of a VELK_ARRAY0 row, which starts at 0 (an extent n then gives indices 0 .. n - 1).
// A VELK_HRU_ARRAY row has 4-byte numbers and hru_dim as its last extent: each HRU's values of
// every such row lie together in that HRU's records (one for the one-index rows, one for the
// others), so that an HRU's day finds the values it reads most in a few cache lines instead of
// one line per array. A row that a pass over all HRUs reads or clears every day stays a
// VELK_ARRAY row: in records, the pass would sweep every record.
// The includer defines VELK_ARRAY, VELK_ARRAY0 and VELK_SCALAR before including a topic file;
// the topic files carry no include guard.
#define VELK_UNPAREN(...) __VA_ARGS__
#define VELK_NARGS_(a, b, c, n, ...) n
#define VELK_NARGS(...) VELK_NARGS_(__VA_ARGS__, 3, 2, 1, 0)
#define VELK_RANK(dims) VELK_NARGS dims
