// The guideline snap distance from "config.txt".
#include "controllers/liveview/guideline_snap_range.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fstream>

#include "platform/debuglog.h"
#include "platform/modules.h"

namespace guideline {
namespace {

constexpr const char* kBundleFolder = "/Capdeck.app";
constexpr const char* kConfigName = "/config.txt";
constexpr const char* kKey = "magnetSnapRange=";
// A value that counts as not read.
constexpr long kUnread = -1;

// The decimal integer at the start of text (blanks and a sign first, anything after the digits
// ignored); false when there is none or it does not fit 32 bits.
bool ParseInteger(const std::string& text, long* value) {
  const char* start = text.c_str();
  char* end = nullptr;
  errno = 0;
  const long v = std::strtol(start, &end, 10);
  if (end == start || errno == ERANGE || v < INT_MIN || v > INT_MAX) return false;
  *value = v;
  return true;
}

}  // namespace

std::string SnapRangeConfigPath(const std::string& modulePath) {
  const std::size_t at = modulePath.rfind(kBundleFolder);
  return (at != std::string::npos ? modulePath.substr(0, at) : modulePath) + kConfigName;
}

double ReadSnapRange(std::istream& config) {
  std::string line;
  while (std::getline(config, line)) {
    const std::size_t at = line.find(kKey);
    if (at == std::string::npos) continue;
    long n = 0;
    if (!ParseInteger(line.substr(at + std::char_traits<char>::length(kKey)), &n)) {
      debugmsg("ifstream invalid_argument.");
      return kDefaultSnapRange;
    }
    debugmsg("config magnetSnapRange=[%d]", static_cast<int>(n));
    return n == kUnread ? kDefaultSnapRange : static_cast<double>(n) * 0.5;
  }
  debugmsg("config error.");
  return kDefaultSnapRange;
}

double LoadSnapRange() {
  const char* module = GetModulePath();
  const std::string path = SnapRangeConfigPath(module != nullptr ? module : "");
  debugmsg("config path[%s]", path.c_str());
  std::ifstream config(path);
  if (!config) {
    debugmsg("ifstream failed.");
    return kDefaultSnapRange;
  }
  return ReadSnapRange(config);
}

}  // namespace guideline
