#pragma once
// The row forms of the state catalogue. Each topic file (rows_*.hpp) is a list of rows:
//   VELK_ARRAY(float, rch_algae_conc, (reach_dim))      // algal biomass concentration (mg/L)
//   VELK_ARRAY0(float, name, (steps_per_day + 1))       // the one array indexed from 0
//   VELK_SCALAR(int32_t, hru_count, 0)                  // HRUs read so far
// The includer defines VELK_ARRAY, VELK_ARRAY0 and VELK_SCALAR before including a topic file;
// the topic files carry no include guard. Shapes are written first index first.
#define VELK_UNPAREN(...) __VA_ARGS__
#define VELK_NARGS_(a, b, c, n, ...) n
#define VELK_NARGS(...) VELK_NARGS_(__VA_ARGS__, 3, 2, 1, 0)
#define VELK_RANK(dims) VELK_NARGS dims
