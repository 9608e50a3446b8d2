#pragma once
// What the urban stormwater devices of a subbasin share within one day: the step records of one
// device (inflow, drain outflow and bypass, or for a retention-irrigation basin inflow, bypass
// and pumped), as depths (mm over the subbasin) and as sediment masses (t). A device stands on
// the subbasin's HRUs: the rain on it is theirs, so it takes in only the runoff sent to it.
#include <cstdint>

namespace velk {

// Steps a day can hold (one-minute steps).
constexpr int32_t kMaxDeviceSteps = 1440;

struct DeviceRecord {
  float in[kMaxDeviceSteps + 1];
  float out[kMaxDeviceSteps + 1];  // drain outflow, or the water pumped from a basin
  float bypass[kMaxDeviceSteps + 1];
  float evaporated;  // water the device lost to the air over the day (m3)
  float seeped;      // water the device let into the ground over the day (m3)
};

// The day of one device over steps 1..n of subbasin s (area `subbasin_ha`), unit or basin k.
void route_sedfil_basin(int32_t s, int32_t k, int32_t n, float subbasin_ha, DeviceRecord& water,
                        DeviceRecord& sediment);
void settle_and_filter_sediment(int32_t s, int32_t k, int32_t n, float subbasin_ha,
                                DeviceRecord& water, DeviceRecord& sediment);
void route_ri_basin(int32_t s, int32_t k, int32_t n, float subbasin_ha, DeviceRecord& water,
                    DeviceRecord& sediment);
// What retention-irrigation basin k of subbasin s loses in one step (m3): seepage by its rate and
// area, evaporation by its factor of the subbasin's potential evapotranspiration of the day before,
// the last value known when the day's pumping plan waters the HRUs.
struct RiStepLosses {
  float evaporation, seepage;
};
RiStepLosses ri_step_losses(int32_t s, int32_t k);
// One step of a basin holding `v` m3 after its inflow: `planned` is pumped first (at most what it
// holds), then seepage and evaporation take at most what is left. The pumping plan and the
// basin's routing step with it, so the basin pumps exactly what the plan gave the HRUs.
struct RiStep {
  float pumped, seeped, evaporated, left;
};
RiStep ri_drawdown(float v, float planned, RiStepLosses losses);
// The device that starts in `start_year` and `start_month` operates in the current month.
bool urban_device_operating(float start_year, float start_month);
// A subbasin whose last rain lies 96 hours or more back at step n leaves its devices as they
// stand: nothing flows through them, nothing is pumped.
bool urban_devices_idle(int32_t s, int32_t n);
// Flow (m3/s) through a drain pipe of diameter `diameter_mm` under `head_mm` above its centre.
float orifice_outflow(float diameter_mm, float head_mm);

}  // namespace velk
