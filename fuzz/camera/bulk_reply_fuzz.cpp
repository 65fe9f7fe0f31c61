// A bulk property reply as the SDK could leave it: any count over any bytes in the reply area.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "camera/bulk_getting_properties.h"
#include "camera/kv_camera_condition.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  long count = 0;
  const std::size_t head = std::min(size, sizeof count);
  std::memcpy(&count, data, head);
  std::vector<unsigned char> area(std::max(CKVCameraBulkGettingProperties::ReplyBufferSize(), size - head), 0);
  if (size > head) std::memcpy(area.data(), data + head, size - head);

  CKVCameraBulkGettingProperties bulk;
  const SDK_CameraPropList list{0, count, area.data()};
  if (bulk.AnalyzeCameraPropList(list, area.size())) {
    KVCAMERA_CONDITION record;
    ClearCameraCondition(record);
    bulk.GetCameraCondition(&record);
  }
  return 0;
}
