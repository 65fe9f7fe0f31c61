// The preferences window's controls, built in code: one tab a group, each with its own OK button;
// the linked applications' box sits under the sequential-shooting group.
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPainter>
#include <QTabBar>
#include <QVBoxLayout>

#include "shell/setup_window_controller.h"
#include "ui/texts.h"

namespace {

// The tab pages' frame in plain fills: the style draws it as lines, which Qt rasterizes on its own
// thread pool, out of sight of the thread checker.
class SetupTabWidget : public QTabWidget {
 public:
  using QTabWidget::QTabWidget;

 protected:
  // The base paintEvent is not called, so these four fills are everything the tab widget paints
  // itself. The tab bar and the pages are child widgets and still draw themselves.
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    // The frame starts on the tab bar's last pixel row, so the bar and the page join without a
    // gap. With a bar 30 high in a widget 100 high, the page runs from row 29 to row 99. This
    // counts on the tabs being at the top, the default position.
    const QRect page = rect().adjusted(0, tabBar()->height() - 1, 0, 0);
    const QColor line = palette().color(QPalette::Mid);
    painter.fillRect(QRect(page.left(), page.top(), page.width(), 1), line);
    // QRect's bottom() is the last row inside the rectangle (99 in a widget 100 high), so a fill
    // one pixel high there stays visible; right() works the same way below.
    painter.fillRect(QRect(page.left(), page.bottom(), page.width(), 1), line);
    painter.fillRect(QRect(page.left(), page.top(), 1, page.height()), line);
    painter.fillRect(QRect(page.right(), page.top(), 1, page.height()), line);
  }
};

// Used both as the minimum and as the first size: the user can enlarge the window but not shrink
// it below this.
constexpr int kWindowWidth = 660;
constexpr int kWindowHeight = 520;
constexpr int kMargin = 18;

// The label starts empty. Plain text format shows characters such as < and & as they are instead
// of reading them as markup.
QLabel* Description(QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setWordWrap(true);
  label->setTextFormat(Qt::PlainText);
  return label;
}

// A tab's page: its controls from the top, its OK button at the bottom right.
QVBoxLayout* PageLayout(QWidget* page) {
  // Constructing the layout on the page installs it there, so the page owns it and widgets added
  // to it become the page's descendants.
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
  layout->setSpacing(8);
  return layout;
}

// Call this last on a page: the stretch takes the spare height and pushes the button down, so
// anything added afterwards would land below it.
void AddOK(QVBoxLayout* layout, QPushButton* ok) {
  layout->addStretch(1);
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  row->addWidget(ok);
  layout->addLayout(row);
}

// The holder exists only to carry the left margin. Adding the widget reparents it from the page to
// the holder, so indented radio buttons are no longer siblings and Qt's automatic exclusivity
// between siblings does not link them; they need a QButtonGroup.
QWidget* Indented(QWidget* widget, int indent = 24) {
  auto* holder = new QWidget;
  auto* row = new QHBoxLayout(holder);
  row->setContentsMargins(indent, 0, 0, 0);
  row->addWidget(widget, 1);
  return holder;
}

}  // namespace

// Each button made here runs the same onOK(), which is not told which page's button was pressed.
QPushButton* SetupWindowController::MakeOKButton(QWidget* parent) {
  auto* ok = new QPushButton(ui::Text("SETUP_OK"), parent);
  ok->setDefault(true);
  ok->setMinimumWidth(96);
  // The lambda holds a bare this and the connection has no context object, so it lasts as long as
  // the button. The controller must therefore outlive the buttons in its window.
  QObject::connect(ok, &QPushButton::clicked, [this] { onOK(); });
  return ok;
}

