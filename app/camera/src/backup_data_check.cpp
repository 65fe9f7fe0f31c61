// CheckBackupData: a block of the checked format version for one of the listed models is refused
// when it carries the maker's marker anywhere; every other block passes.
#include "camera/backup_data_check.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/debuglog.h"
#include "platform/product_ids.h"
#include "platform/product_name.h"

namespace camera {
namespace {

// The listed models, unscrambled on every check so no plain model name sits in the binary.
bool IsListedModel(std::string_view model) {
  const struct {
    const unsigned char* entry;
    std::uint32_t size;
  } listed[] = {
      {PRODUCT_ID_015, PRODUCT_ID_015_SIZE}, {PRODUCT_ID_014, PRODUCT_ID_014_SIZE},
      {PRODUCT_ID_008, PRODUCT_ID_008_SIZE}, {PRODUCT_ID_022, PRODUCT_ID_022_SIZE},
      {PRODUCT_ID_010, PRODUCT_ID_010_SIZE}, {PRODUCT_ID_018, PRODUCT_ID_018_SIZE},
  };
  for (const auto& e : listed) {
    const std::string name = DecodeProductName(e.entry, e.size);
    if (!name.empty() && name == model) return true;
  }
  return false;
}

bool HasMarker(const unsigned char* data, std::size_t length) {
  if (length < kBackupMarkerSize) return false;
  const unsigned char* end = data + length;
  return std::search(data, end, std::begin(kBackupMarker), std::end(kBackupMarker)) != end;
}

}  // namespace

std::string_view BackupModelName(const unsigned char* data, std::size_t length) {
  if (data == nullptr || length <= kBackupModelOffset) return {};
  const char* text = reinterpret_cast<const char*>(data) + kBackupModelOffset;
  const std::size_t room = length - kBackupModelOffset;
  const void* nul = std::memchr(text, 0, room);
  return {text, nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - text) : room};
}

long CheckBackupData(const unsigned char* data, long length) {
  const std::size_t size = (data != nullptr && length > 0) ? static_cast<std::size_t>(length) : 0;
  if (size < kBackupModelOffset ||
      std::string_view(reinterpret_cast<const char*>(data) + kBackupVersionOffset, 4) != kBackupCheckedVersion) {
    debugmsg("対象外のフォーマットバージョン");
    return 0;
  }
  if (!IsListedModel(BackupModelName(data, size))) {
    debugmsg("対象外の機種");
    return 0;
  }
  return HasMarker(data, size) ? -1 : 0;
}

}  // namespace camera
