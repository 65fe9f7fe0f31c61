// The family's object transfer through the front on both links: extension object information,
// thumbnails and parts, counts and handles over all storages, counts by date, files sent.
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "KV0023/object_transfer_records.h"
#include "kv0023_fixture.h"
#include "playback/playback_object_information.h"

namespace {

// Each test drives one property code through GetProp or SetProp and compares the result with the
// simulated camera's objects or with what operations_ received. The number after the code is the
// count of arguments that follow it, so it must change with the argument list.
class KV0023Objects : public KV0023Camera {
 protected:
  // Picks a handle whose object has both content and a thumbnail, since the transfer test
  // dereferences both. ADD_FAILURE marks the test as failed without ending it, so on an empty card
  // the caller goes on with handle 0.
  uint32_t FirstPicture() {
    for (uint32_t h : camera_->object_handles())
      if (auto o = camera_->object(h); o && o->content && o->thumbnail) return h;
    ADD_FAILURE() << "no picture on the card";
    return 0;
  }
};

// Orientation keywords are translated, not passed on: 6 becomes 2, 3 stays 3 and 8 becomes 4. An
// unmapped 9, unknown text or an empty text gives 1, and a missing rating gives 0.
TEST_P(KV0023Objects, ExtensionInfoTakesOrientationAndRatingFromTheKeywords) {
  const uint32_t h = FirstPicture();
  struct Case {
    const char* keywords;
    int64_t orientation, rating;
  } cases[] = {{"Orientation:6 Rating:2", 2, 2}, {"Orientation:9", 1, 0}, {"Orientation:3 Rating:4", 3, 4},
               {"Orientation:8", 4, 0}, {"nothing known", 1, 0}, {"", 1, 0}};
  for (const Case& c : cases) {
    operations_->set_keywords(h, c.keywords);
    alignas(8) SDK_ExtensionObjectInfo info;
    // The 0xEE fill makes a field the call leaves unwritten differ from a zero it wrote.
    std::memset(&info, 0xEE, sizeof info);
    ASSERT_EQ(api_.GetProp(handle_, 0x441B, 2, int64_t{h}, A(&info)), 0) << Error();
    EXPECT_EQ(+info.orientation, c.orientation) << c.keywords;
    EXPECT_EQ(info.rating, c.rating) << c.keywords;
    EXPECT_EQ(info.hImage, h);
    // For a JPEG the keywords are parsed into the fields and the raw text stays empty.
    EXPECT_EQ(info.rawText[0], 0);
    EXPECT_EQ(info.formatKind, 7);  // a JPEG (0x3801) has no kind of its own
    EXPECT_STREQ(info.objectName, camera_->object(h)->info.filename.c_str());
    EXPECT_EQ(info.objectSize, camera_->object(h)->info.compressed_size);
  }
}

TEST_P(KV0023Objects, RawFormatObjectsCarryTheirKeywordFieldUnread) {
  const uint32_t h = FirstPicture();
  // With this format the keyword text is copied whole into rawText and not parsed, so
  // Orientation:6 leaves the default orientation 1 instead of giving 2.
  operations_->set_format(h, 0xFFF1);
  operations_->set_keywords(h, "Orientation:6 Rating:2");
  alignas(8) SDK_ExtensionObjectInfo info;
  std::memset(&info, 0xEE, sizeof info);
  ASSERT_EQ(api_.GetProp(handle_, 0x441B, 2, int64_t{h}, A(&info)), 0) << Error();
  EXPECT_EQ(+info.orientation, 1);
  EXPECT_EQ(info.rating, 0);  // cleared, not left as it was
  EXPECT_EQ(info.rawFormat, 0xFFF1);
  EXPECT_STREQ(info.rawText, "Orientation:6 Rating:2");
  EXPECT_EQ(info.rawText[256], 0);
}

TEST_P(KV0023Objects, HostileExtensionInfoLeavesTheRecordOrEndsItsTexts) {
  const uint32_t h = FirstPicture();
  operations_->set_faults({.unterminatedTexts = true});
  alignas(8) SDK_ExtensionObjectInfo info;
  ASSERT_EQ(api_.GetProp(handle_, 0x441B, 2, int64_t{h}, A(&info)), 0) << Error();
  EXPECT_EQ(info.objectName[31], 0);
  // The text stops at 31 characters, leaving the 32nd byte for the terminator even when the camera
  // sent none.
  EXPECT_EQ(std::strlen(info.secondText), 31u);
  // A reply cut to its first ten bytes: what came is read, the rest reads as zeros.
  operations_->set_faults({.shortReplies = true});
  // Filled again, so that the zeros checked below come from this call and not from the one before.
  std::memset(&info, 0xEE, sizeof info);
  ASSERT_EQ(api_.GetProp(handle_, 0x441B, 2, int64_t{h}, A(&info)), 0) << Error();
  EXPECT_EQ(info.hImage, h);
  EXPECT_EQ(info.formatKind, 7);
  // The cut falls inside the four-byte size, so only its low 16 bits arrive: a size of 0x123456
  // would read as 0x3456.
  EXPECT_EQ(info.objectSize, camera_->object(h)->info.compressed_size & 0xFFFF);
  EXPECT_EQ(info.thumbKind, 2);
  EXPECT_EQ(info.thumbSize, 0);
  EXPECT_EQ(info.imageWidth, 0);
  EXPECT_EQ(info.objectName[0], 0);
  EXPECT_EQ(info.secondText[0], 0);
  // No keywords arrived, which gives the same defaults as an empty keyword text.
  EXPECT_EQ(+info.orientation, 1);
  EXPECT_EQ(info.rating, 0);
}

TEST_P(KV0023Objects, ThumbnailAndPartialObjectFillTheCallersBuffer) {
  const uint32_t h = FirstPicture();
  const auto object = *camera_->object(h);
  const std::vector<uint8_t> thumb = sim::ReadAll(*object.thumbnail), content = sim::ReadAll(*object.content);
  std::vector<uint8_t> buffer(thumb.size() + 100, 0);
  // The size goes in as the buffer's capacity, here 100 bytes more than needed, and comes back as
  // the number of bytes written.
  long size = static_cast<long>(buffer.size());
  ASSERT_EQ(api_.GetProp(handle_, 0x441C, 3, int64_t{h}, A(buffer.data()), A(&size)), 0) << Error();
  ASSERT_EQ(size, static_cast<long>(thumb.size()));
  EXPECT_TRUE(std::equal(thumb.begin(), thumb.end(), buffer.begin()));
  size = 64;
  // Reads 64 bytes from offset 10, so the buffer must match content bytes 10 to 73.
  ASSERT_EQ(api_.GetProp(handle_, 0x441D, 6, int64_t{h}, A(buffer.data()), A(&size), int64_t{10}, int64_t{0}, int64_t{0}), 0)
      << Error();
  ASSERT_EQ(size, 64);
  EXPECT_TRUE(std::equal(content.begin() + 10, content.begin() + 74, buffer.begin()));
  // A negative capacity is refused as a bad argument.
  size = -1;
  EXPECT_EQ(api_.GetProp(handle_, 0x441C, 3, int64_t{h}, A(buffer.data()), A(&size)), -1);
  EXPECT_EQ(Error(), (ErrorPair{0x441C, kPublicBadArgument}));
}

TEST_P(KV0023Objects, CountsAndHandlesOverAllStorages) {
  long count = -1;
  ASSERT_EQ(api_.GetProp(handle_, 0x441F, 1, A(&count)), 0) << Error();
  const std::vector<uint32_t> all = camera_->object_handles();
  EXPECT_EQ(count, static_cast<long>(all.size()));
  // More slots than objects: the ones the camera did not fill stay 0.
  std::vector<long> handles(all.size() + 3, -7);
  long wanted = static_cast<long>(handles.size());
  ASSERT_EQ(api_.GetProp(handle_, 0x4420, 2, A(handles.data()), A(&wanted)), 0) << Error();
  for (size_t i = 0; i < all.size(); ++i) EXPECT_EQ(handles[i], static_cast<long>(all[i]));
  for (size_t i = all.size(); i < handles.size(); ++i) EXPECT_EQ(handles[i], 0);
  // With no objects left the call must still succeed and write 0 over the -1 set below.
  EmptyCards(*camera_);
  count = -1;
  ASSERT_EQ(api_.GetProp(handle_, 0x441F, 1, A(&count)), 0) << Error();
  EXPECT_EQ(count, 0);
}

// Zero, negative and too large requests all reach the camera as 30000, while 2 is sent as it is.
// The camera has three dates to give, so three entries are copied unless fewer were asked for.
TEST_P(KV0023Objects, CountsByDateAskForAtMostThirtyThousand) {
  struct Case {
    long asked;
    uint32_t sent;
    int64_t copied;
  } cases[] = {{0, 30000, 3}, {50000, 30000, 3}, {2, 2, 2}, {-5, 30000, 3}};
  const size_t room = 8 + 3 * sizeof(SDK_ObjectCountByDate);
  for (const Case& c : cases) {
    // One entry's worth of 0xEE bytes follows the room for three, to catch a write past the last
    // entry.
    std::vector<uint8_t> block(room + 27, 0xEE);
    auto* all = reinterpret_cast<SDK_ObjectCountByDateAll*>(block.data());
    ASSERT_EQ(api_.GetProp(handle_, 0x441A, 3, int64_t{0}, int64_t{c.asked}, A(all)), 0) << Error();
    EXPECT_EQ(operations_->received().byDateParams, (std::vector<uint32_t>{0, c.sent})) << c.asked;
    EXPECT_EQ(all->count, c.copied);
    EXPECT_STREQ(all->entries[0].date, "2026-12-24");
    SDK_ObjectCountByDate second;
    // Entries begin 8 bytes in and are 27 bytes apart, so the second starts at byte 35; copying it
    // out avoids reading it at that unaligned place.
    std::memcpy(&second, block.data() + 8 + 27, sizeof second);
    EXPECT_EQ(+second.count, 20);  // a packed field: read as a value
    // After three entries the first untouched byte is 8 + 81 = 89, after two it is 62.
    EXPECT_EQ(block[8 + 27 * c.copied], 0xEE);  // nothing past the entries copied
  }
  // A record count past the dataset's room or the bytes received: error 4, nothing written.
  for (sim::families::KV0023Faults f : {sim::families::KV0023Faults{.countsPastRoom = true},
                                        sim::families::KV0023Faults{.shortReplies = true}}) {
    operations_->set_faults(f);
    std::vector<uint8_t> block(room, 0xEE);
    EXPECT_EQ(api_.GetProp(handle_, 0x441A, 3, int64_t{0}, int64_t{3}, A(block.data())), -1);
    EXPECT_EQ(Error(), (ErrorPair{0x441A, kPublicBadArgument}));
    EXPECT_EQ(block[0], 0xEE);
  }
  operations_->set_faults({.unterminatedTexts = true});
  std::vector<uint8_t> block(room, 0);
  ASSERT_EQ(api_.GetProp(handle_, 0x441A, 3, int64_t{0}, int64_t{3}, A(block.data())), 0);
  // The date is cut to 18 characters, with the terminator in the 19th byte.
  EXPECT_EQ(std::strlen(reinterpret_cast<SDK_ObjectCountByDateAll*>(block.data())->entries[0].date), 18u);
}

// A PTP string is a count byte followed by two-byte characters, the count including the
// terminator; an empty string is the count 0 alone. With 820 other bytes, "ABCD" gives 820 + 1 + 5
// * 2 = 831.
TEST_P(KV0023Objects, ObjectInformationSentWithItsNameAsAPtpString) {
  struct Case {
    std::string name;
    size_t bytes;
  } cases[] = {{"", 821}, {std::string(254, 'n'), 820 + 511}, {"ABCD", 831}};
  for (const Case& c : cases) {
    ASSERT_EQ(api_.SetProp(handle_, 0x4421, 3, int64_t{0x3801}, int64_t{123456}, A(c.name.c_str())), 0) << Error();
    const std::vector<uint8_t> sent = operations_->received().objectInfo;
    ASSERT_EQ(sent.size(), c.bytes) << c.name.size();
    // Little-endian fields: four 0xFF bytes, the format 0x3801, two zeros, then the size 123456,
    // which is 0x0001E240.
    EXPECT_EQ(std::vector<uint8_t>(sent.begin(), sent.begin() + 12),
              (std::vector<uint8_t>{0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x38, 0, 0, 0x40, 0xE2, 0x01, 0}));
    EXPECT_EQ(sent[52], c.name.empty() ? 0 : c.name.size() + 1);
  }
  // Reads what the loop's last case sent, so "ABCD" must stay last.
  EXPECT_EQ(operations_->received().objectInfo[53], 'A');
  EXPECT_EQ(operations_->received().objectInfo[54], 0);
  // With its terminator this name has 256 characters, one more than the count byte can hold; 254
  // is the longest that fits.
  const std::string tooLong(255, 'n');
  EXPECT_EQ(api_.SetProp(handle_, 0x4421, 3, int64_t{0x3801}, int64_t{1}, A(tooLong.c_str())), -1);
  EXPECT_EQ(Error(), (ErrorPair{0x4421, kPublicBadArgument}));
  EXPECT_EQ(api_.SetProp(handle_, 0x4421, 3, int64_t{0x3801}, int64_t{1}, A(nullptr)), -1);
  EXPECT_EQ(Error(), (ErrorPair{0x4421, kPublicBadArgument}));
}

TEST_P(KV0023Objects, ObjectAndPartialObjectSent) {
  std::vector<uint8_t> data(3000);
  // The varying pattern makes shifted or swapped bytes show in the comparison.
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i * 7);
  long size = static_cast<long>(data.size());
  ASSERT_EQ(api_.SetProp(handle_, 0x4422, 2, A(&size), A(data.data())), 0) << Error();
  EXPECT_EQ(operations_->received().object, data);
  EXPECT_EQ(size, 3000);
  // After a partial send the size is the camera's answer, not the length sent.
  operations_->set_partial_answer(1234);
  size = 1000;
  ASSERT_EQ(api_.SetProp(handle_, 0x4423, 3, int64_t{500}, A(&size), A(data.data())), 0) << Error();
  EXPECT_EQ(size, 1234);
  // The offset is the place in the camera's object; the bytes sent still start at the beginning of
  // the caller's buffer.
  EXPECT_EQ(operations_->received().partialOffset, 500u);
  EXPECT_EQ(operations_->received().partial, std::vector<uint8_t>(data.begin(), data.begin() + 1000));
}

