// The live view's keyboard shortcuts: the registry's callback for the area moves, apart from the
// camera's headers, whose settings record names its own shortcut entries.
#include "liveview/liveview.h"
#include "tether/shortcut_manager.h"

namespace {

// Shortcut functions 23 to 26 move the area up, down, left and right.
constexpr ShortcutFunction kAreaMoveFirst = 23, kAreaMoveLast = 26;

}  // namespace

void Liveview::RegisterShortcuts() { CShortcutManager::GetInstance()->RegisterCallback(&Liveview::ScreenDisplayCallback, this); }

void Liveview::UnregisterShortcuts() {
  CShortcutManager::GetInstance()->UnregisterCallback(&Liveview::ScreenDisplayCallback, this);
}

long Liveview::ScreenDisplayCallback(std::int32_t function, void* data) {
  if (function >= kAreaMoveFirst && function <= kAreaMoveLast && data != nullptr)
    static_cast<Liveview*>(data)->shortcutProcAreaMove(function - kAreaMoveFirst);
  return 1;
}

void Liveview::ClearShortcutBusy() { CShortcutManager::GetInstance()->ClearBusy(); }
