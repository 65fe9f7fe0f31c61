// The process lock file that keeps a second host process of the same user from driving the camera.
// It lives in the user's runtime folder (else the home folder), in private folders, never through
// a link: a shared /tmp folder would let another user redirect the chmods or deny the camera.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/debuglog.h"
#include "platform/shared_place.h"
#include "port/paths.h"
#include "session/export_guard.h"
#include "session/session_entries.h"

namespace {

constexpr unsigned kPrivateFolderMode = 0700;

std::string LockBase() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime && runtime[0] == '/') return runtime;
  return port::HomeDir().string();
}

}  // namespace

static int CreateFolderWithPermissionBody(const char* path, unsigned int mode) {
  if (!path || path[0] == '\0') return -1;
  const std::string full = path;
  std::size_t at = full[0] == '/' ? 1 : 0;
  for (;;) {
    const std::size_t slash = full.find('/', at);
    const std::string part = full.substr(0, slash);
    at = slash == std::string::npos ? full.size() : slash + 1;
    if (!part.empty() && part != "/") {
      if (::mkdir(part.c_str(), 0700) == 0) {
        // Only a folder made here gets the asked permission.
        if (::chmod(part.c_str(), static_cast<mode_t>(mode)) != 0) return -1;
      } else if (errno == EEXIST) {
        struct stat st {};
        // An existing part must be a real folder: a link is never followed.
        if (::lstat(part.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return -1;
      } else {
        return -1;
      }
    }
    if (slash == std::string::npos || at >= full.size()) break;
  }
  return 0;
}

static int SyncLockBody() {
  std::string path = LockBase() + "/KORVANE";
  const bool folders = platform::MakePrivateFolder(path, kPrivateFolderMode) &&
                       platform::MakePrivateFolder(path + "/lock", kPrivateFolderMode);
  path += "/lock/KVTether.lock";
  platform::UniqueFd fd;
  if (folders) fd = platform::OpenInPrivateFolder(path, O_WRONLY | O_APPEND | O_CREAT);
  if (!fd) {
    debugmsg("SyncLock %s file open error", path.c_str());
    return -1;
  }
  if (::lockf(fd.get(), F_TLOCK, 0) != 0) {
    debugmsg("SyncLock %s lock error", path.c_str());
    return -1;
  }
  debugmsg("SyncLock %s lock complete!!", path.c_str());
  return fd.release();
}

int SyncUnlock(int descriptor) { return ::lockf(descriptor, F_ULOCK, 0); }

int CreateFolderWithPermission(const char* path, unsigned int mode) {
  return Guarded("CreateFolderWithPermission", -1, [&] { return CreateFolderWithPermissionBody(path, mode); });
}

int SyncLock() { return Guarded("SyncLock", -1, [] { return SyncLockBody(); }); }
