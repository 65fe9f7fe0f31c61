#include "whitebalance/movie_preset_list.h"

#include <string>
#include <string_view>

#include "image/dataset_reader.h"
#include "media/text_fields.h"

namespace settings {

namespace {
NsSDK::SDKErr ReadEntry(commands::DatasetReader& cursor, SDK_MovieWBPreset& out) {
  std::string text;
  if (!cursor.ptpString(text)) return 4;
  const std::string_view view(text);
  const auto tuning = commands::NonEmptyField(view, ',', 0);
  const auto cc = commands::NonEmptyField(view, ',', 1);
  if (!tuning || !cc) return 4;
  out.lColorTuning = commands::DecimalToInt(*tuning);
  out.lCCValue = commands::DecimalToInt(*cc);
  return 0;
}
}  // namespace

NsSDK::SDKErr ParseMoviePresetList(const uint8_t* data, size_t received, SDK_MovieWBPreset* current,
                                   long* presetCount, SDK_MovieWBPreset* presets) {
  commands::DatasetReader cursor(data, received);
  uint16_t entries = 0;
  if (!cursor.u16(entries)) return 21;
  const long count = static_cast<long>(entries) - 1;
  *presetCount = count;
  if (current == nullptr || presets == nullptr || count < 1) return 0;
  if (count > kMoviePresetMax) return 21;
  const NsSDK::SDKErr e = ReadEntry(cursor, *current);
  if (e != 0) return e;
  for (long i = 0; i < count; ++i) {
    presets[i] = {};
    const NsSDK::SDKErr p = ReadEntry(cursor, presets[i]);
    if (p != 0) return p;
  }
  return 0;
}

}  // namespace settings
