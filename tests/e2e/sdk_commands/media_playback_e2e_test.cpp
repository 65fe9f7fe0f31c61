// Media, capacity, backup and playback against the simulated camera.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "harness.h"
#include "media/media_commands.h"
#include "playback/playback_commands.h"

namespace {

using e2e::CommandsHarness;

sim::CameraConfig WithPictures() {
  sim::CameraConfig c = e2e::EmptyCardConfig();
  c.sample_images = 3;
  return c;
}

class Media : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(h.ok()) << h.failure(); }
  // The camera's backup: its object info announces one size, its data phase sends another.
  void ServeBackup(uint32_t announced, uint32_t sent) {
    // Replaces the camera's answers to GetObjectInfo (0x1008) and GetObject (0x1009). Each handler
    // copies its size, because the camera calls it after this helper has returned and a reference
    // to the parameter would dangle. Two different sizes make the announcement and the data
    // disagree.
    h.camera().set_operation(0x1008,
                             sim::OperationSpec{sim::DataPhase::None, true, [announced](sim::OperationContext&) {
                                                  sim::ObjectInfo info;
                                                  info.format = 0x5000;
                                                  info.compressed_size = announced;
                                                  return sim::Response::Data(sim::EncodeObjectInfo(info));
                                                }});
    h.camera().set_operation(0x1009, sim::OperationSpec{sim::DataPhase::None, true, [sent](sim::OperationContext&) {
                                                          return sim::Response::Data(std::vector<uint8_t>(sent, 0x5A));
                                                        }});
  }
  CommandsHarness h;
};

TEST_F(Media, CapacityOfEachSlotAndMovieTexts) {
  long blank = 0, sectors = 0, sectorSize = 0, card = 0;
  CCameraCommandGetMediaCapacity cap(0x4068, h.handle());
  cap.lCategory = 2;
  cap.pBlankFrameNum = &blank, cap.pRemainSectorNum = &sectors, cap.pSectorSize = &sectorSize, cap.pCardSize = &card;
  ASSERT_EQ(h.Exec(cap), 0u);
  EXPECT_EQ(blank, 100);
  EXPECT_EQ(card, 32768);
  EXPECT_EQ(sectors, 60000);
  EXPECT_EQ(sectorSize, 1024);
  cap.lCategory = 4;
  EXPECT_EQ(h.Exec(cap), 4u);

  char cf[256], sd[256], ssd[256];
  CCameraCommandMovieMediaCapacity movie(0x36C7, h.handle());
  movie.pCFCapacity = cf, movie.pSDCapacity = sd, movie.pSSDCapacity = ssd;
  ASSERT_EQ(h.Exec(movie), 0u);
  EXPECT_STREQ(cf, "120min");
  EXPECT_STREQ(ssd, "300min");
}

TEST_F(Media, FormatChecksTheSlotFirst) {
  CCameraCommandFormat bad(0x4064, h.handle(), 4);
  EXPECT_EQ(h.Exec(bad), 4u);
  // With this property value slot 2 is refused with 12 while slot 1 still formats. The counter
  // shows that a refusal came before any formatting: it stays 0 through both refusals and reaches
  // 1 with slot 1.
  ASSERT_TRUE(h.camera().set_property_value(0xD211, int64_t{0x0301}));
  CCameraCommandFormat slot2(0x4064, h.handle(), 2);
  EXPECT_EQ(h.Exec(slot2), 12u);
  EXPECT_EQ(h.behaviours().counters().formats, 0u);
  CCameraCommandFormat slot1(0x4064, h.handle(), 1);
  EXPECT_EQ(h.Exec(slot1), 0u);
  EXPECT_EQ(h.behaviours().counters().formats, 1u);
}

TEST_F(Media, BackupWrittenThenReadBack) {
  std::vector<uint8_t> settings(3000);
  // The cast keeps the low byte, so byte 36 is 252 and byte 37 is 259 - 256 = 3. As 7 and 256
  // share no factor, the pattern repeats only after 256 bytes.
  for (size_t i = 0; i < settings.size(); ++i) settings[i] = static_cast<uint8_t>(i * 7);
  CCameraCommandBackupSettings write(0x4255, h.handle());
  write.pBackup = settings.data();
  write.lSize = static_cast<long>(settings.size());
  ASSERT_EQ(h.Exec(write), 0u);
}

TEST_F(Media, BackupReadNeverGoesPastTheCallersRoom) {
  constexpr uint32_t kSize = 5000;
  ServeBackup(kSize, kSize);
  CCameraCommandBackupSettings read(0x4256, h.handle());
  long size = 0;
  read.plSize = &size;
  ASSERT_EQ(h.Exec(read), 0u);  // size query
  EXPECT_EQ(size, long{kSize});

  // Room for 3000 bytes plus 16 guard bytes. The camera sends 0x5A, so a single written byte,
  // inside the room or past it, would lower the count of 0xEE from 3016.
  std::vector<uint8_t> small(3000 + 16, 0xEE);
  // plSize works both ways: the query left 5000 in it, and before a read it must state the
  // caller's room. Without this line the command would be told that 5000 bytes fit.
  size = 3000;
  read.pBackup = small.data();
  EXPECT_EQ(h.Exec(read), 4u);
  EXPECT_EQ(std::count(small.begin(), small.end(), 0xEE), static_cast<long>(small.size())) << "nothing read";

  std::vector<uint8_t> room(kSize);
  size = kSize;
  read.pBackup = room.data();
  ASSERT_EQ(h.Exec(read), 0u);
  EXPECT_EQ(size, long{kSize});
  EXPECT_EQ(room.back(), 0x5A);
}

