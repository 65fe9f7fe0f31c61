#pragma once
// The shortcut registry as the main window drives it, kept apart from the camera's headers (whose
// settings record declares its own shortcut entries).
namespace shortcut_probe {

bool TrySetBusy();
bool IsBusy();
// Runs the callbacks registered for the function, as a chosen key does.
bool Call(int function);

}  // namespace shortcut_probe
