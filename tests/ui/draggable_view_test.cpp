// The draggable knob on its own: mouse down, drag and up reach the delegate with the event, in the
// knob's coordinates, and the button's own click does not run.
#include <gtest/gtest.h>

#include <QTest>
#include <utility>
#include <vector>

#include "shell/draggable_view.h"

namespace {

struct Recorder : DraggableViewDelegate {
  void notifyMouseDown(DraggableView*, QMouseEvent* e) override { seen.push_back({'d', e->position().toPoint()}); }
  void notifyMouseDragged(DraggableView*, QMouseEvent* e) override { seen.push_back({'m', e->position().toPoint()}); }
  void notifyMouseUp(DraggableView*, QMouseEvent* e) override { seen.push_back({'u', e->position().toPoint()}); }
  std::vector<std::pair<char, QPoint>> seen;
};

TEST(DraggableViewEvents, ForwardsDownDragAndUpInsteadOfClicking) {
  DraggableView view;
  view.resize(40, 20);
  view.show();
  int clicks = 0;
  QObject::connect(&view, &QPushButton::clicked, [&] { ++clicks; });
  QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(5, 5));  // no delegate: nothing happens
  EXPECT_EQ(clicks, 0);

  Recorder recorder;
  view.setDelegate(&recorder);
  QTest::mousePress(&view, Qt::LeftButton, {}, QPoint(5, 5));
  QTest::mouseMove(&view, QPoint(30, 6));
  QTest::mouseRelease(&view, Qt::LeftButton, {}, QPoint(30, 6));
  const std::vector<std::pair<char, QPoint>> expected = {{'d', {5, 5}}, {'m', {30, 6}}, {'u', {30, 6}}};
  EXPECT_EQ(recorder.seen, expected);
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(view.isDown());
}

}  // namespace
