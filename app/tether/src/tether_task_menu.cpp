/*
 * Keeps the application, camera and view menus in step with the camera, the main window and the
 * on-screen controls. updateMenuState reads the camera once and hands the result to one rule per
 * menu, and camera events queue that same update on the main queue. setMenuEnabled works from the
 * other side: it mirrors a button or slider onto its menu items and binds the control to them.
 * From then on setMenuItemEnabled turns such an item on only if its control is enabled and visible
 * too. The menu actions at the end pass the choice on to the shell or the delegate when there is
 * one.
 */
#include <algorithm>

#include "platform/localized_text.h"
#include "platform/utilities.h"
#include "port/dispatch.h"
#include "tether/tether_task.h"

using namespace menu_tag;

namespace {

constexpr long kComputerPriority = 2;
constexpr long kRestrictedOpenMode = 6;
constexpr long kCameraOpenedEvent = 100;
constexpr long kCameraClosedEvent = 7;
constexpr long kPropertyChangedEvent = 101;
constexpr long kExposureDriveMode = 5;

// Release is refused in these drive modes: the exposure drive and the two unset values.
bool ReleaseBlockedByDriveMode(long driveMode) { return driveMode == kExposureDriveMode || driveMode == 0 || driveMode == -1; }

}  // namespace

// Null when the main menu, the submenu or the item is missing, so callers test the result.
TetherMenuItem* TetherTask::Item(int topTag, int tag) {
  if (!m_mainMenu) return nullptr;
  TetherMenu* submenu = m_mainMenu->Submenu(topTag);
  return submenu ? submenu->ItemWithTag(tag) : nullptr;
}

void TetherTask::ForEachTopItem(bool enabled) {
  if (!m_mainMenu) return;
  for (int tag : m_mainMenu->TopItemTags())
    if (TetherMenuItem* top = m_mainMenu->TopItem(tag)) top->SetEnabled(enabled);
}

void TetherTask::setMenuItemLocalizeName(TetherMenu* submenu, int tag, const char* key) {
  if (!submenu) return;
  if (TetherMenuItem* item = submenu->ItemWithTag(tag)) item->SetTitle(LocalizedText(key));
}

void TetherTask::setMenuLocalizeName(TetherMenu* submenu) {
  if (!submenu || !m_mainMenu) return;
  for (const MenuTitleTable& table : MenuTitleTables()) {
    // The table is found by comparing submenu pointers, as the caller passes no tag. A submenu
    // that no table names keeps its titles.
    if (m_mainMenu->Submenu(table.topTag) != submenu) continue;
    submenu->SetTitle(LocalizedText(table.titleKey));
    for (const MenuTitleRow& row : table.items) setMenuItemLocalizeName(submenu, row.tag, row.key);
    return;
  }
}

// One snapshot serves the whole pass, so the camera rules cannot mix values from two reads.
// Without a shell the window counts as not shown.
void TetherTask::updateMenuState() {
  const bool shown = m_shell && m_shell->isShowProUI();
  const MenuCameraState camera = m_camera ? m_camera->ReadMenuCameraState() : MenuCameraState{};
  setLRPMenuState(shown);
  setCameraMenuState(shown, camera.connected, camera.priorityMode == kComputerPriority, camera);
  setViewMenuState(shown);
}

void TetherTask::setLRPMenuState(bool shown) {
  if (!m_mainMenu) return;
  if (TetherMenuItem* top = m_mainMenu->TopItem(kApplication)) top->SetEnabled(true);
  TetherMenu* submenu = m_mainMenu->Submenu(kApplication);
  setMenuItemEnabled(submenu, kAppShowMainWindow, shown);
  setMenuItemEnabled(submenu, kAppNextScreen, shown);
  // The end item shows only in starting mode 1.
  setMenuItemHidden(submenu, kAppEnd, *StartingModeRetention::GetInstance() != 1);
  setMenuItemHidden(submenu, kAppHidden, true);
}

