// The family's camera-state commands through the front on both links: camera events, the position
// text, all property descriptions, the search-mode settings and the transparent frames.
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "KV0023/camera_state_records.h"
#include "sdk_module/sdk_module_records.h"
#include "kv0023_fixture.h"

namespace {

using sim::PropertyModel;
using T = sim::ptp::DataType;

// Puts six properties with known forms at the head of the camera's model and decodes the
// description entries read back. An entry is a 4-byte kind followed by a record whose first 8
// bytes are the property code.
class KV0023State : public KV0023Camera {
 protected:
  // First in the model: a description holds the first 256 properties only.
  void Configure(sim::CameraConfig& config) override {
    // The base configuration has to run first: the insertion at the end of this method then lands
    // ahead of the base's own properties.
    KV0023Camera::Configure(config);
    std::vector<PropertyModel> first;
    // All bits set in an unsigned 32-bit value shows how it is widened: the description test
    // expects -1, not 4294967295.
    first.push_back(PropertyModel::Integer(0xD3B8, T::UInt32, true, 0xFFFFFFFF)
                                    .Range(int64_t{0}, int64_t{0xFFFFFFFF}, int64_t{1}));
    PropertyModel wide = PropertyModel::Integer(0xD3B9, T::UInt32, true, 1);
    wide.data_type = 7;  // INT64: not described
    first.push_back(wide);
    first.push_back(PropertyModel::Integer(0xD3BA, T::Int16, false, -3));  // no form
    first.push_back(PropertyModel::Integer(0xD3BB, T::Int16, true, -3)
                                    .Enumeration({int64_t{-3}, int64_t{0}, int64_t{7}}));
    first.push_back(PropertyModel::Text(0xD3BC, true, "b").Enumeration({std::string("a"), std::string("b")}));
    first.push_back(PropertyModel::Text(0xD3A9, false, "FWUP0023.DAT"));
    // The order of this list is kept, so 0xD3B9 and 0xD3BA sit at indexes 1 and 2. The description
    // test finds them by index, so adding a property ahead of them would break it.
    config.properties.insert(config.properties.begin(), first.begin(), first.end());
  }

