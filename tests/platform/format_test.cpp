// The field formatters against the table that gfortran printed for the same descriptors
// (tests/platform/format_reference.f90 and its output format_reference.txt).
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cfenv>
#include <charconv>
#include <cstdint>
#include <fstream>
#include <random>
#include <set>
#include <string>

#include "platform/output_file.hpp"
#include "platform/system.hpp"

namespace {

struct Descriptor {
  char letter;
  int w;
  int d;  // decimals, or minimum digits of I (0 when not given)
};

Descriptor parse_descriptor(const std::string& s) {
  Descriptor desc{s[0], 0, 0};
  std::size_t point = s.find('.');
  desc.w = std::stoi(s.substr(1, point - 1));
  if (point != std::string::npos) desc.d = std::stoi(s.substr(point + 1));
  return desc;
}

uint64_t parse_hex(const std::string& s) {
  uint64_t v = 0;
  std::from_chars(s.data(), s.data() + s.size(), v, 16);
  return v;
}

// Formats one row's value as the row's descriptor says; "" for a row the test cannot read.
std::string format_row(const std::string& row, std::string& expected) {
  std::size_t s1 = row.find(' ');
  std::size_t s2 = row.find(' ', s1 + 1);
  Descriptor desc = parse_descriptor(row.substr(0, s1));
  std::string kind = row.substr(s1 + 1, s2 - s1 - 1);
  std::size_t value_end = kind == "a" ? row.find('}', s2) + 1 : row.find(' ', s2 + 1);
  std::string value = row.substr(s2 + 1, value_end - s2 - 1);
  std::size_t open = row.find('[', value_end);
  expected = row.substr(open + 1, static_cast<std::size_t>(desc.w));
  if (row.size() <= open + 1 + desc.w || row[open + 1 + desc.w] != ']') return "bad row";

  std::string out(static_cast<std::size_t>(desc.w), '?');
  char* begin = out.data();
  char* end = begin;
  if (desc.letter == 'I' && kind == "i4") {
    end = velk::format_I(begin, std::stoi(value), desc.w, desc.d);
  } else if (desc.letter == 'F' && kind == "r8") {
    end = velk::format_F(begin, std::bit_cast<double>(parse_hex(value)), desc.w, desc.d);
  } else if (desc.letter == 'F' && kind == "r4") {
    // The model passes its 4-byte reals to F widened to double.
    float v = std::bit_cast<float>(static_cast<uint32_t>(parse_hex(value)));
    end = velk::format_F(begin, static_cast<double>(v), desc.w, desc.d);
  } else if (desc.letter == 'E' && kind == "r4") {
    end = velk::format_E(begin, std::bit_cast<float>(static_cast<uint32_t>(parse_hex(value))),
                         desc.w, desc.d);
  } else if (desc.letter == 'A' && kind == "a") {
    end = velk::format_A(begin, value.substr(1, value.size() - 2), desc.w);
  } else {
    return "unknown row";
  }
  if (end != begin + desc.w) return "wrong width";
  return out;
}

// Checks every row of the table; returns the number of rows.
int check_table(const char* mode) {
  std::ifstream in(VELK_SOURCE_DIR "/tests/platform/format_reference.txt");
  EXPECT_TRUE(in) << "format_reference.txt not found";
  std::string row;
  int rows = 0;
  std::set<std::string> kinds;
  while (std::getline(in, row)) {
    if (row.empty() || row[0] == '#') continue;
    ++rows;
    std::string expected;
    std::string got = format_row(row, expected);
    EXPECT_EQ(got, expected) << mode << ": " << row;
    kinds.insert(row.substr(0, 1) + row.substr(row.find(' '), 3));
  }
  EXPECT_EQ(kinds, (std::set<std::string>{"I i4", "F r8", "F r4", "E r4", "A a "}));
  return rows;
}

TEST(FormatFields, MatchTheGfortranTable) {
  EXPECT_GE(check_table("default mode"), 180);
  // The same under the model's flush-to-zero and denormals-are-zero mode.
  std::fenv_t saved;
  std::fegetenv(&saved);
  velk::set_floating_point_mode();
  check_table("model mode");
  std::fesetenv(&saved);
}

// The text of F from the exact decimal conversion of the standard library: [-]int.frac, "0."
// before an empty integer part, unpadded.
std::string exact_fixed_form(double v, int d) {
  char exact[400];
  auto [end, ec] = std::to_chars(exact, exact + sizeof exact, v < 0 ? -v : v, std::chars_format::fixed, d);
  EXPECT_EQ(ec, std::errc());
  return (std::signbit(v) ? "-" : "") + std::string(exact, end) + (d == 0 ? "." : "");
}

// The text of E from the exact decimal conversion: [-]0.dddE+xx, unpadded.
std::string exact_exponent_form(float v, int d) {
  std::string digits(static_cast<std::size_t>(d), '0');
  int x = 0;
  if (v != 0) {
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, std::fabs(static_cast<double>(v)),
                                   std::chars_format::scientific, d - 1);
    EXPECT_EQ(ec, std::errc());
    const std::string t(buf, end);
    digits.clear();
    std::size_t e = t.find('e');
    for (std::size_t i = 0; i < e; ++i)
      if (t[i] != '.') digits += t[i];
    x = std::stoi(t.substr(e + 1)) + 1;
  }
  char tail[16];
  std::snprintf(tail, sizeof tail, "E%c%02d", x < 0 ? '-' : '+', x < 0 ? -x : x);
  return (std::signbit(v) ? "-0." : "0.") + digits + tail;
}

