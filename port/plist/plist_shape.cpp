// Depth of a property list counted without recursion: XML by its container tags, the binary form
// by walking its object references with an explicit stack.
#include "plist_shape.h"

#include <cctype>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace port::plist {
namespace {

constexpr char kBinaryMagic[] = "bplist00";
constexpr std::size_t kMagicBytes = 8;
constexpr std::size_t kTrailerBytes = 32;

bool NameChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == ':' || c == '.';
}

// Whether a container tag's name ("dict" or "array", any case) starts at p.
bool ContainerName(std::string_view rest) {
  for (std::string_view name : {std::string_view("dict"), std::string_view("array")}) {
    if (rest.size() < name.size()) continue;
    bool same = true;
    for (std::size_t i = 0; i < name.size() && same; ++i)
      same = std::tolower(static_cast<unsigned char>(rest[i])) == name[i];
    if (same && (rest.size() == name.size() || !NameChar(rest[name.size()]))) return true;
  }
  return false;
}

// An upper bound of the container depth: every opening tag counts, also inside comments and
// character data (a parser may read them otherwise), but closing tags only outside them.
bool XmlTooDeep(std::string_view xml, int maxDepth) {
  int depth = 0;
  auto opened = [&] { return ++depth > maxDepth; };
  // Opening tags inside a comment or character data, up to its end marker.
  auto skipQuoted = [&](std::size_t from, std::string_view end, std::size_t* next) {
    const std::size_t stop = xml.find(end, from);
    const std::size_t last = stop == std::string_view::npos ? xml.size() : stop;
    for (std::size_t at = xml.find('<', from); at < last; at = xml.find('<', at + 1))
      if (ContainerName(xml.substr(at + 1)) && opened()) return true;
    *next = stop == std::string_view::npos ? xml.size() : stop + end.size();
    return false;
  };
  std::size_t i = 0;
  while ((i = xml.find('<', i)) != std::string_view::npos) {
    const std::string_view rest = xml.substr(i);
    if (rest.substr(0, 4) == "<!--") {
      if (skipQuoted(i + 4, "-->", &i)) return true;
    } else if (rest.substr(0, 9) == "<![CDATA[") {
      if (skipQuoted(i + 9, "]]>", &i)) return true;
    } else if (rest.substr(0, 2) == "</") {
      if (ContainerName(rest.substr(2)) && depth > 0) --depth;
      i += 2;
    } else {
      if (ContainerName(rest.substr(1))) {
        const std::size_t close = xml.find('>', i);
        const bool empty = close != std::string_view::npos && close > i && xml[close - 1] == '/';
        if (!empty && opened()) return true;
      }
      ++i;
    }
  }
  return false;
}

class BinaryList {
 public:
  BinaryList(const std::uint8_t* bytes, std::size_t size) : p_(bytes), size_(size) {}

  // The trailer's fields, checked against the bytes.
  bool ReadTrailer() {
    if (size_ < kMagicBytes + kTrailerBytes) return false;
    const std::uint8_t* t = p_ + size_ - kTrailerBytes;
    offsetSize_ = t[6];
    refSize_ = t[7];
    objects_ = Number(t + 8, 8);
    root_ = Number(t + 16, 8);
    table_ = Number(t + 24, 8);
    const std::uint64_t end = size_ - kTrailerBytes;
    if (offsetSize_ < 1 || offsetSize_ > 8 || refSize_ < 1 || refSize_ > 8) return false;
    if (objects_ == 0 || root_ >= objects_ || table_ < kMagicBytes || table_ > end) return false;
    return objects_ <= (end - table_) / offsetSize_;
  }

  std::uint64_t root() const { return root_; }

  // The references an object holds: where they start and how many; false when the object is
  // malformed. Objects other than containers hold none.
  bool References(std::uint64_t object, std::uint64_t* at, std::uint64_t* count) const {
    *count = 0;
    const std::uint64_t offset = Number(p_ + table_ + object * offsetSize_, offsetSize_);
    if (offset < kMagicBytes || offset >= table_) return false;
    const std::uint8_t marker = p_[offset];
    const unsigned type = marker >> 4;
    // Arrays, both kinds of set, dictionaries.
    if (type != 0xA && type != 0xB && type != 0xC && type != 0xD) return true;
    std::uint64_t n = marker & 0xF;
    std::uint64_t pos = offset + 1;
    if (n == 0xF) {
      if (pos >= table_ || p_[pos] >> 4 != 0x1 || (p_[pos] & 0xF) > 3) return false;
      const unsigned bytes = 1u << (p_[pos] & 0xF);
      if (bytes > table_ - pos - 1) return false;
      n = Number(p_ + pos + 1, bytes);
      pos += 1 + bytes;
    }
    if (type == 0xD) {
      if (n > UINT64_MAX / 2) return false;
      n *= 2;
    }
    if (n > (table_ - pos) / refSize_) return false;
    *at = pos;
    *count = n;
    return true;
  }

  // The reference at index i of a list starting at at; false when it names no object.
  bool Reference(std::uint64_t at, std::uint64_t i, std::uint64_t* object) const {
    *object = Number(p_ + at + i * refSize_, refSize_);
    return *object < objects_;
  }

 private:
  static std::uint64_t Number(const std::uint8_t* p, unsigned n) {
    std::uint64_t v = 0;
    for (unsigned i = 0; i < n; ++i) v = v << 8 | p[i];
    return v;
  }

  const std::uint8_t* p_;
  std::size_t size_;
  unsigned offsetSize_ = 0, refSize_ = 0;
  std::uint64_t objects_ = 0, root_ = 0, table_ = 0;
};

// Walks the object tree as a parser expands it (a shared object once per reference); the stack
// holds one frame per level, so it never outgrows maxDepth.
std::string BinaryRefused(const std::uint8_t* bytes, std::size_t size, int maxDepth) {
  BinaryList list(bytes, size);
  if (!list.ReadTrailer()) return "not a property list";
  struct Frame {
    std::uint64_t at, count, next;
  };
  std::vector<Frame> stack;
  std::uint64_t expanded = 0;
  auto enter = [&](std::uint64_t object) -> std::string {
    if (++expanded > size) return "too many objects";
    if (stack.size() >= static_cast<std::size_t>(maxDepth)) return "nested too deep";
    Frame f{0, 0, 0};
    if (!list.References(object, &f.at, &f.count)) return "not a property list";
    stack.push_back(f);
    return {};
  };
  if (std::string why = enter(list.root()); !why.empty()) return why;
  while (!stack.empty()) {
    Frame& top = stack.back();
    if (top.next == top.count) {
      stack.pop_back();
      continue;
    }
    std::uint64_t child = 0;
    if (!list.Reference(top.at, top.next++, &child)) return "not a property list";
    if (std::string why = enter(child); !why.empty()) return why;
  }
  return {};
}

}  // namespace

std::string RefusedShape(const char* bytes, std::size_t size, int maxDepth) {
  if (size >= kMagicBytes && std::memcmp(bytes, kBinaryMagic, kMagicBytes) == 0)
    return BinaryRefused(reinterpret_cast<const std::uint8_t*>(bytes), size, maxDepth);
  return XmlTooDeep(std::string_view(bytes, size), maxDepth) ? "nested too deep" : std::string();
}

}  // namespace port::plist
