// The time-lapse, assist-tool and histogram cells over their real controllers, offscreen and with
// no camera: the keystroke limits of the time-lapse fields, the typing and end-of-editing rules of
// the overlay's numeric fields, the overlay file by the open panel, by a drop and as stored, the
// hand tool's enabling, and what the histogram cell hands its view and shows.
#include <gtest/gtest.h>

#include <turbojpeg.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QRegularExpression>
#include <QTest>
#include <memory>

#include "controllers/liveview/kvt_container_assist_tool.h"
#include "controllers/liveview/kvt_ctrl_histogram.h"
#include "controllers/liveview/kvt_ctrl_liveview.h"
#include "controllers/liveview/kvt_ctrl_overlay_setting.h"
#include "controllers/sequences/kvt_ctrl_timelapse.h"
#include "liveview/histogram_view.h"
#include "port/appkit/file_panels.h"
#include "scoped_temp_dir.h"
#include "screenshot.h"
#include "settings/setting_list_value_assist_tool.h"
#include "settings/setting_list_value_histogram.h"
#include "settings/setting_list_value_time_lapse.h"
#include "shell/flat_buttons.h"
#include "ui/texts.h"
#include "ui_shell_support.h"

namespace {

// A small picture file of the given size.
QByteArray Jpeg(int w, int h) {
  // Every channel of every pixel is 180, so the picture is one flat grey and its content depends
  // on nothing but the size asked for.
  std::vector<unsigned char> rgb(static_cast<std::size_t>(w) * h * 3, 180);
  tjhandle tj = tjInitCompress();
  // A null buffer with size 0 makes TurboJPEG allocate the output itself, which is why it is given
  // back with tjFree and not with free or delete.
  unsigned char* out = nullptr;
  unsigned long size = 0;
  // The pitch of 0 means tightly packed rows of w * 3 bytes, which matches how rgb was sized.
  tjCompress2(tj, rgb.data(), w, 0, h, TJPF_RGB, &out, &size, TJSAMP_444, 90, 0);
  // QByteArray copies the bytes here, so the library's buffer can be freed before the function
  // returns.
  QByteArray bytes(reinterpret_cast<const char*>(out), static_cast<qsizetype>(size));
  tjFree(out);
  tjDestroy(tj);
  return bytes;
}

// ASSERT_TRUE returns from the function it stands in, so this helper has to be void, and a failed
// open ends the helper but not the calling test.
void WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

// Every event a controller raised for its views, counted by code.
struct Events {
  // A static member can be handed over as a plain callback. The user pointer given at registration
  // must be an Events object that lives until the callback is cleared.
  static long Hear(long event, void* user, long, void*) {
    static_cast<Events*>(user)->heard.push_back(event);
    return 1;
  }
  // Counts by code, so a test can follow one kind of event while others arrive in between.
  int Count(long event) const { return static_cast<int>(std::count(heard.begin(), heard.end(), event)); }
  std::vector<long> heard;
};

// Common ground of the cell fixtures. A derived SetUp calls this one first, so that the main queue
// and the texts are in place before any controller or view is made.
class CellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UseQtMainQueue();
    ui::InstallTexts();
  }
};

// --- Time lapse ---

class TimeLapseCell : public CellTest {
 protected:
  void SetUp() override {
    CellTest::SetUp();
    // The fixture holds its own reference to the controller and gives it back with Release() in
    // TearDown, unlike the cell, which the unique_ptr deletes.
    controller_ = new KVTCtrlTimelapse();
    cell_.reset(MakeView<SettingListValueTimeLapse>());
    cell_->initializeProperty(controller_);
  }
  void TearDown() override {
    // The cell was given the controller's pointer, so it goes first and is never left holding a
    // released controller.
    cell_.reset();
    controller_->Release();
  }
  // Replaces the field's text as one keystroke would leave it.
  void Type(QLineEdit* field, const QString& text) {
    field->setFocus();
    // With the whole text selected, the first key replaces it and the following ones append. An
    // empty text is typed as one Backspace, which deletes the selection.
    field->selectAll();
    if (text.isEmpty())
      QTest::keyClick(field, Qt::Key_Backspace);
    else
      QTest::keyClicks(field, text);
  }

