#include <algorithm>
#include <cmath>
#include <cstring>
#include <istream>

#include "tether/host_stream_buffers.h"
#include "tether/host_values.h"

// Decodes one value from a byte stream. Lengths come from the host: text and data are read in
// bounded pieces, so memory grows only with bytes that really arrived.
class AgLuaTEDecoder {
 public:
  explicit AgLuaTEDecoder(std::streambuf& in) : m_in(in) {}

  // Null for an unknown tag at the top; inside a table an unknown tag cannot be skipped (its
  // body's length is unknown), so it is a stream error there.
  AgLuaTE* value(int depth) {
    const std::int32_t tag = readInt();
    switch (tag) {
      case AgLuaTE::kNil:
        return new AgLuaTENil();
      case AgLuaTE::kNumber: {
        double v;
        readExactly(&v, sizeof v);
        return new AgLuaTENumber(v);
      }
      case AgLuaTE::kString:
        return string();
      case AgLuaTE::kData:
        return data();
      case AgLuaTE::kTable:
        return table(depth);
      default:
        if (depth > 0) throw AgStreamError();
        return nullptr;
    }
  }

 private:
  static constexpr std::size_t kPiece = 64 * 1024;

  void readExactly(void* dst, std::size_t n) {
    if (static_cast<std::size_t>(m_in.sgetn(static_cast<char*>(dst), static_cast<std::streamsize>(n))) != n)
      throw AgStreamError();
  }

  std::int32_t readInt() {
    std::int32_t v;
    readExactly(&v, sizeof v);
    return v;
  }

  // True when the stream says it holds at least n more bytes (an in-memory frame always knows).
  bool holds(std::size_t n) { return m_in.in_avail() > 0 && static_cast<std::size_t>(m_in.in_avail()) >= n; }

  // Bytes that are there get their whole room at once and are read into it piece by piece: no
  // growth and no second copy, and a source that lets go of what was read keeps the sum level.
  std::vector<std::uint8_t> readBlock(std::int32_t length) {
    std::vector<std::uint8_t> bytes;
    std::size_t left = static_cast<std::size_t>(length);
    if (holds(left)) bytes.reserve(left);
    while (left) {
      const std::size_t piece = std::min(left, kPiece);
      const std::size_t at = bytes.size();
      bytes.resize(at + piece);
      readExactly(bytes.data() + at, piece);
      left -= piece;
    }
    return bytes;
  }

  AgLuaTE* string() {
    const std::int32_t length = readInt();
    if (length <= 0) return new AgLuaTEString(std::string());
    std::size_t left = static_cast<std::size_t>(length);
    std::string text;
    if (holds(left)) text.reserve(left);
    // The text ends at its first zero byte; the value's bytes after it are read and dropped.
    std::vector<char> piece(std::min(left, kPiece));
    bool ended = false;
    while (left) {
      const std::size_t n = std::min(left, kPiece);
      readExactly(piece.data(), n);
      if (!ended) {
        const auto* zero = static_cast<const char*>(std::memchr(piece.data(), 0, n));
        text.append(piece.data(), zero ? static_cast<std::size_t>(zero - piece.data()) : n);
        ended = zero != nullptr;
      }
      left -= n;
    }
    return new AgLuaTEString(std::move(text));
  }

  AgLuaTE* data() {
    const std::int32_t length = readInt();
    if (length < 0) throw AgStreamError();  // never a negative allocation or read
    return new AgLuaTEData(readBlock(length));
  }

  AgLuaTE* table(int depth) {
    if (depth >= AgLuaTE::kMaxNesting) throw AgStreamError();
    const std::int32_t count = readInt();
    std::unique_ptr<AgLuaTETable> t(new AgLuaTETable());
    for (std::int32_t i = 0; i < count; ++i) {
      std::unique_ptr<AgLuaTE> key(value(depth + 1));
      std::unique_ptr<AgLuaTE> val(value(depth + 1));
      // A NaN key equals every number key: refused rather than let it replace one at random.
      if (key->type() == AgLuaTE::kNumber && std::isnan(static_cast<double>(*key))) throw AgStreamError();
      // The later of two equal keys wins; the surplus key and the replaced value go.
      t->m_map.erase(key);
      t->m_map.emplace(std::move(key), std::move(val));
    }
    return t.release();
  }

  std::streambuf& m_in;
};

AgLuaTE* AgLuaTE::createFromStream(std::istream& in) {
  if (in.rdbuf() == nullptr) throw AgStreamError();
  return AgLuaTEDecoder(*in.rdbuf()).value(0);
}

AgLuaTE* AgLuaTE::createFromStream(AgNSDataReadStreamBuf& in) { return AgLuaTEDecoder(in).value(0); }
