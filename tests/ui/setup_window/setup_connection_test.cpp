// The preferences' connection tab.
#include <QEvent>

#include "setup_window_fixture.h"

namespace {

// Each test stores a connection, opens the window, works its controls and reads the saved record
// back. The stored type is a sum: 1 for USB plus 16 for the network with local detection or 32 for
// the network by address, so 17 and 33 mean both ways at once. The detection method is stored
// beside it. Alerts and camera events take effect through the event loop, so Pump runs before
// their results are read.
struct ConnectionCase {
  std::int64_t type;
  std::int32_t method;
  bool usb, network, radiosEnabled, byAddress, fieldEnabled;
};

TEST_F(SetupWindowTest, TheStoredConnectionOpensTheBoxesAndRadios) {
  // 33 with method 1 is 1 + 32: both boxes on, the radios enabled, the address radio chosen and
  // its field open. 1 with method 1 keeps the address radio chosen, but radios and field are
  // disabled because the network is off. 0 opens like 17.
  const ConnectionCase cases[] = {
      {1, 0, true, false, false, false, false},  {16, 0, false, true, true, false, false},
      {32, 1, false, true, true, true, true},    {17, 0, true, true, true, false, false},
      {33, 1, true, true, true, true, true},     {1, 1, true, false, false, true, false},
      {0, 0, true, true, true, false, false},
  };
  for (const ConnectionCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "ConnectType " << c.type << " method " << c.method);
    StoreConnection(c.type, c.method, "192.168.0.10");
    Open(kStandalone);
    EXPECT_EQ(w().chkConnectType_USB()->isChecked(), c.usb);
    EXPECT_EQ(w().chkConnectType_WiFi()->isChecked(), c.network);
    EXPECT_EQ(w().radioBtnWiFi_Local()->isEnabled(), c.radiosEnabled);
    EXPECT_EQ(w().radioBtnWiFi_IP()->isChecked(), c.byAddress);
    EXPECT_EQ(w().txtCameraIPAddress()->isEnabled(), c.fieldEnabled);
    // The address is shown even while its field is disabled.
    EXPECT_EQ(w().txtCameraIPAddress()->text(), "192.168.0.10");
    // The window's controller is freed before the next case stores its connection.
    controller.reset();
  }
}

TEST_F(SetupWindowTest, BothBoxesWithLocalDetectionSave17) {
  StoreConnection(33, 1, "10.0.0.2");
  Open(kStandalone);
  // Leaving the address for local detection turns 1 + 32 into 1 + 16.
  w().radioBtnWiFi_Local()->click();
  EXPECT_FALSE(w().txtCameraIPAddress()->isEnabled());
  ASSERT_NO_FATAL_FAILURE(PressOK(w().btnOKConnection()));
  EXPECT_EQ(Stored().ConnectType, 17);
  EXPECT_EQ(Stored().WiFiDetectionMethod, 0);
  // The address is no longer used but stays in the record.
  EXPECT_EQ(Stored().CameraIPAddress, "10.0.0.2");
}

TEST_F(SetupWindowTest, OneConnectionTypeAlwaysStaysChosen) {
  Open(kStandalone);  // USB only
  // Unchecking the only chosen box checks the other one, so the two are never both off.
  w().chkConnectType_USB()->click();
  EXPECT_FALSE(w().chkConnectType_USB()->isChecked());
  EXPECT_TRUE(w().chkConnectType_WiFi()->isChecked()) << "the network takes over";
  EXPECT_TRUE(w().radioBtnWiFi_Local()->isEnabled());
  w().chkConnectType_WiFi()->click();
  EXPECT_TRUE(w().chkConnectType_USB()->isChecked()) << "USB takes over";
  EXPECT_FALSE(w().radioBtnWiFi_Local()->isEnabled());
  EXPECT_FALSE(w().txtCameraIPAddress()->isEnabled());
  // Enabled by hand: the radio is disabled while the network is off, and click() does nothing on a
  // disabled button.
  w().radioBtnWiFi_IP()->setEnabled(true);
  w().radioBtnWiFi_IP()->click();
  EXPECT_TRUE(w().chkConnectType_WiFi()->isChecked()) << "choosing a network radio turns the network on";
  EXPECT_TRUE(w().txtCameraIPAddress()->isEnabled());
}

