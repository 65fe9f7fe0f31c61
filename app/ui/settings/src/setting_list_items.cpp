/*
 * Describes the settings list as data: which groups exist, how tall each row is and which items
 * stand at the top level. The group table is the base, and row heights are looked up in it by the
 * kind taken from an item's ID. Top-level items are computed from the active kinds and not stored.
 */
#include "settings/setting_list_items.h"

const std::vector<SettingListGroup>& SettingListGroups() {
  static const std::vector<SettingListGroup> groups = {
      {KVTKind_Histogram, 0x7, "SettingHistogram", "Setting_Detail_Histogram_Header", 92},
      {KVTKind_LiveviewNav, 0x16F, "SettingLiveViewNav", "Setting_Detail_LiveView_Header", 256},
      {KVTKind_ContainerAssistTool, 0x200, "SettingAssistTool", "Setting_Detail_AssistTool_Header", 331},
      {KVTKind_SequentialShooting, 0x6F, "SequentialShooting", "Setting_Detail_SequentialShooting_Header", 300},
      {KVTKind_ImageQualitySettings, 0x6F, "ImageQualitySettings", "Setting_Detail_ImageQuality_Header", 674},
      {KVTKind_FocusSetting, 0x6F, "FocusMode", "Setting_Detail_Focus_Header", 222},
      {KVTKind_ShootingSettings, 0x6F, "ShootingSettings", "Setting_Detail_ShootingSettings_Header", 170},
      {KVTKind_SetUp, 0x6F, "SettingSetUp", "Setting_Detail_SetUp_Header", 448},
      {KVTKind_ImageInfomation, 0x6F, "SettingImageInfomation", "Setting_Detail_ImageInfomation_Header", 143},
      {KVTKind_Timelapse, 0x6F, "SettingTimeLapse", "Setting_Detail_TimeLapse_Header", 100},
  };
  return groups;
}

// The table is a function-local static that is never changed, so the returned pointer stays valid.
// Null means that the kind has no entry.
const SettingListGroup* SettingListGroupOf(KVTKind kind) {
  for (const SettingListGroup& g : SettingListGroups())
    if (g.kind == kind) return &g;
  return nullptr;
}

double SettingListRowHeight(SettingListItemID item, const SettingListHeightInputs& in) {
  if (SettingListIsSeparator(item)) return kSettingSeparatorHeight;
  if (SettingListIsHeader(item) || SettingListIsHeaderValue(item)) return kSettingHeaderHeight;
  const KVTKind kind = SettingListKindOf(item);
  const SettingListGroup* group = SettingListIsValue(item) ? SettingListGroupOf(kind) : nullptr;
  if (!group) return kScreenSubViewHeight * 0.25;
  // A non-zero navHeightSize wins. Otherwise the mask drops bit 1, so rotations 1 and 3 give 330,
  // while 0 and 2 give 256.
  if (kind == KVTKind_LiveviewNav) {
    if (in.navHeightSize != 0) return in.navHeightSize;
    // The quarter turns stand the navigator up.
    return (in.liveViewRotateStat & ~2) == 1 ? 330 : 256;
  }
  // With both options on the height is 730 + 56 = 786.
  if (kind == KVTKind_ImageQualitySettings)
    return (in.imageQualityToneAndRange ? 730 : 674) + (in.imageQualityAIAssist ? 56 : 0);
  return group->valueHeight;
}

std::optional<SettingListItemID> SettingListRootChild(const std::vector<KVTKind>& active, int index) {
  // Negative indexes are refused first because -1 / 2 is 0 in C++ and would pass the size test.
  // With two active kinds, indexes 0 to 3 are valid: 2 is the second kind's header and 3 its
  // separator.
  if (index < 0 || static_cast<std::size_t>(index / 2) >= active.size()) return std::nullopt;
  const auto kind = static_cast<SettingListItemID>(active[index / 2] & 0xFFFF);
  return kind | (index % 2 == 0 ? kSettingListHeaderFlag : kSettingListSeparatorFlag);
}