std::string padded(const std::string& text, int w) {
  return std::string(static_cast<std::size_t>(w) - text.size(), ' ') + text;
}

// The integer fast path of F against the exact decimal conversion of the standard library,
// over random values of every magnitude the fast path takes and all its decimal counts.
TEST(FormatFields, FixedPointAgreesWithExactConversion) {
  std::mt19937_64 random(12345);
  for (int k = 0; k < 200000; ++k) {
    uint64_t exponent = 1023 - 60 + random() % 125;  // 2^-60 .. 2^64
    uint64_t bits = (random() & 0x800fffffffffffffull) | (exponent << 52);
    if (k % 7 == 0) bits &= ~0xffffffffull;  // short mantissas give exact ties
    double v = std::bit_cast<double>(bits);
    int d = static_cast<int>(random() % 19);
    char exact[400];
    auto [end, ec] = std::to_chars(exact, exact + sizeof exact, v < 0 ? -v : v,
                                   std::chars_format::fixed, d);
    ASSERT_EQ(ec, std::errc());
    std::string want = (v < 0 ? "-" : "") + std::string(exact, end) + (d == 0 ? "." : "");
    want.insert(0, 60 - want.size(), ' ');
    std::string got(60, '?');
    velk::format_F(got.data(), v, 60, d);
    ASSERT_EQ(got, want) << "bits " << std::hex << bits << " d " << d;
    // the same text in the narrowest field that holds it, where the short fields have their paths
    const std::string text = exact_fixed_form(v, d);
    ASSERT_EQ(text, want.substr(want.find_first_not_of(' ')));
    if (text.size() <= 16) {
      const int w = std::max(8, static_cast<int>(text.size()));
      std::string narrow(static_cast<std::size_t>(w), '?');
      velk::format_F(narrow.data(), v, w, d);
      ASSERT_EQ(narrow, padded(text, w)) << "bits " << std::hex << bits << " d " << d;
    }
  }
}

