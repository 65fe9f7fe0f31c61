/*
 * Shows media capacity texts in two slot boxes side by side. Setting the controller registers for
 * events and starts a full read in the background, after which the labels are filled. Later camera
 * events post updateMediaState, which chooses texts and visibility again from the camera's present
 * state. Since an earlier refresh may have hidden a box, each branch has to settle the visibility
 * of both.
 */
#include "camctl/media_state_disp_view.h"

#include "camctl/panel_layout.h"
#include "camera/kv_camera.h"
#include "ui/texts.h"

namespace {

constexpr int kSlotWidth = 96;
constexpr int kSlotHeight = 24;
// Wide enough that a slot's count never reads as the next slot's title.
constexpr int kGap = 8;

// The labels are children of the group, so hiding the group hides title and value together, and
// the parent widget deletes them all.
QWidget* Slot(QWidget* parent, int x, QLabel** title, QLabel** value) {
  auto* group = new QWidget(parent);
  group->setGeometry(x, 1, kSlotWidth, kSlotHeight);
  camctl::StyleStatusGroup(group);
  *title = new QLabel(group);
  (*title)->setGeometry(4, 2, 52, 20);
  *value = new QLabel(group);
  (*value)->setGeometry(56, 2, 36, 20);
  (*value)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return group;
}

}  // namespace

MediaStateDispView::MediaStateDispView(Key key, QWidget* parent) : NSBaseView(key, parent) {
  // Two slots and the gap make 2 * 96 + 8 = 200 pixels; the second slot starts at 104.
  resize(2 * kSlotWidth + kGap, kSlotHeight + 2);
  m_SD1View = Slot(this, 0, &m_lblTitleSD1, &m_lblSD1);
  m_SD2View = Slot(this, kSlotWidth + kGap, &m_lblTitleSD2, &m_lblSD2);
}

void MediaStateDispView::initializeController() { initializeController(new KVTCtrlMediaInfo); }

void MediaStateDispView::initializeController(KVTCtrlMediaInfo* controller) {
  setKvtController(controller);
  controller->setShowCtrl(1);
  registerKVTCallBack();
  camctl::ReadInFullThenShow(controller, MainQueuePoster(), [this] { updateMediaState(); });
}

void MediaStateDispView::update(long event) {
  // Only posts the refresh, because widgets may be touched on the main thread alone.
  if (event == KVT_EVENTTYPE_CAMERA_CONNECTED || event == KVT_EVENTTYPE_PROPERTY_CHANGED ||
      event == KVT_EVENTTYPE_CAMERA_DISCONNECTED || event == camctl::kCameraNotice)
    PostToMain([this] { updateMediaState(); });
}

void MediaStateDispView::updateMediaState() {
  KVTCtrlMediaInfo* c = Controller();
  if (c == nullptr) return;
  CKVCamera* camera = CKVCamera::GetInstance();
  // Without a camera both titles stay, with empty values, which also undoes a single-slot view
  // left from before.
  if (!c->isCameraConnect() || camera == nullptr) {
    m_lblTitleSD1->setText(ui::Text("SCREEN_CONTROL_TITLE_DUAL_SD1"));
    m_lblTitleSD2->setText(ui::Text("SCREEN_CONTROL_TITLE_DUAL_SD2"));
    m_lblSD1->clear();
    m_lblSD2->clear();
    m_SD1View->show();
    m_SD2View->show();
  } else if (camera->IsDrisk()) {
    showSingleSlotView(c->GetMediaCapacitySD1Str());
  } else if (camera->IsCommonCamera()) {
    m_SD1View->hide();
    m_SD2View->hide();
  } else if (c->IsInsertedUSBMedia()) {
    showSingleSlotView(c->GetMediaCapacitySD3Str());
  } else {
    m_lblTitleSD1->setText(ui::Text("SCREEN_CONTROL_TITLE_DUAL_SD1"));
    m_lblTitleSD2->setText(ui::Text("SCREEN_CONTROL_TITLE_DUAL_SD2"));
    m_lblSD1->setText(QString::fromStdString(c->GetMediaCapacitySD1Str()));
    m_lblSD2->setText(QString::fromStdString(c->GetMediaCapacitySD2Str()));
    m_SD1View->show();
    m_SD2View->show();
  }
}

// Keeps the second box, so a single slot stands at the view's right end.
void MediaStateDispView::showSingleSlotView(const std::string& text) {
  m_lblTitleSD1->clear();
  m_lblSD1->clear();
  m_SD1View->hide();
  KVTCtrlMediaInfo* c = Controller();
  const bool usb = c != nullptr && c->IsInsertedUSBMedia();
  m_lblTitleSD2->setText(ui::Text(usb ? "SCREEN_CONTROL_TITLE_SINGLE_SSD" : "SCREEN_CONTROL_TITLE_SINGLE_SD"));
  m_lblSD2->setText(QString::fromStdString(text));
  m_SD2View->show();
}

void MediaStateDispView::initPanelSDCard(KVTWinScreenControlItem* item) {
  static constexpr unsigned long kMargins[4] = {1, 1, 1, 1};
  // In the order FillLayoutItem reads them: wide, middle, narrow.
  static constexpr camctl::PanelCell kCells[3] = {{kAnchorRight, 0, 1}, {kAnchorRight, 0, 0}, {kAnchorRight, 1, 0}};
  camctl::FillLayoutItem(this, item, kMargins, kCells);
}