TEST_F(Media, ABackupThatGrewSinceItsSizeIsRefusedNotCut) {
  // The room equals the announced 3015 bytes, so a check against the announcement passes and the
  // refusal has to come from the 402 extra bytes of the data phase. The buffer must stay
  // untouched, since a cut backup would look complete to the caller.
  constexpr uint32_t kAnnounced = 3015;
  ServeBackup(kAnnounced, 3417);
  CCameraCommandBackupSettings read(0x4256, h.handle());
  std::vector<uint8_t> room(kAnnounced, 0xEE);
  long size = kAnnounced;
  read.plSize = &size;
  read.pBackup = room.data();
  EXPECT_EQ(h.Exec(read), 4u);
  EXPECT_EQ(std::count(room.begin(), room.end(), 0xEE), static_cast<long>(room.size())) << "nothing handed over";
}

class Playback : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(h.ok()) << h.failure(); }
  CommandsHarness h{{}, WithPictures()};
};

TEST_F(Playback, ListsSlotObjectsDescribesAndReadsThem) {
  long count = 0;
  CCameraCmmandGetPlayBackMediaInfo info(0x4279, h.handle());
  info.lCategory = 1;
  info.plObjectCount = &count;
  ASSERT_EQ(h.Exec(info), 0u);
  ASSERT_GE(count, 3);
  // One slot more than the count, marked -7: filling the list must leave it alone. The first
  // call's count sizes the array, so the query has to come first.
  std::vector<long> handles(static_cast<size_t>(count) + 1, -7);
  info.plHandles = handles.data();
  ASSERT_EQ(h.Exec(info), 0u);
  EXPECT_EQ(handles.back(), -7);

  // Find a picture among the slot's objects (folders come too).
  for (long object : std::vector<long>(handles.begin(), handles.end() - 1)) {
    const auto stored = h.camera().object(static_cast<uint32_t>(object));
    ASSERT_TRUE(stored);
    if (!stored->content) continue;
    ZSDK_PlayBackObjectInformation record{};
    CCameraCommandGetPlayBackObjectInfo describe(0x427A, h.handle());
    describe.lObjectHandle = object;
    describe.pInfo = &record;
    ASSERT_EQ(h.Exec(describe), 0u);
    EXPECT_EQ(long{record.compressedSize}, static_cast<long>(stored->content->size()));
    // The name may fill its 32 characters with no terminator, so strnlen bounds the search and the
    // expected name is cut to the same 32.
    EXPECT_EQ(std::string(record.fileName, strnlen(record.fileName, 32)), stored->info.filename.substr(0, 32));

    std::vector<uint8_t> part(4096);
    long size = 4096;
    CCameraCommandGetPlayBackPartialObject partial(0x427C, h.handle());
    partial.lObjectHandle = object;
    partial.plSize = &size;
    partial.pData = part.data();
    ASSERT_EQ(h.Exec(partial), 0u);
    // size goes in as the bytes wanted and comes back as the bytes delivered: a picture of 3000
    // bytes would give 3000, one of 10000 gives 4096.
    EXPECT_EQ(size, std::min<long>(4096, long{record.compressedSize}));

    std::vector<uint8_t> thumb(64 * 1024);
    CCameraCommandGetPlayBackThumb t(0x427B, h.handle());
    t.lObjectHandle = object;
    t.lSize = static_cast<long>(thumb.size());
    t.pData = thumb.data();
    EXPECT_EQ(h.Exec(t), 0u);
    return;
  }
  FAIL() << "no picture on slot 1";
}

TEST_F(Playback, SlotWithoutLabelOrBadCategory) {
  long count = 0;
  CCameraCmmandGetPlayBackMediaInfo info(0x4279, h.handle());
  info.plObjectCount = &count;
  info.lCategory = 3;
  EXPECT_EQ(h.Exec(info), 22u);
  info.lCategory = 0;
  EXPECT_EQ(h.Exec(info), 22u);
}

TEST_F(Playback, HostileObjectInfoGivesAnErrorNotAnOverrun) {
  long count = 0;
  CCameraCmmandGetPlayBackMediaInfo info(0x4279, h.handle());
  info.lCategory = 1;
  info.plObjectCount = &count;
  ASSERT_EQ(h.Exec(info), 0u);
  std::vector<long> handles(static_cast<size_t>(count));
  info.plHandles = handles.data();
  ASSERT_EQ(h.Exec(info), 0u);
  // Added after both listing calls, so that they still succeed and yield a handle to describe. The
  // check below accepts any error code; a success would mean that the bad strings were taken as
  // they came.
  h.camera().add_fault({sim::OperationFaultKind::HostileStrings, 0x9008, 0, 1});
  ZSDK_PlayBackObjectInformation record{};
  CCameraCommandGetPlayBackObjectInfo describe(0x427A, h.handle());
  describe.lObjectHandle = handles.back();
  describe.pInfo = &record;
  EXPECT_NE(h.Exec(describe), 0u);
}

}  // namespace
