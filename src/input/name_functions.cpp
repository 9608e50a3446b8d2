// File-name normalisation and the reading forms that the start-up readers share.
#include <cmath>
#include <cstdio>
#include <string>

#include <unistd.h>

#include "input/input.hpp"
#include "input/read_helpers.hpp"
#include "model_state/model_state.hpp"
#include "platform/fatal_error.hpp"
#include "platform/file_registry.hpp"

namespace velk {

// Shared helpers for the start-up readers: they read typed items from input files, open files by
// name and end the run on unusable record numbers. The strict and tolerant item loops both go
// through read_line_item, which gets a value from read_item_value and then records its line and
// checks its range. The loops differ in what they do with the returned status. Both database
// refusals first look up the file name through database_file and return without effect when there
// is none.
void lowercase_and_left_adjust(char* text, int32_t length) {
  if (length <= 0) return;
  int32_t first = 0;
  while (first < length && text[first] == ' ') ++first;
  // Shifting in place works because the source index i + first is never below i, so no character
  // is overwritten before it is read. With length 4, "  AB" has first = 2 and becomes "ab  ".
  for (int32_t i = 0; i < length; ++i) {
    char c = i + first < length ? text[i + first] : ' ';
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    text[i] = c;
  }
}

// ---- Reading forms ---------------------------------------------------------------------------

namespace {


const char* item_description(const LineItem& item) {
  switch (item.form) {
    case LineForm::Text: return "a required line";
    case LineForm::Word: return "a required word";
    case LineForm::Name: return "a required file name";
    case LineForm::Int4: return "an integer in columns 1-4";
    case LineForm::Value: break;
  }
  return std::holds_alternative<int32_t*>(item.target) ? "an integer value" : "a number";
}

// Hands a failed read back as a status, so the caller decides whether it matters. Text and Word
// items are consumed and their content dropped.
ReadStatus read_item_value(InputFile& file, const LineItem& item) {
  std::string s;
  switch (item.form) {
    case LineForm::Text:
      return file.text_line(s);
    case LineForm::Word:
      return file.word(s);
    case LineForm::Name: {
      ReadStatus st = file.name_field(s);
      if (st == ReadStatus::Ok) {
        // A target of another type drops the name, yet the item still counts as read.
        if (auto* name = std::get_if<FixedText<13>*>(&item.target)) (*name)->assign(s);
      }
      return st;
    }
    case LineForm::Int4: {
      std::string_view line;
      ReadStatus st = file.raw_line(line);
      if (st != ReadStatus::Ok) return st;
      // Parsed into a local first, so a field that cannot be read leaves the target as it was.
      int32_t v = 0;
      st = fixed_int(line, 1, 4, v);
      if (st == ReadStatus::Ok) {
        if (auto* i = std::get_if<int32_t*>(&item.target)) **i = v;
      }
      return st;
    }
    case LineForm::Value:
      if (auto* i = std::get_if<int32_t*>(&item.target))
        return item.ranged ? file.value(**i, item.range, item.what) : file.value(**i);
      // A real target passes its range whatever item.ranged says; only integers have an unranged
      // read.
      if (auto* r = std::get_if<float*>(&item.target)) return file.value(**r, item.range, item.what);
      {
        float unused = 0.0f;  // a value that is read and not used
        return file.value(unused, kUnusedValue, item.what);
      }
  }
  return ReadStatus::Bad;
}

}  // namespace

ReadStatus read_line_item(InputFile& file, const LineItem& item) {
  ReadStatus st = read_item_value(file, item);
  if (st != ReadStatus::Ok) return st;
  // Set only after a successful read, and before another read can move the file's line number.
  if (item.line != nullptr) *item.line = file.line_number();
  // The Int4 form reads through fixed_int, which takes no range, so the check happens here, after
  // the value is stored. A Value item already passed its range to the file.
  if (item.ranged && item.form == LineForm::Int4) {
    if (auto* i = std::get_if<int32_t*>(&item.target))
      check_range(file, item.what, static_cast<float>(**i), item.range);
  }
  return st;
}

void read_required_checked(InputFile& file, std::span<const CheckedValue> items) {
  std::string text;
  for (const CheckedValue& item : items) {
    // A null value marks a line to be consumed as text, which keeps the later items in step with
    // the file.
    if (item.value == nullptr) {
      file.require(file.text_line(text), "a required line");
      continue;
    }
    file.require(file.value(*item.value, item.range, item.what), item.what);
  }
}

bool read_tolerant_checked(InputFile& file, std::span<const CheckedValue> items) {
  std::string text;
  for (const CheckedValue& item : items) {
    const ReadStatus s = item.value ? file.value(*item.value, item.range, item.what) : file.text_line(text);
    // The end of the file stops the list: later items are not read and keep what they held.
    if (s == ReadStatus::End) return false;
    // A blank field is passed over and the loop goes on; other unreadable content goes to require.
    if (s == ReadStatus::Bad && !file.blank_field()) file.require(s, item.what);
  }
  return true;
}

void read_required_items(InputFile& file, std::span<const LineItem> items) {
  for (const LineItem& item : items) {
    file.require(read_line_item(file, item), item.ranged ? item.what : item_description(item));
  }
}

bool read_tolerant_items(InputFile& file, std::span<const LineItem> items) {
  for (const LineItem& item : items) {
    const ReadStatus s = read_line_item(file, item);
    if (s == ReadStatus::End) return false;
    if (s == ReadStatus::Bad && !file.blank_field())
      file.require(s, item.ranged ? item.what : item_description(item));
  }
  return true;
}

// Both views point into the caller's text, so that text must outlive them. Runs of separators
// count as one: "12, CORN" gives "12", then "CORN", then false with token unchanged.
bool next_free_token(std::string_view& rest, std::string_view& token) {
  auto separator = [](char c) { return c == ' ' || c == ',' || c == '\t' || c == '\r'; };
  std::size_t i = 0;
  while (i < rest.size() && separator(rest[i])) ++i;
  if (i == rest.size()) {
    rest = {};
    return false;
  }
  std::size_t j = i;
  while (j < rest.size() && !separator(rest[j])) ++j;
  token = rest.substr(i, j - i);
  rest = rest.substr(j);
  return true;
}

InputFile& open_named_input(FileKey key, const std::string& name, const std::string& source,
                            int line, bool required, std::string_view what) {
  // A blank name skips the name check, the claim and the warning, and is opened as optional even
  // when `required` is set.
  if (name.empty()) return open_input(key, name, true);
  check_safe_file_name(name, source, line);
  InputFile& file = open_input(key, name, !required);
  note_missing_input(file);
  // Only a file that exists is claimed for its kind; an absent one has no content to conflict
  // over.
  if (file.existed()) claim_input_kind(name, what, source, line);
  // The run goes on with the reader's defaults, which the user should hear of: once per file.
  const char* trouble = !file.existed()             ? "does not exist"
                        : file.holds_only_blanks()  ? "holds nothing"
                                                    : nullptr;
  if (!required && trouble != nullptr) {
    std::string at = source;
    if (line > 0) at += ", line " + std::to_string(line);
    warn_once_about(name, "Warning: " + at + ": " + std::string(what) + " \"" + name + "\" " +
                              trouble + "; it is read as an empty file");
  }
  return file;
}

InputFile& open_named_input(int kind, const FixedText<13>& name, const std::string& source, int line,
                            bool required, std::string_view what) {
  // Trimming turns an all-blank name into an empty one, which takes the early return above.
  return open_named_input(FileKey{kind}, std::string(name.trimmed()), source, line, required, what);
}

// Zero returns false, which the plant reader takes as the end of its records. With capacity 50, 1
// to 50 return true, while -1 and 51 end the run.
bool accept_record_number(const InputFile& file, int line, int32_t number, int32_t capacity,
                          const char* what) {
  if (number == 0) return false;
  if (number < 1 || number > capacity) {
    fatal(file.name(), line,
          std::string(what) + " number " + std::to_string(number) + " is outside 1.." +
              std::to_string(capacity));
  }
  return true;
}

namespace {
// The file name of `database` as "file.cio" gives it (blank when not named).
std::string database_file(std::string_view database) {
  const struct {
    const char* database;
    const FixedText<13>* name;
  } files[] = {{"plant", &plant_db_name},         {"tillage", &tillage_db_name},
               {"pesticide", &pesticide_db_name}, {"fertilizer", &fertilizer_db_name},
               {"urban", &urban_db_name},         {"septic", &septic_db_name}};
  for (const auto& f : files)
    if (database == f.database) return std::string(f.name->trimmed());
  // An unknown database gives the same empty result as one left unnamed.
  return {};
}
}  // namespace

void refuse_missing_database(std::string_view database, const InputFile& file, int line,
                             std::string_view what, int32_t number) {
  const std::string path = database_file(database);
  if (path.empty()) return;
  const NamedOn* at = where_named(path);
  // Returns unless the place that named the file is known and the file is absent; access with F_OK
  // tests existence, not readability. The error is then reported at the naming line, with the
  // using line in brackets.
  if (at == nullptr || at->source.empty() || ::access(path.c_str(), F_OK) == 0) return;
  fatal(at->source, at->line,
        "the file \"" + path + "\" does not exist (" + file.name() + ", line " +
            std::to_string(line) + " uses " + std::string(what) + " " + std::to_string(number) +
            " of it)");
}

void refuse_unlisted_record(std::string_view database, const InputFile& file, int line,
                            std::string_view what, int32_t number, int32_t largest) {
  const std::string path = database_file(database);
  if (path.empty()) return;
  // A largest number below 1 stands for an empty database.
  const std::string held = largest < 1 ? "which holds no record"
                                       : "whose largest record number is " + std::to_string(largest);
  fatal(file.name(), line,
        std::string(what) + " " + std::to_string(number) + " is not in the " +
            std::string(database) + " database \"" + path + "\"" + named_on_note(path) + ", " +
            held);
}

void note_missing_input(const InputFile& file) {
  // Does nothing unless output 24 is registered. The line is given as 0 because an absent file has
  // none.
  if (file.existed() || find_output(FileKey{24}) == nullptr) return;
  write_input_warning(file.name(), 0, "the file does not exist and is read as an empty file");
}

}  // namespace velk
