#include <sys/stat.h>

#include <cstdio>
#include <ctime>
#include <string>

#include "core/platform_dependent_for_mac.h"
#include "port/bundle.h"
#include "port/clock.h"
#include "port/runloop.h"

namespace {
constexpr unsigned kStepMs = 10;
}

bool CToolUtilityForMac::GetVersionString(void* bundleRef, char* out, unsigned outSize, char* outPath,
                                          unsigned pathSize) {
  auto* bundle = static_cast<port::Bundle*>(bundleRef);
  std::string version;
  int year = 0, month = 0, day = 0;
  std::string location;
  if (bundle) {
    version = bundle->InfoString("CFBundleShortVersionString").value_or("");
    if (version.size() > 255) version.resize(255);
    const std::filesystem::path exe = bundle->ExecutablePath();
    location = "file://" + exe.string();
    struct stat st {};
    if (::stat(exe.c_str(), &st) == 0) {
      std::tm tm{};
      if (::localtime_r(&st.st_mtime, &tm)) {
        year = tm.tm_year + 1900;
        month = tm.tm_mon + 1;
        day = tm.tm_mday;
      }
    }
  }
  if (out && outSize > 0) std::snprintf(out, outSize, "%s %04d/%02d/%02d", version.c_str(), year, month, day);
  if (outPath && pathSize > 0) std::snprintf(outPath, pathSize, "%s", location.c_str());
  return true;
}

void CToolUtilityForMac::Wait(unsigned ms) {
  const bool onMain = port::IsMainThread();
  for (unsigned elapsed = 0; elapsed < ms; elapsed += kStepMs) {
    if (onMain) port::RunMainLoopSlice(kStepMs);
    else port::sleep_ms(kStepMs);
  }
}

void CToolUtilityForMac::WaitSub(unsigned ms) {
  for (unsigned elapsed = 0; elapsed < ms; elapsed += kStepMs) port::sleep_ms(kStepMs);
}
