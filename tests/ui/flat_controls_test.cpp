// The flat buttons' hover greys and states, the delegate-reporting views and the split view.
#include <gtest/gtest.h>

#include <QApplication>
#include <QEnterEvent>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QScrollArea>
#include <QTest>
#include <QVBoxLayout>

#include "screenshot.h"
#include "shell/flat_buttons.h"
#include "shell/flat_views.h"
#include "shell/vertically_centered_text.h"
#include "ui_shell_support.h"

namespace {

// Checks the flat controls through what they expose: background greys after pointer and state
// changes, calls logged by a delegate, pane sizes, and the rectangle computed for a centred title.
// Pointer events go straight to the widgets, so most checks need no visible window. The split view
// and the screenshot sheet are shown first, and the main queue is run before their result is read
// or saved.
TEST(FlatButtons, HoverGreyOnlyWhenEnabledAndTexturedStates) {
  CustomBorderButton border;
  CustomPopUpButton popUp;
  // Each control appears twice, as the widget that takes events and enabling and as the FlatBorder
  // that tells its grey.
  const std::pair<QWidget*, FlatBorder*> controls[] = {{&border, &border}, {&popUp, &popUp}};
  for (auto [w, flat] : controls) {
    EXPECT_EQ(flat->backgroundGrey(), 78);
    Enter(w);
    EXPECT_EQ(flat->backgroundGrey(), 62);
    Leave(w);
    EXPECT_EQ(flat->backgroundGrey(), 78);
    w->setEnabled(false);
    Enter(w);
    EXPECT_EQ(flat->backgroundGrey(), 78) << "a disabled control does not light up";
  }
  border.setBorderWidth(2);
  border.setBorderColor(Qt::red);
  EXPECT_EQ(border.borderColor(), QColor(Qt::red));

  TexturedButton textured;
  EXPECT_EQ(textured.backgroundGrey(), 46);
  textured.setState(1);
  EXPECT_EQ(textured.backgroundGrey(), 108);
  // State 2 is set while the button is on, so 108 shows that the earlier grey is kept; a fall back
  // to the off grey would give 46.
  textured.setState(2);
  EXPECT_EQ(textured.backgroundGrey(), 108) << "a mixed state changes nothing";
  textured.setState(0);
  EXPECT_EQ(textured.backgroundGrey(), 46);
}

// One recorder for three delegate interfaces. Calls are kept in order as strings, and the test
// clears them between controls so that each expected list stands alone.
struct TableLog : CustomTableViewDelegate, CustomTableRowViewDelegate, CustomTextFieldDelegate {
  std::vector<std::string> calls;
  // The reply to isKeyUpEventArrow. While it is true, a row that the pointer enters reports its
  // index but does not ask to be selected.
  bool arrowUp = false;
  void keyDownEventDownArrow() override { calls.push_back("down"); }
  void keyDownEventUpArrow() override { calls.push_back("up"); }
  void keyUpEventArrow() override { calls.push_back("moved"); }
  void keyDownEnterKey() override { calls.push_back("enter"); }
  // Left out of the log, so the expected lists say nothing about hover calls.
  void doHoverEvent(CustomTableRowView*, std::int64_t) override {}
  void doSelectedRow(std::int64_t i) override { calls.push_back("select " + std::to_string(i)); }
  void doDeselectRow(std::int64_t i) override { calls.push_back("deselect " + std::to_string(i)); }
  bool isKeyUpEventArrow() override { return arrowUp; }
  void setMouseEnterIndex(std::int64_t i) override { calls.push_back("entered " + std::to_string(i)); }
  void enabledTextField(CustomTextField*) override { calls.push_back("enabled"); }
  void disabledTextField(CustomTextField*) override { calls.push_back("disabled"); }
};

TEST(FlatViews, TablesRowsAndFieldsReportToTheirDelegates) {
  TableLog log;
  CustomTableView table;
  table.setTableDelegate(&log);
  QTest::keyClick(&table, Qt::Key_Return);
  QTest::keyClick(&table, Qt::Key_Down);
  QTest::keyClick(&table, Qt::Key_Up);
  QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  // A scroll area gets its mouse events through the viewport, so the move is sent there. It is the
  // source of "moved": the key clicks above also release their keys, yet add no such entry.
  QApplication::sendEvent(table.viewport(), &move);
  EXPECT_EQ(log.calls, (std::vector<std::string>{"enter", "down", "up", "moved"}));

  log.calls.clear();
  CustomTableRowView row;
  row.setDelegate(&log);
  row.setIndex(4);
  Enter(&row);
  Leave(&row);
  log.arrowUp = true;
  Enter(&row);
  EXPECT_EQ(log.calls, (std::vector<std::string>{"entered 4", "select 4", "deselect 4", "entered 4"}));

  log.calls.clear();
  CustomTextField field;
  field.setDelegateCustomTextField(&log);
  field.SetEnabled(false);
  field.SetEnabled(true);
  EXPECT_EQ(log.calls, (std::vector<std::string>{"disabled", "enabled"}));

  CustomExpansionText text;
  EXPECT_TRUE(text.testAttribute(Qt::WA_TransparentForMouseEvents));
}

TEST(FlatViews, ScrollPanesKeepTheirSizeWhenTheSplitViewGrows) {
  CustomSplitView split;
  auto* list = new QScrollArea;
  auto* body = new QWidget;
  split.addWidget(list);
  split.addWidget(body);
  split.resize(400, 200);
  split.show();
  RunMainQueue();
  split.setSizes({150, 250});
  // Read back instead of assuming 150, since the splitter may adjust the sizes it is asked for.
  const int listWidth = split.sizes()[0];
  // The split view grows by 200, and all of it should go to the plain widget while the scroll area
  // keeps its width.
  split.resize(600, 200);
  RunMainQueue();
  EXPECT_EQ(split.sizes()[0], listWidth);
  EXPECT_GT(split.sizes()[1], 250);
}

TEST(FlatControlsScreenshot, BorderedTexturedAndPopUpStates) {
  UseQtMainQueue();
  QWidget sheet;
  QPalette dark = sheet.palette();
  dark.setColor(QPalette::Window, QColor(30, 30, 30));
  dark.setColor(QPalette::ButtonText, QColor(230, 230, 230));
  sheet.setPalette(dark);
  sheet.setAutoFillBackground(true);
  auto* row = new QHBoxLayout(&sheet);
  // The row is the sheet's own layout, so adding a control makes it a child of the sheet, which
  // deletes it.
  auto add = [row](QWidget* w) {
    w->setFixedSize(110, 24);
    row->addWidget(w);
  };
  auto* border = new CustomBorderButton;
  border->setText("Bordered");
  add(border);
  auto* hovered = new CustomBorderButton;
  hovered->setText("Pointer over");
  // No Leave follows, so the button keeps its pointer-over grey until the screenshot.
  Enter(hovered);
  add(hovered);
  auto* off = new TexturedButton;
  off->setText("Textured off");
  add(off);
  auto* on = new TexturedButton;
  on->setText("Textured on");
  on->setState(1);
  add(on);
  auto* popUp = new CustomPopUpButton;
  popUp->AddItem("Daylight", 4);
  add(popUp);
  auto* disabled = new CustomPopUpButton;
  disabled->AddItem("Shade", 0x8006);
  disabled->SetEnabled(false);
  add(disabled);
  sheet.show();
  RunMainQueue();
  EXPECT_TRUE(SaveScreenshot(&sheet, "flat_controls"));
}

}  // namespace

namespace {

// A text 16 high in bounds 40 high leaves 24, half of it above. The top moves from 10 to 10 + 12 =
// 22 and the height shrinks from 40 to 28, so the bottom edge stays at 50. The left edge and width
// are untouched.
TEST(VerticallyCenteredText, TheTitleMovesToTheMiddleAndLosesWhatItMoved) {
  const QRectF bounds(0, 10, 100, 40);
  const QRectF title = VerticallyCenteredTitleRect(QRectF(2, 10, 96, 40), bounds, 16);
  EXPECT_EQ(title, QRectF(2, 22, 96, 28));
}

}  // namespace
