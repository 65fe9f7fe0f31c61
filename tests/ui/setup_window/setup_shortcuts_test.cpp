// The preferences' shortcut tab and its key field.
#include "setup_window_fixture.h"

namespace {

// Row numbers of the table, which also serve as indexes into the shortcut registry and the stored
// record, so one constant can check all three.
constexpr int kShoot = 0, kAF = 4, kZoom1 = 13, kFitOnScreen = 28;

class SetupShortcutsTest : public SetupWindowTest {
 protected:
  void OpenShortcuts() {
    Open(kStandalone);
    Tab(5);
  }
  InputKeyText* Field(int row) { return w().keyField(row); }
  // The click comes first because a field takes keys only while it is capturing; without it the
  // key would be ignored.
  void Press(int row, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    InputKeyText* f = Field(row);
    QTest::mouseClick(f, Qt::LeftButton);
    QTest::keyClick(f, static_cast<Qt::Key>(key), modifiers);
  }
};

TEST_F(SetupShortcutsTest, TheTableShowsEveryEntryWithItsTitleAndKey) {
  OpenShortcuts();
  ASSERT_EQ(w().tblShortcut()->rowCount(), 32);
  auto* title = qobject_cast<QLabel*>(w().tblShortcut()->cellWidget(kShoot, 0));
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->text(), ui::Text("SETUP_SHORTCUT_Shoot"));
  EXPECT_EQ(Field(kShoot)->text(), "F12");
  // These two rows are linked: the second copies the key of the first and is restricted, so it
  // cannot be edited by itself.
  EXPECT_EQ(Field(kFitOnScreen)->text(), Field(kZoom1)->text()) << "a linked row shows its leader's key";
  EXPECT_TRUE(Field(kFitOnScreen)->restriction());
  Shot("setup_shortcuts_table");
}

// A shortcut has two spellings. The registry keeps the Mac symbols, and the field shows this
// desktop's names: Qt's Control is stored as ⌘ and shown as Ctrl, while Meta is stored as ⌃ and
// shown as Super.
TEST_F(SetupShortcutsTest, AKeyPressBecomesTheShortcutText) {
  struct Case {
    int key;
    Qt::KeyboardModifiers modifiers;
    const char* text;
    const char* shown;  // the field names the keys as this desktop does
  } cases[] = {
      {Qt::Key_1, Qt::ControlModifier, "⌘1", "Ctrl+1"},
      {Qt::Key_1, Qt::ControlModifier | Qt::KeypadModifier, "⌘1", "Ctrl+1"},
      {Qt::Key_1, Qt::AltModifier | Qt::MetaModifier | Qt::ShiftModifier | Qt::ControlModifier, "⌥⌃⇧⌘1",
       "Alt+Super+Shift+Ctrl+1"},
      {Qt::Key_G, Qt::MetaModifier, "⌃G", "Super+G"},
      {Qt::Key_F5, Qt::NoModifier, "F5", "F5"},
      {Qt::Key_Up, Qt::ShiftModifier, "⇧↑", "Shift+↑"},
  };
  OpenShortcuts();
  // The cases reuse one row without resetting it. The second, a keypad 1, must give the same text
  // as the first, which also shows that a row may take the key it already has.
  for (const Case& c : cases) {
    Press(kAF, c.key, c.modifiers);
    EXPECT_EQ(Field(kAF)->text().toStdString(), c.shown);
    EXPECT_EQ(RegistryKey(kAF), c.text) << "in force at once";
  }
  // StoredKey reads the camera's record, which still holds the default because nothing has been
  // saved.
  EXPECT_EQ(StoredKey(kAF), "A") << "stored only on OK";
}

// These keys neither change the shortcut nor end the capture, Escape included; Return ends it and
// leaves no current row.
TEST_F(SetupShortcutsTest, KeysThatCannotCarryAShortcutChangeNothing) {
  OpenShortcuts();
  for (int key : {Qt::Key_Tab, Qt::Key_Space, Qt::Key_Escape, Qt::Key_Backspace, Qt::Key_Delete}) {
    Press(kAF, key);
    EXPECT_EQ(Field(kAF)->text(), "A") << key;
    EXPECT_TRUE(Field(kAF)->isEditing()) << "still capturing after " << key;
  }
  EXPECT_EQ(RegistryKey(kAF), "A");
  QTest::keyClick(Field(kAF), Qt::Key_Return);
  EXPECT_FALSE(Field(kAF)->isEditing());
  EXPECT_EQ(w().currentRowIndex(), -1);
  // A press while not capturing is ignored.
  QTest::keyClick(Field(kAF), Qt::Key_B);
  EXPECT_EQ(Field(kAF)->text(), "A");
}