// Fills the member pointers to the controls, so it has to run before anything uses them. Tabs and
// controls are created without text, apart from the OK buttons.
void SetupWindowController::BuildWindow() {
  // This pointer owns the whole widget tree; the controls' members are plain pointers that Qt's
  // parents delete, so they dangle once the window is destroyed.
  window_ = std::make_unique<SetupWindow>(this);
  window_->setObjectName("SetupWindowController");
  window_->setMinimumSize(kWindowWidth, kWindowHeight);
  window_->resize(kWindowWidth, kWindowHeight);
  auto* layout = new QVBoxLayout(window_.get());
  layout->setContentsMargins(12, 12, 12, 12);
  tabFileType_ = new SetupTabWidget(window_.get());
  layout->addWidget(tabFileType_);
  // The pages are built without a parent, and addTab hands them to the tab widget. The order of
  // these calls sets the tab indexes, from 0 for the connection page to 5 for the shortcut page.
  tabFileType_->addTab(BuildConnectionTab(), QString());
  tabFileType_->addTab(BuildFileTypeTab(), QString());
  tabFileType_->addTab(BuildSequentialTab(), QString());
  tabFileType_->addTab(BuildHistogramTab(), QString());
  tabFileType_->addTab(BuildLiveViewTab(), QString());
  tabFileType_->addTab(BuildShortcutTab(), QString());
  // Index 5 relies on the shortcut page being the sixth one added; adding or moving a tab before
  // it means changing this number too.
  tabFileType_->widget(5)->setObjectName(kShortcutTabIdentifier);
}

QWidget* SetupWindowController::BuildConnectionTab() {
  auto* page = new QWidget;
  QVBoxLayout* layout = PageLayout(page);
  lblConnectDescription_ = Description(page);
  chkConnectType_USB_ = new QCheckBox(page);
  chkConnectType_WiFi_ = new QCheckBox(page);
  radioBtnWiFi_Local_ = new QRadioButton(page);
  radioBtnWiFi_IP_ = new QRadioButton(page);
  // The two radio buttons end up under different parents, one in an indent holder and one in the
  // address row, so this group is what keeps them exclusive.
  auto* radios = new QButtonGroup(page);
  radios->addButton(radioBtnWiFi_Local_);
  radios->addButton(radioBtnWiFi_IP_);
  txtCameraIPAddress_ = new QLineEdit(page);
  txtCameraIPAddress_->setObjectName("ipaddress");
  txtCameraIPAddress_->setMaxLength(64);  // typing is filtered; the check bounds what is kept
  txtCameraIPAddress_->setFixedWidth(180);
  lblInformation_ = Description(page);
  btnOKConnection_ = MakeOKButton(page);
  layout->addWidget(lblConnectDescription_);
  layout->addWidget(chkConnectType_USB_);
  layout->addWidget(chkConnectType_WiFi_);
  layout->addWidget(Indented(radioBtnWiFi_Local_));
  // Built by hand because the address field shares the line with its radio button. The margin of
  // 24 equals Indented's default, which keeps both radio buttons aligned.
  auto* addressRow = new QWidget;
  auto* row = new QHBoxLayout(addressRow);
  row->setContentsMargins(24, 0, 0, 0);
  row->addWidget(radioBtnWiFi_IP_);
  row->addWidget(txtCameraIPAddress_);
  row->addStretch(1);
  layout->addWidget(addressRow);
  layout->addWidget(lblInformation_);
  AddOK(layout, btnOKConnection_);
  // clicked fires on a user's click but not on setChecked, so setting the boxes from code does not
  // run these handlers.
  QObject::connect(chkConnectType_USB_, &QCheckBox::clicked, [this] { onConnectType(chkConnectType_USB_); });
  QObject::connect(chkConnectType_WiFi_, &QCheckBox::clicked, [this] { onConnectType(chkConnectType_WiFi_); });
  QObject::connect(radioBtnWiFi_Local_, &QRadioButton::clicked, [this] { onConnectTypeWiFi(radioBtnWiFi_Local_); });
  QObject::connect(radioBtnWiFi_IP_, &QRadioButton::clicked, [this] { onConnectTypeWiFi(radioBtnWiFi_IP_); });
  // textEdited is sent for the user's edits and not for setText, so the handler can rewrite the
  // field without calling itself again. editingFinished comes with Return or when the field loses
  // focus.
  QObject::connect(txtCameraIPAddress_, &QLineEdit::textEdited, [this] { controlTextDidChange(); });
  QObject::connect(txtCameraIPAddress_, &QLineEdit::editingFinished, [this] { controlTextDidEndEditing(); });
  return page;
}

