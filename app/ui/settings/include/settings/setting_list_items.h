#pragma once
// The settings column's row identifiers, its group table and its row heights, toolkit-free.
// An item is a 32-bit number: the group's kind in the low 16 bits and one row flag above.
#include <cstdint>
#include <optional>
#include <vector>

#include "controllers/kvt_events.h"

using SettingListItemID = std::uint32_t;

constexpr SettingListItemID kSettingListHeaderFlag = 0x10000000;
constexpr SettingListItemID kSettingListHeaderValueFlag = 0x20000000;
constexpr SettingListItemID kSettingListValueFlag = 0x40000000;
constexpr SettingListItemID kSettingListSeparatorFlag = 0x80000000;

constexpr bool SettingListIsHeader(SettingListItemID item) { return (item >> 16) == 0x1000; }
constexpr bool SettingListIsHeaderValue(SettingListItemID item) { return (item >> 16) == 0x2000; }
constexpr bool SettingListIsSeparator(SettingListItemID item) { return (item & kSettingListSeparatorFlag) != 0; }
constexpr bool SettingListIsValue(SettingListItemID item) { return (item >> 16) == 0x4000; }
constexpr KVTKind SettingListKindOf(SettingListItemID item) { return static_cast<KVTKind>(item & 0xFFFF); }

// One group of the column: its value row's identifier, its header's text key and the fixed part of
// its value row's height (the navigator and image-quality rows compute theirs).
struct SettingListGroup {
  KVTKind kind;
  long eventMask;
  const char* valueIdentifier;
  const char* headerKey;
  double valueHeight;
};

// The nine registered groups in column order, then the time-lapse group no build registers.
const std::vector<SettingListGroup>& SettingListGroups();
const SettingListGroup* SettingListGroupOf(KVTKind kind);

constexpr const char* kSettingHeaderIdentifier = "SettingHeader";
constexpr const char* kSettingSeparatorIdentifier = "SettingLiveSeparator";
constexpr double kSettingHeaderHeight = 30;
constexpr double kSettingSeparatorHeight = static_cast<double>(0.1f);
// Only its height counts: a row of a kind outside the table is a quarter of it.
constexpr double kScreenSubViewHeight = 237;

// What a value row's height depends on beyond its kind; every field is cached before the outline
// asks, so the main thread never reads the camera for a height.
struct SettingListHeightInputs {
  double navHeightSize = 0;  // reported by the navigator cell, 0 until then
  int liveViewRotateStat = 0;
  bool imageQualityToneAndRange = false;
  bool imageQualityAIAssist = false;
};

double SettingListRowHeight(SettingListItemID item, const SettingListHeightInputs& in);

// The root's children for a snapshot of the active kinds: header and separator per group, in order;
// an index past the snapshot has no item.
std::optional<SettingListItemID> SettingListRootChild(const std::vector<KVTKind>& active, int index);
