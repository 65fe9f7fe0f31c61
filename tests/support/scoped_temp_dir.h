#pragma once
// A folder of the test's own under the system's temporary folder, made fresh (mode 0700, a name no
// other process has) and removed with all it holds when the guard goes: at the end of the test,
// after a failed ASSERT, or when the fixture that owns it is torn down after a failed SetUp. Kept
// short, so socket paths inside it fit: "<prefix>-XXXXXX".
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

class ScopedTempDir {
 public:
  explicit ScopedTempDir(const std::string& prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~ScopedTempDir() { Remove(path_); }
  ScopedTempDir(const ScopedTempDir&) = delete;
  ScopedTempDir& operator=(const ScopedTempDir&) = delete;

  // Empty when the folder could not be made.
  const std::filesystem::path& path() const { return path_; }
  bool made() const { return !path_.empty(); }

  // Removes a tree without throwing, folders a test made unwritable or unreadable included.
  static void Remove(const std::filesystem::path& root) {
    namespace fs = std::filesystem;
    if (root.empty()) return;
    std::error_code ec;
    if (!fs::is_directory(fs::symlink_status(root, ec))) {
      fs::remove(root, ec);
      return;
    }
    fs::permissions(root, fs::perms::owner_all, fs::perm_options::add, ec);
    for (auto it = fs::recursive_directory_iterator(root, fs::directory_options::skip_permission_denied, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
      std::error_code ignored;
      if (it->is_directory(ignored) && !it->is_symlink(ignored))
        fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    }
    fs::remove_all(root, ec);
  }

 private:
  std::filesystem::path path_;
};