// The integer path of E against the exact decimal conversion of the standard library over
// random 4-byte values of every exponent, subnormals included, and the digit counts 1 to 12
// (those above 9 take the conversion itself).
TEST(FormatFields, ExponentFormAgreesWithExactConversion) {
  std::mt19937 random(2024);
  for (int k = 0; k < 300000; ++k) {
    uint32_t bits = random() & 0x7fffffffu;
    if ((bits >> 23) == 0xff) continue;
    if (k % 5 == 0) bits &= ~0xfffu;  // short mantissas give exact ties
    const float v = std::bit_cast<float>(bits);
    const int d = 1 + static_cast<int>(random() % 12);
    std::string want(40, ' ');
    if (bits == 0) {
      want = "0." + std::string(static_cast<std::size_t>(d), '0') + "E+00";
    } else {
      const double exact = static_cast<double>(v);
      char buf[64];
      auto [end, ec] = std::to_chars(buf, buf + sizeof buf, exact, std::chars_format::scientific, d - 1);
      ASSERT_EQ(ec, std::errc());
      const std::string t(buf, end);
      std::string digits;
      std::size_t e = t.find('e');
      for (std::size_t i = 0; i < e; ++i)
        if (t[i] != '.') digits += t[i];
      const int x = std::stoi(t.substr(e + 1)) + 1;
      char tail[16];
      std::snprintf(tail, sizeof tail, "E%c%02d", x < 0 ? '-' : '+', x < 0 ? -x : x);
      want = "0." + digits + tail;
    }
    want.insert(0, 30 - want.size(), ' ');
    std::string got(30, '?');
    velk::format_E(got.data(), v, 30, d);
    ASSERT_EQ(got, want) << "bits " << std::hex << bits << " d " << std::dec << d;
    // the same in the field that just holds it
    const std::string text = exact_exponent_form(v, d);
    const int w = static_cast<int>(text.size());
    std::string narrow(static_cast<std::size_t>(w), '?');
    velk::format_E(narrow.data(), v, w, d);
    ASSERT_EQ(narrow, text) << "bits " << std::hex << bits << " d " << std::dec << d;
  }
}

// Where a power of ten lies: the float nearest each power from 10^-20 to 10^20 and its
// neighbours, against the exact conversion. E: the decimal exponent inside a binade, in the
// fields of 8 to 12 places that the short paths write. F: the field that just holds the text and
// the one a place short (the optional 0 dropped, else asterisks).
TEST(FormatFields, FieldsAroundEveryPowerOfTen) {
  auto check = [](auto format, const std::string& text, int w, const std::string& want) {
    std::string got(static_cast<std::size_t>(w), '?');
    format(got.data(), w);
    EXPECT_EQ(got, want) << text << " in " << w;
  };
  for (int k = -20; k <= 20; ++k) {
    const float x = std::stof("1e" + std::to_string(k));
    for (const float v : {std::nextafter(x, 0.0f), x, std::nextafter(x, 1e30f), -x}) {
      for (int d = 0; d <= 5; ++d) {
        if (d > 0) {
          const std::string text = exact_exponent_form(v, d);
          const int w = static_cast<int>(text.size()) + 1;
          check([&](char* out, int width) { velk::format_E(out, v, width, d); }, text, w, padded(text, w));
        }
        if (k > 10) continue;
        const std::string text = exact_fixed_form(static_cast<double>(v), d);
        const int w = static_cast<int>(text.size());
        const std::size_t zero = text.find("0.");
        const bool optional_zero = d > 0 && zero == (v < 0 ? 1u : 0u);
        auto format = [&](char* out, int width) { velk::format_F(out, static_cast<double>(v), width, d); };
        check(format, text, w, text);
        check(format, text, w - 1, optional_zero ? std::string(text).erase(zero, 1) : std::string(w - 1, '*'));
      }
    }
  }
}

