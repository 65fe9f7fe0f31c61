// The white-balance pop-up's menu: its fillers, the colour-temperature submenu (a plain list of
// temperatures, or the hover-preview list when built on opening), the previews and the choice from the
// list, and the undo of previews when the menu closes without a choice. Camera reads and writes run
// on global queues, menu changes on the main queue; each write sends the mode before the temperature.
#include <QMenu>
#include <algorithm>

#include "camctl/camera_controls_view.h"
#include "panel_lists.h"
#include "camctl/camera_panel_buttons.h"
#include "camctl/wb_color_temp_list_view.h"
#include "camera/kv_camera.h"
#include "controllers/kvt_ctrl_camera.h"
#include "platform/debuglog.h"
#include "port/appkit/view_menu_item.h"
#include "shell/ui_utility.h"
#include "ui/texts.h"

namespace {

// The entry with this tag is the one that gets a submenu, and the mode sent ahead of each
// temperature.
constexpr long kWBColorTemp = 0x8007;
// When the refresh of "WBMode" answers this, an opening menu keeps the entries it has.
constexpr long kCameraBusy = 0x1006;
constexpr long kComputerPriority = 2;

using PopUp = port::appkit::PopUpButton;
using namespace camctl_lists;
QString ColorTempName() { return ui::Text("KVCamera_WBMode_COLORTEMP"); }

// The list of temperatures as the camera names them.
struct Temperatures {
  // Names and values run in parallel: index k in both is the same temperature. Readers stop at
  // Common() of the two, so k is valid in either list.
  Names names;
  Values values;
  std::string current;
};

// Makes three camera calls, so it is called from Background jobs only and its result is carried to
// the main queue by value.
Temperatures ReadTemperatures(KVTCtrlCamera& c) {
  return {c.GetWBColorTempDeviceCapNames(), c.GetWBColorTempDeviceCapValues(), c.GetWBColorTempStr()};
}

}  // namespace

void CameraControlsView::setCameraInfosToPopUpButtonWhiteBalance(PopUp* popUp, const Names& names,
                                                                  const Values& values, const std::string& current,
                                                                  bool isPopUpOpen) {
  // Each filler takes a new number, and its posted result is dropped if the number has moved on.
  // If fill 5 is still reading when fill 6 starts, the result of 5 returns early and cannot add
  // entries to the list of 6.
  const std::uint64_t fill = ++wbFillGeneration_;
  popUp->RemoveAllItems();
  const QString currentTitle = Q(current);
  if (names.empty()) {
    if (currentTitle == ColorTempName()) {
      // The mode's name alone would not tell the temperature, so its text is read from the camera
      // and added later. Until that post runs, the emptied pop-up has no entry.
      Background([fill](KVTCtrlCamera& c, const ViewPoster& post) {
        const std::string text = c.GetWBColorTempStr();
        post([fill, text](CameraControlsView& view) {
          if (fill != view.wbFillGeneration_) return;
          view.popBtnWhitebalance->AddItem(Q(text));
          view.popBtnWhitebalance->SelectItemAtIndex(0);
        });
      });
    } else {
      popUp->AddItem(currentTitle);
    }
    popUp->SelectItemAtIndex(0);
    popUp->SetEnabled(false);
    return;
  }
  const std::size_t n = Common(names, values);
  for (std::size_t i = 0; i < n; ++i) {
    if (values[i] != kWBColorTemp) {
      popUp->AddItem(Q(names[i]), values[i]);
      continue;
    }
    // The temperatures are read off the main thread, so this item comes last whatever its place.
    Background([fill, modeName = names[i], current, isPopUpOpen](KVTCtrlCamera& c, const ViewPoster& post) {
      const Temperatures t = ReadTemperatures(c);
      post([fill, modeName, current, isPopUpOpen, t](CameraControlsView& view) {
        if (fill != view.wbFillGeneration_) return;
        PopUp* p = view.popBtnWhitebalance;
        QAction* parent = p->AddItem(QString(), kWBColorTemp);
        const bool colorTempMode = Q(current) == ColorTempName();
        // Without temperatures the entry still appears, as a plain item with no submenu.
        if (!t.names.empty()) {
          QMenu* submenu = p->AttachSubmenu(parent);
          const std::size_t count = Common(t.names, t.values);
          for (std::size_t k = 0; k < count; ++k) {
            QAction* item = PopUp::AddItemToMenu(submenu, Q(t.names[k]), t.values[k]);
            item->setCheckable(true);
            const bool on = colorTempMode && t.names[k] == t.current;
            item->setChecked(on);
            // With the colour-temperature mode current and "5000K" the camera's text, the parent
            // entry reads "5000K" as well as the submenu item being checked.
            if (on) parent->setText(Q(t.current));
          }
        }
        // An open menu shows the mode's name rather than the temperature: the text is cleared here
        // and the next line fills it in. That line also titles the entry when no temperature
        // matched.
        if (isPopUpOpen) parent->setText(QString());
        if (parent->text().isEmpty()) parent->setText(Q(modeName));
        if (parent->text() == Q(current)) p->SelectItemWithTag(kWBColorTemp);
      });
    });
  }
  // The item titled with the current mode, wherever the colour-temperature entry sits in the list.
  popUp->SelectItemWithTitle(currentTitle);
  popUp->SetEnabled(isCtrlEnable);
}

