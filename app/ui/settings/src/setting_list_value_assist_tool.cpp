/*
 * Fills a settings cell for the overlay picture, the guideline and the white/black warning, whose
 * controllers are looked up in one container. Binding copies the controllers' state into the
 * widgets. After that a user's action runs from widget to controller, while a controller's event
 * comes in through the static callback and update, which refreshes the widgets on the main thread.
 * The five numeric values share one table, so a value's title, slider and field sit at the same
 * index. Rebinding and destruction both detach the callbacks before the controller pointers are
 * dropped, and the handlers return early or do nothing while a pointer is null.
 */
#include "settings/setting_list_value_assist_tool.h"

#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QSignalBlocker>
#include <climits>
#include <memory>
#include <typeinfo>

#include "camera/kv_camera.h"
#include "controllers/liveview/kvt_container_assist_tool.h"
#include "controllers/liveview/kvt_ctrl_guideline.h"
#include "controllers/liveview/kvt_ctrl_overlay_setting.h"
#include "controllers/liveview/kvt_ctrl_white_black_warn.h"
#include "platform/debuglog.h"
#include "port/appkit/button.h"
#include "port/appkit/file_panels.h"
#include "port/appkit/pop_up_button.h"
#include "port/dispatch.h"
#include "settings/settings_cell_support.h"
#include "shell/c_button.h"
#include "shell/flat_buttons.h"
#include "shell/ui_utility.h"
#include "settings/number_field_text.h"
#include "ui/texts.h"

namespace {

using Cell = SettingListValueAssistTool;

// One row of the numeric fields: the name's ending, the range kept, the digits typed and whether a
// leading minus is taken.
struct ValueRow {
  // Ends the object names of both the slider and the field, as in slider_alpha and
  // number_limit_alpha. RowOf finds a field's row by this ending.
  const char* suffix;
  const char* titleKey;
  // Both ends are included. They set the slider's range and bound the text typed into the field.
  int lowest, highest;
  // Counted without the sign, so "-180" has three digits and fits the rotate row.
  int digits;
  bool signedValue;
};
// The row index is cast straight to Value, so the rows must keep the order of that enum. No suffix
// may be the ending of another, because RowOf takes the first one that fits.
constexpr ValueRow kRows[Cell::kValues] = {
    {"alpha", "Setting_Detail_AssistTool_Alpha", 0, 100, 3, false},
    {"scale", "Setting_Detail_AssistTool_Scale", 25, 400, 3, false},
    {"rotate", "Setting_Detail_AssistTool_Rotate", -180, 180, 3, true},
    {"vertical", "Setting_Detail_AssistTool_Vertical", -50, 50, 2, true},
    {"horizontal", "Setting_Detail_AssistTool_Horizontal", -50, 50, 2, true},
};
constexpr const char* kLimitPrefix = "number_limit";

// Accepts ASCII digits alone, so digits of other scripts are refused. An empty text passes, which
// is why controlTextDidChange tests for emptiness separately.
bool AllDigits(const QString& text) {
  for (QChar c : text)
    if (c.unicode() < '0' || c.unicode() > '9') return false;
  return true;
}

// The parent owns the box, so the caller keeps a plain pointer and does not delete it.
QCheckBox* MakeCheckBox(QWidget* parent, const char* name, QRect frame) {
  auto* box = new QCheckBox(parent);
  box->setObjectName(name);
  box->setGeometry(frame);
  // The titles are white on the column's dark ground.
  box->setStyleSheet("QCheckBox { color: white; } QCheckBox:disabled { color: gray; }");
  return box;
}

}  // namespace

// The list is built on the first call and shared afterwards.
const QStringList& SettingListValueAssistTool::OverlayFileTypes() {
  static const QStringList types = [] {
    QStringList out;
    // The panel lists them in either letter case.
    for (const char* type : {"jpg", "jpeg", "png", "rwq", "hif", "heif", "heic"}) out << type;
    return out;
  }();
  return types;
}

