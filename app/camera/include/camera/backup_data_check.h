#pragma once
// The check a camera settings block passes before it is written back to a camera. The block comes
// from a file the user picked, so every read is bounded by the block itself.
#include <cstddef>
#include <string_view>

namespace camera {

// The maker's name as UTF-16LE text, two bytes a letter, no terminator.
inline constexpr unsigned char kBackupMarker[] = {'K', 0, 'O', 0, 'R', 0, 'V', 0, 'A', 0, 'N', 0, 'E', 0};
inline constexpr std::size_t kBackupMarkerSize = sizeof(kBackupMarker);
// Bytes 16 to 19 hold the format version, the model name starts at byte 20.
inline constexpr std::size_t kBackupVersionOffset = 16;
inline constexpr std::size_t kBackupModelOffset = 20;
inline constexpr std::string_view kBackupCheckedVersion = "0100";

// -1 when the block must not be written back (a checked version for a listed model that carries the
// marker), else 0. A null block or a length below 0 counts as an empty block.
long CheckBackupData(const unsigned char* data, long length);

// The model name of a block: the text at byte 20 up to the first NUL or the end of the block.
std::string_view BackupModelName(const unsigned char* data, std::size_t length);

}  // namespace camera
