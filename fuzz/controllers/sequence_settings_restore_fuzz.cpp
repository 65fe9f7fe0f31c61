// Any bytes as the whole settings file, restored into the bracketing controller and its
// time-lapse: whatever the file holds, what comes back is a setting the cells offer, so no series
// or interval is planned from anything else.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "controllers/property_register.h"
#include "controllers/sequences/kvt_ctrl_sequential_shooting.h"

namespace {

// One folder for the run, made at the first input and removed at exit.
struct SettingsFolder {
  std::filesystem::path path;
  SettingsFolder() {
    std::string name = (std::filesystem::temp_directory_path() / "capdeck-fuzz-XXXXXX").string();
    if (mkdtemp(name.data()) == nullptr) std::abort();
    path = name;
    PropertyRegister::SetFolderSource([name](std::string& settings, std::string& older) {
      settings = name;
      older.clear();
      return true;
    });
  }
  ~SettingsFolder() {
    PropertyRegister::SetFolderSource(nullptr);
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

const std::filesystem::path& Folder() {
  static const SettingsFolder folder;
  return folder.path;
}

void Check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  {
    std::ofstream file(Folder() / PropertyRegister::kFileName, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  KVTCtrlSequentialShooting c;
  c.PropertyRegisterRestore();

  const int step = c.GetExposureBKTShootStep(), count = c.GetExposureBKTShootCnt();
  Check(c.GetExposureBKTShootOrder() >= 0 && c.GetExposureBKTShootOrder() <= 2);
  Check(step >= 0 && step <= 2);
  Check(count >= 3 && count <= bracketing::MostExposureShots(step) && count % 2 == 1);
  Check(c.CalculateExposureBKTShootingCount(10, 0, 40, 5, 0, 10, 1) <= count);

  const KVTCtrlTimelapse& t = c.TimelapseControl();
  Check(t.getHour() >= 0 && t.getHour() <= 24 && t.getMinute() >= 0 && t.getMinute() <= 59 && t.getSecond() >= 0 &&
        t.getSecond() <= 59);
  const long seconds = t.getHour() * 3600L + t.getMinute() * 60L + t.getSecond();
  Check(seconds >= 1 && seconds <= 24 * 3600L);
  Check(t.getCount() == CIntervalEventControl::kEndless || (t.getCount() >= 1 && t.getCount() <= 999));
  return 0;
}
