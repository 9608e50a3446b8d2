#include "platform/input_file.hpp"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <system_error>
#include <type_traits>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/fatal_error.hpp"
#include "platform/file_registry.hpp"
#include "platform/unchecked_reals.hpp"

namespace velk {

namespace {

// Longest number text the parsers accept once normalised; far beyond any real input field.
constexpr std::size_t number_capacity = 128;

bool is_separator(char c) { return c == ' ' || c == ',' || c == '\t'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The parts of a number as written: [sign] digits [. digits] [exponent].
struct NumberText {
  bool negative = false;
  bool point = false;
  bool exponent = false;
  bool exponent_negative = false;
  std::string_view int_digits;
  std::string_view frac_digits;
  std::string_view exp_digits;
  std::size_t mantissa_digits() const { return int_digits.size() + frac_digits.size(); }
};

std::string_view take_digits(std::string_view t, std::size_t& i) {
  std::size_t start = i;
  while (i < t.size() && is_digit(t[i])) ++i;
  return t.substr(start, i - start);
}

// Splits `t` into its parts; false when it is not a number in any Fortran-readable spelling.
bool scan_number(std::string_view t, NumberText& n) {
  std::size_t i = 0;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) n.negative = t[i++] == '-';
  n.int_digits = take_digits(t, i);
  if (i < t.size() && t[i] == '.') {
    n.point = true;
    ++i;
    n.frac_digits = take_digits(t, i);
  }
  if (i < t.size()) {
    char c = t[i];
    if (c == 'e' || c == 'E' || c == 'd' || c == 'D') ++i;
    else if (c != '+' && c != '-') return false;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) n.exponent_negative = t[i++] == '-';
    n.exponent = true;
    n.exp_digits = take_digits(t, i);
    if (n.exp_digits.empty()) return false;
  }
  return i == t.size();
}

// True when the normalised text of the number fits the parse buffer.
bool fits_capacity(const NumberText& n, int implied) {
  std::size_t need = 4 + n.mantissa_digits() + n.exp_digits.size() +
                     static_cast<std::size_t>(std::max(implied, 0));
  return need <= number_capacity;
}

// Writes the number as "[-]int.frac[e[-]exp]" for from_chars. Without a written point the last
// `implied` digits become the decimals.

bool normalise(const NumberText& n, int implied, char* buf, std::size_t& len) {
  if (!fits_capacity(n, implied)) return false;
  char* p = buf;
  if (n.negative) *p++ = '-';
  if (n.point || implied <= 0) {
    p = std::copy(n.int_digits.begin(), n.int_digits.end(), p);
    *p++ = '.';
    p = std::copy(n.frac_digits.begin(), n.frac_digits.end(), p);
  } else {
    std::size_t d = static_cast<std::size_t>(implied);
    std::string_view digits = n.int_digits;
    if (digits.size() > d) {
      p = std::copy(digits.begin(), digits.end() - static_cast<std::ptrdiff_t>(d), p);
      *p++ = '.';
      p = std::copy(digits.end() - static_cast<std::ptrdiff_t>(d), digits.end(), p);
    } else {
      *p++ = '.';
      p = std::fill_n(p, d - digits.size(), '0');
      p = std::copy(digits.begin(), digits.end(), p);
    }
  }
  if (n.exponent) {
    *p++ = 'e';
    if (n.exponent_negative) *p++ = '-';
    p = std::copy(n.exp_digits.begin(), n.exp_digits.end(), p);
  }
  len = static_cast<std::size_t>(p - buf);
  return true;
}

// True when the normalised number is below 1 in size, so an out-of-range result is an underflow.
bool below_one(std::string_view s) {
  long magnitude = 0;  // decimal exponent of the leading non-zero digit
  std::size_t point = s.find('.');
  std::size_t e = s.find('e');
  std::string_view mantissa = s.substr(0, e);
  std::size_t first = mantissa.find_first_of("123456789");
  if (first == std::string_view::npos) return true;
  magnitude = first < point ? static_cast<long>(point - first) - 1
                            : -static_cast<long>(first - point);
  if (e != std::string_view::npos) {
    long x = 0;
    bool neg = e + 1 < s.size() && s[e + 1] == '-';
    for (std::size_t i = e + (neg ? 2 : 1); i < s.size(); ++i)
      x = std::min(x * 10 + (s[i] - '0'), 1000000L);
    magnitude += neg ? -x : x;
  }
  return magnitude < 0;
}

// Exact powers of ten and the largest exact integer mantissa of each type: a product or
// quotient of two exact values is rounded once, so it equals the correctly rounded parse.
template <class T>
struct ExactDecimal;
template <>
struct ExactDecimal<float> {
  static constexpr int max_power = 10;
  static constexpr std::uint64_t max_mantissa = std::uint64_t{1} << 24;
  static constexpr float powers[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f,
                                     1e6f, 1e7f, 1e8f, 1e9f, 1e10f};
};
template <>
struct ExactDecimal<double> {
  static constexpr int max_power = 22;
  static constexpr std::uint64_t max_mantissa = std::uint64_t{1} << 53;
  static constexpr double powers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                      1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                      1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
};

// m x 10^e when m and 10^e are exact in T (a zero whatever e); false when the full parse is
// needed.
template <class T>
bool exact_value(bool negative, std::uint64_t m, int e, T& out) {
  T v;
  if (m == 0) {
    v = T(0);
  } else {
    if (m > ExactDecimal<T>::max_mantissa || e > ExactDecimal<T>::max_power ||
        e < -ExactDecimal<T>::max_power)
      return false;
    v = static_cast<T>(m);
    if (e < 0) v /= ExactDecimal<T>::powers[-e];
    else v *= ExactDecimal<T>::powers[e];
  }
  out = negative ? -v : v;
  return true;
}

// The common short number without text conversion; false when it needs the full parse.
template <class T>
bool convert_exact(const NumberText& n, int implied, T& out) {
  if (n.exp_digits.size() > 4) return false;
  std::string_view frac = n.frac_digits;
  std::string_view whole = n.int_digits;
  int scale = 0;  // decimal places of the digits taken as one integer
  if (n.point || implied <= 0) {
    scale = static_cast<int>(frac.size());
  } else {
    scale = implied;
    frac = {};
  }
  if (whole.size() + frac.size() > 19) return false;  // may not fit 64 bits
  std::uint64_t m = 0;
  for (char c : whole) m = m * 10 + static_cast<std::uint64_t>(c - '0');
  for (char c : frac) m = m * 10 + static_cast<std::uint64_t>(c - '0');
  int e = 0;
  for (char c : n.exp_digits) e = e * 10 + (c - '0');
  if (n.exponent_negative) e = -e;
  return exact_value(n.negative, m, e - scale, out);
}

// A field of blanks around [sign] digits [. digits], read in place; false for any other form
// (blanks inside, an exponent, no digit, a long number), which the full parse reads.
template <class T>
bool plain_real(std::string_view field, int decimals, T& out) {
  const std::size_t n = field.size();
  std::size_t i = 0;
  while (i < n && field[i] == ' ') ++i;
  bool negative = false;
  if (i < n && (field[i] == '+' || field[i] == '-')) negative = field[i++] == '-';
  std::uint64_t m = 0;
  int digits = 0, frac = 0;
  bool point = false;
  for (; i < n && is_digit(field[i]); ++i, ++digits) m = m * 10 + static_cast<std::uint64_t>(field[i] - '0');
  if (i < n && field[i] == '.') {
    point = true;
    for (++i; i < n && is_digit(field[i]); ++i, ++digits, ++frac)
      m = m * 10 + static_cast<std::uint64_t>(field[i] - '0');
  }
  while (i < n && field[i] == ' ') ++i;
  if (i != n || digits == 0 || digits > 19) return false;
  // The full parse refuses a number whose text with the implied decimals outgrows its buffer.
  if (4 + static_cast<std::size_t>(digits) + static_cast<std::size_t>(std::max(decimals, 0)) >
      number_capacity)
    return false;
  return exact_value(negative, m, -(point || decimals <= 0 ? frac : decimals), out);
}

template <class T>
ReadStatus convert(const NumberText& n, int implied, T& out) {
  if (!fits_capacity(n, implied)) return ReadStatus::Bad;
  if (convert_exact(n, implied, out)) return ReadStatus::Ok;
  char buf[number_capacity];
  std::size_t len = 0;
  if (!normalise(n, implied, buf, len)) return ReadStatus::Bad;
  T v{};
  auto r = std::from_chars(buf, buf + len, v, std::chars_format::general);
  if (r.ptr != buf + len) return ReadStatus::Bad;
  if (r.ec == std::errc::result_out_of_range) {
    if (!below_one(std::string_view(buf, len))) return ReadStatus::Bad;
    v = n.negative ? -T(0) : T(0);  // too small for the type: it reads as zero
  } else if (r.ec != std::errc()) {
    return ReadStatus::Bad;
  }
  out = v;
  return ReadStatus::Ok;
}

template <class T>
ReadStatus parse_real_token(std::string_view token, T& out) {
  // A token holds no blank: one at either end makes it Bad below.
  if (!token.empty() && token.front() != ' ' && token.back() != ' ' && plain_real(token, 0, out))
    return ReadStatus::Ok;
  NumberText n;
  if (!scan_number(token, n) || n.mantissa_digits() == 0) return ReadStatus::Bad;
  return convert(n, 0, out);
}

// A token that is a real but no finite float: nan or inf in any case and sign, or a number
// beyond the range of a float. Such a token is a value (outside every range) for the ranged reads.
bool non_finite_real(std::string_view t, float& out) {
  std::string_view body = t;
  bool negative = false;
  if (!body.empty() && (body[0] == '+' || body[0] == '-')) {
    negative = body[0] == '-';
    body.remove_prefix(1);
  }
  auto is = [body](std::string_view word) {
    if (body.size() != word.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i)
      if ((body[i] | 0x20) != word[i]) return false;
    return true;
  };
  constexpr float inf = std::numeric_limits<float>::infinity();
  if (is("nan")) {
    out = std::numeric_limits<float>::quiet_NaN();
    return true;
  }
  if (is("inf") || is("infinity")) {
    out = negative ? -inf : inf;
    return true;
  }
  NumberText n;
  if (!scan_number(t, n) || n.mantissa_digits() == 0) return false;
  double wide = 0.0;  // a float overflow is a finite double, or a double overflow Bad
  if (parse_real(t, wide) == ReadStatus::Ok && std::fabs(wide) <= 3.4028234663852886e38) return false;
  out = negative ? -inf : inf;
  return true;
}

ReadStatus parse_token(std::string_view t, float& out) { return parse_real(t, out); }
ReadStatus parse_token(std::string_view t, double& out) { return parse_real(t, out); }
ReadStatus parse_token(std::string_view t, int32_t& out) { return parse_int(t, out); }

// Field characters without blanks into `buf`; false when the field cannot be a number
// (a bad column or width, or more characters than any number has).
bool compact_field(std::string_view line, int column, int width, char* buf, std::size_t& len) {
  len = 0;
  if (column < 1 || width < 0) return false;
  std::size_t begin = static_cast<std::size_t>(column - 1);
  if (begin >= line.size()) return true;
  std::string_view field = line.substr(begin, static_cast<std::size_t>(width));
  for (char c : field) {
    if (c == ' ') continue;
    if (len == number_capacity) return false;
    buf[len++] = c;
  }
  return true;
}

// A reused buffer per value type: rows are read whole before any value reaches the caller.
template <class T>
std::span<T> scratch(std::size_t n) {
  static std::vector<T> buffer;
  if (buffer.size() < n) buffer.resize(n);
  return std::span<T>(buffer.data(), n);
}

template <class T, class ReadField>
ReadStatus read_fields(std::span<T> out, ReadField read_field) {
  std::span<T> tmp = scratch<T>(out.size());
  for (std::size_t k = 0; k < out.size(); ++k)
    if (read_field(k, tmp[k]) != ReadStatus::Ok) return ReadStatus::Bad;
  std::copy(tmp.begin(), tmp.end(), out.begin());
  return ReadStatus::Ok;
}

long field_column(int column, int width, std::size_t k) {
  return static_cast<long>(column) + static_cast<long>(k) * static_cast<long>(width);
}

// The tab that the last fixed-column read refused, kept for the message that reports it.
const char* refused_tab = nullptr;

// True (and the tab noted) when a tab stands in the columns 1..last_column of `line`: fixed
// columns count characters, so a tab before or inside a field moves the field's text.
bool tab_before(std::string_view line, long last_column) {
  if (last_column <= 0) return false;
  const std::size_t n = std::min(line.size(), static_cast<std::size_t>(last_column));
  const void* tab = std::memchr(line.data(), '\t', n);
  if (tab == nullptr) [[likely]] return false;
  refused_tab = static_cast<const char*>(tab);
  return true;
}
long field_end(int column, int width) { return static_cast<long>(column) + std::max(width, 0) - 1; }

}  // namespace

