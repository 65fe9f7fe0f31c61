#pragma once
// The request vocabulary's fixed replies and tables.
#include <cstdint>
#include <string>

#include "tether/host_values.h"

struct ZSDK_DeviceInformation;

constexpr std::uint32_t kInvalidCaptureIdCode = 0xFFFF;
constexpr const char* kInvalidCaptureIdText = "invalid capture id";
// A capture that cannot be taken now: the failure code -1, without a description.
constexpr std::uint32_t kCaptureRefusedCode = 0xFFFFFFFF;

// "error" with {"error_code": code as unsigned 32 bits, "error_description": text when there is one}.
void SendErrorMessage(long messageId, std::uint32_t code, const char* text);
// "ok" with the table, or a nil argument without one.
void SendOkMessage(long messageId, AgLuaTETable* arguments = nullptr);

// {"device_id": serial or "Unknown", "name": maker " " product, "serialNumber": serial}.
AgLuaTETable* DeviceTableFromInformation(const ZSDK_DeviceInformation& info);
// "isoSpeed" of the camera-settings table: the automatic settings as texts ("AUTO1" is "AUTO" on
// the Drisk), every other sensitivity as a number.
AgLuaTE* IsoSpeedValue(std::int64_t sensitivity, bool drisk);
// The capture id a request names: a number under "capture_id", truncated; -1 when absent.
long CaptureIdArgument(const AgLuaTE* arguments);
// The text form of a string argument; empty for any other value or when absent.
std::string TextArgument(const AgLuaTE* arguments, const char* key);
