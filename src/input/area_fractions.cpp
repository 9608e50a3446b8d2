// Area fractions of the watershed, the drainage area of every reach carried along the routing
// configuration, the HRU fractions rebuilt from landscape units, and the water-use tables scaled
// to each HRU's share of its subbasin.
#include <cmath>
#include <cstdint>
#include <vector>

#include "input/input.hpp"
#include "model_state/model_state.hpp"

namespace velk {

namespace {

// Adds landscape unit u of subbasin s to the area fractions of the subbasin's HRUs.
void add_landscape_unit(int32_t s, int32_t u) {
  const float unit_area = unit_area_km2(s, u);
  for (int32_t k = 1; k <= sub_hru_count(s); ++k) {
    const int32_t h = sub_first_hru(s) + k - 1;
    const float area = unit_area * unit_hru_fraction(u, h);
    hru_subbasin_fraction(h) += area / sub_area_km2(s);
    hru_watershed_fraction(h) += area / watershed_km2;
  }
}

}  // namespace

void init_area_fractions() {
  watershed_ha = 100.0f * watershed_km2;
  if (watershed_km2 <= 0.0f) return;  // no subbasin was read

  for (int32_t s = 1; s <= subbasin_count; ++s)
    sub_watershed_fraction(s) = sub_area_km2(s) / watershed_km2;
  for (int32_t j = 1; j <= hru_count; ++j) {
    hru_watershed_fraction(j) = hru_area_km2(j) / watershed_km2;
    const int32_t plant = hru_plant_id(j);
    if (plant > 0 && plant_db_radiation_use_efficiency(plant) > 0.000001f)
      sub_vegetated_fraction(hru_subbasin(j)) += hru_subbasin_fraction(j);
  }

  // Point loads bring the area their command line gives; the other storages take the areas of
  // the storages they are filled from, in command order.
  const int32_t commands = icode.extent();
  for (int32_t j = 1; j <= commands && icode(j) != 0; ++j) {
    const int32_t code = icode(j);
    if (code == 6 || code == 7 || code == 8 || code == 10 || code == 11)
      route_area_km2(ic(j)) = rnum1(j);
  }
  // Only the subbasins that routing-unit commands rebuild lose their HRUs' fractions; the
  // others keep them and hand on their plain column.
  std::vector<char> rebuilt(static_cast<std::size_t>(subbasin_count) + 1, 0);
  for (int32_t j = 1; j <= commands && icode(j) != 0; ++j)
    if (icode(j) == 17 && inum2(j) >= 1 && inum2(j) <= subbasin_count)
      rebuilt[static_cast<std::size_t>(inum2(j))] = 1;
  for (int32_t j = 1; j <= commands && icode(j) != 0; ++j) {
    switch (icode(j)) {
      case 1: {
        const int32_t s = inum1(j);
        const float area = sub_watershed_fraction(s) * watershed_km2;
        route_area_km2(ic(j)) = area;
        rch_drainage_area(s) = area;
        if (hru_area_fraction_zero_flag == 1 && s >= 1 && s <= subbasin_count &&
            rebuilt[static_cast<std::size_t>(s)])
          for (int32_t k = 0; k < sub_hru_count(s); ++k) {
            hru_subbasin_fraction(sub_first_hru(s) + k) = 0.0f;
            hru_watershed_fraction(sub_first_hru(s) + k) = 0.0f;
          }
        break;
      }
      case 2:
        route_area_km2(ic(j)) = route_area_km2(inum2(j));
        rch_drainage_area(inum1(j)) = route_area_km2(ic(j));
        break;
      case 3:
      case 18:
        route_area_km2(ic(j)) = route_area_km2(inum2(j));
        break;
      case 5:
        route_area_km2(ic(j)) = route_area_km2(inum1(j)) + route_area_km2(inum2(j));
        break;
      case 17:
        route_area_km2(ic(j)) = rnum1(j);
        add_landscape_unit(inum2(j), inum1(j));
        break;
      default:
        break;
    }
  }
}

void scale_hru_tables_by_fraction() {
  for (int32_t j = 1; j <= hru_count; ++j) {
    const float share = hru_subbasin_fraction(j);
    for (int32_t m = 1; m <= 12; ++m) {
      hru_pond_water_use(m, j) *= share;
      hru_shallow_water_use(m, j) *= share;
      hru_deep_water_use(m, j) *= share;
    }
    if (std::fabs(hru_irrigation_max_diversion(j)) < 0.000001f)
      hru_irrigation_max_diversion(j) = ProfileAWC(j);
  }
}

}  // namespace velk
