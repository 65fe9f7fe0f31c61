// The colour-temperature list over a virtual clock that moves only when the test says: a preview after
// the pointer rested half a second on a row, a click or Return choosing, the arrow keys, the check
// mark, and the one process-wide hover timer whose older schedules never run.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLabel>
#include <QTest>
#include <condition_variable>
#include <functional>
#include <mutex>

#include "camctl/timer_class.h"
#include "camctl/wb_color_temp_list_view.h"
#include "port/clock.h"
#include "port/dispatch.h"
#include "screenshot.h"
#include "ui_shell_support.h"

namespace {

using namespace std::chrono_literals;

struct Delegate : WBColorTempListViewDelegate {
  struct Call {
    std::int64_t value;
    bool hover;
  };
  std::vector<Call> calls;
  bool previews = true;
  void SetWBColorTempValue(const WBColorTempValueInfo& info, bool hover) override { calls.push_back({info.value, hover}); }
  bool canHoverWBColorTempValue() override { return previews; }
};

class ColorTempList : public ::testing::Test {
 protected:
  void SetUp() override {
    UseQtMainQueue();
    std::vector<WBColorTempValueInfo> rows;
    for (std::int64_t k : {2500, 3000, 4000, 5500, 6500}) rows.push_back({QString("%1K").arg(k), k});
    list_ = std::make_unique<WBColorTempListView>(QRect(0, 0, 100, 200), std::move(rows));
    list_->setDelegate(&delegate_);
    // Away from the pointer, which would enter the row under it as the window shows.
    QCursor::setPos(0, 0);
    list_->move(400, 400);
    list_->show();
  }
  void TearDown() override {
    list_.reset();
    Turn();
    // The timer's thread waits on the virtual clock: it ends before the clock goes.
    port::dispatch::StopGlobalQueues();
  }
  // Lets the timer's thread see the clock and its block reach the main queue, then runs the queue.
  void Turn() {
    for (int i = 0; i < 20; ++i) QTest::qWait(1);
  }
  // Moves the clock on and runs what came due.
  void Advance(std::chrono::milliseconds d) {
    clock_.advance(d);
    Turn();
  }
  bool UntilCalls(std::size_t n);
  void Enter(int row) { ::Enter(list_->rowView(row)); }
  void Leave(int row) { ::Leave(list_->rowView(row)); }
  void Key(Qt::Key key) { QTest::keyClick(list_->tableView(), key); }