// Builds the widgets with no controller bound, so their values and check marks mean nothing until
// initializeProperty runs. The children belong to the cell through Qt's parent links.
SettingListValueAssistTool::SettingListValueAssistTool(Key key, QWidget* parent) : NSTableBaseCellView(key, parent) {
  resize(316, 331);
  setObjectName("SettingListValueAssistTool");
  // The column's dark ground, so the cell reads the same wherever it is shown.
  setAttribute(Qt::WA_StyledBackground, true);
  setStyleSheet(DarkCellStyleSheet(objectName()));
  chkOverlayState_ = MakeCheckBox(this, "chkOverlayState", QRect(12, 6, 220, 20));
  // The clicked signal comes from a user's action and not from setChecked, so filling the box in
  // initializeProperty does not run the handler.
  connect(chkOverlayState_, &QCheckBox::clicked, this, [this] { didChangeOverlayVisibility(); });
  btn3Point_ = new CButton(this);
  btn3Point_->setObjectName("btn3Point");
  btn3Point_->setGeometry(280, 6, 24, 20);
  btn3Point_->setButtonFileNames("M_3POINT2_N.png", "M_3POINT2_H.png", "M_3POINT2_S.png", "M_3POINT2_D.png");
  menuOverlay_ = new QMenu(this);
  // Browse is added first and Clear second. The titles are set further down by position, 0 and 1,
  // so the order must stay.
  connect(menuOverlay_->addAction(QString()), &QAction::triggered, this, [this] { didPushSelectOverlayImgBtn(); });
  connect(menuOverlay_->addAction(QString()), &QAction::triggered, this, [this] { didPushClearOverlayImgBtn(); });
  connect(btn3Point_, &QPushButton::clicked, this,
          [this] { menuOverlay_->popup(btn3Point_->mapToGlobal(QPoint(0, btn3Point_->height()))); });
  thumbOverlay_ = new ThumbnailOverlayView(this);
  thumbOverlay_->setObjectName("thumbOverlay");
  thumbOverlay_->setGeometry(12, 30, 64, 48);
  thumbOverlay_->setAcceptDrops(true);
  lblSelectedPath_ = new QLabel(this);
  lblSelectedPath_->setObjectName("lblSelectedPath");
  lblSelectedPath_->setGeometry(84, 30, 220, 28);
  lblSelectedPath_->setWordWrap(true);
  lblSelectedPath_->setTextFormat(Qt::PlainText);
  lblSelectedPath_->setStyleSheet("QLabel { color: white; font-size: 9px; } QLabel:disabled { color: gray; }");
  btnReset_ = new CustomBorderButton(this);
  btnReset_->setObjectName("btnReset");
  btnReset_->setGeometry(84, 60, 80, 20);
  connect(btnReset_, &QPushButton::clicked, this, [this] { didPushReset(); });
  btnHandTool_ = new CustomBorderButton(this);
  btnHandTool_->setObjectName("btnHandTool");
  btnHandTool_->setGeometry(172, 60, 80, 20);
  // Being checkable, the button has already flipped its own state when the handler runs.
  // didPushHandToolBtn then sets the state from the controller.
  btnHandTool_->setCheckable(true);
  connect(btnHandTool_, &QPushButton::clicked, this, [this] { didPushHandToolBtn(); });
  for (int v = 0; v < kValues; ++v) {
    // Rows are 26 pixels apart: alpha sits at 88 and horizontal at 88 + 4 * 26 = 192, ending at
    // 212, just above the guideline box at 222.
    const int y = 88 + v * 26;
    titles_[v] = new QLabel(this);
    titles_[v]->setGeometry(12, y, 78, 20);
    sliders_[v] = new port::appkit::Slider(Qt::Horizontal, this);
    sliders_[v]->setObjectName(QString("slider_%1").arg(kRows[v].suffix));
    sliders_[v]->setGeometry(92, y, 150, 20);
    // The range is set before the signal is connected. Scale starts at 25, so a new slider moves
    // from 0 to 25 here, and that move must not count as a change by the user.
    sliders_[v]->setRange(kRows[v].lowest, kRows[v].highest);
    connect(sliders_[v], &QSlider::valueChanged, this, [this, v] { didChangeValue(static_cast<Value>(v)); });
    fields_[v] = new CustomTextField(this);
    // This name is more than a label: RowOf reads it back to learn which value the field edits.
    fields_[v]->setObjectName(QString("%1_%2").arg(kLimitPrefix, kRows[v].suffix));
    fields_[v]->setGeometry(250, y, 54, 20);
    fields_[v]->setAlignment(Qt::AlignRight);
    CustomTextField* f = fields_[v];
    // textEdited reports typing but not setText, so the handler can correct the text without
    // calling itself again.
    connect(f, &QLineEdit::textEdited, this, [this, f] { controlTextDidChange(f); });
    connect(f, &QLineEdit::editingFinished, this, [this, f] { controlTextDidEndEditing(f); });
  }
  chkGuideline_ = MakeCheckBox(this, "chkGuideline", QRect(12, 222, 140, 20));
  connect(chkGuideline_, &QCheckBox::clicked, this, [this] { didChangeShowGuideline(); });
  popBtnGuideLineColor_ = new port::appkit::PopUpButton(this);
  popBtnGuideLineColor_->setObjectName("popBtnGuideLineColor");
  popBtnGuideLineColor_->setGeometry(160, 220, 144, 24);
  popBtnGuideLineColor_->onItemPicked = [this](QAction*) { didChangeGideLineColor(); };
  chkWhiteBlackWarn_ = MakeCheckBox(this, "chkWhiteBlackWarn", QRect(12, 252, 220, 20));
  connect(chkWhiteBlackWarn_, &QCheckBox::clicked, this, [this] { didChangeShowWhiteBlackWarn(); });

  // awakeFromNib: titles, menu and delegates.
  chkOverlayState_->setText(ui::Text("Setting_Detail_AssistTool_Overlay"));
  btnReset_->setText(ui::Text("Setting_Detail_AssistTool_Reset"));
  btnHandTool_->setText(ui::Text("Setting_Detail_AssistTool_HandTool"));
  for (int v = 0; v < kValues; ++v) {
    titles_[v]->setText(ui::Text(kRows[v].titleKey));
    fields_[v]->setDelegateCustomTextField(this);
  }
  chkGuideline_->setText(ui::Text("Setting_Detail_AssistTool_Guideline"));
  chkWhiteBlackWarn_->setText(ui::Text("Setting_Detail_AssistTool_WhiteBlackWarn"));
  menuOverlay_->actions()[0]->setText(ui::Text("Setting_Detail_AssistTool_Browse"));
  menuOverlay_->actions()[1]->setText(ui::Text("Setting_Detail_AssistTool_Clear"));
  thumbOverlay_->setDelegate(this);
}

