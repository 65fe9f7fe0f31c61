// The pop-up fillers, enabling by kind, main-thread blocks and the frame properties.
#include <gtest/gtest.h>

#include <QLabel>
#include <QSignalSpy>
#include <functional>
#include <thread>

#include "camera/device_prop_value.h"
#include "port/appkit/notification_center.h"
#include "shell/ui_utility.h"
#include "ui_shell_support.h"

namespace {

using port::appkit::MenuDelegate;
using port::appkit::PopUpButton;

// Each case gets its own instance, and the shared checks compare its address with the delegate the
// pop-up holds.
struct CountingDelegate : MenuDelegate {
  int opened = 0;
  void MenuWillOpen(QMenu*) override { ++opened; }
};

// Names and values pair up by index, and the value becomes the item's tag: "1/125" at index 1
// carries 125.
const UIUtility::Names kNames{"1/60", "1/125", "1/250"};
const UIUtility::Values kValues{60, 125, 250};

// One row of the table: prepare, which may be null, brings a new pop-up into its starting state,
// fill makes the call under test, and the rest is the state expected afterwards. A selected of -1
// means no selection.
struct FillCase {
  const char* name;
  std::function<void(PopUpButton&, MenuDelegate*)> prepare;
  std::function<void(PopUpButton&, MenuDelegate*)> fill;
  QStringList titles;
  int selected;
  bool enabled;
  bool delegateSet;
};

// Serves as the call under test in the first case and as the starting state of others: three
// items, index 1 selected, the delegate set.
void FillAll(PopUpButton& p, MenuDelegate* d) {
  UIUtility::setCameraValueInfosToPopUpButton(&p, kNames, kValues, "1/125", 125, d);
}

// The closed pop-up's single item, its menu opened.
void OpenHoldingOneItem(PopUpButton& p, MenuDelegate* d) {
  // With no names given and no items yet, the update form shows the current value alone, so the
  // menu opens on "1/125" only. A failing ASSERT returns from this helper, not from the test, so
  // the case would still go on to its fill.
  UIUtility::setCameraValueInfosToPopUpButtonForUpdate(&p, {}, kValues, "1/125", 125, d);
  p.Open();
  ASSERT_TRUE(p.IsMenuOpen());
}

TEST(UIUtilityFillers, EachFormLeavesTheItemsSelectionAndEnabling) {
  // The close case leaves its work on the main queue, so the queue must be installed before the
  // table runs.
  UseQtMainQueue();
  const FillCase cases[] = {
      {"filled by tag", nullptr, FillAll, {"1/60", "1/125", "1/250"}, 1, true, true},
      {"kept when the tags match, selected by title",
       [](PopUpButton& p, MenuDelegate* d) { FillAll(p, d); },
       [](PopUpButton& p, MenuDelegate*) {
         // The same item pointer before and after shows that matching tags 60, 125, 250 keep the
         // items, while the selection moves from 1 to 2. This call passes no delegate, and the one
         // set by the first fill is still expected.
         QAction* first = p.ItemAtIndex(0);
         UIUtility::setCameraValueInfosToPopUpButton(&p, kNames, kValues, "1/250", 250);
         EXPECT_EQ(p.ItemAtIndex(0), first) << "the items stay";
       },
       {"1/60", "1/125", "1/250"}, 2, true, true},
      {"empty current: no items, disabled",
       [](PopUpButton& p, MenuDelegate* d) { FillAll(p, d); },
       [](PopUpButton& p, MenuDelegate* d) {
         // The tag 500 in place of 250 stops the old items from being kept. The empty current
         // title then leaves the pop-up without items, although 500 is among the values.
         UIUtility::setCameraValueInfosToPopUpButton(&p, kNames, {60, 125, 500}, "", 500, d);
       },
       {}, -1, false, true},
      {"no names: the current value alone, disabled", nullptr,
       [](PopUpButton& p, MenuDelegate* d) { UIUtility::setCameraValueInfosToPopUpButton(&p, {}, {}, "1/8", 8, d); },
       {"1/8"}, 0, false, true},
      {"empty names skipped, selection by tag",
       nullptr,
       [](PopUpButton& p, MenuDelegate* d) {
         // The empty second name drops out together with its value 2, so "C" sits at index 1 and
         // not at its list position 2. Its tag 3 still finds it.
         UIUtility::setCameraValueInfosToPopUpButton(&p, {"A", "", "C"}, {1, 2, 3}, "C", 3, d);
       },
       {"A", "C"}, 1, true, true},
      {"every name an item without a delegate", nullptr,
       [](PopUpButton& p, MenuDelegate*) {
         // The same input as the case above, without a delegate: the empty title stays as an item
         // and "C" keeps index 2.
         UIUtility::setCameraValueInfosToPopUpButton(&p, {"A", "", "C"}, {1, 2, 3}, "C", 3);
       },
       {"A", "", "C"}, 2, true, false},
      {"names past the values make no item", nullptr,
       [](PopUpButton& p, MenuDelegate* d) {
         // "C" has no value to pair with, so the shorter list sets the number of items.
         UIUtility::setCameraValueInfosToPopUpButton(&p, {"A", "B", "C"}, {1, 2}, "B", 2, d);
       },
       {"A", "B"}, 1, true, true},
      {"update: the value among the items is selected",
       [](PopUpButton& p, MenuDelegate* d) { FillAll(p, d); },
       [](PopUpButton& p, MenuDelegate* d) {
         UIUtility::setCameraValueInfosToPopUpButtonForUpdate(&p, {}, kValues, "1/250", 250, d);
       },
       {"1/60", "1/125", "1/250"}, 2, true, true},
      {"update: a title not among the items is added",
       [](PopUpButton& p, MenuDelegate* d) { FillAll(p, d); },
       [](PopUpButton& p, MenuDelegate* d) {
         // 125 is offered and already among the tags, but no item has this title, so the three
         // items stay and a fourth at index 3 is selected.
         UIUtility::setCameraValueInfosToPopUpButtonForUpdate(&p, {}, kValues, "1/125 (set)", 125, d);
       },
       {"1/60", "1/125", "1/250", "1/125 (set)"}, 3, true, true},
      {"update: a value not offered shows alone, disabled",
       [](PopUpButton& p, MenuDelegate* d) { FillAll(p, d); },
       [](PopUpButton& p, MenuDelegate* d) {
         // 4000 is not in kValues, so the three items give way to this one, which can't be opened
         // to choose from.
         UIUtility::setCameraValueInfosToPopUpButtonForUpdate(&p, {}, kValues, "1/4000", 4000, d);
       },
       {"1/4000"}, 0, false, true},
      {"update: a value offered but not shown replaces the items, enabled",
       [](PopUpButton& p, MenuDelegate* d) {
         // Starting from a pop-up that holds only "1/60", the next value 250 is offered but has no
         // item, so it replaces the single one instead of joining it.
         UIUtility::setCameraValueInfosToPopUpButtonForUpdate(&p, {}, kValues, "1/60", 60, d);
       },
       [](PopUpButton& p, MenuDelegate* d) {
         UIUtility::setCameraValueInfosToPopUpButtonForUpdate(&p, {}, kValues, "1/250", 250, d);
       },
       {"1/250"}, 0, true, true},
      {"fill while open keeps the menu open",
       OpenHoldingOneItem,
       [](PopUpButton& p, MenuDelegate* d) {
         // Taken before the fill so that the same menu object can be recognised afterwards; a new
         // menu would close the one under the mouse.
         QMenu* menu = p.Menu();
         UIUtility::setCameraValueInfosToPopUpButtonOfDescriptor(&p, kNames, kValues, "1/125", 125, d);
         EXPECT_EQ(p.Menu(), menu) << "the open menu is refilled, not replaced";
         EXPECT_TRUE(p.IsMenuOpen());
         p.CancelTracking();
       },
       {"1/60", "1/125", "1/250"}, 1, true, true},
      // The value changed as the menu opened, before its list came: it stays under the mouse.
      {"update of an open menu to a value offered keeps it open",
       OpenHoldingOneItem,
       [](PopUpButton& p, MenuDelegate* d) {
         UIUtility::setCameraValueInfosToPopUpButtonForUpdate(&p, {}, kValues, "1/250", 250, d);
         EXPECT_TRUE(p.IsMenuOpen());
         p.CancelTracking();
       },
       {"1/250"}, 0, true, true},
      {"update of an open menu to a value not offered closes it",
       OpenHoldingOneItem,
       [](PopUpButton& p, MenuDelegate* d) {
         // No CancelTracking is needed here, since the update itself has ended the tracking.
         UIUtility::setCameraValueInfosToPopUpButtonForUpdate(&p, {}, kValues, "1/4000", 4000, d);
         EXPECT_FALSE(p.IsMenuOpen());
       },
       {"1/4000"}, 0, false, true},
      {"close shrinks to the selected item, later",
       [](PopUpButton& p, MenuDelegate* d) { FillAll(p, d); },
       [](PopUpButton& p, MenuDelegate* d) {
         UIUtility::setCameraValueInfosToPopUpButtonForClose(&p, d);
         // The shrink is only queued by the call: the count is still 3 here and becomes 1 once
         // RunMainQueue has run the block.
         EXPECT_EQ(p.NumberOfItems(), 3) << "nothing happens before the main queue runs";
         RunMainQueue();
       },
       {"1/125"}, 0, true, true},
  };
  for (const FillCase& c : cases) {
    SCOPED_TRACE(c.name);
    PopUpButton popUp;
    CountingDelegate delegate;
    // A null prepare makes an empty std::function, and calling that would throw.
    if (c.prepare) c.prepare(popUp, &delegate);
    c.fill(popUp, &delegate);
    EXPECT_EQ(Titles(popUp), c.titles);
    EXPECT_EQ(popUp.IndexOfSelectedItem(), c.selected);
    EXPECT_EQ(popUp.isEnabled(), c.enabled);
    EXPECT_EQ(popUp.GetMenuDelegate() == &delegate, c.delegateSet);
    // Cases that end without a "1/125" item, such as the one left with "1/4000", have no tag to
    // check.
    const int shown = popUp.IndexOfItemWithTitle("1/125");
    if (shown >= 0) {
      EXPECT_EQ(popUp.TagOfItem(shown), 125);
    }
  }
}

TEST(UIUtilityFillers, PlainRebuildSelectsByTitleAndAnEmptyPopUpStaysDisabled) {
  PopUpButton popUp;
  // This form takes no current number, so the title alone picks index 2.
  UIUtility::setCameraInfosToPopUpButton(&popUp, kNames, kValues, "1/250");
  EXPECT_EQ(Titles(popUp), QStringList({"1/60", "1/125", "1/250"}));
  EXPECT_EQ(popUp.IndexOfSelectedItem(), 2);
  EXPECT_TRUE(popUp.isEnabled());

  UIUtility::setCameraInfosToPopUpButton(&popUp, {}, {}, "1/250");
  EXPECT_EQ(popUp.NumberOfItems(), 0);
  EXPECT_FALSE(popUp.isEnabled());
  // Asks for enabling explicitly, to show that the missing items outweigh the request.
  UIUtility::setEnableWithUITarget(true, &popUp);
  EXPECT_FALSE(popUp.isEnabled()) << "a pop-up without items is never enabled";
}

TEST(UIUtilityFillers, TheCellFormEnablesItemsWithTheAction) {
  port::appkit::PopUpButtonCell cell;
  std::int64_t picked = 0;
  // The action receives the chosen item, whose data holds the camera value, so triggering index 2
  // hands over 250 and also moves the selection there from 0.
  UIUtility::setCameraValueInfosToPopUpButtonCell(&cell, kNames, kValues, "1/60", 60,
                                                  [&picked](QAction* item) { picked = item->data().toLongLong(); });
  EXPECT_EQ(Titles(cell), QStringList({"1/60", "1/125", "1/250"}));
  EXPECT_EQ(cell.IndexOfSelectedItem(), 0);
  EXPECT_TRUE(cell.IsEnabled());
  cell.ItemAtIndex(2)->trigger();
  EXPECT_EQ(picked, 250);
  EXPECT_EQ(cell.IndexOfSelectedItem(), 2);

  UIUtility::setCameraValueInfosToPopUpButtonCell(&cell, {}, {}, "", 0, nullptr);
  EXPECT_FALSE(cell.IsEnabled());
}

TEST(UIUtilityEnabling, SlidersPostTheNotificationAndEveryControlReachesTheMenuHook) {
  std::vector<std::pair<QWidget*, bool>> hooked;
  // The hook captures a local vector, so it must be taken out again before the test returns.
  port::appkit::SetMenuEnabledHook([&hooked](QWidget* control, bool on) { hooked.emplace_back(control, on); });
  port::appkit::Slider slider;
  port::appkit::Button button;
  QLabel other;
  QSignalSpy posted(&port::appkit::NotificationCenter::Default(), &port::appkit::NotificationCenter::Posted);

  UIUtility::setEnableWithUITarget(false, &slider);
  UIUtility::setEnableWithUITarget(false, &button);
  UIUtility::setEnableWithUITarget(false, &other);
  EXPECT_FALSE(slider.isEnabled());
  EXPECT_FALSE(button.isEnabled());
  EXPECT_TRUE(other.isEnabled()) << "other objects are left alone";
  // Of the three calls only the slider's posts. The signal's arguments are the name, the object
  // and a map with the new state.
  ASSERT_EQ(posted.count(), 1);
  EXPECT_EQ(posted[0][0].toString(), "UIUtilityDidSetEnable");
  EXPECT_EQ(posted[0][1].value<QObject*>(), &slider);
  EXPECT_EQ(posted[0][2].toMap().value("enabled"), QVariant(false));
  // The hook saw the slider and the button in call order, and not the label, which is neither.
  ASSERT_EQ(hooked.size(), 2u);
  EXPECT_EQ(hooked[0], std::make_pair(static_cast<QWidget*>(&slider), false));
  EXPECT_EQ(hooked[1], std::make_pair(static_cast<QWidget*>(&button), false));
  port::appkit::SetMenuEnabledHook(nullptr);
}

TEST(UIUtilityBlocks, RunsInlineOnTheMainThreadAndWaitsFromOthers) {
  UseQtMainQueue();
  bool ran = false;
  UIUtility::performBlockOnMainThread([&ran] { ran = true; }, false);
  EXPECT_TRUE(ran) << "on the main thread the block runs before the call returns";
  UIUtility::performBlockOnMainThread(nullptr, true);  // an empty block is skipped

  // A default id equals no running thread, so the comparison at the end also proves that the block
  // ran.
  std::thread::id ranOn;
  std::atomic<bool> done{false};
  std::thread other([&] {
    UIUtility::performBlockOnMainThread([&ranOn] { ranOn = std::this_thread::get_id(); }, true);
    done = true;
  });
  while (!done) RunMainQueue();
  // The main thread has to keep turning its queue until done is set. Joining first would deadlock,
  // because the other thread waits for a block that only this thread can run.
  other.join();
  EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST(UIUtilityFrames, NoCameraGivesMinusOnesAndMaskOne) {
  // A null reader stands for no camera: all eight numbers of both frames are then -1.
  UIUtility::SetDevicePropReader(nullptr);
  for (const UIUtilityFrame& frame : {UIUtility::getCropAreaFrame(), UIUtility::getMaskSettingFrame()})
    for (std::int64_t v : frame.value) EXPECT_EQ(v, -1);
  EXPECT_EQ(UIUtility::getMaskSettingValue(), 1);
}

TEST(UIUtilityFrames, ReportedValuesAreCopiedAndTheMaskDrawnInWhite) {
  // The map arrives with the wanted keys in it, and the reader fills in the entries it finds, so
  // one reader serves all three getters.
  UIUtility::SetDevicePropReader([](DevicePropMap* map) {
    for (auto& [key, value] : *map) {
      if (key == "CropAreaFrameInfo") {
        SDK_CropAreaFrameInfo crop{{1, 2, 3, 4, 5, 6, 7, 8}};
        value = crop;
      } else if (key == "TransparentFrameInfo") {
        SDK_TransparentFrameInfo mask{{10, 20, 30, 40, 128}};
        value = mask;
      } else if (key == "MaskSetting") {
        value.setLogValue(0);
      }
      value.m_lStatus = 0;
    }
  });
  EXPECT_EQ(UIUtility::getCropAreaFrame().value, (std::array<std::int64_t, 8>{1, 2, 3, 4, 5, 6, 7, 8}));
  // The first four mask numbers keep their places, 255 three times fills slots 4 to 6, and the
  // fifth number, 128, moves to slot 7.
  EXPECT_EQ(UIUtility::getMaskSettingFrame().value, (std::array<std::int64_t, 8>{10, 20, 30, 40, 255, 255, 255, 128}));
  // 0 differs from the 1 given without a camera, so it must come from the reader.
  EXPECT_EQ(UIUtility::getMaskSettingValue(), 0);

  // A value of the wrong kind counts as not reported.
  UIUtility::SetDevicePropReader([](DevicePropMap* map) {
    for (auto& entry : *map) {
      // Every entry becomes a plain number with status 0, so only the kind differs from a good
      // report: the crop frame needs its struct and falls back to -1, while the mask setting is a
      // plain number and reads 7.
      entry.second.setLogValue(7);
      entry.second.m_lStatus = 0;
    }
  });
  EXPECT_EQ(UIUtility::getCropAreaFrame().value[0], -1);
  EXPECT_EQ(UIUtility::getMaskSettingValue(), 7);
  // The reader stays set between calls, so it is cleared to keep these values out of later tests.
  UIUtility::SetDevicePropReader(nullptr);
}

}  // namespace