// ---- number tokens ----

ReadStatus parse_real(std::string_view token, float& out) { return parse_real_token(token, out); }
ReadStatus parse_real(std::string_view token, double& out) { return parse_real_token(token, out); }

ReadStatus parse_int(std::string_view token, int32_t& out) {
  std::size_t i = (!token.empty() && (token[0] == '+' || token[0] == '-')) ? 1 : 0;
  if (i == token.size()) return ReadStatus::Bad;
  for (std::size_t k = i; k < token.size(); ++k)
    if (!is_digit(token[k])) return ReadStatus::Bad;
  std::string_view text = token[0] == '+' ? token.substr(1) : token;
  int32_t v = 0;
  auto r = std::from_chars(text.data(), text.data() + text.size(), v);
  if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return ReadStatus::Bad;
  out = v;
  return ReadStatus::Ok;
}

// ---- fixed columns ----

namespace {

// The fixed-column forms of one field, the columns before it not looked at: the forms of several
// fields look for a tab before the first field once, and a tab inside a field makes it Bad.
ReadStatus int_field(std::string_view line, int column, int width, int32_t& out) {
  char buf[number_capacity];
  std::size_t len = 0;
  if (!compact_field(line, column, width, buf, len)) return ReadStatus::Bad;
  if (len == 0) {
    out = 0;
    return ReadStatus::Ok;
  }
  return parse_int(std::string_view(buf, len), out);
}

ReadStatus real_field_text(std::string_view line, int column, int width, int decimals, float& out) {
  if (column >= 1 && width >= 0 && static_cast<std::size_t>(column - 1) < line.size() &&
      plain_real(line.substr(static_cast<std::size_t>(column - 1), static_cast<std::size_t>(width)),
                       decimals, out))
    return ReadStatus::Ok;
  char buf[number_capacity];
  std::size_t len = 0;
  if (!compact_field(line, column, width, buf, len)) return ReadStatus::Bad;
  NumberText n;
  if (!scan_number(std::string_view(buf, len), n)) return ReadStatus::Bad;
  if (len == 0) {
    out = 0.0f;  // an all-blank field
    return ReadStatus::Ok;
  }
  if (n.mantissa_digits() == 0) return ReadStatus::Bad;  // a sign or a point alone is no number
  return convert(n, decimals, out);
}

}  // namespace