  port::VirtualClock clock_{0ms};
  port::ScopedClock scoped_{clock_};
  Delegate delegate_;
  std::unique_ptr<WBColorTempListView> list_;
};

bool PumpUntil(const std::function<bool()>& done);

bool ColorTempList::UntilCalls(std::size_t n) {
  return PumpUntil([&] { return delegate_.calls.size() >= n; });
}

TEST_F(ColorTempList, RowsCrossedWithinTheDelayGiveOnePreviewOfTheRowRestedOn) {
  Enter(0);
  Leave(0);
  Enter(1);
  Leave(1);
  Enter(2);
  EXPECT_EQ(list_->selectedRow(), 2);
  EXPECT_EQ(list_->hoverIndex, 2);
  EXPECT_TRUE(TimerClass::isPending());
  Advance(400ms);
  EXPECT_TRUE(delegate_.calls.empty()) << "no preview before the pointer rested half a second";
  clock_.advance(100ms);
  ASSERT_TRUE(UntilCalls(1));
  Advance(2s);
  ASSERT_EQ(delegate_.calls.size(), 1u);
  EXPECT_EQ(delegate_.calls[0].value, 4000);
  EXPECT_TRUE(delegate_.calls[0].hover);
  // Leaving and entering the same row again does not preview it again.
  Leave(2);
  Enter(2);
  Advance(2s);
  EXPECT_EQ(delegate_.calls.size(), 1u);
  EXPECT_EQ(list_->selectedRow(), 2);
}

TEST_F(ColorTempList, AClickCancelsThePendingPreviewAndChoosesOnce) {
  Enter(1);
  Advance(200ms);
  const QRect cell = list_->tableView()->visualRect(list_->tableView()->model()->index(3, 0));
  QTest::mouseClick(list_->tableView()->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
  Advance(2s);
  ASSERT_EQ(delegate_.calls.size(), 1u);
  EXPECT_EQ(delegate_.calls[0].value, 5500);
  EXPECT_FALSE(delegate_.calls[0].hover);
  // Return chooses the selected row too.
  Key(Qt::Key_Return);
  ASSERT_EQ(delegate_.calls.size(), 2u);
  EXPECT_EQ(delegate_.calls[1].value, 5500);
  EXPECT_FALSE(delegate_.calls[1].hover);
}

TEST_F(ColorTempList, ClosingBeforeTheHalfSecondSendsNoPreview) {
  Enter(3);
  Advance(300ms);
  list_->cancelTimer();
  Advance(2s);
  EXPECT_TRUE(delegate_.calls.empty());
  EXPECT_EQ(list_->hoverIndex, -1);
}

TEST_F(ColorTempList, WithoutPreviewsTheSelectionMovesButNothingIsScheduled) {
  delegate_.previews = false;
  list_->tableView()->clearFocus();
  Enter(1);
  EXPECT_EQ(list_->selectedRow(), 1);
  EXPECT_FALSE(TimerClass::isPending());
  EXPECT_FALSE(list_->tableView()->hasFocus()) << "only a preview focuses the table";
  Advance(2s);
  EXPECT_TRUE(delegate_.calls.empty());
}

TEST_F(ColorTempList, ArrowKeysMoveTheSelectionUntilThePointerMoves) {
  delegate_.previews = false;
  Key(Qt::Key_Up);
  EXPECT_EQ(list_->selectedRow(), -1) << "up with no selection does nothing";
  Key(Qt::Key_Down);
  EXPECT_EQ(list_->selectedRow(), 0) << "down with no selection takes the first row";
  for (int i = 0; i < 6; ++i) Key(Qt::Key_Down);
  EXPECT_EQ(list_->selectedRow(), 4) << "down stops at the last row";
  // While the keys drive the selection, the pointer entering a row does not take it.
  Enter(1);
  EXPECT_EQ(list_->selectedRow(), 4);
  EXPECT_EQ(list_->mousePositionIndex, 1);
  // The pointer moving over the table gives the selection back to the row it last entered.
  const QPointF at = list_->tableView()->visualRect(list_->tableView()->model()->index(1, 0)).center();
  QMouseEvent move(QEvent::MouseMove, at, list_->tableView()->viewport()->mapToGlobal(at), Qt::NoButton,
                   Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(list_->tableView()->viewport(), &move);
  EXPECT_EQ(list_->selectedRow(), 1);
  EXPECT_FALSE(list_->isKeyDown);
  Key(Qt::Key_Up);
  Key(Qt::Key_Up);
  Key(Qt::Key_Up);
  EXPECT_EQ(list_->selectedRow(), 0) << "up stops at the first row";
}

TEST_F(ColorTempList, TheCheckMarkFollowsTheCurrentValueOnlyWhenListed) {
  struct Row {
    std::int64_t current;
    int checked;
  };
  for (const Row& r : {Row{5500, 3}, Row{5600, -1}, Row{2500, 0}}) {
    SCOPED_TRACE(r.current);
    list_->SetCurrentValue(r.current);
    EXPECT_EQ(list_->checkedRow(), r.checked);
    for (int row = 0; row < list_->numberOfRows(); ++row) {
      auto* mark = list_->rowView(row)->findChild<QLabel*>("CheckMark");
      ASSERT_NE(mark, nullptr);
      EXPECT_EQ(!mark->text().isEmpty(), row == r.checked);
    }
  }
}

// Runs the main queue until done holds, for ten seconds of real time at most.
bool PumpUntil(const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + 10s;
  while (!done() && std::chrono::steady_clock::now() < deadline) QTest::qWait(1);
  return done();
}

// A timer that fired and waits on the main queue when a newer one is set runs nothing: only the newer
// one runs, once, when it is due.
TEST(HoverTimer, AnOlderTimerThatAlreadyFiredDoesNothing) {
  UseQtMainQueue();
  port::VirtualClock clock(0ms);
  port::ScopedClock scoped(clock);
  std::vector<int> ran;
  TimerClass::asyncAfterDelay(0ms, [&ran] { ran.push_back(1); });
  // A probe due at the same time fires after it: once the probe ran, the first timer's block waits on
  // the main queue, which has not turned.
  std::mutex m;
  std::condition_variable cv;
  bool probed = false;
  port::dispatch::After(port::dispatch::GlobalQueue(), 0ms, [&] {
    std::lock_guard<std::mutex> lock(m);
    probed = true;
    cv.notify_all();
  });
  {
    std::unique_lock<std::mutex> lock(m);
    ASSERT_TRUE(cv.wait_for(lock, 10s, [&] { return probed; }));
  }
  TimerClass::asyncAfterDelay(500ms, [&ran] { ran.push_back(2); });
  for (int i = 0; i < 20; ++i) QTest::qWait(1);
  EXPECT_TRUE(ran.empty()) << "the older timer ran after a newer one was set";
  EXPECT_TRUE(TimerClass::isPending()) << "the older timer ended the newer one";
  clock.advance(500ms);
  EXPECT_TRUE(PumpUntil([&] { return !ran.empty(); }));
  for (int i = 0; i < 20; ++i) QTest::qWait(1);
  EXPECT_EQ(ran, std::vector<int>{2});
  EXPECT_FALSE(TimerClass::isPending());
  port::dispatch::StopGlobalQueues();
}

}  // namespace
