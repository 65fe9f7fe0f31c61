#pragma once
// Clears the shortcut registry's busy flag, so the release shortcut can be used again. Its own
// file: the registry's table record and the bundle's settings record share a name.
void ClearShortcutManagerBusy();
