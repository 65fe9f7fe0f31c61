/*
 * Passes the panel's shortcut registrations and busy reset straight to the CShortcutManager
 * instance.
 */
#include "panel_shortcuts.h"

#include "tether/shortcut_manager.h"

// Stops the build if the callback types change from the signature written here.
static_assert(std::is_same_v<ShortcutCallback, long (*)(ShortcutFunction, void*)>);
static_assert(std::is_same_v<ShortcutFunction, int>);

void RegisterPanelShortcut(PanelShortcutCallback callback, void* data) {
  CShortcutManager::GetInstance()->RegisterCallback(callback, data);
}

void UnregisterPanelShortcut(PanelShortcutCallback callback, void* data) {
  CShortcutManager::GetInstance()->UnregisterCallback(callback, data);
}

void ClearPanelShortcutBusy() { CShortcutManager::GetInstance()->ClearBusy(); }
