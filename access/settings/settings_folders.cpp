/*
 * Works out where settings, documents and pictures live and hands the paths out as strings or,
 * through the C forms at the end, as copies cut to a fixed buffer. Settings paths hang below the
 * user's configuration folder, the others below a KORVANE folder in the user's documents or
 * pictures. Some functions also create the folder, but a failure to do so is not reported by them:
 * the path comes back all the same.
 */
#include "settings/settings_folders.h"

#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/modules.h"
#include "port/paths.h"
#include "session/bundle_state.h"

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kPathRoom = 260;

void CopyOut(char* out, const std::string& path) {
  if (!out) return;
  // One byte is kept for the zero: a path of 259 bytes fits whole, one of 300 keeps its first 259.
  const std::size_t n = path.size() < kPathRoom ? path.size() : kPathRoom - 1;
  std::memcpy(out, path.data(), n);
  out[n] = '\0';
}

}  // namespace

namespace settings {

bool FolderExists(const std::string& folder) {
  std::error_code ec;
  return fs::is_directory(folder, ec);
}

bool MakeFolders(const std::string& folder) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  // Looks at the folder again because create_directories also returns false for a folder that
  // already exists.
  return FolderExists(folder);
}

std::string SettingsFolder() { return (port::ConfigHome() / kSettingsFolderLabel / "Capdeck").string(); }

std::string ConditionsFolder() { return SettingsFolder() + "/CONDITIONS"; }

std::string ModuleFolder() {
  const std::string module = GetModulePath();
  const std::size_t slash = module.rfind('/');
  // "/opt/app/tool" gives "/opt/app", "/tool" gives "/", and a bare "tool" gives the current
  // folder.
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : module.substr(0, slash);
}

std::string DefaultPath(int flag, bool create) {
  const std::string path = flag == 1 ? ConditionsFolder() : SettingsFolder();
  if (create) MakeFolders(path);
  return path;
}

// Flag 1 adds /CONDITIONS, flag 0 adds /Tenvora only under the legacy option, and other values
// give the KORVANE folder itself. Nothing is created here.
std::string UserDocumentsPath(int flag) {
  std::string path = (port::UserDir("XDG_DOCUMENTS_DIR", "Documents") / "KORVANE").string();
  if (flag == 1)
    path += "/CONDITIONS";
  else if (flag == 0 && HasOption(kOptionLegacyAcquire))
    path += "/Tenvora";
  return path;
}

std::string MadeUserDocumentsPath() {
  const std::string path = (port::UserDir("XDG_DOCUMENTS_DIR", "Documents") / "KORVANE").string();
  MakeFolders(path);
  return path;
}

std::string UserPicturesPath() {
  const std::string path = (port::UserDir("XDG_PICTURES_DIR", "Pictures") / "KORVANE").string();
  MakeFolders(path);
  return path;
}

}  // namespace settings

void MakeDafaultPathForMac(char* path, int flag) { CopyOut(path, settings::DefaultPath(flag, false)); }
void GetDefaultPath(char* path, int flag) { CopyOut(path, settings::DefaultPath(flag, true)); }
void GetUserDocumentsPath(char* path, int flag) { CopyOut(path, settings::UserDocumentsPath(flag)); }
void MakeUserDocumentsPath(char* path) { CopyOut(path, settings::MadeUserDocumentsPath()); }
void GetUserPicturesPath(char* path) { CopyOut(path, settings::UserPicturesPath()); }
