// ReadProperty over any bytes in the user's settings file and shortcut file.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "access/korvanelr_property.h"
#include "platform/modules.h"
#include "settings/settings_files.h"
#include "settings/settings_folders.h"

namespace fs = std::filesystem;

namespace {

// The static is initialised once per process, so the folder, the environment and the module path
// are set on the first input and kept for the rest.
const fs::path& Home() {
  static const fs::path home = [] {
    fs::path h = fs::temp_directory_path() / ("fuzz-access-" + std::to_string(::getpid()));
    fs::create_directories(h / "module");
    ::setenv("HOME", h.c_str(), 1);
    ::unsetenv("XDG_CONFIG_HOME");
    SetModulePath((h / "module" / "KorvaneLR_Pro.bundle").c_str());
    return h;
  }();
  return home;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Called for its side effects, which must be in place before the settings folder is looked up.
  Home();
  const fs::path conditions = settings::ConditionsFolder();
  fs::create_directories(conditions);
  // The first byte chooses the file the rest goes to.
  const char* name = size > 0 && (data[0] & 1) ? "Shortcut.plist" : "settings.plist";
  {
    // The enclosing block closes the stream, so the data is on file before ReadProperty runs. A
    // one-byte input leaves an empty file.
    std::ofstream out(conditions / name, std::ios::binary | std::ios::trunc);
    if (size > 1) out.write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
  }
  // Starts zeroed, so a last byte that is not zero below can only come from ReadProperty.
  _KORVANELR_PROPERTY record{};
  ReadProperty(&record);
  // Every text field ends inside itself.
  if (record.StorageSavePath[sizeof record.StorageSavePath - 1] != '\0') std::abort();
  if (record.CameraIPAddress[sizeof record.CameraIPAddress - 1] != '\0') std::abort();
  for (const ShortcutInfo& e : record.shortcuts) {
    if (e.name[sizeof e.name - 1] != '\0') std::abort();
    if (e.defaultKey[sizeof e.defaultKey - 1] != '\0') std::abort();
    if (e.key[sizeof e.key - 1] != '\0') std::abort();
  }
  // Otherwise the next input, if it chose the other name, would be read together with this one.
  fs::remove(conditions / name);
  return 0;
}
