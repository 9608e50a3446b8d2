#pragma once
// Open files by (kind, index). The kind is the file kind's base number (the routing
// configuration is 102, save files are 40 with index n), the index the object's number,
// so two files never share a slot even where base + n of one kind meets another kind.
#include <string>
#include <string_view>

#include "platform/input_file.hpp"
#include "platform/output_file.hpp"

namespace velk {

struct FileKey {
  int kind;
  int index = 0;
  friend bool operator==(const FileKey&, const FileKey&) = default;
};

// Opens an input file in slot `key` (closing what stood there). See InputFile::open.
// A file handed out stays valid until its slot is closed or opened again.
InputFile& open_input(FileKey key, const std::string& path, bool missing_as_empty);
// The input file in slot `key`, or nullptr when none is open there.
InputFile* find_input(FileKey key);
// Opens (creates or truncates) an output file in slot `key`.
OutputFile& open_output(FileKey key, const std::string& path, int record_limit = 0,
                        bool unformatted = false);
OutputFile* find_output(FileKey key);
void close_file(FileKey key);
// Flushes and closes every output file and drops every input file (end of run, fatal error).
void close_all_files();

// True when `path` was opened for reading, or counted as an input, since the run began (or
// since close_all_files); names differing only in case count as one.
bool opened_for_input(const std::string& path);
// Counts `path` among the run's inputs without opening it (a file a reader opens on its own).
void count_as_input(const std::string& path);
// True when an output file of that name is open.
bool open_for_output(const std::string& path);

// A name read from an input file is used as a path only when it stays in the run directory:
// not absolute, no '/', '\\' or "..", no control character. Otherwise a FatalError naming `source` and its line.
// The check also notes where the name was read, so that a missing file is reported there.
void check_safe_file_name(const std::string& name, const std::string& source, int line);

// The file and line that named a file (line 0: not known).
struct NamedOn {
  std::string source;
  int line = 0;
};
// Where `path` was last named (see check_safe_file_name), or nullptr.
const NamedOn* where_named(const std::string& path);
// " (named on <file>, line <n>)" for a file named in another input file, else empty: for the
// messages about a file that also show where it was named.
std::string named_on_note(const std::string& path);

// Notes that `path`, named on `line` of `source`, is read as `kind` (such as "the temperature
// file"). One file cannot be read in two layouts: a path claimed already for another kind ends
// the run naming both lines. The same kind may claim it any number of times (a file that many
// HRUs share); a file that does not exist claims nothing. Names differing only in case count as
// one.
void claim_input_kind(const std::string& path, std::string_view kind, const std::string& source,
                      int line);

// Writes `text` about `path` on the console the first time in the run: one line per file,
// however many objects name it.
void warn_once_about(const std::string& path, std::string_view text);

}  // namespace velk
