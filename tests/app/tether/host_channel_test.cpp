// The framed channel: messages assembled from any split of the input, bounded frames, and the
// frames written back to the host.
#include <gtest/gtest.h>

#include <cstring>
#include <future>
#include <memory>
#include <thread>

#include "host_bytes.h"
#include "tether/host_message.h"

namespace {

struct Recorder : AgRCMessageListener {
  int available = 0, finished = 0;
  void messageIsAvailable() override { ++available; }
  void readHandleIsFinished() override { ++finished; }
};

Bytes Frame(std::int32_t id, const std::string& name, const AgLuaTE* args = nullptr) {
  return EncodeHostFrame(id, name.c_str(), args);
}

std::vector<std::pair<int, std::string>> Drain(AgRCMessageAccumulator& a) {
  std::vector<std::pair<int, std::string>> out;
  while (auto m = a.getNextMessage()) out.emplace_back(m->messageId, static_cast<std::string>(*m->name));
  return out;
}

TEST(HostChannel, AReplyWithoutArgumentsIsTwentyThreeBytes) {
  const Bytes expected = {19, 0, 0, 0, 7, 0, 0, 0, 3, 0, 0, 0, 3, 0, 0, 0, 'o', 'k', 0, 1, 0, 0, 0};
  EXPECT_EQ(Frame(7, "ok"), expected);
}

TEST(HostChannel, AnySplitOfTheInputGivesTheSameMessages) {
  AgLuaTETable args;
  args.Set("device_id", new AgLuaTEString("cam"));
  const Bytes input = Cat({Frame(3, "connectDevice", &args), Frame(4, "doCapture")});
  for (std::size_t piece : {input.size(), std::size_t{1}, std::size_t{5}, std::size_t{13}}) {
    Recorder r;
    AgRCMessageAccumulator a(&r);
    for (std::size_t at = 0; at < input.size(); at += piece)
      a.dataWasRead(input.data() + at, std::min(piece, input.size() - at));
    EXPECT_EQ(r.available, 2) << piece;
    EXPECT_EQ(Drain(a), (std::vector<std::pair<int, std::string>>{{3, "connectDevice"}, {4, "doCapture"}})) << piece;
    EXPECT_EQ(a.buffered(), 0u);
  }
}

// Frames larger than the buffer keeps are collected on their own: the text and data that fill them
// come back whole, the frames around them in order, from any split, a large frame that overruns
// its own length is dropped like any other, and nothing stays buffered after.
TEST(HostChannel, LargeFramesArriveWholeBetweenSmallOnes) {
  const std::string text(3 * 1024 * 1024 + 17, 't');
  const std::vector<std::uint8_t> bytes(2 * 1024 * 1024 + 5, 0xA5);
  AgLuaTETable withText, withData;
  withText.Set("lr_version", new AgLuaTEString(text));
  withData.Set("blob", new AgLuaTEData(bytes.data(), static_cast<std::int32_t>(bytes.size())));
  Bytes overrun = Frame(13, "big", &withText);  // its text claims two bytes past the frame's end
  const std::size_t textLength = overrun.size() - text.size() - 1 - 4;
  std::int32_t claimed = 0;
  std::memcpy(&claimed, overrun.data() + textLength, 4);
  claimed += 2;
  std::memcpy(overrun.data() + textLength, &claimed, 4);
  const Bytes input = Cat({Frame(10, "before"), Frame(11, "text", &withText), Frame(12, "data", &withData), overrun,
                           Frame(14, "after")});
  for (std::size_t piece : {input.size(), std::size_t{65536}, std::size_t{1000003}, std::size_t{7}}) {
    SCOPED_TRACE(piece);
    Recorder r;
    AgRCMessageAccumulator a(&r);
    for (std::size_t at = 0; at < input.size(); at += piece)
      a.dataWasRead(input.data() + at, std::min(piece, input.size() - at));
    std::vector<std::unique_ptr<CRCMessage>> got;
    while (auto m = a.getNextMessage()) got.push_back(std::move(m));
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[0]->messageId, 10);
    EXPECT_EQ(got[1]->messageId, 11);
    EXPECT_EQ(got[2]->messageId, 12);
    EXPECT_EQ(got[3]->messageId, 14);
    const auto* t = static_cast<const AgLuaTETable*>(got[1]->arguments.get());
    EXPECT_EQ(static_cast<std::string>(*t->elementForKey("lr_version")), text);
    const auto* d = static_cast<const AgLuaTETable*>(got[2]->arguments.get());
    EXPECT_EQ(static_cast<const AgLuaTEData*>(d->elementForKey("blob"))->bytes(), bytes);
    EXPECT_EQ(a.buffered(), 0u);
    EXPECT_FALSE(a.finished());
  }
}

