#pragma once
// Texts derived from the path a camera records in its maker note ("DCIM\100_TEST\ABCD0001.RWQ"):
// the in-place helpers, and the file and folder names as the bundle hands them on.
#include <cstddef>
#include <string>

// Removes trailing, then leading white space in place.
void Trim(char* text);
// Keeps the part after the last backslash in place (the whole text when there is none).
void GetFileName(char* text);
// Keeps the folder component between the last two backslashes in place; with one backslash the
// part before it; with none an empty text.
void GetFolderName(char* text);

namespace access_image {

// A camera path's texts are at most this long; callers hold one byte more.
inline constexpr std::size_t kMaxCameraName = 260;

// True when name can become a file or folder name of ours: not empty, at most 260 characters, no
// "/", backslash or control character, and not "." or "..".
bool IsPlainName(const std::string& name);

struct CameraNames {
  std::string file;    // empty when there is none or it is not plain
  std::string folder;  // likewise
};

// The names of a maker-note path (at most 260 characters): trimmed, split at backslashes; for a
// HEIF image the file name's extension becomes ".heic".
CameraNames NamesFromCameraPath(const char* path, bool heif);

// Copies name with its terminator to out when name is not empty; false otherwise.
bool CopyName(const std::string& name, char* out);

}  // namespace access_image
