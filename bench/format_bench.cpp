// Cost of the output fields: a daily HRU line holds about 70 F10.3 fields.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <random>

#include "platform/output_file.hpp"

namespace {

constexpr int kFields = 70;
constexpr int kLines = 64;  // distinct lines, so the values vary from one line to the next

std::array<float, kFields * kLines> values() {
  std::array<float, kFields * kLines> v{};
  std::mt19937 random(7);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  for (std::size_t i = 0; i < v.size(); ++i) {
    // A mix of magnitudes as in a day line: zeros, fractions, depths, large loads.
    float scale = (i % 5 == 0) ? 0.0f : (i % 5 == 1) ? 1.0f : (i % 5 == 2) ? 100.0f : 10000.0f;
    v[i] = (unit(random) - 0.1f) * scale;
  }
  return v;
}

// Formats lines of 70 fields with `format` into a stack buffer.
template <class Format>
void format_lines(benchmark::State& state, Format format) {
  auto v = values();
  char line[kFields * 10 + 1];
  int l = 0;
  for (auto _ : state) {
    char* p = line;
    const float* row = v.data() + l * kFields;
    for (int k = 0; k < kFields; ++k) p = format(p, row[k]);
    benchmark::DoNotOptimize(line);
    benchmark::ClobberMemory();
    l = (l + 1) % kLines;
  }
  state.SetItemsProcessed(state.iterations() * kFields);
}

void BM_FormatF10_3Line(benchmark::State& state) {
  format_lines(state, [](char* p, float x) { return velk::format_F(p, x, 10, 3); });
}
BENCHMARK(BM_FormatF10_3Line);

void BM_FormatE10_3Line(benchmark::State& state) {
  format_lines(state, [](char* p, float x) { return velk::format_E(p, x, 10, 3); });
}
BENCHMARK(BM_FormatE10_3Line);

// The whole path: fields into the file's buffer, the line end, the writes to /dev/null.
void BM_OutputFileF10_3Line(benchmark::State& state) {
  auto v = values();
  velk::OutputFile f;
  f.open("/dev/null", 1500);
  int l = 0;
  for (auto _ : state) {
    const float* row = v.data() + l * kFields;
    f.A("CORN").I(1, 5);
    for (int k = 0; k < kFields; ++k) f.F(row[k], 10, 3);
    f.end_line();
    l = (l + 1) % kLines;
  }
  state.SetItemsProcessed(state.iterations() * kFields);
}
BENCHMARK(BM_OutputFileF10_3Line);

}  // namespace
