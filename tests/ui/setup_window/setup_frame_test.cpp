// The preferences window's frame, file types and save folder.
#include <QAbstractButton>

#include "setup_window_fixture.h"

namespace {

// Each test prepares the stored record, opens the window in one mode, works the widgets as a user
// would and then compares the record, the alerts and what the delegate heard. A close after saving
// is reported as true, the close box as false. The camera's write count includes refused writes,
// so it shows attempts and not successes. PressOK is used where a write is expected; where OK must
// be refused, the button is clicked and the event loop pumped instead.
TEST_F(SetupWindowTest, TabsAndGroupsFollowTheStartingMode) {
  struct Mode {
    int mode;
    const char* name;
    const char* sequentialTab;
  } modes[] = {{kLightroom, "lightroom", "SETUP_SEQSHOOT_1"}, {kStandalone, "standalone", "SETUP_SEQSHOOT_2"}};
  const char* const tabs[] = {"connection", "file_type", "sequential", "histogram", "live_view", "shortcuts"};
  for (const Mode& m : modes) {
    SCOPED_TRACE(m.name);
    Open(m.mode);
    EXPECT_EQ(w().window()->windowTitle(), ui::Text("SETUP_TITLE"));
    QTabWidget* t = w().tabFileType();
    // Fatal on failure, since the lines below use fixed tab indexes.
    ASSERT_EQ(t->count(), 6);
    EXPECT_EQ(t->tabText(0), ui::Text("SETUP_CONNECTION"));
    EXPECT_EQ(t->tabText(1), ui::Text("SETUP_FILE_TYPE"));
    EXPECT_EQ(t->tabText(2), ui::Text(m.sequentialTab));
    EXPECT_EQ(t->tabText(3), ui::Text("SETUP_HISTOGRAM"));
    EXPECT_EQ(t->tabText(4), ui::Text("SETUP_LIVEVIEW"));
    EXPECT_EQ(t->tabText(5), ui::Text("SETUP_SHORTCUT"));
    EXPECT_EQ(t->widget(5)->objectName(), "shortcutSettings");
    EXPECT_EQ(w().btnShortcutReset()->text(), ui::Text("SETUP_SHORTCUT_Reset"));
    const bool lightroom = m.mode == kLightroom;
    // isHidden() tells whether the widget itself was hidden. isVisible() would also be false for a
    // widget on a tab that is not in front.
    EXPECT_EQ(!w().chkSavePCStorage()->isHidden(), lightroom);
    EXPECT_EQ(!w().boxLinkSoftware()->isHidden(), !lightroom);
    // Hidden in both modes.
    EXPECT_TRUE(w().chkFolderSync()->isHidden());
    EXPECT_EQ(w().lblSeqShoot()->text(),
              ui::Text(lightroom ? "SETUP_SEQSHOOT_DESCRIPTION_1" : "SETUP_SEQSHOOT_DESCRIPTION_2"));
    for (int i = 0; i < 6; ++i) {
      Tab(i);
      Shot(QString("setup_%1_%2").arg(tabs[i], m.name));
    }
    // The loop runs after closing, so what the close queued is done before the controller is
    // freed.
    w().window()->close();
    Pump();
    controller.reset();
    Pump();
  }
}

TEST_F(SetupWindowTest, OddStoredChoicesOpenOnTheFirstAndSaveIt) {
  // 7, 5 and 9 match no radio of their groups, so each group opens on its first. One transfer type
  // is set because OK is disabled without any.
  Store([](PreferenceFields& f) {
    f.TransferJPEG = true;
    f.hgDispMode = 7;
    f.lvDispClickOpeMode = 5;
    f.lvImageAreaBackColor = 9;
    f.FolderSync = true;
  });
  // Bytes the window never shows go back as they were.
  const std::size_t processId = 281, backupPath = 1689;
  // Written straight into the record's bytes, to be found unchanged after the save.
  camera.record[processId] = 0x5A;
  camera.record[backupPath] = 'Q';
  Open(kStandalone);
  EXPECT_TRUE(w().radioBtnHistogram_BrightnessValue()->isChecked());
  EXPECT_TRUE(w().radioBtnLiveView_ClickOpe_FocusAreaMove()->isChecked());
  EXPECT_TRUE(w().radioBtnLiveView_ImageAreaBKColor_1()->isChecked());
  // OK without touching a radio: the first choices shown are saved as 0 in place of the odd
  // values.
  ASSERT_NO_FATAL_FAILURE(PressOK(w().btnOKHistogram()));
  const PreferenceFields f = Stored();
  EXPECT_EQ(f.hgDispMode, 0);
  EXPECT_EQ(f.lvDispClickOpeMode, 0);
  EXPECT_EQ(f.lvImageAreaBackColor, 0);
  // Stored as true but saved as false, although its box is never shown.
  EXPECT_FALSE(f.FolderSync);
  EXPECT_EQ(camera.record[processId], 0x5A);
  EXPECT_EQ(camera.record[backupPath], 'Q');
}

TEST_F(SetupWindowTest, EachChoiceIsSavedAsItsValue) {
  Open(kStandalone);
  w().radioBtnHistogram_RGBValue()->click();
  w().radioBtnLiveView_ClickOpe_Shoot()->click();
  w().radioBtnLiveView_ImageAreaBKColor_2()->click();
  EXPECT_FALSE(w().radioBtnHistogram_BrightnessValue()->isChecked()) << "one choice a group";
  ASSERT_NO_FATAL_FAILURE(PressOK(w().btnOKLiveview()));
  EXPECT_EQ(Stored().hgDispMode, 1);
  // Shooting is saved as 2, not 1: this group has more than two values.
  EXPECT_EQ(Stored().lvDispClickOpeMode, 2);
  EXPECT_EQ(Stored().lvImageAreaBackColor, 1);
}

TEST_F(SetupWindowTest, OKTwiceWritesOnceAndClosesOnce) {
  Open(kStandalone);
  w().btnOK()->click();
  // Clicked again before the event loop has run, so the first save has not yet closed the window.
  w().btnOK()->click();
  ASSERT_TRUE(PumpUntil([&] { return delegate.closes.size() == 1; }));
  // Gives a second write or close the chance to turn up before the counts are read.
  Pump();
  EXPECT_EQ(camera.recordWrites, 1);
  EXPECT_EQ(delegate.closes, std::vector<bool>{true});
  EXPECT_FALSE(w().window()->isVisible());
  EXPECT_FALSE(w().btnOKConnection()->isEnabled()) << "the controls are off once saved";
  // The window has taken itself off the camera's list of delegates.
  EXPECT_EQ(camera.DelegateCount(), 0);
}

TEST_F(SetupWindowTest, ARefusedWriteTellsTheUserAndOKWritesAgain) {
  Open(kStandalone);
  camera.refuseWrites = true;
  // After a refused write the window stays open with OK enabled, so the same window can try again.
  ASSERT_NO_FATAL_FAILURE(PressOK(w().btnOK()));
  ASSERT_EQ(user.Alerts(), 1);
  EXPECT_EQ(user.alerts[0], ui::Text("SETUP_SAVE_ERROR"));
  EXPECT_TRUE(w().window()->isVisible());
  EXPECT_TRUE(delegate.closes.empty());
  EXPECT_TRUE(w().btnOK()->isEnabled());
  camera.refuseWrites = false;
  ASSERT_NO_FATAL_FAILURE(PressOK(w().btnOK()));
  // The refused write and the successful one.
  EXPECT_EQ(camera.recordWrites, 2);
  EXPECT_EQ(delegate.closes, std::vector<bool>{true});
}

TEST_F(SetupWindowTest, TheCloseBoxWritesNothing) {
  Open(kStandalone);
  // A change is made first, so there is something that closing must not save.
  w().chkCardRAW()->click();
  w().window()->close();
  Pump();
  EXPECT_EQ(camera.recordWrites, 0);
  EXPECT_EQ(delegate.closes, std::vector<bool>{false});
  EXPECT_EQ(camera.DelegateCount(), 0);
}

TEST_F(SetupWindowTest, TheSaveFolderTextIsLimitedTo243Bytes) {
  Open(kStandalone);
  // A real folder of exactly 243 bytes; "é" is two bytes: the limit counts bytes, not characters.
  const QString base = QString::fromStdString(dir.path().string()) + "/";
  // The bytes left after the base path. With a base of 40 bytes, 203 are left: 101 two-byte
  // letters and one "a" to fill the odd byte.
  const int room = 243 - static_cast<int>(base.toUtf8().size());
  // Stops the test if the temporary folder's own path is already too long to leave room for a
  // name.
  ASSERT_GT(room, 10);
  const QString fits = base + QString(room / 2, QChar(0xE9)) + QString(room % 2, QChar('a'));
  ASSERT_EQ(fits.toUtf8().size(), 243);
  // The folder has to exist, because OK also checks that it can be written to.
  std::filesystem::create_directories(fits.toStdString());
  // One byte too many, 244. This folder does not exist either, yet the alert names the limit, so
  // the length is checked first.
  w().txtSavePCFolderPath()->setText(fits + "c");
  w().btnOKSequential()->click();
  Pump();
  ASSERT_EQ(user.Alerts(), 1);
  EXPECT_TRUE(user.alerts[0].contains("243")) << user.alerts[0].toStdString();
  EXPECT_EQ(camera.recordWrites, 0);
  Shot("setup_alert_long_folder");
  w().txtSavePCFolderPath()->setText(fits);
  ASSERT_NO_FATAL_FAILURE(PressOK(w().btnOKSequential()));
  EXPECT_EQ(Stored().StorageSavePath, fits.toStdString());
}

TEST_F(SetupWindowTest, ATypedFolderMustBeWritableOnOK) {
  const auto notAFolder = dir.path() / "not a folder";
  // The temporary stream closes at the end of the statement, so the file is complete before the
  // window opens.
  std::ofstream(notAFolder) << "x";
  const auto good = dir.path() / "typed";
  std::filesystem::create_directories(good);
  Open(kStandalone);
  w().txtSavePCFolderPath()->setText(QString::fromStdString(notAFolder.string()));
  w().btnOKSequential()->click();
  Pump();
  ASSERT_EQ(user.Alerts(), 1);
  EXPECT_EQ(user.alerts[0], ui::Text("TV_ERROR_FOLDER"));
  EXPECT_EQ(camera.recordWrites, 0);
  EXPECT_TRUE(w().window()->isVisible());
  w().txtSavePCFolderPath()->setText(QString::fromStdString(good.string()));
  ASSERT_NO_FATAL_FAILURE(PressOK(w().btnOKSequential()));
  EXPECT_EQ(Stored().StorageSavePath, good.string());
}

TEST_F(SetupWindowTest, TheLastTransferTypeCannotBeUnchecked) {
  // The box of the only chosen type is disabled, so it cannot be unchecked. With neither chosen
  // both boxes are enabled, but OK is off until one is picked.
  struct Case {
    bool jpeg, raw;
    bool jpegEnabled, rawEnabled, okEnabled;
  } cases[] = {
      {true, true, true, true, true},
      {true, false, false, true, true},
      {false, true, true, false, true},
      {false, false, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "jpeg " << c.jpeg << " raw " << c.raw);
    Store([&](PreferenceFields& f) {
      f.TransferJPEG = c.jpeg;
      f.TransferRAW = c.raw;
      f.ConnectType = 1;
    });
    Open(kStandalone);
    EXPECT_EQ(w().chkTransferJPEG()->isEnabled(), c.jpegEnabled);
    EXPECT_EQ(w().chkTransferRAW()->isEnabled(), c.rawEnabled);
    EXPECT_EQ(w().btnOK()->isEnabled(), c.okEnabled);
    controller.reset();
  }
  Store([](PreferenceFields& f) {
    f.TransferJPEG = true;
    f.TransferRAW = true;
  });
  Open(kStandalone);
  w().chkTransferRAW()->click();  // only JPEG left
  EXPECT_FALSE(w().chkTransferJPEG()->isEnabled());
  // Choosing RAW again frees the JPEG box, since two types are on once more.
  w().chkTransferRAW()->click();
  EXPECT_TRUE(w().chkTransferJPEG()->isEnabled());
}

TEST_F(SetupWindowTest, FileTypesAndTheSubFolderAreSavedPerMode) {
  // Both modes' sub-folder flags start as true, so the one that changes tells which mode was
  // saved.
  Store([](PreferenceFields& f) {
    f.TransferJPEG = true;
    f.StorageSave = false;
    f.bAppSaveSubFolder = true;
    f.bPluSaveSubFolder = true;
  });
  camera.transferHeif = true;
  Open(kLightroom);
  EXPECT_EQ(w().chkTransferJPEG()->text(), ui::Text("SETUP_FILETYPE_TRANSFER_JPEGHEIF"));
  // The flag is stored as true, but without storage on the computer the box opens unchecked and
  // disabled.
  EXPECT_FALSE(w().chkSaveSubFolder()->isChecked());
  EXPECT_FALSE(w().chkSaveSubFolder()->isEnabled());
  w().chkSavePCStorage()->click();
  EXPECT_TRUE(w().chkSaveSubFolder()->isEnabled());
  // Switched off again: the save below has to clear this mode's sub-folder flag.
  w().chkSavePCStorage()->click();
  w().chkTransferRAW()->click();
  w().chkCardRAW()->click();
  ASSERT_NO_FATAL_FAILURE(PressOK(w().btnOK()));
  PreferenceFields f = Stored();
  EXPECT_TRUE(f.TransferRAW);
  EXPECT_TRUE(f.CardRAW);
  EXPECT_FALSE(f.StorageSave);
  EXPECT_FALSE(f.bPluSaveSubFolder) << "no storage, no sub-folder";
  EXPECT_TRUE(f.bAppSaveSubFolder) << "the other mode's flag is kept";

  // The two flags differ, so the click shows which one the box was opened from: standalone mode
  // starts from false and the click makes it true. Opened from the other flag, it would have saved
  // false.
  Store([](PreferenceFields& p) {
    p.TransferJPEG = true;
    p.StorageSave = true;
    p.bAppSaveSubFolder = false;
    p.bPluSaveSubFolder = true;
  });
  camera.transferHeif = false;
  Open(kStandalone);
  EXPECT_EQ(w().chkTransferJPEG()->text(), ui::Text("SETUP_FILETYPE_TRANSFER_JPEG"));
  w().chkSaveSubFolder()->click();
  ASSERT_NO_FATAL_FAILURE(PressOK(w().btnOKSequential()));
  f = Stored();
  EXPECT_TRUE(f.StorageSave) << "kept in standalone mode";
  EXPECT_TRUE(f.bAppSaveSubFolder);
  EXPECT_TRUE(f.bPluSaveSubFolder);
}

TEST_F(SetupWindowTest, AChosenFolderMustBeWritableAndIsStoredAtOnce) {
  // A file where the folder should be: nothing can be written in it, whoever runs the test.
  const auto locked = dir.path() / "not a folder";
  std::ofstream(locked) << "x";
  const auto good = dir.path() / "good folder";
  std::filesystem::create_directories(good);
  Open(kStandalone);
  {
    // The list of answers is shared with the panels, so it is filled under its lock.
    std::lock_guard<std::mutex> g(user.lock);
    // One answer for each panel: the first is refused with an alert and the panel opens again for
    // the second.
    user.paths = {QString::fromStdString(locked.string()), QString::fromStdString(good.string())};
  }
  w().btnChoiceSavePCFolderPath()->click();
  ASSERT_TRUE(PumpUntil([&] { return user.Panels() == 2 && camera.recordWrites == 1; }));
  ASSERT_EQ(user.Alerts(), 1);
  EXPECT_EQ(user.alerts[0], ui::Text("TV_ERROR_FOLDER"));
  EXPECT_EQ(w().txtSavePCFolderPath()->text().toStdString(), good.string());
  // Stored by the choice itself, before any OK.
  EXPECT_EQ(Stored().StorageSavePath, good.string());
  // Closed without OK: the folder stays stored, nothing else was written.
  w().window()->close();
  Pump();
  EXPECT_EQ(camera.recordWrites, 1);
}

TEST_F(SetupWindowTest, AFolderPathLongerThanItsFieldIsNotTaken) {
  Open(kStandalone);
  const std::string tooLong = "/" + std::string(260, 'd');  // 261 bytes
  {
    std::lock_guard<std::mutex> g(user.lock);
    user.paths = {QString::fromStdString(tooLong)};
  }
  w().btnChoiceSavePCFolderPath()->click();
  ASSERT_TRUE(PumpUntil([&] { return user.Panels() == 1; }));
  // Once the panel has been shown, its answer still has to be handled before the field is read.
  Pump();
  EXPECT_TRUE(w().txtSavePCFolderPath()->text().isEmpty());
  EXPECT_EQ(camera.recordWrites, 0);
  // A path that is too long is dropped silently, unlike a folder that cannot be written to.
  EXPECT_EQ(user.Alerts(), 0);
}

}  // namespace
