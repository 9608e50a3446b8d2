// The result files of whole runs of the example as a modeller reads them: every line at its
// layout's width with a number in every field, no store below zero, the unformatted twins and
// the calendar-date lines that carry the values of the day-of-year lines, and the periods that
// add up.
#include <cstring>
#include <map>
#include <set>
#include <sstream>
#include <tuple>

#include "e2e/e2e_support.hpp"

namespace velk_e2e {
namespace {

// Collects what disagrees and shows the first few of them.
class Findings {
 public:
  void add(const std::string& s) {
    if (count_++ < 12) text_ += "  " + s + "\n";
  }
  bool empty() const { return count_ == 0; }
  std::string report() const { return std::to_string(count_) + " finding(s):\n" + text_; }

 private:
  int count_ = 0;
  std::string text_;
};

std::string where(const std::string& name, std::size_t index) {
  return name + " line " + std::to_string(index + 1);
}

struct DateColumns {
  int month, day, year;
};

// What the tests know of the HRU, subbasin and reach files of a variant.
struct PeriodicFile {
  const char* name;
  const char* twin;  // its unformatted twin
  std::string heading_prefix;
  int label_width;
  int columns;
  DayLayout layout;
  std::vector<int> value_widths;
  std::set<std::string> stores;  // columns that must not fall below zero
  int identity_width;            // leading fields of both date forms
  // Integers of a twin record before the day of the year: column and width on the line, width 0
  // for one the line does not show.
  std::vector<std::pair<int, int>> record_ints;
  int day_column, day_width;  // the day of the year in the plain form
  DateColumns date;           // month, day and year in the calendar form
};

std::vector<PeriodicFile> periodic_files(const Variant& v) {
  const int n = v.hru_columns, m = v.reach_columns;
  const bool c = v.calendar;
  return {
      {"output.hru", "outputb.hru", hru_heading_prefix(c), 10, n, hru_day_layout(n, c), hru_value_widths(n),
       {"SW_INITmm", "SW_ENDmm", "SA_STmm", "DA_STmm", "SNOmm"}, 29,
       {{5, 5}, {0, 0}, {20, 5}, {25, 5}},  // HRU, subbasin GIS number, subbasin, management code
       30, 5, {31, 34, 37}},
      {"output.sub", "outputb.sub", sub_heading_prefix(c), 10, 22, sub_day_layout(22, c), sub_value_widths(22),
       {"SWmm"}, 19, {{7, 4}, {12, 8}}, 21, 4, {21, 24, 27}},
      {"output.rch", "outputb.rch", reach_heading_prefix(c), 12, m, reach_day_layout(m, c), twelve_wide(m), {},
       19, {{7, 4}, {12, 8}}, 21, 5, {22, 25, 28}},
  };
}

// Banner, title block and the heading line.
void check_header(const std::vector<std::string>& lines, const PeriodicFile& p, Findings& f) {
  if (lines.size() <= kHeaderLines) {
    f.add(std::string(p.name) + " holds no line");
    return;
  }
  // "1"; the version from column 5 with the run's date and time from column 105; an empty line;
  // three title lines of 80 characters from column 5; two empty lines; the heading line.
  const std::size_t widths[] = {1, 127, 0, 84, 84, 84, 0, 0,
                                p.heading_prefix.size() + static_cast<std::size_t>(p.label_width * p.columns)};
  for (std::size_t i = 0; i < kHeaderLines; ++i) {
    if (lines[i].size() != widths[i])
      f.add(where(p.name, i) + " is " + std::to_string(lines[i].size()) + " wide, not " +
            std::to_string(widths[i]));
  }
  if (lines[0] != "1") f.add(std::string(p.name) + ": the banner does not start with \"1\"");
  if (lines[8].rfind(p.heading_prefix, 0) != 0) f.add(std::string(p.name) + ": heading line \"" + lines[8] + "\"");
}

// Every line under the heading: its width, a number in every value field, and the stores not
// below zero.
void check_data_lines(const std::vector<std::string>& lines, const PeriodicFile& p, Findings& f) {
  const std::vector<std::string> labels =
      labels_at(lines[8], static_cast<int>(p.heading_prefix.size()) + 1, p.label_width, p.columns);
  std::vector<int> widths = p.value_widths;
  widths.insert(widths.begin(), p.layout.first_value_column - p.layout.area_column);
  for (std::size_t i = kHeaderLines; i < lines.size(); ++i) {
    const std::string& l = lines[i];
    if (static_cast<int>(l.size()) != p.layout.width) {
      f.add(where(p.name, i) + " is " + std::to_string(l.size()) + " wide, not " + std::to_string(p.layout.width));
      continue;
    }
    const std::vector<Printed> v = values_at(l, p.layout.area_column, widths);
    for (std::size_t k = 0; k < v.size(); ++k) {
      const std::string label = k == 0 ? "AREAkm2" : labels[k - 1];
      if (!v[k].ok) {
        f.add(where(p.name, i) + ": no number under " + label + ": \"" + l + "\"");
      } else if (p.stores.count(label) != 0 && v[k].value < 0.0) {
        f.add(where(p.name, i) + ": " + label + " = " + std::to_string(v[k].value));
      }
    }
  }
}

// "output.sed": its heading and every line 265 wide (the reach fields, then 19 loads).
void check_sediment_lines(const std::vector<std::string>& sed, Findings& f) {
  for (std::size_t i = 0; i < sed.size(); ++i) {
    if (sed[i].size() != 265) f.add(where("output.sed", i) + " is " + std::to_string(sed[i].size()) + " wide");
    if (i == 0) continue;
    for (const Printed& p : values_at(sed[i], 26, twelve_wide(20)))
      if (!p.ok) f.add(where("output.sed", i) + ": a field that is not a number");
  }
}

// The basin lines of "output.std": those under the third heading line of each year's header,
// up to the next page.
void check_basin_lines(const std::vector<std::string>& lines, Findings& f) {
  int count = 0;
  bool under_heading = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& l = lines[i];
    if (l == "1") under_heading = false;
    if (under_heading && !l.empty()) {
      ++count;
      // Day, month or year in 5; 15 values of 8, a blank, 4 values of 8.
      if (l.size() != 158) f.add(where("output.std", i) + " is " + std::to_string(l.size()) + " wide");
      std::vector<int> widths(19, 8);
      widths.insert(widths.begin() + 15, 1);
      const std::vector<Printed> v = values_at(l, 6, widths);
      for (std::size_t k = 0; k < v.size(); ++k) {
        if (k != 15 && !v[k].ok) f.add(where("output.std", i) + ": field " + std::to_string(k + 2));
      }
      if (v[6].ok && v[6].value < 0.0) f.add(where("output.std", i) + ": soil water below zero");
    }
    if (l.rfind("         (mm)", 0) == 0) under_heading = true;
  }
  if (count == 0) f.add("output.std holds no basin line");
}

// Records of an unformatted result file: a 4-byte little-endian byte count before and after
// each record's bytes.
std::vector<std::string> unformatted_records(const fs::path& path, Findings& f) {
  const std::string bytes = read_text(path);
  auto count_at = [&bytes](std::size_t at) {
    uint32_t n = 0;
    for (int b = 3; b >= 0; --b) n = n << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(b)]);
    return n;
  };
  std::vector<std::string> records;
  std::size_t at = 0;
  while (at + 4 <= bytes.size()) {
    const uint32_t n = count_at(at);
    if (at + 8 + n > bytes.size() || count_at(at + 4 + n) != n) {
      f.add(path.filename().string() + ": record " + std::to_string(records.size() + 1) + " is not framed");
      return records;
    }
    records.push_back(bytes.substr(at + 4, n));
    at += 8 + n;
  }
  if (at != bytes.size()) f.add(path.filename().string() + ": bytes after the last record");
  return records;
}

