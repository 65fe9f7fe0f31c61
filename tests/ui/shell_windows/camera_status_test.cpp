// The compact camera-status window over the scripted camera seam, offscreen, in virtual time over
// scripted screens: the camera's name, the value texts, the white-balance icon, the buffer bar, the
// thumbnail's 2.5 s, dragging, and the place kept under its own key.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <QTest>

#include "camera/camera_data.h"
#include "platform/utilities.h"
#include "port/clock.h"
#include "port/dispatch.h"
#include "screenshot.h"
#include "scripted_shell_camera.h"
#include "shell/c_button.h"
#include "shell/status_menu_controller.h"
#include "shell/tenvora_camera_status.h"
#include "shell_test_support.h"
#include "small_windows_fixture.h"

namespace {

using port::appkit::Screen;

// Screen rectangles have their origin at the bottom left with y upwards, unlike Qt's. A panel at
// the top therefore shortens the visible height, 1080 - 23 = 1057, and leaves y at 0.
Screen MakeScreen(QRectF frame, QRectF visible, std::int32_t number, std::int32_t vendor) {
  Screen s;
  s.frame = frame;
  s.visibleFrame = visible;
  s.number = number;
  s.vendorNumber = vendor;
  return s;
}

// 1920 x 1080 with a 23-point panel at the top; a second 1280 x 1024 screen to its right.
const Screen kPrimary = MakeScreen(QRectF(0, 0, 1920, 1080), QRectF(0, 0, 1920, 1057), 11, 7);
// The two screens share their bottom edge and the vendor number; they differ in number, frame and
// size. This one has no panel, so all of it is visible.
const Screen kSecond = MakeScreen(QRectF(1920, 0, 1280, 1024), QRectF(1920, 0, 1280, 1024), 12, 7);

// JPEG is lossy, so a decoded colour is only close to the one filled in; the tests compare a
// channel with 200 and not the exact colour.
std::vector<std::uint8_t> Jpeg(QColor colour, QSize size = QSize(600, 400)) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(colour);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "JPEG");
  return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

// The colour in the middle of what the thumbnail shows, or nothing.
std::optional<QColor> ThumbnailColour(QLabel* thumbnail) {
  const QPixmap shown = thumbnail->pixmap();
  if (shown.isNull()) return std::nullopt;
  const QImage image = shown.toImage();
  return image.pixelColor(image.width() / 2, image.height() / 2);
}

// Builds on the small windows' fixture with one scripted screen, and adds the camera's image
// hand-over and helpers that raise camera events and wait for their effects.
struct CameraStatusWindow : SmallWindowsFixture {
  CameraStatusWindow() : SmallWindowsFixture({kPrimary}) {}

  // The image event 102 hands over, while it is raised.
  std::mutex imageLock;
  // Guarded by imageLock. It is set only while RaiseImage is raising the event, and the reference
  // belongs to that method.
  CCameraData* currentImage = nullptr;

