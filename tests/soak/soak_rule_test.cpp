// The soak's pass rule on runs made up to show each way a run fails, and its command line.
#include <gtest/gtest.h>

#include <functional>

#include "soak_options.h"
#include "soak_report.h"

namespace {

using namespace soak;

// Three minutes, the camera away from 50 s to 60 s and open again at 62 s, first frame at 63 s; one
// image served and saved once; the process back at its level; ended in a second.
RunFacts CleanRun(Link link) {
  RunFacts f;
  f.options.link = link;
  f.options.minutes = 3;
  for (int m = 1; m <= 3; ++m) {
    MinuteRow r;
    r.minute = m;
    r.frames = 1000;
    // In order: resident memory in KB, descriptors, threads. The same three values stand before
    // the outage and at the end, so nothing counts as leaked.
    r.figures = {100000, 40, 20};
    f.rows.push_back(r);
  }
  f.opens = {1, 62};
  Outage o;
  // Returns are timed from back, not from lost: open after 62 - 60 = 2 s. The rows below move
  // opened to 72 to get 12 s.
  o.lost = 50, o.back = 60, o.opened = 62, o.frame = 63;
  o.before = {100000, 40, 20};
  f.outages = {o};
  f.served = {{7, "IMG_0001.JPG", 3, "ab12", 1}};
  f.camerasCaptures = 1;
  // The checksum ties a saved file to the served image: a copy under another name with "ab12"
  // counts as a second save, while a file with an unknown checksum matches nothing.
  f.saved = {{"/pictures/IMG_0001.JPG", "ab12"}};
  f.settledAtEnd = {100000, 40, 20};
  f.stopSeconds = 1.0;
  f.endedAt = 180;
  return f;
}

TEST(SoakRule, EachWayARunFailsIsCaught) {
  const struct {
    const char* name;
    Link link;
    std::function<void(RunFacts&)> change;
    const char* failure;  // nullptr: the run passes
  } rows[] = {
      {"clean", Link::Usb, [](RunFacts&) {}, nullptr},
      {"a minute without frames", Link::Usb, [](RunFacts& f) { f.rows[1].frames = 0; }, "minute 2: no frame"},
      {"no frames while the camera is away all minute", Link::Usb,
       [](RunFacts& f) {
         // Minute 2 spans 60 s to 120 s, and the camera is lost at 58 s and open only at 121 s, so
         // no frame could be due in it.
         f.rows[1].frames = 0;
         f.outages[0].lost = 58, f.outages[0].back = 119, f.outages[0].opened = 121, f.outages[0].frame = 122;
         f.opens = {1, 121};
       },
       nullptr},
      {"frames not counted in this mode", Link::Usb,
       [](RunFacts& f) {
         f.framesCounted = false;
         for (MinuteRow& r : f.rows) r.frames = 0;
       },
       nullptr},
      {"an image saved twice", Link::Usb, [](RunFacts& f) { f.saved.push_back({"/pictures/IMG_0001(1).JPG", "ab12"}); },
       "saved 2 times"},
      {"an image never saved", Link::Usb, [](RunFacts& f) { f.saved.clear(); }, "saved 0 times"},
      {"a picture the camera took never served", Link::Usb, [](RunFacts& f) { f.camerasCaptures = 2; },
       "the camera took 2 pictures and served 1: 1 never reached the application"},
      {"the last picture still on its way at the end", Link::Usb,
       [](RunFacts& f) {
         f.camerasCaptures = 2;
         // Asked 5 s before the end at 180 s, so the one missing picture may still have been on
         // its way.
         f.lastAskedAt = 175;
       },
       nullptr},
      {"a picture taken by a capture the camera's loss cut short", Link::Usb,
       [](RunFacts& f) {
         f.camerasCaptures = 2;
         f.cutByLoss = 1;
       },
       nullptr},
      {"two pictures lost, one capture cut short by a loss", Link::Usb,
       [](RunFacts& f) {
         // 3 taken less 1 served leaves 2 missing, and one cut capture explains only one of them.
         // The message still gives the full 2.
         f.camerasCaptures = 3;
         f.cutByLoss = 1;
       },
       "served 1: 2 never reached"},
      {"two pictures lost, the last one on its way", Link::Usb,
       [](RunFacts& f) {
         // A late last request excuses one picture at most, so the other missing one fails the
         // run.
         f.camerasCaptures = 3;
         f.lastAskedAt = 175;
       },
       "served 1: 2 never reached"},
      {"a saved file that is not the camera's", Link::Usb, [](RunFacts& f) { f.saved.push_back({"/pictures/X.JPG", "ff"}); },
       "matches no image"},
      {"USB back after 12 s", Link::Usb, [](RunFacts& f) { f.outages[0].opened = 72, f.outages[0].frame = 73; },
       "return 1: open after 12.0 s"},
      {"no frame before the next loss, which came before the return's bound", Link::Usb,
       [](RunFacts& f) {
         // The next loss comes 75 - 60 = 15 s after the return, still inside the tripled bound for
         // the first frame, so its absence proves nothing. The next row has the same times with
         // the plain bound, which had already run out.
         f.options.boundsFactor = 3;
         f.outages[0].frame = -1;
         Outage next = f.outages[0];
         next.lost = 75, next.back = 85, next.opened = 87, next.frame = 88;
         f.outages.push_back(next);
         f.opens = {1, 62, 87};
       },
       nullptr},
      {"no frame before the next loss, which came after the return's bound", Link::Usb,
       [](RunFacts& f) {
         f.outages[0].frame = -1;
         Outage next = f.outages[0];
         next.lost = 75, next.back = 85, next.opened = 87, next.frame = 88;
         f.outages.push_back(next);
         f.opens = {1, 62, 87};
       },
       "return 1: first frame after - s"},
      {"USB back after 12 s with the bounds three times wider", Link::Usb,
       [](RunFacts& f) {
         // 12 s is over the plain USB bound, which the earlier row with the same times fails, but
         // under the tripled one of 30 s.
         f.options.boundsFactor = 3;
         f.outages[0].opened = 72, f.outages[0].frame = 73;
       },
       nullptr},
      {"USB back after 32 s with the bounds three times wider", Link::Usb,
       [](RunFacts& f) {
         // 92 - 60 = 32 s, just past the 30 s that the factor allows: the bounds get wider but do
         // not vanish.
         f.options.boundsFactor = 3;
         f.outages[0].opened = 92, f.outages[0].frame = 93;
       },
       "return 1: open after 32.0 s (bound 30 s)"},
      {"slow to end with the bounds three times wider", Link::Usb,
       [](RunFacts& f) {
         f.options.boundsFactor = 3;
         f.stopSeconds = 16;
       },
       "took 16.0 s to end (bound 15 s)"},
      {"network back after 12 s", Link::Network, [](RunFacts& f) { f.outages[0].opened = 72, f.outages[0].frame = 73; },
       nullptr},
      {"never back", Link::Network, [](RunFacts& f) { f.outages[0].opened = -1, f.outages[0].frame = -1; },
       "return 1: open after - s"},
      {"no frame after the return", Link::Usb, [](RunFacts& f) { f.outages[0].frame = -1; }, "first frame after - s"},
      {"a return the end cut short", Link::Usb,
       [](RunFacts& f) { f.outages[0].back = 175, f.outages[0].opened = -1, f.outages[0].frame = -1; }, nullptr},
      {"a thread left after the return", Link::Usb, [](RunFacts& f) { f.settledAtEnd.threads = 21; },
       "at the end: 40 descriptors, 21 threads"},
      {"a descriptor left after the return", Link::Usb, [](RunFacts& f) { f.settledAtEnd.fds = 41; }, "at the end: 41"},
      {"one descriptor over in the short form", Link::Usb,
       [](RunFacts& f) {
         // With the wider bounds one descriptor above the level before the outage is let through;
         // the same 41 fails in the row above. The next row shows that the allowance ends there.
         f.options.boundsFactor = 3;
         f.settledAtEnd.fds = 41;
       },
       nullptr},
      {"two descriptors over in the short form", Link::Usb,
       [](RunFacts& f) {
         f.options.boundsFactor = 3;
         f.settledAtEnd.fds = 42;
       },
       "at the end: 42"},
      {"slow to end", Link::Usb, [](RunFacts& f) { f.stopSeconds = 6; }, "took 6.0 s to end"},
      {"never ended", Link::Usb, [](RunFacts& f) { f.stopSeconds = -1; }, "took - s to end"},
      {"RSS growing 12 MB an hour after minute 10", Link::Usb,
       [](RunFacts& f) {
         // 200 KB a minute is 12000 KB an hour, and 12000 / 1024 = 11.72 MB. Minutes 4 to 30 join
         // the three from CleanRun(), so endedAt has to move to 30 * 60 = 1800 s.
         for (int m = 4; m <= 30; ++m) f.rows.push_back({m, 1000, 0, 0, 0, -1, -1, {100000 + m * 200, 40, 20}});
         f.endedAt = 1800;
       },
       "RSS grows 11.72 MB an hour"},
      {"RSS flat after minute 10, high before", Link::Usb,
       [](RunFacts& f) {
         // Minute 1 is set far from the rest, and a trend that included it would be bent by it.
         // The later minutes only swing between 100000 and 100100 KB, which is no growth.
         f.rows[0].figures.rssKb = 10;
         for (int m = 4; m <= 30; ++m) f.rows.push_back({m, 1000, 0, 0, 0, -1, -1, {100000 + (m % 2) * 100, 40, 20}});
         f.endedAt = 1800;
       },
       nullptr},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // Every row changes a fresh clean run, so its verdict rests on that one change and the order
    // of rows does not matter.
    RunFacts f = CleanRun(row.link);
    row.change(f);
    const Verdict v = Judge(f);
    if (!row.failure) {
      EXPECT_TRUE(v.passed()) << (v.failures.empty() ? "" : v.failures.front());
      continue;
    }
    ASSERT_FALSE(v.passed());
    // Only the first failure is compared, and only for a fragment. Where a change breaks several
    // rules, the expected one must be the first that Judge() reports.
    EXPECT_NE(v.failures[0].find(row.failure), std::string::npos) << v.failures[0];
  }
}

// A capture that failed is told by when it was asked: with the camera there and open throughout, it
// failed; with the camera away, or back but not open again, at any moment since the ask, the camera
// refused it.
TEST(SoakLedger, AFailedCaptureIsToldApartFromOneRefusedWhileTheCameraWasAway) {
  Ledger ledger(Clock::now());
  ledger.Failed(ledger.Asked());  // present
  // The moment of asking is kept across Lost(), so the failure reported afterwards belongs to a
  // capture that began with the camera present.
  const double beforeTheLoss = ledger.Asked();
  ledger.Lost({});
  ledger.Failed(beforeTheLoss);   // lost while it ran
  ledger.Failed(ledger.Asked());  // away
  ledger.Back();
  ledger.Failed(ledger.Asked());  // back, not open yet
  ledger.Opened();
  ledger.Failed(ledger.Asked());  // open again
  const MinuteRow row = ledger.CloseMinute(1, {});
  EXPECT_EQ(row.asked, 5);
  // Failed are the first and the last, asked with the camera open. Refused are the one overtaken
  // by the loss, the one asked while away and the one asked before the reopening: 2 + 3 = 5.
  EXPECT_EQ(row.failed, 2);
  EXPECT_EQ(row.refusedAway, 3);
  EXPECT_EQ(ledger.CutByLoss(), 1) << "only the capture that ran while the camera went";
}

TEST(SoakOptions, DefaultsFlagsAndRefusals) {
  std::string error;
  const auto d = ParseOptions({}, &error);
  ASSERT_TRUE(d);
  EXPECT_EQ(d->minutes, 120);
  EXPECT_EQ(d->outageEvery, std::chrono::seconds(600));
  EXPECT_EQ(d->outageFor, std::chrono::seconds(10));
  EXPECT_EQ(d->captureEvery, std::chrono::seconds(10));
  // "60:10" means an outage every 60 s that lasts 10 s.
  const auto o = ParseOptions({"--minutes", "3", "--link", "network", "--mode", "helper", "--outage", "60:10", "--csv",
                               "/tmp/x.csv", "--bounds-factor", "3"},
                              &error);
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(o->minutes, 3);
  EXPECT_EQ(o->link, Link::Network);
  EXPECT_EQ(o->mode, Mode::Helper);
  EXPECT_EQ(o->outageEvery, std::chrono::seconds(60));
  EXPECT_EQ(o->csv, "/tmp/x.csv");
  EXPECT_EQ(o->boundsFactor, 3);
  EXPECT_EQ(d->boundsFactor, 1);
  // Several values sit right at an edge: 1441 is one minute more than a day, and "10:10" would
  // keep the camera away for the entire interval. A flag without its value and an unknown flag
  // must be refused too.
  for (const std::vector<std::string>& bad : std::vector<std::vector<std::string>>{
           {"--minutes", "0"}, {"--minutes", "-3"}, {"--minutes", "1441"}, {"--minutes"}, {"--link", "wifi"},
           {"--mode", "both"}, {"--outage", "10:10"}, {"--outage", "10"}, {"--outage", "10:0"}, {"--capture-every", "0"},
           {"--csv", ""}, {"--bounds-factor", "0"}, {"--bounds-factor", "21"}, {"--what", "1"}})
    EXPECT_FALSE(ParseOptions(bad, &error)) << bad[0];
}

}  // namespace
