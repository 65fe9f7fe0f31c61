// The settings column's event fan-out: which of the window's events reach the groups' controllers
// (by their registration masks) and the title pane's, with and without the column stopped.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <atomic>
#include <map>
#include <mutex>
#include <thread>

#include "controllers/kvt_container.h"
#include "port/dispatch.h"
#include "settings/setting_list_view_controller.h"
#include "ui_shell_support.h"

namespace {

// A group that is always active and notes what reaches it: Update's events, 105 and 106 as the
// container turns them into disabling and enabling.
struct Probe : KVTBase {
  explicit Probe(KVTKind kind) : KVTBase(kind) {}
  long isActive(long, ZSDK_DeviceInformation*) override { return 1; }
  void Update(long event, void*) override { Note(event); }
  void EnableCtrl() override { Note(KVT_EVENTTYPE_CONTROL_ENABLE); }
  void DisableCtrl() override { Note(KVT_EVENTTYPE_CONTROL_DISABLE); }
  std::vector<long> Heard() {
    std::lock_guard<std::mutex> g(m);
    return heard;
  }
  void Note(long event) {
    std::lock_guard<std::mutex> g(m);
    heard.push_back(event);
  }
  std::mutex m;
  std::vector<long> heard;
};

struct FanOut : ::testing::Test {
  void SetUp() override {
    UseQtMainQueue();
    list = std::make_unique<SettingListViewController>(nullptr, ScreenSpace());
    list->settingContainer()->RegisterObject(&shooting, 0x6F, 1);
    list->settingContainer()->RegisterObject(&assist, 0x200, 1);
    list->otherSettingContainer()->RegisterObject(&title, 0x207F, 1);
    list->settingContainer()->ResetActiveArray();
  }
  void TearDown() override {
    list->settingContainer()->ReleaseActiveArray();
    list->settingContainer()->UnRegisterObject(&shooting);
    list->settingContainer()->UnRegisterObject(&assist);
    list->otherSettingContainer()->UnRegisterObject(&title);
    list.reset();
  }
  // From another thread, as the window raises them; event 7 waits for the main queue meanwhile.
  void Raise(std::initializer_list<long> events) {
    std::atomic<bool> done{false};
    std::thread raiser([&] {
      for (long e : events) list->notifyEvent(e, nullptr);
      done = true;
    });
    for (int i = 0; i < 20000 && !done; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    raiser.join();
    ASSERT_TRUE(done.load());
  }
  // Kinds of their own: the container finds a registration by its object's kind.
  Probe shooting{0x7FF1}, assist{0x7FF2}, title{0x7FF3};
  std::unique_ptr<SettingListViewController> list;
};

TEST_F(FanOut, EachEventReachesTheControllersItsRowAndMasksName) {
  const long disable = KVT_EVENTTYPE_VIEW_CONTROL_DISABLE, enable = KVT_EVENTTYPE_VIEW_CONTROL_ENABLE;
  ASSERT_NO_FATAL_FAILURE(Raise({3, 7, 100, 101, 103, 105, 106, 111, 114, 119, 8206, 8208, disable, enable, 102, 0x8001}));
  EXPECT_EQ(shooting.Heard(), (std::vector<long>{3, 7, 100, 101, 103, 105, 106, 111, disable, enable}));
  // 0x200 shares no bit with the enable notices.
  EXPECT_EQ(assist.Heard(), (std::vector<long>{3, 7, 100, 101, 103, 105, 106, 111}));
  EXPECT_EQ(title.Heard(), (std::vector<long>{3, 7, 100, 101, 103, 105, 106, 111, 114, 119, 8206, 8208, disable, enable}));
}

TEST_F(FanOut, AStoppedColumnPassesNothingOn) {
  list->stopProcessing(false);
  ASSERT_NO_FATAL_FAILURE(Raise({3, 7, 100, 101, 105, 111, 8206}));
  list->stopProcessingForShutdown();
  ASSERT_NO_FATAL_FAILURE(Raise({101}));
  EXPECT_TRUE(shooting.Heard().empty());
  EXPECT_TRUE(title.Heard().empty());
  list->stopProcessing(true);
  ASSERT_NO_FATAL_FAILURE(Raise({103}));
  EXPECT_EQ(shooting.Heard(), std::vector<long>{103});
}

}  // namespace