// Detaching must come first, while the widgets that a delivery may touch still exist.
SettingListValueAssistTool::~SettingListValueAssistTool() { ReleaseChildren(); }

// Used before a new binding and at destruction. A second call in a row does nothing, since the
// pointers are null by then.
void SettingListValueAssistTool::ReleaseChildren() {
  // Each waits for a delivery to this cell under way; none reaches it afterwards.
  if (_kvtCtrlGuideline) _kvtCtrlGuideline->ClearCallbackFor(static_cast<void*>(this));
  if (_kvtCtrlWBWarn) _kvtCtrlWBWarn->ClearCallbackFor(static_cast<void*>(this));
  if (_kvtCtrlOverlay) _kvtCtrlOverlay->ClearCallbackFor(static_cast<void*>(this));
  // The pointers are cleared after all three controllers are detached, because a delivery still
  // under way may read them through CurrentValue.
  _kvtCtrlGuideline = nullptr;
  _kvtCtrlWBWarn = nullptr;
  _kvtCtrlOverlay = nullptr;
}

// The second argument is the cell given to SetCallback. Exceptions stop here so that they do not
// unwind into the controller that raised the event, and the result is 1 whether or not the update
// worked.
long SettingListValueAssistTool::AssistToolCallback(long event, void* cell, long, void*) {
  if (!cell) return 1;
  try {
    static_cast<SettingListValueAssistTool*>(cell)->update(event);
  } catch (...) {
    debugmsg("assist-tool cell: event %ld failed", event);
  }
  return 1;
}

