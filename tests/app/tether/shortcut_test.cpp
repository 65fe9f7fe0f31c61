/*
 * Checks the path of a shortcut from the registry's table to a menu item and from a fired item
 * back to the registered callbacks. Key texts such as "⌃⌘S" are split into a modifier mask and a
 * key character for the menu, and are rebuilt from the item when it fires. The registry is one
 * shared instance, so the fixture resets its table, callbacks and busy flag around each test.
 * Tests with a menu use a recording one and read the keys straight from its items.
 */
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "recording_menu.h"
#include "tether/shortcut_key_text.h"
#include "tether/shortcut_manager.h"
#include "tether/tether_task.h"

namespace {

constexpr std::uint32_t kShiftKeyMask = key_modifier::kShift, kControlKeyMask = key_modifier::kControl,
                        kOptionKeyMask = key_modifier::kOption, kCommandKeyMask = key_modifier::kCommand;

// The registry with the default table, every key filled in from its default.
class Shortcuts : public ::testing::Test {
 protected:
  // Filling the default table leaves the key fields empty, so they are copied from the defaults
  // here. Without that the lookups by key would find nothing.
  void SetUp() override {
    registry = CShortcutManager::GetInstance();
    CShortcutManager::FillDefaultTable(registry->Table());
    for (int i = 0; i < kShortcutFunctionCount; ++i)
      std::strcpy(registry->Table()[i].key, registry->Table()[i].defaultKey);
    registry->ClearCallbacks();
    registry->ClearBusy();
    calls.clear();
  }
  void TearDown() override {
    registry->ClearCallbacks();
    registry->ClearBusy();
  }

  // The data pointer given at registration comes back here as the vector to record into. A result
  // other than 0 tells the registry that the action was taken.
  static long Record(ShortcutFunction f, void* data) {
    static_cast<std::vector<ShortcutFunction>*>(data)->push_back(f);
    return 1;
  }
  // Stands for a listener that does not take the action.
  static long Decline(ShortcutFunction, void*) { return 0; }

