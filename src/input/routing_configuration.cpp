// Routing configuration: one command table row per command line, the files each command names,
// the record, save and concentration files kept open for the run, and the area behind each
// hydrograph storage. Every object number is checked against its table where it is read.
#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

#include "input/code_checks.hpp"
#include "input/input.hpp"
#include "input/read_helpers.hpp"
#include "model_state/model_state.hpp"
#include "model_state/prescan.hpp"
#include "numerics/numerics.hpp"
#include "platform/platform.hpp"

namespace velk {
namespace {

constexpr int config_kind = 102;
constexpr int input_summary_kind = 24;
constexpr int record_line_limit = 350;

// The fields of one command line as written.
struct CommandLine {
  int32_t code = 0, out = 0, num1 = 0, num2 = 0, num3 = 0, num4 = 0, num5 = 0;
  float real = 0.0f;
  int32_t flag1 = 0, flag2 = 0, flag3 = 1;
};

void check_number(const InputFile& f, std::string_view what, int32_t value, int32_t upper) {
  if (value >= 1 && value <= upper) return;
  fatal(
      f.name(), f.line_number(),
      std::string(what) + " " + std::to_string(value) + " is outside 1.." + std::to_string(upper));
}

int32_t storage_upper() { return route_drainage_area.extent(0); }
void check_storage(const InputFile& f, std::string_view what, int32_t value) {
  check_number(f, what, value, storage_upper());
}

// The real field of a command: the bypassing share of a route (2), a routing unit's area (17,
// km2); the other commands clamp it or take no amount at or below 0.
AllowedRange command_real_range(int32_t code) {
  if (code == 2) return kFraction;
  if (code == 17) return {0.0f, 1.0e7f};
  return kBroughtIntoRange;
}

CommandLine read_command_line(InputFile& f, std::string_view line) {
  CommandLine c;
  const bool mode2 = run_mode == 2;
  f.require(fixed_int(line, 11, 6, c.code), "the command code");
  const AllowedRange real_range = command_real_range(c.code);
  const char* real_what = c.code == 2 ? "the share of the inflow that bypasses the reach" : "the real field";
  f.require(fixed_int(line, 17, 6, c.out), "the storage number");
  f.require(fixed_int(line, 23, 6, c.num1), "the first number");
  f.require(fixed_int(line, 29, 6, c.num2), "the second number");
  if (mode2) {
    f.require(fixed_int(line, 35, 5, c.num3), "the third number");
    f.require(f.real_field(line, 40, 8, 0, c.real, real_range, real_what), "the real field");
    f.require(fixed_int(line, 48, 8, c.num4), "the fourth number");
    return c;  // inum5 keeps its earlier value; the switches count as blank
  }
  f.require(fixed_int(line, 35, 6, c.num3), "the third number");
  f.require(f.real_field(line, 41, 6, 3, c.real, real_range, real_what), "the real field");
  f.require(fixed_int(line, 47, 9, c.num4), "the fourth number");
  f.require(fixed_int(line, 56, 3, c.num5), "the fifth number");
  f.check_no_tab(line, 59, 9, "the three switches");
  c.flag1 = fixed_text(line, 59, 3) == "  1" ? 1 : 0;
  c.flag2 = fixed_text(line, 62, 3) == "  1" ? 1 : 0;
  c.flag3 = fixed_text(line, 65, 3) == "  0" ? 0 : 1;
  return c;
}

// The line after a command line, whatever its first character.
std::string_view read_continuation(InputFile& f, int command_line) {
  std::string_view line;
  f.require(f.raw_line(line),
            "the continuation line of the command on line " + std::to_string(command_line));
  if (!line.empty() && line[0] == '*')
    write_input_warning(f.name(), f.line_number(),
                        "the line after the command on line " + std::to_string(command_line) +
                            " starts with \"*\" and is read as its continuation line");
  return line;
}

// A file name of a continuation line, lower-cased and left-adjusted, without trailing blanks.
std::string file_name(const InputFile& f, std::string_view line, int column) {
  f.check_no_tab(line, column, 13, "a file name");
  std::string name = fixed_text(line, column, 13);
  lowercase_and_left_adjust(name.data(), static_cast<int32_t>(name.size()));
  while (!name.empty() && name.back() == ' ') name.pop_back();
  if (!name.empty()) check_safe_file_name(name, f.name(), f.line_number());
  return name;
}

// Record, save and routing-unit commands must name their file.
void check_named(const InputFile& f, int command_line, const std::string& name) {
  if (name.empty())
    fatal(f.name(), f.line_number(),
          "the command on line " + std::to_string(command_line) + " names no file");
}
std::string required_name(InputFile& f, int command_line) {
  std::string name = file_name(f, read_continuation(f, command_line), 11);
  check_named(f, command_line, name);
  return name;
}

// The two names of a route or reservoir command's continuation line.
void read_two_names(InputFile& f, int command_line, std::string& first, std::string& second) {
  const std::string_view next = read_continuation(f, command_line);
  first = file_name(f, next, 11);
  second = file_name(f, next, 24);
}

// A file named on the continuation line just read that may be missing (or unnamed): it then
// reads as empty, with a note in "input.std".
InputFile& open_optional_input(const InputFile& f, FileKey key, const std::string& name,
                               std::string_view what) {
  return open_named_input(key, name, f.name(), f.line_number(), false, what);
}
// A file named on the continuation line just read whose head the run requires: a missing one
// ends the run naming that line.
InputFile& open_required_input(const InputFile& f, FileKey key, const std::string& name,
                               std::string_view what) {
  return open_named_input(key, name, f.name(), f.line_number(), true, what);
}
// The same, the message naming what the file is.
void open_named_required_input(const InputFile& f, FileKey key, const std::string& name,
                               std::string_view what) {
  check_safe_file_name(name, f.name(), f.line_number());
  if (name.empty() || ::access(name.c_str(), F_OK) != 0)
    fatal(f.name(), f.line_number(), std::string(what) + " \"" + name + "\" does not exist");
  open_required_input(f, key, name, what);
}

// The record-file label of a storage: the name as written, up to its first ".".
std::string record_label(std::string_view line) {
  const std::string raw = fixed_text(line, 11, 13);
  const std::size_t point = raw.find('.');
  if (point == std::string::npos || point == 0) return std::string();
  return raw.substr(0, point < 10 ? point : 10);
}

// The run title on three lines of 80 characters, then two empty lines.
void write_title(OutputFile& out) {
  for (std::size_t row = 0; row < 3; ++row)
    out.A(run_title.view().substr(row * 80, 80), 80).end_line();
  out.line("");
  out.line("");
}

// Month and day of month of the first simulated day, in the first simulated year.
void first_date(int32_t& month, int32_t& day) {
  const Array1<int32_t>& table =
      is_leap_year(current_year) ? month_start_days_leap : month_start_days_common;
  const int32_t first = std::max(first_day, 1);  // 0 or less: the year's first day
  month = 12;
  for (int m = 1; m <= 12; ++m) {
    if (first <= table(m + 1)) {
      month = m;
      break;
    }
  }
  day = first - table(month);
}

void open_save_file(int32_t number, const std::string& name, int32_t layout) {
  OutputFile& out = open_output(FileKey{40, number}, name, record_line_limit);
  if (layout != 0) {
    int32_t month = 0, day = 0;
    first_date(month, day);
    out.I(current_year, 4).I(month, 2).I(day, 2);
    out.A(", Point Discharge File created with Save Comand").end_line();
    return;
  }
  write_title(out);
  static constexpr std::string_view labels[20] = {
      " DAY YEAR HR ", "  WATER m^3 ", "   SED tons ", "    ORGN kg ", "    ORGP kg ",
      "   NO3-N kg ",  "   NH3-N kg ", "   NO2-N kg ", "    MINP kg ", "    CBOD kg ",
      "   DISOX kg ",  "    CHLA kg ", "  SOLPST mg ", "  SORPST mg ", "    BACTP # ",
      "   BACTLP # ",  "CMETAL#1 kg ", "CMETAL#2 kg ", "CMETAL#3 kg ", "  TEMP degC "};
  for (std::string_view label : labels) out.A(label);
  out.end_line();
}

void open_concentration_file(int32_t number, const std::string& name) {
  OutputFile& out = open_output(FileKey{50, number}, name, record_line_limit);
  write_title(out);
  out.A(" Year  Day Step  FLOWm^3/s    SEDmg/L   ORGNmg/L")
      .A("   ORGPmg/L    NO3mg/L    NH3mg/L    NO2mg/L")
      .A("   MINPmg/L   CBODmg/L  DISOXmg/L   CHLAug/L")
      .A(" SOLPSTmg/L SORPSTmg/L  BACTPct/L BACTLPct/L")
      .A("CMETAL1mg/LCMETAL2mg/LCMETAL3mg/L   TEMPdegC")
      .end_line();
}

// Record files read by the daily commands: opened here, positioned after their title lines.
void open_record_file(const InputFile& f, FileKey key, const std::string& name, int titles,
                      std::string_view what) {
  InputFile& r = open_required_input(f, key, name, what);
  std::string title;
  for (int i = 0; i < titles; ++i) r.require(r.text_line(title), "a title line");
}

// Drainage and impervious areas of storage `out`: those of storages a and b together.
void add_areas(int32_t out, int32_t a, int32_t b) {
  route_drainage_area(out) = route_drainage_area(a) + route_drainage_area(b);
  route_impervious_area(out) = route_impervious_area(a) + route_impervious_area(b);
}

// Drainage and impervious areas of storage `out`: those of the storage `in` it is filled from.
void carry_areas(int32_t out, int32_t in) {
  route_drainage_area(out) = route_drainage_area(in);
  route_impervious_area(out) = route_impervious_area(in);
}

// A save or concentration file, opened once every command has been read.
struct SaveOutput {
  int32_t code;    // 9 save, 14 save concentrations
  int32_t number;  // file number
  int32_t layout;  // inum3 of a save command
  std::string name;
  int line;        // line of the name
};

// Files the program writes itself, whatever the run's selections.
constexpr std::string_view program_outputs[] = {
    "input.std",   "output.std",   "output.hru",   "output.sub",   "output.rch",
    "output.rsv",  "output.sed",   "output.pst",   "output.wtr",   "outputb.hru",
    "outputb.sub", "outputb.rch",  "output2.std",  "output2.hru",  "output2.rch",
    "output2.rsv", "hyd.out",      "chan.deg",     "velk.qst",     "hourq.out",
    "output.swr",  "output.wql",   "output.vel",   "output.dep",   "output.mgt",
    "output.pot",  "output.snw",   "output.snu",   "septic.out",   "bmp-sedfil.out",
    "bmp-ri.out",  "cvelk_profile.txt", "cvelk_daily.txt", "fin.fin"};

bool same_name_any_case(std::string_view a, std::string_view b) {
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [&](char x, char y) { return lower(x) == lower(y); });
}

// True when `name` is an input of this run: a file opened for reading so far, or one that
// "file.cio" or the basin file names for later.
bool input_of_run(const std::string& name) {
  if (name == "file.cio" || name == "lup.dat" || name == "window size.txt") return true;
  if (opened_for_input(name)) return true;
  auto same = [&name](const FixedText<13>& named) {
    return !named.blank() && same_name_any_case(named.trimmed(), name);
  };
  for (int32_t i = 1; i <= precip_file_names.upper(); ++i)
    if (same(precip_file_names(i))) return true;
  for (int32_t i = 1; i <= temp_file_names.upper(); ++i)
    if (same(temp_file_names(i))) return true;
  for (const FixedText<13>* named :
       {&solar_file_name, &humidity_file_name, &wind_file_name, &pet_file_name, &forecast_file_name,
        &atmo_file_name, &septic_db_name, &calibration_file_name, &routing_config_file_name,
        &basin_file_name, &plant_db_name, &tillage_db_name, &pesticide_db_name,
        &fertilizer_db_name, &urban_db_name})
    if (same(*named)) return true;
  return false;
}

// Refuses a save or concentration name that would overwrite an input of the run, another
// output of it, or a file the program writes itself.
void check_output_name(const InputFile& f, const SaveOutput& save,
                       std::span<const SaveOutput> earlier) {
  auto refuse = [&](const std::string& why) {
    fatal(f.name(), save.line, "the output file \"" + save.name + "\" is " + why);
  };
  for (std::string_view own : program_outputs)
    if (save.name == own) refuse("a file the program writes itself");
  if (input_of_run(save.name)) refuse("an input of this run");
  if (open_for_output(save.name)) refuse("already an output of this run");
  for (const SaveOutput& other : earlier)
    if (other.name == save.name)
      refuse("also named on line " + std::to_string(other.line));
}

// Warns when non-comment lines follow the line that ends the configuration.
void check_after_end(InputFile& f, int end_line) {
  std::string_view line;
  for (int guard = f.line_count(); guard > 0 && f.raw_line(line) == ReadStatus::Ok; --guard) {
    if (line.empty() || line[0] == '*') continue;
    if (line.find_first_not_of(" \t\r") == std::string_view::npos) continue;
    write_input_warning(f.name(), f.line_number(),
                        "command lines after the end of the configuration on line " +
                            std::to_string(end_line) + " are not read");
    return;
  }
}

// The first command that has read each storage since a command last wrote it, and whether any
// command has written it yet: a transfer that cuts a storage after another command has handed its
// water on would count that water twice. Storages keep their water from one day to the next, so
// a storage not written yet today holds yesterday's water.
class StorageReads {
 public:
  explicit StorageReads(int32_t storages)
      : first_read_(static_cast<std::size_t>(storages) + 1, 0),
        written_(static_cast<std::size_t>(storages) + 1, false) {}
  // Notes what the command on `line` reads and writes; its numbers were checked before.
  void command(const CommandLine& c, int line) {
    switch (c.code) {
      case 2: case 3: case 18: read(c.num2, line); break;
      case 5: read(c.num1, line); read(c.num2, line); break;
      case 12: read(c.num1, line); break;
      default: break;  // saves and concentrations only print what they read
    }
    switch (c.code) {
      case 1: case 2: case 3: case 5: case 6: case 7: case 8: case 10: case 11: case 12: case 13:
      case 17: case 18: {
        const auto k = static_cast<std::size_t>(c.out);
        first_read_[k] = 0;
        written_[k] = true;
        break;
      }
      default: break;
    }
  }
  // The line of the first read of `storage` since it was last written (0: none).
  int first_read(int32_t storage) const { return first_read_[static_cast<std::size_t>(storage)]; }
  bool written(int32_t storage) const { return written_[static_cast<std::size_t>(storage)]; }