// Release and AF need computer priority or a camera that integrates priority; the two exposure
// items also need no movie recording and an aeMode other than 1. With priorityMode 2, mediaRecord
// 0 and aeMode 1, release and AF are allowed while both exposure items are off.
void TetherTask::setCameraMenuState(bool shown, bool connected, bool priority, const MenuCameraState& camera) {
  if (!m_mainMenu) return;
  TetherMenuItem* top = m_mainMenu->TopItem(kCamera);
  TetherMenu* submenu = m_mainMenu->Submenu(kCamera);
  // Disabling the top item is enough for the camera menu, whose items keep their own state. The
  // three view tools are switched off one by one, because the View menu's top item follows only
  // the window.
  if (!(shown && connected)) {
    if (top) top->SetEnabled(false);
    setMenuItemHidden(submenu, kCameraPriority, true);
    setDisableViewMenu();
    return;
  }
  if (top) top->SetEnabled(true);
  // Hidden while there is nothing to switch; a camera that switches on its own has no switch here.
  setMenuItemHidden(submenu, kCameraPriority, camera.priorityIntegration);
  const bool release = priority || camera.priorityIntegration;
  const bool exposure = release && camera.mediaRecord == 0 && camera.aeMode != 1;
  setMenuItemEnabled(submenu, kCameraRelease, release);
  setMenuItemEnabled(submenu, kCameraAF, release);
  setMenuItemEnabled(submenu, kCameraEvPlus, exposure);
  setMenuItemEnabled(submenu, kCameraEvMinus, exposure);
  // Comes after the general rule so that it wins: in this open mode the four items go off whatever
  // was worked out above, and the view tools are not turned back on.
  if (camera.openMode == kRestrictedOpenMode) {
    for (int tag : {kCameraRelease, kCameraAF, kCameraEvPlus, kCameraEvMinus}) setMenuItemEnabled(submenu, tag, false);
    setDisableViewMenu();
    return;
  }
  followViewTools();
}

void TetherTask::followViewTools() {
  // A tool button enabled while the window was hidden or before the camera counted as connected
  // left its item off, and the button may not change again: its item reads the button now.
  TetherMenu* submenu = m_mainMenu->Submenu(kView);
  if (!submenu) return;
  for (int tag : {kViewZoomIn, kViewZoomOut, kViewHandTool}) {
    const TetherMenuItem* item = submenu->ItemWithTag(tag);
    // Passing true does not force the item on: setMenuItemEnabled still asks the bound button. An
    // item that has no control yet is left as it is.
    if (item && item->RepresentedControl()) setMenuItemEnabled(submenu, tag, true);
  }
}

void TetherTask::setViewMenuState(bool shown) {
  if (!m_mainMenu) return;
  if (TetherMenuItem* top = m_mainMenu->TopItem(kView)) top->SetEnabled(shown);
}

// The two directions are not mirror images. Enabling works the state out afresh, so items may stay
// off; disabling touches only the top items and leaves those below them unchanged.
void TetherTask::updateAllMenuEnabled(bool enabled) {
  if (enabled)
    updateMenuState();
  else
    ForEachTopItem(false);
}

// Finds the menu rows that carry the control's identifier and copies the enabled state to their
// items. Camera limits can then only take that state away. Controls that are neither buttons nor
// sliders change nothing.
void TetherTask::setMenuEnabled(TetherControl* control, bool enabled) {
  if (!control || !m_mainMenu) return;
  const bool before = control->IsEnabled();
  const MenuCameraState camera = m_camera ? m_camera->ReadMenuCameraState() : MenuCameraState{};
  // The read may wait for a lock, and the main thread's wait runs queued work: a change of the
  // control made meanwhile (and mirrored by its own call) is newer than the one this call tells.
  if (control->IsEnabled() != before) enabled = control->IsEnabled();
  const bool restricted = camera.openMode == kRestrictedOpenMode;
  port::dispatch::SyncOnMainQueue([&] {
    if (control->Kind() == TetherControlKind::Button) {
      // The loop goes on after a match, so one control can drive items in several menus.
      for (const MenuControlRow& row : MenuButtonRows()) {
        if (control->Identifier() != row.identifier) continue;
        TetherMenuItem* item = Item(row.topTag, row.itemTag);
        if (!item) continue;
        // Sets the told value directly, without asking the control bound so far. The checks below
        // pass only false, which switches the item off whatever that control says.
        item->SetEnabled(enabled);
        TetherMenu* submenu = m_mainMenu->Submenu(row.topTag);
        // The release item only: View's Zoom In carries the same tag in its own menu.
        if (row.topTag == kCamera && item->Tag() == kCameraRelease && ReleaseBlockedByDriveMode(camera.driveMode))
          setMenuItemEnabled(submenu, row.itemTag, false);
        if (restricted || !camera.connected) setMenuItemEnabled(submenu, row.itemTag, false);
        // Bound last; later calls of setMenuItemEnabled and followViewTools read this control's
        // state.
        item->SetRepresentedControl(control);
      }
    } else if (control->Kind() == TetherControlKind::Slider) {
      for (const MenuControlRow& row : MenuSliderRows()) {
        if (control->Identifier() != row.identifier) continue;
        TetherMenuItem* item = Item(row.topTag, row.itemTag);
        if (!item) continue;
        item->SetEnabled(enabled);
        // For a slider only the open mode can overrule the told value; drive mode and connection
        // are not considered.
        if (restricted) setMenuItemEnabled(m_mainMenu->Submenu(row.topTag), row.itemTag, false);
        item->SetRepresentedControl(control);
      }
    }
  });
}

