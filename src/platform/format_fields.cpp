// The fixed-width fields I, F, E and A. Reals are rounded to nearest from their exact binary
// value with ties to even, as gfortran's formatted output does; no locale, no printf.
#include <array>
#include <bit>
#include <charconv>
#include <cstring>

#include "platform/output_file.hpp"

namespace velk {

namespace {

using u128 = unsigned __int128;

constexpr uint64_t kPow10[] = {1ull,
                               10ull,
                               100ull,
                               1000ull,
                               10000ull,
                               100000ull,
                               1000000ull,
                               10000000ull,
                               100000000ull,
                               1000000000ull,
                               10000000000ull,
                               100000000000ull,
                               1000000000000ull,
                               10000000000000ull,
                               100000000000000ull,
                               1000000000000000ull,
                               10000000000000000ull,
                               100000000000000000ull,
                               1000000000000000000ull,
                               10000000000000000000ull};  // 10^19: the bound of decimal_length
constexpr int kFastDecimals = 18;

// The runs of a field are short: up to 16 bytes they are written by two overlapping fixed-size
// stores, not by a library call.
[[gnu::always_inline]] inline char* fill(char* out, int n, char c) {
  if (n <= 0) return out;
  if (n >= 8 && n <= 16) {
    const uint64_t v = 0x0101010101010101ull * static_cast<unsigned char>(c);
    std::memcpy(out, &v, 8);
    std::memcpy(out + n - 8, &v, 8);
  } else if (n >= 4 && n < 8) {
    const uint32_t v = 0x01010101u * static_cast<unsigned char>(c);
    std::memcpy(out, &v, 4);
    std::memcpy(out + n - 4, &v, 4);
  } else if (n < 4) {
    out[0] = c;
    out[n / 2] = c;
    out[n - 1] = c;
  } else {
    std::memset(out, c, static_cast<std::size_t>(n));
  }
  return out + n;
}

[[gnu::noinline]] char* stars(char* out, int w) { return fill(out, w, '*'); }  // rare: out of the callers' way

[[gnu::always_inline]] inline char* copy(char* out, const char* s, int n) {
  if (n <= 0) return out;
  if (n >= 8 && n <= 16) {
    uint64_t head, tail;
    std::memcpy(&head, s, 8);
    std::memcpy(&tail, s + n - 8, 8);
    std::memcpy(out, &head, 8);
    std::memcpy(out + n - 8, &tail, 8);
  } else if (n >= 4 && n < 8) {
    uint32_t head, tail;
    std::memcpy(&head, s, 4);
    std::memcpy(&tail, s + n - 4, 4);
    std::memcpy(out, &head, 4);
    std::memcpy(out + n - 4, &tail, 4);
  } else if (n < 4) {
    const char first = s[0], middle = s[n / 2], last = s[n - 1];
    out[0] = first;
    out[n / 2] = middle;
    out[n - 1] = last;
  } else {
    std::memcpy(out, s, static_cast<std::size_t>(n));
  }
  return out + n;
}

// "00" to "99": the digits are made two at a time.
constexpr auto kDigitPairs = [] {
  std::array<char, 200> t{};
  for (int i = 0; i < 100; ++i) {
    t[static_cast<std::size_t>(2 * i)] = static_cast<char>('0' + i / 10);
    t[static_cast<std::size_t>(2 * i + 1)] = static_cast<char>('0' + i % 10);
  }
  return t;
}();

// Decimal digits of v, right-aligned at `end`; returns the first digit. "0" for 0.
template <typename U>
char* digits_before(char* end, U v) {
  while (v >= 100) {
    const uint64_t pair = v % 100;
    v /= 100;
    end -= 2;
    std::memcpy(end, &kDigitPairs[2 * pair], 2);
  }
  if (v >= 10) {
    end -= 2;
    std::memcpy(end, &kDigitPairs[2 * v], 2);
  } else {
    *--end = static_cast<char>('0' + v);
  }
  return end;
}

// Number of decimal digits of v (1 for 0).
inline int decimal_length(uint64_t v) {
  const int t = ((64 - __builtin_clzll(v | 1)) * 1233) >> 12;  // floor(bits x log10 2)
  return t + ((v | 1) >= kPow10[t]);
}

constexpr uint64_t kBlanks = 0x2020202020202020ull;

// Blanks over a field of 8 to 16 characters by two overlapping stores, before its text is
// written from the end; false for another width (the caller then fills the blanks it leaves).
[[gnu::always_inline]] inline bool blank_field(char* out, int w) {
  if (w < 8 || w > 16) return false;
  std::memcpy(out, &kBlanks, 8);
  std::memcpy(out + w - 8, &kBlanks, 8);
  return true;
}

// The blanks of a field of another width before its text at `text`; returns the field's end. Out
// of line, so that the callers' common path makes no call that returns to them.
[[gnu::noinline]] char* blanks_before(char* out, char* text, char* end) {
  fill(out, static_cast<int>(text - out), ' ');
  return end;
}

// The point and up to three decimals by one 4-byte store: ".ddd", " .dd", "  .d" by value.
template <int D>
constexpr auto kPointDecimals = [] {
  std::array<std::array<char, 4>, kPow10[D]> t{};
  for (std::size_t v = 0; v < t.size(); ++v) {
    t[v] = {' ', ' ', ' ', ' '};
    t[v][3 - D] = '.';
    for (int i = 0, x = static_cast<int>(v); i < D; ++i, x /= 10) t[v][3 - i] = static_cast<char>('0' + x % 10);
  }
  return t;
}();

// The point and the D decimals of `frac` ending at `end`; returns the point's position. With
// `room` (the field holds 6 bytes before `end`) a table's 4 bytes (and a pair) are stored
// before the field's other characters: a blank they leave is overwritten or stays a blank.
template <int D>
[[gnu::always_inline]] inline char* point_decimals(char* end, uint32_t frac, bool room) {
  if constexpr (D >= 1 && D <= 3) {
    if (room) {
      std::memcpy(end - 4, &kPointDecimals<D>[frac], 4);
      return end - D - 1;
    }
  } else if constexpr (D == 4 || D == 5) {
    if (room) {
      std::memcpy(end - 2, &kDigitPairs[2 * (frac % 100)], 2);
      std::memcpy(end - 6, &kPointDecimals<D - 2>[frac / 100], 4);
      return end - D - 1;
    }
  }
  char* p = end;
  for (int i = D; i >= 2; i -= 2) {
    p -= 2;
    std::memcpy(p, &kDigitPairs[2 * (frac % 100)], 2);
    frac /= 100;
  }
  if (D % 2 == 1) *--p = static_cast<char>('0' + frac);
  *--p = '.';
  return p;
}

// The texts of zero, right-aligned in 16 bytes, by [minus sign][optional 0 shown]: "-0.000" for
// F (D decimals) and "-0.000E+00" for E (D digits).
using ZeroTexts = std::array<std::array<std::array<char, 16>, 2>, 2>;
constexpr ZeroTexts zero_texts(int decimals, bool exponent) {
  ZeroTexts t{};
  for (int negative = 0; negative < 2; ++negative) {
    for (int lead = 0; lead < 2; ++lead) {
      std::array<char, 16>& text = t[negative][lead];
      for (char& c : text) c = ' ';
      int i = 16;
      if (exponent) {
        for (const char c : {'0', '0', '+', 'E'}) text[--i] = c;
      }
      for (int k = 0; k < decimals; ++k) text[--i] = '0';
      text[--i] = '.';
      if (lead) text[--i] = '0';
      if (negative) text[--i] = '-';
    }
  }
  return t;
}
constexpr std::array<ZeroTexts, 6> kZeroFixed = {zero_texts(0, false), zero_texts(1, false), zero_texts(2, false),
                                                 zero_texts(3, false), zero_texts(4, false), zero_texts(5, false)};
template <int D>
constexpr ZeroTexts kZeroExponent = zero_texts(D, true);

// A field of 8 to 16 characters: the end of a right-aligned 16-byte text, by two overlapping
// 8-byte copies.
[[gnu::always_inline]] inline char* copy_text(char* out, const std::array<char, 16>& text, int w) {
  std::memcpy(out, text.data() + 16 - w, 8);
  std::memcpy(out + w - 8, text.data() + 8, 8);
  return out + w;
}

// 10^i - 1, the largest scaled value with i digits; for i = 20 every 64-bit value.
constexpr auto kMaxDigits = [] {
  std::array<uint64_t, 21> t{};
  for (std::size_t i = 0; i < 20; ++i) t[i] = kPow10[i] - 1;
  t[20] = ~0ull;
  return t;
}();

// n / 10^D as the Fw.D field [-]int.frac, written from the end of the field with the divisions
// by constants; the same layout as layout_fixed. The width check needs no digit count: the
// integer part fits `room` places when n < 10^(room+D). No field for w <= 0.
template <int D>
[[gnu::always_inline]] inline char* fixed_from_scaled(char* out, uint64_t n, int w, bool negative) {
  constexpr uint64_t scale = kPow10[D];
  const int room = w - 1 - D - negative;  // places left for the integer part
  if (room < 0 || (D == 0 && n == 0 && room == 0) ||  // Fw.0 needs its 0
      n > kMaxDigits[static_cast<std::size_t>(room + D < 20 ? room + D : 20)])
    return stars(out, w);
  const uint64_t whole = n / scale;
  const auto frac = static_cast<uint32_t>(n - whole * scale);  // below 10^5: 32-bit divisions
  const bool blanked = blank_field(out, w);
  char* const end = out + w;
  char* p = point_decimals<D>(end, frac, blanked);
  if (whole > 0) {
    p = digits_before(p, whole);
  } else if (room > 0) {  // the optional 0 where the field has room
    *--p = '0';
  }
  if (negative) *--p = '-';
  return blanked ? end : blanks_before(out, p, end);
}

// round(p / 2^s), ties to even, for 1 <= s <= 63 and p + 2^(s-1) < 2^64: half the divisor less
// one, and one more when the quotient is odd, carry a rest of at least half into the quotient.
inline uint64_t rounded_shift(uint64_t p, int s) {
  return (p + ((uint64_t{1} << (s - 1)) - 1) + ((p >> s) & 1)) >> s;
}

// round(p / 2^s), ties to even, for 1 <= s <= 63.
uint64_t shifted_rounded(uint64_t p, int s) {
  uint64_t n = p >> s;
  const uint64_t rest = p - (n << s);
  const uint64_t half = uint64_t{1} << (s - 1);
  if (rest > half || (rest == half && (n & 1) != 0)) ++n;
  return n;
}

// NaN and infinity as gfortran writes them: "NaN", "Infinity" where it fits, else "Inf".
char* format_special(char* out, int w, bool nan, bool negative) {
  const char* t;
  int n;
  if (nan) {
    negative = false;
    t = "NaN";
    n = 3;
  } else if (w >= 8 + negative) {
    t = "Infinity";
    n = 8;
  } else {
    t = "Inf";
    n = 3;
  }
  if (w < n + negative) return stars(out, w);
  out = fill(out, w - n - negative, ' ');
  if (negative) *out++ = '-';
  return copy(out, t, n);
}

// Lays out [-]int.frac in w characters. An empty integer part takes the optional 0 when the
// field has room; with no decimals the 0 is required.
[[gnu::always_inline]] inline char* layout_fixed(char* out, int w, bool negative, const char* int_digits, int int_len,
                   const char* frac, int d) {
  int len = negative + int_len + 1 + d;
  bool lead_zero = false;
  if (int_len == 0) {
    if (len + 1 <= w) {
      lead_zero = true;
      ++len;
    } else if (d == 0) {
      return stars(out, w);
    }
  }
  if (len > w) return stars(out, w);
  out = fill(out, w - len, ' ');
  if (negative) *out++ = '-';
  if (lead_zero) *out++ = '0';
  out = copy(out, int_digits, int_len);
  *out++ = '.';
  return copy(out, frac, d);
}

// Powers of ten that fit 128 bits.
constexpr u128 pow10_128(int n) {
  u128 v = 1;
  for (int i = 0; i < n; ++i) v *= 10;
  return v;
}
constexpr int kPow10Wide = 38;
constexpr auto kPow10Table = [] {
  struct T {
    u128 v[kPow10Wide + 1];
  } t{};
  for (int i = 0; i <= kPow10Wide; ++i) t.v[i] = pow10_128(i);
  return t;
}();
constexpr int kFastSignificant = 9;

int bit_length(u128 x) {
  const auto hi = static_cast<uint64_t>(x >> 64), lo = static_cast<uint64_t>(x);
  return hi != 0 ? 128 - __builtin_clzll(hi) : (lo != 0 ? 64 - __builtin_clzll(lo) : 0);
}

// round(m x 2^e x 10^t), ties to even, when the operands fit 127 bits (false otherwise).
bool scaled_rounded_wide(uint32_t m, int e, int t, u128& n) {
  u128 num = m;
  u128 den = 1;
  if (t >= 0) {
    if (t > 29) return false;  // m x 10^29 < 2^121
    num *= kPow10Table.v[t];
  } else {
    if (-t > kPow10Wide) return false;
    den = kPow10Table.v[-t];
  }
  if (e >= 0) {
    if (bit_length(num) + e > 126) return false;
    num <<= e;
  } else if (t >= 0) {
    // a power of two below: a shift, the bits shifted out decide the rounding
    if (-e > 126) return false;
    const int shift = -e;
    n = num >> shift;
    const u128 rest = num - (n << shift);
    const u128 half = static_cast<u128>(1) << (shift - 1);
    if (rest > half || (rest == half && (n & 1) != 0)) ++n;
    return true;
  } else {
    if (bit_length(den) - e > 126) return false;
    den <<= -e;
  }
  if ((num >> 64) == 0 && (den >> 64) == 0) {  // the machine's own division
    const auto a = static_cast<uint64_t>(num), b = static_cast<uint64_t>(den);
    uint64_t q = a / b;
    const uint64_t r = a - q * b;
    if (r > b - r || (r == b - r && (q & 1) != 0)) ++q;
    n = q;
    return true;
  }
  n = num / den;
  const u128 twice_rest = (num - n * den) << 1;
  if (twice_rest > den || (twice_rest == den && (n & 1) != 0)) ++n;
  return true;
}

// The same, with the common case in 64 bits: m x 10^t below 2^64, then a shift.
[[gnu::always_inline]] inline bool scaled_rounded(uint32_t m, int e, int t, u128& n) {
  uint64_t p;
  if (t >= 0 && t <= kFastDecimals && e < 0 && e >= -63 &&
      !__builtin_mul_overflow(uint64_t{m}, kPow10[t], &p)) {
    n = shifted_rounded(p, -e);
    return true;
  }
  return scaled_rounded_wide(m, e, t, n);
}

// floor(x log10 2) for |x| <= 1650 (x log10 2 is never a whole number for x other than 0).
constexpr int floor_log10_pow2(int x) {
  if (x >= 0) return static_cast<int>((static_cast<int64_t>(x) * 78913) >> 18);
  return -static_cast<int>((static_cast<int64_t>(-x) * 78913) >> 18) - 1;
}

// The d significant digits of the 4-byte value with these bits (not zero, finite) and its
// exponent x for 0.ddd x 10^x, rounded to nearest from the exact value, ties to even, in
// integers; false when the operands leave the 128-bit range (the caller converts instead).
bool significant_digits(uint32_t fraction, int biased, int d, char* digits, int& exponent) {
  const uint32_t m = biased != 0 ? fraction | (1u << 23) : fraction;
  const int e = (biased != 0 ? biased : 1) - 150;
  // 10^(k-1) <= value < 10^k: k is floor(top log10 2) + 1 or one more.
  const int top = e + 31 - __builtin_clz(m);  // 2^top <= value < 2^(top+1)
  int k = floor_log10_pow2(top) + 1;
  u128 n;
  if (!scaled_rounded(m, e, d - k, n)) return false;
  const u128 limit = kPow10Table.v[d];
  if (n > limit) {  // value >= 10^k: round again from the exact value
    ++k;
    if (!scaled_rounded(m, e, d - k, n)) return false;
  }
  if (n == limit) {  // rounded up to the next power of ten
    n = kPow10Table.v[d - 1];
    ++k;
  }
  uint64_t v = static_cast<uint64_t>(n);
  int i = d;
  for (; i >= 2; i -= 2) {
    std::memcpy(digits + i - 2, &kDigitPairs[2 * (v % 100)], 2);
    v /= 100;
  }
  if (i == 1) digits[0] = static_cast<char>('0' + v % 10);
  exponent = k;
  return true;
}

// Per exponent of a normal 4-byte value m x 2^(biased-150), 2^23 <= m < 2^24: the decimal
// exponent k0 with 10^(k0-1) <= 2^23 x 2^(biased-150) < 10^k0, and the least m with
// m x 2^(biased-150) >= 10^k0 (2^24 when the binade holds no power of ten), so that the exact
// decimal exponent is k0 + (m >= threshold). Set for the exponents the 64-bit path takes: the
// values from 2^-40 to below 2^64.
struct DecimalExponent {
  uint32_t threshold;
  int32_t k0;
};
constexpr int kFirstFast = 87, kLastFast = 190;  // biased exponents of 2^-40 and 2^63
constexpr auto kDecimalExponents = [] {
  std::array<DecimalExponent, 256> rows{};
  for (int biased = kFirstFast; biased <= kLastFast; ++biased) {
    const int e = biased - 150;
    const int k0 = floor_log10_pow2(biased - 127) + 1;
    u128 threshold;  // ceil(10^k0 / 2^e)
    if (e >= 0) {
      const u128 p = pow10_128(k0);
      threshold = (p + ((u128{1} << e) - 1)) >> e;
    } else if (k0 >= 0) {
      threshold = pow10_128(k0) << -e;
    } else {
      const u128 p = pow10_128(-k0);
      threshold = ((u128{1} << -e) + p - 1) / p;
    }
    rows[static_cast<std::size_t>(biased)] = {threshold < (1u << 24) ? static_cast<uint32_t>(threshold) : 1u << 24, k0};
  }
  return rows;
}();

// round(num / (10^J x 2^s)), ties to even, for num < 2^64 and, when s > 0, num < 2^24 and J <= 7.
template <int J>
uint64_t rounded_quotient(uint64_t num, int s) {
  constexpr uint64_t p = kPow10[J];
  const uint64_t q = num / p;
  const uint64_t n = q >> s;
  const uint64_t rest = (q - (n << s)) * p + (num - q * p);
  const uint64_t den = p << s;
  return n + (rest > den - rest || (rest == den - rest && (n & 1) != 0));
}

uint64_t rounded_quotient(uint64_t num, int j, int s) {
  switch (j) {
    case 1: return rounded_quotient<1>(num, s);
    case 2: return rounded_quotient<2>(num, s);
    case 3: return rounded_quotient<3>(num, s);
    case 4: return rounded_quotient<4>(num, s);
    case 5: return rounded_quotient<5>(num, s);
    case 6: return rounded_quotient<6>(num, s);
    case 7: return rounded_quotient<7>(num, s);
    case 8: return rounded_quotient<8>(num, s);
    case 9: return rounded_quotient<9>(num, s);
    case 10: return rounded_quotient<10>(num, s);
    case 11: return rounded_quotient<11>(num, s);
    case 12: return rounded_quotient<12>(num, s);
    case 13: return rounded_quotient<13>(num, s);
    case 14: return rounded_quotient<14>(num, s);
    case 15: return rounded_quotient<15>(num, s);
    case 16: return rounded_quotient<16>(num, s);
    case 17: return rounded_quotient<17>(num, s);
    case 18: return rounded_quotient<18>(num, s);
    default: return rounded_quotient<19>(num, s);
  }
}

// Powers of five: 5^17 x 2^24 < 2^64.
constexpr auto kPow5 = [] {
  std::array<uint64_t, 18> t{};
  t[0] = 1;
  for (std::size_t i = 1; i < t.size(); ++i) t[i] = t[i - 1] * 5;
  return t;
}();

// "E-64" to "E+63", the exponents of E by their value.
constexpr auto kExponents = [] {
  std::array<std::array<char, 4>, 128> t{};
  for (int k = -64; k < 64; ++k) {
    const int magnitude = k < 0 ? -k : k;
    t[static_cast<std::size_t>(k + 64)] = {'E', k < 0 ? '-' : '+', static_cast<char>('0' + magnitude / 10),
                                           static_cast<char>('0' + magnitude % 10)};
  }
  return t;
}();

char* exponent_any(char* out, uint32_t bits, int w, int d);

// The Ew.D field of the D significant digits n (10^D when they rounded up, 0 for zero) and the
// exponent k, written from the end of the field.
template <int D>
[[gnu::always_inline]] inline char* exponent_text(char* out, uint64_t n, int k, int w, bool negative, bool lead_zero) {
  if (n == kPow10[D]) {  // rounded up to the next power of ten
    n = kPow10[D - 1];
    ++k;
  }
  const bool blanked = blank_field(out, w);
  char* const end = out + w;
  std::memcpy(end - 4, &kExponents[static_cast<std::size_t>(k + 64)], 4);
  char* p = point_decimals<D>(end - 4, static_cast<uint32_t>(n), w >= 10);
  if (lead_zero) *--p = '0';
  if (negative) *--p = '-';
  return blanked ? end : blanks_before(out, p, end);
}

// The same for a normal value of at least 10^D below 2^64, m x 2^e: n = round(m x 2^e / 10^(k-D)).
template <int D>
[[gnu::noinline]] char* exponent_text_large(char* out, uint32_t bits, int k, int w, bool lead_zero) {
  const uint32_t m = (bits & ((1u << 23) - 1)) | (1u << 23);
  const int e = static_cast<int>((bits >> 23) & 0xff) - 150;
  const uint64_t n = e >= 0 ? rounded_quotient(uint64_t{m} << e, k - D, 0) : rounded_quotient(m, k - D, -e);
  return exponent_text<D>(out, n, k, w, (bits >> 31) != 0, lead_zero);
}

// The Ew.D field of zero or of a normal 4-byte value from 2^-40 to below 2^64, for the common
// digit counts, in 64-bit integers; another value goes to the general path. Every way out is the
// function's last call, so that the caller keeps no registers.
template <int D>
[[gnu::always_inline]] inline char* exponent_field(char* out, uint32_t bits, int w, bool negative, bool lead_zero) {
  static_assert(D >= 1 && D <= 5);
  if ((bits << 1) == 0) {
    if (w >= 8 && w <= 16) return copy_text(out, kZeroExponent<D>[negative][lead_zero], w);
    return exponent_text<D>(out, 0, 0, w, negative, lead_zero);
  }
  const auto biased = static_cast<int>((bits >> 23) & 0xff);
  if (biased < kFirstFast || biased > kLastFast) return exponent_any(out, bits, w, D);
  const uint32_t m = (bits & ((1u << 23) - 1)) | (1u << 23);
  const int e = biased - 150;
  const DecimalExponent& row = kDecimalExponents[static_cast<std::size_t>(biased)];
  const int k = row.k0 + (m >= row.threshold);  // 10^(k-1) <= value < 10^k
  const int t = D - k;
  if (t < 0) return exponent_text_large<D>(out, bits, k, w, lead_zero);
  // value < 10^D < 2^23, so e < 0: m x 10^t / 2^-e = m x 5^t / 2^(-e-t), where -e-t >= 7; from
  // 2^-40 > 10^-13 on, k >= -12 and t <= 17
  const uint64_t n = rounded_shift(uint64_t{m} * kPow5[static_cast<std::size_t>(t)], -e - t);  // < 2^64 with half
  return exponent_text<D>(out, n, k, w, negative, lead_zero);
}

}  // namespace

char* format_I(char* out, int32_t value, int w, int m) {
  if (w <= 0) return out;
  const bool negative = value < 0;
  const uint32_t magnitude = negative ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
  const int n = decimal_length(magnitude);
  const int shown = n < m ? m : n;
  if (m > w || negative + shown > w) return stars(out, w);
  // Written from the end of the field: digits, leading zeros, sign, then the blanks.
  char* const end = out + w;
  char* p = digits_before(end, magnitude);
  if (shown > n) {
    p -= shown - n;
    fill(p, shown - n, '0');
  }
  if (negative) *--p = '-';
  fill(out, static_cast<int>(p - out), ' ');
  return end;
}

namespace {

// The rarer forms of F out of format_F's way, so that the common path stays short: n / 10^d
// for any decimal count up to 18 ...
[[gnu::noinline]] char* fixed_from_scaled_any(char* out, uint64_t n, int w, int d, bool negative) {
  char buf[48];
  char* end = buf + sizeof buf;
  char* top = n == 0 ? end : digits_before(end, n);
  if (const int short_by = d - static_cast<int>(end - top); short_by > 0) {  // at least d digits
    top -= short_by;
    fill(top, short_by, '0');
  }
  char* frac = end - d;
  return layout_fixed(out, w, negative, top, static_cast<int>(frac - top), frac, d);
}

// ... and large values or many decimals: the exact conversion of the standard library (a result
// longer than the buffer, only possible with hundreds of decimals, prints asterisks).
[[gnu::noinline]] char* fixed_by_conversion(char* out, uint64_t bits, int w, int d, bool negative) {
  char buf[512];
  double magnitude = std::bit_cast<double>(bits & ~(1ull << 63));
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::fixed, d);
  if (ec != std::errc()) return stars(out, w);
  int int_len = static_cast<int>(end - buf) - (d > 0 ? d + 1 : 0);
  const char* frac = buf + int_len + (d > 0 ? 1 : 0);
  if (int_len == 1 && buf[0] == '0') int_len = 0;
  return layout_fixed(out, w, negative, buf, int_len, frac, d);
}

// n = round(value x 10^d), ties to even, for any value and d <= 18, in 64 bits where the value's
// trailing zero bits allow; false where n does not fit 64 bits (the exact conversion takes it).
bool scaled_wide(uint64_t fraction, int biased, int d, uint64_t& scaled) {
  // value = m * 2^e exactly.
  uint64_t m = biased != 0 ? fraction | (1ull << 52) : fraction;
  int e = (biased != 0 ? biased : 1) - 1075;
  if (d > kFastDecimals || e > 10) return false;
  // n = m * 2^e * 10^d rounded to an integer, ties to even; below 2^123 since |value| < 2^63.
  // The same value with its trailing zero bits dropped (a 4-byte value widened has 29),
  // so that the product and the shift mostly fit 64 bits.
  const int zeros = m != 0 ? __builtin_ctzll(m) : 0;
  const uint64_t m_odd = m >> zeros;
  const int e_odd = e + zeros;
  uint64_t p64;
  u128 n;
  if (m == 0) {
    n = 0;
  } else if (e_odd < 0 && e_odd >= -63 && !__builtin_mul_overflow(m_odd, kPow10[d], &p64)) {
    n = shifted_rounded(p64, -e_odd);
  } else if (e_odd >= 0 && e_odd <= 10 && !__builtin_mul_overflow(m_odd, kPow10[d], &p64) &&
             p64 <= (~0ull >> e_odd)) {
    n = p64 << e_odd;  // a whole number
  } else if (const u128 p = static_cast<u128>(m) * kPow10[d]; e >= 0) {
    n = p << e;
  } else if (-e >= 128) {
    n = 0;  // p < 2^113 is below half of 2^-e
  } else {
    int s = -e;
    n = p >> s;
    u128 rest = p - (n << s);
    u128 half = static_cast<u128>(1) << (s - 1);
    if (rest > half || (rest == half && (n & 1) != 0)) ++n;
  }
  if (n > ~0ull) return false;
  scaled = static_cast<uint64_t>(n);
  return true;
}

// n / 10^d as the Fw.d field for 0 <= d <= 5 (called last, so that the callers keep no registers
// across it) ...
[[gnu::noinline]] char* scaled_field(char* out, uint64_t n, int w, int d, bool negative) {
  switch (d) {
    case 0: return fixed_from_scaled<0>(out, n, w, negative);
    case 1: return fixed_from_scaled<1>(out, n, w, negative);
    case 2: return fixed_from_scaled<2>(out, n, w, negative);
    case 3: return fixed_from_scaled<3>(out, n, w, negative);
    case 4: return fixed_from_scaled<4>(out, n, w, negative);
    default: return fixed_from_scaled<5>(out, n, w, negative);
  }
}

// ... and for any d >= 0.
char* any_scaled_field(char* out, uint64_t n, int w, int d, bool negative) {
  return d <= 5 ? scaled_field(out, n, w, d, negative) : fixed_from_scaled_any(out, n, w, d, negative);
}

// Fw.d of any other value: infinity and NaN, a negative d, more decimals, more significant bits
// or larger values.
[[gnu::noinline]] char* fixed_any(char* out, uint64_t bits, int w, int d) {
  if (w <= 0) return out;
  const bool negative = (bits >> 63) != 0;
  const int biased = static_cast<int>((bits >> 52) & 0x7ff);
  const uint64_t fraction = bits & ((1ull << 52) - 1);
  if (biased == 0x7ff) return format_special(out, w, fraction != 0, negative);
  if (d < 0) return stars(out, w);
  uint64_t n;
  if (!scaled_wide(fraction, biased, d, n)) return fixed_by_conversion(out, bits, w, d, negative);
  return any_scaled_field(out, n, w, d, negative);
}

}  // namespace

