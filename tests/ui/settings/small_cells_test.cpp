// The settings column's small cells and the cell base's nine-tenths alpha, offscreen: colours by
// pixel probe, one radio on at a time, and the image cell's own navigator, which shows the live
// view's frame and leaves the live-view controller's navigator in place.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QTest>
#include <cstring>
#include <memory>

#include "controllers/liveview/kvt_ctrl_liveview.h"
#include "controllers/liveview/kvt_ctrl_liveview_nav.h"
#include "screenshot.h"
#include "settings/ns_table_base_cell_view.h"
#include "settings/setting_list_small_cells.h"
#include "settings/setting_list_value_image_view.h"
#include "ui_shell_support.h"

namespace {

// Cells are painted into images and read back by single pixels, so a colour is judged as it ends
// up over its background, not as it was set; where painting adds nothing the palette is read
// instead. The live-frame test writes bytes into the live view's shared buffer, passes event 101
// to the cell, runs the main queue and then looks at the pixmap. That buffer belongs to a single
// shared instance, so it is emptied again when the test ends.
QColor ColourAt(QWidget* widget, QPoint at) { return widget->grab().toImage().pixelColor(at); }

// The palette is copied, changed and set back. Without the auto-fill flag a plain child widget
// would not paint its window colour.
void Fill(QWidget* widget, const QColor& colour) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Window, colour);
  widget->setPalette(palette);
  widget->setAutoFillBackground(true);
}

// White over a black row turns the cell's alpha directly into a grey level.
struct WhiteCell : NSTableBaseCellView {
  explicit WhiteCell(Key key, QWidget* parent) : NSTableBaseCellView(key, parent) { Fill(this, Qt::white); }
};

TEST(SettingListCells, EveryCellIsDrawnAtNineTenthsOverItsRow) {
  QWidget row;
  row.resize(100, 40);
  Fill(&row, Qt::black);
  auto* cell = MakeView<WhiteCell>(&row);
  cell->setGeometry(0, 0, 100, 40);
  row.show();
  // The row is grabbed, not the cell, so the pixel is the blend of both.
  const QColor seen = ColourAt(&row, {50, 20});
  // 0.9 * 255 is 229.5, so 229 and 230 both pass, whichever way the blend rounds. Equal channels
  // rule out a tint.
  EXPECT_NEAR(seen.red(), 0.9 * 255, 1.0);
  EXPECT_EQ(seen.red(), seen.green());
  EXPECT_EQ(seen.red(), seen.blue());
}

TEST(SettingListCells, ColouredAreasShowTheirColoursOpaque) {
  SettingListValueViewOnly only;
  only.resize(60, 30);
  only.changeViewColor(1.0, 0.5, 0.0);
  only.show();
  // The expected colour goes through the same 8-bit conversion, since 0.5 has no exact value
  // there.
  EXPECT_EQ(ColourAt(&only, {30, 15}).rgb(), QColor::fromRgbF(1.0f, 0.5f, 0.0f).rgb());

  // The condition cell's three areas turn white, its shutter-speed pop-up keeps what is chosen.
  std::unique_ptr<SettingListShootConditionCell> condition(MakeView<SettingListShootConditionCell>());
  condition->resize(120, 160);
  condition->changeViewColor();
  condition->show();
  for (QWidget* area : {condition->focusDispView(), condition->isoDispView(), condition->exposureControlView()})
    EXPECT_EQ(area->palette().color(QPalette::Window), QColor(Qt::white));
  port::appkit::PopUpButton* speed = condition->popBtnShutterSpeedView();
  speed->AddItem("1/125", 125);
  speed->AddItem("1/250", 250);
  // The second item is chosen, so a handler that fell back to the first would be noticed.
  speed->SelectItemAtIndex(1);
  condition->didChangeShutterSpeed(speed);
  EXPECT_EQ(speed->IndexOfSelectedItem(), 1);
  // A null sender has to be accepted.
  condition->didChangeShutterSpeed(nullptr);
}