// Binds the cell to a container and fills the widgets from it. The old children are released
// first, then the new ones are found and hooked up, then the widgets are set, and setControlEnable
// comes last because it reads the check boxes and the path set before it.
void SettingListValueAssistTool::initializeProperty(void* controller) {
  ReleaseChildren();
  // The pointer must have been a KVTBase* before it became void*, since the static_cast cannot
  // check that. The dynamic_cast then turns null or another kind of controller into null.
  auto* container = dynamic_cast<KVTContainerAssistTool*>(static_cast<KVTBase*>(controller));
  if (container) {
    _kvtCtrlOverlay = dynamic_cast<KVTCtrlOverlaySetting*>(container->findWithAll(KVTKind_OverlaySetting));
    _kvtCtrlGuideline = dynamic_cast<KVTCtrlGuideline*>(container->findWithAll(KVTKind_Guideline));
    _kvtCtrlWBWarn = dynamic_cast<KVTCtrlWhiteBlackWarn*>(container->findWithAll(KVTKind_WhiteBlackWarn));
  }
  setKvtController(container);
  // A child that was found gets its callback even when another one is absent.
  for (KVTBase* child : std::initializer_list<KVTBase*>{_kvtCtrlOverlay, _kvtCtrlGuideline, _kvtCtrlWBWarn})
    if (child) child->SetCallback(&AssistToolCallback, static_cast<void*>(this));
  registerKVTCallBack();
  // Filling the widgets needs all three children. They come from the container alone, so container
  // is known to be non-null from here on.
  if (!_kvtCtrlOverlay || !_kvtCtrlGuideline || !_kvtCtrlWBWarn) return;
  KVTCtrlOverlaySetting* overlay = _kvtCtrlOverlay;

  const std::string stored = overlay->GetOverlayImagePathCopy();
  if (!stored.empty()) {
    // The stored text is an encoded URL, in the form written by didPushSelectOverlayImgBtn and
    // selectedOverlayImage, and not a plain path.
    const QUrl url(QString::fromStdString(stored), QUrl::StrictMode);
    const QImage image = getOverlayImage(url);
    // A picture that cannot be read counts as none: the stored location is cleared, and the test
    // below then empties the label and the thumbnail.
    if (!image.isNull()) {
      setSelectedPath(url.toLocalFile());
      // The live view loads the picture again.
      overlay->SetOverlayImagePath(stored.c_str());
      PostToMain([this, image] { ShowThumbnail(image); });
    } else {
      overlay->SetOverlayImagePath("");
    }
  }
  // The controller is asked again instead of testing stored, because the branch above may just
  // have cleared the location.
  if (overlay->GetOverlayImagePathCopy()[0] == '\0') {
    // Nothing stored or nothing loadable: no earlier binding's path or picture stays shown.
    setSelectedPath(QString());
    PostToMain([this] { ShowThumbnail(QImage()); });
  }
  // A first setting only. setControlEnable at the end decides again, once the overlay box and the
  // path are both in place.
  btnHandTool_->SetEnabled(overlay->IsOverlayImageOn());
  // The controller's value is shown and then handed back to its setter, so both sides start from
  // the same figure.
  for (int v = 0; v < kValues; ++v) {
    ShowValue(static_cast<Value>(v));
    Send(static_cast<Value>(v), CurrentValue(static_cast<Value>(v)));
  }

  KVTCtrlGuideline* guideline = _kvtCtrlGuideline;
  std::vector<std::string> names;
  // The controller gives text keys for the colours. They are translated in order, so that a name
  // keeps the same index as its value.
  for (const std::string& key : guideline->GetGuideLineColorCapNames()) names.push_back(ui::Text(key.c_str()).toStdString());
  UIUtility::setCameraValueInfosToPopUpButton(popBtnGuideLineColor_, names, guideline->GetGuideLineColorCapValues(),
                                              ui::Text(guideline->GetGuideLineColorName().c_str()).toStdString(),
                                              guideline->GetGuideLineColor());
  const bool guidelineOn = guideline->IsGuidelineOn();
  chkGuideline_->setChecked(guidelineOn);
  if (guidelineOn)
    guideline->ShowOnGuideline();
  else
    guideline->ShowOffGuideline();
  // The check box is read when the posted call runs, so it sees the state that the rest of this
  // method has left.
  PostToMain([this] {
    popBtnGuideLineColor_->SetEnabled(chkGuideline_->isChecked() && chkGuideline_->isEnabled());
  });
  guideline->SetGuideLineColor(guideline->GetGuideLineColor());

  const bool warn = _kvtCtrlWBWarn->isWhiteBlackWarn();
  chkWhiteBlackWarn_->setChecked(warn);
  if (warn)
    _kvtCtrlWBWarn->ShowOnWhiteBlackWarn();
  else
    _kvtCtrlWBWarn->ShowOffWhiteBlackWarn();
  chkOverlayState_->setChecked(overlay->IsOverlayImageOn());
  if (overlay->IsOverlayImageOn())
    overlay->ShowOn();
  else
    overlay->ShowOff();
  setControlEnable(!container->GetIsProcessing());
}

