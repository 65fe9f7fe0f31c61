// The settings record and its property-list files: "settings.plist" (the user's in the conditions
// folder, shipped defaults in the module folder), "Shortcut.plist" and "ShortcutDefault.plist".
#include "settings/settings_files.h"

#include <cstddef>
#include <cstring>
#include <iterator>
#include <map>
#include <string_view>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/debuglog.h"
#include "port/plist.h"
#include "session/bundle_state.h"
#include "session/session_record.h"
#include "settings/settings_folders.h"
#include "settings/shortcut_defaults.h"
#include "settings/shortcut_table.h"

namespace fs = std::filesystem;
using port::plist::Dictionary;

namespace {

constexpr char kSettingsFile[] = "settings.plist";
constexpr char kShortcutFile[] = "Shortcut.plist";
constexpr std::int64_t kConnectUsb = 1;
constexpr std::int64_t kIntervalDefault = -1;

bool Exists(const std::string& file) {
  std::error_code ec;
  return fs::exists(file, ec);
}

// A file that cannot be read is logged; nullopt.
std::optional<Dictionary> ReadLogged(const std::string& file) {
  std::string error;
  if (auto d = port::plist::ReadDictionary(file, &error)) return d;
  debugmsg("read[file://%s] error[%s]", file.c_str(), error.c_str());
  return std::nullopt;
}

// A failed read counts as an absent dictionary: every key then reads false, 0 or empty.
Dictionary ReadFile(const std::string& file) { return ReadLogged(file).value_or(Dictionary{}); }

std::string Field(const char* text, std::size_t size) { return std::string(text, strnlen(text, size)); }

// Cut so that the field always ends with a zero byte.
void SetText(char* field, std::size_t size, const std::string& text) {
  const std::size_t n = text.size() < size ? text.size() : size - 1;
  std::memcpy(field, text.data(), n);
  std::memset(field + n, 0, size - n);
}
template <std::size_t N>
void SetField(char (&field)[N], const std::string& text) {
  SetText(field, N, text);
}

// Booleans and numbers read as each other, as the platform's number objects do.
std::optional<std::int64_t> Number(const Dictionary& d, const char* key) {
  if (auto i = port::plist::GetInteger(d, key)) return i;
  if (auto b = port::plist::GetBool(d, key)) return *b ? 1 : 0;
  return std::nullopt;
}

std::uint8_t Flag(const Dictionary& d, const char* key) { return Number(d, key).value_or(0) != 0 ? 1 : 0; }
std::int64_t Integer(const Dictionary& d, const char* key, std::int64_t missing = 0) {
  return Number(d, key).value_or(missing);
}
std::string String(const Dictionary& d, const char* key) { return port::plist::GetString(d, key).value_or(""); }

// The interval keys, in record order: read when present, never written.
struct IntervalKey {
  const char* key;
  std::int64_t _KORVANELR_PROPERTY::*field;
};
constexpr IntervalKey kIntervalKeys[] = {
    {"IntervalWifiSession", &_KORVANELR_PROPERTY::IntervalWifiSession},
    {"IntervalWifiCameraEvent", &_KORVANELR_PROPERTY::IntervalWifiCameraEvent},
    {"IntervalWifiReadImageForPreview", &_KORVANELR_PROPERTY::IntervalWifiReadImageForPreview},
    {"IntervalWifiReadImageForLiveviewL", &_KORVANELR_PROPERTY::IntervalWifiReadImageForLiveviewL},
    {"IntervalWifiReadImageForLiveviewM", &_KORVANELR_PROPERTY::IntervalWifiReadImageForLiveviewM},
    {"IntervalWifiReadImageForLiveviewS", &_KORVANELR_PROPERTY::IntervalWifiReadImageForLiveviewS},
    {"IntervalWifiGetCommand", &_KORVANELR_PROPERTY::IntervalWifiGetCommand},
    {"IntervalNewImagesForGetLiveviewData", &_KORVANELR_PROPERTY::IntervalNewImagesForGetLiveviewData},
};

// The keys WriteProperty writes, in file order, with where each lives in the record.
enum class Kind { Bool, Int32, Int64, Text };
enum class WhenEmpty { Keep, Pictures, Documents };
struct SettingsKey {
  const char* key;
  Kind kind;
  std::size_t offset;
  std::size_t size;
  WhenEmpty whenEmpty = WhenEmpty::Keep;
};
#define KLR_KEY(field, kind) \
  SettingsKey { #field, kind, offsetof(_KORVANELR_PROPERTY, field), sizeof(_KORVANELR_PROPERTY::field) }
#define KLR_FOLDER_KEY(field, when) \
  SettingsKey { #field, Kind::Text, offsetof(_KORVANELR_PROPERTY, field), sizeof(_KORVANELR_PROPERTY::field), when }
constexpr SettingsKey kSettingsKeys[] = {
    KLR_KEY(TransferJPEG, Kind::Bool),         KLR_KEY(TransferRAW, Kind::Bool),
    KLR_KEY(CardJPEG, Kind::Bool),             KLR_KEY(CardRAW, Kind::Bool),
    KLR_KEY(FolderSync, Kind::Bool),           KLR_KEY(StorageSave, Kind::Bool),
    KLR_FOLDER_KEY(StorageSavePath, WhenEmpty::Pictures),
    KLR_KEY(bAppSaveSubFolder, Kind::Bool),    KLR_KEY(bPluSaveSubFolder, Kind::Bool),
    KLR_KEY(hgDispMode, Kind::Int32),          KLR_KEY(lvDispClickOpeMode, Kind::Int32),
    KLR_KEY(lvImageAreaBackColor, Kind::Int32), KLR_KEY(ProcessId, Kind::Int64),
    KLR_KEY(DisplayFramerate, Kind::Bool),     KLR_KEY(ConnectType, Kind::Int64),
    KLR_KEY(WiFiDetectionMethod, Kind::Int32), KLR_KEY(CameraIPAddress, Kind::Text),
    KLR_KEY(JPEGAppPath, Kind::Text),          KLR_KEY(HEIFAppPath, Kind::Text),
    KLR_KEY(RAWAppPath, Kind::Text),           KLR_KEY(JPEGAppOption, Kind::Text),
    KLR_KEY(RAWAppOption, Kind::Text),         KLR_FOLDER_KEY(BackupRestorePath, WhenEmpty::Documents),
};
#undef KLR_KEY
#undef KLR_FOLDER_KEY
static_assert(std::size(kSettingsKeys) == 23);

void PutSettings(const _KORVANELR_PROPERTY& r, Dictionary& d) {
  const auto* base = reinterpret_cast<const unsigned char*>(&r);
  for (const SettingsKey& k : kSettingsKeys) {
    const unsigned char* at = base + k.offset;
    switch (k.kind) {
      case Kind::Bool: d[k.key] = *at != 0; break;
      case Kind::Int32: { std::int32_t v; std::memcpy(&v, at, sizeof v); d[k.key] = std::int64_t{v}; break; }
      case Kind::Int64: { std::int64_t v; std::memcpy(&v, at, sizeof v); d[k.key] = v; break; }
      case Kind::Text: d[k.key] = Field(reinterpret_cast<const char*>(at), k.size); break;
    }
  }
}

void ApplySettings(const Dictionary& d, _KORVANELR_PROPERTY& r) {
  auto* base = reinterpret_cast<unsigned char*>(&r);
  for (const SettingsKey& k : kSettingsKeys) {
    unsigned char* at = base + k.offset;
    // Without "ConnectType" the camera would never be looked for: USB, as on first use.
    const std::int64_t missing = std::string_view(k.key) == "ConnectType" ? kConnectUsb : 0;
    switch (k.kind) {
      case Kind::Bool: *at = Flag(d, k.key); break;
      case Kind::Int32: { const auto v = static_cast<std::int32_t>(Integer(d, k.key, missing)); std::memcpy(at, &v, sizeof v); break; }
      case Kind::Int64: { const std::int64_t v = Integer(d, k.key, missing); std::memcpy(at, &v, sizeof v); break; }
      case Kind::Text: {
        std::string text = String(d, k.key);
        if (text.empty() && k.whenEmpty == WhenEmpty::Pictures) text = settings::UserPicturesPath();
        if (text.empty() && k.whenEmpty == WhenEmpty::Documents) text = settings::MadeUserDocumentsPath();
        SetText(reinterpret_cast<char*>(at), k.size, text);
        break;
      }
    }
  }
  // The record is packed: each interval is copied in, never stored through a misaligned long.
  for (const IntervalKey& k : kIntervalKeys) {
    const std::int64_t v = Integer(d, k.key, kIntervalDefault);
    std::memcpy(&(r.*k.field), &v, sizeof v);
  }
}

void SetDefaults(_KORVANELR_PROPERTY& r) {
  r.TransferJPEG = r.TransferRAW = r.CardJPEG = r.CardRAW = 1;
  r.FolderSync = r.StorageSave = 0;
  r.bAppSaveSubFolder = r.bPluSaveSubFolder = 0;
  r.hgDispMode = r.lvDispClickOpeMode = r.lvImageAreaBackColor = 0;
  r.ProcessId = 0;
  std::memset(r.reserved1, 0, sizeof r.reserved1);
  if (HasOption(kOptionLegacyAcquire)) SetField(r.StorageSavePath, settings::UserPicturesPath());
  r.DisplayFramerate = 0;
  r.ConnectType = kConnectUsb;
  r.WiFiDetectionMethod = 0;
  SetField(r.BackupRestorePath, settings::MadeUserDocumentsPath());
}

// The user's settings as this process last read or wrote them, by file. A read that fails on a
// file read well before (one being replaced in place by another program, a passing I/O error)
// gives these rather than the first-use values: those would take the network camera back to USB
// and, written back by the next save, replace the user's settings for good. Guarded by
// g_CriticalSection.
std::map<std::string, Dictionary>& LastGoodSettings() {
  static std::map<std::string, Dictionary> known;
  return known;
}

std::optional<Dictionary> ReadUserSettings(const std::string& file) {
  if (auto d = ReadLogged(file)) return LastGoodSettings()[file] = *d;
  auto known = LastGoodSettings().find(file);
  if (known == LastGoodSettings().end()) return std::nullopt;
  debugmsg("read[file://%s] kept the settings read before", file.c_str());
  return known->second;
}

// The settings to apply. A file that exists but cannot be read (damaged, too large, nested too
// deep) and was never read well gives the first-use values and is left as it is: read as empty it
// would turn the transfer and card flags off, so the next image would be deleted on the camera and
// nothing recorded on the card.
Dictionary SettingsDictionary(const _KORVANELR_PROPERTY& r) {
  Dictionary firstUse;
  PutSettings(r, firstUse);
  const std::string user = settings::ConditionsFolder() + "/" + kSettingsFile;
  const std::string shipped = settings::ModuleFolder() + "/" + kSettingsFile;
  if (Exists(user)) return ReadUserSettings(user).value_or(firstUse);
  if (Exists(shipped)) return ReadLogged(shipped).value_or(firstUse);
  // A write that fails (a read-only folder) leaves the first-use values as well.
  port::plist::WriteDictionary(user, firstUse);
  return ReadUserSettings(user).value_or(firstUse);
}

void ApplyShortcuts(_KORVANELR_PROPERTY& r) {
  settings::CopyBuiltInShortcuts(r.shortcuts);
  const std::string defaultsFile = settings::ModuleFolder() + "/" + settings::kShortcutDefaultFile;
  Dictionary defaults;
  if (Exists(defaultsFile)) {
    defaults = ReadFile(defaultsFile);
  } else if (port::plist::WriteDictionary(defaultsFile, settings::DefaultShortcutKeys())) {
    defaults = ReadFile(defaultsFile);
  }
  const std::string userFile = settings::ConditionsFolder() + "/" + kShortcutFile;
  Dictionary user;
  if (Exists(userFile)) {
    user = ReadFile(userFile);
  } else {
    // With no default keys (a read-only module folder) nothing is written.
    if (!defaults.empty()) port::plist::WriteDictionary(userFile, defaults);
    user = defaults;
  }
  for (ShortcutInfo& e : r.shortcuts) {
    if (e.readOnly) continue;
    if (auto key = port::plist::GetString(user, e.name))
      SetField(e.key, *key);
    else
      SetField(e.key, settings::IsEmptyKeyAllowed(e.name) ? std::string() : Field(e.defaultKey, sizeof e.defaultKey));
  }
}

Dictionary ReadSettingsKeyFile(const std::string& file) { return Exists(file) ? ReadFile(file) : Dictionary{}; }

}  // namespace

long ReadProperty(_KORVANELR_PROPERTY* record) {
  if (!record) return 0;
  SectionLock g(g_CriticalSection);
  SetDefaults(*record);
  settings::MakeFolders(settings::ConditionsFolder());
  ApplySettings(SettingsDictionary(*record), *record);
  if (!HasOption(kOptionLegacyAcquire)) ApplyShortcuts(*record);
  return 0;
}

_KORVANELR_PROPERTY SettingsCopy(const _KORVANELR_PROPERTY& record) {
  SectionLock g(g_CriticalSection);
  return record;
}

long WriteProperty(_KORVANELR_PROPERTY* record) {
  if (!record) return 0;
  SectionLock g(g_CriticalSection);
  settings::MakeFolders(settings::ConditionsFolder());
  const std::string file = settings::ConditionsFolder() + "/" + kSettingsFile;
  // Keys this record does not carry (the intervals, "UseSerialTag") stay in the file.
  std::optional<Dictionary> d = Exists(file) ? ReadUserSettings(file) : Dictionary{};
  // A file never read well may hold settings this record does not know (the record carries the
  // first-use values): it is kept beside the new one, not written over, and the user's save goes on.
  if (!d) {
    const std::string aside = file + ".unreadable";
    std::error_code error;
    std::filesystem::rename(file, aside, error);
    debugmsg("write[file://%s] unreadable file kept as %s%s", file.c_str(), aside.c_str(),
             error ? " failed" : "");
    if (error) return -1;
    d = Dictionary{};
  }
  PutSettings(*record, *d);
  if (port::plist::WriteDictionary(file, *d)) LastGoodSettings()[file] = *d;
  Dictionary shortcuts;
  for (const ShortcutInfo& e : record->shortcuts)
    if (!e.readOnly) shortcuts[Field(e.name, sizeof e.name)] = Field(e.key, sizeof e.key);
  port::plist::WriteDictionary(settings::ConditionsFolder() + "/" + kShortcutFile, shortcuts);
  return 0;
}

void ReadUseSerialTag(_KORVANELR_INFO* record) {
  if (!record) return;
  record->useSerialTag = false;
  SectionLock g(g_CriticalSection);
  settings::MakeFolders(settings::ConditionsFolder());
  const std::string user = settings::ConditionsFolder() + "/" + kSettingsFile;
  const std::string file = Exists(user) ? user : settings::ModuleFolder() + "/" + kSettingsFile;
  record->useSerialTag = Flag(ReadSettingsKeyFile(file), "UseSerialTag") != 0;
}

void CopySettingsFiles() {
  SectionLock g(g_CriticalSection);
  const std::string conditions = settings::ConditionsFolder();
  if (settings::FolderExists(conditions)) return;
  const std::string older =
      settings::UserDocumentsPath(1) + (HasOption(kOptionLegacyAcquire) ? "/Tenvora" : "/tether_korvane");
  if (!settings::FolderExists(older)) return;
  settings::MakeFolders(settings::SettingsFolder());
  std::error_code ec;
  fs::copy(older, conditions, fs::copy_options::recursive | fs::copy_options::copy_symlinks, ec);
}
