// The overlay's HEIF files: recognised by their extension, and the JPEG inside one read through the
// camera-access bundle's finder.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <new>

#include "camera/kv_camera.h"
#include "controllers/liveview/kvt_ctrl_overlay_setting.h"
#include "platform/debuglog.h"

bool KVTCtrlOverlaySetting::IsHeifFile(std::string path) {
  const std::size_t dot = path.rfind('.');
  if (dot == std::string::npos) return false;
  // Only the text from the last dot on counts, compared in lower case, so IMG.1.HIF is recognised.
  std::string extension = path.substr(dot);
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension == ".hif" || extension == ".heif" || extension == ".heic";
}

std::unique_ptr<unsigned char[]> KVTCtrlOverlaySetting::GetHeifInJpegData(std::string path, unsigned long* length) {
  IKorvaneLR* services = m_pCamera != nullptr ? m_pCamera->m_pCameraServices : nullptr;
  if (services == nullptr) return nullptr;
  std::error_code error;
  // The error_code form reports a missing file without throwing; it is treated like an empty one.
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error || size == 0) return nullptr;
  if (size > kHeifFileLimit) {
    debugmsg("overlay file too large [%ju]", size);
    return nullptr;
  }
  std::unique_ptr<unsigned char[]> file(new (std::nothrow) unsigned char[size]());
  if (!file) return nullptr;
  std::ifstream in(path, std::ios::binary);
  if (!in) return nullptr;
  in.read(reinterpret_cast<char*>(file.get()), static_cast<std::streamsize>(size));
  // The file may have shrunk since its size was read: only the bytes read are looked at.
  const long held = static_cast<long>(in.gcount());
  if (held <= 0) return nullptr;

  // The finder is called twice: with no buffer to learn the JPEG's length, then with one to copy
  // it.
  long jpegLength = 0;
  if (services->GetHeifInJpeg(file.get(), held, nullptr, &jpegLength) != 0) return nullptr;
  if (jpegLength <= 0 || jpegLength > held) return nullptr;
  // The buffer takes the size of the whole file, not the first reported length: with 5000 bytes
  // held and 1200 reported, the second call may still answer up to 5000, which is what the check
  // on copied allows.
  std::unique_ptr<unsigned char[]> jpeg(new (std::nothrow) unsigned char[static_cast<std::size_t>(held)]);
  if (!jpeg) return nullptr;
  long copied = jpegLength;
  if (services->GetHeifInJpeg(file.get(), held, jpeg.get(), &copied) != 0) return nullptr;
  if (copied <= 0 || copied > held) return nullptr;
  // The second call's length is handed out. The buffer may be longer than the JPEG, so callers
  // must go by this length.
  if (length != nullptr) *length = static_cast<unsigned long>(copied);
  return jpeg;
}
