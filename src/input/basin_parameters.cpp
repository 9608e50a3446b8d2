// Basin parameter file: watershed-wide methods and coefficients, the defaults of later readers,
// the excluded urban codes, the names of the PET and basin water-quality files, and the carbon
// model output files.
#include <algorithm>
#include <cmath>
#include <cstdio>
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

// Turns the basin parameter file into the shared model state that the rest of the run reads.
// Tables pair each line of the file with its target, its allowed range and the words of its error
// message; the helpers walk these tables strictly in file order. The checks that need the raw
// values come first, then the defaults are put in, and the derived values are computed last from
// the completed set. The file must already be open under key 103 on entry and is closed near the
// end, before the headers of the carbon output files are written.
constexpr int kMaxExcludedCodes = 30;

// Allowed ranges of the values that select a method or that no default replaces.
constexpr AllowedRange kMethod01{0.0f, 1.0f};
// Method 3 takes evapotranspiration from a named file, so read_basin_parameters ends the run when
// this method comes with a blank file name.
constexpr AllowedRange kPetMethod{0.0f, 3.0f};
// The precipitation reader splits these options by threshold: from 1 upward a day known only as a
// total is spread over the steps, and from 2 upward the gauge files themselves are read as
// sub-daily. A new option has to fit that ordering.
constexpr AllowedRange kRunoffOption{0.0f, 3.0f};
// 1 and 2 each open their own set of output files in open_carbon_model_files; 0 opens none.
constexpr AllowedRange kCarbonModel{0.0f, 2.0f};
constexpr AllowedRange kUpToOne = up_to(1.0f);
// The channel's sediment capacity, coefficient x velocity ^ exponent (t/m3), stays finite.
constexpr AllowedRange kSedimentCoefficient = up_to(10.0f);
// With both values at their upper ends and a velocity of 10 m/s, the capacity is 10 x 10^5 = 1e6,
// far below the float limit.
constexpr AllowedRange kSedimentExponent = up_to(5.0f);
// The ranges of the other reals: what the value can physically be, wide enough for any
// watershed, narrow enough that the products and powers of the day stay finite in float. Most
// start below zero because zero or below takes the default.
constexpr AllowedRange kAirTemperature{-50.0f, 50.0f};
constexpr AllowedRange kMeltFactor = up_to(50.0f);
constexpr AllowedRange kSnowWater = up_to(1.0e4f);
constexpr AllowedRange kLeafAreaIndex = up_to(20.0f);
constexpr AllowedRange kCoefficient = up_to(1000.0f);
constexpr AllowedRange kMultiplier = up_to(10.0f);
constexpr AllowedRange kConcentration = up_to(1000.0f);  // mg/L
constexpr AllowedRange kPartition = up_to(1.0e5f);
// The active share of mineral phosphorus is index / (1 - index); above 0.9 (the most that the
// dynamic sorption gives a layer at start-up) the fixed-rate exchange overflows the pools.
constexpr AllowedRange kAvailabilityIndex = up_to(0.9f);
// Die-off and growth start at 0 because no default replaces them and they are used as a pair: the
// net decay is die-off minus growth. With these two ranges it stays between 0 - 1 = -1 and 10 - 0
// = 10.
constexpr AllowedRange kDieOff{0.0f, 10.0f};
constexpr AllowedRange kGrowth{0.0f, 1.0f};
constexpr AllowedRange kTemperatureFactor = up_to(2.0f);
// Both weights at or below 0 take the defaults; otherwise neither may be negative (see below).
constexpr AllowedRange kMuskingumWeight = up_to(10.0f);
// X above 0.5 routes poorly but stays finite; above 1 the coefficients can divide by zero.
constexpr AllowedRange kMuskingumX = up_to(1.0f);
// A negative minimum level is not refused; apply_defaults raises it to 0.
constexpr AllowedRange kBacteriaLevel = up_to(1.0e12f);
// The sub-daily unit hydrograph's time base is capped at 48 hours.
constexpr AllowedRange kTimeBaseAdjust{0.0f, 48.0f};
// For the impervious layer, whose depth falls back to 6000 mm when it is missing or tiny. The
// depths that have no default here, such as the tile depth and the drain radius, use kDepth, which
// starts at 0.
constexpr AllowedRange kDepthDefault = up_to(1.0e5f);  // mm
constexpr AllowedRange kDepth{0.0f, 1.0e5f};           // mm
// No default replaces this threshold, so a negative number down to -1 reaches the model as it was
// read.
constexpr AllowedRange kDormancyThreshold{-1.0f, 24.0f};
constexpr AllowedRange kDailyLoad = up_to(1000.0f);    // kg/ha
constexpr AllowedRange kContent = up_to(1.0e6f);       // mg/kg
constexpr AllowedRange kHalfLife = up_to(1.0e6f);      // days
constexpr AllowedRange kVelocity{0.0f, 100.0f};        // m/s
constexpr AllowedRange kExponent{0.0f, 10.0f};
// Splash detachment decreases with the depth of surface water, exp(-coefficient x depth).
constexpr AllowedRange kSplashDepthDecay{0.0f, 1000.0f};
constexpr AllowedRange kParticleDiameter{0.0f, 1000.0f};  // mm
constexpr AllowedRange kDrainSpacing{0.0f, 1.0e6f};       // mm
// The same split as for the depths: the daily tile flow limit and the depressional storage have
// defaults (10 and 20 mm), while the pump capacity and the largest surface storage are used as
// read and so may not be negative.
constexpr AllowedRange kWaterDefault = up_to(1.0e4f);     // mm
constexpr AllowedRange kWater{0.0f, 1.0e4f};              // mm

