#include "platform/output_file.hpp"

#include <cerrno>
#include <cstring>

#include "platform/fatal_error.hpp"

namespace velk {

OutputFile::~OutputFile() {
  if (file_ == nullptr) return;
  try {
    close();
  } catch (...) {
  }
}

void OutputFile::open(const std::string& path, int record_limit, bool /*unformatted*/) {
  close();
  name_ = path;
  record_limit_ = record_limit;
  file_ = std::fopen(path.c_str(), "wb");
  if (file_ == nullptr) fatal(path, 0, std::string("cannot create the file: ") + std::strerror(errno));
}

OutputFile& OutputFile::A(std::string_view s) {
  buf_.append(s);
  return *this;
}

void OutputFile::end_line() {
  buf_.push_back('\n');
  line_start_ = buf_.size();
}

void OutputFile::write_out() {
  if (file_ == nullptr || buf_.empty()) return;
  if (std::fwrite(buf_.data(), 1, buf_.size(), file_) != buf_.size())
    fatal(name_, 0, std::string("cannot write the file: ") + std::strerror(errno));
  buf_.clear();
  line_start_ = 0;
}

void OutputFile::flush() {
  write_out();
  if (file_ != nullptr) std::fflush(file_);
}

void OutputFile::close() {
  if (file_ == nullptr) return;
  std::FILE* f = file_;
  try {
    write_out();
  } catch (...) {
    file_ = nullptr;
    std::fclose(f);
    throw;
  }
  file_ = nullptr;
  if (std::fclose(f) != 0) fatal(name_, 0, std::string("cannot write the file: ") + std::strerror(errno));
}

}  // namespace velk
