// The family's bulk property list through the front on both links: the selection sent for API
// codes, the camera's list read back with the family's conversions, and hostile lists bounded.
#include <cstring>
#include <string>
#include <vector>

#include "core/sdk_property.h"
#include "camera_list_writer.h"
#include "command_behaviours.h"
#include "kv0023_fixture.h"
#include "sim/dataset.h"

namespace {

constexpr long kSetList = 0x4280, kGetList = 0x4281;

struct Entry {
  uint16_t api, sub;
  std::vector<uint8_t> value;
  int32_t At(size_t i) const {
    int32_t v = 0;
    if (4 * i + 4 <= value.size()) std::memcpy(&v, value.data() + 4 * i, 4);
    return v;
  }
};

using sim_test::ListWriter;

class KV0023PropList : public KV0023Camera {
 protected:
  void Prepare(sim::Camera& camera) override {
    KV0023Camera::Prepare(camera);
    behaviours_ = sim::commands::CommandBehaviours::Install(camera);
  }

  // Serves `list` as the camera's 0xD235 value from now on.
  void ServeList(std::vector<uint8_t> list) {
    sim::PropertyBehaviour serve;
    serve.on_get = [list](sim::CameraState&, sim::PropertyModel& p) { p.current = list; };
    camera_->set_property_behaviour(sim::commands::kBulkList, serve);
  }

  // Selects the API codes' properties through the front.
  long Select(std::vector<uint16_t> apis) {
    SDK_CameraPropList list{0, static_cast<long>(apis.size()), apis.data()};
    return api_.SetProp(handle_, kSetList, 1, A(&list));
  }

  // Reads the list through the front into an area of `room` bytes (by default the family's largest).
  long Read(std::vector<Entry>& entries, long& count, long room = SDK_CAMERA_PROP_LIST_AREA_KV0023) {
    std::vector<uint8_t> area(1 << 16, 0xEE);
    SDK_CameraPropList list{room, -1, area.data()};
    const long result = api_.GetProp(handle_, kGetList, 1, A(&list));
    count = list.count;
    entries.clear();
    size_t at = 0;
    for (long i = 0; i < list.count && at + 8 <= area.size(); ++i) {
      uint32_t size = 0;
      std::memcpy(&size, area.data() + at, 4);
      Entry e{};
      std::memcpy(&e.api, area.data() + at + 4, 2);
      std::memcpy(&e.sub, area.data() + at + 6, 2);
      e.value.assign(area.begin() + at + 8, area.begin() + at + size);
      entries.push_back(e);
      at += size;
    }
    end_ = at < area.size() ? area[at] : 0;
    return result;
  }

