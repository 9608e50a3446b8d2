// The velk program with the readers' field log on: the first argument names the log file. Only
// the test that walks the readers' range tables runs it.
#include "platform/input_file.hpp"
#include "run_control/run_control.hpp"

int main(int argc, char** argv) {
  if (argc < 2 || !velk::start_field_log(argv[1])) return 2;
  return velk::main_program();
}
