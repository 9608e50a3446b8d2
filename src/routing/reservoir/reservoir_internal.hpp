#pragma once
// What the reservoir routines share among themselves: the stage relations of a reservoir, the
// day's measured outflow and the lake water-quality formulas.
#include <cstdint>

namespace velk {

// Water surface (ha) of reservoir j holding `volume` m3: coefficient x volume ^ exponent, 0 for
// an empty reservoir.
float reservoir_area(int32_t j, float volume);

// Depth (m) over the weir of a reservoir holding `volume` m3 above the principal volume `vp`,
// from (volume - vp) / vp = a d + b d^2; a linear relation when b is 0; never below 0.
float weir_depth(float volume, float vp, float a, float b);

// Target volume (m3) of outflow method 2 for reservoir j in month m: the month's own target, or
// one derived from the flood season and the soil water of the reservoir's subbasin.
float target_volume(int32_t j, int32_t m);

// The day's line of the daily outflow file of reservoir j (m3/s). A missing or unreadable line
// ends the run naming the file and the line.
float read_daily_outflow(int32_t j);

// Chlorophyll-a (mg/m3) of a lake with total phosphorus `tp` mg/m3: coefficient x 0.551 tp^0.76,
// 0 for tp not above 1e-4. Secchi depth (m) at chlorophyll-a `chla`: coefficient x 6.35 chla^-0.473,
// 0 for chla not above 1e-4.
float lake_chlorophyll_a(float coefficient, float tp);
float lake_secchi_depth(float coefficient, float chla);

}  // namespace velk
