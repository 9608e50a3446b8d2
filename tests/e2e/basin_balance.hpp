// The basin water balance of a whole run, as a modeller checks it from the end-of-run report in
// "output.std", the initial soil water in "input.std", the aquifer stores the groundwater files
// start from, the stores left in the last annual HRU lines and the reservoir seepage of the annual
// lines of "output.rsv" (water_balance_test.cpp and printed_yields_test.cpp).
#pragma once

#include <map>
#include <set>
#include <sstream>

#include "e2e/e2e_support.hpp"

namespace velk_e2e {

// The number printed after `label` where the label starts a line of the report's water balance
// (column 15); NaN when no line holds it.
inline double report_value(const std::vector<std::string>& lines, const std::string& label) {
  const std::string lead(14, ' ');
  for (const std::string& l : lines) {
    if (l.rfind(lead + label, 0) != 0) continue;
    std::istringstream rest(l.substr(lead.size() + label.size()));
    double v = 0.0;
    if (rest >> v) return v;
  }
  return std::nan("");
}

// The value under `label` of an HRU line of "output.hru" with every column.
inline double hru_column(const std::string& line, const std::vector<std::string>& labels, const std::string& label) {
  const std::vector<Printed> v = values_at(line, 45, hru_value_widths(78));
  for (std::size_t k = 0; k < labels.size(); ++k)
    if (labels[k] == label) return v[k].value;
  return std::nan("");
}

struct Balance {
  const char* what;
  double residual;   // mm over the run
  double tolerance;  // mm over the run
};

// What the urban devices exchanged over a run, from their step lines and their size lines in
// "bmp-sedfil.out" and "bmp-ri.out" (m3): the runoff they took from the subbasins' step series
// less what they let go back to it, what the retention-irrigation basins pumped onto the HRUs,
// and the most water they hold (ponds and basins full, the filters' ponding and pores).
struct DeviceExchange {
  double taken = 0.0, pumped = 0.0, capacity = 0.0;
};

// The number after the '=' of a size line "   <label> =  <value> <unit>".
inline double size_after(const std::string& line, const std::string& label) {
  const std::size_t at = line.find(label);
  if (at == std::string::npos) return std::nan("");
  std::istringstream rest(line.substr(at + label.size()));
  double v = std::nan("");
  rest >> v;
  return v;
}

class BasinBalance : public WatershedRun {
 protected:
  DeviceExchange device_exchange() const {
    DeviceExchange d;
    if (fs::exists(file("bmp-sedfil.out"))) {
      const std::vector<std::string> all = lines("bmp-sedfil.out");
      const std::vector<double> unit = device_column_sums(all, 12);
      d.taken += unit[0] - unit[2] - unit[7] - unit[8];
      double filter_area = 0.0;
      for (const std::string& l : all) {
        if (l.find("Total volume =") != std::string::npos) d.capacity += size_after(l, "Total volume =");
        if (l.find("Surface area =") != std::string::npos) filter_area = size_after(l, "Surface area =");
        // the filter's lines follow its surface area: the ponding above it and its depth
        if (l.find("Max ponding =") != std::string::npos) d.capacity += filter_area * size_after(l, "Max ponding =") / 1000.0;
        if (l.find("Filter depth =") != std::string::npos) d.capacity += filter_area * size_after(l, "Filter depth =") / 1000.0;
      }
    }
    if (fs::exists(file("bmp-ri.out"))) {
      const std::vector<std::string> all = lines("bmp-ri.out");
      const std::vector<double> basin = device_column_sums(all, 6);
      d.taken += basin[0] - basin[1];
      d.pumped += basin[2];
      for (const std::string& l : all)
        if (l.find("Total volume =") != std::string::npos) d.capacity += size_after(l, "Total volume =");
    }
    return d;
  }
  // Checks the balances of a finished run with annual lines of every HRU and column. The report's
  // water yield is what the subbasins hand on, after the urban devices and the landscape units.
  // The devices take runoff off the subbasins' steps (`device_exchange`); what the basins pump
  // waters the HRUs' soil, what the devices seep reaches the HRUs' percolation, and both it and
  // their evaporation are the report's impounded-water terms; what they hold at the end is
  // printed nowhere, but it fits into them. `lagged_mm` is the runoff that the subbasins' unit
  // hydrographs of sub-daily routing still hold at the end of the run: handed on by none of the
  // printed yields yet.
  void check_balances(double lagged_mm = 0.0) const;
};

inline void BasinBalance::check_balances(double lagged_mm) const {
  const std::vector<std::string> report = lines("output.std");
  auto r = [&report](const char* label) { return report_value(report, label); };

  // The run's totals: the average-annual values times the years of output (the period field of
  // the average-annual reach line).
  double years = 0.0;
  for (const std::string& l : lines("output.rch"))
    if (l.rfind("REACH ", 0) == 0 && l.substr(20, 5).find('.') != std::string::npos) years = std::stod(l.substr(20, 5));
  ASSERT_GT(years, 0.0);
  const double precip = years * r("PRECIP = "), et = years * r("ET = "),
               surface = years * r("SURFACE RUNOFF Q = "), lateral = years * r("LATERAL SOIL Q ="),
               tile = years * r("TILE Q = "), shallow_q = years * r("GROUNDWATER (SHAL AQ) Q = "),
               deep_q = years * r("GROUNDWATER (DEEP AQ) Q = "),
               revap = years * r("REVAP (SHAL AQ => SOIL/PLANTS) ="),
               deep_recharge = years * r("DEEP AQ RECHARGE = "), recharge = years * r("TOTAL AQ RECHARGE ="),
               yield = years * r("TOTAL WATER YLD = "), percolation = years * r("PERCOLATION OUT OF SOIL ="),
               losses = years * r("TRANSMISSION LOSSES = "), snowfall = years * r("SNOW FALL ="),
               snowmelt = years * r("SNOW MELT = "), sublimation = years * r("SUBLIMATION = "),
               septic = years * r("SEPTIC INFLOW = "),
               impound_evaporation = years * r("EVAPORATION FROM IMPOUNDED WATER =  "),
               impound_seepage = years * r("SEEPAGE INTO SOIL FROM IMPOUNDED WATER = ");
  ASSERT_GT(precip, 0.0);
  ASSERT_FALSE(std::isnan(impound_evaporation) || std::isnan(impound_seepage));

  // Soil water: at the start the HRUs' initial water of "input.std" weighted by their areas; at
  // the end the soil water of the last annual basin line.
  const std::vector<std::string> summary = lines("input.std");
  double area = 0.0, soil_start = 0.0;
  for (std::size_t i = 0; i < summary.size(); ++i) {
    if (summary[i].find("IniSoilH2O(mm)") == std::string::npos) continue;
    for (std::size_t k = i + 1; k < summary.size() && !trimmed(summary[k]).empty(); ++k) {
      std::istringstream row(summary[k]);
      std::vector<std::string> words;
      for (std::string w; row >> w;) words.push_back(w);
      const double ha = std::stod(words.at(2));
      area += ha;
      soil_start += ha * std::stod(words.back());
    }
  }
  ASSERT_GT(area, 0.0);
  soil_start /= area;
  double soil_end = std::nan("");
  for (const std::string& l : report)
    if (l.size() == 158 && l[0] == ' ' && integer(field(l, 1, 5)) > 1000) soil_end = printed(field(l, 54, 8)).value;

  // Aquifers and snow: at the start what the groundwater files of the example ("sub<n>.gw",
  // shallow and deep water on lines 2 and 3) give the HRUs of subbasin n, and no snow; at the end
  // the stores of each HRU's last annual line, weighted by the HRUs' areas.
  const std::vector<std::string> hru = lines("output.hru");
  ASSERT_GT(hru.size(), kHeaderLines);
  const std::vector<std::string> labels = labels_at(hru[8], 45, 10, 78);
  std::map<int, std::string> last_year_line;
  for (std::size_t i = kHeaderLines; i < hru.size(); ++i)
    if (integer(field(hru[i], 30, 5)) > 1000) last_year_line[integer(field(hru[i], 5, 5))] = hru[i];
  ASSERT_FALSE(last_year_line.empty());
  double km2 = 0.0, shallow = 0.0, deep = 0.0, snow = 0.0, soil_of_hrus = 0.0;
  for (const auto& [number, l] : last_year_line) {
    const std::vector<std::string> gw = lines("sub" + std::to_string(integer(field(l, 20, 5))) + ".gw");
    const double a = printed(field(l, 35, 10)).value;
    km2 += a;
    shallow += a * (hru_column(l, labels, "SA_STmm") - std::stod(gw.at(1)));
    deep += a * (hru_column(l, labels, "DA_STmm") - std::stod(gw.at(2)));
    snow += a * hru_column(l, labels, "SNOmm");
    soil_of_hrus += a * hru_column(l, labels, "SW_ENDmm");
  }
  shallow /= km2;
  deep /= km2;
  snow /= km2;
  soil_of_hrus /= km2;
  const double soil = soil_end - soil_start;
  // Reservoir seepage enters the shallow aquifers of the reservoir's subbasin: the annual lines
  // of "output.rsv" give it in m3 (the sixth value), here in mm over the basin's HRUs.
  double seepage_m3 = 0.0;
  for (const std::string& l : lines("output.rsv"))
    if (l.rfind("RES   ", 0) == 0) seepage_m3 += printed(field(l, 20 + 5 * 12, 12)).value;
  const double seepage = seepage_m3 / (1000.0 * km2);

  // The HRU ponds: what they took in, received as rain, lost to evaporation and seepage (which
  // goes to the shallow aquifer at once) and released, from the average-annual lines of
  // "output.wtr" (mm over each HRU), and their change of storage from the start volume of the
  // pond files ("sub<n>.pnd" line 8, 10^4 m3, shared by the subbasin's HRUs) to the volumes of
  // those lines, all over the basin.
  double pond_rain = 0.0, pond_in = 0.0, pond_evap = 0.0, pond_seep = 0.0, pond_out = 0.0, pond_m3 = 0.0;
  std::set<int> pond_subbasins;
  for (const std::string& l : lines("output.wtr")) {
    if (l.size() < 124 || field(l, 31, 4).find('.') == std::string_view::npos) continue;
    const double a = printed(field(l, 35, 10)).value;
    auto value = [&l](int k) { return printed(field(l, 45 + 10 * (k - 1), 10)).value; };
    pond_rain += years * a * value(1);
    pond_in += years * a * value(2);
    pond_evap += years * a * value(4);
    pond_seep += years * a * value(5);
    pond_out += years * a * value(6);
    pond_m3 += value(8);
    pond_subbasins.insert(integer(field(l, 21, 4)));
  }
  ASSERT_FALSE(pond_subbasins.empty()) << "the example has a pond";
  for (int s : pond_subbasins) pond_m3 -= 10000.0 * std::stod(lines("sub" + std::to_string(s) + ".pnd").at(7));
  pond_rain /= km2;
  pond_in /= km2;
  pond_evap /= km2;
  pond_seep /= km2;
  pond_out /= km2;
  const double pond = pond_m3 / (1000.0 * km2);  // m3 over km2 to mm
  // The devices: what they took, pumped and could hold, in mm over the basin's HRUs; what they
  // hold at the end is what they kept less their evaporation and seepage.
  const DeviceExchange devices = device_exchange();
  const double device_taken = devices.taken / (1000.0 * km2), device_pumped = devices.pumped / (1000.0 * km2),
               device_capacity = devices.capacity / (1000.0 * km2);
  const double device_change = device_taken - device_pumped - impound_evaporation - impound_seepage;
  // Percolation and channel transmission losses reach the shallow aquifer after the recharge
  // delay: what left the soil but has not yet reached the aquifer is water on its way.
  const double in_transit = percolation + losses - recharge;

  // Tolerances: the report prints precipitation and ET with one decimal a year and the other
  // terms with two, so over Y years its terms are known to 0.05 Y and 0.005 Y mm; the HRU stores
  // to 0.0005 mm. The water the canopies hold at the end appears in no output: at most 4 mm under
  // the woodland, 1 mm on the pastures and 0.5 mm in the town, 0.9 mm over the basin; 1 mm
  // covers it (with the surface and lateral flow still lagging to the channel). Over the four
  // years that is 1.6 mm, 0.05 % of the precipitation, and less than the transmission losses
  // (2.2 mm) or the water on its way to the aquifer (5 mm): missing one of them shows.
  const double rounding = 0.1 * years + 0.005 * years * 8 + 0.0005 * years * 2;
  const double unseen = 1.0;
  const Balance balances[] = {
      {"the whole basin: precipitation (and rain on the ponds) + septic effluent = ET (and pond "
       "and device evaporation) + revap + water yield + the change of soil water, aquifers, snow, "
       "ponds and devices + water on its way to the aquifer - the reservoir seepage into the "
       "aquifers",
       precip + pond_rain + septic - et - pond_evap - impound_evaporation - revap - yield - soil - shallow -
           deep - snow - pond - device_change - in_transit + seepage,
       rounding + unseen},
      {"the land surface and soil: precipitation + septic effluent + the devices' seepage and "
       "pumped water = ET + surface runoff + lateral flow + tile flow + percolation + the change "
       "of soil water and snow",
       precip + septic + impound_seepage + device_pumped - et - surface - lateral - tile - percolation - soil -
           snow,
       rounding + unseen},
      {"water yield = surface runoff - transmission losses + lateral + tile + groundwater flows - "
       "what the ponds take in + what they release - what the devices keep of the runoff",
       yield - (surface - losses + lateral + tile + shallow_q + deep_q - pond_in + pond_out - device_taken),
       0.005 * years * 7 + 0.25 + lagged_mm},
      {"shallow aquifer: change = recharge - deep recharge - groundwater flow - revap + pond seepage "
       "+ reservoir seepage",
       shallow - (recharge - deep_recharge - shallow_q - revap + pond_seep + seepage), 0.005 * years * 5 + 0.01},
      {"deep aquifer: change = deep recharge - deep groundwater flow", deep - (deep_recharge - deep_q),
       0.005 * years * 2 + 0.01},
      {"snow: change = snowfall - snowmelt - sublimation", snow - (snowfall - snowmelt - sublimation),
       0.005 * years * 3 + 0.01},
      {"soil water at the end: the basin line against the HRU lines", soil_end - soil_of_hrus, 0.01},
      {"the devices hold at the end no more than they can hold", std::fabs(device_change) > device_capacity
                                                                      ? std::fabs(device_change) - device_capacity
                                                                      : 0.0,
       rounding},
  };
  for (const Balance& b : balances) {
    EXPECT_LE(std::fabs(b.residual), b.tolerance)
        << b.what << ": off by " << b.residual << " mm over " << years << " years (precipitation "
        << precip << ", ET " << et << ", revap " << revap << ", yield " << yield << ", surface "
        << surface << ", lateral " << lateral << ", tile " << tile << ", groundwater " << shallow_q
        << " + " << deep_q << ", percolation " << percolation << ", recharge " << recharge
        << ", deep recharge " << deep_recharge << ", losses " << losses << ", reservoir seepage "
        << seepage << "; devices: taken " << device_taken << ", pumped " << device_pumped
        << ", evaporated " << impound_evaporation << ", seeped " << impound_seepage << ", change "
        << device_change << " of at most " << device_capacity << "; change of soil water "
        << soil << ", shallow aquifer " << shallow << ", deep aquifer " << deep << ", snow " << snow
        << "; in transit " << in_transit << ")";
  }
}

}  // namespace velk_e2e