ReadStatus fixed_int(std::string_view line, int column, int width, int32_t& out) {
  if (tab_before(line, field_end(column, width))) return ReadStatus::Bad;
  return int_field(line, column, width, out);
}

ReadStatus fixed_real(std::string_view line, int column, int width, int decimals, float& out) {
  if (tab_before(line, field_end(column, width))) return ReadStatus::Bad;
  return real_field_text(line, column, width, decimals, out);
}

ReadStatus fixed_ints(std::string_view line, int column, int width, std::span<int32_t> out) {
  if (tab_before(line, static_cast<long>(column) - 1)) return ReadStatus::Bad;
  return read_fields(out, [&](std::size_t k, int32_t& v) {
    long c = field_column(column, width, k);
    if (c > INT_MAX) { v = 0; return ReadStatus::Ok; }  // beyond any line: blank
    const ReadStatus s = int_field(line, static_cast<int>(c), width, v);
    if (s != ReadStatus::Ok) tab_before(line, field_end(static_cast<int>(c), width));
    return s;
  });
}

ReadStatus fixed_reals(std::string_view line, int column, int width, int decimals,
                       std::span<float> out) {
  if (tab_before(line, static_cast<long>(column) - 1)) return ReadStatus::Bad;
  return read_fields(out, [&](std::size_t k, float& v) {
    long c = field_column(column, width, k);
    if (c > INT_MAX) { v = 0.0f; return ReadStatus::Ok; }
    const ReadStatus s = real_field_text(line, static_cast<int>(c), width, decimals, v);
    if (s != ReadStatus::Ok) tab_before(line, field_end(static_cast<int>(c), width));
    return s;
  });
}

