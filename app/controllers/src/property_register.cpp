/*
 * Saves and restores registered members by address, under a numeric key. Init starts an empty
 * list, AddProperty fills it, and execRegister then writes or reads it. Members with file lifetime
 * go to a dictionary file, those with run lifetime to a dictionary in memory that lasts as long as
 * the process. Encode and Decode translate between raw members and stored values, so their type
 * rules must stay in step.
 */
#include "controllers/property_register.h"

#include <cstring>
#include <filesystem>

#include "platform/debuglog.h"

namespace fs = std::filesystem;
using port::plist::Data;
using port::plist::Dictionary;
using port::plist::Value;

namespace {

PropertyRegister::FolderSource& Source() {
  static PropertyRegister::FolderSource source;
  return source;
}

template <class T>
void Store(void* address, unsigned size, T value) {
  // The copy goes through memcpy because the address is untyped and need not be aligned for T. A
  // member smaller than T is left alone.
  if (size >= sizeof(T)) std::memcpy(address, &value, sizeof(T));
}

template <class T>
T Load(const void* address) {
  T value;
  std::memcpy(&value, address, sizeof(T));
  return value;
}

// Gives no value when the registered size is too small for the type, and the property is then left
// out of the dictionary.
std::optional<Value> Encode(const PropertyRegister::PropertyAttr& a) {
  switch (a.type) {
    case kPropInt32:
      if (a.size < 4) return std::nullopt;
      return Value(std::int64_t{Load<std::int32_t>(a.address)});
    case kPropBool:
      if (a.size < 1) return std::nullopt;
      return Value(*static_cast<const std::uint8_t*>(a.address) != 0);
    case kPropCharText:
    case kPropWideText:
      // strnlen stops at the member's size, so a buffer filled to its last byte without a
      // terminator is not read past its end.
      return Value(std::string(static_cast<const char*>(a.address), strnlen(static_cast<const char*>(a.address), a.size)));
    case kPropStdString:
      // The address must point to a live std::string; size plays no part for this type.
      return Value(*static_cast<const std::string*>(a.address));
    case kPropInt64:
      if (a.size < 8) return std::nullopt;
      return Value(Load<std::int64_t>(a.address));
    default: {
      // Types without a case of their own are stored as a copy of their raw bytes, so they must be
      // plain data without pointers.
      const auto* bytes = static_cast<const std::uint8_t*>(a.address);
      return Value(Data(bytes, bytes + a.size));
    }
  }
}

// Writes one stored value into its member; a value of another kind changes nothing.
bool Decode(const Value& v, const PropertyRegister::PropertyAttr& a) {
  const auto* number = std::get_if<std::int64_t>(&v);
  const auto* flag = std::get_if<bool>(&v);
  const auto* text = std::get_if<std::string>(&v);
  const auto* data = std::get_if<Data>(&v);
  switch (a.type) {
    case kPropInt32:
      if (!number || a.size < 4) return false;
      Store(a.address, a.size, static_cast<std::int32_t>(*number));
      return true;
    case kPropBool:
      // A boolean may be stored as a flag or as a number, where any nonzero number counts as true.
      if ((!number && !flag) || a.size < 1) return false;
      *static_cast<std::uint8_t*>(a.address) = (flag ? *flag : *number != 0) ? 1 : 0;
      return true;
    case kPropCharText:
    case kPropWideText: {
      if (!text || a.size < 1) return false;
      // Longer text is cut to leave room for the terminator: a member of 8 bytes takes at most 7.
      // The size check above keeps a.size - 1 from wrapping round at zero.
      const std::size_t n = std::min<std::size_t>(text->size(), a.size - 1);
      std::memcpy(a.address, text->data(), n);
      static_cast<char*>(a.address)[n] = '\0';
      return true;
    }
    case kPropStdString:
      if (!text) return false;
      *static_cast<std::string*>(a.address) = *text;
      return true;
    case kPropInt64:
      if (!number || a.size < 8) return false;
      Store(a.address, a.size, *number);
      return true;
    default:
      // Raw bytes must match the member's size exactly, so a structure whose size has changed
      // since the save keeps its current content.
      if (!data || data->size() != a.size) return false;
      std::memcpy(a.address, data->data(), a.size);
      return true;
  }
}

// The root dictionary: the settings folder's file, else the older folder's, else empty. A file
// that exists but is no dictionary gives none, so it is never overwritten.
std::optional<Dictionary> LoadRoot(const fs::path& settingsFile, const fs::path& olderFile) {
  std::error_code ec;
  for (const fs::path& file : {settingsFile, olderFile}) {
    // The first file that exists decides the result. If it can't be read the search ends there,
    // and the older file is not used in its place.
    if (!fs::exists(file, ec)) continue;
    std::string error;
    auto root = port::plist::ReadDictionary(file, &error);
    if (!root) debugmsg("settings file %s not read: %s", file.c_str(), error.c_str());
    return root;
  }
  return Dictionary{};
}

}  // namespace

