#include "image/image_names.h"

#include <cctype>
#include <cstring>

#include "platform/utilities.h"

void Trim(char* text) {
  if (!text) return;
  std::size_t n = std::strlen(text);
  while (n > 0 && std::isspace(static_cast<unsigned char>(text[n - 1]))) text[--n] = '\0';
  std::size_t lead = 0;
  while (lead < n && std::isspace(static_cast<unsigned char>(text[lead]))) ++lead;
  if (lead) std::memmove(text, text + lead, n - lead + 1);
}

void GetFileName(char* text) {
  if (!text) return;
  const char* last = std::strrchr(text, '\\');
  if (last) std::memmove(text, last + 1, std::strlen(last + 1) + 1);
}

void GetFolderName(char* text) {
  if (!text) return;
  char* last = std::strrchr(text, '\\');
  if (!last) {
    text[0] = '\0';
    return;
  }
  *last = '\0';
  GetFileName(text);
}

namespace access_image {

bool IsPlainName(const std::string& name) {
  if (name.empty() || name.size() > kMaxCameraName || name == "." || name == "..") return false;
  for (const char c : name) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '/' || c == '\\' || u < 0x20 || u == 0x7F) return false;
  }
  return true;
}

CameraNames NamesFromCameraPath(const char* path, bool heif) {
  CameraNames names;
  if (!path) return names;
  char text[kMaxCameraName + 1] = {};
  std::strncpy(text, path, kMaxCameraName);
  Trim(text);
  if (!text[0]) return names;

  char file[kMaxCameraName + 1];
  std::memcpy(file, text, sizeof file);
  GetFileName(file);
  names.file = file;
  if (heif && !names.file.empty()) {
    std::string base, extension;
    SplitFileName(names.file, base, extension);
    names.file = base + ".heic";
  }
  GetFolderName(text);
  names.folder = text;

  if (!IsPlainName(names.file)) names.file.clear();
  if (!IsPlainName(names.folder)) names.folder.clear();
  return names;
}

bool CopyName(const std::string& name, char* out) {
  if (!out || name.empty()) return false;
  std::memcpy(out, name.c_str(), name.size() + 1);
  return true;
}

}  // namespace access_image
