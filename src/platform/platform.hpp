#pragma once
// What the operating system gives the model: input and output files, console, clock, errors.
#include "platform/fatal_error.hpp"
#include "platform/file_registry.hpp"
#include "platform/input_file.hpp"
#include "platform/output_file.hpp"
#include "platform/system.hpp"