// Handles a choice from the plain submenu. The temperature is taken from the item's data here, on
// the main thread, so the job needs only a number and not a menu item that a refill may remove.
void CameraControlsView::SetSubMenuColorTempSetting(QAction* item) {
  if (!item) return;
  const long temperature = static_cast<long>(item->data().toLongLong());
  debugmsg("SetSubMenuColorTempSetting:%ld", temperature);
  if (QAction* selected = popBtnWhitebalance->SelectedItem()) selected->setText(item->text());
  popBtnWhitebalance->SelectItemAtIndex(popBtnWhitebalance->IndexOfSelectedItem());
  Background([temperature](KVTCtrlCamera& c, const ViewPoster&) {
    c.SetWBMode(kWBColorTemp);
    c.SetWBColorTemp(temperature);
  });
}

void CameraControlsView::updateMenuForWB(long value, const QString& title) {
  // Once the opened menu has its hover list, refreshes are ignored until it closes; a refill would
  // replace the list in use and lose the committed values the undo needs.
  if (isWBHoverShow) return;
  // -1 means "not known". applyMenuForWB() sets these only on a match, so stale values must go
  // first.
  WBHoverValue = WBCurrentValue = WBColorTempCurrentValue = -1;
  const std::uint64_t fill = ++wbFillGeneration_;
  Background([fill, value, title](KVTCtrlCamera& c, const ViewPoster& post) {
    const Names names = c.GetWBModeDeviceCapNames();
    const Values values = c.GetWBModeDeviceCapValues();
    const Temperatures t = ReadTemperatures(c);
    post([fill, value, title, names, values, t](CameraControlsView& view) {
      if (fill != view.wbFillGeneration_) return;
      view.applyMenuForWB(value, title, names, values, t.names, t.values);
    });
  });
}

// Rebuilds the list from data already read, on the main queue. The value and title are those of
// the entry selected before the rebuild; they serve to find the committed mode and temperature
// again.
void CameraControlsView::applyMenuForWB(long value, const QString& title, const Names& names, const Values& values,
                                        const Names& tempNames, const Values& tempValues) {
  PopUp* p = popBtnWhitebalance;
  if (names.empty()) {
    if (value != kWBColorTemp) p->AddItem(title);
    p->SelectItemAtIndex(0);
    p->SetEnabled(false);
    return;
  }
  p->RemoveAllItems();
  const std::size_t n = Common(names, values);
  for (std::size_t i = 0; i < n; ++i) {
    if (values[i] != kWBColorTemp) {
      if (!names[i].empty()) p->AddItem(Q(names[i]), values[i]);
      continue;
    }
    std::vector<WBColorTempValueInfo> data;
    const std::size_t count = Common(tempNames, tempValues);
    QString itemTitle = Q(names[i]);
    for (std::size_t k = 0; k < count; ++k) {
      data.push_back({Q(tempNames[k]), tempValues[k]});
      // The selected title identifies the temperature. With title "5000K" and a matching entry of
      // value 5000, committed and hovered values both become 5000 and the parent entry keeps
      // "5000K". They start equal so that closing without a hover sends nothing.
      if (value == kWBColorTemp && Q(tempNames[k]) == title) {
        WBCurrentValue = kWBColorTemp;
        WBColorTempCurrentValue = WBHoverValue = tempValues[k];
        itemTitle = title;
      }
    }
    QAction* item = p->AddItem(itemTitle, kWBColorTemp);
    if (data.empty()) continue;
    // The member tracks one list at a time, so the previous one is let go before the new one takes
    // its place.
    releaseColorTempListView();
    auto* list = new WBColorTempListView(QRect(0, 0, 100, 200), std::move(data));
    list->SetCurrentValue(WBColorTempCurrentValue);
    list->setDelegate(this);
    QMenu* submenu = p->AttachSubmenu(item);
    new port::appkit::ViewMenuItem(submenu, list);
    wbColorTempListView = list;
    // Holds at this point only if a temperature matched the title above, so there is a current row
    // to scroll to.
    if (WBCurrentValue == kWBColorTemp) list->scrollRowToVisible();
  }
  // Searches only the first n values, the ones the loop above went through.
  if (std::find(values.begin(), values.begin() + static_cast<long>(n), value) != values.begin() + static_cast<long>(n)) {
    WBCurrentValue = value;
    p->SelectItemWithTag(value);
  } else if (std::find(tempValues.begin(), tempValues.end(), value) != tempValues.end()) {
    // The value is itself a temperature, not a mode: 5000 found among the temperatures selects the
    // colour-temperature entry.
    p->SelectItemWithTag(kWBColorTemp);
  }
  p->SetEnabled(isCtrlEnable);
}

