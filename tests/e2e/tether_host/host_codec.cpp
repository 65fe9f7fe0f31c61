/*
 * Turns values and messages into the bytes of the framed channel and back. Frame puts a header
 * before an encoded name and argument value; FrameReader gathers bytes as they arrive and, for
 * each complete frame, calls Decode twice on its body. Decode moves the caller's pointer past what
 * it read, which is how consecutive values follow one another. Numbers are copied as they lie in
 * memory, so the bytes are little-endian only on a little-endian machine.
 */
#include "host_codec.h"

#include <cstring>

namespace host {
namespace {

void PutInt(std::string& out, std::int32_t v) { out.append(reinterpret_cast<const char*>(&v), 4); }

bool GetInt(const std::uint8_t*& p, const std::uint8_t* end, std::int32_t& v) {
  if (end - p < 4) return false;
  std::memcpy(&v, p, 4);
  p += 4;
  return true;
}

}  // namespace

// The first matching pair wins. The pointer leads into this value's own pairs, so it lasts only
// while they are unchanged.
const Value* Value::At(const std::string& key) const {
  for (const auto& [k, v] : pairs)
    if (k.kind == kString && k.text == key) return &v;
  return nullptr;
}

const Value* Value::At(double key) const {
  for (const auto& [k, v] : pairs)
    if (k.kind == kNumber && k.number == key) return &v;
  return nullptr;
}

// A missing key and a value of another kind both give -1, just as a stored -1 would.
double Value::NumberAt(const std::string& key) const {
  const Value* v = At(key);
  return v && v->kind == kNumber ? v->number : -1;
}

std::string Value::TextAt(const std::string& key) const {
  const Value* v = At(key);
  return v && v->kind == kString ? v->text : std::string();
}

std::string Encode(const Value& value) {
  std::string out;
  PutInt(out, value.kind);
  switch (value.kind) {
    case Value::kNil:
      break;
    case Value::kNumber:
      out.append(reinterpret_cast<const char*>(&value.number), 8);
      break;
    case Value::kString:
      // The length of a string counts its closing null, that of data does not: "ok" is written
      // with length 3 and takes 4 + 4 + 3 = 11 bytes.
      PutInt(out, static_cast<std::int32_t>(value.text.size() + 1));
      out += value.text;
      out.push_back('\0');
      break;
    case Value::kData:
      PutInt(out, static_cast<std::int32_t>(value.text.size()));
      out += value.text;
      break;
    case Value::kTable:
      PutInt(out, static_cast<std::int32_t>(value.pairs.size()));
      for (const auto& [k, v] : value.pairs) out += Encode(k) + Encode(v);
      break;
  }
  return out;
}

std::optional<Value> Decode(const std::uint8_t*& p, const std::uint8_t* end) {
  std::int32_t tag = 0;
  if (!GetInt(p, end, tag)) return std::nullopt;
  Value v;
  switch (tag) {
    case Value::kNil:
      return v;
    case Value::kNumber:
      if (end - p < 8) return std::nullopt;
      v.kind = Value::kNumber;
      std::memcpy(&v.number, p, 8);
      p += 8;
      return v;
    case Value::kString:
    case Value::kData: {
      std::int32_t n = 0;
      if (!GetInt(p, end, n) || n < 0 || end - p < n) return std::nullopt;
      v.kind = static_cast<Value::Kind>(tag);
      v.text.assign(reinterpret_cast<const char*>(p), static_cast<std::size_t>(n));
      p += n;
      // Cuts the text at its first null, which drops the terminator Encode adds; data keeps every
      // byte.
      if (tag == Value::kString) v.text = v.text.c_str();
      return v;
    }
    case Value::kTable: {
      std::int32_t n = 0;
      if (!GetInt(p, end, n)) return std::nullopt;
      v.kind = Value::kTable;
      for (std::int32_t i = 0; i < n; ++i) {
        auto k = Decode(p, end);
        if (!k) return std::nullopt;
        auto e = Decode(p, end);
        if (!e) return std::nullopt;
        v.pairs.emplace_back(std::move(*k), std::move(*e));
      }
      return v;
    }
    default:
      return std::nullopt;
  }
}

std::string RawHeader(std::int32_t length, std::int32_t id) {
  std::string out;
  PutInt(out, length);
  PutInt(out, id);
  return out;
}

std::string Frame(std::int32_t id, const std::string& name, const Value& arguments) {
  const std::string body = Encode(Value::String(name)) + Encode(arguments);
  // The length counts the id but not itself. For the name "ok" and nil the body is 11 + 4 = 15
  // bytes, the length 19 and the whole frame 23.
  return RawHeader(static_cast<std::int32_t>(body.size() + 4), id) + body;
}

std::optional<Message> FrameReader::Next() {
  if (buffer_.size() < 8) return std::nullopt;
  std::int32_t length = 0;
  std::memcpy(&length, buffer_.data(), 4);
  if (length < 4 || buffer_.size() < static_cast<std::size_t>(length) + 4) return std::nullopt;
  Message m;
  std::memcpy(&m.id, buffer_.data() + 4, 4);
  const auto* p = reinterpret_cast<const std::uint8_t*>(buffer_.data() + 8);
  const auto* end = reinterpret_cast<const std::uint8_t*>(buffer_.data() + 4 + length);
  auto name = Decode(p, end);
  auto args = name ? Decode(p, end) : std::nullopt;
  // The erase must follow decoding, because p and end point into the buffer. It removes the whole
  // frame even if decoding failed, so the next call starts at a frame border.
  buffer_.erase(0, static_cast<std::size_t>(length) + 4);
  if (!name || !args) return Message{m.id, "<undecodable>", {}};
  m.name = name->text;
  m.arguments = std::move(*args);
  return m;
}

}  // namespace host
