// The settings record and its files.
#include <sys/stat.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>

#include "access/korvanelr_objects.h"
#include "access_fixture.h"
#include "port/plist.h"
#include "session/bundle_state.h"
#include "session/session_entries.h"
#include "session/session_record.h"
#include "settings/settings_files.h"

namespace {

using port::plist::Dictionary;

// Runs the settings functions on real files below the test's own root, with no session started.
// Put and Get go through the plist code directly, so a test can set up or check a file without the
// functions it is testing.
class SettingsTest : public AccessTest {
 protected:
  void SetUp() override {
    UseFront("");
    // Starting from zeros, a field that the read does not fill shows as 0 and not as leftover
    // memory.
    std::memset(&record_, 0, sizeof record_);
  }
  void TearDown() override {
    // The option outlives the fixture, so the legacy mode set by one test would otherwise reach
    // the next.
    SetKorvaneLROption(0);
    AccessTest::TearDown();
  }
  fs::path User(const char* name) { return ConditionsFolder() / name; }
  // Makes the folders first, as nothing may have created them yet. The ASSERT leaves only Put, so
  // after a failed write the test itself runs on.
  void Put(const fs::path& file, const Dictionary& d) {
    fs::create_directories(file.parent_path());
    ASSERT_TRUE(port::plist::WriteDictionary(file, d));
  }
  // A missing or unreadable file reads as an empty dictionary, so it shows up as a failed
  // comparison and not as a crash.
  Dictionary Get(const fs::path& file) { return port::plist::ReadDictionary(file).value_or(Dictionary{}); }
  // Finds an entry by name, so the tests do not depend on the table's order. An unknown name gives
  // a zeroed entry, static so that the reference stays valid after the return.
  const ShortcutInfo& Entry(const char* name) {
    for (const ShortcutInfo& e : record_.shortcuts)
      if (std::string(e.name) == name) return e;
    static ShortcutInfo none{};
    return none;
  }
  std::string Pictures() { return (root_ / "home" / "Pictures" / "KORVANE").string(); }
  std::string Documents() { return (root_ / "home" / "Documents" / "KORVANE").string(); }

