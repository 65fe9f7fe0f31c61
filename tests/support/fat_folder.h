#pragma once
// A folder on a FAT32 or exFAT file system, as on a memory card or a USB stick: a small file-system
// image mounted through a user-space driver (FAT32 straight from its image file, exFAT from a loop
// device over it), unmounted when the guard goes. Where this machine cannot mount one, whyNot()
// says what is missing, for the test's skip message.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

class FatFolder {
 public:
  enum class Kind { kFat32, kExfat };

  // The image and the mount point are made in workDir, which must outlive the guard.
  FatFolder(const std::filesystem::path& workDir, Kind kind) : kind_(kind) {
    namespace fs = std::filesystem;
    const fs::path image = workDir / (kind == Kind::kFat32 ? "fat32.img" : "exfat.img");
    mount_ = workDir / (kind == Kind::kFat32 ? "fat32" : "exfat");
    const char* formatter = kind == Kind::kFat32 ? "mkfs.fat" : "mkfs.exfat";
    const char* driver = kind == Kind::kFat32 ? "fusefat" : "mount.exfat-fuse";
    for (const char* tool : {formatter, driver, "fusermount"})
      if (!Run(std::string("command -v ") + tool)) {
        whyNot_ = std::string(tool) + " is not installed (scripts/deps.sh installs it)";
        return;
      }
    const int fuse = ::open("/dev/fuse", O_RDWR | O_CLOEXEC);
    if (fuse < 0) {
      whyNot_ = "/dev/fuse cannot be opened here";
      return;
    }
    ::close(fuse);
    std::error_code ec;
    fs::create_directories(mount_, ec);
    {
      std::ofstream sized(image, std::ios::binary);
      sized.seekp(kImageBytes - 1);
      sized.put('\0');
    }
    if (!Run(std::string(formatter) + (kind == Kind::kFat32 ? " -F 32 " : " ") + Quote(image))) {
      whyNot_ = std::string(formatter) + " failed";
      return;
    }
    std::string device = image.string();
    if (kind == Kind::kExfat) {
      // The exFAT driver reads a block device only.
      const fs::path loopName = workDir / "loop-device";
      const std::string attach = "losetup -f --show " + Quote(image) + " > " + Quote(loopName) + " 2> /dev/null";
      if (std::system(attach.c_str()) != 0) {
        whyNot_ = "no loop device for the exFAT image";
        return;
      }
      std::ifstream in(loopName);
      std::getline(in, loop_);
      device = loop_;
    }
    const std::string options = kind == Kind::kFat32 ? " -o rw+ " : " ";
    if (!Run(std::string(driver) + options + Quote(device) + " " + Quote(mount_))) {
      whyNot_ = std::string(driver) + " could not mount the image";
      return;
    }
    mounted_ = true;
  }
  ~FatFolder() {
    if (mounted_) Run("fusermount -u -z " + Quote(mount_));
    if (!loop_.empty()) Run("losetup -d " + Quote(loop_));
  }
  FatFolder(const FatFolder&) = delete;
  FatFolder& operator=(const FatFolder&) = delete;

  bool mounted() const { return mounted_; }
  const std::string& whyNot() const { return whyNot_; }
  const std::filesystem::path& path() const { return mount_; }
  const char* name() const { return kind_ == Kind::kFat32 ? "FAT32" : "exFAT"; }

 private:
  static constexpr long kImageBytes = 64L * 1024 * 1024;
  static bool Run(const std::string& command) { return std::system((command + " > /dev/null 2>&1").c_str()) == 0; }
  static std::string Quote(const std::filesystem::path& p) { return "'" + p.string() + "'"; }

  Kind kind_;
  std::filesystem::path mount_;
  std::string loop_;
  std::string whyNot_;
  bool mounted_ = false;
};
