// Every reader of camera data of the KV0023 family, on arbitrary bytes: the first input byte
// chooses the reader (and, for the counts by date and the property list, the caller's room).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "KV0023/camera_state_datasets.h"
#include "KV0023/object_transfer_datasets.h"
#include "KV0023/prop_list_decoder.h"
#include "playback/playback_object_information.h"

using namespace variants::kv0023;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint8_t which = data[0];
  const uint8_t* body = data + 1;
  const size_t n = size - 1;
  switch (which % 6) {
    case 0: {  // 0x9054
      SDK_ExtensionObjectInfo info;
      ReadExtensionObjectInfo(body, n, 1, info);
      break;
    }
    case 1: {  // 0x9053, the caller's room for 0 to 41 entries
      const size_t asked = which / 6;
      std::vector<uint8_t> area(sizeof(int64_t) + asked * sizeof(SDK_ObjectCountByDate));
      ReadObjectCountsByDate(body, n, asked, *reinterpret_cast<SDK_ObjectCountByDateAll*>(area.data()));
      break;
    }
    case 2: {  // 0x902B, 0x9050
      SDK_PropDescAll all{-1, nullptr};
      ReadPropDescriptions(body, n, all);
      std::free(all.entries);
      break;
    }
    case 3: {  // 0x9052
      SDK_SearchDataAll all{-1, nullptr};
      ReadSearchValues(body, n, all);
      std::free(all.entries);
      break;
    }
    case 4: {  // 0x9008
      ZSDK_PlayBackObjectInformationWide info;
      commands::ParseWidePlaybackObjectInfo(body, n, info);
      break;
    }
    default: {  // 0xD235, in the fixed room or a smaller one
      std::vector<uint8_t> area(which < 128 ? kPropListRoom : which);
      ConvertPropList(body, n, area.data(), area.size());
      break;
    }
  }
  return 0;
}
