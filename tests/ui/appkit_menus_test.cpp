// Menus of the toolkit layer: tagged items in submenus of a pop-up, and an item whose face is a view
// that gets the pointer and the keys.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QTest>

#include "port/appkit/pop_up_button.h"
#include "port/appkit/view_menu_item.h"
#include "screenshot.h"
#include "ui_shell_support.h"

namespace {

using port::appkit::PopUpButton;
using port::appkit::PopUpItems;
using port::appkit::ViewMenuItem;

// Keeps the menus in the order they open and close, so a test can check the nesting as well as the
// count.
struct MenuLog : port::appkit::MenuDelegate {
  std::vector<QMenu*> opened, closed;
  void MenuWillOpen(QMenu* menu) override { opened.push_back(menu); }
  void MenuDidClose(QMenu* menu) override { closed.push_back(menu); }
};

TEST(PopUpSubmenus, PicksInSubmenusSelectTheirTopItemAndReachTheDelegate) {
  PopUpButton p;
  p.AddItem("A", 1);
  QAction* b = p.AddItem("B", 2);
  // Builds a menu two levels deep: B holds B1 and B2, and B2 holds B21. The supermenu links lead
  // back from the nested menu to the pop-up's own, which has none above it.
  QMenu* sub = p.AttachSubmenu(b);
  ASSERT_NE(sub, nullptr);
  EXPECT_EQ(p.AttachSubmenu(b), sub) << "an item keeps its submenu";
  EXPECT_EQ(PopUpItems::SupermenuOf(sub), p.Menu());
  EXPECT_EQ(PopUpItems::SupermenuOf(p.Menu()), nullptr);
  QAction* b1 = PopUpItems::AddItemToMenu(sub, "B1", 21);
  QAction* b2 = PopUpItems::AddItemToMenu(sub, "B2", 22);
  QMenu* nested = p.AttachSubmenu(b2);
  EXPECT_EQ(PopUpItems::SupermenuOf(nested), sub);
  // A tag above 32 bits shows that tags keep their full 64-bit value, in the search as well as in
  // the pick.
  QAction* b21 = PopUpItems::AddItemToMenu(nested, "B21", 1LL << 40);

  EXPECT_EQ(p.NumberOfItems(), 2) << "submenu items are not the pop-up's own";
  EXPECT_EQ(p.IndexOfItemWithTag(21), -1);
  // This search goes down through the submenus, where IndexOfItemWithTag looks at the top level
  // alone. It also finds top-level items such as B, and gives null for an unknown tag.
  EXPECT_EQ(p.ItemWithTagInMenus(21), b1);
  EXPECT_EQ(p.ItemWithTagInMenus(1LL << 40), b21);
  EXPECT_EQ(p.ItemWithTagInMenus(2), b);
  EXPECT_EQ(p.ItemWithTagInMenus(99), nullptr);

  std::vector<std::int64_t> picked;
  p.onItemPicked = [&picked](QAction* item) { picked.push_back(item->data().toLongLong()); };
  for (QAction* item : {b1, b21}) {
    // Back to A before each pick, so that B being selected afterwards is the work of this pick and
    // not left from the one before.
    p.SelectItemAtIndex(0);
    item->trigger();
    // The selection is the top item above the picked one: B21 lies two levels down and still
    // selects B at index 1, while onItemPicked receives B21 itself.
    EXPECT_EQ(p.IndexOfSelectedItem(), 1) << item->text().toStdString();
  }
  EXPECT_EQ(picked, (std::vector<std::int64_t>{21, 1LL << 40}));
  EXPECT_EQ(p.text(), "B") << "the face shows the top item";

  MenuLog log;
  // The delegate is set on the pop-up after the submenus were attached, and still hears of them.
  p.SetMenuDelegate(&log);
  p.Open();
  // The submenu is shown and closed by hand while the pop-up's menu is open, so it opens second
  // and closes first; the two logs have opposite orders.
  sub->popup(QPoint(0, 0));
  sub->close();
  p.CancelTracking();
  EXPECT_EQ(log.opened, (std::vector<QMenu*>{p.Menu(), sub}));
  EXPECT_EQ(log.closed, (std::vector<QMenu*>{sub, p.Menu()}));
}

TEST(PopUpSubmenus, RemovingTheItemsTakesTheirSubmenusOnceTheLoopTurns) {
  PopUpButton p;
  // A QPointer turns null when its menu is deleted, so the checks below can ask without touching a
  // dead object.
  QPointer<QMenu> sub = p.AttachSubmenu(p.AddItem("B", 2));
  PopUpItems::AddItemToMenu(sub, "B1", 21);
  MenuLog log;
  p.SetMenuDelegate(&log);
  sub->popup(QPoint(0, 0));
  // The submenu is open at this point. It is hidden at once, but its deletion is put off to the
  // event loop.
  p.RemoveAllItems();
  EXPECT_FALSE(sub.isNull()) << "the submenu may be inside its own signal";
  EXPECT_FALSE(sub->isVisible());
  EXPECT_TRUE(log.closed.empty()) << "a submenu removed with its item tells nothing more";
  // No event loop runs in the test body, so the deferred deletions have to be sent by name here.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(sub.isNull());
  EXPECT_EQ(p.ItemWithTagInMenus(21), nullptr);
}

// The open menu marks the selected item and only it, however the selection came about: picked,
// chosen by the code, added by its title, or an item put into the menu directly.
TEST(PopUpMarks, TheSelectedItemCarriesTheCheckMark) {
  PopUpButton p;
  for (int i = 0; i < 3; ++i) p.AddItem(QString("Item %1").arg(i), i);
  // Gathers the titles of all checked items, so comparing with a list of one title also proves
  // that no other item is marked.
  auto marked = [&p] {
    QStringList on;
    for (QAction* item : p.Menu()->actions())
      if (item->isChecked()) on << item->text();
    return on;
  };
  EXPECT_EQ(marked(), QStringList{"Item 0"}) << "the first item added is the selection";
  ASSERT_TRUE(p.SelectItemWithTag(1));
  p.Open();
  EXPECT_EQ(marked(), QStringList{"Item 1"});
  p.ItemAtIndex(2)->trigger();
  EXPECT_EQ(marked(), QStringList{"Item 2"});
  // Triggering a checkable action toggles it in Qt, so a second pick would clear the mark unless
  // the pop-up set it again.
  p.ItemAtIndex(2)->trigger();
  EXPECT_EQ(marked(), QStringList{"Item 2"}) << "picking the selected item again keeps its mark";
  p.CancelTracking();
  // No item has this title, so it is added at the end and selected, and the mark leaves Item 2.
  p.SetTitle("Added");
  EXPECT_EQ(marked(), QStringList{"Added"});
  // Put in through the menu and not through AddItem, so the pop-up has had no chance to prepare
  // the item before it is selected.
  QAction* direct = p.Menu()->addAction("Direct");
  p.SelectItemAtIndex(p.NumberOfItems() - 1);
  EXPECT_TRUE(direct->isChecked());
  p.Menu()->addSeparator();
  // An index of -1 means no selection; the mark has to be taken from Direct without being given to
  // another item.
  p.SelectItemAtIndex(-1);
  EXPECT_TRUE(marked().isEmpty()) << "no selection, no mark";
}

// A pop-up at the foot of the screen opens its menu upward, and a menu refilled while open stays
// whole on the screen.
TEST(PopUpPlacement, AMenuOpenedAtTheScreensFootStaysWholeOnTheScreen) {
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  QWidget window;
  window.setWindowFlags(Qt::FramelessWindowHint);
  window.resize(240, 60);
  // QRect::bottom() is the last row inside the rectangle, hence the + 1. On a screen with rows 0
  // to 1079 the 60 high window goes to y 1020 and ends on row 1079.
  window.move(screen.left() + 40, screen.bottom() + 1 - window.height());
  auto* p = new PopUpButton(&window);
  // The button ends at 54 of the window's 60 rows, so 6 rows are left below it and a menu of four
  // items cannot fit there.
  p->setGeometry(10, 30, 200, 24);
  window.show();
  for (int i = 0; i < 4; ++i) p->AddItem(QString("Value %1").arg(i), i);
  p->Open();
  QMenu* menu = p->Menu();
  ASSERT_TRUE(menu->isVisible());
  EXPECT_TRUE(screen.contains(menu->geometry())) << "opened at " << menu->geometry().y();
  // The menu's last row may touch the button's top but not cover its face.
  EXPECT_LE(menu->geometry().bottom(), p->mapToGlobal(QPoint(0, 0)).y()) << "opened upward, above the button";
  // The list arrives while the menu is open, as a re-read does.
  for (int i = 4; i < 16; ++i) p->AddItem(QString("Value %1").arg(i), i);
  // The open menu is fitted to its new items from the main queue, so its size and place are
  // checked after the queue has run.
  RunMainQueue();
  // Sixteen items of at least 16 pixels each make 256, more than the menu needed for its first
  // four.
  EXPECT_GE(menu->height(), 16 * 16) << "the menu grew with its items";
  EXPECT_TRUE(screen.contains(menu->geometry())) << "grown to " << menu->geometry().bottom();

  // What a photographer sees: the screen's foot with the window and the menu over it.
  QPixmap shot(screen.size());
  shot.fill(QColor(40, 44, 52));
  {
    // The inner block ends the painter before the pixmap is handed to the label. Places are taken
    // relative to the screen's corner, because the pixmap starts at 0, 0 even if the screen does
    // not.
    QPainter painter(&shot);
    painter.drawPixmap(window.geometry().topLeft() - screen.topLeft(), window.grab());
    painter.drawPixmap(menu->geometry().topLeft() - screen.topLeft(), menu->grab());
  }
  QLabel face;
  face.setPixmap(shot);
  face.setFixedSize(shot.size());  // the whole screen, not the size a label settles on
  EXPECT_TRUE(SaveScreenshot(&face, "pop_up_menu_at_screen_foot"));
  p->CancelTracking();
}

// A list with a fixed height of 90, which the item's height is compared with. The caller passes it
// on to an owner, a ViewMenuItem or a parent widget.
QListWidget* ThreeRows() {
  auto* list = new QListWidget;
  list->addItems({"one", "two", "three"});
  list->setFixedSize(100, 90);
  return list;
}

// Sends only the key press, and sendEvent delivers it before returning, so the effect can be
// checked on the next line. The tests send it to the menu and not to the view, as an open menu is
// what receives the keys.
void Press(QWidget* to, Qt::Key key) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QCoreApplication::sendEvent(to, &press);
}

