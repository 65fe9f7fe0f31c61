#pragma once
// Writes one image into a folder without ever leaving a partial file or replacing an existing
// one: the bytes go to a hidden temporary file that is linked to its final name only when whole.
// A name taken meanwhile (a lost race) moves on to the next "(n)" name.
#include <cstdint>
#include <functional>
#include <string>

enum class SaveImageResult {
  kSaved,
  kFolderNotWritable,  // missing, not a folder, or no write access
  kNoRoom,             // the file system has less free space than the image
  kNoFreeName,
  kWriteFailed,  // nothing is left behind
};

// Whether the folder can take an image of this size now: checked before the image is read from
// the camera, so a refused save leaves the image there.
SaveImageResult CheckSaveFolder(const std::string& folder, std::uint64_t size);

// The folder, created level by level with mode 0755 where missing.
bool CreateFolderLevels(const std::string& folder);

// name: the first candidate file name; nextName(attempt) gives the candidates after it (empty:
// none left). On success savedPath is the full path and name the final file name.
SaveImageResult SaveImageNoReplace(const std::string& folder, std::string& name, const void* bytes,
                                   std::uint64_t length, const std::function<std::string(int)>& nextName,
                                   std::string& savedPath);

// "IMG.JPG" → "IMG(n).JPG": the "(n)" name of a file name, before its extension.
std::string NameWithSubIndex(const std::string& name, int n);