  std::shared_ptr<sim::commands::CommandBehaviours> behaviours_;
  uint8_t end_ = 0;  // the byte after the last entry
};

TEST_P(KV0023PropList, SelectionSendsEveryRowOfEachCode) {
  std::vector<uint8_t> sent;
  sim::PropertyBehaviour record;
  record.on_set = [&sent](sim::CameraState&, sim::PropertyModel&, sim::PropValue& v) {
    sent = std::get<std::vector<uint8_t>>(v);
    return sim::ptp::rc::OK;
  };
  camera_->set_property_behaviour(sim::commands::kBulkList, record);
  struct Case {
    std::vector<uint16_t> apis;
    std::vector<uint8_t> sent;
  } cases[] = {
      {{0x4068}, {3, 0, 0x0D, 0xD2, 0x0D, 0xD2, 0x0D, 0xD2}},
      {{0x2102}, {1, 0, 0xAB, 0xD3}},
      {{0x1044, 0x1323}, {7, 0, 0x6D, 0xD3, 0x6D, 0xD3, 0x6D, 0xD3, 0x8A, 0xD3, 0x8B, 0xD3, 0x70, 0xD1, 0x70, 0xD1}},
      {{0x1234}, {0, 0}},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(Select(c.apis), 0) << Error();
    EXPECT_EQ(sent, c.sent) << std::hex << c.apis[0];
  }
}

TEST_P(KV0023PropList, TheCamerasOwnValuesComeBackConverted) {
  ASSERT_EQ(Select({0x1044, 0x1342, 0x1345, 0x2102, 0x2166, 0x3801, 0x4068, 0x4070, 0x4055}), 0) << Error();
  std::vector<Entry> e;
  long count = 0;
  ASSERT_EQ(Read(e, count), 0) << Error();
  auto find = [&](uint16_t api, uint16_t sub) -> const Entry* {
    for (const Entry& x : e)
      if (x.api == api && x.sub == sub) return &x;
    return nullptr;
  };
  ASSERT_NE(find(0x1044, 30), nullptr);
  EXPECT_STREQ(reinterpret_cast<const char*>(find(0x1044, 30)->value.data()), "LENS-NAME-LONG");
  ASSERT_NE(find(0x1044, 34), nullptr);  // the zoom position right after the lens texts
  EXPECT_EQ(find(0x1044, 34)->At(0), 0);
  EXPECT_EQ(find(0x1342, 0)->At(0), 100);
  EXPECT_EQ(find(0x1342, 0)->At(1), 50);
  EXPECT_EQ(find(0x1345, 0)->At(0), -2);
  EXPECT_EQ(find(0x2102, 0)->At(0), 19);
  const Entry* faces = find(0x2166, 0);
  ASSERT_NE(faces, nullptr);
  ASSERT_EQ(faces->value.size(), 4u + 56);
  EXPECT_EQ(faces->At(0), 1);
  EXPECT_EQ(faces->At(1), 1);
  EXPECT_EQ(faces->At(14), 14);
  const Entry* time = find(0x3801, 0);
  ASSERT_NE(time, nullptr);
  EXPECT_EQ(std::vector<int32_t>({time->At(0), time->At(1), time->At(2), time->At(3)}), (std::vector<int32_t>{1, 2, 3, 4}));
  EXPECT_EQ(find(0x4068, 27)->At(0), 100);
  EXPECT_EQ(find(0x4070, 16)->At(0), 1);
  EXPECT_EQ(find(0x4070, 16)->At(1), 2);
  EXPECT_EQ(find(0x4055, 12)->At(3), 4);
  EXPECT_EQ(count, static_cast<long>(e.size()));
}

TEST_P(KV0023PropList, EdgeListsOfTheCamera) {
  struct Case {
    const char* what;
    std::vector<uint8_t> list;
    long result, count;
    std::vector<std::vector<int32_t>> values;  // of each entry, in order
  };
  const std::vector<uint8_t> manyFaces = [] {
    std::vector<uint8_t> v = sim::families::FaceListValue({"1,2,3,4,5,6,7,8,9,10,11,12,13,14"});
    v[0] = 0xFF, v[1] = 0xFF;  // 65535 items claimed in a value of one
    return v;
  }();
  const Case cases[] = {
      {"exposure steps", ListWriter().Integer(0xD243, 33, 2).Integer(0xD243, -67, 2).Integer(0x5010, 5000, 2).Bytes(), 0, 3,
       {{1}, {-2}, {150}}},
      {"off the grid: written entries stay", ListWriter().Integer(0xD243, 33, 2).Integer(0xD243, 50, 2).Integer(0xD243, 0, 2).Bytes(),
       -1, 1, {{1}}},
      {"5033", ListWriter().Integer(0x5010, 5033, 2).Bytes(), -1, 0, {}},
      {"unknown property skipped", ListWriter().Integer(0xD999, 1, 2).Integer(0xD3AC, 0x0201, 2).Bytes(), 0, 1, {{0x0201}}},
      {"image size without a code skipped", ListWriter().Integer(0xD3AB, 0x3001, 2).Integer(0xD3AB, 0x1005, 2).Bytes(), 0, 1, {{19}}},
      {"zoom alone", ListWriter().Integer(0xD170, 35, 2).Bytes(), 0, 1, {{35}}},
      {"time code", ListWriter().Text(0xD292, "1:2:3.4").Text(0xD266, "1:2:3").Bytes(), 0, 2, {{1, 2, 3, 4}, {0, 0, 0, 0}}},
      {"movie shutter", ListWriter().Text(0xD241, "0.5,1").Text(0xD241, "-0.125,2.5").Bytes(), 0, 2, {{100, 50}, {250, -13}}},
      {"fields", ListWriter().Text(0xD226, "1,2,3,4,5,6,7").Text(0xD284, "9:8:7").Text(0xD36B, "1,2,3").Bytes(), 0, 3,
       {{1, 2, 3, 4, 5, 6, 7}, {9, 8, 7}, {1, 2, 3, 0}}},
      {"media capacity short of its two followers", ListWriter().Text(0xD20D, "1,2,3,4,5,6,7,8,9,10,11,12").Bytes(), 0, 3,
       {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}}},
      {"value past the reply", ListWriter().Integer(0xD3AC, 7, 2).Raw(0xD3AC, {1, 2}, 5000).Bytes(), 0, 1, {{7}}},
      {"wide integer bounded to 4 bytes", ListWriter().Integer(0xD36F, 0x1122334455667788, 8).Bytes(), 0, 1, {{0x55667788}}},
      {"many faces", ListWriter().Raw(0xD18A, manyFaces).Bytes(), 0, 1, {}},
      {"empty face value", ListWriter().Raw(0xD18A, {}).Bytes(), 0, 1, {{0}}},
      {"empty list", {0, 0}, 0, 0, {}},
  };
  for (const Case& c : cases) {
    ServeList(c.list);
    std::vector<Entry> e;
    long count = -1;
    EXPECT_EQ(Read(e, count), c.result) << c.what;
    EXPECT_EQ(count, c.count) << c.what;
    if (c.result != 0) {
      EXPECT_EQ(Error(), (ErrorPair{kGetList, kPublicBadArgument})) << c.what;
    }
    for (size_t i = 0; i < c.values.size() && i < e.size(); ++i)
      for (size_t k = 0; k < c.values[i].size(); ++k) EXPECT_EQ(e[i].At(k), c.values[i][k]) << c.what << " " << i << "/" << k;
    EXPECT_EQ(end_, 0xEE) << c.what;
  }
  // 65535 faces claimed: sixteen kept, all inside the value.
  ServeList(ListWriter().Raw(0xD18A, manyFaces).Bytes());
  std::vector<Entry> e;
  long count = 0;
  ASSERT_EQ(Read(e, count), 0);
  ASSERT_EQ(e.size(), 1u);
  EXPECT_EQ(e[0].At(0), 16);
  EXPECT_EQ(e[0].value.size(), 4u + 56 * 16);
}