TEST(ViewMenuItem, TheViewTakesTheMenusKeysAndEscapeStillCloses) {
  QMenu menu;
  QListWidget* list = ThreeRows();
  QPointer<QListWidget> alive = list;
  auto* item = new ViewMenuItem(&menu, list);
  EXPECT_EQ(item->View(), list);
  EXPECT_EQ(menu.actions(), QList<QAction*>{item});
  menu.popup(QPoint(0, 0));
  ASSERT_TRUE(menu.isVisible());
  EXPECT_TRUE(list->isVisible());
  EXPECT_GE(menu.actionGeometry(item).height(), 90) << "the item is as tall as its view";

  list->setCurrentRow(0);
  // Two presses take the list from row 0 over row 1 to row 2, its last row.
  Press(&menu, Qt::Key_Down);
  Press(&menu, Qt::Key_Down);
  EXPECT_EQ(list->currentRow(), 2) << "the arrows move the view's selection, not the menu's";
  Press(&menu, Qt::Key_Up);
  EXPECT_EQ(list->currentRow(), 1);
  EXPECT_TRUE(menu.isVisible());
  // The one key of this test that the menu handles itself; if the view took it as well, the menu
  // could not be closed from the keyboard.
  Press(&menu, Qt::Key_Escape);
  EXPECT_FALSE(menu.isVisible());
  // The view was made with new and is not deleted here, so the null pointer below shows that the
  // item deleted it.
  delete item;
  EXPECT_TRUE(alive.isNull()) << "the item owns its view";
}