int32_t int_at(const std::string& record, std::size_t k) {
  uint32_t u = 0;
  for (int b = 3; b >= 0; --b) u = u << 8 | static_cast<unsigned char>(record[4 * k + static_cast<std::size_t>(b)]);
  int32_t i;
  std::memcpy(&i, &u, 4);
  return i;
}

float real_at(const std::string& record, std::size_t k) {
  const int32_t i = int_at(record, k);
  float x;
  std::memcpy(&x, &i, 4);
  return x;
}

// The day of the year of a line: printed, or behind its calendar date.
int day_of_line(const std::string& l, const PeriodicFile& p, bool calendar) {
  if (!calendar) return integer(field(l, p.day_column, p.day_width));
  const int month = integer(field(l, p.date.month, 2)), year = integer(field(l, p.date.year, 4));
  int day = integer(field(l, p.date.day, 2));
  for (int m = 1; m < month; ++m) day += days_in_month(year, m);
  return day;
}

// One record per text line: the line's integers, its day of the year (also under the calendar
// form), the area and the printed values as 4-byte reals equal to the text within its rounding.
void check_twin(const std::vector<std::string>& text, const PeriodicFile& p, bool calendar,
                const fs::path& binary, Findings& f) {
  const std::vector<std::string> records = unformatted_records(binary, f);
  if (records.size() + kHeaderLines != text.size()) {
    f.add(std::string(p.twin) + ": " + std::to_string(records.size()) + " records for " +
          std::to_string(text.size() - kHeaderLines) + " lines");
    return;
  }
  std::vector<int> real_widths = p.value_widths;
  real_widths.insert(real_widths.begin(), p.layout.first_value_column - p.layout.area_column);
  const std::size_t n_ints = p.record_ints.size() + 1, n_reals = real_widths.size();
  for (std::size_t r = 0; r < records.size(); ++r) {
    const std::string& l = text[r + kHeaderLines];
    const std::string at = std::string(p.twin) + " record " + std::to_string(r + 1);
    if (records[r].size() != 4 * (n_ints + n_reals)) {
      f.add(at + " holds " + std::to_string(records[r].size()) + " bytes");
      continue;
    }
    for (std::size_t k = 0; k < n_ints; ++k) {
      const bool day = k + 1 == n_ints;
      if (!day && p.record_ints[k].second == 0) continue;
      const int expected = day ? day_of_line(l, p, calendar)
                               : integer(field(l, p.record_ints[k].first, p.record_ints[k].second));
      if (int_at(records[r], k) != expected)
        f.add(at + ": integer " + std::to_string(k + 1) + " is " + std::to_string(int_at(records[r], k)) +
              ", the line shows " + std::to_string(expected));
    }
    const std::vector<Printed> shown = values_at(l, p.layout.area_column, real_widths);
    for (std::size_t k = 0; k < n_reals; ++k) {
      const double x = real_at(records[r], n_ints + k);
      if (!shown[k].ok || std::fabs(x - shown[k].value) > shown[k].half_unit * (1.0 + 1e-6)) {
        std::ostringstream s;
        s << at << ": real " << k + 1 << " is " << x << ", the line shows " << shown[k].value;
        f.add(s.str());
      }
    }
  }
}