  _KORVANELR_PROPERTY record_;
};

TEST_F(SettingsTest, FirstUseWritesTheDefaultsWithTheirTypes) {
  EXPECT_EQ(ReadProperty(&record_), 0);
  EXPECT_EQ(std::int64_t{record_.ConnectType}, 1);
  // A sum of 4 means all four flags are on, the first-use state.
  EXPECT_EQ(record_.TransferJPEG + record_.TransferRAW + record_.CardJPEG + record_.CardRAW, 4);
  EXPECT_EQ(std::string(record_.StorageSavePath), Pictures());
  EXPECT_EQ(std::string(record_.BackupRestorePath), Documents());
  EXPECT_TRUE(fs::is_directory(Pictures()));
  // -1 stands for an interval the file does not set.
  EXPECT_EQ(std::int64_t{record_.IntervalWifiSession}, -1);

  const Dictionary file = Get(User("settings.plist"));
  // The exact count catches a key added to or dropped from the defaults; change it together with
  // them.
  EXPECT_EQ(file.size(), 23u);
  EXPECT_EQ(port::plist::GetInteger(file, "ConnectType"), 1);
  EXPECT_EQ(port::plist::GetBool(file, "TransferJPEG"), true);
  EXPECT_EQ(port::plist::GetBool(file, "FolderSync"), false);
  EXPECT_EQ(port::plist::GetInteger(file, "hgDispMode"), 0);
  // Only the presence of the key as a string is checked, not its text.
  EXPECT_TRUE(port::plist::GetString(file, "CameraIPAddress").has_value());
  EXPECT_EQ(port::plist::GetString(file, "BackupRestorePath"), Documents());

  // The shortcut files: the defaults beside the bundle, the user's copy of them.
  const Dictionary defaults = Get(module_ / "ShortcutDefault.plist");
  EXPECT_EQ(defaults.size(), 31u);
  // FitOnScreen is in the table but not in the file: it is read-only, has no key of its own and
  // points to function 13.
  EXPECT_EQ(defaults.count("FitOnScreen"), 0u);
  EXPECT_EQ(Get(User("Shortcut.plist")), defaults);
  EXPECT_STREQ(Entry("Shoot").key, "F12");
  EXPECT_STREQ(Entry("ZoomIn").key, "\u2318.");
  EXPECT_EQ(+Entry("FitOnScreen").readOnly, 1);
  EXPECT_EQ(+Entry("FitOnScreen").linkFunction, 13);
  EXPECT_STREQ(Entry("FitOnScreen").key, "");
}

// The file's content, and what the record then holds.
struct FileCase {
  const char* name;
  Dictionary file;
  // Gets the record after the read. Cases that compare with the default folders capture the
  // fixture for Pictures() and Documents().
  std::function<void(const _KORVANELR_PROPERTY&)> check;
};

TEST_F(SettingsTest, ReadingEdgeCases) {
  const std::string longText(400, 'p');
  const FileCase cases[] = {
      // Without "ConnectType" the camera would never be looked for: USB.
      {"no connect type", {{"TransferRAW", false}}, [](auto& r) {
         EXPECT_EQ(std::int64_t{r.ConnectType}, 1);
         EXPECT_EQ(+r.TransferRAW, 0);
         EXPECT_EQ(+r.TransferJPEG, 0);  // a missing key reads false
       }},
      {"interval", {{"IntervalWifiSession", std::int64_t{2000}}, {"IntervalWifiGetCommand", std::int64_t{-1}}},
       [](auto& r) {
         // A stored -1 and a missing key read alike, so only the 2000 differs from the default.
         EXPECT_EQ(std::int64_t{r.IntervalWifiSession}, 2000);
         EXPECT_EQ(std::int64_t{r.IntervalWifiGetCommand}, -1);
         EXPECT_EQ(std::int64_t{r.IntervalWifiCameraEvent}, -1);
       }},
      {"empty save path", {{"StorageSavePath", std::string()}, {"BackupRestorePath", std::string()}}, [this](auto& r) {
         // An empty path counts as not set, so both folders fall back to their defaults.
         EXPECT_EQ(std::string(r.StorageSavePath), Pictures());
         EXPECT_EQ(std::string(r.BackupRestorePath), Documents());
       }},
      {"long texts", {{"CameraIPAddress", longText}, {"JPEGAppPath", longText}}, [](auto& r) {
         // The 400 characters are cut to leave room for the terminator. strnlen stops at the
         // field's end, so a missing terminator would give the full size and fail, without reading
         // into the next field.
         EXPECT_EQ(strnlen(r.CameraIPAddress, sizeof r.CameraIPAddress), sizeof r.CameraIPAddress - 1);
         EXPECT_EQ(strnlen(r.JPEGAppPath, sizeof r.JPEGAppPath), sizeof r.JPEGAppPath - 1);
       }},
      {"numbers and booleans", {{"CardJPEG", std::int64_t{1}}, {"hgDispMode", true}, {"ProcessId", std::int64_t{-7}}},
       [](auto& r) {
         // Integers and booleans stand in for each other: 1 turns a flag on, and true reads as 1
         // in a number field. A negative number keeps its sign.
         EXPECT_EQ(+r.CardJPEG, 1);
         EXPECT_EQ(+r.hgDispMode, 1);
         EXPECT_EQ(std::int64_t{r.ProcessId}, -7);
       }},
      {"wrong types", {{"ConnectType", std::string("x")}, {"StorageSavePath", std::int64_t{3}}}, [this](auto& r) {
         // A value of the wrong type is treated like a missing key, so the default applies.
         EXPECT_EQ(std::int64_t{r.ConnectType}, 1);
         EXPECT_EQ(std::string(r.StorageSavePath), Pictures());
       }},
  };
  for (const FileCase& c : cases) {
    SCOPED_TRACE(c.name);
    Put(User("settings.plist"), c.file);
    // Clears what the previous case left, so a field can pass only through this case's file or a
    // default.
    std::memset(&record_, 0, sizeof record_);
    EXPECT_EQ(ReadProperty(&record_), 0);
    c.check(record_);
  }
}

TEST_F(SettingsTest, WritingKeepsTheFileKeysItDoesNotWrite) {
  // Neither key is among those a save writes, so they last only if the save starts from the file's
  // present content and does not build a new one.
  Put(User("settings.plist"), {{"IntervalWifiSession", std::int64_t{2000}}, {"UseSerialTag", true}});
  ReadProperty(&record_);
  record_.ConnectType = 0x20;
  std::snprintf(record_.CameraIPAddress, sizeof record_.CameraIPAddress, "192.0.2.9");
  // Entry 0 is Shoot, as the check of Shortcut.plist below shows.
  std::snprintf(record_.shortcuts[0].key, sizeof record_.shortcuts[0].key, "S");
  EXPECT_EQ(WriteProperty(&record_), 0);
  const Dictionary file = Get(User("settings.plist"));
  EXPECT_EQ(port::plist::GetInteger(file, "IntervalWifiSession"), 2000);
  EXPECT_EQ(port::plist::GetBool(file, "UseSerialTag"), true);
  EXPECT_EQ(port::plist::GetInteger(file, "ConnectType"), 0x20);
  EXPECT_EQ(port::plist::GetString(file, "CameraIPAddress"), "192.0.2.9");
  EXPECT_EQ(port::plist::GetString(Get(User("Shortcut.plist")), "Shoot"), "S");

  _KORVANELR_PROPERTY again{};
  ReadProperty(&again);
  EXPECT_EQ(std::int64_t{again.IntervalWifiSession}, 2000);
  EXPECT_STREQ(again.shortcuts[0].key, "S");
  // Compares the whole buffer, including the bytes after the terminator, so both reads must leave
  // the same tail.
  EXPECT_EQ(std::memcmp(again.StorageSavePath, record_.StorageSavePath, sizeof again.StorageSavePath), 0);
}

TEST_F(SettingsTest, MissingShortcutKeys) {
  // The user's file holds one key. An entry missing from it takes its default key, but one that
  // may have no key stays empty.
  Dictionary user = {{"Shoot", std::string("\u2318S")}};
  Put(User("Shortcut.plist"), user);
  ReadProperty(&record_);
  EXPECT_STREQ(Entry("Shoot").key, "\u2318S");
  EXPECT_STREQ(Entry("Zoom12.0").key, "");  // may be empty
  EXPECT_STREQ(Entry("ZoomIn").key, "\u2318.");
  EXPECT_STREQ(Entry("NextScreen").key, "\u2303\u2318S");
}

TEST_F(SettingsTest, ShippedDefaultsAreUsedWhenTheUserHasNone) {
  Put(module_ / "settings.plist", {{"ConnectType", std::int64_t{0x11}}, {"UseSerialTag", true}});
  Put(module_ / "ShortcutDefault.plist", {{"AF", std::string("F")}});
  ReadProperty(&record_);
  EXPECT_EQ(std::int64_t{record_.ConnectType}, 0x11);
  // Shipped settings are used where they lie, with no user copy made. The shortcut defaults are
  // different: they are copied to the user's folder.
  EXPECT_FALSE(fs::exists(User("settings.plist")));
  EXPECT_STREQ(Entry("AF").key, "F");
  // The shipped file has no Shoot, so F12 comes from the built-in keys. The user's copy still
  // holds AF alone: built-in keys fill the table, not the file.
  EXPECT_STREQ(Entry("Shoot").key, "F12");
  EXPECT_EQ(Get(User("Shortcut.plist")), (Dictionary{{"AF", std::string("F")}}));
  auto session = std::make_unique<_KORVANELR_INFO>();
  // The serial tag flag goes to the session record, not the settings record, and is found in the
  // shipped file too.
  ReadUseSerialTag(session.get());
  EXPECT_TRUE(session->useSerialTag);
}

TEST_F(SettingsTest, AReadOnlyModuleFolderGivesTheBuiltInKeysAndWritesNoShortcuts) {
  // A folder no one can write in, not even the superuser.
  SetModulePath("/proc/self/KorvaneLR_Pro.bundle");
  ReadProperty(&record_);
  EXPECT_FALSE(fs::exists("/proc/self/ShortcutDefault.plist"));
  // With no defaults file there is nothing to copy, so the user gets no shortcut file either and
  // the table takes the built-in keys.
  EXPECT_FALSE(fs::exists(User("Shortcut.plist")));
  EXPECT_STREQ(Entry("ZoomIn").key, "\u2318.");
  EXPECT_STREQ(Entry("Zoom12.0").key, "");
  // Only the module folder refuses writes; the first-use settings still reach the user's folder.
  EXPECT_TRUE(fs::exists(User("settings.plist")));
}

TEST_F(SettingsTest, LegacyModeLeavesTheShortcutTableAndSavesToPictures) {
  SetKorvaneLROption(kOptionLegacyAcquire);
  // The fill pattern shows any write to the table: each function number must still read 0x5A5A5A5A
  // after the call.
  std::memset(record_.shortcuts, 0x5A, sizeof record_.shortcuts);
  Put(User("settings.plist"), {{"ConnectType", std::int64_t{1}}});
  ReadProperty(&record_);
  for (const ShortcutInfo& e : record_.shortcuts) EXPECT_EQ(+e.function, 0x5A5A5A5A);
  EXPECT_EQ(std::string(record_.StorageSavePath), Pictures());
  EXPECT_FALSE(fs::exists(module_ / "ShortcutDefault.plist"));
}

TEST_F(SettingsTest, AnOlderSettingsFolderIsCopiedOnlyWhileNoConditionsFolderExists) {
  const fs::path older = root_ / "home" / "Documents" / "KORVANE" / "CONDITIONS" / "tether_korvane";
  Put(older / "settings.plist", {{"ConnectType", std::int64_t{0x10}}});
  CopySettingsFiles();
  // The first copy creates the conditions folder, and that is what stops the second one. The older
  // file then says 0x20, but the user's stays at 0x10, so later changes there are not overwritten.
  EXPECT_EQ(port::plist::GetInteger(Get(User("settings.plist")), "ConnectType"), 0x10);
  Put(older / "settings.plist", {{"ConnectType", std::int64_t{0x20}}});
  CopySettingsFiles();
  EXPECT_EQ(port::plist::GetInteger(Get(User("settings.plist")), "ConnectType"), 0x10);
}

// Opened in binary so that the comparison is byte for byte. A file that cannot be opened gives an
// empty string.
std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Read as empty, a damaged file would turn the transfer and card flags off: the next image deleted
// on the camera, nothing recorded on the card. It keeps the first-use values and is left as it is.
TEST_F(SettingsTest, AnUnreadableFileKeepsTheFirstUseValuesAndIsNotRewritten) {
  std::string nested = "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>";
  // 5000 dictionaries, one inside the other, test the reader's depth limit. A reader that recursed
  // without one could run out of stack.
  for (int i = 0; i < 5000; ++i) nested += "<key>k</key><dict>";
  const struct {
    const char* name;
    std::string bytes;
  } damaged[] = {
      {"not a property list", "not a property list"},
      {"cut short", "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>TransferJPEG</key><fa"},
      {"nested too deep", nested},
      {"an array at the top", "<?xml version=\"1.0\"?><plist version=\"1.0\"><array><true/></array></plist>"},
      {"larger than a settings file can be", std::string((8u << 20) + 1, ' ')},
  };
  // The same damage is tried in the user's file and in the shipped one that is read when the user
  // has none.
  for (const fs::path& file : {User("settings.plist"), module_ / "settings.plist"}) {
    for (const auto& d : damaged) {
      SCOPED_TRACE(file.string() + ": " + d.name);
      // A user file left by an earlier round would be read before the shipped one and hide its
      // damage.
      fs::remove(User("settings.plist"));
      fs::create_directories(file.parent_path());
      // The temporary stream closes at the end of this statement, so the bytes are on file before
      // the read.
      std::ofstream(file, std::ios::binary | std::ios::trunc) << d.bytes;
      std::memset(&record_, 0, sizeof record_);
      EXPECT_EQ(ReadProperty(&record_), 0);
      EXPECT_EQ(record_.TransferJPEG + record_.TransferRAW + record_.CardJPEG + record_.CardRAW, 4);
      EXPECT_EQ(std::int64_t{record_.ConnectType}, 1);
      EXPECT_EQ(std::string(record_.StorageSavePath), Pictures());
      EXPECT_EQ(std::string(record_.BackupRestorePath), Documents());
      EXPECT_EQ(std::int64_t{record_.IntervalWifiSession}, -1);
      // Comparing to a bool keeps a failure from printing both contents, one of them over 8 MiB.
      EXPECT_EQ(ReadBytes(file) == d.bytes, true);
      // A damaged shipped file writes no user file either.
      EXPECT_EQ(fs::exists(User("settings.plist")), file == User("settings.plist"));
    }
    fs::remove(file);
  }
}

// A file caught while another program rewrites it in place reads as damaged. The settings read
// from it before hold: the first-use values would take the network camera back to USB and the next
// save would write them over the user's.
TEST_F(SettingsTest, AFileThatTurnsUnreadableKeepsTheSettingsReadBefore) {
  const fs::path file = User("settings.plist");
  // These values differ from the first-use ones, for example ConnectType 32 against 1 and the
  // interval 2000 against -1, so a fallback to the defaults cannot go unseen.
  Put(file, {{"ConnectType", std::int64_t{32}}, {"WiFiDetectionMethod", std::int64_t{1}},
             {"CameraIPAddress", std::string("127.0.0.1")}, {"IntervalWifiSession", std::int64_t{2000}},
             {"TransferRAW", false}});
  ASSERT_EQ(ReadProperty(&record_), 0);
  ASSERT_EQ(std::int64_t{record_.ConnectType}, 32);

  const std::string halfWritten = "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>Conn";
  // The two moments of a rewrite in place: just after the file was emptied, and part way through
  // the text.
  for (const char* damaged : {"", halfWritten.c_str()}) {
    SCOPED_TRACE(std::string("damaged as [") + damaged + "]");
    std::ofstream(file, std::ios::binary | std::ios::trunc) << damaged;
    // A new record each round, so the old settings can only come from what the earlier read kept,
    // not from the caller.
    _KORVANELR_PROPERTY read{};
    EXPECT_EQ(ReadProperty(&read), 0);
    EXPECT_EQ(std::int64_t{read.ConnectType}, 32);
    EXPECT_EQ(std::int64_t{read.WiFiDetectionMethod}, 1);
    EXPECT_STREQ(read.CameraIPAddress, "127.0.0.1");
    EXPECT_EQ(std::int64_t{read.TransferRAW}, 0);
    EXPECT_EQ(std::int64_t{read.IntervalWifiSession}, 2000);

    read.ProcessId = 4242;
    // The save replaces the damaged file from the kept settings. The interval must come back too,
    // although a save does not write it from the record. The next round then damages this new
    // file.
    EXPECT_EQ(WriteProperty(&read), 0);
    const Dictionary written = Get(file);
    EXPECT_EQ(port::plist::GetInteger(written, "ConnectType"), 32);
    EXPECT_EQ(port::plist::GetInteger(written, "WiFiDetectionMethod"), 1);
    EXPECT_EQ(port::plist::GetInteger(written, "IntervalWifiSession"), 2000);
    EXPECT_EQ(port::plist::GetInteger(written, "ProcessId"), 4242);
  }
}

// A file never read well holds settings the record does not carry: a save of the first-use values
// read in their place (the process id stored at start) leaves it as it is and says so.
TEST_F(SettingsTest, AFileNeverReadWellIsKeptAsideAndTheSaveGoesOn) {
  const fs::path file = User("settings.plist");
  const std::string damaged = "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>ConnectType</key><int";
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary | std::ios::trunc) << damaged;
  ASSERT_EQ(ReadProperty(&record_), 0);
  ASSERT_EQ(std::int64_t{record_.ConnectType}, 1);
  record_.ProcessId = 4242;
  std::snprintf(record_.shortcuts[0].key, sizeof record_.shortcuts[0].key, "S");
  // No good read came before, so there are no kept settings to merge with. The damaged file is put
  // aside under a second name, a new one is written from the record, and the save reports success.
  EXPECT_EQ(WriteProperty(&record_), 0);
  // What the file held stays beside it; the save is a file the next start reads.
  EXPECT_EQ(ReadBytes(fs::path(file.string() + ".unreadable")), damaged);
  EXPECT_EQ(port::plist::GetInteger(Get(file), "ProcessId"), 4242);
  // The shortcut keys live in their own file and are saved.
  EXPECT_EQ(port::plist::GetString(Get(User("Shortcut.plist")), "Shoot"), "S");
}

