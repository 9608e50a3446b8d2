#pragma once
// Buffered output files and the fixed-width fields in which every result line is written.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <utility>
#include <span>
#include <string>
#include <string_view>

namespace velk {

// Field formatters: each appends exactly `w` characters to `out` and returns the new end
// (nothing when w <= 0). A value that does not fit fills the field with asterisks. Behaviour
// in the open cases (ties, negative zero, NaN, infinity) follows gfortran's formatted output:
// rounding is to nearest from the exact binary value with ties to even, a negative value that
// rounds to zero keeps its minus sign, NaN prints "NaN", infinity "Infinity" or "Inf".
char* format_I(char* out, int32_t value, int w, int m = 0);      // Iw, Iw.m (m = 0: Iw)
char* format_F(char* out, double value, int w, int d);           // Fw.d
char* format_E(char* out, float value, int w, int d);            // Ew.d (d >= 1), from the 4-byte value
char* format_A(char* out, std::string_view text, int w);         // Aw

class OutputFile {
 public:
  OutputFile() = default;
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  // Writes the complete lines still buffered and closes the file; never throws.
  ~OutputFile();

  // Creates or truncates `path` (closing what was open). `record_limit` > 0 is the longest
  // line the file accepts. A file that cannot be created ends the run naming it.
  void open(const std::string& path, int record_limit = 0, bool unformatted = false);
  bool is_open() const { return file_ != nullptr; }
  const std::string& name() const { return name_; }

  // Fields of the current line.
  OutputFile& I(int32_t v, int w, int m = 0) {
    format_I(field(w), v, w, m);
    return *this;
  }
  OutputFile& F(double v, int w, int d) {
    format_F(field(w), v, w, d);
    return *this;
  }
  OutputFile& E(float v, int w, int d) {
    format_E(field(w), v, w, d);
    return *this;
  }
  OutputFile& A(std::string_view s, int w) {
    format_A(field(w), s, w);
    return *this;
  }
  OutputFile& A(std::string_view s);  // the text as it stands
  // A blank skip: written only when another field follows on the line, so skips after the
  // last field of a line write nothing. Blanks inside a text are always written.
  OutputFile& X(int n) {
    if (n > 0) pending_blanks_ += n;
    return *this;
  }
  OutputFile& text(std::string_view s) { return A(s); }
  // Repeat group: the values in `w`.`d` fields, `per_line` to a line (0: no limit); when they
  // outrun the current line the group starts again on a new line. The count starts at the call.
  OutputFile& I_repeat(std::span<const int32_t> v, int w, int per_line);
  OutputFile& F_repeat(std::span<const float> v, int w, int d, int per_line);
  OutputFile& E_repeat(std::span<const float> v, int w, int d, int per_line);
  // For a group of several fields: call before each item of the group. When `per_line` items
  // are already on this line, the line ends and the item starts the next one. The count
  // starts again at each end of line.
  OutputFile& group_item(int per_line);
  // Ends the current line (checks the record limit) and appends the newline.
  void end_line();
  // One whole line.
  void line(std::string_view s) { A(s).end_line(); }
  // Room for `n` more characters of the current line, which the caller writes from the returned
  // position on (the pending blank skips are handed to the caller: see LineWriter); the line
  // then ends with end_line_at(the position after its last character).
  char* line_room(std::size_t n, int& pending_blanks);
  void end_line_at(char* end) {
    buf_.resize_within(static_cast<std::size_t>(end - buf_.data()));
    end_line();
  }

  // Unformatted record: 4-byte little-endian byte count before and after the bytes.
  void record(const void* bytes, std::size_t count);
  // The same record built value by value: begin_record, put_int / put_real (4 bytes each,
  // little-endian), end_record.
  void begin_record();
  OutputFile& put_int(int32_t v);
  OutputFile& put_real(float v);
  void end_record();

  // Writes the complete lines and records buffered so far.
  void flush();
  // Flushes and closes; a line left unfinished is dropped.
  void close();

