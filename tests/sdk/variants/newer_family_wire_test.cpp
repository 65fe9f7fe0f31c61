// The newer families' own forms on the wire, through the front against the simulated camera:
// KV0021's image size as two numbers, its focus map, crop zoom, flash-unit and content-credential
// settings, KV0020's image size in crop mode, and the two-slot media functions and shorter
// property list of KV0014, KV0016, KV0017.
#include <cstring>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "prop_list_records.h"
#include "core/sdk_property.h"
#include "camera_list_writer.h"
#include "command_behaviours.h"
#include "module_front_fixture.h"

namespace {

using module_test::I;
using module_test::V;
using sim::PropValue;
using T = sim::ptp::DataType;
using Pair = std::pair<long, long>;

constexpr uint16_t kSetPropValue = 0x1016;
constexpr uint16_t kErrorStatus = 0xD21C;
constexpr long kBadParameter = 0x1002;  // public number of SDK errors 3 and 4
constexpr long kNoRow = 0x9100;         // public number of SDK error 21

using Record = test_support::PropListRecord;

using CameraList = sim_test::ListWriter;

class FamilyOnTheWire : public module_test::ModuleThroughTheFront {
 protected:
  void SetUp() override {
    ModuleThroughTheFront::SetUp();
    if (HasFatalFailure()) return;
    List().StopCheckPropList();  // the cases read the property list's entries themselves
  }

  void Add(sim::PropertyModel model) {
    camera->with_state([&](sim::CameraState& state) { state.properties.add(std::move(model)); });
  }
  void Put(uint16_t code, int64_t value) { ASSERT_TRUE(camera->set_property_value(code, value)); }

  // The property writes the camera accepted since the journal was last cleared, but the error
  // status cleared after each recorded error.
  std::vector<std::pair<uint16_t, int64_t>> Writes() {
    std::vector<std::pair<uint16_t, int64_t>> writes;
    for (const sim::JournalEntry& e : camera->journal())
      if (e.kind == sim::JournalEntry::Kind::Write && e.code != kErrorStatus && std::holds_alternative<int64_t>(e.value))
        writes.emplace_back(e.code, std::get<int64_t>(e.value));
    return writes;
  }
  // The property and data length of the last request, when it was a property write.
  std::pair<uint32_t, size_t> LastWrite() {
    const std::optional<sim::Request> sent = camera->last_request();
    if (!sent || sent->code != kSetPropValue || sent->params.empty()) return {0, 0};
    return {sent->params[0], sent->data.size()};
  }
  bool Pending(uint16_t code) {
    for (const CCameraPropertyList::PropData& e : List().m_PropDataList)
      if (e.code == code) return true;
    return false;
  }
  std::vector<long> Caps(long code, long room = 32) {
    std::vector<long> values(room, -7);
    long count = room;
    if (Call(code, {P(&count), P(values.data())}) != 0) return {-1};
    values.resize(std::max(0L, count));
    return values;
  }

