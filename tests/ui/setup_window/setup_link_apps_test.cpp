// The preferences' linked applications: desktop entries, executables and the outside converter.
#include "setup_window_fixture.h"
#include "shell/linked_application_rule.h"

namespace {

// The field shows Name, and Exec is what makes an entry linkable: the refusal test below uses an
// entry without it.
const char* const kViewerEntry = "[Desktop Entry]\nType=Application\nName=Photo Viewer\nExec=viewer %f\n";

// A desktop entry is shown by its Name key while its path is what gets stored; a bare executable
// has no such key, so its file name is shown instead.
TEST_F(SetupWindowTest, AnEntryShowsItsNameAndStoresItsPath) {
  const std::string viewer = Entry("org.example.viewer.desktop", kViewerEntry);
  const std::string tool = Executable(dir.path() / "bin" / "heif-tool");
  Open(kStandalone);
  ASSERT_NO_FATAL_FAILURE(Choose(Slot::kJPEG, viewer));
  ASSERT_NO_FATAL_FAILURE(Choose(Slot::kHEIF, tool));
  EXPECT_EQ(w().linkSoftwarePath(Slot::kJPEG)->text(), "Photo Viewer");
  EXPECT_EQ(w().linkedPath(Slot::kJPEG), viewer);
  EXPECT_EQ(w().linkSoftwarePath(Slot::kHEIF)->text(), "heif-tool");
  EXPECT_FALSE(user.panelDirectories.empty());
  // The first panel was asked for while the slot was still empty, so its start folder is the
  // default and does not come from an earlier link.
  EXPECT_EQ(user.panelDirectories[0].toStdString(), (dataHome / "applications").string()) << "opens in the applications";
  Tab(2);
  Shot("setup_link_apps_linked");
  ASSERT_NO_FATAL_FAILURE(PressOK(w().btnOKSequential()));
  const PreferenceFields f = Stored();
  EXPECT_EQ(f.JPEGAppPath, viewer);
  EXPECT_EQ(f.HEIFAppPath, tool);
  EXPECT_EQ(f.JPEGAppOption, "") << "another application never carries the option";
  // Reopened, the field shows the name again.
  Open(kStandalone);
  EXPECT_EQ(w().linkSoftwarePath(Slot::kJPEG)->text(), "Photo Viewer");
}

// RAW is linked to a good entry first, so that a refusal which emptied the slot could be told from
// one that leaves it alone.
TEST_F(SetupWindowTest, WhatCannotRunIsNotLinkedAndTheSlotKeepsItsContent) {
  const std::string viewer = Entry("viewer.desktop", kViewerEntry);
  const std::string noExec = Entry("noexec.desktop", "[Desktop Entry]\nType=Application\nName=Nothing\n");
  const std::string link = Entry("link.desktop", "[Desktop Entry]\nType=Link\nURL=file:///\nExec=x\n");
  const auto plain = dir.path() / "notes.txt";
  std::ofstream(plain) << "text";
  // The 250-character folder name stays under the 255-byte limit that Linux file systems commonly
  // put on one name, so the file can be created and only the whole path is too long.
  const std::string deep = Executable(dir.path() / std::string(250, 'p') / "tool");  // over 260 bytes
  Open(kStandalone);
  ASSERT_NO_FATAL_FAILURE(Choose(Slot::kRAW, viewer));
  // In order: an entry with nothing to run, an entry of another type, a file without the execute
  // bit, a path that is too long, and a path that does not exist.
  for (const std::string& refused : {noExec, link, plain.string(), deep, (dir.path() / "gone").string()}) {
    ASSERT_NO_FATAL_FAILURE(Choose(Slot::kRAW, refused));
    EXPECT_EQ(w().linkedPath(Slot::kRAW), viewer) << refused;
  }
}

TEST_F(SetupWindowTest, TheConverterNeedsVersion4300) {
  struct Case {
    const char* version;
    bool taken;
  } cases[] = {{"4.3.0.0", true}, {"4.10.0.0", true}, {"4.2.9.9", false}, {"4.3", false}};
  Open(kStandalone);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    // The version is part of the bundle's name, so every case has a path of its own and the
    // warning can be checked for the refused file's name.
    const std::string exe = Bundle(std::string("Converter-") + c.version, "com.example.QMZ.RawConverter", c.version);
    ASSERT_NO_FATAL_FAILURE(Choose(Slot::kRAW, exe));
    EXPECT_EQ(w().isAddQMZRAWOption(), c.taken);
    EXPECT_EQ(w().linkedPath(Slot::kRAW), c.taken ? exe : "");
    EXPECT_EQ(!w().lblLinkSoftwareVersionWarningMessage()->isHidden(), !c.taken);
    // 2 marks the warning as belonging to the RAW slot and 0 means there is none; the unlinking
    // test depends on the same numbers.
    EXPECT_EQ(w().showVersionWarning(), c.taken ? 0 : 2);
    if (!c.taken) {
      EXPECT_TRUE(w().lblLinkSoftwareVersionWarningMessage()->text().contains(
          QString::fromStdString(std::filesystem::path(exe).filename().string())));
      Tab(2);
      Shot("setup_link_apps_version_warning");
    }
  }
  // The entry form has no version: an entry whose ID holds the identifier is taken as it is.
  const std::string entry = Entry(std::string("org.") + QMZBundleIdentifier + ".desktop",
                                  "[Desktop Entry]\nType=Application\nName=Converter\nExec=conv %F\n");
  // The last case, "4.3", left the version warning showing, so finding it hidden afterwards proves
  // that this choice took it away, although it was made for another slot.
  ASSERT_NO_FATAL_FAILURE(Choose(Slot::kJPEG, entry));
  EXPECT_TRUE(w().isAddQMZJPEGOption());
  EXPECT_TRUE(w().lblLinkSoftwareVersionWarningMessage()->isHidden()) << "a new choice hides it";
}

