// One offscreen Qt application for the whole test binary, then the tests.
#include <gtest/gtest.h>

#include <QApplication>
#include <QThreadPool>
#include <cstdlib>

#include "event_depth.h"

namespace {

thread_local int depth = 0;  // each thread its own; the main thread's is asked

class CountingApplication : public QApplication {
 public:
  using QApplication::QApplication;
  bool notify(QObject* receiver, QEvent* event) override {
    ++depth;
    struct Leave {
      ~Leave() { --depth; }
    } leave;
    return QApplication::notify(receiver, event);
  }
};

}  // namespace

int ui_test::EventDepth() { return depth; }

int main(int argc, char** argv) {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  CountingApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  const int result = RUN_ALL_TESTS();
  // Qt's painting threads are ended before the process: one still ending holds its thread data only
  // from its own thread storage, which the leak check at exit cannot see, and reads as a leak.
  QThreadPool::globalInstance()->waitForDone();
  return result;
}
