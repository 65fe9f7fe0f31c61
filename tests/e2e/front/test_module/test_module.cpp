// Test double of a model-family module (the real KV0022API is a separately built deliverable).
// It exports the five front hooks and a few SDK_ functions that only record how they were
// called, so a test can see what the front's routing handed over.
#include <cstdint>
#include <cstring>

#include "port/export.h"
#include "test_module_calls.h"

namespace {

struct Row {
  long api_code;
  const char* name;
  const char* signature;
};

constexpr Row kApiInfo[] = {
    {0x2181, "SDK_CapSharpness", "Cpp"},
    {0x2103, "SDK_SetSharpness", "Sl"},
    {0x2104, "SDK_GetSharpness", "Gp"},
    {0x3301, "SDK_StartLiveView", "A"},
    {0x2999, "SDK_NotExportedHere", "Gp"},  // listed but not exported: the front must refuse it
};

TestModuleCalls g_calls;

void Record(const char* function, char** handle, long count, const int64_t* args) {
  std::strncpy(g_calls.last_function, function, sizeof g_calls.last_function - 1);
  g_calls.last_handle = handle;
  g_calls.last_arg_count = count;
  for (long i = 0; i < count; ++i) g_calls.last_args[i] = args[i];
  ++g_calls.calls;
}

void CopyText(char* out, const char* text) {
  std::memset(out, 0, 256);
  std::strncpy(out, text, 255);
}

}  // namespace

CAPDECK_EXPORT TestModuleCalls* TESTMODULE_Calls() { return &g_calls; }

CAPDECK_EXPORT long ZSDK_InitByZSDK(char** handle, void* instance) {
  g_calls.init_handle = handle;
  g_calls.init_instance = instance;
  ++g_calls.inits;
  return 0;
}

CAPDECK_EXPORT long ZSDK_ExitByZSDK(char** handle, void*) {
  g_calls.exit_handle = handle;
  ++g_calls.exits;
  return 0;
}

CAPDECK_EXPORT long ZSDK_APICode2APIInfo(long api_code, char* name, long* arg_count, char* signature) {
  for (const Row& row : kApiInfo) {
    if (row.api_code != api_code) continue;
    if (name) CopyText(name, row.name);
    if (arg_count) *arg_count = static_cast<long>(std::strlen(row.signature)) - 1;
    if (signature) CopyText(signature, row.signature);
    return 0;
  }
  if (name) std::memset(name, 0, 256);
  if (arg_count) *arg_count = 0;
  if (signature) std::memset(signature, 0, 256);
  return -1;
}

CAPDECK_EXPORT long ZSDK_PropChangedNotify(char**, const void*, void** out) {
  if (out) *out = nullptr;
  return 0;
}

#ifndef TEST_MODULE_WITHOUT_CHANGED_PROPERTY
CAPDECK_EXPORT long ZSDK_GetChangedProperty(char**, void*, void*) { return 0; }
#endif

CAPDECK_EXPORT long SDK_CapSharpness(char** handle, long* count, long* values) {
  const int64_t args[] = {reinterpret_cast<int64_t>(count), reinterpret_cast<int64_t>(values)};
  Record("SDK_CapSharpness", handle, 2, args);
  if (!count) return -1;
  const long available[] = {-2, 0, 2};
  if (values) {
    for (long i = 0; i < *count && i < 3; ++i) values[i] = available[i];
  }
  *count = 3;
  return 0;
}

CAPDECK_EXPORT long SDK_SetSharpness(char** handle, long value) {
  const int64_t args[] = {value};
  Record("SDK_SetSharpness", handle, 1, args);
  g_calls.sharpness = value;
  return 0;
}

CAPDECK_EXPORT long SDK_GetSharpness(char** handle, long* value) {
  const int64_t args[] = {reinterpret_cast<int64_t>(value)};
  Record("SDK_GetSharpness", handle, 1, args);
  if (!value) return -1;
  *value = g_calls.sharpness;
  return 0;
}

CAPDECK_EXPORT long SDK_StartLiveView(char** handle) {
  Record("SDK_StartLiveView", handle, 0, nullptr);
  return 0;
}
