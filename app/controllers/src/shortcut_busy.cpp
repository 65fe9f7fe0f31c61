/*
 * Forwards to the shortcut manager's single instance.
 */
#include "shortcut_busy.h"

#include "tether/shortcut_manager.h"

void ClearShortcutManagerBusy() { CShortcutManager::GetInstance()->ClearBusy(); }
