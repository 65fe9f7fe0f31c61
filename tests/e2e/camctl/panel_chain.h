#pragma once
// The camera-operation column's views over the real chain to the simulated camera, offscreen: the
// Qt main queue, the interface texts, and bounded waits that keep the main queue turning.
#include <QCoreApplication>
#include <functional>

#include "camera_chain.h"
#include "port/appkit.h"
#include "ui/texts.h"

namespace camctl_e2e {

class PanelChainTest : public e2e::CameraChainTest {
 protected:
  void SetUp() override {
    static const bool queue = port::appkit::InstallQtMainQueue();
    (void)queue;
    ui::InstallTexts();
  }
  static void Pump() {
    for (int i = 0; i < 10; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  bool Until(const std::function<bool()>& done) { return WaitUntil(done, 30, [] { Pump(); }); }
};

}  // namespace camctl_e2e