char* format_F(char* out, double value, int w, int d) {
  const uint64_t bits = std::bit_cast<uint64_t>(value);
  // The common case: a 4-byte value widened, or any value of 24 significant bits, m x 2^e with
  // m < 2^24, below 2^46 (so not infinity or NaN) and d <= 5: m x 10^d < 2^41 needs no checks.
  const int e = static_cast<int>((bits >> 52) & 0x7ff) - 1023 - 23;
  if ((bits & ((1ull << 29) - 1)) == 0 && static_cast<unsigned>(d) <= 5 && e <= 22) {
    const bool negative = (bits >> 63) != 0;
    uint64_t n = 0;  // a subnormal or zero: below 2^-1022
    if (e > -1023 - 23) {
      const uint64_t p = (((bits >> 29) & ((1u << 23) - 1)) | (1u << 23)) * kPow10[d];
      // p < 2^41 is below half of 2^-e from 2^-e = 2^42 on
      n = e >= 0 ? p << e : e >= -63 ? rounded_shift(p, -e) : 0;
    }
    // zero, or a value that rounds to it, with its sign: a fixed text with its 0 (8 places hold
    // the sign, the 0, the point and 5 decimals)
    if (n == 0 && w >= 8 && w <= 16) return copy_text(out, kZeroFixed[static_cast<std::size_t>(d)][negative][1], w);
    return scaled_field(out, n, w, d, negative);
  }
  return fixed_any(out, bits, w, d);
}

