/*
 * Holds the fixed tables that tie menu items to title keys, to named controls and to shortcut
 * functions. A menu number and an item number together identify an item across the tables: menu 2,
 * item 1 is titled MENU_CAMERA_RELEASE, is reached by btnRelease and has shortcut function 0. The
 * accessors at the end return views of these constant arrays, which stay valid for the whole run.
 */
#include "tether/menu_tables.h"

namespace {

constexpr MenuTitleRow kApplicationTitles[] = {
    {1, "MENU_LRP_ABOUT"},    {2, "MENU_LRP_CONTROLPANEL"}, {3, "MENU_LRP_PREFERENCES"}, {5, "MENU_LRP_MOVESCREEN"},
    {6, "MENU_LRP_HIDEAPP"},  {7, "MENU_LRP_HIDEOTHER"},    {8, "MENU_LRP_SHOWALL"},     {9, "MENU_LRP_APPEND"},
};
constexpr MenuTitleRow kCameraTitles[] = {
    {1, "MENU_CAMERA_RELEASE"}, {5, "MENU_CAMERA_AF"},     {10, "MENU_CAMERA_EVPLUS"},
    {11, "MENU_CAMERA_EVMINUS"}, {12, "MENU_CAMERA_BACKUP"}, {13, "MENU_CAMERA_RESTORE"},
};
constexpr MenuTitleRow kViewTitles[] = {
    {1, "MENU_VIEW_ZOOMIN"},
    {2, "MENU_VIEW_ZOOMOUT"},
    {16, "MENU_VIEW_HANDTOOL"},
    // Ours: the compact camera-status window has no other way in.
    {20, "MENU_VIEW_CAMERASTATUS"},
};
constexpr MenuTitleRow kFocusTitles[] = {
    {2, "MENU_CAMERA_MFMOVELEFT3"},  {3, "MENU_CAMERA_MFMOVELEFT2"},  {4, "MENU_CAMERA_MFMOVELEFT1"},
    {6, "MENU_CAMERA_MFMOVERIGHT1"}, {7, "MENU_CAMERA_MFMOVERIGHT2"}, {8, "MENU_CAMERA_MFMOVERIGHT3"},
    {9, "MENU_CAMERA_PRIORITYMODE"},
};
// Item numbers do not follow row order: 20 (X12.0) stands between 9 (X10.0) and 10 (X16.0). Look
// an item up by its number, not by its position.
constexpr MenuTitleRow kZoomTitles[] = {
    {3, "MENU_ZOOM_X1.0"},   {4, "MENU_ZOOM_X1.6"},   {5, "MENU_ZOOM_X2.5"},    {6, "MENU_ZOOM_X4.0"},
    {7, "MENU_ZOOM_X6.0"},   {8, "MENU_ZOOM_X8.0"},   {9, "MENU_ZOOM_X10.0"},   {20, "MENU_ZOOM_X12.0"},
    {10, "MENU_ZOOM_X16.0"}, {11, "MENU_ZOOM_X24.0"}, {12, "MENU_MOVE_UP"},     {13, "MENU_MOVE_DOWN"},
    {14, "MENU_MOVE_LEFT"},  {15, "MENU_MOVE_RIGHT"}, {17, "MENU_VIEW_FITTOSCREEN"}, {18, "MENU_VIEW_ROTATE"},
    {19, "MENU_VIEW_SWITCHLIVEVIEW"},
};

// Item numbers repeat between menus, so 5 is MENU_LRP_MOVESCREEN in menu 1 but MENU_CAMERA_AF in
// menu 2. Title keys repeat too: menus 2 and 5 share one, as do 4 and 6, so only the number tells
// menus apart.
constexpr MenuTitleTable kTitleTables[] = {
    {1, "MENU_LRP_TITLE", kApplicationTitles},
    {2, "MENU_CAMERA_TITLE", kCameraTitles},
    {4, "MENU_VIEW_TITLE", kViewTitles},
    {5, "MENU_CAMERA_TITLE", kFocusTitles},
    {6, "MENU_VIEW_TITLE", kZoomTitles},
};

// Controls by the names they carry: the shooting panel's release and AF buttons and its
// compensation slider.
constexpr MenuControlRow kButtonRows[] = {
    {"NextScreen", 1, 5}, {"CapdeckEnd", 1, 9},
    {"btnRelease", 2, 1}, {"btnAF", 2, 5},
    // The screen controls' tool buttons, by the names they carry.
    {"btnZoomIn", 4, 1},  {"btnZoomOut", 4, 2}, {"btnHandTool", 4, 16},
};
// One slider stands for two items, 10 (EVPLUS) and 11 (EVMINUS). A search by name that stops at
// the first row would miss the second.
constexpr MenuControlRow kSliderRows[] = {
    {"exposureSlider", 2, 10},
    {"exposureSlider", 2, 11},
};

constexpr MenuShortcutRow kShortcutRows[] = {
    {1, 5, 31},
    {2, 1, 0},   {2, 5, 4},   {2, 10, 9},  {2, 11, 10},
    {4, 1, 11},  {4, 2, 12},  {4, 16, 27},
    {5, 2, 1},   {5, 3, 2},   {5, 4, 3},   {5, 6, 5},   {5, 7, 6},   {5, 8, 7},   {5, 9, 8},
    {6, 3, 13},  {6, 4, 14},  {6, 5, 15},  {6, 6, 16},  {6, 7, 17},  {6, 8, 18},  {6, 9, 19},  {6, 20, 20},
    {6, 10, 21}, {6, 11, 22}, {6, 12, 23}, {6, 13, 24}, {6, 14, 25}, {6, 15, 26}, {6, 17, 28}, {6, 18, 29},
    {6, 19, 30},
};

}  // namespace

std::span<const MenuTitleTable> MenuTitleTables() { return kTitleTables; }
// The same key as item 2 of menu 1, so a renamed key has to change in both places.
const char* DockMenuFirstItemKey() { return "MENU_LRP_CONTROLPANEL"; }
std::span<const MenuControlRow> MenuButtonRows() { return kButtonRows; }
std::span<const MenuControlRow> MenuSliderRows() { return kSliderRows; }
std::span<const MenuShortcutRow> MenuShortcutRows() { return kShortcutRows; }