std::string fixed_text(std::string_view line, int column, int width) {
  std::string s(static_cast<std::size_t>(std::max(width, 0)), ' ');
  if (column < 1) return s;
  std::size_t begin = static_cast<std::size_t>(column - 1);
  if (begin < line.size()) {
    std::string_view field = line.substr(begin, s.size());
    std::copy(field.begin(), field.end(), s.begin());
  }
  return s;
}

// ---- the file ----

namespace {
// Ends the run on a file that cannot serve as input: where its name was read, so that a name
// read from a shifted field shows, else naming the file alone.
[[noreturn]] void refuse_named(const std::string& path, const std::string& trouble) {
  const NamedOn* at = where_named(path);
  if (at != nullptr && !at->source.empty())
    fatal(at->source, at->line, "the file \"" + path + "\" " + trouble);
  fatal(path, 0, "the file " + trouble);
}
}  // namespace

void InputFile::open(const std::string& path, bool missing_as_empty) {
  close();
  name_ = path;
  if (!path.empty() && open_for_output(path))
    refuse_named(path, "is a result file of this run and cannot be read as an input");
  // Plain descriptor reads: the stream layer's buffer and locking buy nothing for one whole read.
  // No name names no file: absent without asking the file system (a blank name field is common).
  // Opened without waiting, and only a regular file is read: a FIFO would hold the run until a
  // writer came, a device may never end, a folder holds no text.
  int fd = path.empty() ? -1 : ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    int err = path.empty() ? ENOENT : errno;
    if (err == ENOENT && missing_as_empty) {
      open_ = true;
      return;
    }
    if (err == ENOENT) refuse_named(path, "does not exist");
    refuse_named(path, std::string("cannot be opened: ") + std::strerror(err));
  }
  struct stat info {};
  const bool known = fstat(fd, &info) == 0;
  if (!known || !S_ISREG(info.st_mode)) {
    ::close(fd);
    const char* what = !known                   ? "cannot be examined"
                       : S_ISDIR(info.st_mode)  ? "is a folder"
                       : S_ISFIFO(info.st_mode) ? "is a FIFO"
                                                : "is a device";
    refuse_named(path, std::string(what) + ", not a regular file, and cannot be read as an input");
  }
  // One read of the file's size and a byte more, then chunks should it have grown or have no
  // size; a buffer no larger than the file is cleared before the read. A short read that brings
  // exactly the size of a regular file has found its end: no second read is needed to see it.
  constexpr std::size_t chunk = 1 << 16;
  std::size_t want = chunk;
  std::size_t size = 0;  // the file's size; 0 when unknown, which no read that brought bytes ends at
  if (info.st_size >= 0 && static_cast<unsigned long long>(info.st_size) < (1ull << 40)) {
    size = static_cast<std::size_t>(info.st_size);
    want = size + 1;
  }
  std::size_t used = 0;
  bool failed = false;
  int err = 0;
  data_.resize(want);
  for (;;) {  // ends at end of file or on a read error
    if (used == data_.size()) data_.resize(used + chunk);
    ssize_t got = ::read(fd, data_.data() + used, data_.size() - used);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      failed = true;
      err = errno;
      break;
    }
    if (got == 0) break;
    used += static_cast<std::size_t>(got);
    if (used == size && used < data_.size()) break;
  }
  ::close(fd);
  data_.resize(used);
  if (failed) {
    close();
    refuse_named(path, std::string("cannot be read: ") + std::strerror(err));
  }
  split_lines();
  open_ = true;
  existed_ = true;
}