// The converter is linked to one slot at a time. Choosing it for RAW while JPEG holds it clears
// JPEG's path, text and option, and shows a timed warning.
TEST_F(SetupWindowTest, TheConverterMovedToRAWEmptiesJPEGAndTheWarningGoesAfter5s) {
  const std::string converter = Bundle("Conv", "com.example.qmz.rawconverter", "4.3.0.0");
  const std::string viewer = Entry("viewer.desktop", kViewerEntry);
  Open(kStandalone);
  ASSERT_NO_FATAL_FAILURE(Choose(Slot::kJPEG, converter));
  ASSERT_TRUE(w().isAddQMZJPEGOption());
  ASSERT_NO_FATAL_FAILURE(Choose(Slot::kRAW, converter));
  EXPECT_TRUE(w().isAddQMZRAWOption());
  EXPECT_FALSE(w().isAddQMZJPEGOption());
  EXPECT_EQ(w().linkedPath(Slot::kJPEG), "");
  EXPECT_TRUE(w().linkSoftwarePath(Slot::kJPEG)->text().isEmpty());
  QLabel* moved = w().lblLinkSoftwareSetWarningMessage();
  EXPECT_FALSE(moved->isHidden());
  EXPECT_EQ(moved->text(), ui::Text("SETUP_LINKAPPS_QMZ_SetWarningMessage"));
  Tab(2);
  Shot("setup_link_apps_moved_warning");
  // Only Advance moves the virtual clock, so the pumping done by Choose and Shot uses up none of
  // the 5000 ms: at 4999 the warning is still there, and 1 ms more reaches the limit.
  ASSERT_NO_FATAL_FAILURE(Advance(4999));
  EXPECT_FALSE(moved->isHidden());
  ASSERT_NO_FATAL_FAILURE(Advance(1));
  EXPECT_TRUE(moved->isHidden());
  // Another application in the RAW slot takes the option away.
  ASSERT_NO_FATAL_FAILURE(Choose(Slot::kRAW, viewer));
  EXPECT_FALSE(w().isAddQMZRAWOption());
  // The converter goes back in, so that the record written by OK has a RAW option to show and an
  // empty JPEG one beside it.
  ASSERT_NO_FATAL_FAILURE(Choose(Slot::kRAW, converter));
  ASSERT_NO_FATAL_FAILURE(PressOK(w().btnOKSequential()));
  EXPECT_EQ(Stored().RAWAppOption, kQMZRAWOption);
  EXPECT_EQ(Stored().JPEGAppOption, "");
}

