/*
 * Holds constant tables for the interface's texts and for the pictures drawn when an image file is
 * missing. The image code first looks for a name in kPlaceholderImages by exact match, and then
 * takes its sign from the first fitting prefix in kPlaceholderGlyphs, or from the name's capitals
 * when none fits. A new placeholder therefore needs its name in the image list; a glyph row alone
 * draws nothing.
 */
#pragma once
// The English text table, one key a line. Keys are those the windows look up; texts are ours.
namespace ui {

// Both pointers refer to string literals, which live as long as the program, so nothing is copied
// or freed.
struct TextRow {
  // Spelling varies between rows, as in "MENU_FILE", "BalloonTipTitle" and "MENU_ZOOM_X1.0", so a
  // key has to be taken over exactly, with its case and punctuation.
  const char* key;
  // May hold characters outside Latin-1, such as the ellipsis and the minus sign, so it has to be
  // read as UTF-8. A %1 marks the place of a value in the form QString::arg fills, and must
  // survive rewording.
  const char* text;
};

// inline lets several source files include the table and share one definition. The compiler does
// not report a repeated key. Different keys may carry the same text: CAPDECK_ABOUT, MENU_LRP_ABOUT
// and MENU_ABOUT all read "About Capdeck", so a change of wording has to be made in each of them.
inline constexpr TextRow kEnglishTexts[] = {
    {"CAPDECK_END", "Do you want to quit Capdeck?"},
    {"CAPDECK_ABOUT", "About Capdeck"},
    {"MENU_SETUP", "Set-up"},
    {"MENU_FILE", "File"},
    {"MENU_EDIT", "Edit"},
    {"MENU_VIEW", "View"},
    {"MENU_WINDOW", "Window"},
    {"MENU_HELP", "Help"},
    {"MENU_LRP_TITLE", "Capdeck"},
    {"MENU_LRP_ABOUT", "About Capdeck"},
    {"MENU_LRP_CONTROLPANEL", "Control Panel"},
    {"MENU_LRP_PREFERENCES", "Preferences…"},
    {"MENU_LRP_MOVESCREEN", "Next Screen"},
    {"MENU_LRP_HIDEAPP", "Hide Capdeck"},
    {"MENU_LRP_HIDEOTHER", "Hide Others"},
    {"MENU_LRP_SHOWALL", "Show All"},
    {"MENU_LRP_APPEND", "Quit Capdeck"},
    {"MENU_CAMERA_TITLE", "Camera"},
    {"MENU_CAMERA_RELEASE", "Release"},
    {"MENU_CAMERA_AF", "AF"},
    {"MENU_CAMERA_EVPLUS", "Exposure +"},
    {"MENU_CAMERA_EVMINUS", "Exposure −"},
    {"MENU_CAMERA_BACKUP", "Back Up Camera Settings…"},
    {"MENU_CAMERA_RESTORE", "Restore Camera Settings…"},
    {"MENU_CAMERA_MFMOVELEFT3", "Focus Near (Large Step)"},
    {"MENU_CAMERA_MFMOVELEFT2", "Focus Near (Medium Step)"},
    {"MENU_CAMERA_MFMOVELEFT1", "Focus Near (Small Step)"},
    {"MENU_CAMERA_MFMOVERIGHT1", "Focus Far (Small Step)"},
    {"MENU_CAMERA_MFMOVERIGHT2", "Focus Far (Medium Step)"},
    {"MENU_CAMERA_MFMOVERIGHT3", "Focus Far (Large Step)"},
    {"MENU_CAMERA_PRIORITYMODE", "Switch Priority"},
    {"MENU_VIEW_TITLE", "View"},
    {"MENU_VIEW_ZOOMIN", "Zoom In"},
    {"MENU_VIEW_ZOOMOUT", "Zoom Out"},
    {"MENU_VIEW_HANDTOOL", "Hand Tool"},
    {"MENU_ZOOM_X1.0", "Zoom ×1.0"},
    {"MENU_ZOOM_X1.6", "Zoom ×1.6"},
    {"MENU_ZOOM_X2.5", "Zoom ×2.5"},
    {"MENU_ZOOM_X4.0", "Zoom ×4.0"},
    {"MENU_ZOOM_X6.0", "Zoom ×6.0"},
    {"MENU_ZOOM_X8.0", "Zoom ×8.0"},
    {"MENU_ZOOM_X10.0", "Zoom ×10.0"},
    {"MENU_ZOOM_X12.0", "Zoom ×12.0"},
    {"MENU_ZOOM_X16.0", "Zoom ×16.0"},
    {"MENU_ZOOM_X24.0", "Zoom ×24.0"},
    {"MENU_MOVE_UP", "Move Area Up"},
    {"MENU_MOVE_DOWN", "Move Area Down"},
    {"MENU_MOVE_LEFT", "Move Area Left"},
    {"MENU_MOVE_RIGHT", "Move Area Right"},
    {"MENU_VIEW_FITTOSCREEN", "Fit on Screen"},
    {"MENU_VIEW_ROTATE", "Rotate Right"},
    {"MENU_VIEW_SWITCHLIVEVIEW", "Live View Preview"},
    {"STATUS_NO_CAMERA", "No camera connected"},
    {"STATUS_CAMERA_CONNECTED", "Camera connected"},
    {"GUIDELINE_COLOR_BLACK", "Black"},
    {"GUIDELINE_COLOR_BLUE", "Blue"},
    {"GUIDELINE_COLOR_GREEN", "Green"},
    {"GUIDELINE_COLOR_CYAN", "Cyan"},
    {"GUIDELINE_COLOR_RED", "Red"},
    {"GUIDELINE_COLOR_VIOLET", "Violet"},
    {"GUIDELINE_COLOR_YELLOW", "Yellow"},
    {"GUIDELINE_COLOR_WHITE", "White"},
    {"BUTTON_OK", "OK"},
    {"BUTTON_CANCEL", "Cancel"},
    {"Setting_Detail_ImageQuality_FilmSimulation", "Film simulation"},
    {"MENU_OPEN", "Open Capdeck"},
    {"MENU_ABOUT", "About Capdeck"},
    {"STATUS_MENU_TITLE", "Capdeck"},
    {"APP_BALOON_TEXT", "Capdeck: tethered shooting"},
    {"TV_ERROR_FOLDER", "Images cannot be saved in this folder. Choose another folder."},
    {"MAIN_WINDOW_TITLE", "Capdeck"},
    {"MAIN_WINDOW_BACKUP", "Back up camera settings"},
    {"MAIN_WINDOW_RESTORE", "Restore camera settings"},
    {"CAPDECK_END_OK", "Quit"},
    {"CAPDECK_END_CANCEL", "Cancel"},
    {"TITLEPAIN_PRODUCT_NAME_NO_CAMERA", "No camera connected"},
    {"TITLEPAIN_PC_PRIORITY", "Computer"},
    {"TITLEPAIN_CAMERA_PRIORITY", "Camera"},
    {"TITLEPAIN_CHANGE_DISPLAY", "Move to the next display"},
    {"EXCLUSION_ERROR_TITLE", "The camera is in use"},
    {"BUNDLE_MISSING_TITLE", "Capdeck is incomplete"},
    {"BUNDLE_MISSING_MESSAGE", "The camera access bundle cannot be loaded from %1. Build or install Capdeck whole and start again."},
    {"LRPLUGIN_EXCLUSION_ERROR_MESSAGE", "Another application is using the camera. Quit %1 and start again."},
    {"PLUGIN_MANAGER_NAME", "the other tethering application"},
    {"APP_TITLE_BAR", "Capdeck"},
    {"ABOUT_LICENCE", "Capdeck is licensed to you for use with your own cameras. It comes with no warranty of any kind: in no event shall its authors be liable for any claim, damages or other liability arising from its use."},
    {"TV_ABORT_BTNCLOSE", "Close"},
    {"BalloonTipTitle", "Capdeck"},
    {"BalloonTipMsg", "The image has been transferred from the camera."},
    {"Capdeck", "Capdeck"},
    {"ERROR_ALERT_MESSAGE_WARN_OS_10_15_2", "This version of the operating system has a known fault with camera connections. Update the operating system before you use Capdeck."},
    {"ERROR_ALERT_MESSAGE_WARN_OS_10_15_2_OK", "OK"},
};

// Placeholders that draw a sign instead of letters: names starting with the prefix.
struct PlaceholderGlyph {
  // Compared with the start of the name, case included, so "M_P_CLOSE" serves its _N, _H and _S
  // pictures with one row.
  const char* prefix;
  // Read as UTF-8 and drawn like letters, at the largest size from 13 down to 7 pixels that is at
  // most 28 pixels wide.
  const char* glyph;
};
// The first fitting row wins, so a longer prefix would have to stand before a shorter one that
// begins it; no two rows overlap that way now. "btn_backup_hover" gets the down arrow. "ButtonAF"
// fits no row and falls back to its capitals: B, A and F are more than two, so the first is
// dropped and "AF" is drawn. "128_W" has one capital and shows "W". Colour temperature names such
// as "WB_5500" are answered before this table is searched.
inline constexpr PlaceholderGlyph kPlaceholderGlyphs[] = {
    {"StatusItem", "◉"}, {"M_CHANGE", "⇄"}, {"M_P_CLOSE", "◀"}, {"M_P_OPEN", "▶"},
    {"btn_backup", "⇩"}, {"btn_restore", "⇧"},
};

// Images drawn when their file is missing: the letter is the name's first character.
inline constexpr const char* kPlaceholderImages[] = {
    "StatusItemConnected", "StatusItemDisconnected", "ButtonShoot", "ButtonAF", "ButtonLock", "ButtonZoomIn",
    "ButtonZoomOut", "ButtonLiveView", "BatteryFull", "BatteryHalf", "BatteryEmpty", "MediaCard",
    "StatusItem-Image", "StatusItem-OffImage", "128_W", "M_CHANGE_N", "M_CHANGE_H", "M_CHANGE_S", "M_CHANGE_D",
    "M_P_CLOSE_N", "M_P_CLOSE_H", "M_P_CLOSE_S", "M_P_OPEN_N", "M_P_OPEN_H", "M_P_OPEN_S",
    "btn_backup_enable", "btn_backup_hover", "btn_backup_press", "btn_backup_disable",
    "btn_restore_enable", "btn_restore_hover", "btn_restore_press", "btn_restore_disable",
};

}  // namespace ui
