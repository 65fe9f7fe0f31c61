#pragma once
// Writes one image into a folder without ever replacing an existing file: the bytes go to a hidden
// temporary file renamed to its final name only when whole (a rename that never replaces). Where the
// file system has no such rename (FAT, exFAT), the final name is created exclusively and written;
// a failed write removes it. A name taken meanwhile (a lost race) moves on to the next "(n)" name.
#include <chrono>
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

// When the bytes of the last save were written and when they were on the disk.
struct SaveTimes {
  std::chrono::steady_clock::time_point written, synced;
};

// name: the first candidate file name; nextName(attempt) gives the candidates after it (empty:
// none left). On success savedPath is the full path and name the final file name; times, when
// given, the save's stages.
SaveImageResult SaveImageNoReplace(const std::string& folder, std::string& name, const void* bytes,
                                   std::uint64_t length, const std::function<std::string(int)>& nextName,
                                   std::string& savedPath, SaveTimes* times = nullptr);

// The last storage folder that could not take an image, why, and the image's size: what the
// question for another folder tells the user, and the room a new folder must have.
struct SaveFolderTrouble {
  std::string folder;
  SaveImageResult reason = SaveImageResult::kSaved;
  std::uint64_t bytes = 0;
};
void NoteSaveFolderTrouble(SaveFolderTrouble trouble);
SaveFolderTrouble LastSaveFolderTrouble();

// True when the file at path holds exactly these bytes (a plain file, not followed through a link).
bool FileHoldsBytes(const std::string& path, const void* bytes, std::uint64_t length);

// "IMG.JPG" → "IMG(n).JPG": the "(n)" name of a file name, before its extension.
std::string NameWithSubIndex(const std::string& name, int n);