  KVTCtrlTimelapse* controller_ = nullptr;
  std::unique_ptr<SettingListValueTimeLapse> cell_;
};

// The fields start at 0 h, 0 min, 10 s and a count of 10, texts that the later cases build on. The
// switch is tried with a real click, and the controller must follow it.
TEST_F(TimeLapseCell, StartsFromItsOwnTextsAndTheControllersSwitch) {
  EXPECT_EQ(cell_->txtHour()->text(), "0");
  EXPECT_EQ(cell_->txtMin()->text(), "0");
  EXPECT_EQ(cell_->txtSec()->text(), "10");
  EXPECT_EQ(cell_->txtCount()->text(), "10");
  EXPECT_FALSE(cell_->btnTimeLapseEnable()->isChecked());
  QTest::mouseClick(cell_->btnTimeLapseEnable(), Qt::LeftButton, {}, QPoint(8, 10));
  EXPECT_TRUE(controller_->isTimeLapseEnable());
  // Updates with these codes must not rewrite the fields: the seconds still read 10 afterwards.
  for (long event : {7L, 101L, 3L}) cell_->update(event);
  EXPECT_EQ(cell_->txtSec()->text(), "10");
  EXPECT_TRUE(SaveScreenshot(cell_.get(), "time_lapse_cell"));
}

