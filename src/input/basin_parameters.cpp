// Basin parameter file: watershed-wide methods and coefficients, the defaults of later readers,
// the excluded urban codes, the names of the PET and basin water-quality files, and the carbon
// model output files.
#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "input/code_checks.hpp"
#include "input/input.hpp"
#include "input/read_helpers.hpp"
#include "model_state/model_state.hpp"
#include "numerics/numerics.hpp"
#include "platform/fatal_error.hpp"
#include "platform/file_registry.hpp"
#include "platform/system.hpp"

namespace velk {

namespace {

constexpr int kMaxExcludedCodes = 30;

// Allowed ranges of the values that select a method or that no default replaces.
constexpr AllowedRange kMethod01{0.0f, 1.0f};
constexpr AllowedRange kPetMethod{0.0f, 3.0f};
constexpr AllowedRange kRunoffOption{0.0f, 3.0f};
constexpr AllowedRange kCarbonModel{0.0f, 2.0f};
constexpr AllowedRange kUpToOne = up_to(1.0f);
// The channel's sediment capacity, coefficient x velocity ^ exponent (t/m3), stays finite.
constexpr AllowedRange kSedimentCoefficient = up_to(10.0f);
constexpr AllowedRange kSedimentExponent = up_to(5.0f);

// Line 109: the urban land-type codes, blank- or comma-separated, each cut or padded to 4
// characters. The line is tokenised on its own, so a code line never takes codes from the next.
void read_excluded_urban_codes(InputFile& f) {
  std::string_view line;
  f.require(f.raw_line(line), "the line of excluded urban codes");
  std::string_view rest = line.substr(0, 130);
  std::string_view code;
  int32_t count = 0;
  while (next_free_token(rest, code)) {
    if (count == kMaxExcludedCodes) {
      fatal(f.name(), f.line_number(), "more than 30 excluded urban land-type codes");
    }
    basin_bmp_excluded_urban_types(++count).assign(code);
  }
}

void replace_at_or_below(float& v, float limit, float by) {
  if (v <= limit) v = by;
}
void replace_below(float& v, float limit, float by) {
  if (v < limit) v = by;
}

void apply_defaults() {
  replace_below(tile_flow_max_day, 1.0e-6f, 10.0f);
  replace_below(basin_drain_depression_storage, 1.0e-6f, 20.0f);
  replace_below(impound_settling_coefficient, 1.0e-6f, 0.184f);
  replace_below(basin_impervious_layer_depth, 1.0e-6f, 6000.0f);
  replace_below(manure_active_bacteria_fraction, 1.0e-6f, 0.15f);
  replace_at_or_below(half_hour_rain_adjustment, 0.0f, 1.0f);
  replace_at_or_below(channel_sediment_coef, 0.0f, 0.0001f);
  replace_at_or_below(channel_sediment_exponent, 0.0f, 1.0f);
  if (basin_peak_rate_factor <= 0) basin_peak_rate_factor = 1;
  replace_at_or_below(pest_percolation_coef, 0.0f, 0.5f);
  replace_at_or_below(n_uptake_dist_param, 0.0f, 20.0f);
  replace_at_or_below(p_uptake_dist_param, 0.0f, 20.0f);
  replace_at_or_below(no3_percolation_coef, 0.0f, 0.2f);
  replace_at_or_below(p_percolation_coef, 0.0f, 10.0f);
  replace_at_or_below(basin_residue_decomposition_rate, 0.0f, 0.05f);
  replace_at_or_below(p_soil_partition_coef, 0.0f, 175.0f);
  replace_at_or_below(p_availability_index, 0.0f, 0.4f);
  replace_at_or_below(humus_mineralization_rate, 0.0f, 0.0003f);
  replace_at_or_below(basin_melt_factor_max, 0.0f, 4.5f);
  replace_at_or_below(basin_melt_factor_min, 0.0f, 4.5f);
  replace_at_or_below(basin_snow_temperature_lag, 0.0f, 1.0f);
  replace_at_or_below(snow_cover_full_depth, 0.0f, 1.0f);
  replace_at_or_below(snow_cover_half_fraction, 0.0f, 0.5f);
  replace_at_or_below(basin_surface_lag_coef, 0.0f, 4.0f);
  replace_at_or_below(channel_evap_coef, 0.0f, 0.6f);
  replace_at_or_below(bact_partition_coef, 0.0f, 75.0f);
  replace_at_or_below(bact_temperature_factor, 0.0f, 1.07f);
  replace_at_or_below(muskingum_x, 0.0f, 0.2f);
  if (muskingum_weight_bankfull <= 0.0f && muskingum_weight_low <= 0.0f) {
    muskingum_weight_bankfull = 0.75f;
    muskingum_weight_low = 0.25f;
  }
  replace_at_or_below(pothole_evap_lai_limit, 0.0f, 3.0f);
  replace_at_or_below(basin_cn_coefficient, 0.0f, 1.0f);
  replace_at_or_below(denitrification_rate_coef, 0.0f, 1.4f);
  replace_at_or_below(denitrification_water_threshold, 0.0f, 1.3f);
  replace_at_or_below(bact_percolation_coef, 0.0f, 10.0f);
  replace_below(bactlp_min_level, 0.0f, 0.0f);
  replace_below(bactp_min_level, 0.0f, 0.0f);
  replace_at_or_below(frozen_cn_coef, 0.0f, 0.000862f);
  replace_at_or_below(cn_retention_cap, 0.0f, 1.0f);
  replace_at_or_below(n_fixation_coef, 0.0f, 0.5f);
  replace_at_or_below(n_fixation_max, 0.0f, 20.0f);
  replace_at_or_below(basin_anion_exclusion_fraction, 1.0e-6f, 0.2f);
  replace_at_or_below(basin_channel_organic_n, 1.0e-6f, 0.0f);
  replace_at_or_below(basin_channel_organic_p, 1.0e-6f, 0.0f);
  replace_at_or_below(basin_gw_no3_half_life, 1.0e-6f, 5.0f);
  replace_at_or_below(basin_rain_nitrate_conc, 1.0e-6f, 1.0f);
  replace_at_or_below(min_residue_decay_rate, 1.0e-6f, 0.01f);
  if (unit_hydrograph_method != 1 && unit_hydrograph_method != 2) unit_hydrograph_method = 1;
}

// Range messages: the value stays as read and the run goes on.
void report_ranges() {
  if (BFLO_DIST < 0.0f || BFLO_DIST > 1.0f) {
    console_line(" The range of BFLO_DIST in bsn file should be 0-1");
  }
  if (channel_erosion_model > 2) {
    console_line(" Error in choosing channel erosion model:\t0-Bagnold, 1-Brownlie, 2-Yang");
    console_line(" Check *.bsn file to correct the error");
  }
}

void open_carbon_model_files() {
  if (carbon_model == 1) {
    open_output(FileKey{100}, "cvelk_profile.txt", 280).line(" year;day;hru;cmass;sol_rsd;mancmass");
  } else if (carbon_model == 2) {
    OutputFile& profile = open_output(FileKey{98}, "cvelk_profile.txt", 356);
    for (std::string_view label : {"year", "day", "lay"}) profile.A(label, 5);
    for (std::string_view label :
         {"hru", "sol_mass", "sol_cmass", "sol_nmass", "sol_LS", "sol_LM", "sol_LSC", "sol_LMC",
          "sol_HSC", "sol_HPC", "sol_BMC", "sol_LSN", "sol_LMN", "sol_HPN", "sol_HSN", "sol_BMN",
          "sol_no3", "sol_fop", "sol_orgp", "sol_actp", "sol_stap", "sol_solp"}) {
      profile.A(label, 15);
    }
    profile.end_line();
    OutputFile& daily = open_output(FileKey{100}, "cvelk_daily.txt", 786);
    daily.A("year", 4).A("day", 4).A("hru", 8);
    for (std::string_view label :
         {"rsdc", "sedc", "percc", "latc", "emitc", "grainc", "surfq_c", "stoverc", "NPPC", "foc",
          "rspc", "tot_mass", "tot_cmass", "tot_nmass", "tot_LSC", "tot_LMC", "tot_HSC", "tot_HPC",
          "tot_BMC", "Biom_C", "rwtf", "tot_no3_nh3", "wdntl", "ET", "Tillfactor"}) {
      daily.A(label, 16);
    }
    for (const char* prefix : {"SW", "WFSC"}) {
      for (int k = 1; k <= 11; ++k) daily.A(prefix + std::to_string(k), 16);
    }
    daily.end_line();
  }
}

}  // namespace

void read_basin_parameters() {
  using enum LineForm;
  water_quality_file_name.assign("");
  InputFile& f = opened_input(FileKey{103});

  float basin_esco = 0.0f;
  float basin_epco = 0.0f;
  float bactp_sorbed_die_off_rate = 0.0f;  // line 44: kept only as part of its net decay
  int half_point_line = 0;
  int pet_name_line = 0;
  int wq_option_line = 0;
  int wq_name_line = 0;
  int cn_method_line = 0;
  // Lines 1-72: required.
  const LineItem head[] = {
      {Text}, {Text}, {Text},
      {Value, &basin_snowfall_temperature}, {Value, &basin_melt_temperature}, {Value, &basin_melt_factor_max},
      {Value, &basin_melt_factor_min}, {Value, &basin_snow_temperature_lag}, {Value, &snow_cover_full_depth},
      {Value, &snow_cover_half_fraction, &half_point_line}, {Value, &pet_method, nullptr, &kPetMethod, "the evapotranspiration method"},
      {Name, &pet_file_name, &pet_name_line}, {Value, &basin_esco, nullptr, &kUpToOne, "the soil evaporation compensation factor"}, {Value, &basin_epco, nullptr, &kUpToOne, "the plant uptake compensation factor"},
      {Value, &pothole_evap_lai_limit}, {Value, &basin_initial_soil_water_fraction, nullptr, &kUpToOne,
       "the initial soil water fraction"},
      {Text},  // 17
      {Value, &rainfall_runoff_routing_option, nullptr, &kRunoffOption,
       "the rainfall, runoff and routing option"}, {Value, &crack_flow_flag},
      {Value, &basin_surface_lag_coef}, {Value, &half_hour_rain_adjustment},
      {Value, &basin_peak_rate_factor}, {Value, &channel_sediment_coef, nullptr, &kSedimentCoefficient, "the channel sediment coefficient"},
      {Value, &channel_sediment_exponent, nullptr, &kSedimentExponent,
       "the channel sediment exponent"},
      {Text},  // 25
      {Value, &basin_rain_nitrate_conc}, {Value, &humus_mineralization_rate},
      {Value, &n_uptake_dist_param}, {Value, &p_uptake_dist_param}, {Value, &no3_percolation_coef},
      {Value, &p_percolation_coef}, {Value, &p_soil_partition_coef}, {Value, &p_availability_index},
      {Value, &basin_residue_decomposition_rate},
      {Text},  // 35
      {Value, &pest_percolation_coef},
      {Text},  // 37
      {Value, &subbasin_wq_loading_flag},
      {Text},  // 39
      {Value, &bactp_soluble_die_off_rate}, {Value, &bactp_soluble_growth_rate},
      {Value, &bactlp_soluble_die_off_rate}, {Value, &bactlp_soluble_growth_rate},
      {Value, &bactp_sorbed_die_off_rate}, {Value, &bactp_sorbed_growth_rate},
      {Value, &bactlp_sorbed_die_off_rate}, {Value, &bactlp_sorbed_growth_rate},
      {Value, &bact_partition_coef}, {Value, &bact_temperature_factor},
      {Value, &bactp_washoff_fraction}, {Value, &bactlp_washoff_fraction},
      {Value, &bactp_foliage_die_off_rate}, {Value, &bactp_foliage_growth_rate},
      {Value, &bactlp_foliage_die_off_rate}, {Value, &bactlp_foliage_growth_rate},
      {Int4, &half_hour_rain_option},
      {Text},  // 57
      {Value, &channel_routing_method, nullptr, &kMethod01, "the channel routing method"},
      {Value, &muskingum_weight_bankfull},
      {Value, &muskingum_weight_low}, {Value, &muskingum_x}, {Value, &channel_degradation_flag},
      {Value, &instream_wq_option, &wq_option_line}, {Name, &water_quality_file_name, &wq_name_line},
      {Value, &tloss_deep_fraction, nullptr, &kFraction,
       "the share of transmission losses that reaches the deep aquifer"},
      {Value, &channel_evap_coef, nullptr, &kUpToOne, "the channel evaporation coefficient"},
      {Value, &routed_pesticide},
      {Value, &cn_method, &cn_method_line}, {Value, &basin_cn_coefficient}, {Value, &denitrification_rate_coef},
      {Value, &denitrification_water_threshold}, {Value, &manure_active_bacteria_fraction},
  };
  // Lines 73-107 and 110-131: the optional tail.
  const LineItem tail_a[] = {
      {Value, &bact_percolation_coef}, {Value, &bactlp_min_level}, {Value, &bactp_min_level},
      {Value, &bactlp_stream_die_off_rate}, {Value, &bactp_stream_die_off_rate},
      {Value, &bsn_line_78_value}, {Value, &bsn_line_79_value},
      {Value, &unit_hydrograph_time_base_adjust}, {Value, &basin_impervious_layer_depth},
      {Value, &basin_tile_depth}, {Value, &basin_file_idle_value},
      {Value, &basin_file_idle_value_2}, {Value, &frozen_cn_coef},
      {Value, &basin_dormancy_threshold}, {Value, &cn_retention_cap}, {Value, &n_fixation_coef},
      {Value, &n_fixation_max}, {Value, &basin_anion_exclusion_fraction},
      {Value, &basin_channel_organic_n}, {Value, &basin_channel_organic_p},
      {Value, &basin_gw_no3_half_life},
      {Text},  // 94
      {Value, &ammonium_oxidation_rate_default}, {Value, &nitrite_oxidation_rate_default},
      {Value, &organic_n_hydrolysis_rate_default}, {Value, &organic_p_mineralization_rate_default},
      {Value, &min_residue_decay_rate}, {Value, &usle_c_method}, {Value, &usle_c_residue_coef},
      {Value, &channel_sediment_min_velocity}, {Value, &carbon_model, nullptr, &kCarbonModel, "the carbon model"},
      {Value, &impound_settling_coefficient}, {Value, &BFLO_DIST}, {Value, &unit_hydrograph_method},
      {Value, &unit_hydrograph_gamma_shape},
  };
  const LineItem tail_b[] = {
      {Word},  // 110
      {Value, &splash_depth_decay_coef}, {Value, &flow_detach_coef},
      {Value, &flow_detach_exponent}, {Value, &channel_erosion_model},
      {Value, &flow_detach_adjust}, {Value, &channel_sediment_d50},
      {Value, &channel_sediment_geo_std}, {Value, &basin_drain_radius},
      {Value, &basin_drain_spacing}, {Value, &tile_flow_max_day},
      {Value, &basin_drain_pump_capacity}, {Value, &basin_lateral_conductivity_factor},
      {Value, &tile_drain_equation_flag}, {Value, &water_table_depth_method},
      {Value, &p_sorption_model}, {Value, &surface_storage_max},
      {Value, &deposition_input_option},
      {Value},  // 128, read and not used
      {Value, &basin_drain_depression_storage}, {Value, &drain_property_estimate_flag},
      {Value, &hru_area_fraction_zero_flag},
  };
  read_required_items(f, head);
  if (instream_wq_option < 0 || instream_wq_option > 2) {
    fatal(f.name(), wq_option_line,
          "in-stream water-quality option " + std::to_string(instream_wq_option) +
              " is not 0 (mixing only), 1 or 2 (transformations)");
  }
  check_code(f.name(), cn_method_line, "the daily curve number method", cn_method, {0, 1, 2});
  if (read_tolerant_items(f, tail_a)) {
    // The word of line 108 may meet the end of the file, but the code line 109 is required
    // once line 107 was read.
    read_line_item(f, {Word});
    read_excluded_urban_codes(f);
    read_tolerant_items(f, tail_b);
  }

  // Steps 4-7: the HRU copies, the defaults and the range messages.
  ESCO.fill(basin_esco);
  EPCO.fill(basin_epco);
  apply_defaults();
  report_ranges();
  usle_c_method = std::max(usle_c_method, 0);
  replace_at_or_below(usle_c_residue_coef, 1.0e-6f, 0.3f);

  // Step 8: the file names; the basin water-quality file is read next.
  lowercase_and_left_adjust(pet_file_name);
  if (!pet_file_name.blank()) {
    check_safe_file_name(std::string(pet_file_name.trimmed()), f.name(), pet_name_line);
  }
  lowercase_and_left_adjust(water_quality_file_name);
  if (water_quality_file_name.blank()) {
    close_file(FileKey{101});  // no file: the water-quality reader takes every default
  } else {
    open_named_input(101, water_quality_file_name, f.name(), wq_name_line, false);
  }

  // Step 9: derived values.
  water_uptake_dist_param = 10.0f;
  water_uptake_norm = 0.9999546f;
  n_uptake_norm = 1.0f - std::exp(-n_uptake_dist_param);
  p_uptake_norm = 1.0f - std::exp(-p_uptake_dist_param);
  fit_s_curve_coefficients(0.5f, 0.95f, snow_cover_half_fraction, 0.95f, snow_cover_curve_coef1,
                           snow_cover_curve_coef2);
  if (!std::isfinite(snow_cover_curve_coef1) || !std::isfinite(snow_cover_curve_coef2)) {
    fatal(f.name(), half_point_line,
          "the snow cover curve cannot pass through this half point and (0.95, 0.95)");
  }
  active_humus_fraction = 0.02f;
  surface_storage = surface_storage_max;
  bactp_soluble_net_decay = bactp_soluble_die_off_rate - bactp_soluble_growth_rate;
  bactlp_soluble_net_decay = bactlp_soluble_die_off_rate - bactlp_soluble_growth_rate;
  bactp_sorbed_net_decay = bactp_sorbed_die_off_rate - bactp_sorbed_growth_rate;
  bactlp_sorbed_net_decay = bactlp_sorbed_die_off_rate - bactlp_sorbed_growth_rate;
  bactp_foliage_net_decay = bactp_foliage_die_off_rate - bactp_foliage_growth_rate;
  bactlp_foliage_net_decay = bactlp_foliage_die_off_rate - bactlp_foliage_growth_rate;

  close_file(FileKey{103});
  open_carbon_model_files();
}

}  // namespace velk
