#pragma once
// The English text table, one key a line. Keys are those the windows look up; texts are ours.
namespace ui {

struct TextRow {
  const char* key;
  const char* text;
};

inline constexpr TextRow kEnglishTexts[] = {
    {"CAPDECK_END", "Quit Capdeck"},
    {"CAPDECK_ABOUT", "About Capdeck"},
    {"MENU_SETUP", "Set-up"},
    {"MENU_FILE", "File"},
    {"MENU_EDIT", "Edit"},
    {"MENU_VIEW", "View"},
    {"MENU_WINDOW", "Window"},
    {"MENU_HELP", "Help"},
    {"STATUS_NO_CAMERA", "No camera connected"},
    {"STATUS_CAMERA_CONNECTED", "Camera connected"},
    {"BUTTON_OK", "OK"},
    {"BUTTON_CANCEL", "Cancel"},
    {"Setting_Detail_ImageQuality_FilmSimulation", "Film simulation"},
};

// Images drawn when their file is missing: the letter is the name's first character.
inline constexpr const char* kPlaceholderImages[] = {
    "StatusItemConnected", "StatusItemDisconnected", "ButtonShoot", "ButtonAF", "ButtonLock", "ButtonZoomIn",
    "ButtonZoomOut", "ButtonLiveView", "BatteryFull", "BatteryHalf", "BatteryEmpty", "MediaCard",
};

}  // namespace ui
