// Every exported function called with hostile arguments: those of the API info table as the front
// calls them, the others by name as a program that binds them calls them. All pointers null, every
// capability list given a capacity of one value and of minus one, every caller-sized record or
// buffer one byte short of what the camera has. No call may write outside what it was given (the
// sanitizer builds watch), and every refusal is recorded under the function's own API code.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "blocks_fixture.h"
#include "module_rows.h"
#include "playback/playback_object_information.h"
#include "sim/object_store.h"

namespace {

struct TableRow {
  long code;
  std::string name;
  std::string signature;
};

class ArgumentSweep : public blocks_test::ModuleBlocks {
 protected:
  // Every row of the table, by asking the lookup for each code of the module blocks.
  std::vector<TableRow> Rows() {
    std::vector<TableRow> rows;
    const auto lookup = Hook<long (*)(long, char*, long*, char*)>("ZSDK_APICode2APIInfo");
    for (long code = 0x2000; code < 0x5000; ++code) {
      char name[256] = {};
      char signature[256] = {};
      long count = 0;
      if (lookup(code, name, &count, signature) == 0) rows.push_back({code, name, signature});
    }
    return rows;
  }

  // A failed call names its own API code; a call that succeeds leaves no record to check.
  void ExpectRecordedUnder(const TableRow& row, long result) {
    EXPECT_TRUE(result == 0 || result == -1) << row.name << " gave " << result;
    if (result == -1) {
      EXPECT_EQ(LastError().first, row.code) << row.name;
    }
  }

  // A function without a row, called by name: the handle first unless it takes none.
  long CallByName(const std::string& name, std::vector<long> args, bool withHandle = true) {
    void* fn = module->symbol(name.c_str());
    EXPECT_NE(fn, nullptr) << name;
    if (!fn) return -2;
    if (withHandle) args.insert(args.begin(), reinterpret_cast<long>(handle));
    args.resize(kMostArguments + 1, 0);
    using Fn = long (*)(long, long, long, long, long, long, long, long, long);
    return reinterpret_cast<Fn>(fn)(args[0], args[1], args[2], args[3], args[4], args[5], args[6], args[7], args[8]);
  }

  // The camera keeps a settings backup of `bytes` bytes (object 0 of the backup operations); other
  // objects are still served as before.
  void KeepASettingsBackup(uint32_t bytes) {
    const sim::OperationHandler info = camera->operation(0x1008)->handler;
    const sim::OperationHandler data = camera->operation(0x1009)->handler;
    camera->set_operation(0x1008, sim::OperationSpec{sim::DataPhase::None, true, [info, bytes](sim::OperationContext& c) {
                            if (c.param(0) != 0) return info(c);
                            sim::ObjectInfo backup;
                            backup.format = 0x5000;
                            backup.compressed_size = bytes;
                            return sim::Response::Data(sim::EncodeObjectInfo(backup));
                          }});
    camera->set_operation(0x1009, sim::OperationSpec{sim::DataPhase::None, true, [data, bytes](sim::OperationContext& c) {
                            return c.param(0) != 0 ? data(c) : sim::Response::Data(std::vector<uint8_t>(bytes, 0x5A));
                          }});
  }