  void SetUp() override {
    SmallWindowsFixture::SetUp();
    // The reference is added under the lock. RaiseImage clears the pointer under the same lock
    // before it releases its own reference, so a caller gets either an image it holds itself or
    // null.
    camera.addRefCurrentImage = [this]() -> CCameraData* {
      std::lock_guard<std::mutex> g(imageLock);
      if (currentImage) currentImage->AddRef();
      return currentImage;
    };
    camera.releaseImage = [](CCameraData* image) { image->Release(); };
    Start();
  }
  // Lets the work a connection started run out: the worker's reads, then the main queue's blocks.
  // (It stops the timer too: never while a timer the test waits for is pending.)
  void Settle() {
    // The order matters: the worker's reads end by posting blocks to the main queue, and the pump
    // has to come after them to run those blocks.
    FinishGlobalWork();
    Pump();
  }
  // Returns null if the window did not open, so the tests assert on the result before using it.
  Tenvora_CameraStatus* Open() {
    controller->showLightroomStdUI();
    Settle();
    return controller->cameraStatus();
  }
  // Event 100 is a connection, whose reads run on a worker, so it needs the full wait. The others
  // only pump, because Settle would also stop the timer that clears the thumbnail.
  void Raise(long event) {
    camera.Raise(event);
    if (event == 100) Settle();
    else Pump();
  }
  // Event 102 with an image of these bytes (none: an empty slot), as the tether service raises it.
  void RaiseImage(const std::vector<std::uint8_t>* bytes, bool preview) {
    // Stays null when no bytes are given, so the window is told of an image but finds none.
    CCameraData* image = nullptr;
    if (bytes) {
      image = new CCameraData;
      ASSERT_TRUE(image->SetData(const_cast<std::uint8_t*>(bytes->data()), bytes->size(), kImageFormatJpeg, 0, false));
      image->SetPreview(preview);
    }
    {
      // The image is put in place before the event, since the window asks for it through
      // addRefCurrentImage while handling it.
      std::lock_guard<std::mutex> g(imageLock);
      currentImage = image;
    }
    camera.Raise(102);
    {
      std::lock_guard<std::mutex> g(imageLock);
      currentImage = nullptr;
    }
    // Drops the reference taken at creation; whoever still needs the image must have added one
    // during the event.
    if (image) image->Release();
    Pump();
  }
  // The state is set before the event, because the handler asks the camera what it is connected
  // to.
  void Connect() {
    camera.connected = true;
    Raise(100);
  }
  // The frame in the same y-upwards space as the screens. They are read through a callback, so a
  // test that changes them gets matching coordinates.
  QRectF Frame(Tenvora_CameraStatus* status) { return ScreenSpace([this] { return screens; }).Frame(status->window()); }
};

TEST_F(CameraStatusWindow, NamesTheCameraOnceConnectedAndNoOnceItGoes) {
  Tenvora_CameraStatus* status = Open();
  ASSERT_NE(status, nullptr);
  EXPECT_TRUE(status->window()->isVisible());
  EXPECT_EQ(status->txtModelName()->text(), "NO");
  EXPECT_EQ(camera.DelegateCount(), 2) << "the status menu's and the window's own";
  // Empty is 0 of 1, not 0 of 0: a QProgressBar with both limits at 0 shows a busy indicator
  // instead of an empty bar.
  EXPECT_EQ(status->progressBufferStatus()->maximum(), 1);
  EXPECT_EQ(status->progressBufferStatus()->value(), 0);
  EXPECT_TRUE(SaveScreenshot(status->window(), "camera_status_no_camera"));

  // Both values are in place before the connection, because that is when the window reads them.
  // The aperture is in hundredths, so 560 reads 5.6; 30 is one whole stop and makes the
  // whole-number label visible.
  camera.SetProp("Aperture", 560);
  camera.SetProp("ExposureBias", 30);
  Connect();
  EXPECT_EQ(status->txtModelName()->text(), "KORVANE KV-T1");
  EXPECT_EQ(status->txtF()->text(), "5.6");
  EXPECT_TRUE(status->txtCompValI()->isVisible());
  EXPECT_EQ(camera.conditionPolls, 1);
  camera.connected = false;
  // The loss of the camera must blank the values as well as the name, or the last shot's settings
  // would seem current.
  Raise(7);
  EXPECT_EQ(status->txtModelName()->text(), "NO");
  EXPECT_EQ(status->txtF()->text(), "") << "no camera, no values";
  EXPECT_FALSE(status->txtCompValI()->isVisible());

  // Asked again: the same window, shown again after it was hidden by its own button.
  QTest::mouseClick(status->btnHide(), Qt::LeftButton);
  EXPECT_FALSE(status->window()->isVisible());
  // The hide button only hides: the same object comes back, and the unchanged delegate count shows
  // that it did not register a second time.
  EXPECT_EQ(Open(), status);
  EXPECT_TRUE(status->window()->isVisible());
  EXPECT_EQ(camera.DelegateCount(), 2);
  // Reading the name may block on the camera, so it has to stay on the worker; the scripted camera
  // counts any read made on the main thread.
  EXPECT_EQ(camera.mainThreadNameReads, 0);
}

