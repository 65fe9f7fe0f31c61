// Event routing of containers, the data source's active rows, and the reference counts behind them.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "controllers/kvt_container.h"
#include "kvt_test_support.h"

namespace {

using Log = std::vector<std::string>;

// One row of the routing table: the event sent, the mask the controller was registered under, and
// the log that must result. Events are written in hex but logged in decimal, so 0x401 appears as
// U1025.
struct RouteCase {
  long event;
  long mask;
  Log expected;
};

TEST(KVTContainerRouting, EventsReachRegistrationsByTheMaskRule) {
  const RouteCase cases[] = {
      {0x401, 0x65, {"a:U1025"}},                   // shares bit 0 of the low bits
      {0x401, 0, {}},                               // mask 0 gets no routed event
      {0x2001, 0x2000, {"a:U8193"}},
      {0x2001, 0x4000, {}},
      {static_cast<long>(0x80000069), 0x80000000, {"a:U2147483753"}},  // a view notice routes like any code
      {static_cast<long>(0x80000069), 0x69, {"a:U2147483753"}},
      {static_cast<long>(0x80000069), 0x100, {}},
      {101, 0, {"a:U101"}},                         // broadcast reaches every mask
      {105, 0x65, {"a:D"}},                         // never Update
      {106, 0, {"a:E"}},
  };
  // Each row gets a new log and container, so nothing carries over. The log is declared before the
  // container and is therefore destroyed after it, which keeps the recorder's pointer valid for
  // the container's whole life.
  for (const RouteCase& c : cases) {
    Log log;
    KVTContainer container;
    // With 0 as the last argument the container takes over the creator's reference, which is why
    // the test never releases the controller itself.
    container.RegisterObject(new RecordingCtrl(KVTKind_Camera, "a", &log), c.mask, 0);
    container.Update(c.event, nullptr);
    EXPECT_EQ(log, c.expected) << std::hex << c.event << " mask " << c.mask;
  }
}

// Follows the reference count: 1 from new, 3 after two registrations with last argument 1, 2 after
// the creator's Release, and 0 once the container has given back one reference per registration.
TEST(KVTContainerRouting, DoubleRegistrationIsDeliveredTwiceAndReleasedTwice) {
  Log log;
  int destroyed = 0;
  auto* ctrl = new RecordingCtrl(KVTKind_Camera, "a", &log, &destroyed);
  {
    KVTContainer container;
    container.RegisterObject(ctrl, 0, 1);
    container.RegisterObject(ctrl, 0, 1);
    container.Update(101, nullptr);
    EXPECT_EQ(log, (Log{"a:U101", "a:U101"}));
    EXPECT_FALSE(ctrl->Release());  // the creator's reference
    EXPECT_EQ(destroyed, 0);
  }
  EXPECT_EQ(destroyed, 1);
}

// Disable and enable walk down into nested containers in registration order, while findWithAll
// looks only at direct children: the child container is found, the guideline controller inside it
// is not.
TEST(KVTContainerRouting, EnableDisableFanOutAndFindStaysDirect) {
  Log log;
  KVTContainer root;
  auto* child = new KVTContainer(KVTKind_ContainerAssistTool);
  child->RegisterObject(new RecordingCtrl(KVTKind_Guideline, "inner", &log), 0, 0);
  root.RegisterObject(new RecordingCtrl(KVTKind_Camera, "a", &log), 0, 0);
  root.RegisterObject(child, 0, 0);
  root.DisableCtrl();
  // Disabling is what turns the processing flag on; enabling clears it.
  EXPECT_TRUE(root.GetIsProcessing());
  root.EnableCtrl();
  EXPECT_FALSE(root.GetIsProcessing());
  EXPECT_EQ(log, (Log{"a:D", "inner:D", "a:E", "inner:E"}));
  EXPECT_NE(root.findWithAll(KVTKind_Camera), nullptr);
  EXPECT_EQ(root.findWithAll(KVTKind_ContainerAssistTool), child);
  EXPECT_EQ(root.findWithAll(KVTKind_Guideline), nullptr);
}

TEST(KVTContainerRouting, UnregisterRemovesTheFirstRegistrationOnly) {
  Log log;
  int destroyed = 0;
  auto* ctrl = new RecordingCtrl(KVTKind_Camera, "a", &log, &destroyed);
  KVTContainer container;
  container.RegisterObject(ctrl, 0, 0);
  // The second registration adds its own reference (last argument 1), so the controller survives
  // the first unregistration and dies with the second.
  container.RegisterObject(ctrl, 0, 1);
  RecordingCtrl stranger(KVTKind_Battery, "s", &log);
  container.UnRegisterObject(&stranger);  // not registered: nothing
  container.UnRegisterObject(ctrl);
  // One registration is left, so the event is logged once. An empty log would mean that both had
  // been removed together.
  container.Update(7, nullptr);
  EXPECT_EQ(log, (Log{"a:U7"}));
  container.UnRegisterObject(ctrl);
  EXPECT_EQ(destroyed, 1);
}

// Of four registered controllers only a and c become rows, and events, lookups and row indexes all
// work on those two.
TEST(KVTDataSource, ReachesOnlyActiveRowsInRegistrationOrder) {
  Log log;
  KVTContainerDataSource source;
  auto* a = new RecordingCtrl(KVTKind_Camera, "a", &log);
  auto* b = new RecordingCtrl(KVTKind_Battery, "b", &log);
  auto* c = new RecordingCtrl(KVTKind_MediaInfo, "c", &log);
  auto* d = new RecordingCtrl(KVTKind_SetUp, "d", &log);
  // A controller set to throw gets no row, and c, registered after it, still does: one failure
  // does not end the rebuild.
  b->throws = true;
  d->active = 2;  // only exactly 1 counts
  for (KVTBase* ctrl : {static_cast<KVTBase*>(a), static_cast<KVTBase*>(b), static_cast<KVTBase*>(c),
                        static_cast<KVTBase*>(d)})
    source.RegisterObject(ctrl, 0x400, 0);
  // Rows exist only after this call; registering alone is not enough for the checks below.
  source.ResetActiveArray();
  ASSERT_EQ(source.numberOfRows(), 2);
  EXPECT_EQ(source.rowAtIndex(0), a);
  EXPECT_EQ(source.rowAtIndex(1), c);
  EXPECT_EQ(source.rowAtIndex(2), nullptr);
  EXPECT_EQ(source.rowAtIndex(-1), nullptr);
  EXPECT_EQ(source.find(KVTKind_MediaInfo), c);
  // b is registered but has no active row, so find does not return it.
  EXPECT_EQ(source.find(KVTKind_Battery), nullptr);

  // 105 reaches both rows as a disable. 0x401 shares bit 0x400 with their mask and is delivered;
  // 0x801 shares no bit with it and leaves no entry.
  source.Update(105, nullptr);
  source.Update(0x401, nullptr);
  source.Update(0x801, nullptr);
  EXPECT_EQ(log, (Log{"a:D", "c:D", "a:U1025", "c:U1025"}));
  log.clear();
  source.DisableCtrl();  // does nothing on the data source itself
  source.EnableCtrl();
  EXPECT_TRUE(log.empty());

  source.ResetActiveArray();  // rebuilt, not doubled
  EXPECT_EQ(source.numberOfRows(), 2);
  source.ReleaseActiveArray();
  EXPECT_EQ(source.numberOfRows(), 0);
}

// Delivers events on one thread while another adds and removes controllers, so an unregistration
// can fall in the middle of a delivery. There is no expectation to check: a failure shows as a
// crash, a hang or a sanitizer report.
TEST(KVTDataSource, UnregisteringWhileEventsFlowIsSafe) {
  KVTContainer container;
  std::atomic<bool> stop{false};
  std::thread events([&] {
    while (!stop) container.Update(101, nullptr);
  });
  for (int i = 0; i < 500; ++i) {
    auto* ctrl = new RecordingCtrl(KVTKind_Camera, "a", nullptr);
    container.RegisterObject(ctrl, 0, 0);
    container.UnRegisterObject(ctrl);
  }
  // Must come before join, because the loop in the events thread ends only on this flag.
  stop = true;
  events.join();
}

TEST(KVTBaseLifecycle, LastReleaseWithACallbackCallsNothing) {
  ViewRecord view;
  int destroyed = 0;
  auto* ctrl = new RecordingCtrl(KVTKind_Camera, "a", nullptr, &destroyed);
  ctrl->SetCallback(&ViewRecord::Callback, &view);
  // Raises the count to 2, so the first Release returns false and only the second returns true and
  // destroys the controller.
  ctrl->AddRef();
  EXPECT_FALSE(ctrl->Release());
  EXPECT_TRUE(ctrl->Release());
  EXPECT_EQ(destroyed, 1);
  EXPECT_TRUE(view.Take().empty());
}

}  // namespace
