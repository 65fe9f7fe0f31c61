/*
 * Builds a host message as one byte block: length, message id, serialized name, serialized
 * arguments.
 */
#include <cstring>

#include "tether/host_message.h"

AgByteBlock luaTableElementToNSData(const AgLuaTE* value) {
  AgNSDataWriteStreamBuf out(0);
  if (value) {
    value->writeToAgNSData(out);
  } else {
    // Null is written as nil, so a frame without arguments still carries a second value.
    AgLuaTENil().writeToAgNSData(out);
  }
  return out.getNSData();
}

AgByteBlock EncodeHostFrame(std::int32_t messageId, const char* name, const AgLuaTE* arguments) {
  const AgLuaTEString nameValue(name);
  const AgByteBlock nameBytes = luaTableElementToNSData(&nameValue);
  const AgByteBlock argumentBytes = luaTableElementToNSData(arguments);
  // Counts the id but not the length field itself: 10 name and 3 argument bytes give 17, in a
  // 21-byte frame.
  const auto length = static_cast<std::int32_t>(nameBytes.size() + argumentBytes.size() + 4);
  AgByteBlock frame(8);
  std::memcpy(frame.data(), &length, 4);
  std::memcpy(frame.data() + 4, &messageId, 4);
  frame.insert(frame.end(), nameBytes.begin(), nameBytes.end());
  frame.insert(frame.end(), argumentBytes.begin(), argumentBytes.end());
  return frame;
}