 private:
  void read(int32_t storage, int line) {
    int& first = first_read_[static_cast<std::size_t>(storage)];
    if (first == 0) first = line;
  }
  std::vector<int> first_read_;
  std::vector<bool> written_;
};

}  // namespace

void write_input_warning(std::string_view file, int line, std::string_view text) {
  std::string message(file);
  if (line > 0) message += " line " + std::to_string(line);
  message += ": ";
  message += text;
  if (OutputFile* summary = find_output(FileKey{input_summary_kind}))
    summary->line(message);
  else
    console_line(message);
}

void read_watershed_routing_config() {
  InputFile* file = find_input(FileKey{config_kind});
  if (file == nullptr)
    fatal("routing configuration", 0, "the routing configuration file is not open");
  InputFile& f = *file;
  command_count = 0;
  command_index = 0;
  forget_irrigation_source_lines();
  // The line that read each subbasin (0: not read), and the line of each route command by reach
  // number: every reach is the main channel of a subbasin of the watershed.
  std::vector<int> subbasin_read(static_cast<std::size_t>(sub_gis_id.extent(0)) + 1, 0);
  std::vector<std::pair<int32_t, int>> routes;
  std::vector<SaveOutput> saves;
  // The reservoirs held, and each transfer's destination (reservoir or not) and line.
  std::vector<int32_t> reservoirs;
  struct Transfer {
    bool to_reservoir;
    int32_t destination;
    int line;
  };
  std::vector<Transfer> transfers;
  // What each command reads, the line of the transfer on each rule row (0: none), the storages
  // each reach's route reads and writes, and each reach-source transfer's reach, storage and line.
  StorageReads storage_reads(storage_upper());
  std::vector<int> rule_line(static_cast<std::size_t>(transfer_first_month.extent(0)) + 1, 0);
  struct Route {
    int32_t in = 0, out = 0;  // 0: the reach is not routed
  };
  std::vector<Route> reach_routes(static_cast<std::size_t>(channel_dim) + 1);
  struct Source {
    int32_t reach, storage;
    int line;
    int read_before;     // the line of a command that read the storage earlier today (0: none)
    bool written_today;  // a command before the transfer wrote the storage
    bool before_route;   // the reach's route comes after the transfer
  };
  std::vector<Source> sources;

  std::string_view line;
  for (int guard = f.line_count(); guard > 0; --guard) {
    char first = ' ';
    if (f.peek_first(first) != ReadStatus::Ok) break;
    f.require(f.raw_line(line), "a command line");
    if (first == '*') continue;

    const int here = f.line_number();
    if (command_index >= icode.extent(0))
      fatal(f.name(), here,
            "more command lines than the command table holds (" + std::to_string(icode.extent(0)) +
                ")");
    CommandLine c = read_command_line(f, line);
    // Codes outside 0..18 are stored and counted but never run: noted, so that a mistyped code
    // does not vanish unseen.
    if (c.code < 0 || c.code > 18)
      write_input_warning(f.name(), here, "the command code " + std::to_string(c.code) +
                                              " is not one of 0..18: the command is stored and not run");
    const int j = ++command_index;
    command_count = command_index;
    if (run_mode == 2) c.num5 = inum5(j);
    if (c.code == 2 && c.num3 == 0) c.num3 = c.num1;
    icode(j) = c.code;
    ic(j) = c.out;
    inum1(j) = c.num1;
    inum2(j) = c.num2;
    inum3(j) = c.num3;
    rnum1(j) = c.real;
    inum4(j) = c.num4;
    inum5(j) = c.num5;
    cmd_flag1(j) = c.flag1;
    cmd_flag2(j) = c.flag2;
    cmd_flag3(j) = c.flag3;

    switch (c.code) {
      case 0:
        check_after_end(f, here);
        break;
      case 1: {
        check_storage(f, "storage number", c.out);
        check_number(f, "subbasin number", c.num1, sub_gis_id.extent(0));
        int& read_on = subbasin_read[static_cast<std::size_t>(c.num1)];
        if (read_on != 0)
          fatal(f.name(), here,
                "subbasin " + std::to_string(c.num1) + " is read a second time; line " +
                    std::to_string(read_on) + " reads it already");
        read_on = here;
        ++subbasin_count;
        sub_gis_id(c.num1) = c.num4;
        const std::string name = file_name(f, read_continuation(f, here), 11);
        day_loop_index = c.num1;
        subed(c.out) = c.num4;
        open_required_input(f, FileKey{101}, name, input_kind::subbasin);
        read_subbasin_file();
        hru_count += sub_hru_count(c.num1);
        route_drainage_area(c.out) = sub_area_km2(c.num1);
        if (c.out != c.num1)
          write_input_warning(
              f.name(), here,
              "subbasin " + std::to_string(c.num1) + " writes storage " + std::to_string(c.out) +
                  "; its impervious area stays under storage " + std::to_string(c.num1));
        break;
      }
      case 2: {
        check_storage(f, "storage number", c.out);
        check_number(f, "reach number", c.num1, channel_dim);
        check_storage(f, "reach number (as the storage of its subbasin)", c.num1);
        check_storage(f, "inflow storage number", c.num2);
        check_range(f.name(), here, "the share of the inflow that bypasses the reach", c.real,
                    kFraction);
        ++reach_count;
        std::string channel, quality;
        read_two_names(f, here, channel, quality);
        check_named(f, here, channel);
        check_named(f, here, quality);
        routes.emplace_back(c.num1, here);
        reach_routes[static_cast<std::size_t>(c.num1)] = {c.num2, c.out};
        current_reach = c.num1;
        rch_channel_file_name(c.num1).assign(channel);
        rch_quality_file_name(c.num1).assign(quality);
        open_named_required_input(f, FileKey{103}, channel, "the main channel file");
        open_optional_input(f, FileKey{104}, quality, "the stream water-quality file");
        read_main_channel_file();
        read_stream_water_quality();
        // The reach carries the area of its inflow, which holds its own subbasin's once the
        // subbasin's water has joined it (routed alone or added in before the reach).
        carry_areas(c.out, c.num2);
        break;
      }
      case 3: {
        check_storage(f, "storage number", c.out);
        check_number(f, "reservoir number", c.num1, reservoir_dim);
        check_storage(f, "inflow storage number", c.num2);
        ++reservoir_count;
        reservoirs.push_back(c.num1);
        std::string reservoir, quality;
        read_two_names(f, here, reservoir, quality);
        check_named(f, here, reservoir);
        day_loop_index = c.num1;
        res_file_name(c.num1).assign(reservoir);
        res_quality_file_name(c.num1).assign(quality);
        open_named_required_input(f, FileKey{105}, reservoir, "the reservoir file");
        read_reservoir_file();
        if (!quality.empty()) {
          open_optional_input(f, FileKey{106}, quality, "the reservoir water-quality file");
          read_reservoir_water_quality();
        }
        apply_reservoir_quality_defaults();
        carry_areas(c.out, c.num2);  // the water behind the dam drains the dam's inflow area
        break;
      }
      case 4: {
        check_number(f, "transfer rule number", c.num5, transfer_first_month.extent(0));
        int& rule_used = rule_line[static_cast<std::size_t>(c.num5)];
        if (rule_used != 0)
          fatal(f.name(), here,
                "the transfer uses rule row " + std::to_string(c.num5) +
                    ", which the transfer on line " + std::to_string(rule_used) + " uses already");
        rule_used = here;
        if (c.out == 2)
          check_number(f, "source reservoir number", c.num1, reservoir_dim);
        else
          check_number(f, "source reach number", c.num1, channel_dim);
        // The second number names the kind of the destination: 2 reservoir, else reach.
        if (c.num2 == 2)
          check_number(f, "destination reservoir number", c.num3, reservoir_dim);
        else
          check_number(f, "destination number", c.num3, route_transfer_store.extent(1));
        // Rules 1 a share, 2 all above a residual, 3 at most an amount: any other moves nothing.
        check_code(f.name(), here, "the transfer rule", c.num4, 1, 3);
        transfers.push_back({c.num2 == 2, c.num3, here});
        const std::string_view next = read_continuation(f, here);
        int32_t months[3] = {0, 0, 0};
        f.require(fixed_int(next, 11, 4, months[0]), "the first month of the transfer");
        f.require(fixed_int(next, 15, 4, months[1]), "the last month of the transfer");
        f.require(fixed_int(next, 19, 4, months[2]), "the source storage of the transfer");
        check_code(f, "the first month of the transfer", months[0], 1, 12);
        check_code(f, "the last month of the transfer", months[1], 1, 12);
        // A reservoir source is numbered among the reservoirs, not the reaches.
        const bool from_reach = c.out != 2;
        const int32_t routed_out = from_reach ? reach_routes[static_cast<std::size_t>(c.num1)].out : 0;
        const bool before_route = from_reach && routed_out == 0;
        if (from_reach) {
          check_storage(f, "source storage number", months[2]);
          sources.push_back({c.num1, months[2], here, storage_reads.first_read(months[2]),
                             storage_reads.written(months[2]), before_route});
        }
        transfer_before_route(c.num5) = before_route ? 1 : 0;
        // Only water cut from what the reach's route wrote today leaves the reach's record.
        transfer_cuts_reach_outflow(c.num5) = from_reach && !before_route && months[2] == routed_out ? 1 : 0;
        transfer_first_month(c.num5) = months[0];
        transfer_last_month(c.num5) = months[1];
        transfer_source_storage(c.num5) = months[2];
        break;
      }
      case 5:
        check_storage(f, "storage number", c.out);
        check_storage(f, "first storage number", c.num1);
        check_storage(f, "second storage number", c.num2);
        add_areas(c.out, c.num1, c.num2);
        break;
      case 6:
      case 10:
      case 13: {
        check_storage(f, "storage number", c.out);
        const int32_t files = c.code == 6    ? fig_cmd6_dim
                              : c.code == 10 ? fig_cmd10_dim
                                             : fig_cmd13_dim;
        check_number(f, "record file number", c.num1, files);
        const std::string name = required_name(f, here);
        const int kind = c.code == 6 ? 200 : c.code == 10 ? 555 : 112;
        open_record_file(f, FileKey{kind, c.num1}, name, c.code == 13 ? 9 : 6,
                         c.code == 6    ? "a sub-daily record file"
                         : c.code == 10 ? "a daily record file"
                                        : "a dated record file");
        break;
      }
      case 7:
      case 8:
      case 11: {
        check_storage(f, "storage number", c.out);
        const int32_t records = c.code == 7   ? rec_month_water.extent(0)
                                : c.code == 8 ? rec_year_water.extent(0)
                                              : rec_const_water.extent(0);
        check_number(f, "record number", c.num1, records);
        const std::string_view next = read_continuation(f, here);
        if (c.code == 7) recmonps(c.out) = record_label(next);
        if (c.code == 11) reccnstps(c.out) = record_label(next);
        const std::string name = file_name(f, next, 11);
        check_named(f, here, name);
        day_loop_index = c.num1;
        const int kind = c.code == 7 ? 107 : c.code == 8 ? 108 : 109;
        open_required_input(f, FileKey{kind}, name,
                            c.code == 7   ? "a monthly record file"
                            : c.code == 8 ? "an annual record file"
                                          : "a constant record file");
        if (c.code == 7) read_monthly_point_loads();
        if (c.code == 8) read_annual_point_loads();
        if (c.code == 11) read_constant_point_loads();
        close_file(FileKey{kind});
        break;
      }
      case 9:
      case 14: {
        check_storage(f, "storage number", c.out);
        const std::string name = file_name(f, read_continuation(f, here), 11);
        // A file number out of range opens and writes nothing.
        const bool save = c.code == 9 && c.num1 >= 1 && c.num1 <= 10;
        const bool concentration = c.code == 14 && c.num1 >= 1 && c.num1 <= 50;
        if (save || concentration) {
          check_named(f, here, name);
          saves.push_back({c.code, c.num1, c.num3, name, f.line_number()});
        }
        break;
      }
      case 12:
        check_storage(f, "storage number", c.out);
        check_storage(f, "storage number passed through", c.num1);
        break;
      case 17: {
        check_storage(f, "storage number", c.out);
        check_number(f, "routing unit number", c.num1, unit_area_km2.extent(1));
        check_number(f, "subbasin number", c.num2, unit_area_km2.extent(0));
        const std::string name = required_name(f, here);
        if (!(c.real > 0.0f))
          fatal(f.name(), here, "the area of routing unit " + std::to_string(c.num1) +
                                    " must be above 0 km2");
        current_routing_unit = c.num1;
        current_subbasin = c.num2;
        unit_area_km2(c.num2, c.num1) = c.real;
        open_required_input(f, FileKey{113}, name, "a routing-unit file");
        read_routing_unit_file();
        close_file(FileKey{113});
        route_drainage_area(c.out) = unit_area_km2(c.num2, c.num1);
        break;
      }
      case 18: {
        check_storage(f, "storage number", c.out);
        check_number(f, "routing unit number", c.num1, unit_area_km2.extent(1));
        check_storage(f, "source storage number", c.num2);
        check_number(f, "receiving subbasin number", c.num3, unit_area_km2.extent(0));
        const float length = unit_slope_length(c.num3, c.num1);
        if (length <= 0.0f)
          fatal(f.name(), here,
                "landscape routing over unit " + std::to_string(c.num1) + " of subbasin " +
                    std::to_string(c.num3) + " comes before any routing-unit file for it");
        route_drainage_area(c.out) = route_drainage_area(c.num2);
        unit_width(c.num3, c.num1) = route_drainage_area(c.num2) * 100.0f / length;
        break;
      }
      default:
        break;  // codes 15 and 16 are stored and read nothing
    }
    storage_reads.command(c, here);
    if (c.code == 0) break;
  }

  for (const auto& [reach, line] : routes)
    if (static_cast<std::size_t>(reach) >= subbasin_read.size() ||
        !subbasin_read[static_cast<std::size_t>(reach)])
      fatal(f.name(), line,
            "reach " + std::to_string(reach) + " is routed, but no subbasin command reads subbasin " +
                std::to_string(reach) + ", whose main channel it is");
  std::vector<int32_t> routed_reaches;
  for (const auto& route : routes) routed_reaches.push_back(route.first);
  check_irrigation_source_objects(routed_reaches, reservoirs);
  // A transfer's water goes into the inflow of a reach or reservoir that some command routes.
  for (const Transfer& t : transfers) {
    const auto found = [&t](const auto& list, auto number_of) {
      for (const auto& e : list)
        if (number_of(e) == t.destination) return true;
      return false;
    };
    const std::string n = std::to_string(t.destination);
    if (t.to_reservoir && !found(reservoirs, [](int32_t r) { return r; }))
      fatal(f.name(), t.line,
            "the transfer sends water to reservoir " + n + ", but no reservoir command holds reservoir " + n);
    if (!t.to_reservoir && !found(routes, [](const std::pair<int32_t, int>& r) { return r.first; }))
      fatal(f.name(), t.line,
            "the transfer sends water to reach " + n + ", but no route command routes reach " + n +
                " (a reservoir destination takes 2 in the second number field)");
  }
  // A transfer from a reach cuts its source storage where it stands in the day: water that an
  // earlier command handed on from there, the reach's own route included, would be counted
  // twice. A storage not written yet today holds what yesterday's readers handed on already. The
  // transfer may cut another storage than the reach's inflow (before its route) or outflow.
  for (const Source& t : sources) {
    const std::string s = std::to_string(t.storage);
    if (t.read_before != 0)
      fatal(f.name(), t.line,
            "the transfer cuts storage " + s + ", which the command on line " +
                std::to_string(t.read_before) +
                " has already read and handed on; put the transfer before that command");
    const int yesterday = t.written_today ? 0 : storage_reads.first_read(t.storage);
    if (yesterday != 0 && storage_reads.written(t.storage))
      fatal(f.name(), t.line,
            "the transfer cuts storage " + s + " before any command writes it today: it holds "
            "what the command on line " + std::to_string(yesterday) +
                " read and handed on the day before; put the transfer after the command that writes it");
    const Route route = reach_routes[static_cast<std::size_t>(t.reach)];
    const std::string reach = std::to_string(t.reach);
    const int32_t own = t.before_route ? route.in : route.out;
    if (route.out == 0)
      write_input_warning(f.name(), t.line,
                          "the transfer from reach " + reach + " cuts storage " + s +
                              ", but no route command routes reach " + reach);
    else if (own != t.storage)
      write_input_warning(f.name(), t.line,
                          "the transfer from reach " + reach + " cuts storage " + s + ", not the storage " +
                              std::to_string(own) + " that the reach's route " +
                              (t.before_route ? "reads after it" : "writes"));
  }
  // Save files open once every input of the configuration is known, so that none is overwritten.
  for (std::size_t k = 0; k < saves.size(); ++k)
    check_output_name(f, saves[k], std::span(saves).first(k));
  for (const SaveOutput& save : saves) {
    if (save.code == 9)
      open_save_file(save.number, save.name, save.layout);
    else
      open_concentration_file(save.number, save.name);
  }
  close_file(FileKey{config_kind});
}

}  // namespace velk