// Hand-worked roundings on the short paths: exact ties to the even digit in F and in E from both
// sides of 10^d, a tie that carries into the next power of ten, the ends of the 64-bit range of E,
// and a small negative value that rounds to zero and keeps its sign.
TEST(FormatFields, RoundingOnTheShortPaths) {
  struct Case {
    char letter;
    float value;
    int w, d;
    const char* want;
  } cases[] = {
      {'F', 0.0625f, 8, 3, "   0.062"},             // 62.5 -> 62
      {'F', 0.1875f, 8, 3, "   0.188"},             // 187.5 -> 188
      {'F', -2.75f, 8, 1, "    -2.8"},              // 27.5 -> 28
      {'F', -1e-9f, 10, 3, "    -0.000"},           // rounds to zero, keeps its sign
      {'F', 4194304.5f, 16, 5, "   4194304.50000"},  // 2^22 + 1/2: all 24 bits
      {'F', 8589934592.0f, 12, 0, " 8589934592."},   // 2^33, a whole number shifted left
      {'E', 12345.0f, 10, 4, "0.1234E+05"},          // 1234.5 -> 1234
      {'E', 12355.0f, 10, 4, "0.1236E+05"},          // 1235.5 -> 1236
      {'E', 99950.0f, 10, 3, " 0.100E+06"},          // 999.5 -> 1000: the next power of ten
      {'E', 1099511627776.0f, 10, 3, " 0.110E+13"},  // 2^40 = 1.0995...e12
      {'E', 0x1p-40f, 12, 4, "  0.9095E-12"},        // 9.094947e-13, the smallest of the 64-bit path
      {'E', 0x1p-41f, 12, 4, "  0.4547E-12"},        // 4.547474e-13, below it
      {'E', 0x1p63f, 12, 4, "  0.9223E+19"},         // 9.223372e18, the largest of the 64-bit path
      {'E', 0x1p64f, 12, 4, "  0.1845E+20"},         // 1.844674e19, above it
  };
  for (const Case& c : cases) {
    std::string got(static_cast<std::size_t>(c.w), '?');
    if (c.letter == 'F') {
      velk::format_F(got.data(), static_cast<double>(c.value), c.w, c.d);
    } else {
      velk::format_E(got.data(), c.value, c.w, c.d);
    }
    EXPECT_EQ(got, c.want) << c.letter << c.w << "." << c.d << " of " << c.value;
  }
}

// Every field from 1 to 16 places against the text of a wide field: the text padded where it
// fits, one place short the optional 0 dropped (F with decimals, E), else asterisks; for zeros,
// values that round to zero, and values of every size the lines print.
TEST(FormatFields, ShortFieldsFollowTheWideText) {
  std::mt19937_64 random(99);
  for (int k = 0; k < 20000; ++k) {
    float v = std::ldexp(static_cast<float>(random() % 16777216), static_cast<int>(random() % 90) - 70);
    if (k % 4 == 0) v = 0.0f;
    if (random() % 2 == 0) v = -v;
    const bool fixed = k % 2 == 0;
    const int d = fixed ? static_cast<int>(random() % 6) : 1 + static_cast<int>(random() % 5);
    auto format = [&](char* out, int w) {
      return fixed ? velk::format_F(out, static_cast<double>(v), w, d) : velk::format_E(out, v, w, d);
    };
    std::string wide(40, '?');
    format(wide.data(), 40);
    const std::string text = wide.substr(wide.find_first_not_of(' '));
    const std::size_t zero = text.find("0.");
    const bool optional_zero = zero == (text[0] == '-' ? 1u : 0u) && (!fixed || d > 0);
    for (int w = 1; w <= 16; ++w) {
      std::string want;
      if (w >= static_cast<int>(text.size())) {
        want = padded(text, w);
      } else if (optional_zero && w == static_cast<int>(text.size()) - 1) {
        want = std::string(text).erase(zero, 1);
      } else {
        want = std::string(static_cast<std::size_t>(w), '*');
      }
      std::string got(static_cast<std::size_t>(w) + 1, '?');
      ASSERT_EQ(format(got.data(), w), got.data() + w);
      ASSERT_EQ(got, want + "?") << (fixed ? "F" : "E") << w << "." << d << " of " << v;
    }
  }
}

