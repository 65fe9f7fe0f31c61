#include "guard/camera_in_use_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace front {
namespace {

constexpr std::size_t kMaxReadablePart = 64;

uint64_t Fnv1a(std::string_view s) {
  uint64_t h = 0xcbf29ce484222325ULL;
  for (unsigned char c : s) {
    h ^= c;
    h *= 0x100000001b3ULL;
  }
  return h;
}

bool IsSafe(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

// Creates the folder and each missing parent with owner-only rights; refuses a folder that is a
// link or belongs to someone else.
bool PrepareFolder(const std::filesystem::path& folder) {
  std::error_code ec;
  std::filesystem::create_directories(folder.parent_path(), ec);
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return false;
  struct stat st {};
  if (::lstat(folder.c_str(), &st) != 0) return false;
  return S_ISDIR(st.st_mode) && st.st_uid == ::geteuid();
}

}  // namespace

std::filesystem::path CameraInUseLock::DefaultFolder() {
  if (const char* run = std::getenv("XDG_RUNTIME_DIR"); run && *run == '/') {
    return std::filesystem::path(run) / "capdeck-cameras";
  }
  if (const char* home = std::getenv("HOME"); home && *home == '/') {
    return std::filesystem::path(home) / ".capdeck" / "cameras";
  }
  return {};
}

std::string CameraInUseLock::FileNameFor(std::string_view camera_name) {
  std::string name;
  for (char c : camera_name.substr(0, kMaxReadablePart)) name.push_back(IsSafe(c) ? c : '_');
  char hash[24];
  std::snprintf(hash, sizeof hash, "-%016llx", static_cast<unsigned long long>(Fnv1a(camera_name)));
  return name + hash + ".lock";
}

CameraInUseLock::Result CameraInUseLock::Acquire(std::string_view camera_name,
                                                 std::unique_ptr<CameraInUseLock>& out,
                                                 const std::filesystem::path& folder) {
  out.reset();
  if (folder.empty() || !PrepareFolder(folder)) return Result::kFailed;
  const std::filesystem::path file = folder / FileNameFor(camera_name);
  int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return Result::kFailed;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const bool busy = errno == EWOULDBLOCK;
    ::close(fd);
    return busy ? Result::kAlreadyOpened : Result::kFailed;
  }
  out.reset(new CameraInUseLock(fd));
  return Result::kAcquired;
}

CameraInUseLock::~CameraInUseLock() {
  // The file stays: removing it could let a second opener lock a fresh file while a third still
  // holds the old one.
  ::close(fd_);
}

}  // namespace front
