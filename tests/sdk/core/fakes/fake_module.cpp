// A fake model-family module: the front hooks as no-ops that accept their calls, one API row.
#include <cstring>

#define FAKE_EXPORT extern "C" __attribute__((visibility("default")))

FAKE_EXPORT long ZSDK_InitByZSDK(char**, void*) { return 0; }
FAKE_EXPORT long ZSDK_ExitByZSDK(char**, void*) { return 0; }
FAKE_EXPORT long ZSDK_APICode2APIInfo(long apiCode, char* name, long* argCount, char* signature) {
  if (apiCode != 0x2101) {
    if (name) std::memset(name, 0, 256);
    if (argCount) *argCount = 0;
    if (signature) std::memset(signature, 0, 256);
    return -1;
  }
  if (name) std::strcpy(name, "SDK_SetImageSize");
  if (argCount) *argCount = 1;
  if (signature) std::strcpy(signature, "Sl");
  return 0;
}
FAKE_EXPORT long SDK_SetImageSize(char**, long) { return 0; }
