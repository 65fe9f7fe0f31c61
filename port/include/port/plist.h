#pragma once
// Property-list dictionaries of booleans, signed 64-bit integers and strings, read from XML or
// binary files and written as XML, atomically.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace port::plist {

using Value = std::variant<bool, std::int64_t, std::string>;
using Dictionary = std::map<std::string, Value>;

// Files larger than this are refused before they are read.
constexpr std::uintmax_t kMaxFileBytes = 8u << 20;

// The top-level dictionary of a file; entries of other types (reals, dates, arrays, nested
// dictionaries) are left out. nullopt with a reason in *error when the file is missing, too large,
// not a property list or not a dictionary.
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

}  // namespace port::plist