TEST_P(KV0023Objects, PlaybackObjectInformationWithItsWideSize) {
  const uint32_t h = FirstPicture();
  operations_->set_keywords(h, "Orientation:6 Duration:42");
  alignas(8) ZSDK_PlayBackObjectInformationWide info;
  std::memset(&info, 0xEE, sizeof info);
  ASSERT_EQ(api_.GetProp(handle_, 0x427A, 2, int64_t{h}, A(&info)), 0) << Error();
  const sim::ObjectInfo expected = camera_->object(h)->info;
  EXPECT_EQ(+info.compressedSize, expected.compressed_size);
  EXPECT_EQ(+info.imageWidth, expected.image_width);
  EXPECT_EQ(+info.thumbWidth, expected.thumb_width);
  EXPECT_EQ(+info.duration, 42);
  EXPECT_EQ(+info.orientation, 2);
  // Here the keywords are both parsed and handed back as text, unlike the extension information of
  // a JPEG.
  EXPECT_STREQ(info.keywords, "Orientation:6 Duration:42");
  operations_->set_faults({.shortReplies = true});
  // A cut reply is an error for this call, reported as bad camera data, where the extension
  // information reads the rest as zeros.
  EXPECT_EQ(api_.GetProp(handle_, 0x427A, 2, int64_t{h}, A(&info)), -1);
  EXPECT_EQ(Error(), (ErrorPair{0x427A, kPublicBadCameraData}));
}

// Runs each test above once per link; a TEST_P without an instantiation would not run.
INSTANTIATE_TEST_SUITE_P(Links, KV0023Objects, ::testing::Values(Link::Network, Link::Usb), LinkName);

}  // namespace