TEST_F(TimeLapseCell, KeystrokesAreHeldToTheirLimitsAndAllFourValuesReachTheController) {
  struct Case {
    const char* name;
    QLineEdit* SettingListValueTimeLapse::*unused;
    // A pointer to the getter lets a table row name the field to type into. It is applied to the
    // live cell inside the loop, so the table itself holds no widget pointers.
    QLineEdit* (SettingListValueTimeLapse::*field)() const;
    const char* typed;
    const char* hour;
    const char* min;
    const char* sec;
    const char* count;
  };
  // The last four columns are the texts of all four fields after typing, so a change to a
  // neighbouring field shows too. Typing 75 into the minutes passes through 7 and ends at 59;
  // 12000 passes through 1200 and ends at 9999. Seconds of 0 become 1 because hours and minutes
  // are 0 as well, which would leave no interval. A count never stays at 0, and a typed comma
  // stays in the text.
  const Case cases[] = {
      {"hours above 24", nullptr, &SettingListValueTimeLapse::txtHour, "30", "24", "0", "10", "10"},
      {"minutes above 59", nullptr, &SettingListValueTimeLapse::txtMin, "75", "0", "59", "10", "10"},
      {"seconds above 59", nullptr, &SettingListValueTimeLapse::txtSec, "75", "0", "0", "59", "10"},
      {"count above 9999", nullptr, &SettingListValueTimeLapse::txtCount, "12000", "0", "0", "10", "9999"},
      {"count of 0", nullptr, &SettingListValueTimeLapse::txtCount, "0", "0", "0", "10", "1"},
      {"no interval", nullptr, &SettingListValueTimeLapse::txtSec, "0", "0", "0", "1", "10"},
      {"seconds deleted", nullptr, &SettingListValueTimeLapse::txtSec, "", "0", "0", "1", "10"},
      {"count deleted", nullptr, &SettingListValueTimeLapse::txtCount, "", "0", "0", "10", "1"},
      {"a separator", nullptr, &SettingListValueTimeLapse::txtCount, "1,000", "0", "0", "10", "1,000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Puts the starting texts back before each case. Without it the 24 hours left by the first
    // case would still stand in the second, which expects 0.
    cell_->initializeProperty(controller_);
    Type((cell_.get()->*c.field)(), c.typed);
    EXPECT_EQ(cell_->txtHour()->text(), c.hour);
    EXPECT_EQ(cell_->txtMin()->text(), c.min);
    EXPECT_EQ(cell_->txtSec()->text(), c.sec);
    EXPECT_EQ(cell_->txtCount()->text(), c.count);
  }
  // The last case: "1,000" is read as a thousand.
  EXPECT_EQ(controller_->getCount(), 1000);
  // The untouched seconds arrive along with the count, so one edited field is enough to send the
  // other values too.
  EXPECT_EQ(controller_->getSecond(), 10);
}

TEST_F(TimeLapseCell, DeletingTheHoursGivesZeroAndASecondWhenTheRestIsZero) {
  // Setting the text from code leaves 0:00:00 as the state just before the hours are deleted.
  // Emptying the hours then has two effects: the field itself turns to 0, and the seconds are
  // raised to 1 so that the interval isn't zero.
  cell_->txtSec()->setText("0");
  Type(cell_->txtHour(), "");
  EXPECT_EQ(cell_->txtHour()->text(), "0");
  EXPECT_EQ(cell_->txtSec()->text(), "1");
  EXPECT_EQ(controller_->getSecond(), 1);
}

TEST_F(TimeLapseCell, OtherFieldsAreLeftAloneAndTheControllerIsNotTold) {
  struct Derived : QLineEdit {
    using QLineEdit::QLineEdit;
  };
  // The controller's 7 differs on purpose from the 10 shown in the cell: if the handler sent the
  // cell's values on, getCount() would no longer read 7.
  controller_->setCount(7);
  // Both extra fields are children of the cell but live on the stack. They are destroyed when the
  // test body ends, before TearDown deletes the cell, so the cell never tries to delete them.
  QLineEdit plain(cell_.get());
  plain.setObjectName("other_count");
  plain.setText("0");
  cell_->controlTextDidChange(&plain);
  Derived derived(cell_.get());
  // An object name is not enough to be taken for a limited field: this one is called
  // number_limit_count, yet it is an instance of a QLineEdit subclass and its 0 must have no
  // effect.
  derived.setObjectName("number_limit_count");
  derived.setText("0");
  cell_->controlTextDidChange(&derived);
  EXPECT_EQ(cell_->txtCount()->text(), "10");
  EXPECT_EQ(controller_->getCount(), 7);
}

// --- Assist tools ---

class AssistToolCell : public CellTest {
 protected:
  using Cell = SettingListValueAssistTool;
  void SetUp() override {
    CellTest::SetUp();
    container_ = new KVTContainerAssistTool();
    // The overlay controller is looked up inside the container. The fixture keeps a plain pointer
    // and never releases it; TearDown releases the container alone, so overlay_ must not be used
    // after that.
    overlay_ = dynamic_cast<KVTCtrlOverlaySetting*>(container_->findWithAll(KVTKind_OverlaySetting));
    ASSERT_NE(overlay_, nullptr);
    overlay_->SetCallback(&Events::Hear, &events_);
    cell_.reset(MakeView<Cell>());
    cell_->initializeProperty(container_);
    // Work queued by the initialisation runs now and its events are then dropped, so the tests
    // count from an empty list what their own actions raise.
    RunMainQueue();
    events_.heard.clear();
  }
  void TearDown() override {
    // The responder is static state shared by all panels, and the tests' lambdas capture local
    // variables by reference, so it must not outlast the test that set it.
    port::appkit::FilePanel::SetResponder(nullptr);
    cell_.reset();
    // events_ dies with the fixture, so the controller has to forget its address before the
    // container is released.
    overlay_->ClearCallbackFor(&events_);
    container_->Release();
  }
  void Type(CustomTextField* field, const QString& text) {
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, text);
  }
  void EndEditing(CustomTextField* field, const QString& text) {
    // No keys and no change of focus are involved: the text is set in one go and the
    // end-of-editing handler is called directly.
    field->setText(text);
    cell_->controlTextDidEndEditing(field);
  }

  KVTContainerAssistTool* container_ = nullptr;
  KVTCtrlOverlaySetting* overlay_ = nullptr;
  Events events_;
  std::unique_ptr<Cell> cell_;
  ScopedTempDir folder_{"assist-tool"};
};