  // The bulk property list: the API codes selected, then the records read back.
  long Select(std::vector<uint16_t> apis) {
    SDK_CameraPropList list{0, static_cast<long>(apis.size()), apis.data()};
    return Call(0x4280, {P(&list)});
  }
  void Serve(const CameraList& list) {
    sim::PropertyBehaviour serve;
    serve.on_get = [bytes = list.Bytes()](sim::CameraState&, sim::PropertyModel& p) { p.current = bytes; };
    camera->set_property_behaviour(sim::commands::kBulkList, serve);
  }
  std::vector<Record> ReadList() {
    std::vector<uint8_t> area(1 << 14, 0);
    SDK_CameraPropList list{0, -1, area.data()};
    EXPECT_EQ(Call(0x4281, {P(&list)}), 0);
    return test_support::ParsePropListRecords(area);
  }
};

class KV0021OnTheWire : public FamilyOnTheWire {
 protected:
  std::string ModuleName() const override { return "KV0021API"; }
  void SetUp() override {
    FamilyOnTheWire::SetUp();
    if (HasFatalFailure()) return;
    Add(sim::PropertyModel::Integer(0xD03A, T::UInt16, true, 6).Enumeration(V{I(6), I(7)}));
    Add(sim::PropertyModel::Integer(0xD03B, T::UInt16, true, 1).Enumeration(V{I(1), I(2), I(3)}));
    camera->clear_journal();
  }
};

// ---- KV0021: the image size as two numbers ----

TEST_F(KV0021OnTheWire, ImageSizeSetWritesTheAspectThenTheSize) {
  EXPECT_EQ(Call(0x2101, {5}), 0);  // "72"
  EXPECT_EQ(Writes(), (std::vector<std::pair<uint16_t, int64_t>>{{0xD03A, 7}, {0xD03B, 2}}));
  EXPECT_FALSE(Pending(0xD03A) || Pending(0xD03B));  // not recorded in the property list

  camera->clear_journal();
  EXPECT_EQ(Call(0x2101, {28}), -1);  // no such code: nothing sent
  EXPECT_EQ(ModuleLastError(), Pair(0x2101, kBadParameter));
  EXPECT_TRUE(Writes().empty());

  // The size refused after the aspect was written: the aspect keeps its new value.
  Add(sim::PropertyModel::Integer(0xD03B, T::UInt16, true, 2).Enumeration(V{I(1), I(2)}));
  EXPECT_EQ(Call(0x2101, {1}), -1);  // "63"
  EXPECT_EQ(Writes(), (std::vector<std::pair<uint16_t, int64_t>>{{0xD03A, 6}}));
  EXPECT_EQ(SimInt(0xD03A), 6);
  EXPECT_EQ(SimInt(0xD03B), 2);
}

TEST_F(KV0021OnTheWire, ImageSizeGetReadsBothNumbersIntoOneCode) {
  struct Case {
    int64_t aspect, size;
    long result, code;
  } cases[] = {{1, 3, 0, 26}, {7, 2, 0, 5}, {6, 3, 0, 1}, {6, 4, -1, -5}, {10, 1, -1, -5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.aspect) + "," + std::to_string(c.size));
    Put(0xD03A, c.aspect);
    Put(0xD03B, c.size);
    long code = -5;
    EXPECT_EQ(Call(0x2102, {P(&code)}), c.result);
    EXPECT_EQ(code, c.code);
    if (c.result != 0) {
      EXPECT_EQ(ModuleLastError(), Pair(0x2102, kNoRow));
    }
  }
  EXPECT_EQ(Call(0x2102, {0}), -1);
  EXPECT_EQ(ModuleLastError(), Pair(0x2102, kBadParameter));
}

TEST_F(KV0021OnTheWire, ImageSizeCapabilityPairsEveryAspectWithEverySize) {
  long count = 0;
  EXPECT_EQ(Call(0x2180, {P(&count), 0}), 0);
  EXPECT_EQ(count, 6);
  EXPECT_EQ(Caps(0x2180), (std::vector<long>{7, 4, 1, 8, 5, 2}));
  EXPECT_EQ(Caps(0x2180, 4), (std::vector<long>{7, 4, 1, 8}));  // the caller's room bounds the codes

  // A range is listed value by value; texts without a row are dropped.
  Add(sim::PropertyModel::Integer(0xD03A, T::UInt16, true, 6).Enumeration(V{I(6), I(5)}));
  Add(sim::PropertyModel::Integer(0xD03B, T::UInt16, true, 1).Range(I(1), I(4), I(3)));
  EXPECT_EQ(Caps(0x2180), (std::vector<long>{7, 14}));

  // Pairs beyond a hundred codes: a hundred are written.
  std::vector<PropValue> many(100, I(6));
  Add(sim::PropertyModel::Integer(0xD03A, T::UInt16, true, 6).Enumeration(many));
  Add(sim::PropertyModel::Integer(0xD03B, T::UInt16, true, 1).Enumeration(V{I(1), I(2)}));
  count = 0;
  EXPECT_EQ(Call(0x2180, {P(&count), 0}), 0);
  EXPECT_EQ(count, 100);
  const std::vector<long> codes = Caps(0x2180, 150);
  ASSERT_EQ(codes.size(), 100u);
  EXPECT_EQ(std::vector<long>(codes.begin(), codes.begin() + 3), (std::vector<long>{7, 4, 7}));

  EXPECT_EQ(Call(0x2180, {0, 0}), -1);
  EXPECT_EQ(ModuleLastError(), Pair(0x2180, kBadParameter));

  // A camera without the size property: the query fails and writes nothing.
  camera->with_state([](sim::CameraState& state) {
    state.properties = sim::PropertyStore();
    state.properties.add(sim::PropertyModel::Integer(0xD03A, T::UInt16, true, 6).Enumeration(V{I(6)}));
  });
  std::vector<long> untouched(4, -7);
  count = 4;
  EXPECT_EQ(Call(0x2180, {P(&count), P(untouched.data())}), -1);
  EXPECT_EQ(ModuleLastError().first, 0x2180);
  EXPECT_EQ(untouched, std::vector<long>(4, -7));
}