// Line 109: the urban land-type codes, blank- or comma-separated, each cut or padded to 4
// characters. The line is tokenised on its own, so a code line never takes codes from the next.
void read_excluded_urban_codes(InputFile& f) {
  // The view points into the text of the line just read, so the codes are copied out before
  // another line is read.
  std::string_view line;
  f.require(f.raw_line(line), "the line of excluded urban codes");
  // Text beyond column 130 is ignored, and a code that crosses that column is cut there. A shorter
  // line is taken whole, since substr stops at the end of the text.
  std::string_view rest = line.substr(0, 130);
  std::string_view code;
  int32_t count = 0;
  while (next_free_token(rest, code)) {
    // Tested before the code is stored: the 30th code finds count at 29 and is kept, while a 31st
    // finds 30 and ends the run instead of writing past the list.
    if (count == kMaxExcludedCodes) {
      fatal(f.name(), f.line_number(), "more than 30 excluded urban land-type codes");
    }
    // The list counts from 1, so count is raised before it is used as the index. A line without
    // codes leaves the list untouched.
    basin_bmp_excluded_urban_types(++count).assign(code);
  }
}

// The limit itself also takes the default. With a limit of 0, a user therefore cannot ask for
// exactly zero: a nitrate percolation coefficient of 0 becomes 0.2, while 0.001 is kept.
void replace_at_or_below(float& v, float limit, float by) {
  if (v <= limit) v = by;
}
// The limit itself is kept. With a limit of 1e-6 this still replaces 0 and negative numbers, but
// with limit and replacement both 0 it is a plain clamp that leaves 0 alone.
void replace_below(float& v, float limit, float by) {
  if (v < limit) v = by;
}

