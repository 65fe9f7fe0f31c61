// Menus of the toolkit layer: tagged items in submenus of a pop-up, and an item whose face is a view
// that gets the pointer and the keys.
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QTest>

#include "port/appkit/pop_up_button.h"
#include "port/appkit/view_menu_item.h"
#include "ui_shell_support.h"

namespace {

using port::appkit::PopUpButton;
using port::appkit::PopUpItems;
using port::appkit::ViewMenuItem;

struct MenuLog : port::appkit::MenuDelegate {
  std::vector<QMenu*> opened, closed;
  void MenuWillOpen(QMenu* menu) override { opened.push_back(menu); }
  void MenuDidClose(QMenu* menu) override { closed.push_back(menu); }
};

TEST(PopUpSubmenus, PicksInSubmenusSelectTheirTopItemAndReachTheDelegate) {
  PopUpButton p;
  p.AddItem("A", 1);
  QAction* b = p.AddItem("B", 2);
  QMenu* sub = p.AttachSubmenu(b);
  ASSERT_NE(sub, nullptr);
  EXPECT_EQ(p.AttachSubmenu(b), sub) << "an item keeps its submenu";
  EXPECT_EQ(PopUpItems::SupermenuOf(sub), p.Menu());
  EXPECT_EQ(PopUpItems::SupermenuOf(p.Menu()), nullptr);
  QAction* b1 = PopUpItems::AddItemToMenu(sub, "B1", 21);
  QAction* b2 = PopUpItems::AddItemToMenu(sub, "B2", 22);
  QMenu* nested = p.AttachSubmenu(b2);
  EXPECT_EQ(PopUpItems::SupermenuOf(nested), sub);
  QAction* b21 = PopUpItems::AddItemToMenu(nested, "B21", 1LL << 40);

  EXPECT_EQ(p.NumberOfItems(), 2) << "submenu items are not the pop-up's own";
  EXPECT_EQ(p.IndexOfItemWithTag(21), -1);
  EXPECT_EQ(p.ItemWithTagInMenus(21), b1);
  EXPECT_EQ(p.ItemWithTagInMenus(1LL << 40), b21);
  EXPECT_EQ(p.ItemWithTagInMenus(2), b);
  EXPECT_EQ(p.ItemWithTagInMenus(99), nullptr);

  std::vector<std::int64_t> picked;
  p.onItemPicked = [&picked](QAction* item) { picked.push_back(item->data().toLongLong()); };
  for (QAction* item : {b1, b21}) {
    p.SelectItemAtIndex(0);
    item->trigger();
    EXPECT_EQ(p.IndexOfSelectedItem(), 1) << item->text().toStdString();
  }
  EXPECT_EQ(picked, (std::vector<std::int64_t>{21, 1LL << 40}));
  EXPECT_EQ(p.text(), "B") << "the face shows the top item";

  MenuLog log;
  p.SetMenuDelegate(&log);
  p.Open();
  sub->popup(QPoint(0, 0));
  sub->close();
  p.CancelTracking();
  EXPECT_EQ(log.opened, (std::vector<QMenu*>{p.Menu(), sub}));
  EXPECT_EQ(log.closed, (std::vector<QMenu*>{sub, p.Menu()}));
}

TEST(PopUpSubmenus, RemovingTheItemsTakesTheirSubmenusOnceTheLoopTurns) {
  PopUpButton p;
  QPointer<QMenu> sub = p.AttachSubmenu(p.AddItem("B", 2));
  PopUpItems::AddItemToMenu(sub, "B1", 21);
  MenuLog log;
  p.SetMenuDelegate(&log);
  sub->popup(QPoint(0, 0));
  p.RemoveAllItems();
  EXPECT_FALSE(sub.isNull()) << "the submenu may be inside its own signal";
  EXPECT_FALSE(sub->isVisible());
  EXPECT_TRUE(log.closed.empty()) << "a submenu removed with its item tells nothing more";
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(sub.isNull());
  EXPECT_EQ(p.ItemWithTagInMenus(21), nullptr);
}

QListWidget* ThreeRows() {
  auto* list = new QListWidget;
  list->addItems({"one", "two", "three"});
  list->setFixedSize(100, 90);
  return list;
}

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
  Press(&menu, Qt::Key_Down);
  Press(&menu, Qt::Key_Down);
  EXPECT_EQ(list->currentRow(), 2) << "the arrows move the view's selection, not the menu's";
  Press(&menu, Qt::Key_Up);
  EXPECT_EQ(list->currentRow(), 1);
  EXPECT_TRUE(menu.isVisible());
  Press(&menu, Qt::Key_Escape);
  EXPECT_FALSE(menu.isVisible());
  delete item;
  EXPECT_TRUE(alive.isNull()) << "the item owns its view";
}

// Nothing inside the view has had the focus yet: the keys go to the part it names as its proxy.
TEST(ViewMenuItem, KeysGoToTheViewsFocusProxy) {
  QMenu menu;
  auto* view = new QWidget;
  auto* list = ThreeRows();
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
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu, 5000));
  const QRect second = list->visualItemRect(list->item(1));
  QTest::mouseMove(list->viewport(), second.center());
  QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, second.center());
  EXPECT_EQ(list->currentRow(), 1);
  menu.close();
}

}  // namespace
