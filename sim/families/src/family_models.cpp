// The families' camera descriptions: one row a family, naming the property groups its camera has.
#include "sim/families/family_models.h"

#include <algorithm>
#include <iterator>

#include "sim/families/kv0023.h"
#include "sim/params/param_model.h"

namespace sim::families {
namespace {

using T = ptp::DataType;
using V = std::vector<PropValue>;
constexpr bool RW = true, RO = false;

// What a family's camera has beyond the default model, group by group.
enum Group : uint32_t {
  kResets = 1u << 0,                // the setup and menu reset properties and the shutter counters
                                    // every family reads
  kFocusAreas = 1u << 1,            // 0xD02A-0xD02D and 0xD395: reset and reported by all but KV0001
  kFunctionLockCategory = 1u << 2,  // 0xD306: reset and reported where the setup reset has 33 rows
  kShutterCountEx = 1u << 3,        // 0xD16D: the extended shutter count
  kCropMode = 1u << 4,              // 0xD16F
  kBulkList = 1u << 5,              // 0xD235: the camera property list of the newer line
  kCropZoom32 = 1u << 6,            // 0xD1B3, 32-bit
  kCropZoom16 = 1u << 7,            // 0xD1C8, 16-bit
  kFocusMap = 1u << 8,              // 0xD2A0: five-byte records
  kPairedImageSize = 1u << 9,       // 0xD03A and 0xD03B in place of the size text 0x5003
  kFlashUnit = 1u << 10,            // 0xD043-0xD04F and the content credentials 0xD308
  kFlashSettingMode = 1u << 11,     // 0xD042
  kTiltShift = 1u << 12,            // 0xD1C1: the tilt-shift lens status
  kThirdSlotStatus = 1u << 13,      // 0xD23F: the status of media categories 3 and 4
  kKV0023Own = 1u << 14,            // the KV0023 family's own properties and vendor operations
  kModeDial = 1u << 15,             // 0xD037: the shooting-mode dial, at the exposure-mode group
};

struct FamilyRow {
  int number;
  bool newer;
  uint32_t groups;
};

constexpr uint32_t kOlder = kResets | kFocusAreas;
constexpr uint32_t kNewer = kResets | kFocusAreas | kFunctionLockCategory | kShutterCountEx | kCropMode | kBulkList |
                            kFocusMap;

constexpr FamilyRow kFamilies[] = {
    {0, false, kOlder | kShutterCountEx},
    {1, false, kResets},
    {2, false, kOlder},
    {3, false, kOlder | kShutterCountEx | kCropMode},
    {4, false, kOlder},
    {5, false, kOlder},
    {6, false, kOlder | kCropMode},
    {7, false, kOlder | kShutterCountEx | kCropMode},
    {8, false, kOlder | kShutterCountEx | kCropMode | kFunctionLockCategory},
    {9, false, kOlder | kShutterCountEx | kCropMode},
    {10, false, kOlder | kShutterCountEx | kCropMode},
    {11, false, kOlder | kShutterCountEx | kCropMode | kFunctionLockCategory},
    {12, false, kOlder | kShutterCountEx | kCropMode},
    {13, false, kOlder | kShutterCountEx | kCropMode | kFunctionLockCategory | kModeDial},
    {14, true, kNewer | kCropZoom32},
    {15, true, kNewer | kCropZoom32 | kThirdSlotStatus},
    {16, true, kNewer | kCropZoom32 | kThirdSlotStatus},
    {17, true, kNewer | kCropZoom32 | kThirdSlotStatus | kModeDial},
    {18, true, kNewer | kCropZoom32 | kThirdSlotStatus | kTiltShift},
    {19, true, kNewer | kCropZoom32 | kThirdSlotStatus | kTiltShift},
    {20, true, kNewer | kCropZoom32 | kThirdSlotStatus | kTiltShift},
    {21, true, kNewer | kCropZoom16 | kThirdSlotStatus | kTiltShift | kPairedImageSize | kFlashUnit | kFlashSettingMode},
    {22, true, kNewer | kCropZoom32 | kThirdSlotStatus | kTiltShift},
    {23, true, kNewer | kCropZoom32 | kThirdSlotStatus | kTiltShift | kFlashSettingMode | kKV0023Own},
};

// The vendor operations of the KV0023 family's object transfer, search modes and camera events.
constexpr uint16_t kKV0023Operations[] = {0x900C, 0x900D, 0x901D, 0x902B, 0x9050, 0x9051, 0x9052,
                                          0x9053, 0x9054, 0x9055, 0x9056, 0x9060};

PropertyModel Setting(uint16_t code, T type, int64_t value = 1) { return PropertyModel::Integer(code, type, RW, value); }

// The properties a reset reads again, from the parameter model's lists, split by the groups below.
constexpr uint16_t kFocusAreaCodes[] = {0xD02A, 0xD02B, 0xD02C, 0xD02D, 0xD395};
constexpr uint16_t kFunctionLockCategoryCode = 0xD306;

void AddResetProperties(std::vector<PropertyModel>& p, uint32_t groups) {
  std::vector<PropertyModel> reset = params::SetupResetProperties();
  std::vector<PropertyModel> menu = params::MenuResetProperties();
  std::move(menu.begin(), menu.end(), std::back_inserter(reset));
  for (PropertyModel& property : reset) {
    const bool focusArea = std::find(std::begin(kFocusAreaCodes), std::end(kFocusAreaCodes), property.code) !=
                           std::end(kFocusAreaCodes);
    if (focusArea && !(groups & kFocusAreas)) continue;
    if (property.code == kFunctionLockCategoryCode && !(groups & kFunctionLockCategory)) continue;
    if (!(groups & kResets) && !focusArea && property.code != kFunctionLockCategoryCode) continue;
    p.push_back(std::move(property));
  }
  if (!(groups & kResets)) return;
  // The shutter count, its total and the shutter exchanges.
  p.push_back(PropertyModel::Integer(0xD154, T::UInt32, RO, 1200));
  p.push_back(PropertyModel::Integer(0xD310, T::UInt32, RO, 5400));
  p.push_back(PropertyModel::Integer(0xD155, T::UInt32, RO, 1));
}

std::vector<PropertyModel> GroupProperties(uint32_t groups) {
  std::vector<PropertyModel> p;
  AddResetProperties(p, groups);
  if (groups & kShutterCountEx) p.push_back(PropertyModel::Integer(0xD16D, T::UInt32, RO, 4321));
  if (groups & kCropMode) p.push_back(Setting(0xD16F, T::UInt16).Enumeration(V{int64_t{1}, int64_t{2}}));
  if (groups & kBulkList) p.push_back(PropertyModel::Raw(0xD235, RW, {0, 0}));
  if (groups & kCropZoom32) p.push_back(Setting(0xD1B3, T::UInt32, 100));
  if (groups & kCropZoom16) p.push_back(Setting(0xD1C8, T::UInt16, 100));
  if (groups & kFocusMap) p.push_back(PropertyModel::Raw(0xD2A0, RO, {0xFF, 0xFF, 0x80, 0x00, 0x7F}));
  if (groups & kPairedImageSize) {
    p.push_back(Setting(0xD03A, T::UInt16, 6).Enumeration(V{int64_t{6}, int64_t{7}, int64_t{2}}));
    p.push_back(Setting(0xD03B, T::UInt16, 1).Enumeration(V{int64_t{1}, int64_t{2}, int64_t{3}}));
  }
  if (groups & kFlashUnit) {
    // Compensation in thirds of a stop; the unit's other settings a few values each; credentials off or on.
    const V thirds{int64_t{-9}, int64_t{-6}, int64_t{-3}, int64_t{0}, int64_t{3}, int64_t{6}, int64_t{9}};
    const V few{int64_t{1}, int64_t{2}, int64_t{3}};
    p.push_back(Setting(0xD043, T::Int16, 0).Enumeration(thirds));
    for (uint16_t code = 0xD044; code <= 0xD04F; ++code) p.push_back(Setting(code, T::UInt16).Enumeration(few));
    p.push_back(Setting(0xD308, T::UInt16, 0).Enumeration(V{int64_t{0}, int64_t{1}}));
  }
  if (groups & kFlashSettingMode) p.push_back(Setting(0xD042, T::UInt16));
  // The exposure-mode group, custom settings C1 to C7, filter, scene and auto.
  if (groups & kModeDial)
    p.push_back(Setting(0xD037, T::UInt16, 1)
                    .Enumeration(V{int64_t{1}, int64_t{2}, int64_t{3}, int64_t{4}, int64_t{5}, int64_t{6}, int64_t{7},
                                   int64_t{8}, int64_t{129}, int64_t{177}, int64_t{240}}));
  if (groups & kTiltShift) p.push_back(PropertyModel::Text(0xD1C1, RO, "0,0,0"));
  // Categories 3 and 4 (a USB medium) empty: the camera records on its two cards.
  if (groups & kThirdSlotStatus) p.push_back(PropertyModel::Integer(0xD23F, T::UInt32, RO, 0));
  if (groups & kKV0023Own) {
    CameraConfig own;
    own.properties.clear();
    AddKV0023Properties(own);
    std::move(own.properties.begin(), own.properties.end(), std::back_inserter(p));
  }
  return p;
}

const FamilyRow* RowOf(int number) {
  const auto it = std::find_if(std::begin(kFamilies), std::end(kFamilies),
                               [number](const FamilyRow& row) { return row.number == number; });
  return it == std::end(kFamilies) ? nullptr : it;
}

// The default-model properties the family's camera lacks.
std::vector<uint16_t> WithoutCodes(uint32_t groups) {
  if (groups & kPairedImageSize) return {0x5003};
  return {};
}

uint32_t ProductId(int number) { return number == 22 ? 703 : 600 + static_cast<uint32_t>(number); }

}  // namespace

std::optional<FamilyModel> DescribeFamily(int number) {
  const FamilyRow* row = RowOf(number);
  if (!row) return std::nullopt;
  FamilyModel model;
  model.number = number;
  model.newer = row->newer;
  model.usb_product_id = ProductId(number);
  model.without_codes = WithoutCodes(row->groups);
  for (const PropertyModel& p : GroupProperties(row->groups)) {
    const auto held = [&](const std::vector<uint16_t>& codes) {
      return std::find(codes.begin(), codes.end(), p.code) != codes.end();
    };
    if (!held(model.property_codes) && !held(model.without_codes)) model.property_codes.push_back(p.code);
  }
  if (row->groups & kKV0023Own) model.vendor_operations.assign(std::begin(kKV0023Operations), std::end(kKV0023Operations));
  return model;
}

void AddFamilyProperties(CameraConfig& config, int number) {
  const FamilyRow* row = RowOf(number);
  if (!row) return;
  config.usb_product_id = ProductId(number);
  for (PropertyModel& property : GroupProperties(row->groups)) {
    const bool held = std::any_of(config.properties.begin(), config.properties.end(),
                                  [&](const PropertyModel& p) { return p.code == property.code; });
    if (!held) config.properties.push_back(std::move(property));
  }
  for (uint16_t code : WithoutCodes(row->groups))
    std::erase_if(config.properties, [code](const PropertyModel& p) { return p.code == code; });
}

CameraConfig FamilyCameraConfig(const std::string& model) {
  CameraConfig config = DefaultConfig();
  config.model = config.name = model;
  if (const auto number = FamilyOfModel(model)) AddFamilyProperties(config, *number);
  return config;
}

std::shared_ptr<KV0023Operations> InstallFamilyOperations(Camera& camera, int number) {
  const FamilyRow* row = RowOf(number);
  if (!row || !(row->groups & kKV0023Own)) return nullptr;
  return InstallKV0023Operations(camera);
}

}  // namespace sim::families