// Has to run after the whole file was read and the Muskingum weights were checked, since it
// overwrites the signs that check looks at, and before the derived values, which are computed from
// its results. Lines absent from a short file get their defaults here as well, provided their
// variables still hold zero or less. The residue coefficient of the C factor has its default in
// read_basin_parameters instead.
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
  // The weights are replaced as a pair, because a single zero is a valid choice: 0 and 0.4 stay as
  // they are, while 0 and 0 become 0.75 and 0.25.
  if (muskingum_weight_bankfull <= 0.0f && muskingum_weight_low <= 0.0f) {
    muskingum_weight_bankfull = 0.75f;
    muskingum_weight_low = 0.25f;
  }
  replace_at_or_below(pothole_evap_lai_limit, 0.0f, 3.0f);
  replace_at_or_below(basin_cn_coefficient, 0.0f, 1.0f);
  replace_at_or_below(denitrification_rate_coef, 0.0f, 1.4f);
  replace_at_or_below(denitrification_water_threshold, 0.0f, 1.3f);
  replace_at_or_below(bact_percolation_coef, 0.0f, 10.0f);
  // Limit and replacement are equal, so these two lines only lift negative levels to 0; a level of
  // 0 is a real setting and stays.
  replace_below(bactlp_min_level, 0.0f, 0.0f);
  replace_below(bactp_min_level, 0.0f, 0.0f);
  replace_at_or_below(frozen_cn_coef, 0.0f, 0.000862f);
  replace_at_or_below(cn_retention_cap, 0.0f, 1.0f);
  replace_at_or_below(n_fixation_coef, 0.0f, 0.5f);
  replace_at_or_below(n_fixation_max, 0.0f, 20.0f);
  replace_at_or_below(basin_anion_exclusion_fraction, 1.0e-6f, 0.2f);
  // Here the replacement lies below the limit: the organic N and P contents of channel material
  // have no substitute value, and anything up to 1e-6 becomes exactly 0.
  replace_at_or_below(basin_channel_organic_n, 1.0e-6f, 0.0f);
  replace_at_or_below(basin_channel_organic_p, 1.0e-6f, 0.0f);
  replace_at_or_below(basin_gw_no3_half_life, 1.0e-6f, 5.0f);
  // read_atmospheric_deposition fills the nitrate concentration of all subbasins with this value
  // before it reads its own file, so a 0 in the basin file means 1 mg/L there unless deposition
  // data replace it.
  replace_at_or_below(basin_rain_nitrate_conc, 1.0e-6f, 1.0f);
  replace_at_or_below(min_residue_decay_rate, 1.0e-6f, 0.01f);
  // Any code other than 1 or 2, including the 0 of a line left out, selects method 1 without a
  // message.
  if (unit_hydrograph_method != 1 && unit_hydrograph_method != 2) unit_hydrograph_method = 1;
}

// Range messages: the value stays as read and the run goes on.
void report_ranges() {
  // Any other model gives no transport capacity; negative values pass without a message.
  if (channel_erosion_model > 2) {
    console_line(" Error in choosing channel erosion model:\t0-Bagnold, 1-Brownlie, 2-Yang");
    console_line(" Check *.bsn file to correct the error");
  }
}

// The Muskingum weights: both at or below 0 take the defaults; a negative weight beside a
// positive one has no meaning and can make the storage time negative.
void check_muskingum_weights(const InputFile& f, const int (&lines)[2]) {
  // Both weights at or below 0 are about to be replaced, so their signs do not matter: -0.1 with 0
  // passes and takes the defaults, while -0.1 with 0.5 goes on to the loop and ends the run.
  if (muskingum_weight_bankfull <= 0.0f && muskingum_weight_low <= 0.0f) return;
  const float weights[2] = {muskingum_weight_bankfull, muskingum_weight_low};
  const char* names[2] = {"bankfull", "low-flow"};
  // After the return above at least one weight is positive, so a negative one found here stands
  // beside it. The weights, their names and the line numbers share the index k, so the three lists
  // must keep the same order.
  for (int k = 0; k < 2; ++k) {
    if (!(weights[k] < 0.0f)) continue;
    char shown[32];
    std::snprintf(shown, sizeof shown, "%g", static_cast<double>(weights[k]));
    fatal(f.name(), lines[k],
          std::string("the Muskingum weight of the ") + names[k] + " storage time of " + shown +
              " is below 0 while the other weight is above 0 (only both at or below 0 take the "
              "defaults 0.75 and 0.25)");
  }
}

// Writes the headers alone; the rows come later through the same keys. Key 100 means the profile
// file under model 1 but the daily file under model 2, whose profile is at key 98, so code that
// writes to key 100 must look at carbon_model first.
void open_carbon_model_files() {
  if (carbon_model == 1) {
    // This model separates its columns with semicolons, unlike the fixed-width columns of model 2.
    open_output(FileKey{100}, "cvelk_profile.txt", 280).line(" year;day;hru;cmass;sol_rsd;mancmass");
  } else if (carbon_model == 2) {
    // Three labels of width 5 and 22 of width 15 give a header of 15 + 330 = 345 columns. Rows
    // need the same widths and order to stand under their labels.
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
    // Adds 22 columns in two blocks, SW1 to SW11 and then WFSC1 to WFSC11; the two are not
    // interleaved by layer.
    for (const char* prefix : {"SW", "WFSC"}) {
      for (int k = 1; k <= 11; ++k) daily.A(prefix + std::to_string(k), 16);
    }
    daily.end_line();
  }
}

}  // namespace

