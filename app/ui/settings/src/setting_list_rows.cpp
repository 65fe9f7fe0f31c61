/*
 * Draws the rows of the settings outline and their two kinds of header. A row learns from the cell
 * added to it whether it is a separator or a header, and paints its background to match. A header
 * shows an arrow and a title and passes clicks to its delegate, which decides about expanding. The
 * header with a value starts empty and shows just the parts that have been given content.
 */
#include "settings/setting_list_rows.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include "port/appkit/pop_up_button.h"

SettingListOutlineView::SettingListOutlineView(QWidget* parent) : OutlineView(parent) {
  // The style sheet below selects by this name, so the two must change together.
  setObjectName("settingLisDetailtView");
  // The plain style: the rows paint their own backgrounds; below the last row the column stays dark.
  // A scroll area's rule paints its viewport; a rule on the viewport alone styles nothing there.
  setStyleSheet("QScrollArea#settingLisDetailtView { background-color: rgb(38, 38, 38); }");
}

// The flags are only ever set, so a row keeps its separator or header grey for its whole life.
void SettingListTableRowView::didAddSubview(QWidget* cell) {
  if (dynamic_cast<SettingListSeparator*>(cell)) isSeparator_ = true;
  if (dynamic_cast<SettingListHeader*>(cell)) isHeader_ = true;
}

void SettingListTableRowView::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  // The separator test comes first and wins if both flags are set; any other cell gets the
  // lightest grey.
  const int grey = isSeparator_ ? 80 : isHeader_ ? 60 : 96;
  painter.fillRect(event->rect(), QColor(grey, grey, grey));
}

SettingListHeader::SettingListHeader(QWidget* parent)
    : QWidget(parent), headerLabel_(new QLabel(this)), disclosure_(new QLabel(this)) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(6, 0, 8, 0);
  layout->setSpacing(4);
  disclosure_->setObjectName("disclosure");
  disclosure_->setStyleSheet("color: rgb(200, 200, 200);");
  disclosure_->setFixedWidth(14);
  // Gives the arrow its first text, so a header is complete before anyone reports its state.
  setExpanded(false);
  headerLabel_->setObjectName("headerLabel");
  headerLabel_->setTextFormat(Qt::PlainText);
  headerLabel_->setStyleSheet("color: rgb(230, 230, 230); font-weight: bold;");
  layout->addWidget(disclosure_);
  layout->addWidget(headerLabel_, 1);
}

void SettingListHeader::setHeaderLblStr(const QString& text) {
  headerLabel_->setText(text);
  // A label without text interaction lets mouse presses through to the header, so a click on the
  // title also expands or collapses the group.
  headerLabel_->setTextInteractionFlags(Qt::NoTextInteraction);
}

void SettingListHeader::setExpanded(bool expanded) {
  disclosure_->setText(expanded ? QString::fromUtf8("\u25BE") : QString::fromUtf8("\u25B8"));
  expanded_ = expanded;
}

void SettingListHeader::mousePressEvent(QMouseEvent* event) {
  // Accepting keeps the press from going on to the parent widget. The arrow isn't turned here; it
  // changes when setExpanded is called.
  event->accept();
  if (delegate_) delegate_->expandCollapseItem(headerName_);
}

SettingListHeaderWithValue::SettingListHeaderWithValue(QWidget* parent)
    : QWidget(parent),
      headerLabel_(new QLabel(this)),
      valueCombo_(new QComboBox(this)),
      valuesPopUpButton_(new port::appkit::PopUpButton(this)) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(6, 0, 8, 0);
  headerLabel_->setTextFormat(Qt::PlainText);
  layout->addWidget(headerLabel_, 1);
  layout->addWidget(valueCombo_);
  layout->addWidget(valuesPopUpButton_);
  // Each setter below shows its own part, so a header without values shows only its label.
  headerLabel_->hide();
  valueCombo_->hide();
  valuesPopUpButton_->hide();
}

void SettingListHeaderWithValue::setHeaderLabelStringValue(const QString& text) {
  headerLabel_->setText(text);
  headerLabel_->show();
}

void SettingListHeaderWithValue::setComboValues(const QStringList& values, const QString& selectItem) {
  for (const QString& v : values) valueCombo_->insertItem(valueCombo_->count(), v);
  // The position in values is used as the position in the combo box, so the combo must be empty
  // before the call. A selectItem not in the list gives -1, which leaves nothing selected.
  valueCombo_->setCurrentIndex(static_cast<int>(values.indexOf(selectItem)));
  valueCombo_->show();
}

void SettingListHeaderWithValue::setPopUpValues(const QStringList& values, const QStringList& selectItems) {
  (void)selectItems;
  for (const QString& v : values) valuesPopUpButton_->AddItem(v);
  valuesPopUpButton_->show();
}