// The settings object: events 103 and 104, and the camera's refusal of the card options.
class SettingsObjectTest : public AccessTest {
 protected:
  void SetUp() override { UseFront("full"); }
  void TearDown() override {
    // The object was made from the session, so it is released before Exit ends that session.
    if (object_) object_->release();
    if (handle_) Exit(&handle_);
    AccessTest::TearDown();
  }
  // A failed ASSERT returns from Start alone and leaves object_ null, which TearDown allows for.
  void Start() {
    ASSERT_EQ(Init(&handle_, EventLog::Callback, &log_), 0);
    IKorvaneLR_OBJ* object = nullptr;
    ASSERT_EQ(CreateIF(handle_, kObjectSettings, &object), 0);
    // CreateIF hands out the base type. The cast has no check at run time and is right only for
    // kObjectSettings.
    object_ = static_cast<IKorvaneLR_Property*>(object);
  }
  _KORVANELR_INFO* handle_ = nullptr;
  IKorvaneLR_Property* object_ = nullptr;
  EventLog log_;
};

TEST_F(SettingsObjectTest, ReadAndWriteWithNoCameraRaiseTheirEvents) {
  // Set before Start, so the session thread never finds a camera to open.
  Script([](FakeFrontState& s) { s.cameras = 0; });
  Start();
  _KORVANELR_PROPERTY record{};
  EXPECT_EQ(object_->ReadProperty(&record), 0);
  EXPECT_EQ(log_.Count(kEventSettingsRead), 1);
  EXPECT_EQ(+record.ConnectType, 1);
  record.StorageSave = 1;
  EXPECT_EQ(object_->WriteProperty(&record), 0);
  EXPECT_EQ(log_.Count(kEventSettingsWritten), 1);
  // With no camera open the event carries a null handle.
  EXPECT_EQ(log_.LastHandle(), nullptr);
  EXPECT_EQ(port::plist::GetBool(port::plist::ReadDictionary(ConditionsFolder() / "settings.plist").value(), "StorageSave"),
            true);
  EXPECT_EQ(object_->SetStartingMode(1), 0);
  // The free function puts back the mode set through the object, which would otherwise last into
  // later tests.
  SetStartingMode(0);
}

TEST_F(SettingsObjectTest, ARefusedMediaRecordStillWritesTheFileAndGivesMinusOne) {
  Start();
  // Without this wait the write could run before the camera is open and take the path with no
  // camera, which has no refusal to report.
  ASSERT_TRUE(log_.WaitFor(kEventCameraOpened));
  Script([](FakeFrontState& s) { s.setMediaRecordError = 0x2010; });
  _KORVANELR_PROPERTY record{};
  object_->ReadProperty(&record);
  record.CardJPEG = 0;
  // The refusal changes only the result: the file is still written and the event still raised,
  // this time with the camera's handle.
  EXPECT_EQ(object_->WriteProperty(&record), -1);
  EXPECT_EQ(log_.Count(kEventSettingsWritten), 1);
  EXPECT_NE(log_.LastHandle(), nullptr);
  EXPECT_EQ(port::plist::GetBool(port::plist::ReadDictionary(ConditionsFolder() / "settings.plist").value(), "CardJPEG"),
            false);
  // Card JPEG is off and card RAW still on from the defaults, which is sent to the camera as 2.
  EXPECT_EQ(Read<std::vector<long>>([](auto& s) { return s.mediaRecordWrites; }).back(), 2);
}

}  // namespace