// The position of an entry in the tables below is its line in the file: an entry added or dropped
// shifts every later value onto the wrong variable. Lines that carry no value therefore keep a
// Text or Word entry. The order after reading also matters: checks on raw values, defaults, file
// names, then derived values.
void read_basin_parameters() {
  using enum LineForm;
  water_quality_file_name.assign("");
  InputFile& f = opened_input(FileKey{103});

  // These two are single numbers in the file but one value per HRU in the model, so they are held
  // locally until the ESCO and EPCO arrays are filled with them.
  float basin_esco = 0.0f;
  float basin_epco = 0.0f;
  float bactp_sorbed_die_off_rate = 0.0f;  // line 44: kept only as part of its net decay
  // These remember where a value stood. Their checks run after a whole table was read, when the
  // file's own line counter has moved on and would point the user to the wrong place.
  int half_point_line = 0;
  int pet_name_line = 0;
  int pet_method_line = 0;
  int wq_option_line = 0;
  int wq_name_line = 0;
  int cn_method_line = 0;
  int weight_lines[2] = {};
  // Lines 1-72: required.
  const LineItem head[] = {
      {Text}, {Text}, {Text},
      {Value, &basin_snowfall_temperature, "the snowfall temperature (deg C)", kAirTemperature}, {Value, &basin_melt_temperature, "the snow-melt base temperature (deg C)", kAirTemperature}, {Value, &basin_melt_factor_max, "the melt factor of June 21 (mm/deg C/day)", kMeltFactor},
      {Value, &basin_melt_factor_min, "the melt factor of December 21 (mm/deg C/day)", kMeltFactor}, {Value, &basin_snow_temperature_lag, "the snow-pack temperature lag factor", kUpToOne}, {Value, &snow_cover_full_depth, "the snow water content of full cover (mm)", kSnowWater},
      {Value, &snow_cover_half_fraction, "the share of full cover at which half the area is covered", kUpToOne, &half_point_line}, {Value, &pet_method, &pet_method_line, &kPetMethod, "the evapotranspiration method"},
      {Name, &pet_file_name, &pet_name_line}, {Value, &basin_esco, "the soil evaporation compensation factor", kUpToOne}, {Value, &basin_epco, "the plant uptake compensation factor", kUpToOne},
      {Value, &pothole_evap_lai_limit, "the leaf area index at which pothole evaporation stops", kLeafAreaIndex}, {Value, &basin_initial_soil_water_fraction, "the initial soil water fraction", kUpToOne},
      {Text},  // 17
      {Value, &rainfall_runoff_routing_option, nullptr, &kRunoffOption,
       "the rainfall, runoff and routing option"}, {Value, &crack_flow_flag},
      {Value, &basin_surface_lag_coef, "the surface runoff lag coefficient", kCoefficient}, {Value, &half_hour_rain_adjustment, "the half-hour rainfall adjustment", kMultiplier},
      {Value, &basin_peak_rate_factor}, {Value, &channel_sediment_coef, "the channel sediment coefficient", kSedimentCoefficient},
      {Value, &channel_sediment_exponent, "the channel sediment exponent", kSedimentExponent},
      {Text},  // 25
      {Value, &basin_rain_nitrate_conc, "the nitrate concentration of rainfall (mg/L)", kConcentration}, {Value, &humus_mineralization_rate, "the humus mineralization rate", kUpToOne},
      {Value, &n_uptake_dist_param, "the nitrogen uptake distribution parameter", kCoefficient}, {Value, &p_uptake_dist_param, "the phosphorus uptake distribution parameter", kCoefficient}, {Value, &no3_percolation_coef, "the nitrate percolation coefficient", kUpToOne},
      {Value, &p_percolation_coef, "the phosphorus percolation coefficient", kCoefficient}, {Value, &p_soil_partition_coef, "the phosphorus soil partitioning coefficient", kPartition}, {Value, &p_availability_index, "the phosphorus availability index", kAvailabilityIndex},
      {Value, &basin_residue_decomposition_rate, "the residue decomposition rate", kUpToOne},
      {Text},  // 35
      {Value, &pest_percolation_coef, "the pesticide percolation coefficient", kUpToOne},
      {Text},  // 37
      {Value, &subbasin_wq_loading_flag},
      {Text},  // 39
      {Value, &bactp_soluble_die_off_rate, "a bacteria die-off factor (1/day)", kDieOff}, {Value, &bactp_soluble_growth_rate, "a bacteria growth factor (1/day)", kGrowth},
      {Value, &bactlp_soluble_die_off_rate, "a bacteria die-off factor (1/day)", kDieOff}, {Value, &bactlp_soluble_growth_rate, "a bacteria growth factor (1/day)", kGrowth},
      {Value, &bactp_sorbed_die_off_rate, "a bacteria die-off factor (1/day)", kDieOff}, {Value, &bactp_sorbed_growth_rate, "a bacteria growth factor (1/day)", kGrowth},
      {Value, &bactlp_sorbed_die_off_rate, "a bacteria die-off factor (1/day)", kDieOff}, {Value, &bactlp_sorbed_growth_rate, "a bacteria growth factor (1/day)", kGrowth},
      {Value, &bact_partition_coef, "the bacteria soil partitioning coefficient", kPartition}, {Value, &bact_temperature_factor, "the bacteria temperature adjustment factor", kTemperatureFactor},
      {Value, &bactp_washoff_fraction, "the washed-off share of persistent bacteria", kFraction}, {Value, &bactlp_washoff_fraction, "the washed-off share of less persistent bacteria", kFraction},
      {Value, &bactp_foliage_die_off_rate, "a bacteria die-off factor (1/day)", kDieOff}, {Value, &bactp_foliage_growth_rate, "a bacteria growth factor (1/day)", kGrowth},
      {Value, &bactlp_foliage_die_off_rate, "a bacteria die-off factor (1/day)", kDieOff}, {Value, &bactlp_foliage_growth_rate, "a bacteria growth factor (1/day)", kGrowth},
      {Int4, &half_hour_rain_option},
      {Text},  // 57
      {Value, &channel_routing_method, nullptr, &kMethod01, "the channel routing method"},
      {Value, &muskingum_weight_bankfull, "the Muskingum weight of the bankfull storage time", kMuskingumWeight, &weight_lines[0]},
      {Value, &muskingum_weight_low, "the Muskingum weight of the low-flow storage time", kMuskingumWeight, &weight_lines[1]}, {Value, &muskingum_x, "the Muskingum weighting factor X", kMuskingumX}, {Value, &channel_degradation_flag},
      {Value, &instream_wq_option, &wq_option_line}, {Name, &water_quality_file_name, &wq_name_line},
      {Value, &tloss_deep_fraction, "the share of transmission losses that reaches the deep aquifer", kFraction},
      {Value, &channel_evap_coef, "the channel evaporation coefficient", kUpToOne},
      {Value, &routed_pesticide},
      {Value, &cn_method, &cn_method_line}, {Value, &basin_cn_coefficient, "the curve number coefficient", kMultiplier}, {Value, &denitrification_rate_coef, "the denitrification rate coefficient", kCoefficient},
      {Value, &denitrification_water_threshold, "the soil water factor of denitrification", kMultiplier}, {Value, &manure_active_bacteria_fraction, "the share of manure that carries active bacteria", kUpToOne},
  };
  // Lines 73-107 and 110-131: the optional tail.
  const LineItem tail_a[] = {
      {Value, &bact_percolation_coef, "the bacteria percolation coefficient", kCoefficient}, {Value, &bactlp_min_level, "the minimum level of less persistent bacteria", kBacteriaLevel}, {Value, &bactp_min_level, "the minimum level of persistent bacteria", kBacteriaLevel},
      {Value, &bactlp_stream_die_off_rate, "a bacteria die-off rate in streams (1/day)", kDieOff}, {Value, &bactp_stream_die_off_rate, "a bacteria die-off rate in streams (1/day)", kDieOff},
      {Value, &bsn_line_78_value, "the value", kUnusedValue}, {Value, &bsn_line_79_value, "the value", kUnusedValue},
      {Value, &unit_hydrograph_time_base_adjust, "the hours added to the unit hydrograph time base", kTimeBaseAdjust}, {Value, &basin_impervious_layer_depth, "the depth to the impervious layer (mm)", kDepthDefault},
      {Value, &basin_tile_depth, "the tile drain depth (mm)", kDepth}, {Value, &basin_file_idle_value, "the value", kUnusedValue},
      {Value, &basin_file_idle_value_2, "the value", kUnusedValue}, {Value, &frozen_cn_coef, "the retention coefficient of frozen soil", kUpToOne},
      {Value, &basin_dormancy_threshold, "the day-length threshold of dormancy (hours)", kDormancyThreshold}, {Value, &cn_retention_cap, "the retention cap multiplier", kMultiplier}, {Value, &n_fixation_coef, "the weight of limited nitrogen fixation", kUpToOne},
      {Value, &n_fixation_max, "the largest daily nitrogen fixation (kg/ha)", kDailyLoad}, {Value, &basin_anion_exclusion_fraction, "the anion exclusion fraction", kUpToOne},
      {Value, &basin_channel_organic_n, "the organic N of channel material (mg/kg)", kContent}, {Value, &basin_channel_organic_p, "the organic P of channel material (mg/kg)", kContent},
      {Value, &basin_gw_no3_half_life, "the nitrate half-life in the shallow aquifer (days)", kHalfLife},
      {Text},  // 94
      {Value, &ammonium_oxidation_rate_default, "the value", kUnusedValue}, {Value, &nitrite_oxidation_rate_default, "the value", kUnusedValue},
      {Value, &organic_n_hydrolysis_rate_default, "the value", kUnusedValue}, {Value, &organic_p_mineralization_rate_default, "the value", kUnusedValue},
      {Value, &min_residue_decay_rate, "the lowest daily residue decay share", kUpToOne}, {Value, &usle_c_method}, {Value, &usle_c_residue_coef, "the residue coefficient of the C factor", kCoefficient},
      {Value, &channel_sediment_min_velocity, "the lowest channel velocity of degradation (m/s)", kVelocity}, {Value, &carbon_model, nullptr, &kCarbonModel, "the carbon model"},
      {Value, &impound_settling_coefficient, "the impoundment settling coefficient", kCoefficient}, {Value, &BFLO_DIST, "the baseflow distribution factor", kFraction}, {Value, &unit_hydrograph_method},
      {Value, &unit_hydrograph_gamma_shape, "the shape of the gamma unit hydrograph", kCoefficient},
  };
  const LineItem tail_b[] = {
      {Word},  // 110
      {Value, &splash_depth_decay_coef, "the splash detachment depth coefficient", kSplashDepthDecay}, {Value, &flow_detach_coef, "the flow detachment coefficient", kCoefficient},
      {Value, &flow_detach_exponent, "the flow shear exponent", kExponent}, {Value, &channel_erosion_model},
      {Value, &flow_detach_adjust, "the second flow detachment coefficient", kCoefficient}, {Value, &channel_sediment_d50, "the median channel particle diameter (mm)", kParticleDiameter},
      {Value, &channel_sediment_geo_std, "the geometric standard deviation of the particle size", kCoefficient}, {Value, &basin_drain_radius, "the drain radius (mm)", kDepth},
      {Value, &basin_drain_spacing, "the drain spacing (mm)", kDrainSpacing}, {Value, &tile_flow_max_day, "the largest daily tile flow (mm)", kWaterDefault},
      {Value, &basin_drain_pump_capacity, "the drain pump capacity (mm/day)", kWater}, {Value, &basin_lateral_conductivity_factor, "the lateral conductivity factor", kCoefficient},
      {Value, &tile_drain_equation_flag}, {Value, &water_table_depth_method},
      {Value, &p_sorption_model}, {Value, &surface_storage_max, "the largest surface storage (mm)", kWater},
      {Value, &deposition_input_option},
      {Value},  // 128, read and not used
      {Value, &basin_drain_depression_storage, "the depressional storage (mm)", kWaterDefault}, {Value, &drain_property_estimate_flag},
      {Value, &hru_area_fraction_zero_flag},
  };
  read_required_items(f, head);
  // This option has no range in the table, so it is checked here, before anything depends on it.
  if (instream_wq_option < 0 || instream_wq_option > 2) {
    fatal(f.name(), wq_option_line,
          "in-stream water-quality option " + std::to_string(instream_wq_option) +
              " is not 0 (mixing only), 1 or 2 (transformations)");
  }
  check_code(f.name(), cn_method_line, "the daily curve number method", cn_method, {0, 1, 2});
  // Must come before apply_defaults, which tests the same two weights.
  check_muskingum_weights(f, weight_lines);
  // When the file ends within this table, the code line and the second table are skipped; their
  // variables keep what they held before and then pass through apply_defaults like the others.
  if (read_tolerant_items(f, tail_a)) {
    // The word of line 108 may meet the end of the file, but the code line 109 is required
    // once line 107 was read.
    read_line_item(f, {Word});
    read_excluded_urban_codes(f);
    // The result is not needed: the file may end anywhere in this part, and nothing more is read
    // from it.
    read_tolerant_items(f, tail_b);
  }

  // Steps 4-7: the HRU copies, the defaults and the range messages.
  ESCO.fill(basin_esco);
  EPCO.fill(basin_epco);
  apply_defaults();
  report_ranges();
  // Negative method codes count as 0; larger codes are kept as they are.
  usle_c_method = std::max(usle_c_method, 0);
  replace_at_or_below(usle_c_residue_coef, 1.0e-6f, 0.3f);

  // Step 8: the file names; the basin water-quality file is read next.
  lowercase_and_left_adjust(pet_file_name);
  // Tested after the name was adjusted. With the other methods a blank name is accepted, since no
  // file is needed.
  if (pet_method == 3 && pet_file_name.blank())
    fatal(f.name(), pet_name_line,
          "no potential evapotranspiration file is named, but the evapotranspiration method 3 on "
          "line " + std::to_string(pet_method_line) + " reads it from one");
  // A name that is given is checked and claimed whatever the method, so a bad name is reported
  // even if the file would not be read. The file is not opened here; read_potential_et_record asks
  // for it by its key.
  if (!pet_file_name.blank()) {
    const std::string pet_path(pet_file_name.trimmed());
    check_safe_file_name(pet_path, f.name(), pet_name_line);
    claim_input_kind(pet_path, "the potential evapotranspiration file", f.name(), pet_name_line);
  }
  lowercase_and_left_adjust(water_quality_file_name);
  if (water_quality_file_name.blank()) {
    close_file(FileKey{101});  // no file: the water-quality reader takes every default
  } else {
    open_named_input(101, water_quality_file_name, f.name(), wq_name_line, false,
                     "the basin water-quality file");
  }

  // Step 9: derived values.
  water_uptake_dist_param = 10.0f;
  // This is 1 - exp(-10) written out, the same form as the two norms below, so it has to change
  // together with the 10 above.
  water_uptake_norm = 0.9999546f;
  // Needs the defaults in place: a parameter of 0 would give a norm of 1 - 1 = 0. A parameter of 1
  // gives about 0.632, and the default of 20 gives practically 1.
  n_uptake_norm = 1.0f - std::exp(-n_uptake_dist_param);
  p_uptake_norm = 1.0f - std::exp(-p_uptake_dist_param);
  fit_s_curve_coefficients(0.5f, 0.95f, snow_cover_half_fraction, 0.95f, snow_cover_curve_coef1,
                           snow_cover_curve_coef2);
  // The allowed range of the half point reaches 1 and so includes 0.95, where both points would
  // have the same position but different heights and no curve can join them. The result of the fit
  // is therefore tested, and the message points to the line of the half point.
  if (!std::isfinite(snow_cover_curve_coef1) || !std::isfinite(snow_cover_curve_coef2)) {
    fatal(f.name(), half_point_line,
          "the snow cover curve cannot pass through this half point and (0.95, 0.95)");
  }
  active_humus_fraction = 0.02f;
  // The current storage starts equal to the largest storage, so this must follow the reading of
  // the second tail table.
  surface_storage = surface_storage_max;
  // Positive values mean decline and negative ones growth: a die-off of 0.5 and a growth of 0.1
  // per day leave 0.4, while 0.1 and 0.5 leave -0.4. The raw rates must be final before these six
  // differences are taken.
  bactp_soluble_net_decay = bactp_soluble_die_off_rate - bactp_soluble_growth_rate;
  bactlp_soluble_net_decay = bactlp_soluble_die_off_rate - bactlp_soluble_growth_rate;
  bactp_sorbed_net_decay = bactp_sorbed_die_off_rate - bactp_sorbed_growth_rate;
  bactlp_sorbed_net_decay = bactlp_sorbed_die_off_rate - bactlp_sorbed_growth_rate;
  bactp_foliage_net_decay = bactp_foliage_die_off_rate - bactp_foliage_growth_rate;
  bactlp_foliage_net_decay = bactlp_foliage_die_off_rate - bactlp_foliage_growth_rate;

  // Closed after the last message that takes the file's name from f; a check added below this
  // point could no longer rely on f.
  close_file(FileKey{103});
  open_carbon_model_files();
}

}  // namespace velk