// The refused press marks the row that owns the key, not the row being edited, so the user sees
// where the conflict is.
TEST_F(SetupShortcutsTest, ADuplicateIsRefusedAndShownRedWhileTheRowsOwnKeyIsTaken) {
  OpenShortcuts();
  Press(kAF, Qt::Key_F12);  // the Shoot key
  EXPECT_EQ(Field(kAF)->text(), "A");
  EXPECT_EQ(Field(kShoot)->textColor(), QColor(Qt::red));
  EXPECT_EQ(RegistryKey(kAF), "A");
  Shot("setup_shortcuts_duplicate_red");
  // No new click is needed, since the refusal left the field capturing. The row's own key does not
  // count as a duplicate.
  QTest::keyClick(Field(kAF), Qt::Key_A);  // its own key
  EXPECT_EQ(Field(kAF)->text(), "A");
  EXPECT_NE(Field(kShoot)->textColor(), QColor(Qt::red)) << "the next attempt clears the red";
}

TEST_F(SetupShortcutsTest, ALinkedRowFollowsAndAReadOnlyRowCannotBeEdited) {
  OpenShortcuts();
  // The key is typed in the leading row, and both the linked row's field and its registry entry
  // must follow at once.
  Press(kZoom1, Qt::Key_9, Qt::ControlModifier | Qt::AltModifier);
  EXPECT_EQ(Field(kZoom1)->text(), "Alt+Ctrl+9");
  EXPECT_EQ(Field(kFitOnScreen)->text(), "Alt+Ctrl+9");
  EXPECT_EQ(RegistryKey(kFitOnScreen), "⌥⌘9");
  // A click on the restricted row must not start capturing, so the Y that follows has nowhere to
  // go.
  QTest::mouseClick(Field(kFitOnScreen), Qt::LeftButton);
  EXPECT_FALSE(Field(kFitOnScreen)->isEditing());
  QTest::keyClick(Field(kFitOnScreen), Qt::Key_Y);
  EXPECT_EQ(Field(kFitOnScreen)->text(), "Alt+Ctrl+9");
  // The edit is saved with OK.
  ASSERT_NO_FATAL_FAILURE(PressOK(w().btnOKHistogram()));
  EXPECT_EQ(StoredKey(kZoom1), "⌥⌘9");
  EXPECT_EQ(StoredKey(kFitOnScreen), "⌥⌘9");
}

// Reset changes the fields and the registry but writes no record; that still takes OK.
TEST_F(SetupShortcutsTest, ResetPutsBackTheDefaultsWithoutStoringThem) {
  Store([](PreferenceFields& f) { f.TransferJPEG = true; });
  // An empty key in the registry, with the entry's default key untouched, is the state the window
  // is opened on.
  CShortcutManager::GetInstance()->Table()[kShoot].key[0] = 0;
  OpenShortcuts();
  Press(kShoot, Qt::Key_S);
  Press(kAF, Qt::Key_Q);
  w().btnShortcutReset()->click();
  Pump();
  EXPECT_EQ(Field(kShoot)->text(), "F12");
  EXPECT_EQ(Field(kAF)->text(), "A");
  EXPECT_EQ(RegistryKey(kShoot), "F12");
  EXPECT_EQ(RegistryKey(kAF), "A");
  EXPECT_TRUE(Field(kFitOnScreen)->restriction());
  // Store sets the record directly without counting as a write, so zero means that neither the
  // edits nor the reset saved anything.
  EXPECT_EQ(camera.recordWrites, 0);
  // The fields capture again after the reload.
  Press(kAF, Qt::Key_W);
  EXPECT_EQ(Field(kAF)->text(), "W");
}

// An edit takes effect in the registry as it is typed, and closing does not undo it. Opening the
// window again brings the record's keys back.
TEST_F(SetupShortcutsTest, ClosedWithoutOKTheNewKeyWorksUntilTheWindowOpensAgain) {
  OpenShortcuts();
  Press(kAF, Qt::Key_U);
  w().window()->close();
  Pump();
  EXPECT_EQ(camera.recordWrites, 0);
  CShortcutManager* registry = CShortcutManager::GetInstance();
  EXPECT_EQ(RegistryKey(kAF), "U");
  // Starts at a value that is no row, so a lookup that leaves it unset cannot pass for a match.
  ShortcutFunction found = -1;
  // Asked on behalf of the Shoot row, the registry must name the other row that holds U.
  EXPECT_TRUE(registry->IsExistShortcutKey(kShoot, "U", &found));
  EXPECT_EQ(found, kAF);
  OpenShortcuts();
  EXPECT_EQ(Field(kAF)->text(), "A");
  EXPECT_EQ(RegistryKey(kAF), "A") << "the stored key back in force";
}

}  // namespace