// The controller forgets the window at once, but the window goes in a later pass of the queue,
// after its button's handler has returned. That is why the delegate count is checked after a pump.
TEST_F(CameraStatusWindow, ExitButtonClosesTheWindowAndItGoesLater) {
  Tenvora_CameraStatus* status = Open();
  ASSERT_NE(status, nullptr);
  QTest::mouseClick(status->btnExit(), Qt::LeftButton);
  EXPECT_EQ(controller->cameraStatus(), nullptr);
  Pump();
  EXPECT_EQ(camera.DelegateCount(), 1) << "the window's callback went with it";
  Raise(100);  // nobody left to hear it
  // A new window can be opened after the old one has gone; the old pointer must not be used past
  // this point.
  ASSERT_NE(Open(), nullptr);
  EXPECT_NE(controller->cameraStatus()->window(), nullptr);
}

// Apertures are in hundredths, with as many decimals as the size needs: 95 gives 0.95, 560 gives
// 5.6, 800 gives 8.0 and 1000 gives 10. Negative sensitivities are automatic ones: -3200 gives
// A3200. Values without a text leave the label empty.
TEST_F(CameraStatusWindow, ExposureTextsFollowTheCachedValuesAtEachConnection) {
  struct Row {
    const char* key;
    std::optional<long> value;
    // A pointer to the accessor lets one loop check three different labels.
    QLabel* (Tenvora_CameraStatus::*label)() const;
    const char* text;
  } rows[] = {
      {"Aperture", 1000, &Tenvora_CameraStatus::txtF, "10"},
      {"Aperture", 800, &Tenvora_CameraStatus::txtF, "8.0"},
      {"Aperture", 560, &Tenvora_CameraStatus::txtF, "5.6"},
      {"Aperture", 1400, &Tenvora_CameraStatus::txtF, "14"},
      {"Aperture", 95, &Tenvora_CameraStatus::txtF, "0.95"},
      {"Aperture", 105, &Tenvora_CameraStatus::txtF, "1.05"},
      {"Aperture", 0xFFFF, &Tenvora_CameraStatus::txtF, "AUTO"},
      {"Aperture", 0, &Tenvora_CameraStatus::txtF, ""},
      {"Aperture", std::nullopt, &Tenvora_CameraStatus::txtF, ""},
      {"Sensitivity", -4, &Tenvora_CameraStatus::txtISO, "AUTO4"},
      {"Sensitivity", -10, &Tenvora_CameraStatus::txtISO, "AUTO"},
      {"Sensitivity", -3200, &Tenvora_CameraStatus::txtISO, "A3200"},
      {"Sensitivity", 0, &Tenvora_CameraStatus::txtISO, ""},
      {"Sensitivity", 12800, &Tenvora_CameraStatus::txtISO, "12800"},
      {"ShutterSpeed", 3906, &Tenvora_CameraStatus::txtSS, "1/250"},
      {"ShutterSpeed", 0x7FFF0001, &Tenvora_CameraStatus::txtSS, ""},
  };
  Tenvora_CameraStatus* status = Open();
  ASSERT_NE(status, nullptr);
  camera.connected = true;
  for (const Row& row : rows) {
    // One window serves all rows, so an empty expectation after a filled one also proves that the
    // old text was removed; aperture 0, for example, comes right after AUTO.
    camera.SetProp(row.key, row.value);
    Raise(100);
    EXPECT_EQ(((*status).*row.label)()->text().toStdString(), row.text)
        << row.key << " " << (row.value ? std::to_string(*row.value) : "absent");
  }
}