  // The process-wide (API code, error number) where a call without a camera records its failure:
  // that of the front's error object, as the call ran on the front's instance.
  static std::pair<long, long> ProcessLastError() {
    long api = 0, error = 0;
    CGetErrorNumber::GetErrorNumber(nullptr, &api, &error);
    return {api, error};
  }
};


// The functions that take no camera handle (their signature letters are their own arguments).
const std::set<std::string> kWithoutHandle = {"SDK_Init",         "SDK_Exit",
                                              "SDK_Detect",       "SDK_Open",
                                              "SDK_GetSerialNo",  "SDK_GetVersionString",
                                              "SDK_SetShootingTimeout", "SDK_GetFirmwareFileVersion",
                                              "SDK_FocusPosToDistance"};

TEST_F(ArgumentSweep, NullPointersAreRefusedOrIgnored) {
  const std::vector<TableRow> rows = Rows();
  ASSERT_GT(rows.size(), 700u);
  for (const TableRow& row : rows) {
    if (row.signature.find_first_of("ps*", 1) == std::string::npos) continue;  // no pointer to leave out
    if (row.signature[0] == 'A') continue;  // actions act on the camera; their pointers are inputs checked first
    std::vector<long> args(row.signature.size() - 1, 0);
    ExpectRecordedUnder(row, Call(row.code, args));
  }
}

// The functions without a row, every pointer null: refused under their own code, or ignored.
TEST_F(ArgumentSweep, UnlistedFunctionsRefuseOrIgnoreNullPointers) {
  size_t swept = 0;
  for (const module_rows::Row& row : module_rows::All()) {
    const std::string& signature = row.signature;
    if (row.listed || kWithoutHandle.count(row.name) != 0) continue;
    if (signature.find_first_of("ps*", 1) == std::string::npos) continue;  // no pointer to leave out
    SCOPED_TRACE(row.name);
    const long result = CallByName(row.name, std::vector<long>(signature.size() - 1, 0));
    if (row.code == 0) {  // the last-error reader itself: nothing to read into, nothing recorded
      EXPECT_EQ(result, -1);
      continue;
    }
    ExpectRecordedUnder({row.code, row.name, signature}, result);
    ++swept;
  }
  EXPECT_GT(swept, 40u);

  // Without a camera the refusal goes to the process-wide record. The start and the end of the
  // stand-alone session (SDK_Init, SDK_Exit) would replace the front's registration: left out.
  struct Unbound {
    const char* name;
    long code;
    std::vector<long> args;
  };
  const Unbound unbound[] = {
      {"SDK_Detect", 0x1010, {0, 0}},
      {"SDK_Open", 0x1021, {0, 0, 0, 0}},
      {"SDK_GetSerialNo", 0x1030, {0, 0}},
      {"SDK_GetVersionString", 0x1034, {0}},
      {"SDK_GetFirmwareFileVersion", 0x4100, {0, 0}},
      {"SDK_FocusPosToDistance", 0x4110, {0, 1, 0, 0}},
  };
  for (const Unbound& call : unbound) {
    SCOPED_TRACE(call.name);
    EXPECT_EQ(CallByName(call.name, call.args, false), -1);
    EXPECT_EQ(ProcessLastError().first, call.code);
  }
}

// The generic capability query without a row keeps to its room as the listed queries do: one
// value (a long, or one 256-byte text for a text property), and minus one refused before a write.
TEST_F(ArgumentSweep, UnlistedCapabilityQueryStaysWithinItsRoom) {
  struct Case {
    long property;
    long dataType;
  };
  for (const Case& c : {Case{0x5015, 3}, Case{0xD365, 0xFFFF}}) {
    SCOPED_TRACE(c.property);
    auto text = std::make_unique<char[]>(256);
    auto one = std::make_unique<long[]>(1);
    char* texts[1] = {text.get()};
    void* values = c.dataType == 0xFFFF ? static_cast<void*>(texts) : static_cast<void*>(one.get());
    long type = c.dataType, form = -1, room = 1;
    const long result = CallByName("SDK_GetPropertyCaps", {c.property, P(&type), P(&form), P(&room), P(values)});
    ExpectRecordedUnder({0x4800, "SDK_GetPropertyCaps", "Glppp*"}, result);

    text[0] = 0x77;
    one[0] = 0x77;
    type = c.dataType;
    room = -1;
    EXPECT_EQ(CallByName("SDK_GetPropertyCaps", {c.property, P(&type), P(&form), P(&room), P(values)}), -1);
    EXPECT_EQ(LastError(), std::make_pair(0x4800L, 0x1002L));
    EXPECT_EQ(text[0], 0x77);
    EXPECT_EQ(one[0], 0x77);
  }
}

// The capability queries whose list is of 256-byte texts in one flat buffer.
bool ListsTexts(long code) {
  for (long text : {0x2180L, 0x2235L, 0x2243L, 0x2248L, 0x362BL, 0x2287L})
    if (code == text) return true;
  return false;
}

// The "Cpp" queries that give a range's two ends (minimum, maximum) rather than a counted list.
bool GivesRangeEnds(long code) {
  for (long ends : {0x362BL, 0x366BL, 0x3674L, 0x3677L, 0x367BL, 0x367EL, 0x36BBL, 0x36BEL, 0x36CFL, 0x4237L,
                    0x4238L, 0x4286L})
    if (code == ends) return true;
  return false;
}

// A capability query "Cpp" fills a list of *plNum entries: room for one gets at most one, and a
// room of minus one is refused with SDK error 4 before anything is written. The focus-position
// query takes a record size in bytes instead (its own test).
TEST_F(ArgumentSweep, CapabilityListsStayWithinTheirRoom) {
  for (const TableRow& row : Rows()) {
    if (row.signature != "Cpp" || row.code == 0x2259 || GivesRangeEnds(row.code)) continue;
    SCOPED_TRACE(row.name);
    const size_t entryBytes = ListsTexts(row.code) ? 256 : sizeof(long);
    // Exactly one entry: a write past it is a heap overflow under the sanitizers.
    auto one = std::make_unique<unsigned char[]>(entryBytes);
    long room = 1;
    ExpectRecordedUnder(row, Call(row.code, {P(&room), P(one.get())}));
    EXPECT_LE(room, 1L);

    auto untouched = std::make_unique<unsigned char[]>(entryBytes);
    untouched[0] = 0x77;
    room = -1;
    EXPECT_EQ(Call(row.code, {P(&room), P(untouched.get())}), -1);
    EXPECT_EQ(LastError(), std::make_pair(row.code, 0x1002L));
    EXPECT_EQ(untouched[0], 0x77);
  }
}

// A record or buffer whose size the caller gives, one byte short of what the camera has: cut
// within it or refused under the function's code, never written past (exactly that many bytes are
// allocated, so the sanitizer builds see a write past them).
TEST_F(ArgumentSweep, RecordsOneByteShortAreCutOrRefused) {
  ASSERT_EQ(Call(0x3301, {}), 0);  // live view, for its frame
  long object = 0;
  ZSDK_PlayBackObjectInformation picture{};
  long count = -1;
  ASSERT_EQ(Call(0x4279, {1, P(&count), 0}), 0);
  std::vector<long> handles(static_cast<size_t>(count > 0 ? count : 0));
  if (count > 0) {
    ASSERT_EQ(Call(0x4279, {1, P(&count), P(handles.data())}), 0);
  }
  for (long candidate : handles) {
    if (Call(0x427A, {candidate, P(&picture)}) == 0 && picture.thumbCompressedSize > 1) {
      object = candidate;
      break;
    }
  }
  ASSERT_NE(object, 0) << "no picture with a thumbnail on slot 1";

  // The whole size as a caller learns it: a size-only query with no buffer.
  const auto sizeQuery = [this](long code) {
    return [this, code] {
      long size = 0;
      EXPECT_EQ(Call(code, {P(&size), 0}), 0);
      return size;
    };
  };
  const auto fixed = [](long bytes) { return [bytes] { return bytes; }; };
  struct Case {
    const char* what;
    long code;
    std::function<long()> whole;
    // The call's arguments for a buffer and its size; sizeIn says whether the size goes by pointer.
    std::function<std::vector<long>(unsigned char*, long*)> args;
    bool sizeByPointer;
  };
  const Case cases[] = {
      {"focus-position record", 0x2259, fixed(64), [](unsigned char* b, long* n) { return std::vector{P(n), P(b)}; },
       true},
      {"focus-position record's head", 0x2259, fixed(16),
       [](unsigned char* b, long* n) { return std::vector{P(n), P(b)}; }, true},
      {"playback thumbnail", 0x427B, fixed(picture.thumbCompressedSize),
       [object](unsigned char* b, long* n) { return std::vector{object, *n, P(b)}; }, false},
      {"playback object from its start", 0x427C, fixed(picture.compressedSize),
       [object](unsigned char* b, long* n) { return std::vector{object, 0L, 0L, P(n), P(b)}; }, true},
      {"settings backup", 0x4256, sizeQuery(0x4256), [](unsigned char* b, long* n) { return std::vector{P(n), P(b)}; },
       true},
      {"live-view frame", 0x3335, sizeQuery(0x3335), [](unsigned char* b, long* n) { return std::vector{P(n), P(b)}; },
       true},
      {"waveform", 0x355A, sizeQuery(0x355A), [](unsigned char* b, long* n) { return std::vector{P(n), P(b)}; }, true},
      {"vectorscope", 0x355B, sizeQuery(0x355B), [](unsigned char* b, long* n) { return std::vector{P(n), P(b)}; },
       true},
      {"parade", 0x355C, sizeQuery(0x355C), [](unsigned char* b, long* n) { return std::vector{P(n), P(b)}; }, true},
  };
  KeepASettingsBackup(3000);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const long whole = c.whole();
    ASSERT_GT(whole, 1);
    long size = whole - 1;
    auto buffer = std::make_unique<unsigned char[]>(static_cast<size_t>(size));
    const long result = Call(c.code, c.args(buffer.get(), &size));
    ExpectRecordedUnder({c.code, Row(c.code).first, Row(c.code).second}, result);
    if (result == 0 && c.sizeByPointer && c.code != 0x2259) {
      EXPECT_LE(size, whole - 1);
    }
  }
  EXPECT_EQ(Call(0x3302, {}), 0);
}

}  // namespace
