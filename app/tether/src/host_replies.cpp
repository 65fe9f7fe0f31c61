/*
 * Builds the replies that go back to the host and reads single arguments out of its requests. The
 * send functions wrap SendMessageToClient, with the names "ok" and "error" telling the host the
 * outcome. The argument readers tolerate a missing table, a missing key or a wrong type and answer
 * with a fixed fallback.
 */
#include "tether/host_replies.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "platform/debuglog.h"
#include "tether/host_sender.h"
#include "zsdk/zsdk_entry_points.h"

namespace {
// A fixed text field of the device record, which need not be terminated.
std::string FieldText(const char* field, std::size_t size) { return std::string(field, strnlen(field, size)); }
}  // namespace

void SendErrorMessage(long messageId, std::uint32_t code, const char* text) {
  AgLuaTETable table;
  // The table takes ownership of each new value; a double holds any 32-bit code exactly.
  table.Set("error_code", new AgLuaTENumber(static_cast<double>(code)));
  if (text != nullptr) {
    debugmsg("SendErrorMessage - error code: %xd, message: %s", code, text);
    table.Set("error_description", new AgLuaTEString(text));
  } else {
    debugmsg("SendErrorMessage - error code: %xd", code);
  }
  SendMessageToClient(messageId, "error", &table);
}

void SendOkMessage(long messageId, AgLuaTETable* arguments) { SendMessageToClient(messageId, "ok", arguments); }

// The caller owns the returned table. With an empty serial, device_id becomes "Unknown" while
// serialNumber stays empty.
AgLuaTETable* DeviceTableFromInformation(const ZSDK_DeviceInformation& info) {
  const std::string serial = FieldText(info.strSerialNo, sizeof info.strSerialNo);
  const std::string name = FieldText(info.strManufacturer, sizeof info.strManufacturer) + " " +
                           FieldText(info.strProductName, sizeof info.strProductName);
  auto* table = new AgLuaTETable();
  table->Set("device_id", new AgLuaTEString(serial.empty() ? std::string("Unknown") : serial));
  table->Set("name", new AgLuaTEString(name));
  table->Set("serialNumber", new AgLuaTEString(serial));
  return table;
}

long CaptureIdArgument(const AgLuaTE* arguments) {
  if (arguments == nullptr || arguments->type() != AgLuaTE::kTable) return -1;
  const AgLuaTE* value = static_cast<const AgLuaTETable*>(arguments)->elementForKey("capture_id");
  if (value == nullptr || value->type() != AgLuaTE::kNumber) return -1;
  const double number = static_cast<const AgLuaTENumber*>(value)->value();
  // Ids are positive 32-bit integers; anything a 32-bit id cannot be is no id.
  if (!std::isfinite(number) || number < 1 || number >= 2147483648.0) return -1;
  // The fraction is cut off: 7.9 gives 7, while 0.5 was already refused above as less than 1.
  return static_cast<long>(number);
}

// An empty result can mean a missing key, a value that is not a string, or a text that is empty.
std::string TextArgument(const AgLuaTE* arguments, const char* key) {
  if (arguments == nullptr || arguments->type() != AgLuaTE::kTable) return {};
  const AgLuaTE* value = static_cast<const AgLuaTETable*>(arguments)->elementForKey(key);
  if (value == nullptr || value->type() != AgLuaTE::kString) return {};
  return static_cast<const AgLuaTEString*>(value)->text();
}