 private:
  std::FILE* file_ = nullptr;
  std::string name_;
  int record_limit_ = 0;
  bool unformatted_ = false;
  int pending_blanks_ = 0;       // blank skips not yet written on the current line
  int lines_ = 0;                // lines (or records) ended so far
  std::size_t line_start_ = 0;   // offset in buf_ of the current line or record
  int group_column_ = 0;         // items written in the current repeat-group line
  // Bytes of the lines not yet written; grows without clearing the room it gives out.
  class Buffer {
   public:
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    char* data() { return bytes_.get(); }
    char& operator[](std::size_t i) { return bytes_[i]; }
    void reserve(std::size_t n) {
      if (n > capacity_) move_to(n);
    }
    // n uninitialised bytes at the end, for the caller to write.
    char* grow(std::size_t n) {
      if (size_ + n > capacity_) move_to(std::max(size_ + n, 2 * capacity_));
      char* p = bytes_.get() + size_;
      size_ += n;
      return p;
    }
    void resize(std::size_t n) {  // a longer size gets zero bytes
      if (n > size_) {
        const std::size_t old = size_;
        std::memset(grow(n - old), 0, n - old);
      }
      size_ = n;
    }
    void append(const char* s, std::size_t n) {
      if (n > 0) std::memcpy(grow(n), s, n);
    }
    void push_back(char c) { *grow(1) = c; }
    void erase_front(std::size_t n) {
      std::memmove(bytes_.get(), bytes_.get() + n, size_ - n);
      size_ -= n;
    }
    void clear() { size_ = 0; }
    void resize_within(std::size_t n) { size_ = n; }  // n within the room given out
    void make_room(std::size_t n) {  // capacity for n more bytes
      if (size_ + n > capacity_) move_to(std::max(size_ + n, 2 * capacity_));
    }

   private:
    std::unique_ptr<char[]> bytes_;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
    void move_to(std::size_t capacity) {
      std::unique_ptr<char[]> fresh(new char[capacity]);
      if (size_ > 0) std::memcpy(fresh.get(), bytes_.get(), size_);
      bytes_ = std::move(fresh);
      capacity_ = capacity;
    }
  };
  Buffer buf_;
  // Room for a w-wide field after the pending blanks.
  char* field(int w) {
    const std::size_t width = static_cast<std::size_t>(w > 0 ? w : 0);
    if (pending_blanks_ == 0) return buf_.grow(width);
    return field_after_blanks(width);
  }
  char* field_after_blanks(std::size_t width);
  void append_u32(uint32_t v);
  void write_out(std::size_t n);
  [[noreturn]] void fail(std::string_view what);
};

// One line written straight into a file's buffer: the room for the longest line the writer can
// make is taken once, then each field is formatted in place after one comparison with what is
// left of the room (a writer that gave too little room stops the run naming the file). Fields and
// blank skips behave as OutputFile's; end_line() ends the line as OutputFile::end_line does.
// Nothing else writes to the file while the line is open; a line left open (a run ended by an
// error on the way) is not part of the file.
class LineWriter {
 public:
  // `room`: at least the characters the line can take, blank skips included.
  LineWriter(OutputFile& file, std::size_t room) : file_(file), p_(file.line_room(room, pending_)), end_(p_ + room) {}
  LineWriter(const LineWriter&) = delete;
  LineWriter& operator=(const LineWriter&) = delete;

  LineWriter& I(int32_t v, int w, int m = 0) {
    p_ = format_I(field(w), v, w, m);
    return *this;
  }
  LineWriter& F(double v, int w, int d) {
    p_ = format_F(field(w), v, w, d);
    return *this;
  }
  LineWriter& E(float v, int w, int d) {
    p_ = format_E(field(w), v, w, d);
    return *this;
  }
  LineWriter& A(std::string_view s, int w) {
    p_ = format_A(field(w), s, w);
    return *this;
  }
  LineWriter& X(int n) {
    if (n > 0) pending_ += n;
    return *this;
  }
  void end_line();

 private:
  OutputFile& file_;
  int pending_ = 0;  // blank skips not yet written
  char* p_;
  char* const end_;
  // The start of a field of `w` characters after the pending blanks; a field that would pass the
  // room ends the run before anything is written past it.
  char* field(int w) {
    const std::size_t need = static_cast<std::size_t>(pending_) + static_cast<std::size_t>(w > 0 ? w : 0);
    if (static_cast<std::size_t>(end_ - p_) < need) [[unlikely]] outgrown();
    for (; pending_ > 0; --pending_) *p_++ = ' ';  // mostly one blank: no library call
    return p_;
  }
  [[noreturn]] void outgrown() const;
};

}  // namespace velk
