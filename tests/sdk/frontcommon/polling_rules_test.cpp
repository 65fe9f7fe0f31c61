// The rules of the front's polling passes: the store keeps one entry per code with the latest
// change last, and which pass reports what to the host.
#include <gtest/gtest.h>

#include "polling/polling_rules.h"

namespace {

using namespace front::polling;

struct Entry {
  uint16_t code;
  int32_t value;
  int32_t sub;
};
bool operator==(const Entry& a, const Entry& b) { return a.code == b.code && a.value == b.value && a.sub == b.sub; }

TEST(ChangeStore, OneEntryPerCodeTheLatestLast) {
  struct Row {
    const char* name;
    std::vector<Entry> changes;
    std::vector<Entry> stored;
  };
  const Row rows[] = {
      {"the same code twice keeps the second value", {{0x500D, 40, 0}, {0x500D, 250, 0}}, {{0x500D, 250, 0}}},
      {"a repeated code moves behind the others",
       {{0x500D, 40, 0}, {0x500F, 200, 0}, {0x500D, 250, 0}},
       {{0x500F, 200, 0}, {0x500D, 250, 0}}},
      {"a sub-value does not make a second entry", {{0xD003, 1, 2}, {0xD003, 1, 3}}, {{0xD003, 1, 3}}},
      {"different codes keep their order", {{0xD20E, 9, 0}, {0x5007, 560, 0}}, {{0xD20E, 9, 0}, {0x5007, 560, 0}}},
  };
  for (const Row& row : rows) {
    std::vector<Entry> store;
    for (const Entry& e : row.changes) StoreLatest(store, e);
    EXPECT_EQ(store, row.stored) << row.name;
  }
}

TEST(ChangeStore, AFailedReportGivesBackWhatItTookAndKeepsWhatArrivedMeanwhile) {
  struct Row {
    const char* name;
    std::vector<Entry> before, taken, now, restored;
  };
  const Row rows[] = {
      {"nothing arrived: the store as it was",
       {{0x500F, 200, 0}, {0xD001, 3, 0}, {0xD36D, 5, 0}},
       {{0x500F, 200, 0}, {0xD36D, 5, 0}},
       {{0xD001, 3, 0}},
       {{0x500F, 200, 0}, {0xD001, 3, 0}, {0xD36D, 5, 0}}},
      {"a newer change of a taken code wins and stays last",
       {{0x500F, 200, 0}, {0xD001, 3, 0}},
       {{0x500F, 200, 0}},
       {{0xD001, 3, 0}, {0x500F, 400, 0}},
       {{0xD001, 3, 0}, {0x500F, 400, 0}}},
      {"a change of another code arrives after the old entries",
       {{0x500F, 200, 0}},
       {{0x500F, 200, 0}},
       {{0x5007, 560, 0}},
       {{0x500F, 200, 0}, {0x5007, 560, 0}}},
      {"an untaken entry replaced meanwhile",
       {{0x500F, 200, 0}, {0xD001, 3, 0}},
       {{0x500F, 200, 0}},
       {{0xD001, 4, 0}},
       {{0x500F, 200, 0}, {0xD001, 4, 0}}},
  };
  for (const Row& row : rows) EXPECT_EQ(RestoreTaken(row.before, row.taken, row.now), row.restored) << row.name;
}

TEST(ChangeStore, ASuccessfulReportRemovesOnlyWhatItSaw) {
  std::vector<Entry> store{{0xD001, 3, 0}, {0x500F, 400, 0}, {0x5007, 560, 0}};
  // The report saw 0xD001 = 3 and 0x500F = 200; 0x500F changed again and 0x5007 arrived since.
  RemoveUnchanged(store, std::vector<Entry>{{0xD001, 3, 0}, {0x500F, 200, 0}});
  EXPECT_EQ(store, (std::vector<Entry>{{0x500F, 400, 0}, {0x5007, 560, 0}}));
}

TEST(PollingPass, WhatEachPassReports) {
  struct Row {
    const PassRules* pass;
    bool changed, newObject, event2;
  };
  const Row rows[] = {
      {&kReleaseWaitPass, true, false, true},   // custom white balance: every change is reported
      {&kReleaseWaitPass, true, true, true},
      {&kReleaseWaitPass, false, false, false},
      {&kDeletionWaitPass, true, false, false},  // a deletion: only with the camera's new-object change
      {&kDeletionWaitPass, true, true, true},
      {&kDeletionWaitPass, false, false, false},
  };
  for (const Row& row : rows)
    EXPECT_EQ(SendsChangeEvent(*row.pass, row.changed, row.newObject), row.event2)
        << (row.pass == &kDeletionWaitPass ? "deletion" : "release") << " changed " << row.changed << " new "
        << row.newObject;
  EXPECT_NE(kReleaseWaitPass.waiterSlot, kDeletionWaitPass.waiterSlot);
}

TEST(PollingPass, EventsAndEndingFailures) {
  const std::pair<int, long> kinds[] = {{7, 1}, {1, 1}, {4, 3}, {2, 0}, {6, 0}, {0, 0}};
  for (const auto& [kind, event] : kinds) EXPECT_EQ(EventForKind(kind), event) << "kind " << kind;
  // 31 (the camera asked to close) tells the host too; the stop flag it sets ends the thread.
  const std::tuple<uint32_t, bool, bool> failures[] = {{25, true, true}, {26, true, true}, {31, false, true},
                                                       {21, false, false}, {0, false, false}};
  for (const auto& [e, ends, lost] : failures) {
    EXPECT_EQ(EndsPolling(e), ends) << e;
    EXPECT_EQ(IsCameraLost(e), lost) << e;
  }
  EXPECT_TRUE(IsNewObjectCode(0xD20E));
  EXPECT_TRUE(IsNewObjectCode(0xD210));
  EXPECT_FALSE(IsNewObjectCode(0xD212));
}

}  // namespace
