// The save commands: a storage column written every day as loads (readable again by a daily
// record command) or as a flow rate and concentrations.
#include <cstdint>

#include "model_state/model_state.hpp"
#include "platform/file_registry.hpp"
#include "routing/reach_internal.hpp"
#include "routing/record_layout.hpp"
#include "routing/routing.hpp"

namespace velk {

namespace {

constexpr int32_t slot_count = 33;
constexpr int save_kind = 40;
constexpr int concentration_kind = 50;
constexpr int concentration_value_count = 19;

// A column's 33 slots (index 1..33) copied out of the daily or a step column.
struct Column {
  float x[slot_count + 1] = {};
};

Column daily_column(int32_t o) {
  Column c;
  for (int32_t k = 1; k <= slot_count; ++k) c.x[k] = route_store(k, o);
  return c;
}

// A step without a temperature of its own (a reach's or a reservoir's steps hold 0) carries the
// storage's water of the day: it is at the storage's day temperature.
float step_temperature_or_day(int32_t o, int32_t s) {
  const float own = route_store_step(1, o, s);
  return own != 0.0f ? own : route_store(1, o);
}

Column step_column(int32_t o, int32_t s) {
  Column c;
  for (int32_t k = 1; k <= slot_count; ++k) c.x[k] = route_store_step(k, o, s);
  c.x[1] = step_temperature_or_day(o, s);
  return c;
}

// The 18 values of a save line and the temperature.
void write_save_values(OutputFile& out, const Column& c, bool dated) {
  for (int i = 0; i < record_value_count; ++i) {
    out.E(c.x[record_value_slot[i]], 11, 5);
    if (dated)
      out.X(1);
    else
      out.A(",");
  }
  out.F(c.x[1], 11, 1).end_line();
}

// Flow (m3/s over `seconds`) and concentrations of a column holding W m3; bacteria of a daily
// column are concentrations already, those of a step column amounts.
void concentration_values(const Column& c, float seconds, bool step, float (&v)[19]) {
  const float w = c.x[2];
  v[0] = w / seconds;
  v[1] = c.x[3] * 1000000.0f / w;
  constexpr int32_t per_kg_slots[] = {4, 5, 6, 14, 15, 7, 16, 17};
  for (int i = 0; i < 8; ++i) v[2 + i] = c.x[per_kg_slots[i]] * 1000.0f / w;
  v[10] = c.x[13] * 1000000.0f / w;
  v[11] = c.x[11] / (1000.0f * w);
  v[12] = c.x[12] / (1000.0f * w);
  v[13] = step ? c.x[18] / (1000.0f * w) : c.x[18];
  v[14] = step ? c.x[19] / (1000.0f * w) : c.x[19];
  for (int i = 0; i < 3; ++i) v[15 + i] = c.x[20 + i] * 1000.0f / w;
  v[18] = c.x[1];
}

void write_concentrations(OutputFile& out, const float (&v)[19]) {
  for (float value : v) out.X(1).E(value, 10, 3);
  out.end_line();
}

// Under sub-daily routing the day's concentrations come from the sums of the step columns
// (bacteria keep the daily column's concentrations); the storage itself is left as it is.
Column day_from_steps(int32_t o) {
  const Column daily = daily_column(o);
  Column c;
  const int32_t steps = routing_step_count();
  for (int32_t s = 1; s <= steps; ++s) c.x[2] += route_store_step(2, o, s);
  if (c.x[2] <= 0.1f) return c;
  float heat = 0.0f;
  for (int32_t s = 1; s <= steps; ++s) {
    heat += route_store_step(2, o, s) * step_temperature_or_day(o, s);
    for (int32_t k = 3; k <= slot_count; ++k) c.x[k] += route_store_step(k, o, s);
  }
  c.x[1] = heat / c.x[2];
  c.x[18] = daily.x[18];
  c.x[19] = daily.x[19];
  return c;
}

}  // namespace

void write_save_record() {
  const int32_t n = command_num1;
  if (n < 1 || n > 10) return;
  OutputFile* out = find_output(FileKey{save_kind, n});
  if (out == nullptr) return;
  const int32_t o = command_out_store;
  const bool dated = command_num3 == 0;
  if (rainfall_runoff_routing_option == 3 && command_num2 == 1) {
    const int32_t steps = routing_step_count();
    for (int32_t s = 1; s <= steps; ++s) {
      if (dated) out->X(1).I(day_of_year, 3).X(1).I(current_year, 4).X(1).I(s - 1, 2).X(1);
      write_save_values(*out, step_column(o, s), dated);
    }
    return;
  }
  if (dated) out->X(1).I(day_of_year, 3).X(1).I(current_year, 4).X(4);
  write_save_values(*out, daily_column(o), dated);
}

void write_saveconc_record() {
  const int32_t n = command_num1;
  if (n < 1 || n > 50) return;
  OutputFile* out = find_output(FileKey{concentration_kind, n});
  if (out == nullptr) return;
  const int32_t o = command_out_store;
  float v[concentration_value_count] = {};
  if (rainfall_runoff_routing_option == 3 && command_num2 == 1) {
    const int32_t steps = routing_step_count();
    const float seconds = 60.0f * static_cast<float>(step_minutes);
    for (int32_t s = 1; s <= steps; ++s) {
      const Column c = step_column(o, s);
      for (float& value : v) value = 0.0f;
      if (c.x[2] > 0.001f && seconds > 0.0f) concentration_values(c, seconds, true, v);
      if (year_index <= skip_years) continue;
      out->X(1).I(current_year, 4).X(2).I(day_of_year, 3).X(1).I(s - 1, 4);
      write_concentrations(*out, v);
    }
    return;
  }
  const Column c = rainfall_runoff_routing_option == 3 ? day_from_steps(o) : daily_column(o);
  if (c.x[2] > 0.1f) concentration_values(c, 86400.0f, false, v);
  out->X(1).I(current_year, 4).X(2).I(day_of_year, 3).X(3).A("   0", 4);
  write_concentrations(*out, v);
}

}  // namespace velk
