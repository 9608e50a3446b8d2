/*
 * Hands the whole run to velk::main_program and returns its result.
 */
#include "run_control/run_control.hpp"

int main() { return velk::main_program(); }