// Nothing inside the view has had the focus yet: the keys go to the part it names as its proxy.
TEST(ViewMenuItem, KeysGoToTheViewsFocusProxy) {
  QMenu menu;
  auto* view = new QWidget;
  auto* list = ThreeRows();
  // The list becomes a part of the view, so the menu item knows it only through the focus proxy
  // set below.
  list->setParent(view);
  view->setFixedSize(list->size());
  view->setFocusProxy(list);
  new ViewMenuItem(&menu, view);
  menu.popup(QPoint(0, 0));
  list->setCurrentRow(0);
  Press(&menu, Qt::Key_Down);
  EXPECT_EQ(list->currentRow(), 1);
  menu.close();
}

TEST(ViewMenuItem, ThePointerReachesTheViewInsideTheOpenMenu) {
  QMenu menu;
  QListWidget* list = ThreeRows();
  list->setMouseTracking(true);
  new ViewMenuItem(&menu, list);
  int entered = 0;
  QObject::connect(list, &QListWidget::itemEntered, list, [&entered] { ++entered; });
  menu.popup(QPoint(0, 0));
  // Pointer events are sent once the menu is really on the screen; this waits up to five seconds
  // for that.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu, 5000));
  // visualItemRect gives viewport coordinates, so the move and the click go to the viewport and
  // not to the list itself.
  const QRect second = list->visualItemRect(list->item(1));
  QTest::mouseMove(list->viewport(), second.center());
  QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, second.center());
  // No row was chosen beforehand, so row 1 can only come from the click.
  EXPECT_EQ(list->currentRow(), 1);
  menu.close();
}

}  // namespace