TEST(SettingListCells, OneRadioIsOnAndTitlesAreWhite) {
  SettingListValueVariousControl cell;
  cell.resize(420, 160);
  Fill(&cell, QColor(60, 60, 60));
  cell.show();
  const auto& radios = cell.radioButtonsList();
  // The repeated 3 presses a radio that is already on: it must stay on.
  for (int pressed : {2, 0, 3, 3}) {
    // The click lands near the left edge, on the radio's indicator; the middle of a wide button
    // can lie outside the area Qt accepts as a hit.
    QTest::mouseClick(radios[pressed], Qt::LeftButton, {}, QPoint(6, radios[pressed]->height() / 2));
    for (int i = 0; i < SettingListValueVariousControl::kRadios; ++i)
      EXPECT_EQ(radios[i]->isChecked(), i == pressed) << "pressed " << pressed << ", radio " << i;
  }
  // The casts give the list one element type for two kinds of button.
  for (QAbstractButton* button : {static_cast<QAbstractButton*>(radios[0]),
                                  static_cast<QAbstractButton*>(cell.checkButton(1))})
    EXPECT_EQ(button->palette().color(QPalette::ButtonText), QColor(Qt::white));

  // Only buttons take a title colour.
  QLabel label("plain");
  const QColor before = label.palette().color(QPalette::WindowText);
  SettingListValueVariousControl::setTitleColor(Qt::red, &label);
  EXPECT_EQ(label.palette().color(QPalette::WindowText), before);
  SettingListValueVariousControl::setTitleColor(Qt::red, nullptr);

  EXPECT_TRUE(SaveScreenshot(&cell, "settings_various_control"));
  cell.setChangeColor(true);
  // A point next to the corner shows the background. Switching off must bring back the 60 grey
  // filled in above, not some fixed default.
  EXPECT_EQ(ColourAt(&cell, {cell.width() - 3, cell.height() - 3}), QColor(170, 170, 170));
  cell.setChangeColor(false);
  EXPECT_EQ(ColourAt(&cell, {cell.width() - 3, cell.height() - 3}), QColor(60, 60, 60));
}

// The live view's frame buffer, set and emptied again.
struct LiveFrame {
  // The size is passed apart from the bytes so that a test can announce more than it copies. Both
  // change under the live view's lock, so a reader holding it sees them together. The copy is
  // unchecked: the bytes must fit the buffer.
  void Set(const QByteArray& bytes, long size) {
    KVTCtrlLiveview& liveview = *KVTCtrlLiveview::GetInstance();
    liveview.LiveViewImageDataEnterCriticalSection();
    std::memcpy(liveview.GetLiveImageData(), bytes.constData(), static_cast<std::size_t>(bytes.size()));
    *liveview.GetLiveImageDataSize() = size;
    liveview.LiveViewImageDataLeaveCriticalSection();
  }
  // Nothing is copied here; only the size goes to 0.
  ~LiveFrame() { Set({}, 0); }
};

// JPEG is lossy, so the colour can only be checked by range afterwards.
QByteArray Jpeg(const QColor& colour) {
  QImage image(32, 24, QImage::Format_RGB32);
  image.fill(colour);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "JPEG");
  return bytes;
}

TEST(SettingListValueImageView, ShowsTheLiveFrameWithoutDisplacingTheLiveViewsNavigator) {
  UseQtMainQueue();
  KVTCtrlLiveview& liveview = *KVTCtrlLiveview::GetInstance();
  auto* columns = new KVTCtrlLiveviewNav();  // the navigator the live view calls back
  // Declared before the cell, so the buffer is emptied after the cell is gone.
  LiveFrame frame;
  {
    std::unique_ptr<SettingListValueImageView> cell(MakeView<SettingListValueImageView>());
    // Exchange stores its argument and returns what was there. Getting the same pointer back shows
    // that creating the cell did not put its own navigator in the slot.
    EXPECT_EQ(liveview.m_pLiveviewNav.Exchange(columns), columns);
    auto* own = cell->kvtController();
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->GetRefCount(), 1);
    cell->resize(64, 48);

    // Bytes that are no picture, and a size past the buffer, leave the view as it is.
    frame.Set(QByteArray(64, '\x5A'), 64);
    cell->update(101);
    // Only 64 bytes are copied; just the announced size goes past the buffer.
    frame.Set(QByteArray(64, '\x5A'), KVTCtrlLiveview::kLiveImageBufferSize + 4096);
    cell->update(101);
    // The queue is run before looking, so an empty pixmap means the bytes were refused and not
    // that they are still waiting.
    RunMainQueue();
    EXPECT_TRUE(cell->contentImageView()->pixmap().isNull());

    const QByteArray jpeg = Jpeg(Qt::red);
    frame.Set(jpeg, jpeg.size());
    cell->update(101);
    RunMainQueue();
    const QPixmap shown = cell->contentImageView()->pixmap();
    ASSERT_FALSE(shown.isNull());
    const QColor middle = shown.toImage().pixelColor(shown.width() / 2, shown.height() / 2);
    EXPECT_GT(middle.red(), 200);
    EXPECT_LT(middle.green(), 60);
  }
  // Asked again after the cell's end: freeing it must not clear the slot either.
  EXPECT_EQ(liveview.m_pLiveviewNav.Exchange(columns), columns);
  columns->Release();
}

}  // namespace
