// Start-up: the general section of "input.std" (run length, seeds, the climate, evapotranspiration
// and routing options in words), the opening block of the run summaries and the heading lines of
// "hyd.out" and "chan.deg".
#include <array>
#include <cstdint>
#include <string_view>

#include "model_state/model_state.hpp"
#include "output/output.hpp"
#include "output/report_layout.hpp"
#include "platform/system.hpp"

namespace velk {

namespace {

// The order is that of the random roles 1 to 9; write_random_numbers pairs label k - 1 with role
// k, so moving an entry would put a seed under the wrong text.
constexpr std::array<std::string_view, 9> kSeedLabels = {
    "Initial random number seed: wet/dry day prob  ", "Initial random number seed: radiation         ",
    "Initial random number seed: precipitation     ", "Initial random number seed: 0.5 hr rainfall   ",
    "Initial random number seed: wind speed        ", "Initial random number seed: irrigation        ",
    "Initial random number seed: relative humidity ", "Initial random number seed: max temperature   ",
    "Initial random number seed: min temperature   "};

// The texts of a switch by its value 0, 1, ...; a value beyond the list has none.
template <std::size_t N>
std::string_view text_of(const std::array<std::string_view, N>& texts, int32_t value) {
  // The sign is tested before the cast, since a negative value would turn into a huge index.
  // Callers take the empty text as a sign to print no line.
  return value >= 0 && static_cast<std::size_t>(value) < N ? texts[static_cast<std::size_t>(value)]
                                                           : std::string_view();
}

void write_run_length(OutputFile& out) {
  out.X(9).A("Number of years in run: ").I(year_count, 4).end_line();
  out.X(9).A("Area of watershed: ");
  fixed(out, watershed_km2, 12, 3).A(" km2").end_line();
}

// The current seed of HRU 1 in the stream that serves random role k.
int32_t role_seed(int k) {
  // Roles reach their seeds through a stream number, so a changed assignment of streams shows up
  // in the printed seeds. A stream outside the seed array, or an array without HRU 1, gives 0.
  const int32_t stream = random_stream_of_role(k);
  if (!hru_random_seeds.in_range(0, stream) || !hru_random_seeds.in_range(1, 1)) return 0;
  return hru_random_seeds(stream, 1);
}

void write_random_numbers(OutputFile& out) {
  // Only the wording depends on the cycle count; the nine seeds are listed in either case.
  if (random_generator_cycles == 0) {
    line_at(out, 10, "Random number generator cycles: 0, use default numbers");
  } else {
    out.X(9).A("Random number generator cycles: ").I(random_generator_cycles, 4).end_line();
  }
  out.end_line();
  for (int k = 1; k <= 9; ++k) {
    out.X(9).A(kSeedLabels[static_cast<std::size_t>(k - 1)]).X(1).I(role_seed(k), 14).end_line();
  }
}

// The gauge line of the precipitation and temperature inputs, by their option 1 or 2.
constexpr std::array<std::string_view, 3> kGaugeTexts = {
    "", "Multiple gages read for watershed", "Multiple gages simulated for watershed"};

void write_climate_inputs(OutputFile& out) {
  out.end_line();
  line_at(out, 10, "Precipitation data used in run:");
  // For any other option the heading stands alone, without a gauge line.
  if (precip_input_option == 1 || precip_input_option == 2) {
    line_at(out, 11, text_of(kGaugeTexts, precip_input_option));
  }
  if (precip_input_option == 1) {
    // Routing options 0 and 1 run on daily rainfall, matching the first two rows of the table in
    // write_method_options. Any other value reports the subdaily step, for example "every 30min"
    // when step_minutes is 30.
    if (rainfall_runoff_routing_option == 0 || rainfall_runoff_routing_option == 1) {
      line_at(out, 14, "Daily rainfall data used");
    } else {
      out.X(13).A("Subdaily rainfall data used, summarized every ").I(step_minutes, 2).A("min").end_line();
    }
  }
  out.end_line();
  line_at(out, 10, "Temperature data used in run:");
  // The same gauge texts serve temperature, but no line about the time step follows.
  if (temp_input_option == 1 || temp_input_option == 2) line_at(out, 11, text_of(kGaugeTexts, temp_input_option));
}

void write_method_options(OutputFile& out) {
  constexpr std::array<std::string_view, 4> pet = {
      "PET method used: Priestley-Taylor", "PET method used: Penman-Monteith",
      "PET method used: Hargreaves", "PET method used: read in values"};
  // The blank line is inside the test, so a method outside 0 to 3 leaves no gap in the report.
  if (const std::string_view t = text_of(pet, pet_method); !t.empty()) {
    out.end_line();
    line_at(out, 10, t);
  }
  out.end_line();
  line_at(out, 10, "Rainfall/Runoff/Routing Option:");
  // The row is the option and its three texts are rainfall, runoff and stream routing. Options 2
  // and 3 differ only in the last: daily against hourly routing.
  constexpr std::array<std::array<std::string_view, 3>, 4> routing = {{
      {"Daily rainfall data", "Runoff estimated with curve number method", "Daily stream routing"},
      {"Daily rainfall data", "Runoff estimated with Green & Ampt method", "Daily stream routing"},
      {"Subdaily rainfall data", "Runoff estimated with Green & Ampt method", "Daily stream routing"},
      {"Subdaily rainfall data", "Runoff estimated with Green & Ampt method", "Hourly stream routing"},
  }};
  const int32_t option = rainfall_runoff_routing_option;
  // The range test protects the table lookup; an option outside it leaves only the heading above.
  if (option >= 0 && option <= 3) {
    for (std::string_view t : routing[static_cast<std::size_t>(option)]) line_at(out, 11, t);
  }
  using Pair = std::array<std::string_view, 2>;
  // Each switch value is paired with its texts for 0 and 1, and the lines appear in this order. A
  // new switch needs only another entry and a larger array size.
  const std::array<std::pair<int32_t, Pair>, 4> switches = {{
      {channel_routing_method, {"Variable Storage routing method", "Muskingum routing method"}},
      {channel_degradation_flag,
       {"Channel dimensions remain constant", "Channel dimensions change due to deposition/degradation"}},
      {subbasin_wq_loading_flag,
       {"Subbasin algae/CBOD loadings not modeled", "Subbasin algae/CBOD loadings modeled"}},
      {instream_wq_option,
       {"In-stream nutrient transformations not modeled",
        "In-stream nutrient transformations modeled using stream kinetics equations"}},
  }};
  for (const auto& [value, texts] : switches) {
    // A switch with a value other than 0 or 1 gets no line, and the others are still printed.
    if (const std::string_view t = text_of(texts, value); !t.empty()) line_at(out, 12, t);
  }
  // Crack flow is reported only when it is on; unlike the switches above, it has no text for the
  // off state.
  if (crack_flow_flag == 1) {
    out.end_line();
    line_at(out, 10, "Crack flow modeled");
  }
}

// The input summary and both run summaries open with this same block, so a change here shows in
// all three.
void write_summary_opening(OutputFile& out) {
  write_dated_banner(out);
  write_title_block(out);
  write_run_length(out);
}

}  // namespace

void write_run_summary_header() {
  // The clock is read once and stored before any report is opened with its banner, because
  // write_dated_banner takes date and time from run_clock_values. All banners of the run therefore
  // agree. The loop moves the 0-based result into the 1-based array.
  const std::array<int32_t, 8> clock = run_clock();
  for (int i = 1; i <= 8; ++i) run_clock_values(i) = clock[static_cast<std::size_t>(i - 1)];

  // Each report is looked up on its own, so one that is not open is passed over without affecting
  // the rest.
  if (OutputFile* out = summary_file(summary_channel::kInputStd)) {
    write_summary_opening(*out);
    write_random_numbers(*out);
    write_climate_inputs(*out);
    write_method_options(*out);
  }
  if (OutputFile* out = summary_file(summary_channel::kOutputStd)) write_summary_opening(*out);
  // The second run summary gets its opening here at start-up, although pass_summary_file returns
  // it only from the second pass on.
  if (run_mode == 1) {
    if (OutputFile* out = summary_file(summary_channel::kOutput2Std)) write_summary_opening(*out);
  }
  if (OutputFile* out = summary_file(summary_channel::kHydOut)) {
    // Each number is the column where a heading starts. "recmonps" at 41 ends in column 48, so one
    // blank separates it from the next at 50. A longer heading must still end before the following
    // start.
    line_of_texts(*out, {{1, "  icode"}, {11, "ic"}, {14, "inum1"}, {20, "inum2"}, {26, "inum3"},
                         {34, "subed"}, {41, "recmonps"}, {50, "reccnstps"}, {61, "flow(m^3)"},
                         {73, "sed(t)"}, {85, "orgn(kg)"}, {97, "orgp(kg)"}, {109, "nitrate(kg)"},
                         {121, "sol.p(kg)"}, {133, "sol.pst(mg)"}, {145, "sor.pst(mg)"}});
  }
  if (OutputFile* out = summary_file(summary_channel::kChanDeg)) {
    // The empty line comes first, so the two heading lines stand on the second and third lines
    // written here.
    out->end_line();
    out->line(" Initial Dimen Channel Dimensions ");
    out->line(" Reach    Depth (m)  Width (m)  Slope (m/m)");
  }
}

}  // namespace velk
