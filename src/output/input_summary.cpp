// Start-up: the input tables of "input.std" (every subbasin, HRU and channel as read and derived)
// and the initial channel dimensions in "chan.deg".
#include <cstdint>
#include <string_view>

#include "model_state/model_state.hpp"
#include "output/output.hpp"
#include "output/report_layout.hpp"

namespace velk {

namespace {

// Prints subbasin, HRU and channel values from the model state as fixed-width tables and changes
// none of them. The entry function at the end asks for the two files separately and sends the
// first through the subbasin, HRU and channel writers in turn, which sets the order of the tables.
// Rows are built by chaining fields on one OutputFile, so the helpers share an open line, and each
// row must be closed with end_line. The values must be derived and the files opened before the
// call.
std::string_view mark(bool set) { return set ? "x" : " "; }

// The first HRU of subbasin s, or 0 when the subbasin has none.
int32_t first_hru_of(int32_t s) {
  // The number is checked against the HRU array as well as the count, so a result above 0 can be
  // used as an index. Callers must test for 0 first, because HRU numbers start at 1.
  const int32_t h = sub_first_hru(s);
  return sub_hru_count(s) > 0 && hru_area_ha.in_range(0, h) ? h : 0;
}

// Empty line, then the table's title and its column line from column 10.
void table_head(OutputFile& out, std::string_view title, std::string_view columns) {
  // This gives an empty line only if the previous row was already ended; after an open row it
  // would merely close that row.
  out.end_line();
  line_at(out, 10, title);
  line_at(out, 10, columns);
}

void write_subbasin_table(OutputFile& out) {
  table_head(out, "Subbasin Input Summary:", " Sub Latitude  Elev(m) #HRUs Ponds Elevbnds Wetlnd");
  for (int32_t s = 1; s <= subbasin_count; ++s) {
    // Ponds and wetlands are judged by the first HRU alone, and elevation bands by band 1 alone.
    // Testing h > 0 first keeps the fraction arrays from being read at index 0 for a subbasin
    // without HRUs.
    const int32_t h = first_hru_of(s);
    out.X(9).I(s, 4);
    fixed(out, sub_latitude(s), 9, 2);
    fixed(out, sub_elevation(s), 9, 2).I(sub_hru_count(s), 6);
    out.X(3).A(mark(h > 0 && pnd_fraction(h) > 0.0f));
    out.X(6).A(mark(sub_band_fraction(1, s) > 0.0f));
    out.X(7).A(mark(h > 0 && wet_fraction(h) > 0.0f)).end_line();
  }
}

// Every HRU row starts with its subbasin, its number and its area.
OutputFile& hru_row_start(OutputFile& out, int32_t h) {
  // The prefix takes 9 + 4 + 1 + 6 + 11 = 31 characters and leaves the line open for the caller's
  // own fields.
  out.X(9).I(hru_subbasin(h), 4).X(1).I(h, 6);
  return fixed(out, hru_area_ha(h), 11, 2);
}

// The 4-character code of the HRU's land cover at start-up, "BARR" without one.
std::string_view land_cover(int32_t h) {
  const int32_t id = hru_plant_id(h);
  if (id <= 0 || !plant_db_code.in_range(0, id)) return "BARR";
  return plant_db_code(id).view();
}

void write_hru_tables(OutputFile& out) {
  table_head(out, "HRU Input Summary Table 1:",
             " Sub   HRU   Area(ha) Slope SlpLgth(m) Ovrlnd_N CondII_CN TimeConc(hr) ESCO EPCO");
  for (int32_t h = 1; h <= hru_count; ++h) {
    fixed_fields(hru_row_start(out, h), {{hru_slope(h), 6, 3}, {SlpLgth(h), 11, 2}, {hru_overland_n(h), 9, 3},
                                         {CN2(h), 10, 2}, {TimeConc(h), 13, 3}, {ESCO(h), 5, 2}, {EPCO(h), 5, 2}})
        .end_line();
  }
  table_head(out, "HRU CN Input Summary Table:",
             " Sub   HRU   Area(ha)  LULC      Soil    CN1    CN2    CN3  Wilting Point (mm H2O)  "
             "Field Capacity (mm H2O)  Saturation (mm H2O)");
  for (int32_t h = 1; h <= hru_count; ++h) {
    // The name is cut to 8 characters here but gets 16 in Table 2. Taking substr from position 0
    // is valid even for a shorter or empty name.
    hru_row_start(out, h).X(2).A(land_cover(h), 4).X(2).A(SoilName(h).view().substr(0, 8), 8);
    fixed_fields(out, {{CN1(h), 7, 1}, {CN2(h), 7, 1}, {CN3(h), 7, 1}}).X(18);
    fixed(out, hru_profile_wilting_point(h), 6, 1).X(19);
    fixed(out, ProfileAWC(h), 6, 1).X(15);
    fixed(out, hru_profile_saturation(h), 6, 1).end_line();
  }
  table_head(out, "HRU Input Summary Table 2:",
             " Sub   HRU   Area(ha)         SoilName Hydgrp MaxRtDpth(mm) Albedo USLE_K USLE_P USLE_LS "
             "ProfileAWC(mm) IniSoilH2O(mm)");
  for (int32_t h = 1; h <= hru_count; ++h) {
    hru_row_start(out, h).X(1).A(SoilName(h).view(), 16).X(3).A(Hydgrp(h).view(), 1).X(3);
    fixed_fields(out, {{MaxRtDpth(h), 14, 2}, {Albedo(h), 7, 2}, {USLE_K(h), 7, 2}, {USLE_P(h), 7, 2},
                       {USLE_LS(h), 8, 2}, {ProfileAWC(h), 11, 3}, {sol_sw(h), 15, 3}})
        .end_line();
  }
  table_head(out, "HRU Input Summary Table 3:",
             " Sub   HRU   Area(ha) Urban Irrig DrainTiles Pothole Pstcide Biomix Septic");
  for (int32_t h = 1; h <= hru_count; ++h) {
    // Most marks need a value above 0, but the septic mark needs a flag of exactly 1, and the
    // irrigation column prints a stored character instead of an x.
    hru_row_start(out, h).X(3).A(mark(hru_urban_option(h) > 0)).X(5).A(hru_irrigation_mark(h).view(), 1);
    out.X(8).A(mark(hru_tile_depth(h) > 0.0f)).X(8).A(mark(pot_fraction(h) > 0.0f));
    out.X(6).A(mark(hru_pesticide_flag(h) > 0)).X(5);
    fixed(out, Biomix(h), 6, 2).X(1).A(mark(hru_septic_file_flag(h) == 1)).end_line();
  }
  table_head(out, "HRU Input Summary Table 4 (Groundwater):",
             " Sub   HRU   Area(ha) GWdelay(days), GWalpha(days) GWQmin(mm) GWrevap Revapmin(mm) Deepfr "
             "NO3(ppm) SolP(ppm)");
  for (int32_t h = 1; h <= hru_count; ++h) {
    fixed_fields(hru_row_start(out, h),
                 {{GWdelay(h), 14, 3}, {GWalpha(h), 14, 3}, {GWQmin(h), 11, 3}, {GWrevap(h), 8, 3},
                  {Revapmin(h), 13, 3}, {Deepfr(h), 7, 3}, {hru_gw_no3_conc_input(h), 9, 3},
                  {hru_gw_solp_conc(h), 10, 3}})
        .end_line();
  }
}

// The subbasin's tributary length (km): the first HRU's share divided by its subbasin fraction;
// 0 when the subbasin has no HRU with a share of its area.
float tributary_length(int32_t s) {
  const int32_t h = first_hru_of(s);
  // Both tests guard the division. A share of 2 km with a fraction of 0.25 gives 2 / 0.25 = 8 km.
  if (h == 0 || hru_subbasin_fraction(h) <= 0.0f) return 0.0f;
  return hru_tributary_length(h) / hru_subbasin_fraction(h);
}

// Slope, width, conductivity and Manning n of channel row `row` (1 tributary, 2 main) of s,
// with the main channel's depth after its width.
void write_channel_fields(OutputFile& out, int row, int32_t s) {
  fixed_fields(out, {{ch_slope(row, s), 6, 3}, {ch_width(row, s), 9, 2}});
  if (row == 2) fixed(out, ch_depth(s), 9, 2);
  fixed(out, ch_conductivity(row, s), 12, 4).X(1);
  fixed(out, ch_manning_n(row, s), 5, 3);
}

void write_channel_table(OutputFile& out) {
  // Routing method 1 adds the MSK_K column, so the group line, the column line and the rows all
  // depend on this flag and have to change together.
  const bool muskingum = channel_routing_method == 1;
  out.end_line();
  line_at(out, 10, "Tributary/Main Channel Characteristics");
  line_at(out, 10,
          muskingum
              ? "     |--------------Tributary--------------------|---------------------Main-------------------------------------|"
              : "     |--------------Tributary--------------------|---------------------Main---------------------------|");
  out.X(9).A(" Sub  Length(km) Slope Width(m) Cond(mm/hr)     N Length(km) Slope Width(m) Depth(m) "
             "Cond(mm/hr)     N");
  if (muskingum) out.A("      MSK_K");
  out.end_line();
  for (int32_t s = 1; s <= subbasin_count; ++s) {
    out.X(9).I(s, muskingum ? 6 : 4).X(2);
    fixed(out, tributary_length(s), 10, 2);
    write_channel_fields(out, 1, s);
    out.X(1);
    fixed(out, ch_length(s), 10, 2);
    write_channel_fields(out, 2, s);
    if (muskingum) {
      // The value is a weighted sum of two rating-table entries: 4 and 8 with weights 0.75 and
      // 0.25 give 3 + 2 = 5. The subbasin number s also serves as the reach index.
      const float k = rch_rating_table(10, s) * muskingum_weight_bankfull +
                      rch_rating_table(13, s) * muskingum_weight_low;
      fixed(out.X(1), k, 8, 2);
    }
    out.end_line();
  }
}

}  // namespace

void write_input_summary_tables() {
  // Each file is tested by itself, so a missing one loses only its own output.
  if (OutputFile* out = summary_file(summary_channel::kInputStd)) {
    write_subbasin_table(*out);
    write_hru_tables(*out);
    write_channel_table(*out);
  }
  if (OutputFile* out = summary_file(summary_channel::kChanDeg)) {
    for (int32_t r = 1; r <= reach_count; ++r) {
      fixed_fields(out->I(r, 4), {{ch_depth(r), 12, 4}, {ch_width(2, r), 12, 4}, {ch_slope(2, r), 12, 4}}).end_line();
    }
  }
}

}  // namespace velk
