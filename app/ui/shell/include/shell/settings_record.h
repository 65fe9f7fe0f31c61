#pragma once
// The fields of the bundle's settings record the shell reads and writes, over the record's bytes
// (so callers need not see its layout beside the shortcut registry's). Texts are cut to their field
// and always end inside it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace settings_record {

std::size_t Size();
// A record of zeros of the right size.
std::vector<std::uint8_t> Blank();
// Empty when the record is too short to hold the field.
std::string StorageSavePath(const std::vector<std::uint8_t>& record);
// false when the record is too short or the path does not fit.
bool SetStorageSavePath(std::vector<std::uint8_t>& record, const std::string& path);
std::string BackupRestorePath(const std::vector<std::uint8_t>& record);
bool SetBackupRestorePath(std::vector<std::uint8_t>& record, const std::string& path);

// The whole record through the bundle's settings object; false without one or when it refuses.
bool ReadFromBundle(std::vector<std::uint8_t>& record);
bool WriteToBundle(const std::vector<std::uint8_t>& record);

}  // namespace settings_record