class EveryVariant : public WatershedRun, public ::testing::WithParamInterface<const Variant*> {};

TEST_P(EveryVariant, EndsNormallyWithEveryLineInItsLayout) {
  const Variant& v = *GetParam();
  ASSERT_NO_FATAL_FAILURE(run_variant(v));
  Findings f;
  for (const char* name : {"input.std", "output.std", "output.sed"})
    if (!fs::exists(file(name))) f.add(std::string("no ") + name);
  for (const PeriodicFile& p : periodic_files(v)) {
    const std::vector<std::string> all = lines(p.name);
    check_header(all, p, f);
    if (all.size() <= kHeaderLines) continue;
    check_data_lines(all, p, f);
    if (v.binary) {
      check_twin(all, p, v.calendar, file(p.twin), f);
    } else if (fs::exists(file(p.twin))) {
      f.add(std::string(p.twin) + " written with the binary output flag off");
    }
  }
  check_sediment_lines(lines("output.sed"), f);
  check_basin_lines(lines("output.std"), f);
  EXPECT_TRUE(f.empty()) << f.report();
}

INSTANTIATE_TEST_SUITE_P(ResultFiles, EveryVariant, ::testing::ValuesIn(all_variants()),
                         [](const ::testing::TestParamInfo<const Variant*>& info) { return std::string(info.param->id); });

