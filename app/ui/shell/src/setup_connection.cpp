// The preferences' connection tab: USB, the network or both, and on the network local detection or
// a typed camera address; at least one connection type stays chosen.
#include "shell/ip_address_text_validator.h"
#include "shell/setup_window_controller.h"
#include "ui/texts.h"

namespace {

constexpr std::int64_t kConnectUSB = 1, kConnectLocal = 16, kConnectAddress = 32;

}  // namespace

void SetupWindowController::initConnection() {
  chkConnectType_USB_->setText(ui::Text("SETUP_CONNECTION_TYPE_USB"));
  chkConnectType_WiFi_->setText(ui::Text("SETUP_CONNECTION_TYPE_WIFI"));
  radioBtnWiFi_Local_->setText(ui::Text("SETUP_CONNECTION_WIFI_LOCAL"));
  radioBtnWiFi_IP_->setText(ui::Text("SETUP_CONNECTION_WIFI_IP"));
  lblConnectDescription_->setText(ui::Text("SETUP_CONNECTION_DESCRIPTION"));
  lblInformation_->clear();
  const std::int64_t type = opened_.ConnectType;
  const bool networkOnly = type == kConnectLocal || type == kConnectAddress;
  const bool usbOnly = type == kConnectUSB;
  chkConnectType_USB_->setChecked(!networkOnly);
  chkConnectType_WiFi_->setChecked(!usbOnly);
  radioBtnWiFi_Local_->setEnabled(!usbOnly);
  radioBtnWiFi_IP_->setEnabled(!usbOnly);
  const bool byAddress = opened_.WiFiDetectionMethod != 0;
  (byAddress ? radioBtnWiFi_IP_ : radioBtnWiFi_Local_)->setChecked(true);
  txtCameraIPAddress_->setEnabled(byAddress && chkConnectType_WiFi_->isChecked());
  txtCameraIPAddress_->setText(QString::fromStdString(opened_.CameraIPAddress));
}

bool SetupWindowController::AddressInUse() const {
  return chkConnectType_WiFi_->isChecked() && radioBtnWiFi_IP_->isChecked();
}

bool SetupWindowController::AddressFails() const {
  return AddressInUse() && !checkInputIPAddressText(txtCameraIPAddress_->text().toStdString());
}

void SetupWindowController::ShowAddressAlert() { showAlertInvalidData(ui::Text("SETUP_CONNECTION_ERROR_IPADDRESS")); }

void SetupWindowController::onConnectType(QCheckBox* sender) {
  if (!chkConnectType_USB_->isChecked() && !chkConnectType_WiFi_->isChecked())
    (sender == chkConnectType_USB_ ? chkConnectType_WiFi_ : chkConnectType_USB_)->setChecked(true);
  if (chkConnectType_WiFi_->isChecked()) {
    radioBtnWiFi_Local_->setEnabled(true);
    radioBtnWiFi_IP_->setEnabled(true);
    if (radioBtnWiFi_IP_->isChecked()) {
      txtCameraIPAddress_->setEnabled(true);
      txtCameraIPAddress_->setFocus();
    } else {
      txtCameraIPAddress_->setEnabled(false);
      if (QWidget* focus = window_->focusWidget()) focus->clearFocus();
    }
  } else {
    radioBtnWiFi_Local_->setEnabled(false);
    radioBtnWiFi_IP_->setEnabled(false);
    txtCameraIPAddress_->setEnabled(false);
    if (QWidget* focus = window_->focusWidget()) focus->clearFocus();
  }
}

void SetupWindowController::onConnectTypeWiFi(QRadioButton* sender) {
  if (sender == radioBtnWiFi_Local_) {
    // A typed address that is wrong is refused before it is left behind; an empty one is no
    // address at all and is not used with local detection.
    const std::string text = txtCameraIPAddress_->text().toStdString();
    if (!text.empty() && !checkInputIPAddressText(text)) {
      radioBtnWiFi_IP_->setChecked(true);
      ShowAddressAlert();
      return;
    }
    chkConnectType_WiFi_->setChecked(true);
    radioBtnWiFi_Local_->setChecked(true);
  } else {
    chkConnectType_WiFi_->setChecked(true);
    radioBtnWiFi_IP_->setChecked(true);
  }
  if (radioBtnWiFi_IP_->isChecked()) {
    txtCameraIPAddress_->setEnabled(true);
    if (chkConnectType_WiFi_->isChecked())
      txtCameraIPAddress_->setFocus();
    else if (QWidget* focus = window_->focusWidget())
      focus->clearFocus();
  } else {
    txtCameraIPAddress_->setEnabled(false);
    if (QWidget* focus = window_->focusWidget()) focus->clearFocus();
  }
}

void SetupWindowController::controlTextDidChange() {
  const QString text = txtCameraIPAddress_->text();
  const QString filtered = QString::fromStdString(FilterIPAddressText(text.toStdString()));
  if (filtered != text) txtCameraIPAddress_->setText(filtered);
}

void SetupWindowController::controlTextDidEndEditing() {
  // Leaving the field because the window closes or an alert takes the focus says nothing new, nor
  // does leaving it with its tab: the tab switch judges the address itself, once.
  if (closed_ || alerting_ || !txtCameraIPAddress_->isVisible()) return;
  if (AddressFails()) ShowAddressAlert();
}

void SetupWindowController::notifyPreferenceWifiEvent(long event) {
  if (event != kEventWifiBlocked && event != kEventWifiReleased) return;
  const bool enabled = event == kEventWifiReleased;
  for (QWidget* w : {static_cast<QWidget*>(chkConnectType_USB_), static_cast<QWidget*>(chkConnectType_WiFi_),
                     static_cast<QWidget*>(radioBtnWiFi_Local_), static_cast<QWidget*>(radioBtnWiFi_IP_),
                     static_cast<QWidget*>(txtCameraIPAddress_)})
    w->setEnabled(enabled);
}