// The room the record names bounds the area: a list that needs more writes the entries that fit,
// then fails with SDK error 4; the same list with room enough reads whole.
TEST_P(KV0023PropList, TheCallersSizeBoundsTheArea) {
  ServeList(ListWriter().Integer(0xD3AC, 1, 2).Integer(0xD3AC, 2, 2).Integer(0xD3AC, 3, 2).Bytes());
  std::vector<Entry> e;
  long count = 0;
  EXPECT_EQ(Read(e, count, 12 * 2 + 5), -1);
  EXPECT_EQ(Error(), (ErrorPair{kGetList, kPublicBadArgument}));
  EXPECT_EQ(count, 2);
  EXPECT_EQ(end_, 0xEE);
  ASSERT_EQ(Read(e, count, 12 * 3), 0) << Error();
  EXPECT_EQ(count, 3);
}

// A host that names its room and sizes its area by the header's maximum gets the family's largest
// list whole: sixteen faces, the three lens texts at their longest, the media capacities and a run
// of integers, far beyond the 65 short entries of the other families. A read that names no room,
// or too little for one entry's head, is refused before the camera is asked and writes nothing.
TEST_P(KV0023PropList, TheLargestListFitsTheAreaTheHeaderStates) {
  std::vector<std::string> faces(16, "1,2,3,4,5,6,7,8,9,10,11,12,13,14");
  ListWriter list;
  list.Raw(0xD18A, sim::families::FaceListValue(faces))
      .Text(0xD36D, std::string(19, 'a') + "," + std::string(99, 'b') + "," + std::string(19, 'c'))
      .Integer(0xD36D, 0, 2)
      .Integer(0xD36D, 0, 2)
      .Text(0xD20D, "1,2,3,4,5,6,7,8,9,10,11,12")
      .Integer(0xD20D, 0, 2)
      .Integer(0xD20D, 0, 2);
  for (int i = 0; i < 40; ++i) list.Integer(0xD3AC, i, 2);
  ServeList(list.Bytes());
  for (long room : {0L, -1L, 7L}) {
    SCOPED_TRACE(room);
    std::vector<uint8_t> classic(SDK_CAMERA_PROP_LIST_AREA, 0xEE);  // a host built for the classic area
    SDK_CameraPropList refused{room, -1, classic.data()};
    EXPECT_EQ(api_.GetProp(handle_, kGetList, 1, A(&refused)), -1);
    EXPECT_EQ(Error(), (ErrorPair{kGetList, kPublicBadArgument}));
    EXPECT_EQ(classic, std::vector<uint8_t>(SDK_CAMERA_PROP_LIST_AREA, 0xEE));
  }
  std::vector<uint8_t> area(SDK_CAMERA_PROP_LIST_AREA_MAX);  // exactly that: the sanitizer sees any byte past it
  SDK_CameraPropList record{static_cast<long>(area.size()), -1, area.data()};
  ASSERT_EQ(api_.GetProp(handle_, kGetList, 1, A(&record)), 0) << Error();
  EXPECT_EQ(record.count, 1 + 3 + 3 + 40);
}

INSTANTIATE_TEST_SUITE_P(Links, KV0023PropList, ::testing::Values(Link::Network, Link::Usb), LinkName);

}  // namespace
