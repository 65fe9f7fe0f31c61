#pragma once
// The main menu's fixed tables: titles by tag, the controls mirrored on items, and the items that
// carry shortcuts.
#include <cstddef>
#include <span>

struct MenuTitleRow {
  int tag;
  const char* key;
};

struct MenuTitleTable {
  int topTag;
  const char* titleKey;
  std::span<const MenuTitleRow> items;
};

// Top items 1, 2, 4, 5, 6, in the order a submenu is matched to them.
std::span<const MenuTitleTable> MenuTitleTables();
const char* DockMenuFirstItemKey();

struct MenuControlRow {
  const char* identifier;
  int topTag;
  int itemTag;
};
std::span<const MenuControlRow> MenuButtonRows();
std::span<const MenuControlRow> MenuSliderRows();

struct MenuShortcutRow {
  int topTag;
  int itemTag;
  int function;
};
std::span<const MenuShortcutRow> MenuShortcutRows();

// Tags the menu rules name.
namespace menu_tag {
constexpr int kApplication = 1, kCamera = 2, kView = 4, kFocus = 5, kZoom = 6;
constexpr int kAppShowMainWindow = 4, kAppNextScreen = 5, kAppEnd = 9, kAppHidden = 2;
constexpr int kCameraRelease = 1, kCameraAF = 5, kCameraEvPlus = 10, kCameraEvMinus = 11, kCameraBackup = 12,
              kCameraRestore = 13, kCameraPriority = 9;
constexpr int kViewZoomIn = 1, kViewZoomOut = 2, kViewHandTool = 16, kViewCameraStatus = 20;
}  // namespace menu_tag