TEST_F(WatershedRun, CalendarDateLinesCarryTheDailyValuesUnderTheirDates) {
  ASSERT_NO_FATAL_FAILURE(run_variant(shipped()));
  const int years = integer(lines("file.cio").at(7)), first_year = integer(lines("file.cio").at(8));
  std::map<std::string, std::vector<std::string>> plain;
  for (const PeriodicFile& p : periodic_files(shipped())) plain[p.name] = lines(p.name);
  ASSERT_NO_FATAL_FAILURE(run_variant(calendar_days()));

  Findings f;
  const std::vector<PeriodicFile> plain_files = periodic_files(shipped());
  const std::vector<PeriodicFile> dated_files = periodic_files(calendar_days());
  for (std::size_t k = 0; k < plain_files.size(); ++k) {
    const PeriodicFile &p = plain_files[k], &d = dated_files[k];
    const std::vector<std::string>& a = plain[p.name];
    const std::vector<std::string> b = lines(p.name);
    if (a.size() != b.size()) {
      f.add(std::string(p.name) + ": " + std::to_string(a.size()) + " lines by day of year, " +
            std::to_string(b.size()) + " with dates");
      continue;
    }
    int year = first_year, previous = 0;
    for (std::size_t i = kHeaderLines; i < a.size(); ++i) {
      const int day = integer(field(a[i], p.day_column, p.day_width));
      if (day < previous) ++year;
      previous = day;
      const auto [month, day_of_month] = month_and_day(year, day);
      const int span = p.layout.values_span();
      if (field(a[i], 1, p.identity_width) != field(b[i], 1, d.identity_width) ||
          field(a[i], p.layout.area_column, span) != field(b[i], d.layout.area_column, span))
        f.add(where(p.name, i) + ": other values than on the day-of-year line");
      if (integer(field(b[i], d.date.month, 2)) != month || integer(field(b[i], d.date.day, 2)) != day_of_month ||
          integer(field(b[i], d.date.year, 4)) != year)
        f.add(where(p.name, i) + ": \"" + b[i].substr(0, 45) + "\" is not day " + std::to_string(day) +
              " of " + std::to_string(year));
    }
    if (year != first_year + years - 1) f.add(std::string(p.name) + ": the lines end in " + std::to_string(year));
  }
  EXPECT_TRUE(f.empty()) << f.report();
}

// ---- Roll-ups of the reach and sediment lines ----

struct PeriodLine {
  int reach;
  std::string period;  // day, month, year, or years of output (with a decimal point)
  std::vector<Printed> values;
};

// The reach lines of "output.rch" or "output.sed": `columns` values of 12 from column 38.
std::vector<PeriodLine> reach_lines(const std::vector<std::string>& lines, int columns) {
  std::vector<PeriodLine> out;
  for (const std::string& l : lines) {
    if (l.rfind("REACH ", 0) != 0) continue;
    out.push_back({integer(field(l, 7, 4)), trimmed(field(l, 21, 5)), values_at(l, 38, twelve_wide(columns))});
  }
  return out;
}

bool is_average_line(const PeriodLine& p) { return p.period.find('.') != std::string::npos; }

enum class Kind { Sum, Mean, ZeroInPeriods, State };

struct Total {
  double value = 0.0;
  double bound = 0.0;  // rounding bound of the terms
};

// Checks that `printed` is `t` within the rounding of both and a float-sum allowance.
void expect_total(const Total& t, const Printed& p, const std::string& what, Findings& f) {
  const double tolerance = t.bound + p.half_unit + 1e-5 * std::fabs(t.value) + 1e-12;
  if (!p.ok || std::fabs(p.value - t.value) > tolerance) {
    std::ostringstream s;
    s << what << ": printed " << p.value << ", the shorter periods give " << t.value << " (+-"
      << tolerance << ")";
    f.add(s.str());
  }
}