// Events may arrive off the main thread. Work on widgets is therefore posted, or goes through
// ShowValueOnMain, which checks the thread itself.
void SettingListValueAssistTool::update(long event) {
  switch (event) {
    case KVT_EVENTTYPE_PROPERTY_CHANGED: {
      KVTBase* container = kvtController();
      // Made before the work starts and copied into it, so the worker can hand its result back to
      // the main queue.
      MainPoster toMain = MainQueuePoster();
      // Only release-seamless cameras report a release status that disables the cell.
      RunWithController<KVTBase>(container, [this, toMain](KVTBase* c) {
        const ReleaseState release = ReadReleaseState(CKVCamera::GetInstance());
        if (!release.seamless) return;
        const bool processing = c->GetIsProcessing();
        toMain([this, c, release, processing] {
          // The cell may have been bound to another controller while the worker ran, and a result
          // for the old one is dropped.
          if (kvtController() == c) setControlEnable(ReloadEnableFlag(release, processing));
        });
      });
      return;
    }
    case KVT_EVENTTYPE_OVERLAY_ALPHA: ShowValueOnMain(kAlpha); return;
    // One move event covers both axes, so both rows are shown again.
    case KVT_EVENTTYPE_OVERLAY_MOVE:
      ShowValueOnMain(kVertical);
      ShowValueOnMain(kHorizontal);
      return;
    case KVT_EVENTTYPE_OVERLAY_SCALE: ShowValueOnMain(kScale); return;
    case KVT_EVENTTYPE_OVERLAY_MOVE_V: ShowValueOnMain(kVertical); return;
    case KVT_EVENTTYPE_OVERLAY_MOVE_H: ShowValueOnMain(kHorizontal); return;
    case KVT_EVENTTYPE_OVERLAY_ROTATE: ShowValueOnMain(kRotate); return;
    case KVT_EVENTTYPE_VIEW_CONTROL_DISABLE: PostToMain([this] { setControlEnable(false); }); return;
    case KVT_EVENTTYPE_VIEW_CONTROL_ENABLE: PostToMain([this] { setControlEnable(true); }); return;
    default: return;
  }
}

// Gives 0 when no overlay controller is bound. The default branch serves the horizontal value.
int SettingListValueAssistTool::CurrentValue(Value v) const {
  const KVTCtrlOverlaySetting* o = _kvtCtrlOverlay;
  if (!o) return 0;
  switch (v) {
    case kAlpha: return o->GetOverlayAlphaValue();
    case kScale: return o->GetOverlayScaleValue();
    case kRotate: return o->GetOverlayRotateValue();
    case kVertical: return o->GetOverlayMoveVerticalValue();
    default: return o->GetOverlayMoveHorizontalValue();
  }
}

// Sliders, fields and the first fill all reach the controller's setters through here. Without an
// overlay controller the value is dropped.
void SettingListValueAssistTool::Send(Value v, int value) {
  KVTCtrlOverlaySetting* o = _kvtCtrlOverlay;
  if (!o) return;
  switch (v) {
    case kAlpha: o->SetOverlayAlphaValue(value); return;
    case kScale: o->SetOverlayScaleValue(value); return;
    case kRotate: o->SetOverlayRotateValue(value); return;
    case kVertical: o->SetOverlayMoveVerticalValue(value); return;
    default: o->SetOverlayMoveHorizontalValue(value); return;
  }
}

void SettingListValueAssistTool::ShowValue(Value v) {
  const int value = CurrentValue(v);
  {
    // Without the blocker, setValue would emit valueChanged and didChangeValue would send the
    // figure back. That matters when the slider clamps: a scale of 500 puts the slider at 400
    // while the field shows 500, and the 400 must not overwrite the controller's value.
    const QSignalBlocker quiet(sliders_[v]);
    sliders_[v]->setValue(value);
  }
  const QString text = QString::asprintf("%d", value);
  // Setting an equal text again would move the cursor to the end while the user may be typing.
  if (fields_[v]->text() != text) fields_[v]->setText(text);
}

