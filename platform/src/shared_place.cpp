#include "platform/shared_place.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace platform {
namespace {

bool IsPrivate(const struct stat& st) {
  return S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

struct SplitPath {
  std::string folder;
  std::string name;
};

SplitPath Split(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return {".", path};
  return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

// The folder itself, opened without following a link, when it is private; the names inside are
// then reached through this descriptor, so the folder cannot be swapped for a link meanwhile.
UniqueFd OpenPrivateFolder(const std::string& folder) {
  if (folder.empty()) return UniqueFd();
  UniqueFd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  struct stat st {};
  if (!dir || ::fstat(dir.get(), &st) != 0 || !IsPrivate(st)) return UniqueFd();
  return dir;
}

}  // namespace

UniqueFd::~UniqueFd() {
  if (fd_ >= 0) ::close(fd_);
}

UniqueFd& UniqueFd::operator=(UniqueFd&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = other.release();
  }
  return *this;
}

bool IsPrivateFolder(const std::string& folder) {
  struct stat st {};
  return !folder.empty() && ::lstat(folder.c_str(), &st) == 0 && IsPrivate(st);
}

FolderState SharedFolderState(const std::string& folder) {
  struct stat st {};
  if (folder.empty() || ::lstat(folder.c_str(), &st) != 0) return FolderState::kMissing;
  return IsPrivate(st) ? FolderState::kPrivate : FolderState::kNotPrivate;
}

bool MakePrivateFolder(const std::string& folder, unsigned mode) {
  if (folder.empty()) return false;
  if (::mkdir(folder.c_str(), static_cast<mode_t>(mode) & 0755) != 0 && errno != EEXIST) return false;
  return IsPrivateFolder(folder);
}

UniqueFd OpenInPrivateFolder(const std::string& path, int flags) {
  const SplitPath parts = Split(path);
  const UniqueFd dir = OpenPrivateFolder(parts.folder);
  if (!dir || parts.name.empty()) return UniqueFd();
  UniqueFd fd(::openat(dir.get(), parts.name.c_str(), flags | O_NOFOLLOW | O_CLOEXEC, 0600));
  if (!fd) return fd;
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid() || st.st_nlink != 1)
    return UniqueFd();
  return fd;
}

bool RemoveInPrivateFolder(const std::string& path) {
  const SplitPath parts = Split(path);
  const UniqueFd dir = OpenPrivateFolder(parts.folder);
  return dir && !parts.name.empty() && ::unlinkat(dir.get(), parts.name.c_str(), 0) == 0;
}

}  // namespace platform
