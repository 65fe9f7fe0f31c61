#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "guard/camera_in_use_lock.h"
#include "scoped_temp_dir.h"

namespace {

using front::CameraInUseLock;
using Result = CameraInUseLock::Result;

class CameraLock : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(tmp_.made()); }
  ScopedTempDir tmp_{"capdeck-camlock"};
  const std::filesystem::path folder_ = tmp_.path() / "cameras";
};

TEST_F(CameraLock, SecondOpenerOfTheSameCameraIsRefusedUntilRelease) {
  std::unique_ptr<CameraInUseLock> first, second, other;
  ASSERT_EQ(CameraInUseLock::Acquire("KV0022:SN1", first, folder_), Result::kAcquired);
  EXPECT_EQ(CameraInUseLock::Acquire("KV0022:SN1", second, folder_), Result::kAlreadyOpened);
  EXPECT_FALSE(second);
  EXPECT_EQ(CameraInUseLock::Acquire("KV0022:SN2", other, folder_), Result::kAcquired);
  first.reset();
  EXPECT_EQ(CameraInUseLock::Acquire("KV0022:SN1", second, folder_), Result::kAcquired);
}

TEST_F(CameraLock, AnotherProcessIsRefusedToo) {
  std::unique_ptr<CameraInUseLock> held;
  ASSERT_EQ(CameraInUseLock::Acquire("KV0022:SN1", held, folder_), Result::kAcquired);
  pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    std::unique_ptr<CameraInUseLock> child;
    _exit(CameraInUseLock::Acquire("KV0022:SN1", child, folder_) == Result::kAlreadyOpened ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST_F(CameraLock, CameraSuppliedNamesNeverLeaveTheFolder) {
  for (const char* name : {"../../etc/passwd:1", "/abs/path:x", "a/b:c", "..:..", ""}) {
    const std::string file = CameraInUseLock::FileNameFor(name);
    EXPECT_EQ(file.find('/'), std::string::npos) << file;
    EXPECT_NE(file.substr(0, 2), "..") << file;
    std::unique_ptr<CameraInUseLock> lock;
    EXPECT_EQ(CameraInUseLock::Acquire(name, lock, folder_), Result::kAcquired) << name;
  }
  std::size_t files = 0;
  for (auto& entry : std::filesystem::directory_iterator(folder_)) {
    ++files;
    EXPECT_EQ(entry.path().parent_path(), folder_);
  }
  EXPECT_EQ(files, 5u);
  // Names that sanitise alike stay apart.
  EXPECT_NE(CameraInUseLock::FileNameFor("a/b"), CameraInUseLock::FileNameFor("a:b"));
}

TEST_F(CameraLock, FolderAndFileAreOwnerOnly) {
  std::unique_ptr<CameraInUseLock> lock;
  ASSERT_EQ(CameraInUseLock::Acquire("KV0022:SN1", lock, folder_), Result::kAcquired);
  struct stat st {};
  ASSERT_EQ(::stat(folder_.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  ASSERT_EQ(::stat((folder_ / CameraInUseLock::FileNameFor("KV0022:SN1")).c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0077, 0u);
}

TEST_F(CameraLock, ALinkInPlaceOfTheFolderOrFileIsRefused) {
  std::filesystem::create_directories(folder_.parent_path() / "elsewhere");
  std::filesystem::create_directory_symlink(folder_.parent_path() / "elsewhere", folder_);
  std::unique_ptr<CameraInUseLock> lock;
  EXPECT_EQ(CameraInUseLock::Acquire("KV0022:SN1", lock, folder_), Result::kFailed);
  std::filesystem::remove(folder_);
  std::filesystem::create_directory(folder_);
  ::chmod(folder_.c_str(), 0700);
  std::filesystem::create_symlink(folder_.parent_path() / "target",
                                  folder_ / CameraInUseLock::FileNameFor("KV0022:SN1"));
  EXPECT_EQ(CameraInUseLock::Acquire("KV0022:SN1", lock, folder_), Result::kFailed);
  EXPECT_FALSE(std::filesystem::exists(folder_.parent_path() / "target"));
}

}  // namespace