// A posted call reads the controller when it runs, not when the event came, so several queued
// events end up showing the latest value.
void SettingListValueAssistTool::ShowValueOnMain(Value v) {
  // The controls are Qt's: a value raised on another thread is shown from the main queue.
  if (port::dispatch::MainQueue()->IsCurrent())
    ShowValue(v);
  else
    PostToMain([this, v] { ShowValue(v); });
}

void SettingListValueAssistTool::ShowThumbnail(const QImage& image) { thumbOverlay_->setImage(image); }

// The label's text doubles as the record of whether a picture is chosen: setControlEnable and
// didChangeOverlayVisibility test it before they allow the hand tool. An empty path also takes the
// check mark off that button.
void SettingListValueAssistTool::setSelectedPath(const QString& path) {
  lblSelectedPath_->setText(path);
  if (!path.isEmpty()) {
    btnHandTool_->SetEnabled(chkOverlayState_->isChecked());
  } else {
    btnHandTool_->setChecked(false);
    btnHandTool_->SetEnabled(false);
  }
}

// Movie mode overrides the flag while a guideline controller is bound, so a call with true still
// disables the cell then. A null camera counts as not being in movie mode.
void SettingListValueAssistTool::setControlEnable(bool flag) {
  CKVCamera* camera = CKVCamera::GetInstance();
  const bool e = flag && !(_kvtCtrlGuideline && camera != nullptr && camera->IsMovieMode());
  chkOverlayState_->setEnabled(e);
  btnReset_->SetEnabled(e);
  // The hand tool needs three things at once: an enabled cell, a visible overlay and a chosen
  // picture.
  btnHandTool_->SetEnabled(e && chkOverlayState_->isChecked() && !lblSelectedPath_->text().isEmpty());
  lblSelectedPath_->setEnabled(e);
  btn3Point_->SetEnabled(e);
  for (int v = 0; v < kValues; ++v) {
    titles_[v]->setEnabled(e);
    fields_[v]->SetEnabled(e);
    sliders_[v]->SetEnabled(e);
  }
  chkGuideline_->setEnabled(e);
  popBtnGuideLineColor_->SetEnabled(e && chkGuideline_->isChecked());
  chkWhiteBlackWarn_->setEnabled(e);
}

// Hiding the overlay also ends the hand tool. The path stays in the label, so showing the overlay
// again makes the button available without a new choice.
void SettingListValueAssistTool::didChangeOverlayVisibility() {
  KVTCtrlOverlaySetting* o = _kvtCtrlOverlay;
  if (!o) return;
  if (chkOverlayState_->isChecked()) {
    o->ShowOn();
    btnHandTool_->SetEnabled(!lblSelectedPath_->text().isEmpty());
  } else {
    o->ShowOff();
    o->ResetHandTool();
    btnHandTool_->setChecked(false);
    btnHandTool_->SetEnabled(false);
  }
}

void SettingListValueAssistTool::didPushSelectOverlayImgBtn() {
  // Shared with the callbacks below, so the panel lives until its answer has been handled.
  auto panel = std::make_shared<port::appkit::OpenPanel>();
  panel->SetAllowedFileTypes(OverlayFileTypes());
  MainPoster toMain = MainQueuePoster();
  panel->BeginSheetModal(window(), [this, panel, toMain](long response) {
    if (response != port::appkit::kModalResponseOK) return;
    toMain([this, panel] {
      // The controller is looked up when the posted call runs, since the binding may have changed
      // while the sheet was open.
      KVTCtrlOverlaySetting* o = _kvtCtrlOverlay;
      if (!o) return;
      const QUrl url = QUrl::fromLocalFile(panel->Path());
      // Percent-encoding makes the text longer than the path: a space becomes "%20", three bytes
      // instead of one. The length test below therefore measures the encoded form.
      const QByteArray stored = url.toString(QUrl::FullyEncoded).toUtf8();
      // The longest text taken is kPathBytes - 1 bytes, which leaves one for the terminating zero.
      // A longer one changes nothing, so the earlier picture stays.
      if (static_cast<std::size_t>(stored.size()) >= KVTCtrlOverlaySetting::kPathBytes) {
        debugmsg("assist-tool cell: an overlay path of %lld bytes is too long", static_cast<long long>(stored.size()));
        return;
      }
      o->SetOverlayImagePath(stored.constData());
      setSelectedPath(url.toLocalFile());
      // A file that cannot be read stays chosen; the thumbnail shows nothing rather than an earlier one.
      ShowThumbnail(getOverlayImage(url));
    });
  });
}

