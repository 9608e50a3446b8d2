#pragma once
// Run control: the program's entry, passes, the year and day loop.

namespace velk {

// The whole run; returns the process exit status (0 normal end, 1 fatal error).
int main_program();

}  // namespace velk