// The daily, monthly, annual and average-annual lines of one file, from a daily and a monthly
// run: days add up to their month (means divided by the month's days), months to their year
// (means weighted by their days), years to the average year: sums divided by the years of output
// (each year's simulated days over its own length), means weighted by the days of each year.
void check_roll_ups(const std::string& name, const std::vector<std::string>& labels,
                    const std::vector<Kind>& kinds, const std::vector<PeriodLine>& daily,
                    const std::vector<PeriodLine>& periods, int first_year, Findings& f) {
  const std::size_t n = labels.size();
  using Key = std::tuple<int, int, int>;  // reach, year, month
  std::map<Key, std::vector<const PeriodLine*>> days;
  std::map<int, int> year_of_reach, last_day;
  for (const PeriodLine& d : daily) {
    const int day = std::stoi(d.period);
    if (!year_of_reach.count(d.reach)) year_of_reach[d.reach] = first_year;
    if (last_day.count(d.reach) && day < last_day[d.reach]) ++year_of_reach[d.reach];
    last_day[d.reach] = day;
    days[{d.reach, year_of_reach[d.reach], month_and_day(year_of_reach[d.reach], day).first}].push_back(&d);
  }
  struct YearLine {
    const PeriodLine* line;
    int year, days;
  };
  std::map<int, int> year;
  std::map<std::pair<int, int>, std::vector<std::pair<const PeriodLine*, int>>> months_of_year;
  std::map<int, std::vector<YearLine>> years_of_reach;
  int month_lines = 0, year_lines = 0, average_lines = 0;
  for (const PeriodLine& p : periods) {
    if (!year.count(p.reach)) year[p.reach] = first_year;
    const std::string at = name + " reach " + std::to_string(p.reach) + " period " + p.period;
    if (is_average_line(p)) {
      ++average_lines;
      const auto& ys = years_of_reach[p.reach];
      double years = 0.0, all_days = 0.0;
      for (const YearLine& y : ys) {
        years += static_cast<double>(y.days) / (leap(y.year) ? 366.0 : 365.0);
        all_days += y.days;
      }
      if (std::fabs(std::stod(p.period) - years) > 0.05 + 1e-9)
        f.add(at + ": the years of output are " + std::to_string(years));
      for (std::size_t c = 0; c < n; ++c) {
        if (kinds[c] == Kind::State) continue;
        Total t;
        for (const YearLine& y : ys) {
          const double w = kinds[c] == Kind::Mean ? y.days / all_days : 1.0 / years;
          t.value += w * y.line->values[c].value;
          t.bound += w * y.line->values[c].half_unit;
        }
        if (kinds[c] == Kind::ZeroInPeriods) t = {};
        expect_total(t, p.values[c], at + " " + labels[c], f);
      }
      continue;
    }
    const int period = std::stoi(p.period);
    if (period > 12) {  // a year: its months, means weighted by their days
      ++year_lines;
      const auto& ms = months_of_year[{p.reach, period}];
      int year_days = 0;
      for (const auto& m : ms) year_days += m.second;
      for (std::size_t c = 0; c < n; ++c) {
        if (kinds[c] == Kind::State) continue;
        Total t;
        for (const auto& [m, d] : ms) {
          const double w = kinds[c] == Kind::Mean ? static_cast<double>(d) / year_days : 1.0;
          t.value += w * m->values[c].value;
          t.bound += w * m->values[c].half_unit;
        }
        if (kinds[c] == Kind::ZeroInPeriods) t = {};
        expect_total(t, p.values[c], at + " " + labels[c], f);
      }
      years_of_reach[p.reach].push_back({&p, period, year_days});
      year[p.reach] = period + 1;
      continue;
    }
    ++month_lines;  // a month: its days, means divided by their number
    const auto& ds = days[{p.reach, year[p.reach], period}];
    if (ds.empty()) {
      f.add(at + ": no daily lines for this month");
      continue;
    }
    months_of_year[{p.reach, year[p.reach]}].push_back({&p, static_cast<int>(ds.size())});
    for (std::size_t c = 0; c < n; ++c) {
      if (kinds[c] == Kind::State) continue;
      Total t;
      for (const PeriodLine* d : ds) {
        const double w = kinds[c] == Kind::Mean ? 1.0 / static_cast<double>(ds.size()) : 1.0;
        t.value += w * d->values[c].value;
        t.bound += w * d->values[c].half_unit;
      }
      if (kinds[c] == Kind::ZeroInPeriods) t = {};
      expect_total(t, p.values[c], at + " " + labels[c], f);
    }
  }
  if (month_lines == 0 || year_lines == 0 || average_lines == 0)
    f.add(name + ": " + std::to_string(month_lines) + " month, " + std::to_string(year_lines) +
          " year and " + std::to_string(average_lines) + " average lines");
}

