#pragma once
// Typed values exchanged with the photo-editor host (nil, number, string, data, table) and their
// binary encoding. Integers are signed 32-bit and numbers binary64, both little-endian.
#include <cstdint>
#include <map>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <streambuf>
#include <string>
#include <vector>

class AgNSDataWriteStreamBuf;
class AgNSDataReadStreamBuf;

// A short read, a length the bytes cannot hold, nesting too deep or a NaN table key.
class AgStreamError : public std::runtime_error {
 public:
  AgStreamError() : std::runtime_error("Stream Error") {}
};

class AgLuaTE {
 public:
  enum Tag : std::int32_t { kNil = 1, kNumber = 2, kString = 3, kData = 4, kTable = 5 };

  explicit AgLuaTE(std::int32_t tag) : m_type(tag) {}
  virtual bool operator<(const AgLuaTE& other) const;
  virtual ~AgLuaTE() = default;
  // Both encoders write the same bytes.
  virtual void writeToStream(std::ostream& out) const;
  virtual void writeToAgNSData(AgNSDataWriteStreamBuf& out) const;
  virtual operator std::string() const;
  virtual operator double() const;
  virtual AgLuaTE* copy() const = 0;

  std::int32_t type() const { return m_type; }
  // The value's encoding into any byte stream; the base writes nothing.
  virtual void encode(std::streambuf& out) const;

  // One value, owned by the caller; null for an unknown tag (only the tag consumed). Throws
  // AgStreamError on a short read.
  static AgLuaTE* createFromStream(std::istream& in);
  static AgLuaTE* createFromStream(AgNSDataReadStreamBuf& in);

  // Tables nested deeper than this are refused while decoding.
  static constexpr int kMaxNesting = 32;

 protected:
  void writeTag(std::streambuf& out) const;

 private:
  std::int32_t m_type;
};

class AgLuaTENil : public AgLuaTE {
 public:
  AgLuaTENil() : AgLuaTE(kNil) {}
  bool operator<(const AgLuaTE& other) const override;
  AgLuaTE* copy() const override { return new AgLuaTENil(); }
  void encode(std::streambuf& out) const override;
};

class AgLuaTENumber : public AgLuaTE {
 public:
  explicit AgLuaTENumber(double value) : AgLuaTE(kNumber), m_value(value) {}
  bool operator<(const AgLuaTE& other) const override;
  operator double() const override { return m_value; }
  AgLuaTE* copy() const override { return new AgLuaTENumber(m_value); }
  double value() const { return m_value; }
  void encode(std::streambuf& out) const override;

 private:
  double m_value;
};

class AgLuaTEString : public AgLuaTE {
 public:
  explicit AgLuaTEString(std::string text) : AgLuaTE(kString), m_text(std::move(text)) {}
  explicit AgLuaTEString(const char* text) : AgLuaTE(kString), m_text(text ? text : "") {}
  bool operator<(const AgLuaTE& other) const override;
  operator std::string() const override { return m_text; }
  AgLuaTE* copy() const override { return new AgLuaTEString(m_text); }
  const std::string& text() const { return m_text; }
  void encode(std::streambuf& out) const override;

 private:
  std::string m_text;
};

class AgLuaTEData : public AgLuaTE {
 public:
  AgLuaTEData(const void* bytes, std::int32_t length);
  explicit AgLuaTEData(std::vector<std::uint8_t> bytes) : AgLuaTE(kData), m_bytes(std::move(bytes)) {}
  bool operator<(const AgLuaTE& other) const override;
  AgLuaTE* copy() const override { return new AgLuaTEData(m_bytes.data(), length()); }
  const std::vector<std::uint8_t>& bytes() const { return m_bytes; }
  std::int32_t length() const { return static_cast<std::int32_t>(m_bytes.size()); }
  void encode(std::streambuf& out) const override;

 private:
  std::vector<std::uint8_t> m_bytes;
};

// Orders table keys through the values' own ordering.
struct ltalte {
  bool operator()(const std::unique_ptr<AgLuaTE>& a, const std::unique_ptr<AgLuaTE>& b) const { return *a < *b; }
};

class AgLuaTETable : public AgLuaTE {
 public:
  using Map = std::map<std::unique_ptr<AgLuaTE>, std::unique_ptr<AgLuaTE>, ltalte>;

  AgLuaTETable() : AgLuaTE(kTable) {}
  bool operator<(const AgLuaTE& other) const override;
  AgLuaTE* copy() const override;

  // Takes both; an equal key's pair is replaced.
  void Set(AgLuaTE* key, AgLuaTE* value);
  void Set(const char* name, AgLuaTE* value);
  // The value under an equal key (still owned by the table), or null.
  AgLuaTE* elementForKey(const AgLuaTE* key) const;
  AgLuaTE* elementForKey(const std::string& name) const;
  AgLuaTE* elementForKey(const char* name) const;
  AgLuaTE* elementForKey(int number) const;

  const Map& entries() const { return m_map; }
  void encode(std::streambuf& out) const override;

 private:
  friend class AgLuaTEDecoder;
  Map m_map;
};