TEST(HostChannel, AFrameThatIsNotAMessageIsDroppedWhole) {
  Bytes unknownTag;  // name is a string, arguments carry tag 9
  AddInt(unknownTag, 4 + 11 + 8);
  AddInt(unknownTag, 5);
  AddString(unknownTag, "ab");
  AddInt(unknownTag, 9);
  AddInt(unknownTag, 0);

  Bytes overrun;  // the name's length runs past the frame
  AddInt(overrun, 4 + 8 + 4);
  AddInt(overrun, 6);
  AddInt(overrun, 3);
  AddInt(overrun, 1000);
  AddInt(overrun, 1);

  Bytes padded = Frame(8, "pad");  // four bytes more than its content: skipped with the frame
  std::int32_t len;
  std::memcpy(&len, padded.data(), 4);
  len += 4;
  std::memcpy(padded.data(), &len, 4);
  padded.insert(padded.end(), {0xEE, 0xEE, 0xEE, 0xEE});

  Recorder r;
  AgRCMessageAccumulator a(&r);
  const Bytes input = Cat({unknownTag, overrun, padded, Frame(9, "after")});
  a.dataWasRead(input.data(), input.size());
  EXPECT_EQ(Drain(a), (std::vector<std::pair<int, std::string>>{{8, "pad"}, {9, "after"}}));
  EXPECT_FALSE(a.finished());
}

TEST(HostChannel, ALengthNoFrameCanHaveEndsTheInputAsItsEndDoes) {
  for (std::int32_t bad : {-1, 0, 11, AgRCMessageAccumulator::kMaxFrameLength + 1, 0x7FFFFFFF}) {
    Recorder r;
    AgRCMessageAccumulator a(&r);
    Bytes input = Frame(1, "first");
    AddInt(input, bad);
    input = Cat({input, Frame(2, "never")});
    a.dataWasRead(input.data(), input.size());
    EXPECT_EQ(r.finished, 1) << bad << ": the owner hears the end at once";
    const Bytes more = Frame(3, "never either");
    a.dataWasRead(more.data(), more.size());
    EXPECT_TRUE(a.finished()) << bad;
    EXPECT_EQ(a.buffered(), 0u) << "nothing after it is held";
    EXPECT_EQ(Drain(a), (std::vector<std::pair<int, std::string>>{{1, "first"}})) << bad;
    a.dataWasRead(nullptr, 0);
    EXPECT_EQ(r.finished, 1) << bad;
  }
}

// The dispatcher holds the queue past the delivery's wait twice in a row: every byte read
// meanwhile is still parsed once the queue is free.
TEST(HostChannel, InputReadWhileTheQueueIsHeldIsNeverDropped) {
  Recorder r;
  AgRCMessageAccumulator a(&r, std::chrono::milliseconds(0));
  std::promise<void> held, release;
  std::thread holder([&] {
    auto lock = a.holdQueue();
    held.set_value();
    release.get_future().wait_for(std::chrono::seconds(30));
  });
  ASSERT_EQ(held.get_future().wait_for(std::chrono::seconds(30)), std::future_status::ready);
  const Bytes first = Frame(1, "first"), second = Cat({Frame(2, "second"), Frame(3, "third")});
  a.dataWasRead(first.data(), first.size());
  a.dataWasRead(second.data(), second.size());
  release.set_value();
  holder.join();
  const Bytes fourth = Frame(4, "fourth");
  a.dataWasRead(fourth.data(), fourth.size());
  EXPECT_EQ(Drain(a), (std::vector<std::pair<int, std::string>>{{1, "first"}, {2, "second"}, {3, "third"}, {4, "fourth"}}));
  EXPECT_EQ(a.buffered(), 0u);
}

TEST(HostChannel, EndOfInputIsToldOnce) {
  Recorder r;
  AgRCMessageAccumulator a(&r);
  const Bytes half = Frame(1, "half");
  a.dataWasRead(half.data(), half.size() / 2);
  a.dataWasRead(nullptr, 0);
  a.dataWasRead(half.data() + half.size() / 2, half.size() - half.size() / 2);
  EXPECT_EQ(r.finished, 1);
  EXPECT_EQ(r.available, 0) << "nothing is read after the end";
}

}  // namespace