// Covers what happens between keystrokes, where a number may still be unfinished. A lone minus is
// accepted where the range goes below zero and raises no event, because it isn't a value yet.
TEST_F(AssistToolCell, TypingFollowsEachFieldsRangeDigitsAndSign) {
  CustomTextField* rotate = cell_->field(Cell::kRotate);
  Type(rotate, "-");
  EXPECT_EQ(rotate->text(), "-");
  EXPECT_TRUE(events_.heard.empty());

  CustomTextField* alpha = cell_->field(Cell::kAlpha);
  // Alpha has no negative values, so the minus is refused and the 50 from before stays in the
  // field.
  Type(alpha, "-");
  EXPECT_EQ(alpha->text(), "50");
  // 1 and 12 are in range; the third key makes 120, which is cut to 100 at once, in the text, the
  // controller and the slider alike.
  Type(alpha, "120");
  EXPECT_EQ(alpha->text(), "100");
  EXPECT_EQ(overlay_->GetOverlayAlphaValue(), 100);
  EXPECT_EQ(cell_->slider(Cell::kAlpha)->value(), 100);

  CustomTextField* scale = cell_->field(Cell::kScale);
  // The scale starts at 25, so a single 2 may be the beginning of a valid number: it is left in
  // the field but not sent. The next key makes 25, which is stored.
  Type(scale, "2");
  EXPECT_EQ(events_.Count(KVT_EVENTTYPE_OVERLAY_SCALE), 0);
  // Keys are sent directly from here on, because Type() would select the text and replace it
  // instead of appending.
  QTest::keyClicks(scale, "5");
  EXPECT_EQ(overlay_->GetOverlayScaleValue(), 25);
  QTest::keyClicks(scale, "0");
  ASSERT_EQ(overlay_->GetOverlayScaleValue(), 250);
  // Taking the count at this moment ties the last check to the refused digit alone, however many
  // events the earlier keys raised.
  const int sent = events_.Count(KVT_EVENTTYPE_OVERLAY_SCALE);
  QTest::keyClicks(scale, "0");  // 2500: a fourth digit
  EXPECT_EQ(scale->text(), "250");
  EXPECT_EQ(events_.Count(KVT_EVENTTYPE_OVERLAY_SCALE), sent);
}