// 30 units make one stop and 10 a third. 40 is 30 + 10 and reads 1 1/3, and -70 is two stops and a
// third. Less than one stop uses the second group of labels: -20 reads 2/3 with no whole number.
TEST_F(CameraStatusWindow, CompensationShowsWholeStopsAndThirdsWithoutASign) {
  // I N / D | N0 / D0, as shown ('-' hidden); the sign picture beside them.
  struct Row {
    std::optional<long> value;
    const char* shown;
    // The number of the picture that carries the sign, since the texts leave it out: 1 for minus,
    // 2 for zero, 3 for plus, and 0 for no picture.
    int sign;
  } rows[] = {
      {0, "0 - - - | - - -", 2},
      {30, "1 - - - | - - -", 3},
      {-60, "2 - - - | - - -", 1},
      {40, "1 1 / 3 | - - -", 3},
      {-20, "- - - - | 2 / 3", 1},
      {-70, "2 1 / 3 | - - -", 1},
      // A half stop has no texts here: they go, rather than leaving the third stop above on screen.
      {15, "- - - - | - - -", 0},
      {40, "1 1 / 3 | - - -", 3},
      {0x7FFFFFFF, "- - - - | - - -", 0},
      {std::nullopt, "- - - - | - - -", 0},
  };
  Tenvora_CameraStatus* status = Open();
  ASSERT_NE(status, nullptr);
  camera.connected = true;
  // The other values, for the screenshots.
  camera.SetProp("ShutterSpeed", 3906);
  camera.SetProp("Aperture", 560);
  camera.SetProp("Sensitivity", 400);
  camera.SetProp("WBMode", 4);
  // Writes the seven labels as one line, a hyphen for each hidden one and a bar between the two
  // groups. For -20 the first four are hidden, which gives "- - - - | 2 / 3".
  auto shown = [status] {
    QStringList parts;
    for (QLabel* label : {status->txtCompValI(), status->txtCompValN(), status->txtCompValSlash(),
                          status->txtCompValD()})
      parts << (label->isVisible() ? label->text() : "-");
    parts << "|";
    for (QLabel* label : {status->txtCompValN0(), status->txtCompValSlash0(), status->txtCompValD0()})
      parts << (label->isVisible() ? label->text() : "-");
    return parts.join(' ').toStdString();
  };
  // The order of the rows matters: 15 and the two unreadable values each follow a row with visible
  // texts, or another one that must stay blank, so leftovers would show.
  for (const Row& row : rows) {
    camera.SetProp("ExposureBias", row.value);
    Raise(100);
    const std::string name = row.value ? std::to_string(*row.value) : "absent";
    EXPECT_EQ(shown(), row.shown) << name;
    EXPECT_EQ(status->signPicture(), row.sign) << name;
    if (row.value == 40) {
      EXPECT_TRUE(SaveScreenshot(status->window(), "camera_status_connected_thirds"));
    }
    if (row.value == -60) {
      EXPECT_TRUE(SaveScreenshot(status->window(), "camera_status_connected_whole_stops"));
    }
  }
}

