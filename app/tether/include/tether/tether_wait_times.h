#pragma once
// The polling threads' rhythms: the image-reading wait table by connection and live-view size, the
// network overrides from the settings file, and the camera-condition wait.
#include <array>

// Row 0 USB, 1 "IP", 2 "ET" (no on-request live view), 3 "IP", 4 "ET" with on-request live view;
// columns: live view off, size 1, size 2, size 3.
inline constexpr std::array<std::array<long, 4>, 5> WaitTimeTable = {{
    {50, 50, 50, 50},
    {100, 100, 100, 70},
    {100, 100, 100, 70},
    {300, 50, 50, 50},
    {300, 50, 50, 50},
}};
inline constexpr long kUsbReadImageWaitMs = 50;
inline constexpr long kConditionWaitMs = 250;
inline constexpr long kNetworkConditionWaitMs = 500;

// The row for the framework text (the device information's seventh text: "IP", "ET", else USB).
int ReadImageWaitRow(const char* frameworkText, bool onRequestLiveView);
// size 0: live view off; 1 to 3 the live-view size.
long ReadImageWait(int row, int size);
// Which of the camera object's network intervals overrides the wait: the preview interval with
// live view off, else the L, M or S interval.
int ReadImageOverrideIndex(bool liveView, int size);
// A pass's own time is taken off the wait while live view runs and on USB.
long NextReadImageWait(long wait, long long spentMs, bool liveView, bool network);
// 250 ms, 500 ms on a network connection without bulk property reading.
long ConditionWait(const char* frameworkText, bool bulkReading);
