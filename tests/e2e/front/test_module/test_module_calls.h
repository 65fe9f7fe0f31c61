#pragma once
// What the test module records; read by the end-to-end test through TESTMODULE_Calls().
#include <cstdint>

struct TestModuleCalls {
  long inits = 0;
  long exits = 0;
  char** init_handle = nullptr;
  void* init_instance = nullptr;
  char** exit_handle = nullptr;
  long calls = 0;
  char last_function[64] = {};
  char** last_handle = nullptr;
  long last_arg_count = -1;
  int64_t last_args[10] = {};
  long sharpness = 0;
};