void InputFile::open_text(const std::string& name, std::string_view text) {
  close();
  name_ = name;
  data_.assign(text);
  split_lines();
  open_ = true;
  existed_ = true;
}

void InputFile::close() {
  data_.clear();
  data_.shrink_to_fit();
  lines_.clear();
  lines_.shrink_to_fit();
  next_line_ = 0;
  in_record_ = false;
  open_ = false;
  existed_ = false;
  has_tab_ = false;
  forget_refusal();
}

void InputFile::split_lines() {
  // One pass: a guess of the line count saves most regrowth without a counting pass.
  const char* text = data_.data();
  const std::size_t length = data_.size();
  lines_.reserve(length / 32 + 1);
  // A UTF-8 byte-order mark that an editor put before the first line is not part of it.
  constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";
  std::size_t begin = std::string_view(data_).starts_with(byte_order_mark) ? byte_order_mark.size() : 0;
  while (begin < length) {
    const void* found = std::memchr(text + begin, '\n', length - begin);
    std::size_t end = found == nullptr ? length : static_cast<std::size_t>(
                                                      static_cast<const char*>(found) - text);
    std::size_t size = end - begin;
    if (size > 0 && text[end - 1] == '\r') --size;
    lines_.push_back({begin, size});
    begin = end + 1;
  }
  has_tab_ = std::memchr(text, '\t', length) != nullptr;
  if (lines_.size() > static_cast<std::size_t>(INT_MAX)) {
    std::string name = name_;
    close();
    fatal(name, 0, "the file has too many lines");
  }
}

ReadStatus InputFile::raw_line(std::string_view& out) {
  end_record();
  forget_refusal();
  if (at_end()) return ReadStatus::End;
  out = line_at(next_line_++);
  return ReadStatus::Ok;
}

ReadStatus InputFile::peek_line(std::string_view& out) const {
  if (at_end()) return ReadStatus::End;
  out = line_at(next_line_);
  return ReadStatus::Ok;
}

ReadStatus InputFile::text_line(std::string& out, int width) {
  std::string_view line;
  ReadStatus s = raw_line(line);
  if (s == ReadStatus::Ok) out.assign(line.substr(0, static_cast<std::size_t>(std::max(width, 0))));
  return s;
}

ReadStatus InputFile::name_field(std::string& out) {
  std::string_view line;
  ReadStatus s = raw_line(line);
  if (s == ReadStatus::Ok) {
    out.assign(13, ' ');
    std::string_view field = line.substr(0, 13);
    std::copy(field.begin(), field.end(), out.begin());
  }
  return s;
}

ReadStatus InputFile::peek_first(char& out) const {
  std::string_view line;
  ReadStatus s = peek_line(line);
  if (s == ReadStatus::Ok) out = line.empty() ? ' ' : line[0];
  return s;
}

