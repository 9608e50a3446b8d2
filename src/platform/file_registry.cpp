#include "platform/file_registry.hpp"

#include <array>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include <unistd.h>

#include "platform/fatal_error.hpp"
#include "platform/system.hpp"

namespace velk {

namespace {

struct FileKeyHash {
  std::size_t operator()(const FileKey& k) const {
    auto kind = static_cast<uint64_t>(static_cast<uint32_t>(k.kind));
    auto index = static_cast<uint64_t>(static_cast<uint32_t>(k.index));
    return std::hash<uint64_t>()(kind << 32 | index);
  }
};

// Map nodes never move, so a file handed out stays where it is until its slot is closed.
std::unordered_map<FileKey, InputFile, FileKeyHash>& inputs() {
  static std::unordered_map<FileKey, InputFile, FileKeyHash> files;
  return files;
}

std::unordered_map<FileKey, OutputFile, FileKeyHash>& outputs() {
  static std::unordered_map<FileKey, OutputFile, FileKeyHash> files;
  return files;
}

template <class Files>
auto* find_in(Files& files, FileKey key) {
  auto it = files.find(key);
  return it == files.end() ? nullptr : &it->second;
}

// The outputs looked up last, one per slot of the key (a day writes its lines through the same
// few keys), open or not: forgotten whenever an output is opened or closed.
struct FoundOutput {
  FileKey key{-1, -1};
  OutputFile* file = nullptr;
  bool known = false;
};
std::array<FoundOutput, 32> found_outputs;
void forget_found_outputs() { found_outputs.fill(FoundOutput{}); }

void drop_output(FileKey key) {
  auto& files = outputs();
  auto it = files.find(key);
  if (it == files.end()) return;
  try {
    it->second.close();
  } catch (...) {
    files.erase(it);
    forget_found_outputs();
    throw;
  }
  files.erase(it);
  forget_found_outputs();
}

// Every name opened for reading since the start of the run, so that no output may take it;
// kept in lower case, since on some file systems names differing in case are one file.
std::unordered_set<std::string>& names_read() {
  static std::unordered_set<std::string> names;
  return names;
}
std::string lower_case(std::string name) {
  for (char& c : name)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return name;
}

// Where each file name was read: the file and line that named it.
std::unordered_map<std::string, NamedOn>& name_origins() {
  static std::unordered_map<std::string, NamedOn> origins;
  return origins;
}

// The kind each input file is read as, with the place that named it for that kind.
struct KindClaim {
  std::string kind;
  NamedOn at;
};
std::unordered_map<std::string, KindClaim>& kind_claims() {
  static std::unordered_map<std::string, KindClaim> claims;
  return claims;
}

// The files a console warning was written about.
std::unordered_set<std::string>& warned_files() {
  static std::unordered_set<std::string> names;
  return names;
}

std::string place(const NamedOn& at) {
  if (at.source.empty()) return "the run";
  return at.line > 0 ? at.source + ", line " + std::to_string(at.line) : at.source;
}

}  // namespace

std::string named_on_note(const std::string& path) {
  const NamedOn* at = where_named(path);
  if (at == nullptr || at->source.empty() || at->source == path) return {};
  return " (named on " + place(*at) + ")";
}

void claim_input_kind(const std::string& path, std::string_view kind, const std::string& source,
                      int line) {
  if (path.empty()) return;
  const std::string key = lower_case(path);
  auto it = kind_claims().find(key);
  if (it != kind_claims().end() && it->second.kind == kind) return;
  if (::access(path.c_str(), F_OK) != 0) return;  // read as nothing, whatever its kind
  if (it == kind_claims().end()) {
    kind_claims().emplace(key, KindClaim{std::string(kind), {source, line}});
    return;
  }
  const NamedOn& first = it->second.at;
  const std::string there =
      first.source == source && first.line == line ? "on this line" : "on " + place(first);
  fatal(source, line,
        "the file \"" + path + "\" is named here as " + std::string(kind) + " and " + there +
            " as " + it->second.kind +
            ": one file cannot be read as two kinds of input");
}

void warn_once_about(const std::string& path, std::string_view text) {
  if (warned_files().insert(lower_case(path)).second) console_line(text);
}

bool opened_for_input(const std::string& path) { return names_read().count(lower_case(path)) != 0; }

void count_as_input(const std::string& path) {
  if (!path.empty()) names_read().insert(lower_case(path));
}

const NamedOn* where_named(const std::string& path) {
  auto it = name_origins().find(path);
  return it == name_origins().end() ? nullptr : &it->second;
}

bool open_for_output(const std::string& path) {
  for (const auto& [key, file] : outputs())
    if (file.name() == path) return true;
  return false;
}

InputFile& open_input(FileKey key, const std::string& path, bool missing_as_empty) {
  drop_output(key);
  InputFile& file = inputs()[key];
  count_as_input(path);
  try {
    file.open(path, missing_as_empty);
  } catch (...) {
    inputs().erase(key);
    throw;
  }
  return file;
}

InputFile* find_input(FileKey key) { return find_in(inputs(), key); }

OutputFile& open_output(FileKey key, const std::string& path, int record_limit, bool unformatted) {
  inputs().erase(key);
  drop_output(key);
  auto& files = outputs();
  OutputFile& file = files.try_emplace(key).first->second;
  forget_found_outputs();
  try {
    file.open(path, record_limit, unformatted);
  } catch (...) {
    files.erase(key);
    forget_found_outputs();
    throw;
  }
  return file;
}

OutputFile* find_output(FileKey key) {
  const unsigned slot = static_cast<unsigned>(key.kind) * 7u + static_cast<unsigned>(key.index);
  FoundOutput& found = found_outputs[slot % found_outputs.size()];
  if (found.known && found.key == key) return found.file;
  found = {key, find_in(outputs(), key), true};
  return found.file;
}

void close_file(FileKey key) {
  inputs().erase(key);
  drop_output(key);
}

void close_all_files() {
  inputs().clear();
  names_read().clear();
  name_origins().clear();
  kind_claims().clear();
  warned_files().clear();
  // Every output is closed even when one of them fails; the first failure is reported after.
  std::optional<FatalError> first;
  auto& files = outputs();
  for (auto& [key, file] : files) {
    try {
      file.close();
    } catch (const FatalError& e) {
      if (!first) first = e;
    }
  }
  files.clear();
  forget_found_outputs();
  if (first) throw *first;
}

void check_safe_file_name(const std::string& name, const std::string& source, int line) {
  // The latest place that names it on a known line; a check without a line keeps an earlier one.
  if (line > 0 || !name_origins().contains(name)) name_origins()[name] = NamedOn{source, line};
  for (char c : name) {
    const auto code = static_cast<unsigned char>(c);
    if (code < 32 || code == 127)
      fatal(source, line,
            "a file name holds the control character " + std::to_string(code) +
                " (only printable characters may name a file)");
  }
  bool unsafe = name.find('/') != std::string::npos || name.find('\\') != std::string::npos ||
                name.find("..") != std::string::npos;
  if (unsafe)
    fatal(source, line,
          "the file name \"" + name + "\" must name a file in the run directory "
          "(no path, no \"..\")");
}

}  // namespace velk
