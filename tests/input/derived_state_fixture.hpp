#pragma once
// A small allocated watershed for the derivation of the initial state: HRUs of valid two-layer
// soils, slopes and channels, which each test changes where its case needs.
#include "input/input.hpp"
#include "input/reader_fixture.hpp"

namespace velk::testing {

class DerivedStateTest : public ReaderTest {
 protected:
  void SetUp() override {
    ReaderTest::SetUp();
    set_basin_values();
  }
  // Basin values that the basin file would give.
  static void set_basin_values() {
    p_sorption_model = 1;
    p_availability_index = 0.4f;
    active_humus_fraction = 0.02f;
    unit_hydrograph_method = 1;
  }

  // HRU j of subbasin s: two layers, 0-100 mm (bulk density 1.325, clay 20 %, AWC 0.15) and
  // 100-300 mm (1.4575, clay 50 %, AWC 0.2), with the read values the derivation expects.
  static void set_hru(int j, int s) {
    hru_subbasin(j) = s;
    hru_soil_layer_count(j) = 2;
    const float depth[] = {100.0f, 300.0f}, density[] = {1.325f, 1.4575f};
    const float clay[] = {20.0f, 50.0f}, silt[] = {30.0f, 30.0f}, sand[] = {50.0f, 20.0f};
    const float awc[] = {0.15f, 0.2f}, ksat[] = {10.0f, 50.0f}, carbon[] = {1.4f, 0.5f};
    for (int L = 1; L <= 2; ++L) {
      sol_depth(L, j) = depth[L - 1];
      sol_bulk_density(L, j) = density[L - 1];
      sol_clay(L, j) = clay[L - 1];
      sol_silt(L, j) = silt[L - 1];
      sol_sand(L, j) = sand[L - 1];
      sol_available_water_capacity(L, j) = awc[L - 1];
      sol_saturated_conductivity(L, j) = ksat[L - 1];
      sol_organic_carbon(L, j) = carbon[L - 1];
    }
    CN2(j) = 75.0f;
    SlpLgth(j) = 50.0f;
    hru_slope(j) = 0.05f;
    hru_overland_n(j) = 0.1f;
    hru_lateral_slope_length(j) = 50.0f;
    hru_surface_lag_coef(j) = 4.0f;
    hru_impervious_layer_depth(j) = 1000.0f;
    ch_slope(1, s) = 0.01f;
    ch_manning_n(1, s) = 0.05f;
  }
};

}  // namespace velk::testing