namespace {

// Ew.d for any digit count and value: the layout before the digits does not depend on them, so
// the digits are made in place.
char* exponent_layout(char* out, uint32_t bits, int w, int d, bool negative, bool lead_zero) {
  const int biased = static_cast<int>((bits >> 23) & 0xff);
  const uint32_t fraction = bits & ((1u << 23) - 1);
  char* const field = out;
  out = fill(out, w - (negative + lead_zero + 1 + d + 4), ' ');
  if (negative) *out++ = '-';
  if (lead_zero) *out++ = '0';
  *out++ = '.';
  char* const digits = out;
  int exponent = 0;
  if (biased == 0 && fraction == 0) {
    fill(digits, d, '0');
  } else if (d <= kFastSignificant && significant_digits(fraction, biased, d, digits, exponent)) {
    // done in integers
  } else {
    // The exact value as a normal double, built from the bits so that a subnormal 4-byte
    // value survives denormals-are-zero; scientific form d.ddde+xx with d significant digits.
    uint32_t m = biased != 0 ? fraction | (1u << 23) : fraction;
    int e = (biased != 0 ? biased : 1) - 150;
    double scale = std::bit_cast<double>(static_cast<uint64_t>(e + 1023) << 52);
    double exact = static_cast<double>(m) * scale;
    char buf[160];
    auto [end, ec] =
        std::to_chars(buf, buf + sizeof buf, exact, std::chars_format::scientific, d - 1);
    if (ec != std::errc()) return stars(field, w);
    char* p = buf;
    char* q = digits;
    for (; *p != 'e'; ++p)
      if (*p != '.') *q++ = *p;
    ++p;
    bool exp_negative = *p == '-';
    int x = 0;
    for (++p; p != end; ++p) x = x * 10 + (*p - '0');
    exponent = (exp_negative ? -x : x) + 1;
  }
  out += d;
  // A 4-byte value's decimal exponent lies within -44..39: always two digits.
  int magnitude = exponent < 0 ? -exponent : exponent;
  out[0] = 'E';
  out[1] = exponent < 0 ? '-' : '+';
  std::memcpy(out + 2, &kDigitPairs[static_cast<std::size_t>(2 * magnitude)], 2);
  return out + 4;
}

// Ew.d of any value and digit count.
[[gnu::noinline]] char* exponent_any(char* out, uint32_t bits, int w, int d) {
  if (w <= 0) return out;
  const bool negative = (bits >> 31) != 0;
  if (((bits >> 23) & 0xff) == 0xff) return format_special(out, w, (bits & ((1u << 23) - 1)) != 0, negative);
  if (d < 1 || d > 100) return stars(out, w);
  const int len = negative + 2 + d + 4;  // [-]0.ddddE+xx
  if (len - 1 > w) return stars(out, w);
  return exponent_layout(out, bits, w, d, negative, len <= w);  // one place short: no 0
}

}  // namespace

char* format_E(char* out, float value, int w, int d) {
  const uint32_t bits = std::bit_cast<uint32_t>(value);
  const bool negative = (bits >> 31) != 0;
  const int len = negative + 2 + d + 4;  // [-]0.ddddE+xx
  if (static_cast<unsigned>(d - 1) < 5 && len - 1 <= w) {
    const bool lead_zero = len <= w;  // else the field is one place short: no 0
    switch (d) {
      case 1: return exponent_field<1>(out, bits, w, negative, lead_zero);
      case 2: return exponent_field<2>(out, bits, w, negative, lead_zero);
      case 3: return exponent_field<3>(out, bits, w, negative, lead_zero);
      case 4: return exponent_field<4>(out, bits, w, negative, lead_zero);
      default: return exponent_field<5>(out, bits, w, negative, lead_zero);
    }
  }
  return exponent_any(out, bits, w, d);
}

char* format_A(char* out, std::string_view text, int w) {
  if (w <= 0) return out;
  int n = static_cast<int>(text.size() < static_cast<std::size_t>(w) ? text.size()
                                                                     : static_cast<std::size_t>(w));
  out = fill(out, w - n, ' ');
  return copy(out, text.data(), n);
}

}  // namespace velk