// Mode 0x8007 takes its icon from the temperature, which must be in the camera's list unless the
// camera reports its own lists: 5600 is blank in the first case and WB_5600 in the second. The
// auto modes depend on the icon type as well.
TEST_F(CameraStatusWindow, WhiteBalanceIconFollowsTheModeTheTemperatureAndTheIconSet) {
  struct Row {
    const char* name;
    long mode;
    std::optional<long> kelvin;
    long iconType;
    bool capInfo;
    const char* icon;
  } rows[] = {
      {"temperature from the list", 0x8007, 5500, 0, false, "WB_5500.png"},
      {"temperature absent", 0x8007, std::nullopt, 0, false, "WB_BLANK.png"},
      {"temperature not in the list", 0x8007, 5600, 0, false, "WB_BLANK.png"},
      {"camera's own lists", 0x8007, 5600, 0, true, "WB_5600.png"},
      {"auto, icon type 1", 2, std::nullopt, 1, false, "WB_AUTO.png"},
      {"auto, other icons", 2, std::nullopt, 0, false, "WBA.png"},
      {"white auto, other icons", 0x8020, std::nullopt, 0, false, "WBAW.png"},
      {"white auto, icon type 1", 0x8020, std::nullopt, 1, false, "WB_BLANK.png"},
      {"daylight", 4, std::nullopt, 0, false, "WB_DAYLIGHT.png"},
      {"custom 3", 0x800A, std::nullopt, 0, false, "WB_CUS3.png"},
      {"unknown mode", 0x9999, std::nullopt, 0, false, "WB_BLANK.png"},
  };
  Tenvora_CameraStatus* status = Open();
  // Mode 2 is auto. Its row depends on the camera's icon type, so it cannot be in the table before
  // a connection.
  ASSERT_NE(status, nullptr);
  // Before any camera the table has no auto rows.
  for (const ImageFileInfo& row : status->aryWBFile()) EXPECT_NE(row.lValue, 2);
  camera.connected = true;
  // 5500 is in this list and 5600 is not, which is the difference the first and third rows test.
  camera.SetCapValues("WBColorTemp", {2500, 5000, 5500, 10000});
  for (const Row& row : rows) {
    // Everything a row needs is set before the event, because the connection rebuilds the icon
    // from all of it together.
    camera.SetProp("WBMode", row.mode);
    camera.SetProp("WBColorTemp", row.kelvin);
    camera.wbIconType = row.iconType;
    camera.capInfoSupport = row.capInfo;
    Raise(100);
    EXPECT_EQ(status->wbIconName().toStdString(), row.icon) << row.name;
    // The blank name stands for no picture at all, so the label must hold a null pixmap and not
    // keep the previous row's icon.
    const bool blank = std::string(row.icon) == "WB_BLANK.png";
    EXPECT_EQ(status->imgWB()->pixmap().isNull(), blank) << row.name;
  }
  // A connection appends a row per temperature the camera allows, after the fixed rows.
  ASSERT_GE(status->aryWBFile().size(), 4u);
  // The temperatures are appended in the order the camera lists them, so the last row is the
  // list's last value, 10000.
  EXPECT_EQ(status->aryWBFile().back().lValue, 10000);
  EXPECT_EQ(status->aryWBFile().back().fileName, "WB_10000.png");
}

// The bar takes its maximum from the camera's total and its value from the shots still waiting: 3
// of 10. When the buffer drains, the value returns to 0 while the maximum stays at 10.
TEST_F(CameraStatusWindow, BufferBarFollowsTheCapacityEvent) {
  Tenvora_CameraStatus* status = Open();
  ASSERT_NE(status, nullptr);
  Connect();
  camera.bufferWaiting = 3;
  camera.bufferTotal = 10;
  Raise(111);
  EXPECT_EQ(status->progressBufferStatus()->maximum(), 10);
  EXPECT_EQ(status->progressBufferStatus()->value(), 3);
  EXPECT_EQ(status->progressBufferStatus()->height(), Tenvora_CameraStatus::kBufferBarHeight);
  EXPECT_TRUE(SaveScreenshot(status->window(), "camera_status_buffer_part_full"));
  camera.bufferWaiting = 0;
  Raise(111);
  EXPECT_EQ(status->progressBufferStatus()->maximum(), 10);
  EXPECT_EQ(status->progressBufferStatus()->value(), 0);
}