void CameraControlsView::releaseColorTempListView() {
  if (!wbColorTempListView) return;
  // Deletion is deferred, so the list lives on for a while. Detaching the delegate and stopping
  // the timer first keeps it from calling the panel in that time.
  wbColorTempListView->setDelegate(nullptr);
  wbColorTempListView->cancelTimer();
  // Its own click may be what closes the menu: it goes once the loop has turned.
  if (QWidget* holder = wbColorTempListView.data()) holder->deleteLater();
  // Clearing the pointer makes a second release return at once.
  wbColorTempListView = nullptr;
}

// Serves both hover and click. Both write to the camera, but a hover changes only WBHoverValue;
// the committed values stay as the record to go back to. With 5000 committed, hovering 5600 leaves
// 5000 in WBColorTempCurrentValue, and closing the menu sends 5000 again.
void CameraControlsView::SetWBColorTempValue(const WBColorTempValueInfo& info, bool hover) {
  const long temperature = static_cast<long>(info.value);
  debugmsg("Set Hover Value %ld", temperature);
  Background([temperature](KVTCtrlCamera& c, const ViewPoster&) {
    c.SetWBMode(kWBColorTemp);
    c.SetWBColorTemp(temperature);
  });
  WBHoverValue = temperature;
  if (hover) return;
  const int index = popBtnWhitebalance->IndexOfItemWithTag(kWBColorTemp);
  if (index >= 0) {
    popBtnWhitebalance->ItemAtIndex(index)->setText(info.title);
    popBtnWhitebalance->SelectItemAtIndex(index);
  }
  // Committed before tracking is cancelled: the close that follows runs undoWBPreview(), which
  // must find hover and committed equal or it would revert the choice just made.
  WBCurrentValue = kWBColorTemp;
  WBColorTempCurrentValue = temperature;
  popBtnWhitebalance->CancelTracking();
}

// Either condition is enough to allow previews; without a camera object the answer is no.
bool CameraControlsView::canHoverWBColorTempValue() {
  CKVCamera* kv = CKVCamera::GetInstance();
  return kv && (kv->GetAppCameraPriorityMode(0, 0) == kComputerPriority || kv->IsLiveviewSeanlessSupport());
}

// Sends the committed setting again if a preview replaced it. The submenu's close asks for the
// entry's title to be restored too; the menu's close does not. A missing entry leaves only the
// title untouched.
void CameraControlsView::undoWBPreview(bool retitle) {
  const int index = popBtnWhitebalance->IndexOfItemWithTag(kWBColorTemp);
  QAction* item = retitle && index >= 0 ? popBtnWhitebalance->ItemAtIndex(index) : nullptr;
  if (WBCurrentValue == kWBColorTemp) {
    if (WBHoverValue == WBColorTempCurrentValue) return;
    const long committed = WBColorTempCurrentValue;
    debugmsg("menuDidClose WBColorTemp:%ld", committed);
    Background([committed](KVTCtrlCamera& c, const ViewPoster&) {
      c.SetWBMode(kWBColorTemp);
      c.SetWBColorTemp(committed);
    });
    // The camera is back at the committed value: a second close (submenu, then menu) sends nothing.
    WBHoverValue = committed;
    if (item) item->setText(QString("%1K").arg(committed));
    return;
  }
  if (WBHoverValue == -1) return;
  const long committed = WBCurrentValue;
  // Cleared before the camera write is queued, so the next close returns at the check above
  // instead of sending the mode twice.
  WBHoverValue = -1;
  // No committed mode is known (the camera's mode is not in its list): nothing to send back.
  if (committed == -1) return;
  debugmsg("menuDidClose WBMode:%ld", committed);
  Background([committed](KVTCtrlCamera& c, const ViewPoster&) { c.SetWBMode(committed); });
  if (item) item->setText(ColorTempName());
}