// Once editing ends, nothing unfinished may remain, so the shown text and the stored value have to
// agree. A scale of 10, which typing would have left waiting, now becomes 25.
TEST_F(AssistToolCell, EndingAnEditClampsAndSettlesALoneSign) {
  struct Case {
    Cell::Value value;
    const char* text;
    const char* shown;
    int stored;
  };
  // The second case follows a stored -50 in the same field and still expects 0, so text without a
  // number isn't answered by bringing back the previous value there.
  const Case cases[] = {
      {Cell::kHorizontal, "-70", "-50", -50}, {Cell::kHorizontal, "--", "0", 0}, {Cell::kVertical, "70", "50", 50},
      {Cell::kScale, "10", "25", 25},         {Cell::kRotate, "-200", "-180", -180}, {Cell::kAlpha, "x", "50", 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EndEditing(cell_->field(c.value), c.text);
    EXPECT_EQ(cell_->field(c.value)->text(), c.shown);
    // Picks the getter that belongs to the case's field; alpha is the remaining choice and has no
    // test of its own, so a new Value in the table needs its own branch.
    const int stored = c.value == Cell::kHorizontal ? overlay_->GetOverlayMoveHorizontalValue()
                       : c.value == Cell::kVertical ? overlay_->GetOverlayMoveVerticalValue()
                       : c.value == Cell::kScale    ? overlay_->GetOverlayScaleValue()
                       : c.value == Cell::kRotate   ? overlay_->GetOverlayRotateValue()
                                                    : overlay_->GetOverlayAlphaValue();
    EXPECT_EQ(stored, c.stored);
  }
}

// The value titles are white on the dark ground, grey while the cell is disabled.
TEST_F(AssistToolCell, TheTitlesGreyWhileTheCellIsDisabled) {
  // The third round checks that the titles turn white again after having been grey.
  for (bool enabled : {true, false, true}) {
    SCOPED_TRACE(enabled);
    cell_->setControlEnable(enabled);
    // kValues serves as the number of titles, so the loop relies on the Value enumerators running
    // from 0 without gaps.
    for (int v = 0; v < SettingListValueAssistTool::kValues; ++v) {
      // The limits of 220 and 170 leave room around white and grey, since smoothed glyph edges may
      // keep thin strokes from reaching the full text colour.
      const int grey = BrightestGrey(cell_->title(static_cast<SettingListValueAssistTool::Value>(v)));
      if (enabled) {
        EXPECT_GT(grey, 220) << v;
      } else {
        EXPECT_LT(grey, 170) << v;
      }
    }
  }
}

// Walks the button through both conditions: overlay on without a path, then with one, then overlay
// off and on again.
TEST_F(AssistToolCell, TheHandToolNeedsTheOverlayOnAndAPath) {
  cell_->setControlEnable(true);
  QTest::mouseClick(cell_->chkOverlayState(), Qt::LeftButton);
  ASSERT_TRUE(overlay_->IsOverlayImageOn());
  EXPECT_FALSE(cell_->btnHandTool()->isEnabled());  // no path yet
  // The test writes no such file; having a path is enough to enable the button.
  cell_->setSelectedPath("/tmp/photo.jpg");
  EXPECT_TRUE(cell_->btnHandTool()->isEnabled());
  QTest::mouseClick(cell_->btnHandTool(), Qt::LeftButton);
  ASSERT_TRUE(overlay_->IsHandToolOn());
  // Switching the overlay off also ends the hand tool, in the controller and on the button.
  // Otherwise it would stay on with a button that can no longer be clicked.
  QTest::mouseClick(cell_->chkOverlayState(), Qt::LeftButton);
  EXPECT_FALSE(overlay_->IsOverlayImageOn());
  EXPECT_FALSE(overlay_->IsHandToolOn());
  EXPECT_FALSE(cell_->btnHandTool()->isEnabled());
  EXPECT_FALSE(cell_->btnHandTool()->isChecked());
  QTest::mouseClick(cell_->chkOverlayState(), Qt::LeftButton);
  // The path has survived the switching, so the button is available again without a new choice.
  EXPECT_TRUE(cell_->btnHandTool()->isEnabled());
}

TEST_F(AssistToolCell, TheOpenPanelListsPicturesInAnyCaseAndShowsTheChosenOne) {
  const QString photo = QString::fromStdString((folder_.path() / "photo.jpg").string());
  WriteFile(photo, Jpeg(64, 48));
  // The responder records its findings here and the checks follow later. As listed starts false, a
  // responder that is never called makes the test fail.
  bool listed = false, mixedListed = false, textListed = false;
  // Takes the place of the person at the panel: it looks at the file types the cell asked for and
  // answers with the chosen path.
  port::appkit::FilePanel::SetResponder([&](const port::appkit::FilePanel& panel) -> std::optional<QString> {
    // Applies each type as a wildcard such as *.jpg without regard to case, so this shows which
    // types are requested and not how the real dialog matches them.
    auto lists = [&](const QString& name) {
      for (const QString& type : panel.AllowedFileTypes())
        if (QRegularExpression(QRegularExpression::wildcardToRegularExpression("*." + type),
                               QRegularExpression::CaseInsensitiveOption)
                .match(name)
                .hasMatch())
          return true;
      return false;
    };
    listed = lists("photo.jpg");
    mixedListed = lists("Photo.HeIc") && lists("scan.Png");
    textListed = lists("notes.txt");
    return photo;
  });
  cell_->didPushSelectOverlayImgBtn();
  // The chosen file is looked at after the main queue has turned, so that work the cell queued has
  // been done.
  RunMainQueue();
  EXPECT_TRUE(listed);
  EXPECT_TRUE(mixedListed);
  EXPECT_FALSE(textListed);
  EXPECT_EQ(cell_->lblSelectedPath()->text(), photo);
  // The two forms differ: the label shows the plain path, while the controller keeps a
  // percent-encoded file URL.
  EXPECT_EQ(QString(overlay_->GetOverlayImagePathCopy()), QUrl::fromLocalFile(photo).toString(QUrl::FullyEncoded));
  EXPECT_EQ(cell_->thumbOverlay()->image().size(), QSize(64, 48));
  EXPECT_TRUE(SaveScreenshot(cell_.get(), "assist_tool_cell"));
}

// The real panel: its filter reads as the picture types, and its patterns take either letter case
// as the dialog matches them (case-sensitively here).
TEST_F(AssistToolCell, TheOpenPanelShowsTheTypesReadablyAndMatchesEitherCase) {
  // Without a responder the panel opens as a real QFileDialog, which the test then finds among the
  // application's top-level windows.
  port::appkit::FilePanel::SetResponder(nullptr);
  cell_->didPushSelectOverlayImgBtn();
  RunMainQueue();
  QFileDialog* dialog = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* d = qobject_cast<QFileDialog*>(w); d && d->isVisible()) dialog = d;
  // The pointer is needed by everything below, so a missing dialog has to stop the test here.
  ASSERT_NE(dialog, nullptr);
  auto* types = dialog->findChild<QComboBox*>("fileTypeCombo");
  ASSERT_NE(types, nullptr);
  EXPECT_EQ(types->currentText(), "JPG, JPEG, PNG, RWQ, HIF, HEIF, HEIC");
  ASSERT_EQ(dialog->nameFilters().size(), 1);
  const QString filter = dialog->nameFilters().front();
  // Cuts out what stands between the parentheses. For "Pictures (*.jpg *.png)" they are at 9 and
  // 21, so mid(10, 11) gives "*.jpg *.png", which split() turns into two patterns.
  const QStringList patterns =
      filter.mid(filter.indexOf('(') + 1, filter.lastIndexOf(')') - filter.indexOf('(') - 1).split(' ');
  // The expressions get no case-insensitive option, so the patterns themselves have to cover
  // PHOTO.JPG and Photo.HeIc.
  auto listed = [&](const QString& name) {
    for (const QString& p : patterns)
      if (QRegularExpression(QRegularExpression::wildcardToRegularExpression(p)).match(name).hasMatch()) return true;
    return false;
  };
  for (const char* name : {"photo.jpg", "PHOTO.JPG", "Photo.HeIc", "scan.Png"}) EXPECT_TRUE(listed(name)) << name;
  EXPECT_FALSE(listed("notes.txt"));
  EXPECT_TRUE(SaveScreenshot(dialog, "overlay_open_panel"));
  // Closes the dialog without a choice and lets queued work finish while the cell still exists.
  dialog->reject();
  RunMainQueue();
}