TEST_F(KV0021OnTheWire, PropertyListGivesTheImageSizeOnceBothNumbersAreRead) {
  ASSERT_EQ(Select({0x2102}), 0);
  Put(0xD03A, 2);
  Put(0xD03B, 2);
  EXPECT_EQ(ReadList(), (std::vector<Record>{{0x2102, 11, {6}}}));  // "22", after the second number

  struct Case {
    const char* what;
    CameraList list;
    std::vector<Record> records;
  } cases[] = {
      {"the size alone", CameraList().Integer(0xD03B, 2, 2), {}},
      {"a zero aspect", CameraList().Integer(0xD03A, 0, 2).Integer(0xD03B, 2, 2), {}},
      {"the size first", CameraList().Integer(0xD03B, 3, 2).Integer(0xD03A, 1, 2), {{0x2102, 10, {26}}}},
      {"a pair without a row, then a new size",
       CameraList().Integer(0xD03A, 6, 2).Integer(0xD03B, 4, 2).Integer(0xD03B, 1, 2),
       {{0x2102, 11, {7}}}},
      {"the text property", CameraList().Text(0x5003, "4000x2664").Integer(0xD1C8, 30, 2), {{0x2271, 0, {30}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Serve(c.list);
    EXPECT_EQ(ReadList(), c.records);
  }
}

// ---- KV0021 beside the reference: focus map and crop zoom ----

struct FamilyCase {
  const char* module;
  std::vector<long> focusRecord;  // 0xFF 0xFF 0x80 0x00 0x7F as the family decodes it
  uint16_t cropZoomProperty;
  size_t cropZoomBytes;
};

class FamilyPair : public FamilyOnTheWire, public ::testing::WithParamInterface<FamilyCase> {
 protected:
  std::string ModuleName() const override { return GetParam().module; }
};

TEST_P(FamilyPair, FocusMapBytesByTheFamilysSignedness) {
  ASSERT_TRUE(camera->set_property_value(0xD2A0, std::vector<uint8_t>{0xFF, 0xFF, 0x80, 0x00, 0x7F, 1, 2, 3}));
  long count = 0;
  EXPECT_EQ(Call(0x3556, {P(&count), 0}), 0);
  EXPECT_EQ(count, 1);
  std::vector<long> map(10, 99);
  count = 2;
  EXPECT_EQ(Call(0x3556, {P(&count), P(map.data())}), 0);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(std::vector<long>(map.begin(), map.begin() + 5), GetParam().focusRecord);
  EXPECT_EQ(map[5], 99);
  EXPECT_EQ(Call(0x3556, {0, P(map.data())}), -1);
  EXPECT_EQ(ModuleLastError(), Pair(0x3556, kBadParameter));
}

TEST_P(FamilyPair, CropZoomOnTheFamilysProperty) {
  Add(sim::PropertyModel::Integer(0xD1C8, T::UInt16, true, 10).Range(I(10), I(400), I(10)));
  EXPECT_EQ(Call(0x2270, {20}), 0);
  EXPECT_EQ(LastWrite(), std::make_pair(uint32_t{GetParam().cropZoomProperty}, GetParam().cropZoomBytes));
  EXPECT_EQ(SimInt(GetParam().cropZoomProperty), 20);
  long zoom = 0;
  EXPECT_EQ(Call(0x2271, {P(&zoom)}), 0);
  EXPECT_EQ(zoom, 20);
}

INSTANTIATE_TEST_SUITE_P(Families, FamilyPair,
                         ::testing::Values(FamilyCase{"KV0021API", {-1, 255, 128, 0, 127}, 0xD1C8, 2},
                                           FamilyCase{"KV0022API", {-1, -1, -128, 0, 127}, 0xD1B3, 4}),
                         [](const auto& info) { return std::string(info.param.module); });

// ---- KV0020 beside the reference: the image size in crop mode ----

// A size code set with the camera's crop mode (0xD16F) on or off, and the text the camera is sent.
struct CropSet {
  int64_t cropMode;
  long code;
  const char* sent;  // nullptr: refused with SDK error 4, nothing sent
};
struct CropCase {
  const char* module;
  std::vector<CropSet> sets;
  const char* readText;  // a text the camera reports, and the code it reads back as
  long readCode;
};
void PrintTo(const CropCase& c, std::ostream* os) { *os << c.module; }

class CropFamily : public FamilyOnTheWire, public ::testing::WithParamInterface<CropCase> {
 protected:
  std::string ModuleName() const override { return GetParam().module; }
  std::vector<std::string> TextWrites() {
    std::vector<std::string> texts;
    for (const sim::JournalEntry& e : camera->journal())
      if (e.kind == sim::JournalEntry::Kind::Write && e.code == 0x5003) texts.push_back(std::get<std::string>(e.value));
    return texts;
  }
};

TEST_P(CropFamily, ImageSizeTextByTheCropMode) {
  Add(sim::PropertyModel::Text(0x5003, true, "4000x2664"));
  Add(sim::PropertyModel::Integer(0xD16F, T::UInt16, true, 1).Enumeration(V{I(1), I(2)}));
  for (const CropSet& s : GetParam().sets) {
    SCOPED_TRACE("crop " + std::to_string(s.cropMode) + ", code " + std::to_string(s.code));
    Put(0xD16F, s.cropMode);
    camera->clear_journal();
    EXPECT_EQ(Call(0x2101, {s.code}), s.sent ? 0 : -1);
    if (s.sent) {
      EXPECT_EQ(TextWrites(), std::vector<std::string>{s.sent});
    } else {
      EXPECT_EQ(ModuleLastError(), Pair(0x2101, kBadParameter));
      EXPECT_TRUE(TextWrites().empty());
    }
  }
  ASSERT_TRUE(camera->set_property_value(0x5003, std::string(GetParam().readText)));
  long code = 0;
  EXPECT_EQ(Call(0x2102, {P(&code)}), 0);
  EXPECT_EQ(code, GetParam().readCode);
  ASSERT_TRUE(camera->set_property_value(0x5003, std::string("1x1")));
  EXPECT_EQ(Call(0x2102, {P(&code)}), -1);
  EXPECT_EQ(ModuleLastError(), Pair(0x2102, kNoRow));
}

INSTANTIATE_TEST_SUITE_P(
    Families, CropFamily,
    ::testing::Values(
        // Crop mode offers only the crop table's sizes; outside it the first row of a code wins.
        CropCase{"KV0020API",
                 {{2, 1, nullptr}, {2, 5, "4992x2808"}, {2, 7, nullptr}, {1, 5, "4416x2488"}, {1, 7, "6240x4160"}},
                 "4992x3328", 4},
        // The reference sends only code 7 as its crop size, every other code from its full table.
        CropCase{"KV0022API", {{2, 1, "4000x2664"}, {2, 7, "9552x6368"}, {1, 7, "11648x7768"}, {1, 22, nullptr}},
                 "9552x6368", 7}),
    [](const auto& info) { return std::string(info.param.module); });

// ---- KV0021: the flash unit's settings, content credentials and crop zoom ----

TEST_F(KV0021OnTheWire, FlashUnitContentCredentialAndCropZoomTriples) {
  struct Triple {
    long cap, set, get;
    uint16_t property;
  };
  const Triple triples[] = {
      {0x2328, 0x232A, 0x232B, 0xD043},  // flash compensation (16-bit signed)
      {0x232C, 0x232D, 0x232E, 0xD044}, {0x232F, 0x2330, 0x2331, 0xD045}, {0x2332, 0x2333, 0x2334, 0xD046},
      {0x2335, 0x2336, 0x2337, 0xD047}, {0x2338, 0x2339, 0x233A, 0xD048}, {0x233B, 0x233C, 0x233D, 0xD049},
      {0x233E, 0x233F, 0x2340, 0xD04A}, {0x2341, 0x2342, 0x2343, 0xD04B}, {0x2344, 0x2345, 0x2346, 0xD04C},
      {0x2347, 0x2348, 0x2349, 0xD04D}, {0x234A, 0x234B, 0x234C, 0xD04E}, {0x234D, 0x234E, 0x234F, 0xD04F},
      {0x423E, 0x423F, 0x4240, 0xD308},  // content credentials
      {0x226F, 0x2270, 0x2271, 0xD1C8},  // crop zoom, 16 bits on this family's property
  };
  for (const Triple& t : triples) {
    SCOPED_TRACE(std::to_string(t.cap));
    const bool compensation = t.property == 0xD043;
    const int64_t low = compensation ? -3 : 1;
    Add(sim::PropertyModel::Integer(t.property, compensation ? T::Int16 : T::UInt16, true, low)
            .Enumeration(V{I(low), I(low + 1), I(low + 2)}));
    EXPECT_EQ(Caps(t.cap), (std::vector<long>{low, low + 1, low + 2}));
    EXPECT_EQ(Call(t.set, {low + 2}), 0);
    EXPECT_EQ(LastWrite(), std::make_pair(uint32_t{t.property}, size_t{2}));
    EXPECT_EQ(SimInt(t.property), low + 2);
    EXPECT_FALSE(Pending(t.property));  // these setters record nothing in the property list
    long value = 0;
    EXPECT_EQ(Call(t.get, {P(&value)}), 0);
    EXPECT_EQ(value, low + 2);
  }
  // No flash-unit or content-credential setting is in the family's bulk property list.
  ASSERT_EQ(Select({0x232B, 0x232E, 0x4240}), 0);
  EXPECT_TRUE(ReadList().empty());
}

// ---- KV0014, KV0016, KV0017: two card slots and the shorter property list ----

struct EarlyCase {
  const char* module;
  bool statusCategory3;  // the media status has categories 3 and 4 (0xD23F)
};

class EarlyFamily : public FamilyOnTheWire, public ::testing::WithParamInterface<EarlyCase> {
 protected:
  std::string ModuleName() const override { return GetParam().module; }
};

TEST_P(EarlyFamily, TwoCardSlots) {
  Add(sim::PropertyModel::Integer(0xD17F, T::UInt16, true, 0).Enumeration(V{I(0), I(2), I(6), I(8)}));
  camera->clear_journal();
  EXPECT_EQ(Call(0x4064, {3}), -1);
  EXPECT_EQ(ModuleLastError(), Pair(0x4064, kBadParameter));
  EXPECT_TRUE(Writes().empty());
  long values[4] = {};
  EXPECT_EQ(Call(0x4068, {3, P(&values[0]), P(&values[1]), P(&values[2]), P(&values[3])}), -1);
  EXPECT_EQ(ModuleLastError(), Pair(0x4068, kBadParameter));
  EXPECT_EQ(Call(0x4068, {2, P(&values[0]), P(&values[1]), P(&values[2]), P(&values[3])}), 0);
  EXPECT_EQ(values[0], 100);  // the second group of the capacity text
  EXPECT_EQ(Caps(0x4079), (std::vector<long>{1, 2}));
  EXPECT_EQ(Call(0x4064, {2}), 0);
  EXPECT_EQ(Writes(), (std::vector<std::pair<uint16_t, int64_t>>{{0xD17F, 6}}));
}

TEST_P(EarlyFamily, MediaStatusCategories) {
  Put(0xD211, 0x0201);
  Put(0xD23F, 0x0503);
  long status = -9;
  EXPECT_EQ(Call(0x4070, {1, P(&status)}), 0);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(Call(0x4070, {2, P(&status)}), 0);
  EXPECT_EQ(status, 2);
  status = -9;
  if (GetParam().statusCategory3) {
    EXPECT_EQ(Call(0x4070, {3, P(&status)}), 0);
    EXPECT_EQ(status, 3);
    EXPECT_EQ(Call(0x4070, {4, P(&status)}), 0);
    EXPECT_EQ(status, 5);
  } else {
    EXPECT_EQ(Call(0x4070, {3, P(&status)}), -1);
    EXPECT_EQ(ModuleLastError(), Pair(0x4070, kBadParameter));
    EXPECT_EQ(status, -9);
  }
}

TEST_P(EarlyFamily, PropertyListSkipsTheLensAndZoneTexts) {
  ASSERT_EQ(Select({0x2153}), 0);
  Serve(CameraList().Text(0xD1C1, "1,2,3").Text(0xD1C2, "4,5").Integer(0xD023, 6, 2).Text(0xD29D, "1"));
  EXPECT_EQ(ReadList(), (std::vector<Record>{{0x2153, 0, {1}}}));
}

INSTANTIATE_TEST_SUITE_P(Families, EarlyFamily,
                         ::testing::Values(EarlyCase{"KV0014API", false}, EarlyCase{"KV0016API", true},
                                           EarlyCase{"KV0017API", true}),
                         [](const auto& info) { return std::string(info.param.module); });

}  // namespace