ReadStatus InputFile::next_token(std::string_view& token) {
  forget_refusal();
  for (;;) {  // one turn per line, so bounded by the file's length
    if (!in_record_) {
      if (at_end()) return ReadStatus::End;
      record_line_ = next_line_++;
      record_pos_ = 0;
      in_record_ = true;
    }
    std::string_view line = line_at(record_line_);
    std::size_t i = record_pos_;
    while (i < line.size() && is_separator(line[i])) ++i;
    if (i < line.size()) {
      std::size_t j = i;
      while (j < line.size() && !is_separator(line[j])) ++j;
      token = line.substr(i, j - i);
      record_pos_ = j;
      return ReadStatus::Ok;
    }
    in_record_ = false;
  }
}

template <class T>
ReadStatus InputFile::read_item(T& out, const AllowedRange* range, std::string_view what) {
  std::string_view token;
  ReadStatus s = next_token(token);
  if (s != ReadStatus::Ok) return s;
  return take_token(token, out, range, what);
}

template <class T>
ReadStatus InputFile::take_token(std::string_view token, T& out, const AllowedRange* range,
                                 std::string_view what) {
  T v{};
  if (parse_token(token, v) != ReadStatus::Ok) {
    if constexpr (std::is_same_v<T, float>) {
      float wild = 0.0f;
      if (range != nullptr && non_finite_real(token, wild))
        check_field(token.data(), token.size(), wild, false, *range, what);
    }
    end_record();
    refused_ = token;
    return ReadStatus::Bad;
  }
  if (range != nullptr)
    check_field(token.data(), token.size(), static_cast<float>(v), std::is_same_v<T, int32_t>,
                *range, what);
  out = v;
  return ReadStatus::Ok;
}

template <class T>
ReadStatus InputFile::read_value(T& out, const AllowedRange* range, std::string_view what) {
  end_record();
  std::string_view token;
  ReadStatus s = next_token(token);
  if (s == ReadStatus::Ok) {
    const std::string_view line = line_at(record_line_);
    const std::size_t after = record_pos_;
    if (left_out(token)) {
      s = ReadStatus::Bad;
    } else if (after + 1 < line.size() && line[after] == ',' && is_digit(line[after + 1]) &&
               is_digit(token.back())) {
      // One value with a decimal comma: read as two numbers it would be a wrong one.
      std::size_t end = after + 1;
      while (end < line.size() && !is_separator(line[end])) ++end;
      const std::size_t start = static_cast<std::size_t>(token.data() - line.data());
      refused_ = line.substr(start, end - start);
      s = ReadStatus::Bad;
    } else {
      s = take_token(token, out, range, what);
    }
  }
  end_record();
  return s;
}

template <class T>
ReadStatus InputFile::read_list(std::span<T> out, const AllowedRange* range,
                                std::string_view what) {
  end_record();
  if (out.empty()) {
    std::string_view line;
    return raw_line(line);
  }
  std::span<T> tmp = scratch<T>(out.size());
  for (std::size_t k = 0; k < out.size(); ++k) {
    std::string_view token;
    ReadStatus s = next_token(token);
    if (s == ReadStatus::Ok)
      s = k == 0 && left_out(token) ? ReadStatus::Bad : take_token(token, tmp[k], range, what);
    if (s != ReadStatus::Ok) {
      end_record();
      return s;
    }
  }
  end_record();
  std::copy(tmp.begin(), tmp.end(), out.begin());
  return ReadStatus::Ok;
}

ReadStatus InputFile::item(float& out) { return read_item(out, nullptr, {}); }
ReadStatus InputFile::item(double& out) { return read_item(out, nullptr, {}); }
ReadStatus InputFile::item(int32_t& out) { return read_item(out, nullptr, {}); }
ReadStatus InputFile::value(float& out) { return read_value(out, nullptr, {}); }
ReadStatus InputFile::value(double& out) { return read_value(out, nullptr, {}); }
ReadStatus InputFile::value(int32_t& out) { return read_value(out, nullptr, {}); }
ReadStatus InputFile::list(std::span<float> out) { return read_list(out, nullptr, {}); }
ReadStatus InputFile::list(std::span<int32_t> out) { return read_list(out, nullptr, {}); }

ReadStatus InputFile::value(float& out, const AllowedRange& range, std::string_view what) {
  return read_value(out, &range, what);
}
ReadStatus InputFile::item(float& out, const AllowedRange& range, std::string_view what) {
  return read_item(out, &range, what);
}
ReadStatus InputFile::list(std::span<float> out, const AllowedRange& range,
                           std::string_view what) {
  return read_list(out, &range, what);
}
ReadStatus InputFile::value(int32_t& out, const AllowedRange& range, std::string_view what) {
  return read_value(out, &range, what);
}

ReadStatus InputFile::layer_row(int label_columns, int width, int decimals, std::span<float> out,
                                const AllowedRange& range, std::string_view what) {
  std::string_view line;
  ReadStatus s = raw_line(line);
  if (s != ReadStatus::Ok) return s;
  return real_fields(line, label_columns + 1, width, decimals, out, range, what);
}