TEST_F(AssistToolCell, AnUndecodableFileKeepsItsPathAndAnEmptyThumbnail) {
  const QString good = QString::fromStdString((folder_.path() / "good.png").string());
  const QString broken = QString::fromStdString((folder_.path() / "broken.jpg").string());
  // These are JPEG bytes under a .png name, so the picture has to be recognised by its content and
  // not by its ending.
  WriteFile(good, Jpeg(20, 20));
  WriteFile(broken, "not a picture");
  QString answer = good;
  // The lambda holds answer by reference, so assigning a new path below is enough to make the next
  // panel return the other file.
  port::appkit::FilePanel::SetResponder([&](const port::appkit::FilePanel&) -> std::optional<QString> { return answer; });
  cell_->didPushSelectOverlayImgBtn();
  RunMainQueue();
  // A picture must be there first; otherwise the empty thumbnail at the end would prove nothing.
  ASSERT_FALSE(cell_->thumbOverlay()->image().isNull());
  answer = broken;
  cell_->didPushSelectOverlayImgBtn();
  RunMainQueue();
  EXPECT_EQ(cell_->lblSelectedPath()->text(), broken);
  EXPECT_TRUE(cell_->thumbOverlay()->image().isNull());
}

TEST_F(AssistToolCell, ADroppedPictureIsShownAndStoredAsAFileLocation) {
  // The space and the capital ending are deliberate hurdles: the label must show the name
  // unchanged although it travels as a URL.
  const QString photo = QString::fromStdString((folder_.path() / "dropped picture.JPG").string());
  WriteFile(photo, Jpeg(30, 20));
  // Both events keep a pointer to this data and don't own it, so it has to outlive them.
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(photo)});
  // As a person drops it: entering, then letting go.
  QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  // Sent straight to the thumbnail, without a real drag. The enter event has to be accepted before
  // a drop makes sense, hence the ASSERT.
  QCoreApplication::sendEvent(cell_->thumbOverlay(), &enter);
  ASSERT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(cell_->thumbOverlay(), &drop);
  EXPECT_EQ(cell_->thumbOverlay()->image().size(), QSize(30, 20));
  EXPECT_EQ(cell_->lblSelectedPath()->text(), photo);
  EXPECT_TRUE(QString(overlay_->GetOverlayImagePathCopy()).startsWith("file:///"));
}

