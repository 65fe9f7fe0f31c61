// Keyboard shortcuts pressed in the main window.
#include <algorithm>
#include <cstring>
#include <utility>

#include "shell/app_base_window_controller.h"
#include "controllers/liveview/zoom_step.h"
#include "shell/key_map.h"
#include "shell/zoom_shortcuts.h"
#include "tether/shortcut_manager.h"
#include "tether/tether_task.h"
#include "ui/texts.h"

namespace {

constexpr std::uint16_t kKeyF = 3;
constexpr std::uint64_t kFullScreenModifiers = 0x140000;  // control or command
constexpr long kRestrictedOpenMode = 6;
constexpr long kComputerPriority = 2;
constexpr int kReleaseFunction = 0;

// A magnification preset's function and the zoom (×100) it needs, with the one it may use instead.
struct ZoomShortcut {
  int function;
  long zoom;
  long fallback;  // 0: none
};
constexpr ZoomShortcut kZoomShortcuts[] = {
    {13, 100, 0},  {14, 160, 0},  {15, 250, 0}, {16, 400, 0},  {17, 600, 0},
    {18, 830, 800}, {19, 1000, 0}, {20, 1200, 0}, {21, 1700, 1600}, {22, 2400, 0},
};

}  // namespace

void AppBaseWindowController::keyDown(std::uint16_t keyCode, std::uint64_t modifierFlags) {
  fullScreenPress_ = keyCode == kKeyF && (modifierFlags & kFullScreenModifiers) != 0;
  if (fullScreenPress_) {
    ToggleFullScreen();
    return;
  }
  execShortcut(ShortcutKeyText(keyCode, modifierFlags), false);
}

void AppBaseWindowController::keyUp(std::uint16_t keyCode, std::uint64_t modifierFlags) {
  // One road per key, on the press: a press the window judged ran there, and a press a menu item
  // took never reached the window, whose release must not run the function a second time. Only
  // the full-screen press was not judged; its release is.
  if (!std::exchange(fullScreenPress_, false)) return;
  execShortcut(ShortcutKeyText(keyCode, modifierFlags), true);
}

bool AppBaseWindowController::IsShortcutAllowed(int function) {
  const bool connected = kvCamera_ && kvCamera_->IsCameraConnect();
  const bool integration = kvCamera_ && kvCamera_->IsPriorityModeIntegrationSupport();
  switch (function) {
    case 1: case 2: case 3: case 5: case 6: case 7:
      return connected && (integration || kvCamera_->GetAppCameraPriorityMode() == kComputerPriority);
    case 8:
      return connected && !integration;
    case 23: case 24: case 25: case 26:
      return delegateTetherTaskUpdateAreaMoveMenuState();
    case 28: case 29: case 30:
      return true;
    default:
      break;
  }
  for (const ZoomShortcut& z : kZoomShortcuts) {
    if (z.function != function) continue;
    const std::vector<long> zooms = delegateTetherTaskSupportZoomArray();
    auto has = [&](long zoom) { return std::find(zooms.begin(), zooms.end(), zoom) != zooms.end(); };
    // The screen controls ask the crop-mode step with crop mode on, and the model's own steps.
    const long asked = kvCamera_ ? ShortcutZoomPercent(function, kvCamera_->IsCropModeOn(), kvCamera_->IsWenda()) : 0;
    return has(z.zoom) || (z.fallback != 0 && has(z.fallback)) || (asked != 0 && has(asked));
  }
  // The release, AF, exposure steps, zoom in and out, the hand tool and the display switch run only
  // from the application menu's key equivalents.
  return false;
}

void AppBaseWindowController::execShortcut(const std::string& keyText, bool isKeyUp) {
  CShortcutManager* shortcuts = CShortcutManager::GetInstance();
  // While a zoom step runs the registry is busy, and a release pressed then is kept for its end.
  if ((shortcuts->IsBusy() && !liveview::ZoomStep::Running()) || !kvCamera_) return;
  if (kvCamera_->GetOpenExCameraMode() == kRestrictedOpenMode) return;
  if (options_.task && options_.task->isShowSetUpMenu()) return;
  // A key without a name and no modifiers would match every entry that has no key.
  if (keyText.empty()) return;
  // The registry's copy: edits not yet stored are in force there.
  int function = kNoShortcutFunction;
  for (int i = 0; i < kShortcutFunctionCount; ++i) {
    const ShortcutInfo& entry = shortcuts->Table()[i];
    if (std::string(entry.key, strnlen(entry.key, sizeof entry.key)) == keyText) {
      function = entry.function;
      break;
    }
  }
  if (!kvCamera_->IsCameraConnect()) {
    // With no camera the menu's release item is off and its key lands here: the photographer is
    // told the picture was not taken, rather than hearing nothing.
    if (function == kReleaseFunction && !isKeyUp)
      releaseNotice_.Show(window(), ui::Text("Release_Not_Taken"), ui::Text("Release_Not_Taken_No_Camera"));
    return;
  }
  if (function == kNoShortcutFunction) return;
  if (liveview::ZoomStep::Running()) {
    // The zoom holds the release item, whose key lands here; the press waits for the step's end.
    if (function == kReleaseFunction && !isKeyUp && IsShortcutAllowed(1) && liveview::ZoomStep::HoldRelease())
      execKeyDownString_ = keyText;
    if (function == kReleaseFunction || shortcuts->IsBusy()) return;
  }
  const bool allowed = IsShortcutAllowed(function);
  if (!isKeyUp) {
    execKeyDownString_ = keyText;
  } else if (keyText == execKeyDownString_) {
    return;  // the release of the press that ran it
  }
  if (!allowed || !shortcuts->TrySetBusy()) return;
  // Nobody clears the flag for a function no panel took.
  if (!shortcuts->CallShortcutFunction(keyText)) shortcuts->ClearBusy();
}

void AppBaseWindowController::runHeldRelease() {
  CShortcutManager* shortcuts = CShortcutManager::GetInstance();
  if (!kvCamera_ || !kvCamera_->IsCameraConnect()) {
    releaseNotice_.Show(window(), ui::Text("Release_Not_Taken"), ui::Text("Release_Not_Taken_No_Camera"));
    return;
  }
  // Another action may have begun as the zoom ended: the press is then told, never lost.
  if (!shortcuts->TrySetBusy()) {
    releaseNotice_.Show(window(), ui::Text("Release_Not_Taken"), ui::Text("Release_Not_Taken_Busy"));
    return;
  }
  if (!shortcuts->CallFunction(kReleaseFunction)) shortcuts->ClearBusy();
}