ReadStatus InputFile::real_field(std::string_view line, int column, int width, int decimals,
                                 float& out, const AllowedRange& range,
                                 std::string_view what) const {
  float v = 0.0f;
  // A file without a tab needs no look at the columns before the field.
  const ReadStatus read = has_tab_ ? fixed_real(line, column, width, decimals, v)
                                   : real_field_text(line, column, width, decimals, v);
  if (read != ReadStatus::Ok) {
    char buf[number_capacity];
    std::size_t len = 0;
    float wild = 0.0f;
    if (compact_field(line, column, width, buf, len) &&
        non_finite_real(std::string_view(buf, len), wild))
      check_fixed(line, column, width, wild, range, what);
    return ReadStatus::Bad;
  }
  check_fixed(line, column, width, v, range, what);
  out = v;
  return ReadStatus::Ok;
}

ReadStatus InputFile::real_fields(std::string_view line, int column, int width, int decimals,
                                  std::span<float> out, const AllowedRange& range,
                                  std::string_view what) const {
  return read_fields(out, [&](std::size_t k, float& v) {
    long c = field_column(column, width, k);
    if (c > INT_MAX) { v = 0.0f; return ReadStatus::Ok; }
    return real_field(line, static_cast<int>(c), width, decimals, v, range, what);
  });
}

ReadStatus InputFile::real_token(std::string_view token, float& out, const AllowedRange& range,
                                 std::string_view what) const {
  float v = 0.0f;
  if (parse_real(token, v) != ReadStatus::Ok) {
    if (non_finite_real(token, v)) check_field(token.data(), token.size(), v, false, range, what);
    return ReadStatus::Bad;
  }
  check_field(token.data(), token.size(), v, false, range, what);
  out = v;
  return ReadStatus::Ok;
}

int InputFile::line_of(std::string_view text) const {
  const char* p = text.data();
  if (lines_.empty() || p < data_.data() || p > data_.data() + data_.size()) return line_number();
  const std::size_t offset = static_cast<std::size_t>(p - data_.data());
  auto after = std::upper_bound(lines_.begin(), lines_.end(), offset,
                                [](std::size_t o, const LineSpan& l) { return o < l.begin; });
  return static_cast<int>(after - lines_.begin());
}

ReadStatus InputFile::word(std::string& out) {
  end_record();
  std::string_view token;
  ReadStatus s = next_token(token);
  end_record();
  if (s == ReadStatus::Ok) out.assign(token);
  return s;
}

ReadStatus InputFile::layer_row(int label_columns, int width, int decimals, std::span<float> out) {
  std::string_view line;
  ReadStatus s = raw_line(line);
  if (s != ReadStatus::Ok) return s;
  return fixed_reals(line, label_columns + 1, width, decimals, out);
}

// ---- the range check and the field log ----

namespace {

std::FILE* field_log = nullptr;  // set only by the test program's start_field_log

void log_field(std::string_view file, int line, long column, std::size_t width, bool fixed,
               bool integer, const AllowedRange& r) {
  std::fprintf(field_log, "%.*s\t%d\t%ld\t%zu\t%s\t%s\t%.9g\t%.9g\t%d\t%.9g\n",
               static_cast<int>(file.size()), file.data(), line, column, width,
               fixed ? "fixed" : "token", integer ? "integer" : "real", static_cast<double>(r.low),
               static_cast<double>(r.high), r.open_low ? 1 : 0,
               static_cast<double>(r.missing_below));
  std::fflush(field_log);
}

}  // namespace

bool field_log_on() { return field_log != nullptr; }

bool start_field_log(const char* path) {
  if (field_log == nullptr && path != nullptr && *path != '\0') field_log = std::fopen(path, "a");
  return field_log != nullptr;
}

void InputFile::check_field(const char* at, std::size_t width, float value, bool integer,
                            const AllowedRange& range, std::string_view what) const {
  const bool ok = in_range(value, range);
  if (ok && field_log == nullptr) [[likely]] return;
  const int line = line_of(std::string_view(at, 0));
  if (field_log != nullptr) {
    long column = 1;
    if (line >= 1 && line <= line_count())
      column = static_cast<long>(at - line_at(line - 1).data()) + 1;
    log_field(name_, line, column, width, false, integer, range);
  }
  if (!ok) refuse_out_of_range(name_, line, what, value, range);
}

void InputFile::check_fixed(std::string_view line, int column, int width, float value,
                            const AllowedRange& range, std::string_view what) const {
  const bool ok = in_range(value, range);
  if (ok && field_log == nullptr) [[likely]] return;
  const int number = line_of(line);
  if (field_log != nullptr)
    log_field(name_, number, column, static_cast<std::size_t>(std::max(width, 0)), true, false,
              range);
  if (!ok) refuse_out_of_range(name_, number, what, value, range);
}