QWidget* SetupWindowController::BuildFileTypeTab() {
  auto* page = new QWidget;
  QVBoxLayout* layout = PageLayout(page);
  lblDescription1_ = Description(page);
  chkTransferJPEG_ = new QCheckBox(page);
  chkTransferRAW_ = new QCheckBox(page);
  lblDescription1_1_ = Description(page);
  lblDescription2_ = Description(page);
  chkCardJPEG_ = new QCheckBox(page);
  chkCardRAW_ = new QCheckBox(page);
  chkFolderSync_ = new QCheckBox(page);
  lblFolderSyncDescription_ = Description(page);
  btnOK_ = MakeOKButton(page);
  layout->addWidget(lblDescription1_);
  layout->addWidget(Indented(chkTransferJPEG_));
  layout->addWidget(Indented(chkTransferRAW_));
  layout->addWidget(lblDescription1_1_);
  layout->addSpacing(8);
  layout->addWidget(lblDescription2_);
  layout->addWidget(Indented(chkCardJPEG_));
  layout->addWidget(Indented(chkCardRAW_));
  layout->addWidget(chkFolderSync_);
  layout->addWidget(lblFolderSyncDescription_);
  AddOK(layout, btnOK_);
  // Both boxes share one handler, which gets no argument saying which of them was clicked. The
  // card boxes and the folder box have no click handler connected here.
  QObject::connect(chkTransferJPEG_, &QCheckBox::clicked, [this] { onCheckTransfer(); });
  QObject::connect(chkTransferRAW_, &QCheckBox::clicked, [this] { onCheckTransfer(); });
  return page;
}

QWidget* SetupWindowController::BuildSequentialTab() {
  auto* page = new QWidget;
  QVBoxLayout* layout = PageLayout(page);
  lblSeqShoot_ = Description(page);
  chkSavePCStorage_ = new QCheckBox(page);
  txtSavePCFolderPath_ = new QLineEdit(page);
  // The limit also applies to setText: a longer path put in from code is cut to 1024 characters.
  txtSavePCFolderPath_->setMaxLength(1024);  // OK and the folder panel bound what is kept
  btnChoiceSavePCFolderPath_ = new QPushButton(page);
  chkSaveSubFolder_ = new QCheckBox(page);
  btnOKSequential_ = MakeOKButton(page);
  layout->addWidget(lblSeqShoot_);
  layout->addWidget(chkSavePCStorage_);
  auto* row = new QHBoxLayout;
  row->addWidget(txtSavePCFolderPath_, 1);
  row->addWidget(btnChoiceSavePCFolderPath_);
  layout->addLayout(row);
  layout->addWidget(chkSaveSubFolder_);
  layout->addSpacing(6);
  // The box comes back without a parent; adding it to this layout gives it to the page.
  layout->addWidget(BuildLinkSoftwareBox());
  AddOK(layout, btnOKSequential_);
  QObject::connect(chkSavePCStorage_, &QCheckBox::clicked, [this] { onCheckSavePCStorage(); });
  QObject::connect(btnChoiceSavePCFolderPath_, &QPushButton::clicked, [this] { selectSaveFolder(); });
  return page;
}

QGroupBox* SetupWindowController::BuildLinkSoftwareBox() {
  boxLinkSoftware_ = new QGroupBox;
  boxLinkSoftware_->setFlat(true);
  auto* layout = new QVBoxLayout(boxLinkSoftware_);
  // This is the order of the rows on screen. Index(slot) picks the record for each, so the rows
  // can be reordered here without disturbing slots_.
  const Slot order[] = {Slot::kJPEG, Slot::kHEIF, Slot::kRAW};
  for (Slot slot : order) {
    LinkSlot& s = slots_[Index(slot)];
    s.label = new QLabel(boxLinkSoftware_);
    s.label->setMinimumWidth(110);
    s.field = new QLineEdit(boxLinkSoftware_);
    // The user cannot type here; the text changes only from code.
    s.field->setReadOnly(true);
    s.unlink = new QPushButton(boxLinkSoftware_);
    s.browse = new QPushButton(boxLinkSoftware_);
    auto* row = new QHBoxLayout;
    row->addWidget(s.label);
    row->addWidget(s.field, 1);
    row->addWidget(s.unlink);
    row->addWidget(s.browse);
    layout->addLayout(row);
    // The slot is captured by value because the loop variable is gone by the time a button is
    // clicked.
    QObject::connect(s.unlink, &QPushButton::clicked, [this, slot] { onNotToLink(slot); });
    QObject::connect(s.browse, &QPushButton::clicked, [this, slot] { onLinkSoftwareBrowse(slot); });
  }
  lblVersionWarning_ = Description(boxLinkSoftware_);
  lblSetWarning_ = Description(boxLinkSoftware_);
  for (QLabel* warning : {lblVersionWarning_, lblSetWarning_}) {
    warning->setStyleSheet("color: rgb(200, 40, 30);");
    layout->addWidget(warning);
  }
  return boxLinkSoftware_;
}

