// Reading input records: free format, fixed columns, layer rows and line handling.
#include "platform/input_file.hpp"
#include "platform/unchecked_reals.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <bit>
#include <charconv>
#include <type_traits>
#include <utility>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/fatal_error.hpp"

namespace velk {
namespace {

constexpr ReadStatus Ok = ReadStatus::Ok;
constexpr ReadStatus End = ReadStatus::End;
constexpr ReadStatus Bad = ReadStatus::Bad;

InputFile text_file(std::string_view text) {
  InputFile f;
  f.open_text("test.dat", text);
  return f;
}

template <class T>
struct ValueCase {
  const char* text;
  ReadStatus status;
  T value;  // expected when Ok
};

// Each text read as one free-format value; the target keeps its old value unless Ok.
template <class T, std::size_t N>
void check_values(const ValueCase<T> (&cases)[N]) {
  for (const ValueCase<T>& c : cases) {
    SCOPED_TRACE(c.text);
    InputFile f = text_file(c.text);
    T v = -99;
    ASSERT_EQ(UncheckedReals::value(f, v), c.status);
    EXPECT_EQ(v, c.status == Ok ? c.value : T(-99));  // decimal texts round as the literals do
  }
}

TEST(FreeFormatValue, RealTokens) {
  const ValueCase<float> cases[] = {
      {"\n\n   3.5 rest of line\n", Ok, 3.5f},  // blank lines before the value are skipped
      {" \t \n  -2.25\n", Ok, -2.25f},          // a line of blanks and tabs is blank
      {"1.5,x\n", Ok, 1.5f},                    // comma ends the token
      {"1.5, 2.5\n", Ok, 1.5f},
      {"1,5\n", Bad, 0},                        // a decimal comma: not the number 1
      {"1.5,2.5\n", Bad, 0},
      {"-0,25 | label\n", Bad, 0},
      {"   | label\n", Bad, 0},                 // a value left out before its label
      {"\t7\tx\n", Ok, 7.0f},                   // tab before and after
      {"4 | label\n", Ok, 4.0f},
      {"5\n", Ok, 5.0f},
      {".5\n", Ok, 0.5f},
      {"5.\n", Ok, 5.0f},
      {"+5\n", Ok, 5.0f},
      {"1.0d0\n", Ok, 1.0f},
      {"2.5D+02\n", Ok, 250.0f},
      {"2.5E-01\n", Ok, 0.25f},
      {"1.5-3\n", Ok, 0.0015f},                 // exponent without its letter
      {"1e-50\n", Ok, 0.0f},                    // too small for a 4-byte real: zero
      {"1e50\n", Bad, 0},                       // too large
      {"3*1.0\n", Bad, 0},                      // repeat counts are not part of the format
      {"/\n", Bad, 0},
      {"'5'\n", Bad, 0},
      {"abc 5\n", Bad, 0},
      {"1.5.2\n", Bad, 0},
      {"1.5e\n", Bad, 0},
      {"-\n", Bad, 0},
      {".\n", Bad, 0},
      {"inf\n", Bad, 0},
      {"nan\n", Bad, 0},
      {"", End, 0},
      {"\n   \n\t\n", End, 0},
  };
  check_values(cases);
}

TEST(FreeFormatValue, IntegerTokens) {
  const ValueCase<int32_t> cases[] = {
      {"\n 12 months\n", Ok, 12}, {"007,a\n", Ok, 7},      {"7,1\n", Bad, 0},     {"+5\n", Ok, 5},
      {"-12\n", Ok, -12},         {"-2147483648\n", Ok, INT32_MIN},
      {"2.5\n", Bad, 0},          {"5.\n", Bad, 0},        {"1e3\n", Bad, 0},
      {"2147483648\n", Bad, 0},   {"12a\n", Bad, 0},       {"+\n", Bad, 0},
      {"", End, 0},
  };
  check_values(cases);
}

TEST(FreeFormatValue, DoubleKeepsItsPrecisionAndBadLineIsConsumed) {
  InputFile f = text_file("0.1\nx\n2\n");
  double d = 0;
  ASSERT_EQ(UncheckedReals::value(f, d), Ok);
  EXPECT_EQ(d, 0.1);  // parsed as a double, not widened from a float
  ASSERT_EQ(UncheckedReals::value(f, d), Bad);
  EXPECT_EQ(f.line_number(), 2);  // the message names the bad line
  ASSERT_EQ(UncheckedReals::value(f, d), Ok);
  EXPECT_EQ(d, 2.0);
  EXPECT_EQ(UncheckedReals::value(f, d), End);
}

// A line that holds only its label is a value left out, told apart from text that is no number;
// the message of a refused value shows what was refused.
TEST(FreeFormatValue, LabelOnlyLineIsBlankAndRefusalsNameTheirText) {
  InputFile f = text_file("          | decomposition exponent\n2.5\nwide | label\n1,5 | label\n");
  float v = -1.0f;
  ASSERT_EQ(UncheckedReals::value(f, v), Bad);
  EXPECT_TRUE(f.blank_field());
  EXPECT_EQ(v, -1.0f);
  EXPECT_EQ(f.line_number(), 1);
  ASSERT_EQ(UncheckedReals::value(f, v), Ok);
  EXPECT_FALSE(f.blank_field());
  EXPECT_EQ(v, 2.5f);
  const struct {
    const char* what;
    const char* message;
  } refusals[] = {
      {"the width", "test.dat, line 3: cannot read the width: \"wide\" is not a number"},
      {"the rate", "test.dat, line 4: cannot read the rate: \"1,5\" is not a number"},
  };
  for (const auto& r : refusals) {
    ASSERT_EQ(UncheckedReals::value(f, v), Bad);
    EXPECT_FALSE(f.blank_field());
    try {
      f.require(Bad, r.what);
      FAIL() << "no error";
    } catch (const FatalError& e) {
      EXPECT_EQ(std::string(e.what()).find(r.message), 0u) << e.what();
    }
  }
  // A list whose line holds only its label is left out alike; a label after some of its values
  // is text where a value belongs.
  InputFile lists = text_file("   | six outflows\n1 2 | six outflows\n");
  float six[6] = {};
  ASSERT_EQ(UncheckedReals::list(lists, six), Bad);
  EXPECT_TRUE(lists.blank_field());
  EXPECT_EQ(lists.line_number(), 1);
  ASSERT_EQ(UncheckedReals::list(lists, six), Bad);
  EXPECT_FALSE(lists.blank_field());
  InputFile blank = text_file("   | the exponent\n");
  ASSERT_EQ(UncheckedReals::value(blank, v), Bad);
  EXPECT_THROW(blank.require(Bad, "the exponent"), FatalError);  // where a value is required
}

TEST(FreeFormatValue, WordIsFirstTokenOfNextNonBlankLine) {
  InputFile f = text_file("\n  Title,of the run\nnext\n");
  std::string w = "unchanged";
  ASSERT_EQ(f.word(w), Ok);
  EXPECT_EQ(w, "Title");
  ASSERT_EQ(f.word(w), Ok);
  EXPECT_EQ(w, "next");
  EXPECT_EQ(f.word(w), End);
  EXPECT_EQ(w, "next");
}

struct ListCase {
  const char* text;
  ReadStatus status;
  std::vector<float> values;  // expected when Ok
  int line;                   // line number after the read
  ReadStatus next;            // a value read after the list
  float next_value;
};

TEST(FreeFormatList, Cases) {
  const ListCase cases[] = {
      // Spans lines, skips a blank one, ignores the rest of the line of the last value.
      {"1 2\n\n3,4\t5 6 ignored\n7\n", Ok, {1, 2, 3, 4, 5}, 3, Ok, 7},
      // A label met before n values: Bad, and reading goes on after the bad line.
      {"10 20\nCN2 values\n30\n", Bad, {0, 0, 0}, 2, Ok, 30},
      {"1 2\n", End, {0, 0, 0}, 1, End, 0},
      {"1 2 3 4\n", Ok, {1, 2, 3}, 1, End, 0},
  };
  for (const ListCase& c : cases) {
    SCOPED_TRACE(c.text);
    InputFile f = text_file(c.text);
    std::vector<float> v(c.values.size(), -1.0f);
    ASSERT_EQ(UncheckedReals::list(f, v), c.status);
    EXPECT_EQ(v, c.status == Ok ? c.values : std::vector<float>(c.values.size(), -1.0f));
    EXPECT_EQ(f.line_number(), c.line);
    float next = -1;
    ASSERT_EQ(UncheckedReals::value(f, next), c.next);
    if (c.next == Ok) {
      EXPECT_EQ(next, c.next_value);
    }
  }
  InputFile g = text_file("1 2.5 3\n");
  std::array<int32_t, 3> k{};
  EXPECT_EQ(g.list(k), Bad);  // an integer list holding a real
  EXPECT_EQ(k, (std::array<int32_t, 3>{}));
}

TEST(FreeFormatList, EmptyListConsumesOneLine) {
  InputFile f = text_file("skipped\n4\n");
  ASSERT_EQ(UncheckedReals::list(f, std::span<float>()), Ok);
  int32_t v = 0;
  ASSERT_EQ(f.value(v), Ok);
  EXPECT_EQ(v, 4);
  EXPECT_EQ(UncheckedReals::list(f, std::span<float>()), End);
}

TEST(FreeFormatItems, MixedRowKeepsValuesBeforeBadOne) {
  // A monthly load row: month and year as integers, then reals, spread over two lines.
  InputFile f = text_file("3 1990 1.5\n 2.5 x 9\n4 1990\n");
  int32_t month = 0, year = 0;
  float a = 0, b = 0, c = -1;
  ASSERT_EQ(f.item(month), Ok);
  ASSERT_EQ(f.item(year), Ok);
  ASSERT_EQ(UncheckedReals::item(f, a), Ok);
  ASSERT_EQ(UncheckedReals::item(f, b), Ok);
  EXPECT_EQ(UncheckedReals::item(f, c), Bad);
  EXPECT_EQ(month, 3);
  EXPECT_EQ(year, 1990);
  EXPECT_EQ(a, 1.5f);
  EXPECT_EQ(b, 2.5f);
  EXPECT_EQ(c, -1.0f);
  ASSERT_EQ(f.item(month), Ok);  // the next row starts on the next line
  EXPECT_EQ(month, 4);
  f.end_record();
  EXPECT_EQ(f.item(year), End);
}

struct FixedRealCase {
  const char* line;
  int column, width, decimals;
  ReadStatus status;
  float value;
};

TEST(FixedColumns, RealFields) {
  const FixedRealCase cases[] = {
      {"  250 ", 1, 6, 2, Ok, 2.5f},        // implied decimals
      {"   1.5", 1, 6, 2, Ok, 1.5f},        // a written point wins
      {"1500", 1, 4, 2, Ok, 15.0f},
      {"xx   25  ", 3, 7, 3, Ok, 0.025f},   // fewer digits than decimals
      {"2000 1   123", 8, 5, 1, Ok, 12.3f},
      {"      ", 1, 6, 2, Ok, 0.0f},        // all blank
      {"", 1, 6, 2, Ok, 0.0f},              // short line reads as blanks
      {"abc", 10, 6, 2, Ok, 0.0f},
      {"  12", 1, 6, 2, Ok, 0.12f},         // field cut by the end of the line
      {" 1 5 0", 1, 6, 2, Ok, 1.5f},        // blanks inside ignored
      {"   -5 ", 1, 6, 2, Ok, -0.05f},
      {"  25e1", 1, 6, 2, Ok, 2.5f},        // decimals apply to the digits before the exponent
      {" 2.5e1", 1, 6, 2, Ok, 25.0f},
      {" 1.5+3", 1, 6, 2, Ok, 1500.0f},
      {"  1000", 1, 6, 0, Ok, 1000.0f},
      {"  12a ", 1, 6, 2, Bad, 0},
      {"1\t5", 1, 3, 0, Bad, 0},
      {" 1,5  ", 1, 6, 2, Bad, 0},
      {"   +  ", 1, 6, 2, Bad, 0},          // a sign or a point alone is no number
      {"     -", 1, 6, 2, Bad, 0},
      {"  .   ", 1, 6, 2, Bad, 0},
      {" +.   ", 1, 6, 0, Bad, 0},
      {"  1.2.", 1, 6, 2, Bad, 0},
  };
  for (const FixedRealCase& c : cases) {
    SCOPED_TRACE(c.line);
    float v = -99.0f;
    ASSERT_EQ(fixed_real(c.line, c.column, c.width, c.decimals, v), c.status);
    EXPECT_FLOAT_EQ(v, c.status == Ok ? c.value : -99.0f);
  }
}

// The parse is the correctly rounded value of the text, on both sides of the short-number path
// (mantissas around 2^24 and 2^53, 19 and 20 digits, powers of ten up to 10 and 22 each way).
template <class T>
void check_rounding_against_from_chars() {
  const char* mantissas[] = {"0",        "7",          "16777215",           "16777216",
                             "16777217", "33554433",   "9007199254740993",   "123456789",
                             "1000",     "0.1",        "9999999999999999999", "99999999999999999999",
                             "3.1415927", "00000000000000000000012", "2.71828182845904523536"};
  for (const char* m : mantissas) {
    for (int e = -25; e <= 25; ++e) {
      for (const char* sign : {"", "-"}) {
        std::string text = std::string(sign) + m + "e" + std::to_string(e);
        SCOPED_TRACE(text);
        T want{};
        auto r = std::from_chars(text.data(), text.data() + text.size(), want);
        if (r.ec != std::errc()) continue;  // beyond the type: another path
        T got{};
        ASSERT_EQ(parse_real(text, got), Ok);
        using Bits = std::conditional_t<sizeof(T) == 4, uint32_t, uint64_t>;
        EXPECT_EQ(std::bit_cast<Bits>(got), std::bit_cast<Bits>(want));
      }
    }
  }
}

TEST(NumberParse, RoundsAsFromChars) {
  check_rounding_against_from_chars<float>();
  check_rounding_against_from_chars<double>();
  // A field read in place gives what the token gives.
  for (const char* m : {"16777217", "-33554433", "0.1", "123456.789", "9007199254740993", "-0.",
                        "+.5", "00000000000000000000012.5", "1234567890123456789012"}) {
    float got = 1.0f, want = 2.0f;
    ASSERT_EQ(fixed_real("  " + std::string(m) + "  ", 1, 40, 0, got), Ok) << m;
    ASSERT_EQ(parse_real(m, want), Ok) << m;
    EXPECT_EQ(std::bit_cast<uint32_t>(got), std::bit_cast<uint32_t>(want)) << m;
  }
  // A token is the number alone: a blank at either end is not part of the form.
  for (const char* t : {" 1.5", "1.5 ", " 2"}) {
    float v = 7.0f;
    EXPECT_EQ(parse_real(t, v), Bad) << t;
    EXPECT_EQ(v, 7.0f);
  }
  // Implied decimals shift the digits as a written point would.
  const std::pair<const char*, const char*> implied[] = {
      {"  16777217", "0.16777217"}, {"  33554433", "3355.4433"}, {"     -0", "-0.0000"}};
  const int decimals[] = {8, 4, 4};
  for (std::size_t k = 0; k < std::size(implied); ++k) {
    float got = 1.0f, want = 1.0f;
    ASSERT_EQ(fixed_real(implied[k].first, 1, 10, decimals[k], got), Ok);
    ASSERT_EQ(parse_real(implied[k].second, want), Ok);
    EXPECT_EQ(std::bit_cast<uint32_t>(got), std::bit_cast<uint32_t>(want)) << implied[k].first;
  }
}

struct FixedIntCase {
  const char* line;
  int column, width;
  ReadStatus status;
  int32_t value;
};

TEST(FixedColumns, IntegerFieldsAndText) {
  const FixedIntCase cases[] = {
      {"  12 ", 1, 5, Ok, 12},  {"1 2", 1, 5, Ok, 12},   {"     ", 1, 5, Ok, 0},
      {"", 1, 5, Ok, 0},        {"199001", 1, 4, Ok, 1990}, {"199001", 5, 3, Ok, 1},
      {"  -7", 1, 4, Ok, -7},   {" 5. ", 1, 4, Bad, 0},   {"  - ", 1, 4, Bad, 0},
      {" 1x ", 1, 4, Bad, 0},
  };
  for (const FixedIntCase& c : cases) {
    SCOPED_TRACE(c.line);
    int32_t v = -99;
    ASSERT_EQ(fixed_int(c.line, c.column, c.width, v), c.status);
    EXPECT_EQ(v, c.status == Ok ? c.value : -99);
  }
  EXPECT_EQ(fixed_text("soil.sol", 1, 13), "soil.sol     ");
  EXPECT_EQ(fixed_text("abcdef", 2, 3), "bcd");
  EXPECT_EQ(fixed_text("ab", 5, 3), "   ");
}

TEST(LayerRow, LabelThenFieldsShortLineGivesZeros) {
  std::string label(27, ' ');
  label.replace(0, 12, " Depth  [mm]");
  // Layer 1 written with a point, layer 2 as hundredths, layer 3 beyond the end of the line.
  InputFile f = text_file(label + "      300.00      150000\r\n" + label + "      1x\n");
  std::array<float, 3> depth{-1, -1, -1};
  ASSERT_EQ(UncheckedReals::layer_row(f, 27, 12, 2, depth), Ok);
  EXPECT_FLOAT_EQ(depth[0], 300.0f);
  EXPECT_FLOAT_EQ(depth[1], 1500.0f);
  EXPECT_FLOAT_EQ(depth[2], 0.0f);
  std::array<float, 3> bad{-1, -1, -1};
  EXPECT_EQ(UncheckedReals::layer_row(f, 27, 12, 2, bad), Bad);
  EXPECT_EQ(bad, (std::array<float, 3>{-1, -1, -1}));
  EXPECT_EQ(UncheckedReals::layer_row(f, 27, 12, 2, bad), End);
}

TEST(LayerRow, IntegerRowAndFixedRealsOfARecord) {
  // An elevation line (7 label columns, 5-column integers), then a dated daily record.
  InputFile f = text_file("Elev     120 1500\n1990001  2.5  125-99.0\n");
  std::array<int32_t, 3> elev{};
  ASSERT_EQ(f.layer_row(7, 5, elev), Ok);
  EXPECT_EQ(elev, (std::array<int32_t, 3>{120, 1500, 0}));
  std::string_view line;
  ASSERT_EQ(f.raw_line(line), Ok);
  int32_t year = 0, day = 0;
  ASSERT_EQ(fixed_int(line, 1, 4, year), Ok);
  ASSERT_EQ(fixed_int(line, 5, 3, day), Ok);
  std::array<float, 3> rain{};
  ASSERT_EQ(fixed_reals(line, 8, 5, 1, rain), Ok);
  EXPECT_EQ(year, 1990);
  EXPECT_EQ(day, 1);
  EXPECT_FLOAT_EQ(rain[0], 2.5f);
  EXPECT_FLOAT_EQ(rain[1], 12.5f);
  EXPECT_FLOAT_EQ(rain[2], -99.0f);
}

TEST(Lines, CrLfEndsTextNameAndPositions) {
  std::string long_line(100, 'x');
  InputFile f = text_file("Title line\r\n  5\r\nsoil.sol\r\n\r\n" + long_line + "\nlast\r");
  ASSERT_EQ(f.line_count(), 6);
  std::string text;
  ASSERT_EQ(f.text_line(text), Ok);
  EXPECT_EQ(text, "Title line");
  char first = 0;
  ASSERT_EQ(f.peek_first(first), Ok);
  EXPECT_EQ(first, ' ');
  int32_t v = 0;
  ASSERT_EQ(f.value(v), Ok);
  EXPECT_EQ(v, 5);
  std::string name;
  ASSERT_EQ(f.name_field(name), Ok);
  EXPECT_EQ(name, "soil.sol     ");
  EXPECT_EQ(f.line_number(), 3);
  f.backspace();  // the name line again
  ASSERT_EQ(f.name_field(name), Ok);
  EXPECT_EQ(name, "soil.sol     ");
  ASSERT_EQ(f.peek_first(first), Ok);
  EXPECT_EQ(first, ' ');  // an empty line
  f.skip_lines(4);
  ASSERT_EQ(f.text_line(text), Ok);
  EXPECT_EQ(text, std::string(80, 'x'));  // cut to the width
  ASSERT_EQ(f.text_line(text, 13), Ok);
  EXPECT_EQ(text, "last");              // CR removed on the last line too
  EXPECT_TRUE(f.at_end());
  EXPECT_EQ(f.text_line(text), End);
  EXPECT_EQ(text, "last");
  EXPECT_EQ(f.peek_first(first), End);
  f.rewind();
  EXPECT_EQ(f.line_number(), 0);
  ASSERT_EQ(f.text_line(text), Ok);
  EXPECT_EQ(text, "Title line");
}

// A UTF-8 byte-order mark before the first line is no part of it; anywhere else it is text.
TEST(Lines, AByteOrderMarkAtTheStartIsPassedOver) {
  const std::string mark = "\xEF\xBB\xBF";
  InputFile f = text_file(mark + "     1     1\n" + mark + "x\n");
  std::string_view line;
  ASSERT_EQ(f.raw_line(line), Ok);
  int32_t code = 0;
  ASSERT_EQ(fixed_int(line, 1, 6, code), Ok);  // the code stays in its columns
  EXPECT_EQ(code, 1);
  ASSERT_EQ(f.raw_line(line), Ok);
  EXPECT_EQ(line, mark + "x");
  for (const std::string& empty : {mark, mark + "\r\n  \n"}) {
    InputFile g = text_file(empty);
    EXPECT_TRUE(g.holds_only_blanks());
    EXPECT_EQ(g.line_count(), empty == mark ? 0 : 2);
  }
  EXPECT_FALSE(text_file(" \n x\n").holds_only_blanks());
}

TEST(Lines, RequireNamesFileAndLine) {
  InputFile f = text_file("12\nx\n");
  int32_t v = 0;
  f.require(f.value(v), "the year");
  try {
    f.require(f.value(v), "the day");
    FAIL() << "no error";
  } catch (const FatalError& e) {
    EXPECT_EQ(e.file(), "test.dat");
    EXPECT_EQ(e.line(), 2);
    EXPECT_NE(e.message().find("the day"), std::string::npos);
  }
  EXPECT_THROW(f.require(f.value(v), "more"), FatalError);
}

class InputFileOnDisk : public ::testing::Test {
 protected:
  std::filesystem::path dir = std::filesystem::temp_directory_path() / ("velk_input_file_test_" + std::to_string(getpid()) + "_" +
      std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
  void SetUp() override {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
};

TEST_F(InputFileOnDisk, LoadsWholeFile) {
  std::ofstream(dir / "basin.bsn", std::ios::binary) << "title\r\n 1.25 | value\r\n";
  InputFile f;
  f.open((dir / "basin.bsn").string(), false);
  EXPECT_TRUE(f.existed());
  std::string title;
  float v = 0;
  ASSERT_EQ(f.text_line(title), Ok);
  ASSERT_EQ(UncheckedReals::value(f, v), Ok);
  EXPECT_EQ(v, 1.25f);
  EXPECT_EQ(UncheckedReals::value(f, v), End);
}

TEST_F(InputFileOnDisk, MissingFileEmptyWhereAllowedElseFatalAndNeverCreated) {
  std::string path = (dir / "absent.dat").string();
  InputFile f;
  f.open(path, true);
  EXPECT_TRUE(f.is_open());
  EXPECT_FALSE(f.existed());
  float v = -1;
  EXPECT_EQ(UncheckedReals::value(f, v), End);
  EXPECT_EQ(v, -1.0f);
  try {
    f.open(path, false);
    FAIL() << "no error";
  } catch (const FatalError& e) {
    EXPECT_EQ(e.file(), path);
  }
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_THROW(f.open(dir.string(), true), FatalError);  // a directory is not an input file
}

// A FIFO (whose open would wait for a writer), a device (which never ends) and a folder are
// refused at once, missing_as_empty or not.
TEST_F(InputFileOnDisk, ANonRegularFileIsRefusedWithoutWaiting) {
  const std::string fifo = (dir / "fifo.tmp").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const struct {
    std::string path;
    const char* kind;
  } cases[] = {{fifo, "is a FIFO"}, {"/dev/zero", "is a device"}, {dir.string(), "is a folder"}};
  for (const auto& c : cases) {
    for (bool missing_as_empty : {false, true}) {
      InputFile f;
      try {
        f.open(c.path, missing_as_empty);
        ADD_FAILURE() << c.path << " opened";
      } catch (const FatalError& e) {
        EXPECT_EQ(e.file(), c.path);
        EXPECT_EQ(e.message(), std::string("the file ") + c.kind +
                                   ", not a regular file, and cannot be read as an input");
      }
      EXPECT_FALSE(f.is_open());
    }
  }
}

}  // namespace
}  // namespace velk
