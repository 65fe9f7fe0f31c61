#include "port/appkit/alert.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QCoreApplication>
#include <QPushButton>
#include <utility>

#include "scripted_answers.h"

namespace port::appkit {
namespace {
ResponderSlot<Alert::Responder> g_responder;

Alert::Responder CurrentResponder() { return g_responder.Get(); }

QMessageBox::Icon IconOf(Alert::Style style) {
  switch (style) {
    case Alert::Style::kInformational: return QMessageBox::Information;
    case Alert::Style::kCritical: return QMessageBox::Critical;
    case Alert::Style::kWarning: break;
  }
  return QMessageBox::Warning;
}
}  // namespace

Alert::Alert() = default;

Alert::~Alert() {
  if (accessory_ && box_ && accessory_->parent() == box_) accessory_->setParent(nullptr);  // the caller's
  delete box_;
}

void Alert::SetResponder(Responder responder) { g_responder.Set(std::move(responder)); }

bool Alert::HasResponder() { return static_cast<bool>(CurrentResponder()); }

QMessageBox* Alert::MakeBox(QWidget* parent) {
  delete box_;
  box_ = new QMessageBox(IconOf(style_), QString(), message_, QMessageBox::NoButton, parent);
  // The texts may carry names from a camera or a file: shown as they are, never as markup.
  box_->setTextFormat(Qt::PlainText);
  box_->setInformativeText(informative_);
  if (auto* label = box_->findChild<QLabel*>("qt_msgbox_informativelabel")) label->setTextFormat(Qt::PlainText);
  // The platform's first button is the default and sits rightmost; order here is the answer order.
  if (buttons_.empty()) buttons_.push_back(QCoreApplication::translate("Alert", "OK"));
  for (std::size_t i = 0; i < buttons_.size(); ++i) {
    QPushButton* button = box_->addButton(buttons_[i], QMessageBox::AcceptRole);
    button->setProperty("alertIndex", static_cast<int>(i));
    if (i == 0) box_->setDefaultButton(button);
  }
  if (accessory_) {
    // Between the texts and the buttons: the button row moves down one.
    auto* grid = static_cast<QGridLayout*>(box_->layout());
    auto* buttonRow = box_->findChild<QDialogButtonBox*>();
    const int row = grid->rowCount() - 1;
    // Under the message text, in its column.
    int column = 1;
    if (auto* text = box_->findChild<QLabel*>("qt_msgbox_label")) {
      int r = 0, rowSpan = 0, columnSpan = 0;
      grid->getItemPosition(grid->indexOf(text), &r, &column, &rowSpan, &columnSpan);
    }
    if (buttonRow) grid->removeWidget(buttonRow);
    grid->addWidget(accessory_, row, column, 1, grid->columnCount() - column);
    if (buttonRow) grid->addWidget(buttonRow, row + 1, 0, 1, grid->columnCount());
  }
  return box_;
}

long Alert::ResponseOf(QMessageBox* box) const {
  QAbstractButton* clicked = box->clickedButton();
  const int index = clicked ? clicked->property("alertIndex").toInt() : 0;
  return kAlertFirstButtonReturn + index;
}

long Alert::RunModal() {
  if (auto responder = CurrentResponder()) return responder(*this);
  QMessageBox* box = MakeBox(parent_ ? parent_->window() : nullptr);
  box->exec();
  const long response = ResponseOf(box);
  if (accessory_) accessory_->setParent(nullptr);
  box_ = nullptr;
  delete box;
  return response;
}

void Alert::BeginSheetModal(QWidget* window, std::function<void(long)> completion) {
  if (auto responder = CurrentResponder()) {
    CompleteLater(std::move(completion), responder(*this));
    return;
  }
  QMessageBox* box = MakeBox(window);
  box->setWindowModality(window ? Qt::WindowModal : Qt::ApplicationModal);
  QObject::connect(box, &QMessageBox::finished, box, [this, box, completion = std::move(completion)](int) {
    const long response = ResponseOf(box);
    if (accessory_) accessory_->setParent(nullptr);
    if (box_ == box) box_ = nullptr;
    box->deleteLater();
    if (completion) completion(response);
  });
  box->open();
}

}  // namespace port::appkit
