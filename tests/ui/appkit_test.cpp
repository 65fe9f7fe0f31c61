// The toolkit behaviours over Qt: pop-up items and selection, tracking with "assume inside", the
// frame flip and window levels.
#include <gtest/gtest.h>

#include <QPointer>

#include <QApplication>
#include <QEnterEvent>
#include <QWidget>

#include "port/appkit/geometry.h"
#include "port/appkit/pop_up_button.h"
#include "port/appkit/tracking_area.h"
#include "screenshot.h"
#include "ui_shell_support.h"

namespace {

using port::appkit::PopUpButton;

TEST(PopUpButton, TagsTitlesAndTheSelection) {
  PopUpButton p;
  EXPECT_EQ(p.IndexOfSelectedItem(), -1);
  // One tag above 32 bits and one negative: tags are full signed 64-bit values, and -5 is not
  // mistaken for a missing item.
  p.AddItem("A", 1LL << 40);
  p.AddItem("B", -5);
  EXPECT_EQ(p.IndexOfSelectedItem(), 0) << "the first item added is selected";
  EXPECT_EQ(p.IndexOfItemWithTag(-5), 1);
  EXPECT_EQ(p.TagOfItem(0), 1LL << 40);
  EXPECT_EQ(p.IndexOfItemWithTag(7), -1);
  // An unknown tag returns false and leaves the selection alone, whereas an unknown title, a few
  // lines below, clears it.
  EXPECT_FALSE(p.SelectItemWithTag(7));
  EXPECT_EQ(p.IndexOfSelectedItem(), 0);
  p.SelectItemWithTitle("missing");
  EXPECT_EQ(p.IndexOfSelectedItem(), -1);
  // B exists, so SetTitle selects it and adds nothing. The next call, with C, finds no such item,
  // appends it and selects index 2.
  p.SetTitle("B");
  EXPECT_EQ(p.IndexOfSelectedItem(), 1);
  EXPECT_EQ(p.text(), "B");
  p.SetTitle("C");
  EXPECT_EQ(Titles(p), QStringList({"A", "B", "C"}));
  EXPECT_EQ(p.IndexOfSelectedItem(), 2);
  // Removing the items also resets the selection and the face, so no stale title is left to read.
  p.RemoveAllItems();
  EXPECT_EQ(p.IndexOfSelectedItem(), -1);
  EXPECT_EQ(p.text(), "");
}

TEST(PopUpButton, OpensClosesAndPicks) {
  PopUpButton p;
  p.AddItem("A", 1);
  p.AddItem("B", 2);
  struct Log : port::appkit::MenuDelegate {
    int opened = 0, closed = 0;
    void MenuWillOpen(QMenu*) override { ++opened; }
    void MenuDidClose(QMenu*) override { ++closed; }
  } log;
  p.SetMenuDelegate(&log);
  std::int64_t picked = 0;
  // Copies the tag out of the item during the call, so nothing depends on the item afterwards.
  p.onItemPicked = [&picked](QAction* item) { picked = item->data().toLongLong(); };
  p.Open();
  EXPECT_TRUE(p.IsMenuOpen());
  // Triggers the second item from code, which selects it and reports its tag 2 through
  // onItemPicked.
  p.ItemAtIndex(1)->trigger();
  EXPECT_EQ(picked, 2);
  EXPECT_EQ(p.IndexOfSelectedItem(), 1);
  // Closes the menu, and the delegate is told once, matching the one call at the opening.
  p.CancelTracking();
  EXPECT_FALSE(p.IsMenuOpen());
  EXPECT_EQ(log.opened, 1);
  EXPECT_EQ(log.closed, 1);

  // The pop-up takes ownership of the new menu. A caller that still wants open and close calls has
  // to set its delegate again.
  p.SetMenu(std::make_unique<QMenu>());
  EXPECT_EQ(p.GetMenuDelegate(), nullptr) << "a new menu comes without the old one's delegate";
  p.Open();
  EXPECT_FALSE(p.IsMenuOpen()) << "an empty pop-up does not open";
}

// A pick that rebuilds the pop-up installs a new menu from inside the old menu's own signal: the old
// menu lives on until the loop turns, and then goes.
TEST(PopUpButton, APickThatRebuildsThePopUpKeepsTheOldMenuUntilTheLoopTurns) {
  PopUpButton p;
  p.AddItem("A", 1);
  p.AddItem("B", 2);
  QPointer<QMenu> old = p.Menu();
  bool aliveInside = false;
  // Stands for a handler that refreshes its pop-up on a pick. The liveness is noted inside the
  // handler, because after the trigger returns it could not be told when the old menu went.
  p.onItemPicked = [&](QAction*) {
    auto rebuilt = std::make_unique<QMenu>();
    rebuilt->addAction("C")->setData(3);
    p.SetMenu(std::move(rebuilt));
    aliveInside = !old.isNull();
  };
  p.ItemAtIndex(1)->trigger();
  EXPECT_TRUE(aliveInside) << "the menu was deleted inside its own signal";
  // C is the new menu's first item and becomes the selection, so the pick of B does not carry over
  // to the rebuilt menu.
  EXPECT_EQ(p.TitleOfSelectedItem(), "C");
  // Sends the put-off deletion by hand, as no event loop runs here; the old menu must be gone
  // after it.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(old.isNull());
}

// A disabled pop-up is flat, its face the colour behind it, on a dark cell and a light window alike:
// the style drew it as an enabled one but for its title's grey, so one without items looked ready
// to click. An enabled one, with items or none, keeps its raised face.
TEST(PopUpButton, ADisabledOneLooksFlatWithItemsOrNone) {
  struct Case {
    const char* name;
    bool enabled;
    bool items;
  };
  const Case cases[] = {{"enabled_empty", true, false},
                        {"enabled_with_item", true, true},
                        {"disabled_empty", false, false},
                        {"disabled_with_item", false, true}};
  for (const QColor behind : {QColor(31, 31, 31), QColor(236, 236, 236)}) {
    QWidget cell;
    // The cell paints its own background from the palette colour set below, which gives the known
    // colour that the faces are compared with.
    cell.setAutoFillBackground(true);
    QPalette palette = cell.palette();
    palette.setColor(QPalette::Window, behind);
    cell.setPalette(palette);
    cell.resize(4 * 130, 30);
    std::vector<PopUpButton*> buttons;
    for (const Case& c : cases) {
      auto* button = new PopUpButton(&cell);
      // The vector's size is the new button's index, as the button is appended last. Each gets a
      // slot of 130 with a margin of 5 on both sides, so the third one starts at 265.
      button->setGeometry(static_cast<int>(buttons.size()) * 130 + 5, 4, 120, 22);
      if (c.items) button->AddItem("Centre-weighted", 1), button->SelectItemAtIndex(0);
      button->SetEnabled(c.enabled);
      buttons.push_back(button);
    }
    cell.show();
    QApplication::processEvents();
    const QImage picture = cell.grab().toImage();
    for (std::size_t i = 0; i < buttons.size(); ++i) {
      SCOPED_TRACE(std::string(cases[i].name) + (behind.lightness() < 128 ? " on dark" : " on light"));
      // A point of the face away from the title.
      const QPoint face = buttons[i]->geometry().topRight() + QPoint(-14, 5);
      // The distance in lightness works for both backgrounds, whether the face is lighter or
      // darker than what is behind it. A disabled face may differ by 4 at most and an enabled one
      // must differ by more than 12, so a face in between fails either way.
      const int difference = std::abs(QColor(picture.pixel(face)).lightness() - behind.lightness());
      if (cases[i].enabled) {
        EXPECT_GT(difference, 12) << "an enabled pop-up stands out from what is behind it";
      } else {
        EXPECT_LE(difference, 4) << "a disabled pop-up shows what is behind it";
      }
      EXPECT_EQ(buttons[i]->isEnabled(), cases[i].enabled);
    }
    EXPECT_TRUE(SaveScreenshot(&cell, behind.lightness() < 128 ? "pop_ups_enabled_disabled_dark" : "pop_ups_enabled_disabled_light"));
  }
}

TEST(TrackingArea, AssumeInsideAllowsAnExitFirst) {
  QWidget w;
  // These options differ from those of the second area below in the bit 0x100 alone. With it the
  // area counts the pointer as inside from the start, so a leave with no enter before it is still
  // reported.
  port::appkit::TrackingArea area(&w, 0x341);
  std::vector<std::string> log;
  area.onEntered = [&log] { log.push_back("enter"); };
  area.onExited = [&log] { log.push_back("exit"); };
  EXPECT_TRUE(area.IsInside());
  QEvent leave(QEvent::Leave);
  // sendEvent delivers before it returns, so the state can be checked at once with no event loop.
  QApplication::sendEvent(&w, &leave);
  EXPECT_FALSE(area.IsInside());
  QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
  QApplication::sendEvent(&w, &enter);
  EXPECT_EQ(log, (std::vector<std::string>{"exit", "enter"}));

  QWidget plain;
  port::appkit::TrackingArea outside(&plain, 0x241);
  // Without that bit the area starts outside.
  EXPECT_FALSE(outside.IsInside());
}

TEST(Geometry, TheFlipIsItsOwnInverseAndLevelsMapToStayOnTop) {
  const QRectF frame(10, 20, 300, 200);
  // The new y is the screen's height less the old y and the frame's height: 1080 - 20 - 200 = 860.
  // Flipping again gives 1080 - 860 - 200 = 20, the old y. The x and the size do not change.
  EXPECT_EQ(port::appkit::FlipFrame(frame, 1080), QRectF(10, 860, 300, 200));
  EXPECT_EQ(port::appkit::FlipFrame(port::appkit::FlipFrame(frame, 1080), 1080), frame);

  EXPECT_TRUE(port::appkit::StaysOnTop(port::appkit::kStatusWindowLevel));
  EXPECT_TRUE(port::appkit::StaysOnTop(port::appkit::kFloatingWindowLevel));
  // A modal panel's level does not map to staying on top, although the floating level does, so the
  // mapping is checked for each level by name.
  EXPECT_FALSE(port::appkit::StaysOnTop(port::appkit::kModalPanelWindowLevel));
  EXPECT_FALSE(port::appkit::StaysOnTop(port::appkit::kNormalWindowLevel));
  QWidget window;
  port::appkit::SetWindowLevel(&window, 25);
  EXPECT_TRUE(window.windowFlags() & Qt::WindowStaysOnTopHint);
  // Level 8 follows 25 on the same window to show that the hint is taken away again and not only
  // added.
  port::appkit::SetWindowLevel(&window, 8);
  EXPECT_FALSE(window.windowFlags() & Qt::WindowStaysOnTopHint);
}

}  // namespace
