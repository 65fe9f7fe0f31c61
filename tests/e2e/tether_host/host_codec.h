#pragma once
// The tether host's side of the framed channel, written apart from the application's codec: values
// (nil, number, string, data, table), their little-endian encoding, and frames of u32 length,
// u32 message id, the name value and the argument value.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace host {

struct Value {
  enum Kind : std::int32_t { kNil = 1, kNumber = 2, kString = 3, kData = 4, kTable = 5 };
  Kind kind = kNil;
  double number = 0;
  std::string text;  // string or data bytes
  std::vector<std::pair<Value, Value>> pairs;

  static Value Nil() { return {}; }
  static Value Number(double n) {
    Value v;
    v.kind = kNumber;
    v.number = n;
    return v;
  }
  static Value String(std::string s) {
    Value v;
    v.kind = kString;
    v.text = std::move(s);
    return v;
  }
  static Value Table(std::vector<std::pair<Value, Value>> pairs) {
    Value v;
    v.kind = kTable;
    v.pairs = std::move(pairs);
    return v;
  }
  // The value under a string key of a table, or null.
  const Value* At(const std::string& key) const;
  const Value* At(double key) const;
  double NumberAt(const std::string& key) const;
  std::string TextAt(const std::string& key) const;
};

std::string Encode(const Value& value);
// Decodes one value from [p, end), advancing p; none when the bytes are short or a tag is unknown.
std::optional<Value> Decode(const std::uint8_t*& p, const std::uint8_t* end);

struct Message {
  std::int32_t id = 0;
  std::string name;
  Value arguments;
};

std::string Frame(std::int32_t id, const std::string& name, const Value& arguments = Value::Nil());
// A frame header with a length of our choosing (the channel's bounds are tested with it).
std::string RawHeader(std::int32_t length, std::int32_t id);

// Takes whole frames off the front of bytes.
class FrameReader {
 public:
  void Add(const char* data, std::size_t n) { buffer_.append(data, n); }
  std::optional<Message> Next();

 private:
  std::string buffer_;
};

}  // namespace host