// Hand-worked edges of the digits: a round-up to the next power of ten, ties to even from the
// exact binary value, the largest and the smallest 4-byte values.
TEST(FormatFields, ExponentFormEdges) {
  struct Case {
    float value;
    int w, d;
    const char* want;
  } cases[] = {
      {9.9995f, 10, 4, "0.1000E+02"},   // 9.99950027... rounds up, the exponent moves on
      {9.9994f, 10, 4, "0.9999E+01"},
      {0.125f, 8, 2, "0.12E+00"},       // exact tie: to the even digit
      {0.375f, 8, 2, "0.38E+00"},
      {-2.5f, 8, 1, "-0.2E+01"},        // exact tie, negative
      {3.4028235e38f, 10, 4, "0.3403E+39"},
      {1.4e-45f, 10, 4, "0.1401E-44"},  // the smallest subnormal, 1.40129846e-45
      {1234.5f, 11, 5, "0.12345E+04"},  // exactly representable: no rounding
      {1000.0f, 9, 4, ".1000E+04"},     // one place short: no leading 0
  };
  for (const Case& c : cases) {
    std::string got(static_cast<std::size_t>(c.w), '?');
    velk::format_E(got.data(), c.value, c.w, c.d);
    EXPECT_EQ(got, c.want) << c.value;
  }
}

// Every field width from the text's own length up: the blanks before it and its digits are
// written in runs of every short length, and each must give the wide field's text, padded.
TEST(FormatFields, NarrowFieldsAreTheWideTextPadded) {
  std::mt19937_64 random(77);
  auto check = [](auto format, const char* what) {
    std::string wide(40, '?');
    format(wide.data(), 40);
    const std::string text = wide.substr(wide.find_first_not_of(' '));
    for (int w = static_cast<int>(text.size()); w <= static_cast<int>(text.size()) + 17; ++w) {
      std::string got(static_cast<std::size_t>(w), '?');
      format(got.data(), w);
      ASSERT_EQ(got, std::string(static_cast<std::size_t>(w) - text.size(), ' ') + text) << what;
    }
  };
  for (int k = 0; k < 20000; ++k) {
    // 4-byte values as the lines print them: widened to 8 bytes for F, from 1e-12 to 1e12
    const float v = std::ldexp(static_cast<float>(random() % 16777216), static_cast<int>(random() % 80) - 64) *
                    (random() % 2 == 0 ? 1.0f : -1.0f);
    const int d = static_cast<int>(random() % 8);
    const int32_t n = static_cast<int32_t>(random() % 2000000000) - 1000000000;
    check([&](char* out, int w) { velk::format_F(out, static_cast<double>(v), w, d); }, "F");
    check([&](char* out, int w) { velk::format_E(out, v, w, d + 1); }, "E");
    check([&](char* out, int w) { velk::format_I(out, n >> (k % 31), w, d); }, "I");
  }
}

TEST(FormatFields, NoFieldForZeroWidth) {
  char buf[4] = {'x', 'x', 'x', 'x'};
  EXPECT_EQ(velk::format_I(buf, 5, 0), buf);
  EXPECT_EQ(velk::format_F(buf, 5.0, 0, 2), buf);
  EXPECT_EQ(velk::format_E(buf, 5.0f, -1, 2), buf);
  EXPECT_EQ(velk::format_A(buf, "abc", 0), buf);
  EXPECT_EQ(buf[0], 'x');
}

TEST(FormatFields, UnwritableDescriptorsGiveAsterisks) {
  // Minimum digits wider than the field, and an exponent field without digits, which
  // gfortran refuses at run time.
  std::string s(4, '?');
  velk::format_I(s.data(), 1, 3, 5);
  EXPECT_EQ(s.substr(0, 3), "***");
  velk::format_E(s.data(), 1.0f, 4, 0);
  EXPECT_EQ(s, "****");
}

}  // namespace