// Every shot starts its own 2500 ms, and a clear that finds a newer shot does nothing. The shots
// come at 0 and 1000 ms, so the clear at 2500 is skipped and the one at 3500 empties the label.
TEST_F(CameraStatusWindow, ThumbnailStaysUntilTwoAndAHalfSecondsAfterTheLastShot) {
  Tenvora_CameraStatus* status = Open();
  ASSERT_NE(status, nullptr);
  Connect();
  const std::vector<std::uint8_t> red = Jpeg(Qt::red), blue = Jpeg(Qt::blue);
  RaiseImage(&red, false);
  ASSERT_TRUE(ThumbnailColour(status->imgCaptured()));
  EXPECT_GT(ThumbnailColour(status->imgCaptured())->red(), 200);
  // The 600 x 400 picture is scaled down to fit inside the label.
  EXPECT_LE(status->imgCaptured()->pixmap().width(), status->imgCaptured()->width());
  EXPECT_LE(status->imgCaptured()->pixmap().height(), status->imgCaptured()->height());
  Advance(1000);
  RaiseImage(&blue, false);
  EXPECT_TRUE(SaveScreenshot(status->window(), "camera_status_thumbnail"));
  Advance(1500);  // the first shot's clear falls due and finds a newer shot
  ASSERT_TRUE(ThumbnailColour(status->imgCaptured()));
  EXPECT_GT(ThumbnailColour(status->imgCaptured())->blue(), 200);
  // This brings the clock to 3499 ms, one short of the second shot's limit.
  Advance(999);
  EXPECT_TRUE(ThumbnailColour(status->imgCaptured()));
  Advance(1);
  EXPECT_FALSE(ThumbnailColour(status->imgCaptured())) << "2.5 s after the second shot";
}

// The first two cases start without a thumbnail and must not produce one. The undecodable pictures
// start from a good one, which must be taken away.
TEST_F(CameraStatusWindow, PreviewsEmptySlotsAndBrokenPicturesShowNoThumbnail) {
  Tenvora_CameraStatus* status = Open();
  ASSERT_NE(status, nullptr);
  Connect();
  const std::vector<std::uint8_t> preview = Jpeg(Qt::green);
  RaiseImage(&preview, true);
  EXPECT_FALSE(ThumbnailColour(status->imgCaptured())) << "a preview";
  RaiseImage(nullptr, false);
  EXPECT_FALSE(ThumbnailColour(status->imgCaptured())) << "no image";

  const std::vector<std::uint8_t> good = Jpeg(Qt::red);
  // One picture begins like a real JPEG and then turns to filler; the other does not even have the
  // opening bytes, so both a late and an early decoding failure are covered.
  std::vector<std::uint8_t> broken(good.begin(), good.begin() + 40);  // the header cut short
  broken.resize(2000, 0x5A);
  const std::vector<std::uint8_t> noise(4096, 0xA5);
  const std::vector<std::uint8_t>* const bads[] = {&broken, &noise};
  for (const std::vector<std::uint8_t>* bad : bads) {
    // Shown again before each bad picture, since the previous one has emptied the label.
    RaiseImage(&good, false);
    ASSERT_TRUE(ThumbnailColour(status->imgCaptured()));
    RaiseImage(bad, false);
    EXPECT_FALSE(ThumbnailColour(status->imgCaptured())) << "a picture that does not decode";
  }
}