TEST_F(SetupWindowTest, UnlinkingEmptiesTheSlotAndHidesOnlyItsOwnVersionWarning) {
  const std::string old = Bundle("Old", "com.example.qmz.rawconverter", "4.2.9.9");
  // The option is stored along with the path, so the JPEG slot opens as linked to the converter
  // even though no bundle exists at that path.
  Store([](PreferenceFields& f) {
    f.TransferJPEG = true;
    f.JPEGAppPath = "/opt/conv/bin/conv";
    f.JPEGAppOption = kQMZJPEGOption;
    f.HEIFAppPath = "/opt/heif/bin/view";
  });
  Open(kStandalone);
  EXPECT_TRUE(w().isAddQMZJPEGOption());
  EXPECT_EQ(w().linkSoftwarePath(Slot::kJPEG)->text(), "conv") << "an unreadable stored path shows its file name";
  // The refused old converter raises the warning for RAW, which gives the JPEG unlink below
  // something it must leave alone.
  ASSERT_NO_FATAL_FAILURE(Choose(Slot::kRAW, old));
  ASSERT_EQ(w().showVersionWarning(), 2);
  // Unlinking JPEG drops its own option but not a warning that RAW caused; the warning goes when
  // RAW itself is unlinked.
  w().notToLink(Slot::kJPEG)->click();
  EXPECT_EQ(w().showVersionWarning(), 2);
  EXPECT_FALSE(w().lblLinkSoftwareVersionWarningMessage()->isHidden());
  EXPECT_FALSE(w().isAddQMZJPEGOption());
  w().notToLink(Slot::kRAW)->click();
  EXPECT_EQ(w().showVersionWarning(), 0);
  w().notToLink(Slot::kHEIF)->click();
  ASSERT_NO_FATAL_FAILURE(PressOK(w().btnOKSequential()));
  const PreferenceFields f = Stored();
  EXPECT_EQ(f.JPEGAppPath, "");
  EXPECT_EQ(f.JPEGAppOption, "");
  EXPECT_EQ(f.HEIFAppPath, "");
}

// In this mode OK writes the link fields back as they were read, including an option such as "-x"
// that is not the converter's.
TEST_F(SetupWindowTest, LightroomModeKeepsEveryStoredLink) {
  Store([](PreferenceFields& f) {
    f.TransferJPEG = true;
    f.JPEGAppPath = "/opt/a";
    f.HEIFAppPath = "/opt/b";
    f.RAWAppPath = "/opt/c";
    f.JPEGAppOption = "-x";
    f.RAWAppOption = kQMZRAWOption;
  });
  Open(kLightroom);
  w().notToLink(Slot::kJPEG)->click();  // hidden; whatever it shows is not saved
  // This mode is confirmed with btnOK; the standalone tests above save through btnOKSequential.
  ASSERT_NO_FATAL_FAILURE(PressOK(w().btnOK()));
  const PreferenceFields f = Stored();
  EXPECT_EQ(f.JPEGAppPath, "/opt/a");
  EXPECT_EQ(f.HEIFAppPath, "/opt/b");
  EXPECT_EQ(f.RAWAppPath, "/opt/c");
  EXPECT_EQ(f.JPEGAppOption, "-x");
  EXPECT_EQ(f.RAWAppOption, kQMZRAWOption);
}

}  // namespace
