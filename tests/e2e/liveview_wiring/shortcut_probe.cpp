/*
 * Forwards each probe call to the one shortcut manager instance, so its callers need not include
 * the manager's header.
 */
#include "shortcut_probe.h"

#include "tether/shortcut_manager.h"

namespace shortcut_probe {

bool TrySetBusy() { return CShortcutManager::GetInstance()->TrySetBusy(); }
bool IsBusy() { return CShortcutManager::GetInstance()->IsBusy(); }
bool Call(int function) { return CShortcutManager::GetInstance()->CallFunction(function); }

}  // namespace shortcut_probe
