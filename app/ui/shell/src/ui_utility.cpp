#include "shell/ui_utility.h"

#include <QApplication>
#include <QLabel>
#include <QPalette>
#include <mutex>
#include <utility>

#include "camera/device_prop_value.h"
#include "port/appkit/notification_center.h"
#include "port/dispatch.h"

namespace {

std::mutex g_readerLock;
UIUtility::DevicePropReader g_reader;

constexpr UIUtilityFrame kNoFrame{{-1, -1, -1, -1, -1, -1, -1, -1}};

// Reads one property into a fresh map; the callback sees its value only when the camera reported it.
template <typename Use>
void ReadOne(const char* key, Use use) {
  UIUtility::DevicePropReader reader;
  {
    std::lock_guard<std::mutex> g(g_readerLock);
    reader = g_reader;
  }
  if (!reader) return;
  DevicePropMap map;
  map[key] = static_cast<void*>(nullptr);
  reader(&map);
  auto found = map.find(key);
  if (found == map.end() || found->second.m_lStatus != 0) return;
  try {
    use(found->second);
  } catch (const DevicePropValueError&) {
    // A value of another kind than asked counts as not reported.
  }
}

}  // namespace

void UIUtility::setEnableWithUITarget(bool enabled, QObject* target) {
  if (auto* popUp = dynamic_cast<PopUpButton*>(target)) {
    popUp->SetEnabled(enabled && popUp->NumberOfItems() > 0);
  } else if (auto* button = dynamic_cast<port::appkit::Button*>(target)) {
    button->SetEnabled(enabled);
  } else if (auto* slider = dynamic_cast<port::appkit::Slider*>(target)) {
    slider->SetEnabled(enabled);
    port::appkit::NotificationCenter::Default().Post("UIUtilityDidSetEnable", slider, {{"enabled", enabled}});
  }
}

void UIUtility::setEnableWithUITargetCell(bool enabled, PopUpButtonCell* cell) {
  if (cell) cell->SetEnabled(enabled && cell->NumberOfItems() > 0);
}

void UIUtility::setLabelControlEnable(QLabel* label, bool enabled) {
  const QPalette standard = QApplication::palette();
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText,
                   standard.color(enabled ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
  label->setPalette(palette);
}

void UIUtility::performBlockOnMainThread(Block block, bool waitUntilDone) {
  auto main = port::dispatch::MainQueue();
  if (main->IsCurrent()) {
    executeBlock(block);
  } else if (waitUntilDone) {
    main->Sync([&block] { executeBlock(block); });
  } else {
    main->Async([block = std::move(block)] { executeBlock(block); });
  }
}

void UIUtility::executeBlock(const Block& block) {
  if (block) block();
}

UIUtilityFrame UIUtility::getCropAreaFrame() {
  UIUtilityFrame frame = kNoFrame;
  ReadOne("CropAreaFrameInfo", [&frame](DevicePropValue& value) {
    const SDK_CropAreaFrameInfo* info = value.CropAreaFrameInfoValue();
    if (!info) return;
    for (int i = 0; i < 8; ++i) frame.value[i] = info->value[i];
  });
  return frame;
}

UIUtilityFrame UIUtility::getMaskSettingFrame() {
  UIUtilityFrame frame = kNoFrame;
  ReadOne("TransparentFrameInfo", [&frame](DevicePropValue& value) {
    const SDK_TransparentFrameInfo* info = value.TransparentFrameInfoValue();
    if (!info) return;
    for (int i = 0; i < 4; ++i) frame.value[i] = info->value[i];
    frame.value[4] = frame.value[5] = frame.value[6] = 255;  // drawn in white
    frame.value[7] = info->value[4];
  });
  return frame;
}

std::int64_t UIUtility::getMaskSettingValue() {
  std::int64_t mask = 1;
  ReadOne("MaskSetting", [&mask](DevicePropValue& value) { mask = value.LongValue(); });
  return mask;
}

void UIUtility::SetDevicePropReader(DevicePropReader reader) {
  std::lock_guard<std::mutex> g(g_readerLock);
  g_reader = std::move(reader);
}