void CameraControlsView::DidCloseWBColorTempMenu() {
  // The timer stops before the undo, so nothing it would still trigger can follow the committed
  // value to the camera.
  if (wbColorTempListView) wbColorTempListView->cancelTimer();
  undoWBPreview(true);
}

void CameraControlsView::openWhiteBalanceMenu() {
  PopUp* p = popBtnWhitebalance;
  // Repeated clicks are harmless to an open menu, and a disabled or empty pop-up does not open.
  if (!p->isEnabled() || p->IsMenuOpen() || p->NumberOfItems() == 0) return;
  // Everything the job needs from the pop-up is read here, as widgets belong to the main thread.
  const int itemCount = p->NumberOfItems();
  QAction* selected = p->SelectedItem();
  const long tag = selected ? static_cast<long>(selected->data().toLongLong()) : 0;
  const QString title = selected ? selected->text() : QString();
  const std::uint64_t fill = ++wbFillGeneration_;
  // The same reads the opening makes, done before the menu shows: a menu that grew from one item to
  // all of them while open would run off the screen where it stood.
  Background([itemCount, tag, title, fill](KVTCtrlCamera& c, const ViewPoster& post) {
    CKVCamera* kv = CKVCamera::GetInstance();
    bool keep = false;
    if (kv && kv->IsUseCameraCapInfoSupport()) {
      const long modes = c.UpdateCameraCapsInfoIsControlCamera("WBMode");
      c.UpdateCameraCapsInfoIsControlCamera("WBColorTemp");
      keep = modes == kCameraBusy && itemCount > 0;
    }
    Names names;
    Values values;
    Temperatures t;
    if (!keep) {
      names = c.GetWBModeDeviceCapNames();
      values = c.GetWBModeDeviceCapValues();
      t = ReadTemperatures(c);
    }
    post([keep, tag, title, fill, names, values, t](CameraControlsView& view) {
      // Of two quick clicks only the later one opens the menu, and a menu opened meanwhile by
      // another route is not refilled under the pointer.
      if (fill != view.wbFillGeneration_ || view.popBtnWhitebalance->IsMenuOpen()) return;
      if (!keep) {
        view.WBHoverValue = view.WBCurrentValue = view.WBColorTempCurrentValue = -1;
        view.applyMenuForWB(tag, title, names, values, t.names, t.values);
      }
      // The mark tells wbMenuWillOpen() that the reading is done. It is cleared after Open(), so
      // an opening by another route does its own reading.
      view.wbOpening_ = keep ? WBOpening::kKept : WBOpening::kFilled;
      view.popBtnWhitebalance->Open();
      view.wbOpening_ = WBOpening::kNone;
    });
  });
}

void CameraControlsView::wbMenuWillOpen() {
  if (wbOpening_ != WBOpening::kNone) {
    // Filled already for this opening (or kept while the camera was busy).
    isWBHoverShow = wbOpening_ == WBOpening::kFilled;
    return;
  }
  const int itemCount = popBtnWhitebalance->NumberOfItems();
  QAction* selected = popBtnWhitebalance->SelectedItem();
  const long tag = selected ? static_cast<long>(selected->data().toLongLong()) : 0;
  const QString title = selected ? selected->text() : QString();
  Background([itemCount, tag, title](KVTCtrlCamera& c, const ViewPoster& post) {
    CKVCamera* kv = CKVCamera::GetInstance();
    if (kv && kv->IsUseCameraCapInfoSupport()) {
      const long modes = c.UpdateCameraCapsInfoIsControlCamera("WBMode");
      c.UpdateCameraCapsInfoIsControlCamera("WBColorTemp");
      // Nothing is posted, so the menu stays as it was and refreshes remain allowed.
      if (modes == kCameraBusy && itemCount > 0) return;
    }
    post([tag, title](CameraControlsView& view) {
      // Must come before the flag is set, since updateMenuForWB() returns at once when it is true.
      view.updateMenuForWB(tag, title);
      view.isWBHoverShow = true;
    });
  });
}

void CameraControlsView::wbMenuDidClose() {
  CKVCamera* kv = CKVCamera::GetInstance();
  if (kv && kv->IsUseCameraCapInfoSupport()) {
    UIUtility::setCameraValueInfosToPopUpButtonForClose(popBtnWhitebalance, this);
    isWBHoverShow = false;
    return;
  }
  releaseColorTempListView();
  // Lets updateMenuForWB() work again; the branch above does the same.
  isWBHoverShow = false;
  undoWBPreview(false);
}
