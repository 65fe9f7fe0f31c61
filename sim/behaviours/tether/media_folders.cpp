#include "sim/tether/media_folders.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "sim/families/family_models.h"
#include "sim/settings/settings_model.h"

namespace sim::tether {
namespace {

// The families from KV0002 on have the folder functions; the two oldest have none.
constexpr int kFirstFoldersFamily = 2;
constexpr size_t kNameField = 13, kSuffixBlock = kNameField + 4, kListHead = 4, kListRow = kNameField + 12;
constexpr size_t kNameUnits = 5;

uint32_t U32At(const std::vector<uint8_t>& b, size_t at) {
  return uint32_t{b[at]} | uint32_t{b[at + 1]} << 8 | uint32_t{b[at + 2]} << 16 | uint32_t{b[at + 3]} << 24;
}

// The name of a PTP string field: its count byte counts the terminator; low bytes of the units.
std::string NameAt(const std::vector<uint8_t>& b, size_t at) {
  const size_t units = std::min<size_t>(b[at] > 0 ? b[at] - 1 : 0, kNameUnits);
  std::string name;
  for (size_t i = 0; i < units; ++i) name.push_back(static_cast<char>(b[at + 1 + 2 * i]));
  return name;
}

struct Folders {
  uint16_t current = 0;
  std::vector<settings::FolderRow> rows;
};

// The list as the camera holds it; rows the block does not hold whole are not there.
Folders ListOf(const PropertyModel& list) {
  Folders f;
  const auto* block = std::get_if<std::vector<uint8_t>>(&list.current);
  if (!block || block->size() < kListHead) return f;
  const size_t count = size_t{(*block)[0]} | size_t{(*block)[1]} << 8;
  f.current = static_cast<uint16_t>((*block)[2] | (*block)[3] << 8);
  for (size_t k = 0; k < count && kListHead + (k + 1) * kListRow <= block->size(); ++k) {
    const size_t at = kListHead + k * kListRow;
    f.rows.push_back({NameAt(*block, at), U32At(*block, at + kNameField), U32At(*block, at + kNameField + 4),
                      U32At(*block, at + kNameField + 8)});
  }
  return f;
}

uint16_t SelectOrMake(CameraState& state, PropValue& written) {
  const auto* block = std::get_if<std::vector<uint8_t>>(&written);
  PropertyModel* list = state.properties.find(kFolderList);
  if (!block || block->size() < kSuffixBlock || !list) return ptp::rc::InvalidDevicePropValue;
  const std::string name = NameAt(*block, 0);
  const uint32_t number = U32At(*block, kNameField);
  Folders folders = ListOf(*list);
  auto& rows = folders.rows;
  size_t current = 0;
  if (number == 0) {
    // A new folder after the highest; a full card has no number left.
    uint32_t highest = 99;
    for (const settings::FolderRow& r : rows) highest = std::max(highest, r.number);
    if (name.empty() || highest >= kHighestFolder) return ptp::rc::InvalidDevicePropValue;
    rows.push_back({name, highest + 1, 0, 1});
    current = rows.size() - 1;
  } else {
    const auto it = std::find_if(rows.begin(), rows.end(), [&](const settings::FolderRow& r) { return r.number == number; });
    if (it == rows.end()) return ptp::rc::InvalidDevicePropValue;
    current = static_cast<size_t>(it - rows.begin());
  }
  // The suffix now names the current folder as the camera numbered it.
  written = settings::FolderSuffixBlock(rows[current].name, rows[current].number);
  std::vector<uint8_t> updated = settings::FolderListBlock(static_cast<uint16_t>(current), rows);
  if (list->current != PropValue(updated)) {
    list->current = std::move(updated);
    state.post_event(ptp::ev::DevicePropChanged, {kFolderList});
  }
  return ptp::rc::OK;
}

}  // namespace

void InstallMediaFolders(Camera& camera) {
  const std::optional<int> family = families::FamilyOfModel(camera.config().model);
  if (!family || *family < kFirstFoldersFamily) return;
  camera.set_property_behaviour(kFolderSuffix, PropertyBehaviour{[](CameraState& state, PropertyModel&, PropValue& v) {
                                  return SelectOrMake(state, v);
                                }, nullptr});
}

}  // namespace sim::tether