TEST_F(AssistToolCell, AStoredLocationLoadsOnlyAsALocalFile) {
  const QString photo = QString::fromStdString((folder_.path() / "kept.jpg").string());
  WriteFile(photo, Jpeg(16, 16));
  struct Case {
    QString stored;
    bool kept;
  };
  // The last case is a proper file URL, but no file was written under that name, so being local
  // isn't enough: the picture has to be there.
  const Case cases[] = {
      {QUrl::fromLocalFile(photo).toString(QUrl::FullyEncoded), true},
      {"http://127.0.0.1:9/kept.jpg", false},
      {photo, false},  // a plain path is no file URL
      {QUrl::fromLocalFile(photo + ".rwq").toString(), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored.toStdString());
    overlay_->SetOverlayImagePath(c.stored.toUtf8().constData());
    // Initialising again makes the cell take up the path just stored in the controller, as it
    // would on first being shown.
    cell_->initializeProperty(container_);
    RunMainQueue();
    // A refused location is cleared from the controller as well as from the label, so it doesn't
    // come back at the next initialisation.
    EXPECT_EQ(QString(overlay_->GetOverlayImagePathCopy()).isEmpty(), !c.kept);
    EXPECT_EQ(cell_->lblSelectedPath()->text().isEmpty(), !c.kept);
  }
}

// --- Histogram ---

class HistogramCell : public CellTest {
 protected:
  void SetUp() override {
    CellTest::SetUp();
    // The live view controller is a shared instance that this fixture neither creates nor
    // releases. What a test changes in it would carry over, so TearDown puts the readout point
    // back to 0 and empties the frame.
    live_ = KVTCtrlLiveview::GetInstance();
    controller_ = new KVTCtrlHistogram();
    cell_.reset(MakeView<SettingListValueHistogram>());
    cell_->initializeProperty(controller_);
    RunMainQueue();
  }
  void TearDown() override {
    cell_.reset();
    controller_->Release();
    live_->m_fReadoutPointX = live_->m_fReadoutPointY = 0;
    SetFrame({});
  }
  void SetFrame(const QByteArray& bytes) {
    // Bytes and length change under one lock, so a reader that takes it never sees a new length
    // with old bytes. The frame has to fit into m_LiveImageData, and an empty one just sets the
    // length to 0.
    live_->LiveViewImageDataEnterCriticalSection();
    std::memcpy(live_->m_LiveImageData, bytes.constData(), static_cast<std::size_t>(bytes.size()));
    live_->m_lLiveImageSize = bytes.size();
    live_->LiveViewImageDataLeaveCriticalSection();
  }
  // True when no channel's label is hidden, so a false result means at least one is hidden, not
  // all of them. isHidden() looks at the label's own state, which works although its window may
  // not be on screen.
  bool ReadoutsShown() const {
    for (int c = 0; c < SettingListValueHistogram::kChannels; ++c)
      if (cell_->readout(static_cast<SettingListValueHistogram::Channel>(c))->isHidden()) return false;
    return true;
  }

  KVTCtrlLiveview* live_ = nullptr;
  KVTCtrlHistogram* controller_ = nullptr;
  std::unique_ptr<SettingListValueHistogram> cell_;
};