  CShortcutManager* registry = nullptr;
  std::vector<ShortcutFunction> calls;
};

TEST(ShortcutKeyText, TextsBecomeKeyEquivalentsAndBack) {
  struct Row {
    const char* text;
    std::uint32_t mask;
    std::string key;
  };
  // Each is one three-byte UTF-8 character that stands for a key, so a menu item gets a single key
  // character and not the text "F12".
  const std::string up = "\xEF\x9C\x80", f12 = "\xEF\x9C\x8F", f19 = "\xEF\x9C\x96";
  const Row rows[] = {
      {"⌃⌘S", kControlKeyMask | kCommandKeyMask, "s"},
      {"F12", 0, f12},
      {"F19", 0, f19},
      {"⌘↑", kCommandKeyMask, up},
      {"⌥⌘J", kOptionKeyMask | kCommandKeyMask, "j"},
      {"⌥⌃⇧⌘K", kOptionKeyMask | kControlKeyMask | kShiftKeyMask | kCommandKeyMask, "k"},
      {"⌘.", kCommandKeyMask, "."},
      {"A", 0, "a"},
      {"", 0, ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.text);
    const MenuKeyEquivalent k = KeyEquivalentFromShortcutText(r.text);
    EXPECT_EQ(k.modifierMask, r.mask);
    EXPECT_EQ(k.key, r.key);
    // The way back gives the same text, capital letter included: "s" with control and command
    // becomes "⌃⌘S". This holds because the rows list their modifiers in the order the code writes
    // them.
    EXPECT_EQ(ShortcutTextFromKeyEquivalent(k.key, k.modifierMask), r.text);
  }
}

TEST(ShortcutKeyText, ModifiersOutOfOrderAreStrippedOnlyInTheirOrder) {
  // "⌘⌥J": ⌥ is tested before ⌘, so only ⌘ is found at the front and "⌥J" stays as the key text.
  const MenuKeyEquivalent k = KeyEquivalentFromShortcutText("⌘⌥J");
  EXPECT_EQ(k.modifierMask, static_cast<std::uint32_t>(kCommandKeyMask));
  // The letter is lowered although an unstripped modifier stands before it.
  EXPECT_EQ(k.key, "⌥j");
  EXPECT_EQ(ConvertFunctionKeys("F12", true), "f12");  // a display name is no key character
  EXPECT_EQ(ConvertFunctionKeys("\xEF\x9C\x83", true), "→");
}

TEST_F(Shortcuts, DefaultTableMatchesTheRecordLayout) {
  const ShortcutInfo& fit = registry->Table()[28];
  EXPECT_STREQ(fit.name, "FitOnScreen");
  EXPECT_EQ(fit.readOnly, 1);
  EXPECT_EQ(fit.linkFunction, 13);
  // The table is indexed by function number, and the other tests rely on that when they write to
  // entries directly.
  for (int i = 0; i < kShortcutFunctionCount; ++i) EXPECT_EQ(registry->Table()[i].function, i);

  std::vector<std::uint8_t> record(8494, 0);
  // A second table laid over the record's bytes. Only entry 0 gets a key, so after loading, entry
  // 4 has an empty key: a loaded table is taken as it is and defaults are not filled in.
  ShortcutInfo changed[kShortcutFunctionCount];
  CShortcutManager::FillDefaultTable(changed);
  std::strcpy(changed[0].key, "⌘R");
  std::memcpy(record.data() + kShortcutTableRecordOffset, changed, sizeof changed);
  // One byte short of a whole table is refused, and the table in use stays as it was, still with
  // F12.
  EXPECT_FALSE(registry->LoadFromRecord(record.data(), kShortcutTableRecordOffset + kShortcutTableBytes - 1));
  EXPECT_EQ(registry->GetShortcutKeyString(0), "F12");
  EXPECT_TRUE(registry->LoadFromRecord(record.data(), record.size()));
  EXPECT_EQ(registry->GetShortcutKeyString(0), "⌘R");
  EXPECT_EQ(registry->GetShortcutKeyString(4), "");
}

TEST_F(Shortcuts, LookupsByKeyAndFunction) {
  // A value no lookup gives, to show that a failed search leaves the output untouched.
  ShortcutFunction found = -7;
  EXPECT_FALSE(registry->IsExistShortcutKey(4, "A", &found));  // only entry 4 itself has "A"
  EXPECT_EQ(found, -7);
  EXPECT_TRUE(registry->IsExistShortcutKey(9, "A", &found));
  EXPECT_EQ(found, 4);
  // Empty keys do not clash, so several functions may go without a shortcut.
  EXPECT_FALSE(registry->IsExistShortcutKey(9, "", &found));
  EXPECT_EQ(registry->GetShortcutKeyString(99), "");
  EXPECT_EQ(registry->GetShortcutKeyString(31), "⌃⌘S");
  // A key field with no terminator is read up to its 64 bytes.
  std::memset(registry->Table()[2].key, 'Q', sizeof registry->Table()[2].key);
  // Expecting exactly 64 characters shows that the reading stops at the end of the field and does
  // not run on into the next one.
  EXPECT_EQ(registry->GetShortcutKeyString(2).size(), 64u);
}

TEST_F(Shortcuts, CallShortcutFunctionRunsEveryCallbackInOrder) {
  registry->RegisterCallback(&Record, &calls);
  registry->RegisterCallback(&Decline, nullptr);
  registry->RegisterCallback(&Record, &calls);
  // The declining callback in the middle does not stop the third one, and the call succeeds
  // because at least one callback took the action.
  EXPECT_TRUE(registry->CallShortcutFunction("F12"));
  EXPECT_EQ(calls, (std::vector<ShortcutFunction>{0, 0}));
  EXPECT_FALSE(registry->CallShortcutFunction("⌘Z"));
  // The key "P" still matches entry 8, but an entry without a function runs nothing, so the count
  // of calls stays at 2.
  registry->Table()[8].function = kNoShortcutFunction;
  EXPECT_FALSE(registry->CallShortcutFunction("P"));
  EXPECT_EQ(calls.size(), 2u);
}

TEST_F(Shortcuts, ItemsShowTheirFunctionsKeysAndFitOnScreenShowsZoomOnes) {
  RecordingMainMenu menu;
  TetherTask task;
  task.setMainMenu(&menu);
  std::strcpy(registry->Table()[28].key, "⌘9");  // ignored: the entry links to Zoom1.0
  task.updateMenuShortcutKey();
  const RecordingItem& release = menu.item(2, 1);
  EXPECT_EQ(release.key.key, "\xEF\x9C\x8F");  // F12
  EXPECT_EQ(release.key.modifierMask, 0u);
  const RecordingItem& next = menu.item(1, 5);
  EXPECT_EQ(next.key.key, "s");
  EXPECT_EQ(next.key.modifierMask, static_cast<std::uint32_t>(kControlKeyMask | kCommandKeyMask));
  // Entry 28 links to function 13, so the item shows that function's command-0 and not the "⌘9"
  // written above.
  EXPECT_EQ(menu.item(6, 17).key.key, "0");
  EXPECT_EQ(menu.item(6, 17).key.modifierMask, static_cast<std::uint32_t>(kCommandKeyMask));
  for (const MenuShortcutRow& row : MenuShortcutRows())
    EXPECT_FALSE(menu.item(row.topTag, row.itemTag).key.key.empty()) << row.topTag << "/" << row.itemTag;
}

TEST_F(Shortcuts, FiringAnItemRebuildsItsTextAndHoldsOffTheNextUntilCleared) {
  RecordingMainMenu menu;
  TetherTask task;
  task.setMainMenu(&menu);
  task.updateMenuShortcutKey();
  registry->RegisterCallback(&Record, &calls);

  // The busy flag stays set after a callback has taken the action, since the work may go on after
  // the call. The next item is dropped, not queued: after ClearBusy it has to be fired again.
  task.doMenuAction(&menu.item(2, 1), 0);
  EXPECT_EQ(calls, (std::vector<ShortcutFunction>{0}));
  EXPECT_TRUE(registry->IsBusy());
  task.doMenuAction(&menu.item(1, 5), 31);  // the first action still runs
  EXPECT_EQ(calls.size(), 1u);
  registry->ClearBusy();
  task.doMenuAction(&menu.item(1, 5), 31);
  EXPECT_EQ(calls, (std::vector<ShortcutFunction>{0, 31}));
}

TEST_F(Shortcuts, BusyFlagIsClearedWhenNoCallbackTakesTheAction) {
  RecordingMainMenu menu;
  TetherTask task;
  task.setMainMenu(&menu);
  task.updateMenuShortcutKey();
  // If the flag stayed set here, nobody would be left to clear it, and later menu actions would be
  // held off.
  task.doMenuAction(&menu.item(2, 5), 4);  // no callbacks at all
  EXPECT_FALSE(registry->IsBusy());
  registry->RegisterCallback(&Decline, nullptr);
  task.doMenuAction(&menu.item(2, 5), 4);
  EXPECT_FALSE(registry->IsBusy());
}

TEST_F(Shortcuts, AnItemWithoutAKeyRunsItsOwnFunction) {
  RecordingMainMenu menu;
  TetherTask task;
  task.setMainMenu(&menu);
  // Two entries are emptied on purpose. A search by the empty text would stop at entry 3, so
  // getting 27 shows that the function passed with the action was used.
  registry->Table()[3].key[0] = '\0';
  registry->Table()[27].key[0] = '\0';
  task.updateMenuShortcutKey();
  registry->RegisterCallback(&Record, &calls);
  task.doMenuAction(&menu.item(4, 16), 27);  // not the first entry with an empty key (3)
  EXPECT_EQ(calls, (std::vector<ShortcutFunction>{27}));
}

TEST_F(Shortcuts, AnUnreadSettingsRecordKeepsTheShortcutsThereWere) {
  RecordingMainMenu menu;
  TetherTask task;
  task.setMainMenu(&menu);
  const std::vector<std::uint8_t> zeros(8494, 0);
  // The last argument tells whether the record was really read. With false the zeros are ignored;
  // with true the same zeros are a valid record that clears the keys. The item's key changes
  // without a separate update call, so loading refreshes the menu as well.
  task.loadShortcuts(zeros.data(), zeros.size(), false);
  EXPECT_EQ(registry->GetShortcutKeyString(0), "F12");
  EXPECT_EQ(menu.item(2, 1).key.key, "\xEF\x9C\x8F");
  task.loadShortcuts(zeros.data(), zeros.size(), true);
  EXPECT_EQ(registry->GetShortcutKeyString(0), "");
  EXPECT_EQ(menu.item(2, 1).key.key, "");
}

}  // namespace