// A simulation period of the example: lines 8 to 11 of "file.cio".
struct Period {
  const char* id;
  int years, first_year, first_day, last_day;
};

class RollUps : public WatershedRun, public ::testing::WithParamInterface<Period> {
 protected:
  // The variant with the period's lines of "file.cio".
  static Variant over(const Variant& v, const Period& p) {
    Variant out = v;
    for (auto [line, value] : {std::pair{8, p.years}, {9, p.first_year}, {10, p.first_day}, {11, p.last_day}})
      out.edits.push_back({line, std::to_string(value)});
    return out;
  }
};

TEST_P(RollUps, DaysAddUpToMonthsMonthsToYearsAndYearsToTheAverageYear) {
  const Period& run_period = GetParam();
  ASSERT_NO_FATAL_FAILURE(run_variant(over(daily_all(), run_period)));
  const std::vector<std::string> daily_rch = lines("output.rch"), daily_sed = lines("output.sed");
  const int first_year = run_period.first_year;
  ASSERT_NO_FATAL_FAILURE(run_variant(over(annual_all(), run_period)));
  const std::vector<std::string> annual_rch = lines("output.rch"), annual_sed = lines("output.sed");
  ASSERT_NO_FATAL_FAILURE(run_variant(over(monthly_all(), run_period)));
  const std::vector<std::string> monthly_rch = lines("output.rch"), monthly_sed = lines("output.sed");
  Findings f;
  struct File {
    const char* name;
    const std::vector<std::string>& daily;
    const std::vector<std::string>& monthly;
    const std::vector<std::string>& annual;
    std::size_t heading;  // line index of the heading
    int columns;
  };
  const File files[] = {{"output.rch", daily_rch, monthly_rch, annual_rch, 8, 46},
                        {"output.sed", daily_sed, monthly_sed, annual_sed, 0, 19}};
  for (const File& file_kind : files) {
    const std::vector<std::string> labels =
        labels_at(file_kind.monthly.at(file_kind.heading), 38, 12, file_kind.columns);
    std::vector<Kind> kinds;
    for (const std::string& l : labels) {
      const bool mean = l == "FLOW_INcms" || l == "FLOW_OUTcms" || l == "EVAPcms" ||
                        l == "TLOSScms" || l == "SEDCONCmg/kg" || l == "TSSmg/L";
      kinds.push_back(l == "BED_PSTmg"                           ? Kind::State
                      : l == "NO3ConcMg/l" || l == "WTMPdegc"    ? Kind::ZeroInPeriods
                      : mean                                     ? Kind::Mean
                                                                 : Kind::Sum);
    }
    const auto periods = reach_lines(file_kind.monthly, file_kind.columns);
    check_roll_ups(file_kind.name, labels, kinds, reach_lines(file_kind.daily, file_kind.columns),
                   periods, first_year, f);
    // The annual print code writes the same year and average lines as the monthly one.
    std::vector<std::string> expected, got;
    for (const std::string& l : file_kind.monthly) {
      const std::string period(field(l, 21, 5));
      if (l.rfind("REACH ", 0) == 0 && (period.find('.') != std::string::npos || std::stoi(period) > 12))
        expected.push_back(l);
    }
    for (const std::string& l : file_kind.annual) {
      if (l.rfind("REACH ", 0) == 0) got.push_back(l);
    }
    if (expected != got)
      f.add(std::string(file_kind.name) + ": the annual print code gives other year lines than the monthly one");
  }
  EXPECT_TRUE(f.empty()) << f.report();
}

INSTANTIATE_TEST_SUITE_P(ResultFiles, RollUps,
                         ::testing::Values(Period{"WholeYears", 4, 2001, 1, 366},
                                           Period{"NinetyOneDays", 1, 2001, 10, 100},
                                           Period{"PartialFirstAndLastYear", 3, 2001, 100, 200}),
                         [](const ::testing::TestParamInfo<Period>& info) { return std::string(info.param.id); });

}  // namespace
}  // namespace velk_e2e
