// Every reader of camera data in the command families, on arbitrary bytes.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "changed/prop_list_codec.h"
#include "liveview/monitor_blocks.h"
#include "media/media_capacity.h"
#include "media/movie_capacity.h"
#include "playback/playback_object_information.h"

// Uses the first input byte as a selector and hands the remaining bytes to the readers of one
// branch, so each run exercises a single group. Results are discarded. A one-byte input still
// reaches a reader, with a length of zero.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint8_t which = data[0];
  const uint8_t* body = data + 1;
  const size_t n = size - 1;
  switch (which % 6) {
    case 0: {
      ZSDK_PlayBackObjectInformation info;
      commands::ParsePlaybackObjectInfo(body, n, info);
      break;
    }
    case 1: {
      std::vector<uint8_t> area(commands::kPropListDataCapacity);
      commands::ConvertCameraPropList(body, n, area.data(), area.size());
      break;
    }
    case 2: {
      char cf[256], sd[256], ssd[256];
      commands::SplitMovieCapacity(body, n, cf, sd, ssd);
      break;
    }
    case 3: {
      const std::string_view text(reinterpret_cast<const char*>(body), n);
      commands::SlotCapacity slot;
      // The selector also gives the slot number, 1 to 3: 3 gives 1, 9 gives 9 / 6 % 3 = 1 and so
      // slot 2, and 15 gives slot 3.
      commands::ReadSlotCapacity(text, 1 + which / 6 % 3, slot);
      long values[8];
      commands::CapacityReportValues(text, values);
      break;
    }
    case 4: {
      // Both arrays are sized for the 8 passed below, at 4 and 5 longs each, so these numbers must
      // change together.
      std::vector<long> bins(4 * 8), points(5 * 8);
      commands::HistogramBins(body, n, bins.data(), 8);
      commands::FocusMapPoints(body, n, points.data(), 8);
      break;
    }
    default: {
      long levels[commands::kMicLevelCount];
      commands::ParseMicLevels(reinterpret_cast<const char*>(body), n, levels);
      break;
    }
  }
  return 0;
}
