#pragma once
// A test application folder that holds the real deliverables (by link, under their own names) the
// test chooses, with $CAPDECK_MAIN_BUNDLE pointing at it, and the SDK front loaded from it by path
// as the camera access bundle loads it. Each test case runs in its own process.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "scoped_temp_dir.h"

namespace fs = std::filesystem;

typedef char** Handle;

struct FrontApi {
  long (*Init)(void*);
  long (*Exit)();
  long (*GetErrorNumber)(Handle, long*, long*);
  long (*SetCmdTimeout)(long);
  long (*Detect)(long, char*, char*, long*);
  long (*Append)(long, char*, char*, long*, void*);
  long (*Detect_Logo)(char*, char*, long, long*);
  long (*GetSerialNo)(long, char*, char*);
  long (*Open)(long, Handle*, long (*)(Handle, long, unsigned long), unsigned long);
  long (*OpenEx)(char*, Handle*, long*, char*);
  long (*Close)(Handle);
  long (*PowerOFF)(Handle);
  long (*CapProp)(Handle, long, long, ...);
  long (*SetProp)(Handle, long, long, ...);
  long (*GetProp)(Handle, long, long, ...);
  long (*GetModelDependentAPIInfo)(Handle, long, char*, long*, char*);
};

class FrontApp {
 public:
  explicit FrontApp(const std::vector<std::string>& deliverables) : dir_("capdeck-front"), root_(dir_.path()) {
    if (!dir_.made()) ADD_FAILURE() << "no temporary folder for the application";
    resources_ = root_ / "Test.app" / "Contents" / "Resources";
    fs::create_directories(resources_);
    fs::create_directories(root_ / "run");
    for (const auto& name : deliverables) {
      if (name == "ZAMOAPI.bundle")
        LinkFront();
      else
        Link(fs::path(CAPDECK_RESOURCES) / name, name);
    }
    ::setenv("CAPDECK_MAIN_BUNDLE", (root_ / "Test.app").c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", (root_ / "run").c_str(), 1);
    ::unsetenv("CAPDECK_USB_SIMLINK");
  }
  // The folder goes after the front is unloaded.
  ~FrontApp() {
    if (handle_) ::dlclose(handle_);
  }

  void Link(const fs::path& target, const std::string& name) { fs::create_symlink(target, resources_ / name); }
  // The front's folders are real, so that "../../.." from its executable stays in this folder;
  // only its files are links.
  void LinkFront() {
    const fs::path real = fs::path(CAPDECK_RESOURCES) / "ZAMOAPI.bundle" / "Contents";
    const fs::path contents = resources_ / "ZAMOAPI.bundle" / "Contents";
    fs::create_directories(contents / "MacOS");
    fs::create_symlink(real / "Info.plist", contents / "Info.plist");
    fs::create_symlink(real / "MacOS" / "ZAMOAPI", contents / "MacOS" / "ZAMOAPI");
  }
  const fs::path& Resources() const { return resources_; }
  const fs::path& Root() const { return root_; }

  // Loads the front from the application folder; false when it or a name is missing.
  bool Load(FrontApi& api) {
    const fs::path exe = resources_ / "ZAMOAPI.bundle" / "Contents" / "MacOS" / "ZAMOAPI";
    handle_ = ::dlopen(exe.c_str(), RTLD_LAZY | RTLD_LOCAL);
    if (!handle_) return false;
    bool all = true;
    auto bind = [&](auto& slot, const char* name) {
      slot = reinterpret_cast<std::remove_reference_t<decltype(slot)>>(::dlsym(handle_, name));
      all = all && slot;
    };
    bind(api.Init, "ZSDK_Init");
    bind(api.Exit, "ZSDK_Exit");
    bind(api.GetErrorNumber, "ZSDK_GetErrorNumber");
    bind(api.SetCmdTimeout, "ZSDK_SetCmdTimeout");
    bind(api.Detect, "ZSDK_Detect");
    bind(api.Append, "ZSDK_Append");
    bind(api.Detect_Logo, "ZSDK_Detect_Logo");
    bind(api.GetSerialNo, "ZSDK_GetSerialNo");
    bind(api.Open, "ZSDK_Open");
    bind(api.OpenEx, "ZSDK_OpenEx");
    bind(api.Close, "ZSDK_Close");
    bind(api.PowerOFF, "ZSDK_PowerOFF");
    bind(api.CapProp, "ZSDK_CapProp");
    bind(api.SetProp, "ZSDK_SetProp");
    bind(api.GetProp, "ZSDK_GetProp");
    bind(api.GetModelDependentAPIInfo, "ZSDK_GetModelDependentAPIInfo");
    return all;
  }
  void* Library() const { return handle_; }
  // The reference the camera access bundle passes: the loaded front's own handle.
  void* Reference() const { return handle_; }

 private:
  ScopedTempDir dir_;
  fs::path root_, resources_;
  void* handle_ = nullptr;
};

// The pair ZSDK_GetErrorNumber reports.
struct ErrorPair {
  long api = 0, number = 0;
  bool operator==(const ErrorPair&) const = default;
};
inline std::ostream& operator<<(std::ostream& o, const ErrorPair& p) {
  return o << std::hex << "{api 0x" << p.api << ", error 0x" << p.number << "}";
}
inline ErrorPair LastError(const FrontApi& api, Handle h = nullptr) {
  ErrorPair p;
  api.GetErrorNumber(h, &p.api, &p.number);
  return p;
}