// Empties the controller's path first, then ends the hand tool if it is on, then clears the label,
// which also disables the hand tool button.
void SettingListValueAssistTool::didPushClearOverlayImgBtn() {
  KVTCtrlOverlaySetting* o = _kvtCtrlOverlay;
  if (!o) return;
  o->SetOverlayImagePath("");
  if (o->IsHandToolOn()) o->ResetHandTool();
  setSelectedPath(QString());
  PostToMain([this] { ShowThumbnail(QImage()); });
}

// The field is not written here; ShowValue refreshes it when an overlay event arrives.
void SettingListValueAssistTool::didChangeValue(Value v) { Send(v, sliders_[v]->value()); }

// The widgets are left alone and follow through the overlay events handled in update.
void SettingListValueAssistTool::didPushReset() {
  if (_kvtCtrlOverlay) _kvtCtrlOverlay->Reset();
}

// Switches by the controller's state and not by the button's, which the click has already flipped.
// If SetHandTool does not take effect, the last line takes the check mark off again.
void SettingListValueAssistTool::didPushHandToolBtn() {
  KVTCtrlOverlaySetting* o = _kvtCtrlOverlay;
  if (!o) return;
  if (o->IsHandToolOn())
    o->ResetHandTool();
  else
    o->SetHandTool();
  btnHandTool_->setChecked(o->IsHandToolOn());
}

void SettingListValueAssistTool::didChangeShowGuideline() {
  KVTCtrlGuideline* g = _kvtCtrlGuideline;
  if (!g) return;
  if (chkGuideline_->isChecked())
    g->ShowOnGuideline();
  else
    g->ShowOffGuideline();
  popBtnGuideLineColor_->SetEnabled(chkGuideline_->isChecked());
}

// The index is negative when nothing is selected. What goes to the controller is the item's tag,
// not its position in the list.
void SettingListValueAssistTool::didChangeGideLineColor() {
  const int index = popBtnGuideLineColor_->IndexOfSelectedItem();
  if (_kvtCtrlGuideline && index >= 0) _kvtCtrlGuideline->SetGuideLineColor(popBtnGuideLineColor_->TagOfItem(index));
}

void SettingListValueAssistTool::didChangeShowWhiteBlackWarn() {
  KVTCtrlWhiteBlackWarn* w = _kvtCtrlWBWarn;
  if (!w) return;
  if (chkWhiteBlackWarn_->isChecked())
    w->ShowOnWhiteBlackWarn();
  else
    w->ShowOffWhiteBlackWarn();
}

// Stores a file handed to the cell from outside the browse panel, under the same length limit. A
// location that is not local or is too long is ignored, and the thumbnail is not set here.
void SettingListValueAssistTool::selectedOverlayImage(const QUrl& file) {
  KVTCtrlOverlaySetting* o = _kvtCtrlOverlay;
  if (!o || !file.isLocalFile()) return;
  const QByteArray stored = file.toString(QUrl::FullyEncoded).toUtf8();
  if (static_cast<std::size_t>(stored.size()) >= KVTCtrlOverlaySetting::kPathBytes) return;
  o->SetOverlayImagePath(stored.constData());
  setSelectedPath(file.toLocalFile());
}

// Failure shows as a null image, whatever the cause, and callers test for that or pass it on as an
// empty thumbnail. HEIF files go through the overlay controller when the camera uses HEIF in JPEG;
// other files are loaded by Qt.
QImage SettingListValueAssistTool::getOverlayImage(const QUrl& file) {
  // Only a local file is ever read: a stored location of another scheme gives no picture.
  if (!file.isValid() || !file.isLocalFile()) return {};
  const QString path = file.toLocalFile();
  // Nothing here decodes the camera's own raw format.
  if (path.section('.', -1).compare("rwq", Qt::CaseInsensitive) == 0) return {};
  CKVCamera* camera = CKVCamera::GetInstance();
  if (KVTCtrlOverlaySetting::IsHeifFile(path.toStdString()) && camera != nullptr && camera->IsUseHeifInJpeg()) {
    if (!_kvtCtrlOverlay) return {};
    unsigned long length = 0;
    std::unique_ptr<unsigned char[]> jpeg = _kvtCtrlOverlay->GetHeifInJpegData(path.toStdString(), &length);
    // loadFromData takes an int here, so a length above INT_MAX is refused before the cast could
    // change it.
    if (!jpeg || length == 0 || length > static_cast<unsigned long>(INT_MAX)) return {};
    QImage image;
    image.loadFromData(jpeg.get(), static_cast<int>(length));
    return image;
  }
  QImage image;
  image.load(path);
  return image;
}

