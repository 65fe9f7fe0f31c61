#pragma once
// The settings column beside the live view over the real chain to the simulated camera, offscreen:
// the camera's events reach the columns as the main window sends them (frames and captured pictures
// to the live view, whose controller hands them on to the navigator and histogram; the others to
// both), frames are pulled while live view runs, and a group's cell is opened by its header.
#include <QTest>
#include <atomic>
#include <cmath>
#include <functional>
#include <memory>
#include <thread>

#include "controllers/kvt_container.h"
#include "controllers/liveview/kvt_ctrl_liveview.h"
#include "liveview/liveview_column_host.h"
#include "liveview_host.h"
#include "settings/setting_list_view_controller.h"
#include "shell/kv_camera_shell_camera.h"
#include "list_polling.h"
#include "view_chain.h"

namespace e2e {

class CellChain : public ViewChainTest, public ::testing::WithParamInterface<Link> {
 protected:
  static constexpr long kComputerPriority = 2;

  void SetUp() override {
    ViewChainTest::SetUp();
    KVTCtrlLiveview::GetInstance()->SetRotateStat(0, false);
    host_ = std::make_unique<LiveviewColumnHost>();
    pane_ = Keep(host_->view());
    pane_->resize(1060, 660);
    pane_->show();
    heard_.onEvent = [this](long event) { Route(event); };
    sim::commands::Settings settings;
    settings.frameWidth = 640;
    settings.frameHeight = 480;
    // A model of the maker's own protocol: a common-protocol camera shows no settings groups.
    ASSERT_NO_FATAL_FAILURE(StartTetherCamera(GetParam(), "Zelko", {}, settings));
    ASSERT_NO_FATAL_FAILURE(OpenCameraObject(service_));
    ASSERT_EQ(object_->SetAppCameraPriorityMode(kComputerPriority, 500, false, kRunningNone), 0);
    seam_ = std::make_unique<KVCameraShellCamera>(object_.get());
    puller_ = std::make_unique<FramePuller>(*object_);
    ready_ = true;
  }

  void TearDown() override {
    KVTCtrlLiveview* live = KVTCtrlLiveview::GetInstance();
    if (object_ && object_->m_pCameraServices && object_->m_pCameraServices->IsAppStartLiveView())
      live->StopLiveView(0, 0, 1, 0, kRunningNone);
    puller_.reset();
    ready_ = false;
    routedList_ = nullptr;
    // An event already past the check may still be on its way into the column on another thread.
    EXPECT_TRUE(Until([&] { return heard_.delivering.load() == 0; }));
    list_.reset();
    Pump();
    host_->exitProc();
    live->SetRotateStat(0, false);
    seam_.reset();
    ViewChainTest::TearDown();
    host_.reset();
  }

  // A column as the main window makes it, its saved state restored and the camera's connection told.
  void MakeList() {
    list_ = std::make_unique<SettingListViewController>(seam_.get(), ScreenSpace());
    // The main window's side: an opened group's controller is told it shows (the histogram hears
    // frames only then).
    list_->setSettingListVCdelegate(&window_);
    QWidget* view = list_->view();
    view->resize(316, 900);
    view->show();
    list_->restorePropertys();
    list_->stopProcessing(true);
    routedList_ = list_.get();
    Notify(KVT_EVENTTYPE_CAMERA_CONNECTED);
    ASSERT_TRUE(Until([&] { return Outline()->numberOfRows() >= 18; }));
  }
  SettingListOutlineView* Outline() const { return list_->settingLisDetailtView(); }
  QWidget* CellAt(std::uint32_t item) const {
    auto* row = Outline()->rowViewAtRow(Outline()->rowForItem(item), false);
    return row ? row->CellView() : nullptr;
  }
  template <class Cell>
  Cell* OpenCell(KVTKind kind) {
    if (Outline()->rowForItem(kSettingListValueFlag | kind) < 0) {
      QWidget* header = CellAt(kSettingListHeaderFlag | kind);
      EXPECT_NE(header, nullptr) << kind;
      if (header) QTest::mouseClick(header, Qt::LeftButton, {}, QPoint(40, 10));
    }
    auto* cell = dynamic_cast<Cell*>(CellAt(kSettingListValueFlag | kind));
    EXPECT_NE(cell, nullptr) << kind;
    Pump();
    return cell;
  }
  template <class Controller>
  Controller* Find(KVTKind kind) const {
    return dynamic_cast<Controller*>(list_->settingContainer()->find(kind));
  }

  // An event as the camera object raises it: from another thread, the main queue turning meanwhile.
  void Notify(long event) { RaiseOnAnotherThread([&] { Route(event); }); }
  // An event raised into the settings column itself, past the main window's routing.
  void NotifyColumn(long event) { RaiseOnAnotherThread([&] { list_->notifyEvent(event, nullptr); }); }

  // One polling pass for the shown groups, then the change report: every group reloads.
  void PollAndReport() {
    ASSERT_NO_FATAL_FAILURE(PollListKeys(*list_, *object_));
    Notify(KVT_EVENTTYPE_PROPERTY_CHANGED);
  }

  void StartLive() {
    ASSERT_EQ(KVTCtrlLiveview::GetInstance()->StartLiveView(0), 0);
  }

  struct Window : SettingListViewControllerDelegate {
    void expandSetting() override {}
    void contractSetting() override {}
  } window_;
  NoImages service_;
  std::unique_ptr<KVCameraShellCamera> seam_;
  std::unique_ptr<SettingListViewController> list_;
  std::unique_ptr<LiveviewColumnHost> host_;
  QWidget* pane_ = nullptr;

 private:
  void RaiseOnAnotherThread(const std::function<void()>& raise) {
    std::atomic<bool> done{false};
    std::thread raiser([&] {
      raise();
      done = true;
    });
    const bool ended = Until([&] { return done.load(); });
    raiser.join();
    ASSERT_TRUE(ended);
  }
  // As the main window: frames and captured pictures go to the live view only.
  void Route(long event) {
    if (!ready_) return;
    if (event != KVT_EVENTTYPE_LIVEVIEW_IMAGE && event != KVT_EVENTTYPE_IMAGECAPTURED)
      if (SettingListViewController* list = routedList_.load()) list->notifyEvent(event, nullptr);
    host_->notifyEvent(event, nullptr);
  }

  std::unique_ptr<FramePuller> puller_;
  std::atomic<bool> ready_{false};
  std::atomic<SettingListViewController*> routedList_{nullptr};
};

inline std::string CellLinkName(const ::testing::TestParamInfo<Link>& info) {
  return info.param == Link::Usb ? "Usb" : "Network";
}

}  // namespace e2e
