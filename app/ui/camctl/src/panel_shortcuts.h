#pragma once
// The shortcut registry for the panel's sources that also see the camera object (whose bundle
// settings record shares a name with the registry's table entry).
using PanelShortcutCallback = long (*)(int function, void* data);

void RegisterPanelShortcut(PanelShortcutCallback callback, void* data);
void UnregisterPanelShortcut(PanelShortcutCallback callback, void* data);
// Lets the next shortcut in: every road of an action the panel took ends here.
void ClearPanelShortcutBusy();