// Gives -1 for null and for names that fit no row. For example, number_limit_rotate has the prefix
// and ends in "rotate", so it gives 2.
int SettingListValueAssistTool::RowOf(const CustomTextField* field) {
  if (field == nullptr) return -1;
  const QString name = field->objectName();
  if (!name.startsWith(kLimitPrefix)) return -1;
  for (int v = 0; v < kValues; ++v)
    if (name.endsWith(kRows[v].suffix)) return v;
  return -1;
}

// Checks the text after each edit and sends usable values at once. Typing 450 as the scale: "4" is
// below 25 and waits, "45" is sent, "450" is replaced by "400" and sent. A rotation of "-200"
// waits as well and is corrected when editing ends.
void SettingListValueAssistTool::controlTextDidChange(CustomTextField* field) {
  // Only the cell's own field class: a derived one is not a numeric field.
  if (field == nullptr || typeid(*field) != typeid(CustomTextField)) return;
  const int row = RowOf(field);
  if (row < 0) return;
  const ValueRow& r = kRows[row];
  const auto v = static_cast<Value>(row);
  QString t = field->text();
  if (r.signedValue) {
    if (t == "-") return;  // a sign typed first waits for its digits
    // Only the copy loses its sign, for the digit checks. The value is read from the field's own
    // text, sign included.
    if (t.startsWith('-')) t.remove(0, 1);
  }
  t.remove(',');
  const bool tooLong = t.size() > r.digits;
  if (!AllDigits(t) || tooLong) {
    field->setText(QString::asprintf("%d", CurrentValue(v)));
    // Both kinds of bad text are replaced by the controller's value, but it is sent again only
    // after a wrong character. In the alpha field "12a" is restored and sent, while "1000" has
    // four digits and is just restored.
    if (!tooLong) Send(v, LeadingInt(field->text()));
    return;
  }
  const int value = LeadingInt(field->text());
  // A partly typed value below the range waits for the next digit.
  if (t.isEmpty() || value < r.lowest) return;
  // setText does not emit textEdited, so this correction does not start the handler again.
  if (value > r.highest) field->setText(QString::number(r.highest));
  Send(v, LeadingInt(field->text()));
}

// Applies the limits that typing leaves open, above all the lower one: a scale left at "7" becomes
// 25, and a rotation left at "-200" becomes -180.
void SettingListValueAssistTool::controlTextDidEndEditing(CustomTextField* field) {
  // The null test must come first, since typeid on a dereferenced null pointer throws. For a real
  // field typeid gives the class of the object itself, so a derived class is turned away.
  if (field == nullptr || typeid(*field) != typeid(CustomTextField)) return;
  const int row = RowOf(field);
  if (row < 0) return;
  const ValueRow& r = kRows[row];
  const auto v = static_cast<Value>(row);
  QString t = field->text();
  if (r.signedValue && t.startsWith('-')) t.remove(0, 1);
  if (!AllDigits(t)) {
    if (!r.signedValue)
      field->setText(QString::asprintf("%d", CurrentValue(v)));
    else if (t == "-")
      field->setText("0");
  } else {
    const int value = LeadingInt(field->text());
    if (value > r.highest) field->setText(QString::number(r.highest));
    if (value < r.lowest) field->setText(QString::number(r.lowest));
  }
  // Reads the field again, so what is sent is the corrected text and not the one typed.
  Send(v, LeadingInt(field->text()));
}

// A field that is disabled in the middle of an edit is finished as if the user had left it.
void SettingListValueAssistTool::disabledTextField(CustomTextField* field) { controlTextDidEndEditing(field); }
