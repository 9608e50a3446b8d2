#pragma once
// Climate: measured and generated weather, random streams, sub-daily rainfall.
// What the other subsystems may call.

namespace velk {

// Called by run control: the measured climate files opened at start-up, the weather-stream
// seeding (forecast start and between passes) and the day's climate of every HRU.
void open_climate_files();
void init_weather_random_seeds();
void update_daily_climate();

}  // namespace velk
