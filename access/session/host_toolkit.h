#pragma once
// When the host runs a Qt application, the bundle's own copies of the main queue and the main-loop
// pump are pointed at it, so the USB-mode alert can be shown; otherwise the alert is only logged.
void InstallHostToolkit();
