#pragma once
// Class methods shared by the camera panels, the settings lists and the preferences: pop-up fillers
// for a camera setting's choices (each item's tag the camera's value) that keep a closed pop-up at
// one item, enabling by kind, label colours, main-thread blocks and three frame properties.
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "port/appkit/pop_up_button.h"

class QLabel;
class QObject;
class DevicePropMap;

// Four frame coordinates, red, green, blue and transparency; all -1 when the camera gave none.
struct UIUtilityFrame {
  std::array<std::int64_t, 8> value;
};

class UIUtility {
 public:
  using Names = std::vector<std::string>;
  using Values = std::vector<long>;
  using PopUpButton = port::appkit::PopUpButton;
  using PopUpButtonCell = port::appkit::PopUpButtonCell;
  using MenuDelegate = port::appkit::MenuDelegate;
  using Block = std::function<void()>;
  // Fills a map of wanted properties as the camera object's cached read does (status 0: reported).
  using DevicePropReader = std::function<void(DevicePropMap* map)>;

  static void setCameraInfosToPopUpButton(PopUpButton* popUp, const Names& names, const Values& values,
                                          const std::string& current);
  static void setCameraValueInfosToPopUpButton(PopUpButton* popUp, const Names& names, const Values& values,
                                               const std::string& current, long currentValue);
  static void setCameraValueInfosToPopUpButton(PopUpButton* popUp, const Names& names, const Values& values,
                                               const std::string& current, long currentValue,
                                               MenuDelegate* delegate);
  static void setCameraValueInfosToPopUpButtonForUpdate(PopUpButton* popUp, const Names& names,
                                                        const Values& values, const std::string& current,
                                                        long currentValue, MenuDelegate* delegate);
  static void setCameraValueInfosToPopUpButtonForClose(PopUpButton* popUp, MenuDelegate* delegate);
  static void setCameraValueInfosToPopUpButtonOfDescriptor(PopUpButton* popUp, const Names& names,
                                                           const Values& values, const std::string& current,
                                                           long currentValue, MenuDelegate* delegate);
  static void setCameraValueInfosToPopUpButtonCell(PopUpButtonCell* cell, const Names& names,
                                                   const Values& values, const std::string& current,
                                                   long currentValue, std::function<void(QAction*)> action);

  // Pop-up buttons (never enabled without items), other buttons, and sliders (which also post
  // "UIUtilityDidSetEnable" with {"enabled"}); anything else is left alone.
  static void setEnableWithUITarget(bool enabled, QObject* target);
  static void setEnableWithUITargetCell(bool enabled, PopUpButtonCell* cell);
  static void setLabelControlEnable(QLabel* label, bool enabled);

  // Runs at once on the main thread; elsewhere hands a copy to the main queue, waiting when asked.
  static void performBlockOnMainThread(Block block, bool waitUntilDone);
  static void executeBlock(const Block& block);

  static UIUtilityFrame getCropAreaFrame();
  static UIUtilityFrame getMaskSettingFrame();
  static std::int64_t getMaskSettingValue();
  // The application installs the camera object's read; without one no property is reported.
  static void SetDevicePropReader(DevicePropReader reader);
};
