#include "whitebalance/movie_preset_list.h"

#include <vector>

#include "exposure/number_texts.h"
#include "image/dataset_reader.h"

namespace settings {

NsSDK::SDKErr ParseMoviePresetList(const uint8_t* data, size_t received, SDK_MovieWBPreset* current,
                                   long* presetCount, SDK_MovieWBPreset* presets) {
  commands::DatasetReader reader(data, received);
  uint16_t entries = 0;
  if (!reader.u16(entries)) return 21;
  *presetCount = static_cast<long>(entries) - 1;
  if (current == nullptr || presets == nullptr || entries < 2) return 0;
  // Current colour and presets are two numbers each; parsed whole before the caller's records change.
  constexpr size_t kMaxEntries = MaxListEntries(kMoviePresetListMaxBytes);
  std::vector<long> pairs(2 * kMaxEntries);
  long count = 0;
  const NsSDK::SDKErr e = ReadNumberTextList(data, received, 2, kMaxEntries, &count, pairs.data());
  if (e != 0) return e;
  *current = {pairs[0], pairs[1]};
  for (long i = 1; i < count; ++i) presets[i - 1] = {pairs[2 * i], pairs[2 * i + 1]};
  return 0;
}

}  // namespace settings
