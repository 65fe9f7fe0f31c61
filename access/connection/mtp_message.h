#pragma once
// The USB-mode alert as the connection thread drives it, on the main queue, waited for until the
// session stops.
#include <cstdint>
#include <string>

class WindowDialog;

// Alert window level: above normal windows.
constexpr int kAlertWindowLevel = 25;
// At most one new alert in this time.
constexpr std::int64_t kAlertRepeatMs = 5000;

// lastMessageMs: the connection thread's last-message time on port::clock(), in ms.
void ShowMtpMessage(std::int64_t* lastMessageMs, const std::string& modelName);
void HideMtpMessage();
// Ends the waits for the main queue (the session is stopping): a block not yet run shows nothing,
// a hide still runs when the main thread turns. Resumed when a connection thread starts.
void StopMtpMessageWaits();
void ResumeMtpMessageWaits();
// Whether a controller exists (read without the main queue).
bool HasMtpMessage();
// The current controller; main queue only.
WindowDialog* CurrentMtpMessage();