// Only the visible top stops a drag; past the left and bottom edges the window moves by the full
// distance.
TEST_F(CameraStatusWindow, DraggingStopsAtTheVisibleTopAndIsFreeElsewhere) {
  Tenvora_CameraStatus* status = Open();
  ASSERT_NE(status, nullptr);
  QWidget* body = status->customView();
  // In the body's own coordinates. The window follows the pointer, so after an unhindered move the
  // pointer is over this same spot, and the next drag can start from it without another press.
  QPoint pointer(150, 100);  // on the body, away from the controls
  auto press = [&] {
    QMouseEvent e(QEvent::MouseButtonPress, QPointF(pointer), body->mapToGlobal(QPointF(pointer)), Qt::LeftButton,
                  Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(body, &e);
  };
  // The pointer moves by (dx, dy) on screen (Qt's y downwards); the window follows.
  auto drag = [&](int dx, int dy) {
    // The frame is measured before and after, so the result is how far the window really moved, in
    // y-upwards coordinates: a drag of 50 down returns -50.
    const QRectF before = Frame(status);
    const QPointF at = QPointF(pointer) + QPointF(dx, dy);
    QMouseEvent e(QEvent::MouseMove, at, body->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(body, &e);
    return Frame(status).topLeft() - before.topLeft();
  };
  press();
  const QRectF start = Frame(status);
  EXPECT_EQ(drag(-30, 0), QPointF(-30, 0));
  EXPECT_EQ(drag(0, 50), QPointF(0, -50)) << "down";
  EXPECT_EQ(drag(-2000, 0), QPointF(-2000, 0)) << "past the left edge: free";
  EXPECT_EQ(drag(0, 5000), QPointF(0, -5000)) << "past the bottom: free";
  // Undoes the two long moves: x is -30 - 2000 + 2000 = -30, and y is 50 + 5000 - 5050 = 0. Only
  // the first 30 to the left remain.
  drag(2000, -5050);
  const QRectF back = Frame(status);
  EXPECT_EQ(back.topLeft(), start.topLeft() + QPointF(-30, 0));
  // Upward: the top stops at the visible area's top (1057), not the screen's.
  drag(0, -500);
  // With y upwards the top edge is y plus the height, and 1057 is where the panel begins.
  EXPECT_EQ(Frame(status).y() + Frame(status).height(), 1057);
  drag(0, -10);
  EXPECT_EQ(Frame(status).y() + Frame(status).height(), 1057);
  // Being stopped at the top must not shift the window sideways.
  EXPECT_EQ(Frame(status).x(), back.x());
}

// Both windows save their place in the same way, so a shared or mistaken key would let one
// overwrite the other.
TEST_F(CameraStatusWindow, ExitSavesThePlaceUnderItsOwnKeyAndLeavesTheMainWindowsFrame) {
  controller->showLightroomProUI();
  Settle();
  AppBaseWindowController* main = controller->appBaseWindowController();
  ASSERT_NE(main, nullptr);
  // Saved first, so there is a main window frame on record to compare with after the status window
  // has written its own.
  main->saveWindowPosition();
  // Reads a saved place back into a fresh pane. The values are copied out before Release, because
  // the pane may be destroyed there.
  auto restored = [](int key) {
    KVTWinPane* pane = new KVTWinPane;
    pane->PropertyRegisterRestore(key);
    const std::vector<long> values = {pane->x(), pane->y(), pane->width(), pane->height(), pane->m_DisplayID};
    pane->Release();
    return values;
  };
  const std::vector<long> mainFrame = restored(AppBaseWindowController::kLayoutKey);

  Tenvora_CameraStatus* status = Open();
  ASSERT_NE(status, nullptr);
  ScreenSpace space([this] { return screens; });
  // A place away from the default one, so that the saved and the restored position cannot match by
  // chance.
  space.SetFrame(status->window(), QRectF(700, 300, Tenvora_CameraStatus::kWidth, Tenvora_CameraStatus::kHeight));
  QTest::mouseClick(status->btnExit(), Qt::LeftButton);
  Pump();
  // The last value is the number of the screen the window was on, which a later restore needs to
  // recognise that screen.
  EXPECT_EQ(restored(Tenvora_CameraStatus::kLayoutKey),
            (std::vector<long>{700, 300, Tenvora_CameraStatus::kWidth, Tenvora_CameraStatus::kHeight, kPrimary.number}));
  EXPECT_EQ(restored(AppBaseWindowController::kLayoutKey), mainFrame);

  // The next run's window opens where this one was.
  status = Open();
  ASSERT_NE(status, nullptr);
  EXPECT_EQ(Frame(status), QRectF(700, 300, Tenvora_CameraStatus::kWidth, Tenvora_CameraStatus::kHeight));
}

// A saved place is used only if a screen with the same number, vendor and frame is still there;
// otherwise the window opens at the default place. A place that does not fit its screen is shrunk
// or moved until it does.
TEST_F(CameraStatusWindow, RestoresItsPlaceOnlyOnTheScreenItWasSavedOn) {
  const double w = Tenvora_CameraStatus::kWidth, h = Tenvora_CameraStatus::kHeight;
  // Where a window opens with nothing saved that fits: near the main screen's visible top-left.
  const QRectF first(40, 1057 - 40 - h, w, h);
  struct Row {
    const char* name;
    Screen savedOn;
    QRectF saved;
    std::vector<Screen> now;
    QRectF expected;
  } rows[] = {
      {"same screen", kSecond, QRectF(2200, 500, w, h), {kPrimary, kSecond}, QRectF(2200, 500, w, h)},
      {"screen gone", kSecond, QRectF(2200, 500, w, h), {kPrimary}, first},
      {"frame changed", kSecond, QRectF(2200, 500, w, h),
       {kPrimary, MakeScreen(QRectF(1920, 0, 1600, 1024), QRectF(1920, 0, 1600, 1024), 12, 7)}, first},
      {"other vendor", kSecond, QRectF(2200, 500, w, h),
       {kPrimary, MakeScreen(kSecond.frame, kSecond.visibleFrame, 12, 8)}, first},
      {"too large", kPrimary, QRectF(100, 100, 2500, 1400), {kPrimary}, QRectF(0, 0, 1920, 1080)},
      {"over the right and top edges", kPrimary, QRectF(1800, 1000, w, h), {kPrimary},
       QRectF(1920 - w, 1080 - h, w, h)},
      {"left of and below the screen", kSecond, QRectF(1500, -100, w, h), {kPrimary, kSecond},
       QRectF(1920, 0, w, h)},
  };
  for (const Row& row : rows) {
    // Writes the record an earlier run would have left: the window's rectangle together with the
    // identity and frame of its screen.
    KVTWinPane* saved = new KVTWinPane;
    saved->SetPos(static_cast<long>(row.saved.x()), static_cast<long>(row.saved.y()));
    saved->SetSize(static_cast<long>(row.saved.width()), static_cast<long>(row.saved.height()));
    saved->m_Display_X = static_cast<long>(row.savedOn.frame.x());
    saved->m_Display_Y = static_cast<long>(row.savedOn.frame.y());
    saved->m_Display_Width = static_cast<long>(row.savedOn.frame.width());
    saved->m_Display_Height = static_cast<long>(row.savedOn.frame.height());
    saved->m_DisplayID = row.savedOn.number;
    saved->m_DisplayVenderNumber = row.savedOn.vendorNumber;
    saved->PropertyRegisterSave(Tenvora_CameraStatus::kLayoutKey);
    saved->Release();
    // Changed after the save and before the window opens, as if the screens had been rearranged
    // between two runs.
    screens = row.now;
    Tenvora_CameraStatus* status = Open();
    ASSERT_NE(status, nullptr) << row.name;
    // The limit is the whole frame, not the visible part: the place over the top edge ends at 1080
    // - h, although the panel begins at 1057. The place left of and below the second screen moves
    // to its corner, from (1500, -100) to (1920, 0).
    EXPECT_EQ(Frame(status), row.expected) << row.name;
    // The window has to go, so that the next row opens a new one that reads its place again. The
    // exit saves under the same key, and the next row then overwrites that.
    QTest::mouseClick(status->btnExit(), Qt::LeftButton);
    Pump();
  }
}

// The callback is a plain function called from the camera's side, so an exception must end inside
// it and 0 must still be returned. It is called directly here, with the window as its context.
TEST_F(CameraStatusWindow, AFailingCameraCallInsideTheCallbackStaysInIt) {
  Tenvora_CameraStatus* status = Open();
  ASSERT_NE(status, nullptr);
  camera.connected = true;
  camera.throwOnNames = true;
  EXPECT_EQ(Tenvora_CameraStatus::TVCameraStatusCallback(nullptr, 100, status), 0);
  camera.throwOnNames = false;
  // A normal connection afterwards shows that the failure left the window able to handle later
  // events.
  Connect();
  EXPECT_EQ(status->txtModelName()->text(), "KORVANE KV-T1");
}

}  // namespace
