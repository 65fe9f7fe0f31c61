/*
 * Classifies image files by the text after the last dot and derives display names from paths,
 * without opening any file.
 */
#include "tether/tether_image_files.h"

#include <strings.h>

namespace {
std::string Extension(const std::string& name) {
  const std::size_t dot = name.rfind('.');
  return dot == std::string::npos ? std::string() : name.substr(dot + 1);
}
bool SameIgnoringCase(const std::string& a, const char* b) { return ::strcasecmp(a.c_str(), b) == 0; }
}  // namespace

// Case is ignored, so "a.jpg" and "a.JPG" both pass; a name without a dot never does.
bool IsCheckImageFile(const std::string& name, bool transferHeif) {
  if (name.rfind('.') == std::string::npos) return false;
  const std::string ext = Extension(name);
  return SameIgnoringCase(ext, "JPG") || SameIgnoringCase(ext, "RWQ") || (transferHeif && SameIgnoringCase(ext, "heic"));
}

// Drops the folders, then everything up to the last dash: "/pics/0001-IMG5.JPG" gives "IMG5.JPG".
// Without a dash the whole file name is kept.
std::string getFileName(const std::string& path) {
  std::string name = path.substr(path.rfind('/') == std::string::npos ? 0 : path.rfind('/') + 1);
  const std::size_t dash = name.rfind('-');
  return dash == std::string::npos ? name : name.substr(dash + 1);
}

bool IsRow(const std::string& name) { return name.rfind('.') != std::string::npos && Extension(name) == "RWQ"; }

// 0 is the answer for JPEG and for anything not recognised.
int GetImageFormat(const std::string& name) {
  if (name.rfind('.') == std::string::npos) return 0;
  const std::string ext = Extension(name);
  if (ext == "RWQ") return 1;
  if (ext == "heic") return 2;
  return 0;
}
