#pragma once
// Text drawn centred vertically in its cell: for table cells, an item delegate.
#include <QRectF>
#include <QStyledItemDelegate>

// The title rectangle moved down so text of the given height sits in the middle of bounds; it loses
// as much height as it moved.
QRectF VerticallyCenteredTitleRect(const QRectF& title, const QRectF& bounds, double textHeight);

class VerticallyCenteredTextFieldCell : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
