// Output files: lines are formatted straight into one reused buffer per file, which goes to
// the operating system in large blocks; the stdio buffer is switched off so bytes are copied once.
#include "platform/output_file.hpp"

#include <bit>
#include <cerrno>
#include <climits>
#include <cstring>

#include "platform/fatal_error.hpp"

namespace velk {

namespace {
constexpr std::size_t kFlushAt = std::size_t{1} << 16;  // buffered bytes that trigger a write
}

// Only ended lines and records are written: the buffer is cut back to line_start_ first. Write and
// close results are ignored here, whereas close() reports them through fatal.
OutputFile::~OutputFile() {
  if (file_ == nullptr) return;
  buf_.resize(line_start_);
  if (!buf_.empty()) (void)std::fwrite(buf_.data(), 1, buf_.size(), file_);
  (void)std::fclose(file_);
}

void OutputFile::open(const std::string& path, int record_limit, bool unformatted) {
  // Ended lines of the previous file go out under its own name and handle before these fields are
  // replaced.
  close();
  name_ = path;
  record_limit_ = record_limit;
  unformatted_ = unformatted;
  lines_ = 0;
  file_ = std::fopen(path.c_str(), "wb");
  if (file_ == nullptr) fatal(path, 0, std::string("cannot be created: ") + std::strerror(errno));
  // setvbuf has to come before any other operation on the stream.
  std::setvbuf(file_, nullptr, _IONBF, 0);
  // The extra 4096 bytes let a line that starts just below the threshold end without moving the
  // buffer.
  buf_.reserve(kFlushAt + 4096);
}

char* OutputFile::field_after_blanks(std::size_t width) {
  const auto blanks = static_cast<std::size_t>(pending_blanks_);
  char* p = buf_.grow(blanks + width);
  std::memset(p, ' ', blanks);
  pending_blanks_ = 0;
  return p + blanks;
}

// Reserves capacity without changing the buffer's size, so the characters count only once
// end_line_at sets the new end. The returned pointer holds until the buffer next grows.
char* OutputFile::line_room(std::size_t n, int& pending_blanks) {
  pending_blanks = pending_blanks_;
  pending_blanks_ = 0;
  buf_.make_room(n);
  return buf_.data() + buf_.size();
}

void LineWriter::outgrown() const { fatal(file_.name(), 0, "a line outgrew the room its writer gave it"); }

void LineWriter::end_line() { file_.end_line_at(p_); }

OutputFile& OutputFile::A(std::string_view s) {
  // The field width is an int, so longer text is cut to INT_MAX characters.
  std::size_t n = s.size() < INT_MAX ? s.size() : INT_MAX;
  return A(s.substr(0, n), static_cast<int>(n));
}

OutputFile& OutputFile::group_item(int per_line) {
  // With per_line 3, the fourth item finds the count at 3; end_line resets it to 0 and the item
  // becomes number 1 of the new line.
  if (per_line > 0 && group_column_ >= per_line) end_line();
  ++group_column_;
  return *this;
}

OutputFile& OutputFile::I_repeat(std::span<const int32_t> v, int w, int per_line) {
  group_column_ = 0;
  // The last line stays open even when full: six values at three per line end one line, and the
  // caller ends the second.
  for (int32_t x : v) group_item(per_line).I(x, w);
  return *this;
}

OutputFile& OutputFile::F_repeat(std::span<const float> v, int w, int d, int per_line) {
  group_column_ = 0;
  for (float x : v) group_item(per_line).F(x, w, d);
  return *this;
}

OutputFile& OutputFile::E_repeat(std::span<const float> v, int w, int d, int per_line) {
  group_column_ = 0;
  for (float x : v) group_item(per_line).E(x, w, d);
  return *this;
}

void OutputFile::end_line() {
  pending_blanks_ = 0;
  group_column_ = 0;
  std::size_t len = buf_.size() - line_start_;
  if (file_ == nullptr || unformatted_) {
    // The rejected line is cut off before fatal, so a later close cannot write it.
    buf_.resize(line_start_);
    fatal(name_, 0, file_ == nullptr ? "a line was written to a file that is not open"
                                     : "a text line was written to an unformatted file");
  }
  // The length excludes the newline, and a line of exactly record_limit_ characters passes.
  if (record_limit_ > 0 && len > static_cast<std::size_t>(record_limit_)) {
    buf_.resize(line_start_);  // the over-long line is dropped; the lines before it stay
    fatal(name_, lines_ + 1,
          "a line of " + std::to_string(len) +
              " characters is longer than the file's record length of " +
              std::to_string(record_limit_));
  }
  buf_.push_back('\n');
  ++lines_;
  line_start_ = buf_.size();
  if (line_start_ >= kFlushAt) write_out(line_start_);
}

void OutputFile::append_u32(uint32_t v) {
  // Shifting fixes the byte order whatever the host's: 258 is stored as 2, 1, 0, 0.
  char b[4] = {static_cast<char>(v & 0xff), static_cast<char>((v >> 8) & 0xff),
               static_cast<char>((v >> 16) & 0xff), static_cast<char>(v >> 24)};
  buf_.append(b, 4);
}

void OutputFile::begin_record() {
  buf_.resize(line_start_);
  append_u32(0);  // byte count, filled in by end_record
}

OutputFile& OutputFile::put_int(int32_t v) {
  append_u32(static_cast<uint32_t>(v));
  return *this;
}

OutputFile& OutputFile::put_real(float v) {
  append_u32(std::bit_cast<uint32_t>(v));
  return *this;
}

void OutputFile::end_record() {
  // The 4 bytes taken off are the count reserved by begin_record, which must have run first.
  std::size_t count = buf_.size() - line_start_ - 4;
  if (file_ == nullptr || !unformatted_ || count > INT32_MAX) {
    buf_.resize(line_start_);
    fatal(name_, 0, file_ == nullptr ? "a record was written to a file that is not open"
                    : !unformatted_ ? "a record was written to a text file"
                                    : "a record is longer than 2147483647 bytes");
  }
  auto n = static_cast<uint32_t>(count);
  // The count is patched through an offset, not a saved pointer, because appending values may have
  // moved the buffer.
  for (int k = 0; k < 4; ++k) buf_[line_start_ + static_cast<std::size_t>(k)] = static_cast<char>((n >> (8 * k)) & 0xff);
  append_u32(n);
  ++lines_;
  line_start_ = buf_.size();
  if (line_start_ >= kFlushAt) write_out(line_start_);
}

void OutputFile::record(const void* bytes, std::size_t count) {
  begin_record();
  if (count > 0) buf_.append(static_cast<const char*>(bytes), count);
  end_record();
}

void OutputFile::write_out(std::size_t n) {
  if (n == 0 || file_ == nullptr) return;
  if (std::fwrite(buf_.data(), 1, n, file_) != n) fail("write failed: ");
  // An unfinished line behind the first n bytes moves to the front, and line_start_ follows it.
  buf_.erase_front(n);
  line_start_ -= n;
}

void OutputFile::fail(std::string_view what) {
  // The message is built before fclose, which may change errno.
  std::string message = std::string(what) + std::strerror(errno);
  // The file is given up, so that closing every output at the end of the run does not fail again.
  (void)std::fclose(file_);
  file_ = nullptr;
  buf_.clear();
  line_start_ = 0;
  pending_blanks_ = 0;
  fatal(name_, 0, message);
}

void OutputFile::flush() { write_out(line_start_); }

void OutputFile::close() {
  pending_blanks_ = 0;
  group_column_ = 0;
  if (file_ == nullptr) {
    buf_.clear();
    line_start_ = 0;
    return;
  }
  buf_.resize(line_start_);
  write_out(line_start_);
  std::FILE* f = file_;
  // The handle is cleared before fclose, so after a failed close the destructor does not close it
  // again.
  file_ = nullptr;
  if (std::fclose(f) != 0) fatal(name_, 0, std::string("close failed: ") + std::strerror(errno));
}

}  // namespace velk
