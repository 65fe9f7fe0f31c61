#pragma once
// Qt views over the real chain to the simulated tethering camera, offscreen: e2e::CameraChainTest
// with the application's main queue on Qt, the interface texts, a bounded wait that keeps the
// main queue turning, and the order of teardown views need (views, then the camera object).
#include <QApplication>
#include <QCoreApplication>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <vector>

#include "camera_chain.h"
#include "port/appkit.h"
#include "screenshot.h"
#include "ui/texts.h"

namespace e2e {

class ViewChainTest : public CameraChainTest {
 protected:
  void SetUp() override {
    static const bool queue = port::appkit::InstallQtMainQueue();
    (void)queue;
    ui::InstallTexts();
  }

  void TearDown() override {
    // Views go first, while the controllers they are bound to and the camera object still live;
    // what they posted runs (and is dropped) before the camera object goes.
    for (auto it = views_.rbegin(); it != views_.rend(); ++it) delete it->data();
    views_.clear();
    Pump();
    object_.reset();
    Pump();
    // The bundle stays loaded: it installed its own main-queue hooks on this process's Qt
    // application, whose end would call into it.
    BundleHostTest::TearDown();
  }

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

  // Waits until done holds, turning the main queue meanwhile; false after `seconds`.
  bool Until(const std::function<bool()>& done, int seconds = 30) { return WaitUntil(done, seconds, [] { Pump(); }); }

  // Saves what the widget shows under build/screenshots/<name>_<link>.png.
  bool Screenshot(QWidget* widget, const QString& name) const {
    return SaveScreenshot(widget, name + (link_ == Link::Usb ? "_usb" : "_network"));
  }

 private:
  std::vector<QPointer<QWidget>> views_;
};

}  // namespace e2e
