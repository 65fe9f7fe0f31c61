#include "port/bundle.h"

#include <dlfcn.h>
#include <plist/plist.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace port {

Bundle::Bundle(fs::path path) : path_(std::move(path)) {}

Bundle::~Bundle() { Unload(); }

std::unique_ptr<Bundle> Bundle::Create(const fs::path& path) {
  std::error_code ec;
  if (path.empty() || !fs::exists(path, ec)) return nullptr;
  return std::unique_ptr<Bundle>(new Bundle(path));
}

fs::path Bundle::ExecutablePath() const {
  std::error_code ec;
  if (!fs::is_directory(path_, ec)) return path_;
  const fs::path contents = path_ / "Contents";
  if (auto name = InfoString("CFBundleExecutable")) {
    fs::path exe = contents / "MacOS" / *name;
    // The executable name comes from a file: it must stay a plain name inside the bundle.
    if (fs::path(*name).filename() == fs::path(*name)) return exe;
  }
  return contents / "MacOS" / path_.stem();
}

fs::path Bundle::ResourcesPath() const {
  std::error_code ec;
  if (!fs::is_directory(path_, ec)) return path_.parent_path();
  return path_ / "Contents" / "Resources";
}

std::optional<fs::path> Bundle::ResourcePath(const std::string& name) const {
  if (name.empty() || fs::path(name).filename() != fs::path(name)) return std::nullopt;
  fs::path p = ResourcesPath() / name;
  std::error_code ec;
  if (!fs::exists(p, ec)) return std::nullopt;
  return p;
}

std::optional<std::string> Bundle::InfoString(const char* key) const {
  return PlistString(path_ / "Contents" / "Info.plist", key);
}

bool Bundle::LoadExecutable() {
  if (handle_) return true;
  const fs::path exe = ExecutablePath();
  dlerror();
  handle_ = ::dlopen(exe.c_str(), RTLD_LAZY | RTLD_LOCAL);
  if (!handle_) {
    const char* e = dlerror();
    load_error_ = e ? e : "cannot load " + exe.string();
    return false;
  }
  load_error_.clear();
  return true;
}

void Bundle::Unload() {
  if (handle_) {
    ::dlclose(handle_);
    handle_ = nullptr;
  }
}

void* Bundle::FunctionNamed(const char* name) {
  if (!name || !LoadExecutable()) return nullptr;
  return ::dlsym(handle_, name);
}

fs::path MainBundlePath() {
  if (const char* env = std::getenv("CAPDECK_MAIN_BUNDLE"); env && *env) return fs::path(env);
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return fs::current_path(ec);
  fs::path macos = exe.parent_path();
  fs::path contents = macos.parent_path();
  if (macos.filename() == "MacOS" && contents.filename() == "Contents") return contents.parent_path();
  return macos;
}

std::unique_ptr<Bundle> MainBundle() { return Bundle::Create(MainBundlePath()); }

std::optional<fs::path> ModuleFileContaining(const void* address) {
  Dl_info info{};
  if (!address || ::dladdr(address, &info) == 0 || !info.dli_fname) return std::nullopt;
  std::error_code ec;
  fs::path p = fs::weakly_canonical(fs::path(info.dli_fname), ec);
  return ec ? fs::path(info.dli_fname) : p;
}

std::optional<std::string> PlistString(const fs::path& file, const char* key) {
  constexpr std::uintmax_t kMaxPlist = 4u << 20;  // an Info.plist is small; refuse anything odd
  std::error_code ec;
  const auto size = fs::file_size(file, ec);
  if (ec || size == 0 || size > kMaxPlist || !key) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.empty()) return std::nullopt;
  plist_t root = nullptr;
  plist_from_memory(bytes.data(), static_cast<uint32_t>(bytes.size()), &root);
  if (!root) return std::nullopt;
  std::optional<std::string> out;
  if (plist_get_node_type(root) == PLIST_DICT) {
    plist_t node = plist_dict_get_item(root, key);
    if (node && plist_get_node_type(node) == PLIST_STRING) {
      char* s = nullptr;
      plist_get_string_val(node, &s);
      if (s) {
        out = std::string(s);
        std::free(s);
      }
    }
  }
  plist_free(root);
  return out;
}

}  // namespace port
