#pragma once
// The real reads without a range: the number forms as such, for the platform and for the tests
// of the line forms. A model reader never includes this: it reads every real with its range
// (InputFile::value, item, list, layer_row, real_field, real_fields, real_token).
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/input_file.hpp"

namespace velk {

struct UncheckedReals {
  static ReadStatus value(InputFile& f, float& out) { return f.value(out); }
  static ReadStatus value(InputFile& f, double& out) { return f.value(out); }
  static ReadStatus value(InputFile& f, int32_t& out) { return f.value(out); }  // for templates
  static ReadStatus item(InputFile& f, float& out) { return f.item(out); }
  static ReadStatus item(InputFile& f, double& out) { return f.item(out); }
  static ReadStatus list(InputFile& f, std::span<float> out) { return f.list(out); }
  static ReadStatus layer_row(InputFile& f, int label_columns, int width, int decimals,
                              std::span<float> out) {
    return f.layer_row(label_columns, width, decimals, out);
  }
};

// Fixed-column reals: blanks inside ignored, an all-blank field is 0, a point written in the
// field wins over the `decimals` implied ones.
ReadStatus fixed_real(std::string_view line, int column, int width, int decimals, float& out);
ReadStatus fixed_reals(std::string_view line, int column, int width, int decimals,
                       std::span<float> out);
// Reals take an optional sign, digits with or without a point, and an exponent written with
// e, E, d or D, or as a bare sign and digits (1.5-3); infinities and NaN are Bad.
ReadStatus parse_real(std::string_view token, float& out);
ReadStatus parse_real(std::string_view token, double& out);

}  // namespace velk
