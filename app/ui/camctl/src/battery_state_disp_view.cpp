/*
 * Shows up to three battery groups side by side, each a title with a level picture or a
 * percentage. Camera events reach update, which posts updateBatteryState to the main thread; that
 * reads the controller and passes each group's values to setBatteryInfo, which fills or hides the
 * group. Whether a group is hidden is itself state: it decides where the second grip battery goes
 * and what getBatteryHiddenOffset returns.
 */
#include "camctl/battery_state_disp_view.h"

#include <cstdio>

#include "camctl/panel_layout.h"
#include "ui/images.h"
#include "ui/texts.h"

namespace {

// Three groups of 96 and two gaps of 2 take up 292 of the 298.
constexpr int kPanelWidth = 298;
constexpr int kPanelHeight = 26;
constexpr int kGroupWidth = 96;
constexpr int kGroupHeight = 24;
constexpr int kGap = 2;
constexpr long kCharging = 13;
constexpr long kTwoBodies = 3;
constexpr long kLevelPictures = 1;
constexpr const char* kImageName = "imageName";

QLabel* Label(QWidget* parent, QRect frame, Qt::Alignment align) {
  auto* label = new QLabel(parent);
  label->setGeometry(frame);
  label->setAlignment(align | Qt::AlignVCenter);
  return label;
}

// Hands the three labels back through the pointers; Qt deletes them with the group. The value (x
// 52 to 94) and the picture (x 70 to 94) overlap, so setBatteryInfo empties or hides one whenever
// it shows the other.
QWidget* Group(QWidget* parent, QLabel** title, QLabel** value, QLabel** image) {
  auto* group = new QWidget(parent);
  group->resize(kGroupWidth, kGroupHeight);
  camctl::StyleStatusGroup(group);
  *title = Label(group, QRect(2, 2, 50, 20), Qt::AlignLeft);
  *value = Label(group, QRect(52, 2, 42, 20), Qt::AlignRight);
  *image = Label(group, QRect(70, 2, 24, 20), Qt::AlignRight);
  (*image)->setScaledContents(true);
  (*image)->hide();
  return group;
}

}  // namespace

BatteryStateDispView::BatteryStateDispView(Key key, QWidget* parent) : NSBaseView(key, parent) {
  resize(kPanelWidth, kPanelHeight);
  m_batteryBaseView = new QWidget(this);
  m_batteryBaseView->resize(kPanelWidth, kPanelHeight);
  m_batteryView = Group(m_batteryBaseView, &m_lblBatteryTitle, &m_lblBattery, &m_imgBattery);
  m_batteryGrip1View = Group(m_batteryBaseView, &m_lblGrip1Title, &m_lblBatteryGrip1, &m_imgBatteryGrip1);
  m_batteryGrip2View = Group(m_batteryBaseView, &m_lblGrip2Title, &m_lblBatteryGrip2, &m_imgBatteryGrip2);
  // Comes last because it places the groups by their own sizes.
  setBatteryControlPane(0);
}

void BatteryStateDispView::initializeController() { initializeController(new KVTCtrlBattery); }

void BatteryStateDispView::initializeController(KVTCtrlBattery* controller) {
  // The controller is set before the callback is registered, since update does nothing while
  // Controller() is null.
  setKvtController(controller);
  controller->setShowCtrl(1);
  registerKVTCallBack();
  camctl::ReadInFullThenShow(controller, MainQueuePoster(), [this] { updateBatteryState(); });
}

void BatteryStateDispView::update(long event) {
  KVTCtrlBattery* controller = Controller();
  if (controller == nullptr) return;
  if (event == KVT_EVENTTYPE_CAMERA_CONNECTED) controller->UpdateBatteryInfo();
  if (event == KVT_EVENTTYPE_CAMERA_CONNECTED || event == camctl::kCameraNotice || event == KVT_EVENTTYPE_CAMERA_DISCONNECTED ||
      event == KVT_EVENTTYPE_PROPERTY_CHANGED)
    PostToMain([this] { updateBatteryState(); });
}

void BatteryStateDispView::updateBatteryState() {
  KVTCtrlBattery* c = Controller();
  if (c == nullptr) return;
  const long type = c->GetBatteryDisplayType();
  const bool connected = c->isCameraConnect();
  setBatteryInfo(c->GetBatteryInfo(), c->GetBatteryRatio(), m_batteryView, m_imgBattery, m_lblBatteryTitle,
                 type == kTwoBodies ? "SCREEN_CONTROL_TITLE_BATT1" : "SCREEN_CONTROL_TITLE_BATT", m_lblBattery, type,
                 connected);
  // With display type 3 the second battery takes the grip 1 group, and level 0 hides the grip 2
  // group.
  if (type == kTwoBodies) {
    setBatteryInfo(c->GetBattery2Info(), c->GetBattery2Ratio(), m_batteryGrip1View, m_imgBatteryGrip1,
                   m_lblGrip1Title, "SCREEN_CONTROL_TITLE_BATT2", m_lblBatteryGrip1, type, connected);
    setBatteryInfo(0, 0, m_batteryGrip2View, m_imgBatteryGrip2, m_lblGrip2Title, nullptr, m_lblBatteryGrip2, type,
                   connected);
    return;
  }
  setBatteryInfo(c->GetBatteryGripInfo(), c->GetBatteryGripRatio(), m_batteryGrip1View, m_imgBatteryGrip1,
                 m_lblGrip1Title, "SCREEN_CONTROL_TITLE_RBATT", m_lblBatteryGrip1, type, connected);
  // The call above has just shown or hidden this group, so the flag tells whether grip 1 had a
  // level to show. isVisible would not do: it is also false while a parent is not shown.
  if (m_batteryGrip1View->isHidden()) {
    // Grip 2 alone takes grip 1's place, so no gap is left beside the body battery.
    setBatteryInfo(c->GetBatteryGrip2Info(), c->GetBatteryGrip2Ratio(), m_batteryGrip1View, m_imgBatteryGrip1,
                   m_lblGrip1Title, "SCREEN_CONTROL_TITLE_LBATT", m_lblBatteryGrip1, type, connected);
    setBatteryInfo(0, 0, m_batteryGrip2View, m_imgBatteryGrip2, m_lblGrip2Title, "SCREEN_CONTROL_TITLE_LBATT",
                   m_lblBatteryGrip2, type, connected);
  } else {
    setBatteryInfo(c->GetBatteryGrip2Info(), c->GetBatteryGrip2Ratio(), m_batteryGrip2View, m_imgBatteryGrip2,
                   m_lblGrip2Title, "SCREEN_CONTROL_TITLE_LBATT", m_lblBatteryGrip2, type, connected);
  }
}

