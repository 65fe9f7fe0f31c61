#pragma once
// The camera-in-use guard: an exclusive flock on a per-user lock file named after the camera
// ("%s:%s" of the resolved model name and the serial number, sanitised). A second opener of the
// same camera, in this process or another of the same user, is refused while the lock is held;
// the kernel drops it when the holder closes it or dies. Other users cannot see or take it.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace front {

class CameraInUseLock {
 public:
  enum class Result { kAcquired, kAlreadyOpened, kFailed };

  // The per-user folder: $XDG_RUNTIME_DIR/capdeck-cameras, else $HOME/.capdeck/cameras.
  static std::filesystem::path DefaultFolder();
  // The lock file name for a camera name: safe characters kept, the rest replaced, plus a hash of
  // the whole name so that names differing only in replaced characters stay apart.
  static std::string FileNameFor(std::string_view camera_name);

  static Result Acquire(std::string_view camera_name, std::unique_ptr<CameraInUseLock>& out,
                        const std::filesystem::path& folder = DefaultFolder());

  ~CameraInUseLock();
  CameraInUseLock(const CameraInUseLock&) = delete;
  CameraInUseLock& operator=(const CameraInUseLock&) = delete;

 private:
  explicit CameraInUseLock(int fd) : fd_(fd) {}
  int fd_;
};

}  // namespace front