void TetherTask::setMenuItemEnabled(TetherMenu* submenu, int tag, bool enabled) {
  if (!submenu) return;
  // The lambda borrows the arguments by reference, which holds only because the call waits for it.
  // setMenuEnabled comes here from inside its own main-queue block, so SyncOnMainQueue must also
  // work when called from the main thread.
  port::dispatch::SyncOnMainQueue([&] {
    TetherMenuItem* item = submenu->ItemWithTag(tag);
    if (!item) return;
    bool on = enabled;
    if (const TetherControl* control = item->RepresentedControl()) {
      const TetherControlKind kind = control->Kind();
      // For a bound button or slider the request and the control must agree: true with a disabled
      // or hidden button gives off, and false gives off in any case. For other items the request
      // alone decides.
      if (kind == TetherControlKind::Button || kind == TetherControlKind::Slider)
        on = enabled && control->IsEnabled() && !control->IsHidden();
    }
    item->SetEnabled(on);
  });
}

void TetherTask::setMenuItemHidden(TetherMenu* submenu, int tag, bool hidden) {
  if (!submenu) return;
  port::dispatch::SyncOnMainQueue([&] {
    if (TetherMenuItem* item = submenu->ItemWithTag(tag)) item->SetHidden(hidden);
  });
}

void TetherTask::setMenuBackupRestoreEnabled(bool enabled) {
  if (!m_mainMenu) return;
  TetherMenu* submenu = m_mainMenu->Submenu(kCamera);
  setMenuItemEnabled(submenu, kCameraBackup, enabled);
  setMenuItemEnabled(submenu, kCameraRestore, enabled);
}

void TetherTask::setDisableViewMenu() {
  if (!m_mainMenu) return;
  TetherMenu* submenu = m_mainMenu->Submenu(kView);
  for (int tag : {kViewZoomIn, kViewZoomOut, kViewHandTool}) setMenuItemEnabled(submenu, tag, false);
}

// An item is shown only if it has a key and its zoom value is offered. With values 1, 5 and 10, an
// item for 5 is shown when it has a key and hidden when it has none; an item for 3 is hidden
// either way.
void TetherTask::setZoomMenuItemHidden(TetherMenu* submenu, int tag, const std::vector<long>& zoomValues,
                                       long zoomValue) {
  if (!submenu) return;
  TetherMenuItem* item = submenu->ItemWithTag(tag);
  if (!item) return;
  const bool offered = std::find(zoomValues.begin(), zoomValues.end(), zoomValue) != zoomValues.end();
  setMenuItemHidden(submenu, tag, item->KeyEquivalent().key.empty() || !offered);
}

// data is the task that finishLaunching registered. The update is posted, not run here, so the
// thread bringing the event does not wait for the main thread or for a camera read.
long TetherTask::TetherTaskMenuCallback(void* /*handle*/, long event, void* data) {
  auto* task = static_cast<TetherTask*>(data);
  // A changed value may be one the camera menu's rule reads (exposure mode, movie, drive mode).
  if (task && (event == kCameraOpenedEvent || event == kCameraClosedEvent || event == kPropertyChangedEvent))
    port::dispatch::MainQueue()->Async([task] { task->updateMenuState(); });
  return 0;
}

void TetherTask::doMenuPreferences() {
  if (m_shell) m_shell->showSetUpMenu();
}
void TetherTask::doMenuAbout() {
  if (m_shell) m_shell->showAbout();
}
void TetherTask::doMenuControlPanel() {
  if (m_shell) m_shell->showLightroomProUI();
}
void TetherTask::doMenuCameraStatus() {
  if (m_shell) m_shell->showLightroomStdUI();
}
void TetherTask::doMenuBackup() {
  if (m_delegate) m_delegate->delegateExecBackup();
}
void TetherTask::doMenuRestore() {
  if (m_delegate) m_delegate->delegateExecRestore();
}
void TetherTask::doMenuTetherEnd() {
  if (m_delegate) m_delegate->delegateTetherEnd();
}
bool TetherTask::isShowSetUpMenu() { return m_shell && m_shell->isShowSetUpMenu(); }

TetherMenu* TetherTask::applicationDockMenu() {
  // The first item's title is looked up again each time the menu is asked for, so it follows the
  // current key and language.
  if (m_dockMenu)
    if (TetherMenuItem* first = m_dockMenu->ItemAt(0)) first->SetTitle(LocalizedText(DockMenuFirstItemKey()));
  return m_dockMenu;
}

bool TetherTask::applicationShouldHandleReopen(bool hasVisibleWindows) {
  // The control panel is opened only when no window is visible; the request counts as handled
  // either way.
  if (!hasVisibleWindows) doMenuControlPanel();
  return true;
}
