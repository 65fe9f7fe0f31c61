#pragma once
// Which files in the picture folder are images for the host, and the names they are shown under.
#include <string>

// ".JPG" and ".RWQ" in any case; ".heic" in any case only while HEIF images are handed over.
bool IsCheckImageFile(const std::string& name, bool transferHeif);
// What follows the last "/", then what follows the last "-" of that.
std::string getFileName(const std::string& path);
// The extension is exactly "RWQ".
bool IsRow(const std::string& name);
// 1 for "RWQ", 2 for "heic", else 0 (exact case).
int GetImageFormat(const std::string& name);