void PropertyRegister::SetFolderSource(FolderSource source) { Source() = std::move(source); }

Dictionary& PropertyRegister::RunningDictionary() {
  static Dictionary dicAppRunning;
  return dicAppRunning;
}

void PropertyRegister::Init(int key) {
  m_key = key;
  m_list.clear();
}

void PropertyRegister::AddProperty(int type, const char* name, void* address, unsigned size, Lifetime lifetime) {
  // The address itself is kept, so the member must stay where it is until the list has been saved,
  // restored or cleared.
  if (name == nullptr || address == nullptr) return;
  m_list.push_back({type, name, address, size, lifetime});
}

Dictionary PropertyRegister::CreatePropertyDic(const std::vector<PropertyAttr>& list, Lifetime lifetime) {
  Dictionary dic;
  for (const PropertyAttr& a : list)
    if (a.lifetime == lifetime)
      if (auto v = Encode(a)) dic[a.name] = std::move(*v);
  return dic;
}

// A name missing from the dictionary, or a value Decode refuses, leaves that member as it was, so
// defaults set beforehand survive.
void PropertyRegister::RestorePropertyDic(const Dictionary& dic, std::vector<PropertyAttr>& list) {
  for (const PropertyAttr& a : list) {
    auto it = dic.find(a.name);
    if (it == dic.end()) continue;
    if (!Decode(it->second, a)) debugmsg("setting %s not restored: stored value of another kind or size", a.name);
  }
}

void PropertyRegister::execRegister(int save) {
  std::string settingsFolder, olderFolder;
  // Nothing happens with an empty list, with no folder source set, or when the source reports
  // failure.
  if (m_list.empty() || !Source() || !Source()(settingsFolder, olderFolder)) return;
  const fs::path settingsFile = fs::path(settingsFolder) / kFileName;
  // An empty older folder gives an empty path, which doesn't exist, instead of a bare file name
  // looked up in the working directory.
  const fs::path olderFile = olderFolder.empty() ? fs::path() : fs::path(olderFolder) / kFileName;
  std::optional<Dictionary> root = LoadRoot(settingsFile, olderFile);
  const std::string key = std::to_string(m_key);
  Dictionary& running = RunningDictionary();
  if (save) {
    // Just this key's entry is replaced, so the other keys in the file are kept. Data read from
    // the older folder is written to the settings folder here. Without a root the file is skipped,
    // but the run values below are still saved.
    if (root) {
      (*root)[key] = port::plist::DictionaryValue(CreatePropertyDic(m_list, kLifetimeFile));
      if (!port::plist::WriteDictionary(settingsFile, *root)) debugmsg("settings file %s not written", settingsFile.c_str());
    }
    running[key] = port::plist::DictionaryValue(CreatePropertyDic(m_list, kLifetimeRun));
    return;
  }
  if (root)
    if (auto entry = port::plist::GetDictionary(*root, key)) RestorePropertyDic(*entry, m_list);
  // Applied after the file, so a run value wins if both dictionaries hold the same name.
  if (auto entry = port::plist::GetDictionary(running, key)) RestorePropertyDic(*entry, m_list);
}
