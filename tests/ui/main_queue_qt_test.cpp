// The main queue over Qt once the application's loop has ended: a wait for main is answered at
// once instead of waiting for a loop that will not turn again.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <chrono>
#include <future>

#include "port/dispatch.h"
#include "ui_shell_support.h"

namespace {

TEST(QtMainQueue, AfterTheLoopHasEndedAWaitForMainIsAnsweredAtOnce) {
  UseQtMainQueue();
  QTimer::singleShot(0, [] { QCoreApplication::quit(); });
  QApplication::exec();
  bool ran = false;
  std::future<bool> answer = std::async(std::launch::async, [&ran] {
    return port::dispatch::SyncOnMainQueue([&ran] { ran = true; });
  });
  const bool answered = answer.wait_for(std::chrono::seconds(30)) == std::future_status::ready;
  if (!answered) RunMainQueue();  // frees the thread so the failure is reported, not hung
  EXPECT_TRUE(answered) << "the wait for main outlived the main loop";
  EXPECT_FALSE(answer.get());
  EXPECT_FALSE(ran);
  // The binary's other tests go on with a main queue.
  port::dispatch::ReopenMainQueue();
  std::future<bool> again = std::async(std::launch::async, [] { return port::dispatch::SyncOnMainQueue([] {}); });
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (again.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready &&
         std::chrono::steady_clock::now() < deadline)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  ASSERT_EQ(again.wait_for(std::chrono::seconds(0)), std::future_status::ready);
  EXPECT_TRUE(again.get());
}

}  // namespace
