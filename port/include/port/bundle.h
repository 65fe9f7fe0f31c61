#pragma once
// Bundles and loadable libraries by path, in the macOS folder shape:
//   X.bundle/Contents/MacOS/X, X.bundle/Contents/Info.plist, X.app/Contents/Resources/...
// A plain file (for example "QLNPTP.dylib") is a bundle whose executable is the file itself.
// Every load is RTLD_LAZY | RTLD_LOCAL so each deliverable keeps its own symbols.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace port {

class Bundle {
 public:
  // Like its platform twin, creating a bundle succeeds for any existing path even when its
  // executable will not load; nullptr only when nothing exists there.
  static std::unique_ptr<Bundle> Create(const std::filesystem::path& path);
  ~Bundle();
  Bundle(const Bundle&) = delete;
  Bundle& operator=(const Bundle&) = delete;

  bool LoadExecutable();
  bool IsLoaded() const { return handle_ != nullptr; }
  void Unload();
  // Loads the executable first when needed; nullptr when it cannot be loaded or has no such name.
  void* FunctionNamed(const char* name);
  // The loader's message of the last failed load, for logs.
  const std::string& LoadError() const { return load_error_; }

  const std::filesystem::path& Path() const { return path_; }
  std::filesystem::path ExecutablePath() const;
  std::filesystem::path ResourcesPath() const;
  // A file or folder in the bundle's resources, when it exists.
  std::optional<std::filesystem::path> ResourcePath(const std::string& name) const;
  // A string value of the bundle's Info.plist (CFBundleShortVersionString, ...).
  std::optional<std::string> InfoString(const char* key) const;

 private:
  explicit Bundle(std::filesystem::path path);
  std::filesystem::path path_;
  void* handle_ = nullptr;
  std::string load_error_;
};

// The application folder (X.app): $CAPDECK_MAIN_BUNDLE when set (tests), else derived from the
// running executable (X.app/Contents/MacOS/X), else the executable's folder.
std::filesystem::path MainBundlePath();
std::unique_ptr<Bundle> MainBundle();

// The file of the loaded object (program or shared object) that contains address.
std::optional<std::filesystem::path> ModuleFileContaining(const void* address);

// Reads a string key of a property-list file (XML or binary).
std::optional<std::string> PlistString(const std::filesystem::path& file, const char* key);

}  // namespace port
