#pragma once
// A settings cell bound to its group's real controller over the whole chain to the simulated
// tethering camera, offscreen: the camera polled for the controller's keys as the main window polls
// the shown groups, and the controller's refresh raised from another thread as the camera's events
// are.
#include <gtest/gtest.h>

#include <QLabel>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <utility>
#include <atomic>
#include <memory>
#include <thread>

#include "camera/function_locks.h"
#include "controllers/kvt_base.h"
#include "port/appkit/alert.h"
#include "port/appkit/file_panels.h"
#include "shell/ns_base_view.h"
#include "view_chain.h"

namespace e2e {

constexpr long kComputerPriority = 2;
constexpr long kCameraPriority = 1;

// A label shows its control's state by its text colour.
inline bool LabelEnabled(const QLabel* label) {
  return label->palette().color(QPalette::WindowText) ==
         QApplication::palette().color(QPalette::Active, QPalette::WindowText);
}

class CellChainTest : public ViewChainTest, public ::testing::WithParamInterface<Link> {
 protected:
  void SetUp() override {
    ViewChainTest::SetUp();
    // No alert waits for a person: unless a test answers them itself, each takes its first button.
    port::appkit::Alert::SetResponder(DefaultResponder());
    port::appkit::FilePanel::SetResponder([](const port::appkit::FilePanel&) { return std::optional<QString>(); });
  }
  void Open(const std::string& model, const std::function<void(sim::CameraConfig&)>& adjust = {}) {
    ASSERT_NO_FATAL_FAILURE(StartTetherCamera(GetParam(), model, adjust));
    ASSERT_NO_FATAL_FAILURE(OpenCameraObject(service_));
    ASSERT_EQ(object_->SetAppCameraPriorityMode(kComputerPriority, 500, false, kRunningNone), 0);
  }
  void TearDown() override {
    for (QWidget* cell : cells_) delete cell;
    // A write a cell started still runs on a worker with the controller held: it ends (its alerts
    // answered) before the camera object goes.
    for (KVTBase* c : controllers_) EXPECT_TRUE(Until([c] { return c->GetRefCount() == 1; }));
    port::appkit::Alert::SetResponder(nullptr);
    port::appkit::FilePanel::SetResponder(nullptr);
    ViewChainTest::TearDown();
    for (KVTBase* c : controllers_) c->Release();
  }

  // The cell made as the list makes it and bound to a new controller of its group; the cell holds
  // the controller's only other reference.
  template <class Cell, class Controller>
  Cell* MakeCell(Controller*& controller, int width, int height) {
    controller = new Controller();
    controllers_.push_back(controller);
    controller->setShowCtrl(true);
    Raise(controller, KVT_EVENTTYPE_CAMERA_CONNECTED);
    Cell* cell = Keep(MakeView<Cell>(nullptr));
    cells_.emplace_back(cell);
    cell->setFixedSize(width, height);  // the column's width; a shown top-level would take its own
    cell->show();
    cell->initializeProperty(static_cast<void*>(static_cast<KVTBase*>(controller)));
    return cell;
  }

  // The controller's event, raised on another thread (a cell may wait for main meanwhile).
  void Raise(KVTBase* controller, long event) {
    std::atomic<bool> done{false};
    std::thread raiser([&] {
      controller->Update(event, nullptr);
      done = true;
    });
    const bool ended = Until([&] { return done.load(); });
    raiser.join();
    ASSERT_TRUE(ended);
  }
  // One condition pass over the controller's keys, the function locks (the title pane polls those)
  // and the release status (the camera controller's), then its refresh.
  void PollAndReport(KVTBase* controller) {
    DeviceKeyMap keys;
    controller->GetReferenceCameraPropKeys(&keys);
    keys.insert(kFunctionLockKey, false, false);
    keys.insert("ReleaseStatus", false, false);
    for (const char* key : kFunctionCategoryLockKeys) keys.insert(key, false, false);
    object_->SetCmaerakeyMap(keys);
    KVCAMERA_CONDITION record;
    ASSERT_EQ(object_->GetCameraCondition(&record, 0, 0, kRunningNone), 0);
    ASSERT_NO_FATAL_FAILURE(Raise(controller, KVT_EVENTTYPE_PROPERTY_CHANGED));
    Pump();
  }

  // A picture of an alert as a person would see it: the same texts, shown without the test's
  // responder, then closed.
  void ScreenshotAlert(const QString& message, const std::vector<QString>& buttons, const QString& name) {
    auto responder = std::exchange(alertResponder_, nullptr);
    port::appkit::Alert::SetResponder(nullptr);
    {
      port::appkit::Alert alert;
      alert.SetMessageText(message);
      for (const QString& b : buttons) alert.AddButton(b);
      alert.BeginSheetModal(nullptr, {});
      Pump();
      if (alert.Box()) {
        alert.Box()->adjustSize();
        EXPECT_TRUE(Screenshot(alert.Box(), name));
        alert.Box()->done(0);
      }
      Pump();
    }
    port::appkit::Alert::SetResponder(responder ? responder : DefaultResponder());
    alertResponder_ = responder;
  }
  static port::appkit::Alert::Responder DefaultResponder() {
    return [](const port::appkit::Alert&) { return port::appkit::kAlertFirstButtonReturn; };
  }

  // Ends a column: what its cells started on workers (each holding the group's controller) ends
  // before the camera object can go.
  template <class List>
  void EndColumn(std::unique_ptr<List>& list, KVTBase* controller) {
    controller->AddRef();
    list.reset();
    EXPECT_TRUE(Until([controller] { return controller->GetRefCount() == 1; }));
    controller->Release();
    Pump();
  }

  // The integer values written to one property, in order.
  std::vector<int64_t> WritesOf(uint16_t code) const { return Writes(code); }

  e2e::NoImages service_;
  std::vector<KVTBase*> controllers_;
  std::vector<QPointer<QWidget>> cells_;
  port::appkit::Alert::Responder alertResponder_;  // the test's own, when it set one
};

inline std::string LinkName(const ::testing::TestParamInfo<Link>& info) {
  return info.param == Link::Usb ? "Usb" : "Network";
}

}  // namespace e2e
