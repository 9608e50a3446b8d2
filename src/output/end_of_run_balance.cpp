// The balance pages of the end-of-pass report: the annual basin water balance and impounded
// water, the nutrient flows and stocks, the bacteria; and the septic balance.
#include <cstdint>
#include <string_view>

#include "model_state/model_state.hpp"
#include "output/pass_end.hpp"
#include "output/report_layout.hpp"

namespace velk {

namespace {

// Lays out the balance pages as tables of label rows, each row giving a position, a label, a
// value, a field width, a number of decimals and a unit text. write_basin_balance sends the water,
// nutrient and bacteria parts to one file in that order, while write_septic_balance is called on
// its own and may go to another file. Nothing here divides by years or area, so the basin sums
// must already be averages in the printed units when these functions run. basin() checks no range
// itself, and the element numbers in the rows tie them to the layout of basin_run_sums.
float basin(int32_t element) { return basin_run_sums(element); }

void write_water_balance(OutputFile& out) {
  write_page_start(out);
  write_title_block(out);
  line_at(out, 10, "AVE ANNUAL BASIN VALUES");
  out.end_line();
  // The rows follow the page, not the numbering of the elements: shallow groundwater is 104, deep
  // groundwater 113, ET 7 and PET 108. A label and its element number therefore have to move
  // together. Sediment, element 12, is printed undivided as T/HA, so it must arrive per hectare.
  // Septic inflow is the one value of this table that comes from a scalar of its own.
  write_label_rows(out, {{15, "PRECIP = ", basin(1), 8, 1, " MM"},
                         {15, "SNOW FALL =", basin(39), 8, 2, " MM"},
                         {15, "SNOW MELT = ", basin(36), 8, 2, " MM"},
                         {15, "SUBLIMATION = ", basin(37), 8, 2, " MM"},
                         {15, "SURFACE RUNOFF Q = ", basin(3), 8, 2, " MM"},
                         {15, "LATERAL SOIL Q =", basin(4), 8, 2, " MM"},
                         {15, "TILE Q = ", basin(109), 8, 2, " MM"},
                         {15, "GROUNDWATER (SHAL AQ) Q = ", basin(104), 8, 2, " MM"},
                         {15, "GROUNDWATER (DEEP AQ) Q = ", basin(113), 8, 2, " MM"},
                         {15, "REVAP (SHAL AQ => SOIL/PLANTS) =", basin(105), 8, 2, " MM"},
                         {15, "DEEP AQ RECHARGE = ", basin(106), 8, 2, " MM"},
                         {15, "TOTAL AQ RECHARGE =", basin(107), 8, 2, " MM"},
                         {15, "TOTAL WATER YLD = ", basin(6), 8, 2, " MM"},
                         {15, "PERCOLATION OUT OF SOIL =", basin(5), 8, 2, " MM"},
                         {15, "ET = ", basin(7), 8, 1, " MM"},
                         {15, "PET = ", basin(108), 8, 1, "MM"},
                         {15, "TRANSMISSION LOSSES = ", basin(38), 8, 2, " MM"},
                         {15, "SEPTIC INFLOW = ", basin_septic_inflow, 10, 2, " MM"},
                         {15, "TOTAL SEDIMENT LOADING =  ", basin(12), 8, 3, " T/HA"}});
  // These four flows are held in scalars outside basin_run_sums, so renumbering the basin elements
  // does not touch them.
  write_label_rows(out, {{15, "TILE FROM IMPOUNDED WATER =  ", basin_impound_tile, 8, 3, " (MM)"},
                         {15, "EVAPORATION FROM IMPOUNDED WATER =  ", basin_impound_evaporation, 8, 3, " (MM)"},
                         {15, "SEEPAGE INTO SOIL FROM IMPOUNDED WATER = ", basin_impound_seepage, 8, 3, " (MM)"},
                         {15, "OVERFLOW FROM IMPOUNDED WATER = ", basin_impound_overflow, 8, 3, " (MM)"}});
}

// Fills one page with four groups of rows: losses and uptake, phosphorus exchange with fertilizer
// and nitrogen gains and losses, mineralization, and finally the soil stocks with the inputs and
// removals. The groups mix basin_run_sums elements with separate scalars, and a new quantity can
// come from either.
void write_nutrients(OutputFile& out) {
  write_page_start(out);
  write_title_block(out);
  line_at(out, 15, "AVE ANNUAL BASIN VALUES");
  empty_lines(out, 2);
  constexpr std::string_view kgha = " (KG/HA)";
  // The first row is a heading with no quantity: value, width and decimals are 0 and the unit is
  // empty. Nitrate leaving the land is split over four elements, 42 in surface runoff, 45 in
  // lateral flow, 111 in tiles and 110 in groundwater, and no row prints their sum.
  write_label_rows(out, {{15, "NUTRIENTS", 0.0f, 0, 0, ""},
                         {20, "ORGANIC N =  ", basin(40), 8, 3, kgha},
                         {20, "ORGANIC P =  ", basin(41), 8, 3, kgha},
                         {20, "NO3 YIELD (SQ) =  ", basin(42), 8, 3, kgha},
                         {20, "NO3 YIELD (LAT) = ", basin(45), 8, 3, kgha},
                         {20, "NO3 YIELD (TILE) = ", basin(111), 8, 3, kgha},
                         {20, "SOLP YIELD (TILE) = ", basin_solp_tile, 8, 3, "(KG/HA)"},
                         {20, "SOLP YIELD (SURF INLET RISER) = ", basin_solp_surface_inlet, 8, 3, kgha},
                         {20, "SOL P YIELD = ", basin(43), 8, 3, kgha},
                         {20, "NO3 LEACHED =  ", basin(46), 8, 3, kgha},
                         {20, "P LEACHED =  ", basin_p_leached, 8, 3, kgha},
                         {20, "N UPTAKE =  ", basin(44), 8, 3, kgha},
                         {20, "P UPTAKE = ", basin_p_uptake, 8, 3, kgha},
                         {20, "NO3 YIELD (GWQ) =  ", basin(110), 8, 3, kgha}});
  // The width counts the point and the decimals. Width 12 with 3 decimals leaves 8 places before
  // the point for the two phosphorus flows, a minus sign included, while width 9 leaves 5, so
  // 12345.678 just fills the field.
  write_label_rows(out, {{20, "ACTIVE TO SOLUTION P FLOW =  ", basin_labile_active_p_flow, 12, 3, kgha},
                         {20, "ACTIVE TO STABLE P FLOW =  ", basin_active_to_stable_p, 12, 3, kgha},
                         {20, "N FERTILIZER APPLIED = ", basin_fert_n_applied, 9, 3, kgha},
                         {20, "P FERTILIZER APPLIED = ", basin_fert_p_applied, 9, 3, kgha},
                         {20, "N FIXATION = ", basin_n_fixation, 9, 3, kgha},
                         {20, "DENITRIFICATION = ", basin_denitrification, 9, 3, kgha}});
  // Four of these rows are mineralization, but active to stable organic N is an exchange between
  // two organic pools, so the nitrogen rows do not add up to a mineralized total.
  write_label_rows(out, {{20, "HUMUS MIN ON ACTIVE ORG N =  ", basin_active_org_n_mineralized, 8, 3, kgha},
                         {20, "ACTIVE TO STABLE ORG N =  ", basin_active_to_stable_org_n, 8, 3, kgha},
                         {20, "HUMUS MIN ON ACTIVE ORG P = ", basin_active_org_p_mineralized, 8, 3, kgha},
                         {20, "MIN FROM FRESH ORG N = ", basin_fresh_org_n_mineralized, 8, 3, kgha},
                         {20, "MIN FROM FRESH ORG P = ", basin_fresh_org_p_mineralized, 8, 3, kgha}});
  // Initial and final stocks stand in pairs, and the change is left to the reader: an initial
  // 50.000 and a final 62.500 mean a gain of 12.500. The widths differ from row to row and belong
  // to the layout, so a program reading the page by column depends on them.
  write_label_rows(out, {{20, "NO3 IN RAINFALL =  ", basin_rain_no3, 8, 3, kgha},
                         {20, "INITIAL NO3 IN SOIL =  ", basin_initial_soil_no3, 10, 3, kgha},
                         {20, "FINAL NO3 IN SOIL =  ", basin_final_soil_no3, 12, 3, kgha},
                         {20, "INITIAL ORG N IN SOIL =  ", basin_initial_soil_org_n, 10, 3, kgha},
                         {20, "FINAL ORG N IN SOIL =  ", basin_final_soil_org_n, 12, 3, kgha},
                         {20, "INITIAL MIN P IN SOIL =  ", basin_initial_soil_min_p, 10, 3, kgha},
                         {20, "FINAL MIN P IN SOIL =  ", basin_final_soil_min_p, 12, 3, kgha},
                         {20, "INITIAL ORG P IN SOIL =  ", basin_initial_soil_org_p, 10, 3, kgha},
                         {20, "FINAL ORG P IN SOIL =  ", basin_final_soil_org_p, 10, 3, kgha},
                         {20, "NO3 IN FERT =  ", basin_fert_no3, 8, 3, kgha},
                         {20, "AMMONIA IN FERT =  ", basin_fert_ammonia, 8, 3, kgha},
                         {20, "ORG N IN FERT =  ", basin_fert_org_n, 8, 3, kgha},
                         {20, "MINERAL P IN FERT =  ", basin_fert_mineral_p, 8, 3, kgha},
                         {20, "ORG P IN FERT =  ", basin_fert_org_p, 8, 3, kgha},
                         {20, "N REMOVED IN YIELD =  ", basin_yield_n, 8, 3, kgha},
                         {20, "P REMOVED IN YIELD =  ", basin_yield_p, 8, 3, kgha},
                         {20, "AMMONIA VOLATILIZATION =  ", basin_ammonia_volatilization, 8, 3, kgha},
                         {20, "AMMONIA NITRIFICATION = ", basin_ammonia_nitrification, 10, 3, kgha},
                         {20, "NO3 EVAP-LAYER 2 TO 1 = ", basin_no3_evap_layer2_to_1, 8, 3, ""}});
}

// Starts no page and writes no title, so the block continues the nutrient page and relies on being
// called right after write_nutrients. The empty lines before and after set it off from its
// neighbours.
void write_bacteria(OutputFile& out) {
  constexpr std::string_view per_ha = " (No/HA)";
  out.end_line();
  // With one decimal in a width of 8, six places remain before the point, so 999999.9 is the
  // largest count that fits its field.
  write_label_rows(out, {{20, "DIE-GRO P Q =  ", basin_bactp_die_grow_runoff, 8, 1, per_ha},
                         {20, "DIE-GRO LP Q =  ", basin_bactlp_die_grow_runoff, 8, 1, per_ha},
                         {20, "DIE-GRO P SED = ", basin_bactp_die_grow_sediment, 8, 1, per_ha},
                         {20, "DIE-GRO LP SED = ", basin_bactlp_die_grow_sediment, 8, 1, per_ha},
                         {20, "BACT P RUNOFF = ", basin_bactp_runoff, 8, 1, per_ha},
                         {20, "BACT LP RUNOFF = ", basin_bactlp_runoff, 8, 1, per_ha},
                         {20, "BACT P SEDIMENT = ", basin_bactp_sediment, 8, 1, per_ha},
                         {20, "BACT LP SEDIMENT = ", basin_bactlp_sediment, 8, 1, per_ha},
                         {20, "BACT P INCORP = ", basin_bactp_incorporated, 8, 1, per_ha},
                         {20, "BACT LP INCORP = ", basin_bactlp_incorporated, 8, 1, per_ha}});
  out.end_line();
}

}  // namespace

// The order of the calls is the order of the pages: water and nutrients each open a page of their
// own, and the bacteria rows close the second one.
void write_basin_balance(OutputFile& out) {
  write_water_balance(out);
  write_nutrients(out);
  write_bacteria(out);
}

// Writes rows only, with no page start, title or heading, so they follow directly on whatever the
// chosen file already holds. The caller decides which file that is and must pass an open one,
// since the reference cannot be null.
void write_septic_balance(OutputFile& out) {
  constexpr std::string_view kgha = " (kg/ha)";
  // By their labels, the last two rows are amounts removed, unlike the eight above them, so the
  // table is not a column to be added up.
  write_label_rows(out, {{20, "NITRATE SEPTIC = ", basin_septic_no3, 12, 2, kgha},
                         {20, "AMMONIA SEPTIC = ", basin_septic_ammonia, 12, 2, kgha},
                         {20, "ORG N SEPTIC = ", basin_septic_org_n, 12, 2, kgha},
                         {20, "FRESH ORGN SEPTIC = ", basin_septic_fresh_org_n, 12, 2, kgha},
                         {20, "ORG P SEPTIC = ", basin_septic_org_p, 12, 2, kgha},
                         {20, "FRESH ORGP SEPTIC = ", basin_septic_fresh_org_p, 12, 2, kgha},
                         {20, "SOL P SEPTIC = ", basin_septic_sol_p, 12, 2, kgha},
                         {20, "BOD SEPTIC = ", basin_septic_bod, 12, 2, kgha},
                         {20, "N REMOVED BY RESTORE SEPTIC = ", basin_septic_restore_n, 12, 2, kgha},
                         {20, "P REMOVED BY RESTORE SEPTIC = ", basin_septic_restore_p, 12, 2, kgha}});
}

}  // namespace velk