void BatteryStateDispView::setBatteryInfo(long level, long ratio, QWidget* group, QLabel* image, QLabel* title,
                                          const char* key, QLabel* value, long displayType, bool connected) {
  title->setText(key == nullptr ? QString() : ui::Text(key));
  // Level 0 or a lost connection hides the whole group, whatever the ratio is. The picture keeps
  // its imageName property, which ImageNameOf allows for.
  if (level == 0 || !connected) {
    image->hide();
    value->clear();
    group->hide();
    return;
  }
  group->show();
  if (displayType == kLevelPictures) {
    value->clear();
    setBatteryImage(image, level);
    return;
  }
  // Charging is a picture in the percentage display too: level 13 with ratio 57 gives BATT_CHG,
  // not 57%.
  if (level == kCharging) {
    value->clear();
    setBatteryImage(image, level);
    return;
  }
  image->hide();
  // Read as unsigned, so a negative ratio is as invalid as one above 100.
  const unsigned long shown = static_cast<unsigned long>(ratio) > 100 ? 0 : static_cast<unsigned long>(ratio);
  // The group and its title stay visible: ratio 57 writes "57%", while 0, -1 and 101 leave the
  // title alone.
  if (shown == 0) {
    value->clear();  // a 0 % or invalid reading shows nothing
    return;
  }
  value->setText(QString("%1%").arg(shown));
}

// Picture numbers run against the level: 1 gives BATT4, 3 gives BATT2, and 4 and 5 share BATT1. An
// unlisted level hides the label, so no earlier picture stays on screen.
void BatteryStateDispView::setBatteryImage(QLabel* image, long level) {
  image->show();
  const char* name = nullptr;
  switch (level) {
    case 1: name = "BATT4"; break;
    case 2: name = "BATT3"; break;
    case 3: name = "BATT2"; break;
    case 4:
    case 5: name = "BATT1"; break;
    case kCharging: name = "BATT_CHG"; break;
    default: break;
  }
  if (name == nullptr) {
    image->hide();
    image->setProperty(kImageName, QString());
    return;
  }
  image->setPixmap(ui::Image(name));
  image->setProperty(kImageName, QString(name));
}

// A hidden image can still carry the name of its last picture, so the hidden flag is checked
// before the property is believed.
QString BatteryStateDispView::ImageNameOf(const QLabel* image) {
  return image->isHidden() ? QString() : image->property(kImageName).toString();
}

void BatteryStateDispView::initPanelBattery(KVTWinScreenControlItem* item) {
  static constexpr unsigned long kMargins[4] = {1, 1, 21, 1};
  static constexpr camctl::PanelCell kCells[3] = {{kAnchorRight, 0, 0}, {kAnchorRight, 1, 0}, {kAnchorRight, 2, 0}};
  camctl::FillLayoutItem(this, item, kMargins, kCells);
}

// From left to right come grip 2, grip 1 and the body battery, at x 0, 98 and 196, with their tops
// at 26 - 1 - 24 = 1. Hidden groups keep their places.
void BatteryStateDispView::setBatteryControlPane(long) {
  resize(kPanelWidth, kPanelHeight);
  m_batteryBaseView->resize(m_batteryBaseView->width(), kPanelHeight);
  // The groups sit 1 point above the base view's bottom edge.
  const auto top = [&](QWidget* group) { return kPanelHeight - 1 - group->height(); };
  m_batteryGrip2View->move(0, top(m_batteryGrip2View));
  const int grip1X = m_batteryGrip2View->width() + kGap;
  m_batteryGrip1View->move(grip1X, top(m_batteryGrip1View));
  m_batteryView->move(grip1X + m_batteryGrip1View->width() + kGap, top(m_batteryView));
}

// The width left empty by hidden grip groups: 98 for one, 196 for both. The body battery's group
// is not counted.
long BatteryStateDispView::getBatteryHiddenOffset() const {
  long offset = 0;
  if (m_batteryGrip1View->isHidden()) offset += m_batteryGrip1View->width() + kGap;
  if (m_batteryGrip2View->isHidden()) offset += m_batteryGrip2View->width() + kGap;
  return offset;
}

void BatteryStateDispView::setFrameOriginBattery(QPoint origin) { m_batteryBaseView->move(origin); }
