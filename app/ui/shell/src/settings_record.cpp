/*
 * Reads and writes two path fields directly in the raw bytes of a settings record, at their
 * offsets in _KORVANELR_PROPERTY. The public accessors differ only in the offset they pass to the
 * two shared helpers.
 */
#include "shell/settings_record.h"

#include <cstring>

#include "access/korvanelr_property.h"

namespace settings_record {
namespace {

constexpr std::size_t kPathField = sizeof(_KORVANELR_PROPERTY::StorageSavePath);
// Both helpers use one length for either path; were the sizes to differ, a write could spill into
// the next field.
static_assert(sizeof(_KORVANELR_PROPERTY::BackupRestorePath) == kPathField);

std::string FieldText(const std::vector<std::uint8_t>& record, std::size_t offset) {
  // Only the bytes up to this field's end are required. A record too short for them reads as an
  // empty path.
  if (record.size() < offset + kPathField) return {};
  const char* field = reinterpret_cast<const char*>(record.data() + offset);
  return std::string(field, strnlen(field, kPathField));
}

bool SetFieldText(std::vector<std::uint8_t>& record, std::size_t offset, const std::string& text) {
  // Checked before anything is cleared, so a refused path leaves the old one in place. A text of
  // exactly kPathField bytes is refused, as it leaves no room for the terminator.
  if (record.size() < offset + kPathField || text.size() >= kPathField) return false;
  std::memset(record.data() + offset, 0, kPathField);
  std::memcpy(record.data() + offset, text.data(), text.size());
  return true;
}

}  // namespace

std::size_t Size() { return sizeof(_KORVANELR_PROPERTY); }
// Full size, so both setters can write to it, and both paths read as empty.
std::vector<std::uint8_t> Blank() { return std::vector<std::uint8_t>(Size(), 0); }

std::string StorageSavePath(const std::vector<std::uint8_t>& record) {
  return FieldText(record, offsetof(_KORVANELR_PROPERTY, StorageSavePath));
}
bool SetStorageSavePath(std::vector<std::uint8_t>& record, const std::string& path) {
  return SetFieldText(record, offsetof(_KORVANELR_PROPERTY, StorageSavePath), path);
}
std::string BackupRestorePath(const std::vector<std::uint8_t>& record) {
  return FieldText(record, offsetof(_KORVANELR_PROPERTY, BackupRestorePath));
}
bool SetBackupRestorePath(std::vector<std::uint8_t>& record, const std::string& path) {
  return SetFieldText(record, offsetof(_KORVANELR_PROPERTY, BackupRestorePath), path);
}

}  // namespace settings_record