QWidget* SetupWindowController::BuildHistogramTab() {
  auto* page = new QWidget;
  QVBoxLayout* layout = PageLayout(page);
  lblHistogram_Description1_ = Description(page);
  radioBtnHistogram_BrightnessValue_ = new QRadioButton(page);
  radioBtnHistogram_RGBValue_ = new QRadioButton(page);
  // Indented puts each radio button in its own holder, so the exclusive choice depends on this
  // group. Neither button has a click handler here; only OK runs code on this page.
  auto* group = new QButtonGroup(page);
  group->addButton(radioBtnHistogram_BrightnessValue_);
  group->addButton(radioBtnHistogram_RGBValue_);
  btnOKHistogram_ = MakeOKButton(page);
  layout->addWidget(lblHistogram_Description1_);
  layout->addWidget(Indented(radioBtnHistogram_BrightnessValue_));
  layout->addWidget(Indented(radioBtnHistogram_RGBValue_));
  AddOK(layout, btnOKHistogram_);
  return page;
}

QWidget* SetupWindowController::BuildLiveViewTab() {
  auto* page = new QWidget;
  QVBoxLayout* layout = PageLayout(page);
  lblLiveView_Description1_ = Description(page);
  radioClickMove_ = new QRadioButton(page);
  radioClickFocus_ = new QRadioButton(page);
  radioClickShoot_ = new QRadioButton(page);
  lblLiveView_Description2_ = Description(page);
  radioBackColor1_ = new QRadioButton(page);
  radioBackColor2_ = new QRadioButton(page);
  // Two exclusive groups on one page: the toolkit's grouping keeps each to one choice.
  auto* clicks = new QButtonGroup(page);
  for (QRadioButton* r : {radioClickMove_, radioClickFocus_, radioClickShoot_}) clicks->addButton(r);
  auto* colours = new QButtonGroup(page);
  for (QRadioButton* r : {radioBackColor1_, radioBackColor2_}) colours->addButton(r);
  btnOKLiveview_ = MakeOKButton(page);
  layout->addWidget(lblLiveView_Description1_);
  for (QRadioButton* r : {radioClickMove_, radioClickFocus_, radioClickShoot_}) layout->addWidget(Indented(r));
  layout->addSpacing(8);
  layout->addWidget(lblLiveView_Description2_);
  for (QRadioButton* r : {radioBackColor1_, radioBackColor2_}) layout->addWidget(Indented(r));
  AddOK(layout, btnOKLiveview_);
  return page;
}

// This page has a reset button in place of OK, so it does not use AddOK. The table is created with
// its rows but without cell items.
QWidget* SetupWindowController::BuildShortcutTab() {
  auto* page = new QWidget;
  QVBoxLayout* layout = PageLayout(page);
  tblShortcut_ = new QTableWidget(kShortcutRows, 2, page);
  tblShortcut_->setHorizontalHeaderLabels({QString(), QString()});
  tblShortcut_->horizontalHeader()->hide();
  tblShortcut_->verticalHeader()->hide();
  // No selection, no focus and no edit triggers together make the table display-only.
  tblShortcut_->setSelectionMode(QAbstractItemView::NoSelection);
  tblShortcut_->setFocusPolicy(Qt::NoFocus);
  tblShortcut_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  tblShortcut_->setShowGrid(false);
  tblShortcut_->setAlternatingRowColors(true);
  // The first column takes whatever width the second leaves: in a viewport 600 wide, 400 beside
  // the fixed 200. With the header hidden there is no edge for the user to drag.
  tblShortcut_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
  tblShortcut_->setColumnWidth(1, 200);
  // A hidden vertical header still sets the row heights, so this applies to the rows.
  tblShortcut_->verticalHeader()->setDefaultSectionSize(28);
  btnShortcutReset_ = new QPushButton(page);
  // The stretch factor gives the table the spare height, which keeps the button row at the bottom
  // without a separate stretch.
  layout->addWidget(tblShortcut_, 1);
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  row->addWidget(btnShortcutReset_);
  layout->addLayout(row);
  QObject::connect(btnShortcutReset_, &QPushButton::clicked, [this] { onResetShortcut(); });
  return page;
}