TEST_F(SetupWindowTest, TypingKeepsDigitsAndPointsAndABadAddressIsRefusedEverywhere) {
  StoreConnection(33, 1, "");
  Open(kStandalone);
  QLineEdit* address = w().txtCameraIPAddress();
  address->setFocus();
  // The comma and the spaces are dropped as they are typed; digits and points stay.
  QTest::keyClicks(address, "192, 168.0 .1");
  EXPECT_EQ(address->text(), "192168.0.1");
  address->clear();
  // An unfinished address, which the refusals below rely on.
  QTest::keyClicks(address, "1.2");
  // The window stays as it is shown while its alert is up: not hidden and shown again anew.
  struct HideCount : QObject {
    int hides = 0;
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::Hide) ++hides;
      // False lets the event go on to the window; the filter only counts.
      return false;
    }
  } shownAgain;
  w().window()->installEventFilter(&shownAgain);
  // The local radio is refused while the typed address is wrong.
  w().radioBtnWiFi_Local()->click();
  Pump();
  // The refused click leaves the address radio chosen.
  EXPECT_TRUE(w().radioBtnWiFi_IP()->isChecked());
  ASSERT_EQ(user.Alerts(), 1);
  w().window()->removeEventFilter(&shownAgain);
  EXPECT_EQ(shownAgain.hides, 0) << "the alert re-made the shown window";
  EXPECT_TRUE(w().window()->isVisible());
  EXPECT_EQ(user.alerts.back(), ui::Text("SETUP_CONNECTION_ERROR_IPADDRESS"));
  Shot("setup_alert_address");
  // So is leaving the tab, and OK.
  w().tabFileType()->setCurrentIndex(3);
  Pump();
  // The tab bar is put back on the connection tab.
  EXPECT_EQ(w().tabFileType()->currentIndex(), 0);
  EXPECT_EQ(user.Alerts(), 2);
  w().btnOKConnection()->click();
  Pump();
  EXPECT_EQ(user.Alerts(), 3);
  EXPECT_EQ(camera.recordWrites, 0);
  // The field's end of editing says it too.
  address->setText("1.2.3.4.5");
  address->setFocus();
  // Return ends the editing, which triggers the check without any button.
  QTest::keyClick(address, Qt::Key_Return);
  Pump();
  EXPECT_EQ(user.Alerts(), 4);
  // Only the writes are checked in this loop: a trailing point, too many parts and an empty field
  // must none of them reach the record.
  for (const char* refused : {"192.168.0.", "1.2.3.4.5", "", "10.100.100.100.1"}) {
    address->setText(refused);
    w().btnOKConnection()->click();
    Pump();
    EXPECT_EQ(camera.recordWrites, 0) << '"' << refused << '"';
  }
  address->setText("127.0.0.1");
  w().tabFileType()->setCurrentIndex(3);
  Pump();
  EXPECT_EQ(w().tabFileType()->currentIndex(), 3);
  // OK on the histogram tab saves the connection as well, so the address has to be right whichever
  // tab's OK is pressed.
  ASSERT_NO_FATAL_FAILURE(PressOK(w().btnOKHistogram()));
  EXPECT_EQ(Stored().CameraIPAddress, "127.0.0.1");
  EXPECT_EQ(Stored().ConnectType, 33);
  EXPECT_EQ(Stored().WiFiDetectionMethod, 1);
}

TEST_F(SetupWindowTest, TheAddressIsNotCheckedWhileNoAddressIsUsed) {
  // 17 uses local detection, so the empty address hinders neither the tab change nor OK.
  StoreConnection(17, 0, "");
  Open(kStandalone);
  w().tabFileType()->setCurrentIndex(1);
  Pump();
  EXPECT_EQ(w().tabFileType()->currentIndex(), 1);
  ASSERT_NO_FATAL_FAILURE(PressOK(w().btnOK()));
  EXPECT_EQ(user.Alerts(), 0);
  EXPECT_EQ(Stored().ConnectType, 17);
}

TEST_F(SetupWindowTest, CameraEvents200And201BlockAndReleaseTheConnectionControls) {
  StoreConnection(1, 0, "");
  Open(kStandalone);
  QWidget* const controls[] = {w().chkConnectType_USB(), w().chkConnectType_WiFi(), w().radioBtnWiFi_Local(),
                               w().radioBtnWiFi_IP(), w().txtCameraIPAddress()};
  // From a camera thread, as the camera object raises them.
  std::thread([&] { camera.Raise(SetupWindowController::kEventWifiBlocked); }).join();
  Pump();
  for (QWidget* c : controls) EXPECT_FALSE(c->isEnabled());
  Shot("setup_connection_blocked");
  camera.Raise(102);
  Pump();
  EXPECT_FALSE(w().chkConnectType_USB()->isEnabled()) << "other events change nothing";
  std::thread([&] { camera.Raise(SetupWindowController::kEventWifiReleased); }).join();
  Pump();
  // USB alone would normally leave the radios and the field disabled; the release enables them
  // regardless.
  for (QWidget* c : controls) EXPECT_TRUE(c->isEnabled()) << "all five, whatever the boxes show";
}

}  // namespace

namespace {

TEST_F(SetupWindowTest, AWrongAddressLeftInAnUnusedFieldKeepsTheStoredOne) {
  StoreConnection(33, 1, "10.0.0.2");
  Open(kStandalone);
  w().txtCameraIPAddress()->setText("10.100.100.100.100");  // longer than the record's field
  w().chkConnectType_WiFi()->click();                      // the network off: no address is used
  ASSERT_NO_FATAL_FAILURE(PressOK(w().btnOKConnection()));
  EXPECT_EQ(user.Alerts(), 0);
  EXPECT_EQ(Stored().ConnectType, 1);
  // The text in the field is dropped without an alert and the stored address survives.
  EXPECT_EQ(Stored().CameraIPAddress, "10.0.0.2");
}

}  // namespace
