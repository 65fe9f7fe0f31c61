#include "whitebalance/movie_preset_list.h"

#include <vector>

#include "core/sdk_errors.h"
#include "exposure/number_texts.h"
#include "image/dataset_reader.h"

namespace settings {

NsSDK::SDKErr ParseMoviePresetList(const uint8_t* data, size_t received, SDK_MovieWBPreset* current,
                                   long* presetCount, SDK_MovieWBPreset* presets) {
  // The caller's room is for the presets; the current colour comes first in the list.
  const long room = *presetCount;
  commands::DatasetReader reader(data, received);
  uint16_t entries = 0;
  if (!reader.u16(entries)) return sdkerr::kInternal;
  *presetCount = static_cast<long>(entries) - 1;
  if (current == nullptr || presets == nullptr || entries < 2) return sdkerr::kOk;
  if (room < 0) return sdkerr::kOutOfRange;
  if (entries - 1 > room) return sdkerr::kInvalidOperation;
  // Current colour and presets are two numbers each; parsed whole before the caller's records change.
  std::vector<long> pairs(2 * static_cast<size_t>(entries));
  long count = entries;
  const NsSDK::SDKErr e = ReadNumberTextList(data, received, 2, &count, pairs.data());
  if (e != 0) return e;
  *current = {pairs[0], pairs[1]};
  for (long i = 1; i < count; ++i) presets[i - 1] = {pairs[2 * i], pairs[2 * i + 1]};
  return sdkerr::kOk;
}

}  // namespace settings
