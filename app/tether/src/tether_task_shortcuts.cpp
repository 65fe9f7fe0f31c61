#include "controllers/liveview/zoom_step.h"
#include "platform/debuglog.h"
#include "tether/tether_task.h"

namespace {
constexpr ShortcutFunction kReleaseMenuFunction = 0;
}  // namespace

void TetherTask::loadShortcuts(const std::uint8_t* record, std::size_t size, bool recordRead) {
  // An unread record holds no table: the registry keeps what it has (the defaults at first).
  if (!recordRead || !CShortcutManager::GetInstance()->LoadFromRecord(record, size))
    debugmsg("loadShortcuts: settings record not read, shortcuts kept");
  updateMenuShortcutKey(record);
}

void TetherTask::updateMenuShortcutKey(const std::uint8_t* /*record*/) {
  if (!m_mainMenu) return;
  for (const MenuShortcutRow& row : MenuShortcutRows())
    if (TetherMenu* submenu = m_mainMenu->Submenu(row.topTag))
      setShortcutKeys(submenu, std::span<const MenuShortcutRow>(&row, 1));
}

void TetherTask::setShortcutKeys(TetherMenu* submenu, std::span<const MenuShortcutRow> rows) {
  if (!submenu) return;
  for (const MenuShortcutRow& row : rows)
    if (TetherMenuItem* item = submenu->ItemWithTag(row.itemTag)) setShortcutKey(item, row.function);
}

void TetherTask::setShortcutKey(TetherMenuItem* item, ShortcutFunction function) {
  if (!item) return;
  CShortcutManager* shortcuts = CShortcutManager::GetInstance();
  ShortcutFunction shown = function;
  if (function >= 0 && function < kShortcutFunctionCount) {
    const std::int32_t linked = shortcuts->Table()[function].linkFunction;
    if (linked != kNoLinkedShortcutFunction) shown = linked;
  }
  item->SetKeyEquivalent(KeyEquivalentFromShortcutText(shortcuts->GetShortcutKeyString(shown)));
}

void TetherTask::doMenuAction(TetherMenuItem* item, ShortcutFunction function) {
  if (!item) return;
  CShortcutManager* shortcuts = CShortcutManager::GetInstance();
  if (!shortcuts->TrySetBusy()) {
    // A zoom step keeps the registry busy; a release chosen meanwhile is carried out at its end.
    if (function == kReleaseMenuFunction) liveview::ZoomStep::HoldRelease();
    return;
  }
  const MenuKeyEquivalent key = item->KeyEquivalent();
  // An item without a key (chosen with the mouse) runs its own function rather than the first
  // entry whose key is empty.
  const bool taken = key.key.empty() ? shortcuts->CallFunction(function)
                                     : shortcuts->CallShortcutFunction(ShortcutTextFromKeyEquivalent(key.key, key.modifierMask));
  // Nobody will clear the flag for an action nobody took.
  if (!taken) shortcuts->ClearBusy();
}
