#include "loader/front_location.h"

#include <dlfcn.h>
#include <strings.h>

#include "port/bundle.h"

namespace fs = std::filesystem;

namespace front {
namespace {

constexpr const char* KV_SDK_LIB_NAME = "ZAMOAPI.bundle";
constexpr const char* kDataFileName = "ZSDK.DAT";

void Anchor() {}

}  // namespace

fs::path FrontExecutablePath() {
  Dl_info info{};
  if (::dladdr(reinterpret_cast<const void*>(&Anchor), &info) == 0 || !info.dli_fname) return {};
  return fs::path(info.dli_fname);
}

fs::path FrontBundlePath() {
  const fs::path exe = FrontExecutablePath();
  if (exe.empty()) return {};
  return exe.parent_path().parent_path().parent_path();
}

SearchPlaces PlacesFor(const std::string& name, bool has_front_reference) {
  SearchPlaces places;
  if (name.empty() || fs::path(name).filename() != fs::path(name)) return places;
  if (has_front_reference) {
    const fs::path bundle = FrontBundlePath();
    if (!bundle.empty()) places.candidates.push_back(bundle.parent_path() / name);
    places.final_first = true;
    return places;
  }
  if (auto main = port::MainBundle()) {
    if (auto resource = main->ResourcePath(name)) places.candidates.push_back(*resource);
  }
  const fs::path exe = FrontExecutablePath();
  if (!exe.empty()) places.candidates.push_back(exe.parent_path() / ".." / ".." / ".." / name);
  return places;
}

fs::path DataFilePath(bool has_front_reference) {
  if (has_front_reference) {
    const fs::path bundle = FrontBundlePath();
    return bundle.empty() ? fs::path() : bundle.parent_path() / kDataFileName;
  }
  if (auto main = port::MainBundle()) {
    if (auto resource = main->ResourcePath(kDataFileName)) return *resource;
  }
  return {};
}

bool CheckLibName(bool has_front_reference) {
  if (!has_front_reference) return false;
  const fs::path bundle = FrontBundlePath();
  return !bundle.empty() && ::strcasecmp(bundle.filename().c_str(), KV_SDK_LIB_NAME) == 0;
}

}  // namespace front
