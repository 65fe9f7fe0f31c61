#include "shell/about_box.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "port/bundle.h"
#include "ui/texts.h"

namespace {

QString MainBundleText(const char* key) {
  const auto bundle = port::MainBundle();
  if (!bundle) return {};
  const auto value = bundle->InfoString(key);
  return value ? QString::fromStdString(*value) : QString();
}

}  // namespace

void AboutBoxWindow::closeEvent(QCloseEvent* event) {
  controller_->windowWillClose();
  QWidget::closeEvent(event);
}

AboutBox::AboutBox() : window_(std::make_unique<AboutBoxWindow>(this)) {
  window_->setObjectName("AboutBox");
  window_->setWindowTitle(ui::Text("CAPDECK_ABOUT"));
  auto* layout = new QVBoxLayout(window_.get());
  lblVersion_ = new QLabel(window_.get());
  lblCopyright_ = new QLabel(window_.get());
  txvLicence_ = new QPlainTextEdit(window_.get());
  lblStartingMode_ = new QLabel(window_.get());
  btnClose_ = new QPushButton(window_.get());
  for (QLabel* label : {lblVersion_, lblCopyright_, lblStartingMode_}) label->setTextFormat(Qt::PlainText);
  QFont bold = lblVersion_->font();
  bold.setBold(true);
  lblVersion_->setFont(bold);
  txvLicence_->setReadOnly(true);
  // Nothing to say about the starting mode in this build: the label stays empty and out of the way.
  lblStartingMode_->hide();
  layout->addWidget(lblVersion_);
  layout->addWidget(lblCopyright_);
  layout->addWidget(txvLicence_, 1);
  layout->addWidget(lblStartingMode_);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(btnClose_);
  layout->addLayout(buttons);
  QObject::connect(btnClose_, &QPushButton::clicked, [this] { onClose(); });
  window_->resize(420, 300);
  windowDidLoad();
}

AboutBox::~AboutBox() {
  // The delegate is not told by a controller that is going anyway.
  delegate_ = nullptr;
  closed_ = true;
  window_.reset();
}

void AboutBox::windowDidLoad() {
  lblVersion_->setText(QString("%1 Version %2").arg(ui::Text("APP_TITLE_BAR"), MainBundleText("CFBundleVersion")));
  lblCopyright_->setText(MainBundleText("NSHumanReadableCopyright"));
  txvLicence_->setPlainText(ui::Text("ABOUT_LICENCE"));
  btnClose_->setText(ui::Text("TV_ABORT_BTNCLOSE"));
}

void AboutBox::onClose() { window_->close(); }

void AboutBox::windowWillClose() {
  if (closed_) return;
  closed_ = true;
  if (delegate_) delegate_->close_AboutBox();
}
