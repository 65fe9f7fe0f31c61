#pragma once
// Property-list dictionaries of booleans, signed 64-bit integers, strings, data and nested
// dictionaries, read from XML or binary files and written as XML, atomically.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <memory>
#include <variant>
#include <vector>

namespace port::plist {

struct DictionaryBox;
using Data = std::vector<std::uint8_t>;
// A nested dictionary, held through a box so the value type can contain itself; compared by content.
struct NestedDictionary {
  std::shared_ptr<const DictionaryBox> box;
  bool operator==(const NestedDictionary& other) const;
};
using Value = std::variant<bool, std::int64_t, std::string, Data, NestedDictionary>;
using Dictionary = std::map<std::string, Value>;
struct DictionaryBox {
  Dictionary entries;
};
inline bool NestedDictionary::operator==(const NestedDictionary& other) const {
  const Dictionary empty;
  return (box ? box->entries : empty) == (other.box ? other.box->entries : empty);
}
inline Value DictionaryValue(Dictionary d) {
  return NestedDictionary{std::make_shared<const DictionaryBox>(DictionaryBox{std::move(d)})};
}

// Dictionaries nested deeper than this are left out on read.
constexpr int kMaxNesting = 16;
// Bytes whose containers (dictionaries and arrays) nest deeper than this are refused before they
// are parsed, as are binary lists whose shared objects expand past their size.
constexpr int kMaxParsedNesting = 64;

// Files larger than this are refused before they are read.
constexpr std::uintmax_t kMaxFileBytes = 8u << 20;

// The top-level dictionary of a file; entries of other types (reals, dates, arrays) are left out.
// nullopt with a reason in *error when the file is missing, too large, nested too deep, not a
// property list or not a dictionary.
std::optional<Dictionary> ReadDictionary(const std::filesystem::path& file, std::string* error = nullptr);
// The same over bytes in memory.
std::optional<Dictionary> ParseDictionary(const char* bytes, std::size_t size, std::string* error = nullptr);

// Writes the dictionary as XML to a temporary file beside file, flushes it to disk and renames it
// over file; false (and nothing changed) on any failure.
bool WriteDictionary(const std::filesystem::path& file, const Dictionary& dictionary);

// Typed reads: nullopt when the key is missing or of another type.
std::optional<bool> GetBool(const Dictionary& d, const std::string& key);
std::optional<std::int64_t> GetInteger(const Dictionary& d, const std::string& key);
std::optional<std::string> GetString(const Dictionary& d, const std::string& key);
std::optional<Data> GetData(const Dictionary& d, const std::string& key);
std::optional<Dictionary> GetDictionary(const Dictionary& d, const std::string& key);

}  // namespace port::plist