namespace {
// A bound as the message prints it: integers without a point, huge ends as words.
std::string bound_text(float v) {
  if (v <= -1.0e37f) return "any";
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(v));
  return buffer;
}
}  // namespace

void refuse_out_of_range(std::string_view file, int line, std::string_view what, float value,
                         const AllowedRange& range) {
  char shown[32];
  std::snprintf(shown, sizeof shown, "%g", static_cast<double>(value));
  std::string allowed;
  if (range.low <= -1.0e37f)
    allowed = "at most " + bound_text(range.high);
  else if (range.open_low)
    allowed = "above " + bound_text(range.low) + " and at most " + bound_text(range.high);
  else
    allowed = bound_text(range.low) + ".." + bound_text(range.high);
  fatal(file, line,
        std::string(what) + " of " + shown + " is outside the allowed range (" + allowed + ")");
}

ReadStatus InputFile::layer_row(int label_columns, int width, std::span<int32_t> out) {
  std::string_view line;
  ReadStatus s = raw_line(line);
  if (s != ReadStatus::Ok) return s;
  return fixed_ints(line, label_columns + 1, width, out);
}

void InputFile::backspace() {
  end_record();
  if (next_line_ > 0) --next_line_;
}

void InputFile::rewind() {
  end_record();
  next_line_ = 0;
}

void InputFile::skip_lines(int lines) {
  end_record();
  next_line_ = std::clamp(lines, 0, line_count());
}

std::string InputFile::tab_note(std::string_view line) const {
  const char* tab = refused_tab;
  if (tab == nullptr || tab < line.data() || tab >= line.data() + line.size() || *tab != '\t')
    return {};
  return ": column " + std::to_string(tab - line.data() + 1) +
         " holds a tab, which fixed columns cannot place (write blanks in its stead)";
}

void InputFile::refuse_field(std::string_view line, int column, int width,
                             std::string_view what) const {
  const std::string columns = " (columns " + std::to_string(column) + "-" +
                              std::to_string(column + std::max(width, 1) - 1) + ")";
  std::string note = tab_note(line);
  if (note.empty()) {
    std::string text = fixed_text(line, column, width);
    const std::size_t first = text.find_first_not_of(' ');
    text = first == std::string::npos ? "" : text.substr(first, text.find_last_not_of(' ') - first + 1);
    note = ": \"" + text + "\" is not a number";
  }
  fatal(name_, line_of(line), "cannot read " + std::string(what) + columns + note);
}

void InputFile::check_no_tab(std::string_view line, int column, int width,
                             std::string_view what) const {
  if (tab_before(line, field_end(column, width))) refuse_field(line, column, width, what);
}

void InputFile::refuse_early_end(std::string_view what) const {
  const NamedOn* at = where_named(name_);
  if (at != nullptr && !at->source.empty())
    fatal(at->source, at->line, "the file \"" + name_ + "\" ends before " + std::string(what));
  fatal(name_, line_number(), "the file ends before " + std::string(what));
}

void InputFile::refuse_end(std::string_view message) const {
  const NamedOn* at = where_named(name_);
  if (holds_only_blanks() && at != nullptr && !at->source.empty() && at->source != name_)
    fatal(at->source, at->line, "the file \"" + name_ + "\" holds nothing: " + std::string(message));
  fatal(name_, line_number(), std::string(message) + named_on_note(name_));
}

bool InputFile::holds_only_blanks() const {
  for (int k = 0; k < line_count(); ++k)
    if (line_at(k).find_first_not_of(" \t") != std::string_view::npos) return false;
  return true;
}

void InputFile::require(ReadStatus status, std::string_view what) const {
  if (status == ReadStatus::End) {
    // A file of blanks alone holds no value at all: reported where it is named.
    if (holds_only_blanks()) refuse_early_end(what);
  }
  if (status == ReadStatus::End)
    fatal(name_, line_number(), "the file ends before " + std::string(what));
  if (status == ReadStatus::Bad) {
    std::string note;
    if (next_line_ > 0 && next_line_ <= line_count()) {
      const std::string_view line = line_at(next_line_ - 1);
      note = tab_note(line);
      const std::less_equal<const char*> before;
      const bool on_line = !refused_.empty() && before(line.data(), refused_.data()) &&
                           before(refused_.data() + refused_.size(), line.data() + line.size());
      if (note.empty() && blank_field_)
        note = ": the line holds no value before its label";
      else if (note.empty() && on_line)
        note = ": \"" + std::string(refused_) + "\" is not a number";
    }
    fatal(name_, line_number(), "cannot read " + std::string(what) + note);
  }
}

}  // namespace velk