TEST_F(HistogramCell, AFrameGivesTheViewItsCountsAndTheReadoutItsValues) {
  // The controller's results are filled in by hand, so the test needs no real calculation.
  // Luminance and red get different values, 180 and 181, so that mixed-up labels would show.
  controller_->m_Histogram[KVTCtrlHistogram::kY][180] = 300;
  controller_->m_PixelY = 180;
  controller_->m_PixelR = 181;
  SetFrame(Jpeg(40, 30));
  cell_->update(KVT_EVENTTYPE_LIVEVIEW_IMAGE);
  RunMainQueue();
  EXPECT_EQ(cell_->bitmapSize(), QSize(40, 30));
  EXPECT_FALSE(cell_->histogramView()->Plan().filled.empty());
  EXPECT_TRUE(ReadoutsShown());
  EXPECT_EQ(cell_->readout(SettingListValueHistogram::kLuminance)->text(), "180");
  EXPECT_EQ(cell_->readout(SettingListValueHistogram::kRed)->text(), "181");
  EXPECT_TRUE(SaveScreenshot(cell_.get(), "histogram_cell"));

  // An undecodable frame changes nothing.
  SetFrame("broken frame");
  cell_->update(KVT_EVENTTYPE_LIVEVIEW_IMAGE);
  RunMainQueue();
  // The size of the last good frame stays and so do the readouts: one bad frame must not make the
  // display flicker.
  EXPECT_EQ(cell_->bitmapSize(), QSize(40, 30));
  EXPECT_TRUE(ReadoutsShown());

  // No readout position: the labels hide and the view shows no markers.
  live_->m_fReadoutPointX = -1;
  cell_->update(KVT_EVENTTYPE_HISTOGRAM_UPDATE);
  RunMainQueue();
  // Goes through the labels one by one, because a false ReadoutsShown() would already be satisfied
  // by a single hidden label.
  for (int c = 0; c < SettingListValueHistogram::kChannels; ++c)
    EXPECT_TRUE(cell_->readout(static_cast<SettingListValueHistogram::Channel>(c))->isHidden());
  for (const auto& marker : cell_->histogramView()->Plan().markers) EXPECT_FALSE(marker.has_value());

  // A lost camera empties the drawing.
  cell_->update(KVT_EVENTTYPE_CAMERA_DISCONNECTED);
  // The main queue isn't turned before this check, so the drawing has to be emptied within
  // update() itself.
  EXPECT_TRUE(cell_->histogramView()->Plan().filled.empty());
}

// The switch reaches two places, the controller's levels and the view's bands. On gives 5 and 250;
// off gives 0 and 255, the ends of the 8-bit scale.
TEST_F(HistogramCell, TheWarningSwitchSetsTheLevelsOfTheControllerAndTheView) {
  cell_->update(KVT_EVENTTYPE_WHITEBLACKWARN_ON);
  EXPECT_EQ(controller_->m_nUnderExposedLevel, 5u);
  EXPECT_EQ(controller_->m_nOverExposedLevel, 250u);
  EXPECT_EQ(controller_->m_UnderExposedColor[2], 255);
  EXPECT_EQ(controller_->m_OverExposedColor[0], 255);
  cell_->update(KVT_EVENTTYPE_WHITEBLACKWARN_OFF);
  EXPECT_EQ(controller_->m_nUnderExposedLevel, 0u);
  EXPECT_EQ(controller_->m_nOverExposedLevel, 255u);
  // Level 0 and 255: the view's bands shrink to the edges.
  const liveview::HistogramPlot plan = cell_->histogramView()->Plan();
  // The bands are optional, so both must exist before they are dereferenced below.
  ASSERT_TRUE(plan.underBand && plan.overBand);
  EXPECT_EQ(plan.underBand->width, 1);
  // The upper band begins in the last column: in a view 256 wide, that would be x = 255.
  EXPECT_EQ(plan.overBand->x, cell_->histogramView()->width() - 1);
}

TEST_F(HistogramCell, ACapturedPictureWithoutACameraChangesNothing) {
  cell_->update(KVT_EVENTTYPE_IMAGECAPTURED);
  RunMainQueue();
  // The cell starts with a size of 0 by 0 and hidden readouts, and the event must leave it so.
  EXPECT_EQ(cell_->bitmapSize(), QSize(0, 0));
  EXPECT_FALSE(ReadoutsShown());
}

}  // namespace
