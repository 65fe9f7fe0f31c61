/*
 * Converts property lists to and from the Dictionary of typed Values. Reading runs from
 * ReadDictionary through ParseDictionary, which bounds the size and nesting of the bytes before
 * the library parses them; DictionaryOf and ValueOf then copy the node tree into Values, after
 * which the tree is freed. Writing goes the other way: NodeOf builds nodes, and WriteDictionary
 * serialises them as XML and swaps the finished file into place. The getters look up one key and
 * answer only when the stored type matches.
 */
#include "port/plist.h"

#include "plist_shape.h"

#include <fcntl.h>
#include <plist/plist.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

namespace fs = std::filesystem;

namespace port::plist {
namespace {

// Frees a node with everything below it, so only the root of a tree may be held this way.
struct NodeFree {
  void operator()(plist_t node) const { plist_free(node); }
};
using Node = std::unique_ptr<void, NodeFree>;

void SetError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}

Dictionary DictionaryOf(plist_t dict, int depth);

// Gives nullopt for a node with no Value counterpart, such as an array, a date or a real.
// DictionaryOf then leaves the key out, so reading a file and writing it back drops those entries.
std::optional<Value> ValueOf(plist_t node, int depth) {
  switch (plist_get_node_type(node)) {
    case PLIST_BOOLEAN: {
      std::uint8_t b = 0;
      plist_get_bool_val(node, &b);
      return Value(b != 0);
    }
    case PLIST_UINT: {
      std::uint64_t u = 0;
      plist_get_uint_val(node, &u);
      // Negative numbers come back in two's complement.
      return Value(static_cast<std::int64_t>(u));
    }
    case PLIST_STRING: {
      // By pointer and length: the copying getter asserts on a text with a NUL inside, which a
      // damaged file can hold.
      std::uint64_t length = 0;
      const char* s = plist_get_string_ptr(node, &length);
      return Value(s ? std::string(s, static_cast<std::size_t>(length)) : std::string());
    }
    case PLIST_DATA: {
      char* bytes = nullptr;
      std::uint64_t length = 0;
      plist_get_data_val(node, &bytes, &length);
      Data data(bytes, bytes + (bytes ? length : 0));
      std::free(bytes);
      return Value(std::move(data));
    }
    case PLIST_DICT:
      // The root's entries are converted at depth 0, so kMaxNesting levels of dictionaries below
      // the root are kept and a deeper one is dropped with its key.
      if (depth >= kMaxNesting) return std::nullopt;
      return DictionaryValue(DictionaryOf(node, depth + 1));
    default:
      return std::nullopt;
  }
}

Dictionary DictionaryOf(plist_t dict, int depth) {
  Dictionary out;
  plist_dict_iter it = nullptr;
  plist_dict_new_iter(dict, &it);
  for (;;) {
    char* key = nullptr;
    plist_t item = nullptr;
    // Key and iterator are heap blocks this function must free, while the item still belongs to
    // the dictionary. A null item marks the end.
    plist_dict_next_item(dict, it, &key, &item);
    if (!item) {
      std::free(key);
      break;
    }
    if (key) {
      if (auto v = ValueOf(item, depth)) out.emplace(key, std::move(*v));
      std::free(key);
    }
  }
  std::free(it);
  return out;
}

// The caller owns the returned node until plist_dict_set_item hands it to a parent, which then
// frees it.
plist_t NodeOf(const Value& v) {
  if (const bool* b = std::get_if<bool>(&v)) return plist_new_bool(*b ? 1 : 0);
  if (const std::int64_t* i = std::get_if<std::int64_t>(&v)) return plist_new_uint(static_cast<std::uint64_t>(*i));
  if (const Data* d = std::get_if<Data>(&v))
    return plist_new_data(reinterpret_cast<const char*>(d->data()), d->size());
  if (const auto* nested = std::get_if<NestedDictionary>(&v)) {
    plist_t dict = plist_new_dict();
    // A null box is written as an empty dictionary.
    if (nested->box)
      for (const auto& [key, value] : nested->box->entries) plist_dict_set_item(dict, key.c_str(), NodeOf(value));
    return dict;
  }
  // The string is the last alternative left: a new Value type needs its own branch above, or
  // std::get throws here.
  return plist_new_string(std::get<std::string>(v).c_str());
}

// Writes all bytes to fd.
bool WriteAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

std::optional<Dictionary> ParseDictionary(const char* bytes, std::size_t size, std::string* error) {
  if (!bytes || size == 0 || size > kMaxFileBytes) {
    SetError(error, "not a property list");
    return std::nullopt;
  }
  // The parser recurses once per level, and so does freeing what it built: bounded before it runs.
  if (std::string why = RefusedShape(bytes, size, kMaxParsedNesting); !why.empty()) {
    SetError(error, why);
    return std::nullopt;
  }
  plist_t raw = nullptr;
  // The size is narrowed to 32 bits, so kMaxFileBytes, checked above, has to stay below 4 GiB.
  plist_from_memory(bytes, static_cast<std::uint32_t>(size), &raw);
  // Owned before any check, so each return below frees the tree.
  Node root(raw);
  if (!root) {
    SetError(error, "not a property list");
    return std::nullopt;
  }
  if (plist_get_node_type(root.get()) != PLIST_DICT) {
    SetError(error, "not a dictionary");
    return std::nullopt;
  }
  return DictionaryOf(root.get(), 0);
}

std::optional<Dictionary> ReadDictionary(const fs::path& file, std::string* error) {
  std::error_code ec;
  const auto size = fs::file_size(file, ec);
  if (ec) {
    SetError(error, ec.message());
    return std::nullopt;
  }
  // Checked before reading so that an oversized file is not loaded; ParseDictionary checks the
  // count of bytes really read, as the file may change in between.
  if (size == 0 || size > kMaxFileBytes) {
    SetError(error, size == 0 ? "empty file" : "file too large");
    return std::nullopt;
  }
  std::ifstream in(file, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A file that could not be opened has the fail bit set without end-of-file, and is reported
  // here.
  if (!in.good() && !in.eof()) {
    SetError(error, "read failed");
    return std::nullopt;
  }
  return ParseDictionary(bytes.data(), bytes.size(), error);
}

bool WriteDictionary(const fs::path& file, const Dictionary& dictionary) {
  Node root(plist_new_dict());
  for (const auto& [key, value] : dictionary) plist_dict_set_item(root.get(), key.c_str(), NodeOf(value));
  char* xml = nullptr;
  std::uint32_t length = 0;
  plist_to_xml(root.get(), &xml, &length);
  if (!xml) return false;
  std::unique_ptr<char, void (*)(char*)> text(xml, plist_to_xml_free);

  // The temporary file sits beside the target because rename replaces a file atomically only
  // within one file system. For "a/b.plist" the template is "a/.b.plist.XXXXXX".
  std::string temp = (file.parent_path() / ("." + file.filename().string() + ".XXXXXX")).string();
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) return false;
  // mkstemp creates the file readable by its owner only, hence the fchmod. The fsync comes before
  // the rename so that the final name does not point at data still unwritten after a crash.
  bool ok = WriteAll(fd, text.get(), length) && ::fchmod(fd, 0644) == 0 && ::fsync(fd) == 0;
  // close stands first in the test so that it runs even after an earlier failure.
  ok = ::close(fd) == 0 && ok;
  if (ok) ok = ::rename(temp.c_str(), file.c_str()) == 0;
  // On failure the previous target is left as it was and only the temporary file goes.
  if (!ok) ::unlink(temp.c_str());
  return ok;
}

// A missing key and a value of another type both give nullopt, with no conversion: an integer 1 is
// not read as true. The other getters follow the same rule.
std::optional<bool> GetBool(const Dictionary& d, const std::string& key) {
  auto it = d.find(key);
  if (it == d.end()) return std::nullopt;
  if (const bool* b = std::get_if<bool>(&it->second)) return *b;
  return std::nullopt;
}

std::optional<std::int64_t> GetInteger(const Dictionary& d, const std::string& key) {
  auto it = d.find(key);
  if (it == d.end()) return std::nullopt;
  if (const std::int64_t* i = std::get_if<std::int64_t>(&it->second)) return *i;
  return std::nullopt;
}

std::optional<std::string> GetString(const Dictionary& d, const std::string& key) {
  auto it = d.find(key);
  if (it == d.end()) return std::nullopt;
  if (const std::string* s = std::get_if<std::string>(&it->second)) return *s;
  return std::nullopt;
}

std::optional<Data> GetData(const Dictionary& d, const std::string& key) {
  auto it = d.find(key);
  if (it == d.end()) return std::nullopt;
  if (const Data* data = std::get_if<Data>(&it->second)) return *data;
  return std::nullopt;
}

std::optional<Dictionary> GetDictionary(const Dictionary& d, const std::string& key) {
  auto it = d.find(key);
  if (it == d.end()) return std::nullopt;
  // A null box reads as an empty dictionary, which callers can tell from nullopt.
  if (const auto* nested = std::get_if<NestedDictionary>(&it->second)) return nested->box ? nested->box->entries : Dictionary{};
  return std::nullopt;
}

}  // namespace port::plist