  // The description entry of a property, or null.
  static const uint8_t* Entry(const SDK_PropDescAll& all, int64_t code) {
    // An entry that was not converted has code 0, so a search by its property code returns null
    // and it can only be reached by index. The code sits at offset 4, which is why it is copied
    // out rather than read through a pointer.
    for (int64_t i = 0; i < all.count; ++i) {
      const uint8_t* entry = all.entries + i * variants::kv0023::kPropDescEntrySize;
      int64_t entryCode = 0;
      std::memcpy(&entryCode, entry + 4, 8);
      if (entryCode == code) return entry;
    }
    return nullptr;
  }
  // The upper half of the kind tells the form, 1 for a range, 2 for an enumeration and 0 for
  // neither; the lower half tells the type. 0x20003 is thus an enumeration of type 3. Type 7 means
  // text here, although data type 7 in the camera's model is INT64.
  static uint32_t Kind(const uint8_t* entry) {
    uint32_t kind = 0;
    std::memcpy(&kind, entry, 4);
    return kind;
  }
  // Copies the record that follows the kind, so the result stays valid after the block is freed.
  // The entry must not be null, and the record must fit in the entry size less those 4 bytes.
  template <class Info>
  static Info As(const uint8_t* entry) {
    Info info;
    std::memcpy(&info, entry + 4, sizeof info);
    return info;
  }
};

// The sent event is 24 bytes, little-endian: code at 0, type at 4, size at 8, value at 16. The
// type decides how much of the value goes out: for type 3, 0xABCD1234 leaves as 34 12 and zeros,
// while type 8 sends all eight bytes. Types 6 and 9 are sent with a type field of 0, and 9 with no
// value either. Code 0x10C005 is cut to its low 16 bits, 0xC005.
TEST_P(KV0023State, CameraEventsByDataType) {
  struct Case {
    int64_t code;
    uint32_t type;
    uint64_t value;
    std::vector<uint8_t> sent;
  } cases[] = {
      {0xC001, 3, 0xABCD1234, {0x01, 0xC0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x34, 0x12, 0, 0, 0, 0, 0, 0}},
      {0x1002, 6, 0x11223344, {0x02, 0x10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x44, 0x33, 0x22, 0x11, 0, 0, 0, 0}},
      {0x10C005, 9, 0x55, {0x05, 0xC0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {0xC006, 8, 0x0102030405060708, {0x06, 0xC0, 0, 0, 8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 8, 7, 6, 5, 4, 3, 2, 1}},
  };
  for (const Case& c : cases) {
    // The 5 and the 0xFFFFFFFF must not show up in the sent bytes: bytes 8 to 15 are zero in each
    // of the cases.
    alignas(8) SDK_CameraEventData event{c.code, c.type, 5, 0xFFFFFFFF, {}};
    std::memcpy(event.value, &c.value, 8);
    ASSERT_EQ(api_.SetProp(handle_, 0x441E, 1, A(&event)), 0) << Error();
    EXPECT_EQ(operations_->received().event, c.sent) << std::hex << c.code;
  }
  // For a text the third member does count: its 3 is sent at offset 8, and the characters follow
  // from offset 16.
  alignas(8) SDK_CameraEventData text{0xC007, 0xFFFF, 3, 0, {'a', 'b', 'c'}};
  ASSERT_EQ(api_.SetProp(handle_, 0x441E, 1, A(&text)), 0) << Error();
  const auto sent = operations_->received().event;
  EXPECT_EQ(sent[4], 0xFF);
  EXPECT_EQ(sent[8], 3);
  EXPECT_EQ(sent[16], 'a');
  EXPECT_EQ(api_.SetProp(handle_, 0x441E, 1, A(nullptr)), -1);
  EXPECT_EQ(Error(), (ErrorPair{0x441E, kPublicBadArgument}));
}

TEST_P(KV0023State, PositionFieldsJoinedWithBlanksWithinTheirFields) {
  SDK_GPSInfo position{};
  for (int i = 0; i < 6; ++i) position.fields[i][0] = static_cast<char>('a' + i);
  ASSERT_EQ(api_.SetProp(handle_, 0x4414, 1, A(&position)), 0) << Error();
  EXPECT_EQ(camera_->property_value(0xD3AD), sim::PropValue(std::string("a b c d e f")));
  std::memset(&position, 'x', sizeof position);  // no terminator anywhere
  ASSERT_EQ(api_.SetProp(handle_, 0x4414, 1, A(&position)), 0) << Error();
  const std::string joined = std::get<std::string>(*camera_->property_value(0xD3AD));
  // Each field is read for at most its own 32 bytes, so six full fields and five blanks give 197
  // characters. Reading on to a terminator would have run from one field into the next.
  EXPECT_EQ(joined.size(), 6u * 32 + 5);
}

TEST_P(KV0023State, AllDescriptionsWidenedWithTheirSign) {
  SDK_PropDescAll all{-1, nullptr};
  ASSERT_EQ(api_.GetProp(handle_, 0x4416, 1, A(&all)), 0) << Error();
  ASSERT_GT(all.count, 0);
  ASSERT_NE(all.entries, nullptr);
  const uint8_t* range = Entry(all, 0xD3B8);
  ASSERT_NE(range, nullptr);
  EXPECT_EQ(Kind(range), 0x10006u);
  const auto r = As<SDK_PropInfo_RangeInt>(range);
  // The unary plus hands the macro a temporary copy instead of binding a reference to the record's
  // field.
  EXPECT_EQ(+r.currentValue, -1);
  EXPECT_EQ(+r.maximum, -1);
  EXPECT_EQ(+r.getSet, 1);
  // Not converted (INT64, an integer without a form): kind 0 and nothing else, in model order.
  for (int i : {1, 2}) {
    const uint8_t* entry = all.entries + i * variants::kv0023::kPropDescEntrySize;
    EXPECT_EQ(Kind(entry), 0u) << i;
    EXPECT_EQ(+As<SDK_PropInfo_RangeInt>(entry).code, 0) << i;
  }
  const auto e = As<SDK_PropInfo_EnumInt>(Entry(all, 0xD3BB));
  EXPECT_EQ(Kind(Entry(all, 0xD3BB)), 0x20003u);
  EXPECT_EQ(+e.count, 3);
  EXPECT_EQ(+e.values[0], -3);
  EXPECT_EQ(+e.values[2], 7);
  // An enumerated text carries no list: its texts would have to come through an address.
  const auto t = As<SDK_PropInfo_EnumStr>(Entry(all, 0xD3BC));
  EXPECT_EQ(Kind(Entry(all, 0xD3BC)), 0x20007u);
  EXPECT_STREQ(t.currentText, "b");
  EXPECT_EQ(+t.count, 0);
  const auto none = As<SDK_PropInfo_NoneStr>(Entry(all, 0xD3A9));
  EXPECT_EQ(Kind(Entry(all, 0xD3A9)), 7u);
  EXPECT_STREQ(none.currentText, "FWUP0023.DAT");
  // The entries block belongs to the caller after a successful read and is released with free.
  std::free(all.entries);
}

// A failed read must leave count at -1 and entries null, so the caller has nothing to release.
// Both description reads, 0x4416 and 0x4417, are held to this with each fault.
TEST_P(KV0023State, HostileDescriptionsLeaveTheBlockUntouched) {
  for (sim::families::KV0023Faults f : {sim::families::KV0023Faults{.countsPastRoom = true},
                                        sim::families::KV0023Faults{.shortReplies = true}}) {
    operations_->set_faults(f);
    SDK_PropDescAll all{-1, nullptr};
    for (long api : {0x4416L, 0x4417L}) {
      EXPECT_EQ(api_.GetProp(handle_, api, 1, A(&all)), -1) << std::hex << api;
      EXPECT_EQ(Error(), (ErrorPair{api, kPublicBadArgument}));
      EXPECT_EQ(all.count, -1);
      EXPECT_EQ(all.entries, nullptr);
    }
  }
  // This replaces the short-reply fault left by the loop, under which the read would fail.
  operations_->set_faults({.unterminatedTexts = true});
  SDK_PropDescAll all{-1, nullptr};
  ASSERT_EQ(api_.GetProp(handle_, 0x4416, 1, A(&all)), 0) << Error();
  const auto none = As<SDK_PropInfo_NoneStr>(Entry(all, 0xD3A9));
  // A text the camera does not terminate is cut to 255 characters and terminated, so strlen stays
  // within the record.
  EXPECT_EQ(std::strlen(none.currentText), 255u);
  std::free(all.entries);
}

TEST_P(KV0023State, SearchModeValuesRoundTripWithoutTexts) {
  SDK_SearchDataAll block{-1, nullptr};
  ASSERT_EQ(api_.GetProp(handle_, 0x4419, 1, A(&block)), 0) << Error();
  ASSERT_EQ(block.count, 3);
  EXPECT_EQ(block.entries[0].dataType, 4);
  EXPECT_EQ(block.entries[0].propCode, 0xD3B1);
  EXPECT_EQ(block.entries[0].value, 2);
  EXPECT_EQ(block.entries[1].value, -1);  // UINT32 0xFFFFFFFF widened with its sign
  EXPECT_EQ(block.entries[2].value, 0x1122334455667788);
  std::free(block.entries);

  alignas(8) SDK_SearchData entries[2] = {};
  entries[0].dataType = 5, entries[0].propCode = 0xD3B1, entries[0].value = -9;
  entries[1].dataType = 7, entries[1].propCode = 0x1D3B3, entries[1].value = 0x0102030405060708;
  // The message has a fixed size whatever the count: 4 bytes of count and 256 slots of 18 bytes
  // make 4612. A slot is two 4-byte words, the second being the data type, then a 2-byte code and
  // an 8-byte value. Type 5 fills only four value bytes, so -9 goes out as F7 FF FF FF followed by
  // zeros.
  SDK_SearchDataAll set{2, entries};
  ASSERT_EQ(api_.SetProp(handle_, 0x4418, 1, A(&set)), 0) << Error();
  const auto sent = operations_->received().searchSet;
  ASSERT_EQ(sent.size(), 4612u);
  EXPECT_EQ(std::vector<uint8_t>(sent.begin(), sent.begin() + 22),
            (std::vector<uint8_t>{2, 0, 0, 0, 4, 0, 0, 0, 5, 0, 0, 0, 0xB1, 0xD3, 0xF7, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0}));
  // Offset 22 starts the second slot, 4 + 18. Its code 0x1D3B3 is cut to 0xD3B3, whose low byte
  // comes first, and the value's lowest byte, 8, follows the code.
  EXPECT_EQ(sent[22 + 8], 0xB3);
  EXPECT_EQ(sent[22 + 10], 8);
  // A text entry is refused before anything is sent.
  entries[1].dataType = 0xFFFF;
  std::strcpy(entries[1].text, "text");
  EXPECT_EQ(api_.SetProp(handle_, 0x4418, 1, A(&set)), -1);
  EXPECT_EQ(Error(), (ErrorPair{0x4418, kPublicBadArgument}));
  // One more than the 256 slots. The array holds just two entries, so the count has to be refused
  // before the entries are walked.
  SDK_SearchDataAll tooMany{257, entries};
  EXPECT_EQ(api_.SetProp(handle_, 0x4418, 1, A(&tooMany)), -1);
  // A read of no entries leaves the caller's block as it was.
  SDK_SearchDataAll empty{0, nullptr};
  ASSERT_EQ(api_.SetProp(handle_, 0x4418, 1, A(&empty)), 0) << Error();
  SDK_SearchDataAll kept{5, entries};
  ASSERT_EQ(api_.GetProp(handle_, 0x4419, 1, A(&kept)), 0) << Error();
  EXPECT_EQ(kept.count, 5);
  EXPECT_EQ(kept.entries, entries);
  // The entries pointer refers to the test's own array, so a failing read may neither replace nor
  // free it.
  operations_->set_faults({.countsPastRoom = true});
  EXPECT_EQ(api_.GetProp(handle_, 0x4419, 1, A(&kept)), -1);
  EXPECT_EQ(kept.entries, entries);
}

TEST_P(KV0023State, SearchModeDescriptions) {
  SDK_PropDescAll all{-1, nullptr};
  ASSERT_EQ(api_.GetProp(handle_, 0x4417, 1, A(&all)), 0) << Error();
  ASSERT_EQ(all.count, 3);
  ASSERT_NE(Entry(all, 0xD3B1), nullptr);
  EXPECT_EQ(Kind(Entry(all, 0xD3B1)), 0x10004u);
  // Reached by index because an unconverted entry carries no code to search for.
  EXPECT_EQ(Kind(all.entries + 2 * variants::kv0023::kPropDescEntrySize), 0u);  // UINT64: not converted
  std::free(all.entries);
}

// Both API codes read the same property, 0xD2B6, and must behave alike.
TEST_P(KV0023State, TransparentFramesNeedFiveNumbers) {
  for (long api : {0x424AL, 0x357BL}) {
    ASSERT_TRUE(camera_->set_property_value(0xD2B6, std::string("1,2,3,4,50")));
    alignas(8) SDK_TransparentFrameInfo frame{};
    ASSERT_EQ(api_.GetProp(handle_, api, 1, A(&frame)), 0) << Error();
    EXPECT_EQ(std::vector<long>(frame.values, frame.values + 5), (std::vector<long>{1, 2, 3, 4, 50}));
    ASSERT_TRUE(camera_->set_property_value(0xD2B6, std::string("5,6,7,8")));
    // Clears the 50 left by the successful read, so that the fifth value shows whether the failing
    // call wrote it.
    std::memset(&frame, 0, sizeof frame);
    EXPECT_EQ(api_.GetProp(handle_, api, 1, A(&frame)), -1);
    EXPECT_EQ(Error(), (ErrorPair{api, kPublicBadArgument}));
    // Unlike the description reads, this failure does leave output behind: the four numbers that
    // were parsed are in place and the fifth is untouched. A caller must go by the result, not by
    // the values.
    EXPECT_EQ(std::vector<long>(frame.values, frame.values + 5), (std::vector<long>{5, 6, 7, 8, 0}));
  }
}

INSTANTIATE_TEST_SUITE_P(Links, KV0023State, ::testing::Values(Link::Network, Link::Usb), LinkName);

}  // namespace
