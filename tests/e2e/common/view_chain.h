#pragma once
// Qt views over the real chain to the simulated tethering camera, offscreen: e2e::CameraChainTest
// with the application's main queue on Qt, the interface texts, a bounded wait that keeps the
// main queue turning, the order of teardown views need (views, then the camera object), and no
// camera call made on the main thread while it handles the windows' events.
#include <QApplication>
#include <QCoreApplication>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "camera/main_thread_calls.h"
#include "camera_chain.h"
#include "event_depth.h"
#include "port/appkit.h"
#include "port/appkit/alert.h"
#include "port/dispatch.h"
#include "screenshot.h"
#include "ui/texts.h"

namespace e2e {

// Camera calls the windows still make on the main thread, each with why; such calls are listed in
// the output and fail nothing. An entry names a kind of call (the first line of each call listed),
// or a test ("Suite.Name"; a trailing '*' covers every name that starts so).
inline const std::vector<std::string>& KnownMainThreadCallers() {
  static const std::vector<std::string> known = {
      // Liveview::magnifyFromTouch: the pinch's target zoom reads the camera's zoom list on main
      // while none is cached (liveview_ui::PinchZoomTarget).
      "Links/LiveviewScrolling.APinchZooms*",
  };
  return known;
}

class ViewChainTest : public CameraChainTest {
 protected:
  void SetUp() override {
    static const bool queue = port::appkit::InstallQtMainQueue();
    (void)queue;
    ui::InstallTexts();
    // What the windows call on the main thread while it handles an event or a posted block; the
    // test's own steps between them do not count.
    camera::main_thread_calls::Start([] { return ui_test::EventDepth() > 0; });
  }

  void TearDown() override {
    // A suite's own answers may be gone by now (a suite's body may also show a real box on purpose
    // and press it); an alert of the teardown never waits for a click that nobody makes.
    const bool ours = AnswerUnexpectedAlerts();
    CheckMainThreadCalls();
    // Views go first, while the controllers they are bound to and the camera object still live;
    // what they posted runs (and is dropped) before the camera object goes.
    for (auto it = views_.rbegin(); it != views_.rend(); ++it) delete it->data();
    views_.clear();
    Pump();
    EndCameraObject();
    Pump();
    // The bundle stays loaded: it installed its own main-queue hooks on this process's Qt
    // application, whose end would call into it.
    BundleHostTest::TearDown();
    if (ours) port::appkit::Alert::SetResponder(nullptr);
  }

  // The camera object's end, once the views are gone (a chain whose service owns it ends the service).
  virtual void EndCameraObject() { object_.reset(); }

  // A top-level view the fixture deletes at teardown, unless the test deleted it already.
  template <class View>
  View* Keep(View* view) {
    views_.emplace_back(view);
    return view;
  }

  // Runs what the main queue and Qt have pending, a few rounds.
  static void Pump() {
    for (int i = 0; i < 10; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }

  // Work the main queue started on workers, and what those posted back, has run.
  static void DrainWorkers() {
    for (int round = 0; round < 3; ++round) {
      Pump();
      port::dispatch::StopGlobalQueues();
    }
    Pump();
  }

  // Waits until done holds, turning the main queue meanwhile; false after `seconds`.
  bool Until(const std::function<bool()>& done, int seconds = 30) { return WaitUntil(done, seconds, [] { Pump(); }); }

  // Saves what the widget shows under build/screenshots/<name>_<link>.png.
  bool Screenshot(QWidget* widget, const QString& name) const {
    return SaveScreenshot(widget, name + (link_ == Link::Usb ? "_usb" : "_network"));
  }

 private:
  // Offscreen nobody clicks: an alert nobody answers would wait for good. It fails the test with its
  // text instead and takes the first button. True when installed here.
  static bool AnswerUnexpectedAlerts() {
    if (port::appkit::Alert::HasResponder()) return false;
    port::appkit::Alert::SetResponder([](const port::appkit::Alert& alert) {
      ADD_FAILURE() << "an alert nobody answers: " << alert.MessageText().toStdString();
      return port::appkit::kAlertFirstButtonReturn;
    });
    return true;
  }

  void CheckMainThreadCalls() {
    const std::vector<std::string> calls = camera::main_thread_calls::Stop();
    if (calls.empty()) return;
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string name = std::string(test->test_suite_name()) + "." + test->name();
    auto known = [&](const std::string& call) {
      const std::string kind = call.substr(0, call.find('\n'));
      for (const std::string& entry : KnownMainThreadCallers()) {
        const bool prefix = !entry.empty() && entry.back() == '*';
        if (entry == kind || (prefix ? name.rfind(entry.substr(0, entry.size() - 1), 0) == 0 : name == entry))
          return true;
      }
      return false;
    };
    std::ostringstream listedKnown, listedNew;
    int fresh = 0;
    for (const std::string& call : calls) (known(call) ? listedKnown : (++fresh, listedNew)) << call << "\n";
    if (fresh < static_cast<int>(calls.size()))
      std::cout << "[ known ] " << calls.size() - fresh << " camera calls on the main thread:\n" << listedKnown.str();
    if (fresh > 0)
      ADD_FAILURE() << fresh << " camera calls on the main thread (addr2line -f -C -e <binary> <offset>):\n"
                    << listedNew.str();
  }

  std::vector<QPointer<QWidget>> views_;
};

}  // namespace e2e
