#pragma once
// Checks a text must pass before the camera gets it; each gives an SDK error number (0 accepted).
// None of them writes the text anywhere: passwords go through here too.
#include <cstdint>

namespace params {

inline constexpr uint16_t kCommentProperty = 0xD100;
inline constexpr uint16_t kCommentExProperty = 0xD167;
inline constexpr uint16_t kPrefixStillProperty = 0xD365;
inline constexpr uint16_t kPrefixSecondProperty = 0xD366;
inline constexpr uint16_t kDeviceNameProperty = 0xD20B;
inline constexpr uint16_t kPasswordInputProperty = 0xD145;
inline constexpr uint16_t kPasswordChangeProperty = 0xD146;

// Receive sizes, terminator included: the caller's buffer must hold this many bytes.
inline constexpr int kCommentReceiveSize = 255;
inline constexpr int kCommentExReceiveSize = 249;
inline constexpr int kPrefixReceiveSize = 5;
inline constexpr int kDeviceNameReceiveSize = 17;
inline constexpr unsigned kPasswordLength = 4;

int CheckComment(const char* text);
int CheckCommentEx(const char* text);
int CheckFilenamePrefix(uint16_t property, const char* text);
int CheckDeviceName(const char* text);
int CheckPasswordInput(const char* password);
int CheckPasswordChange(const char* current, const char* next);

}  // namespace params
