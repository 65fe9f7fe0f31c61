/*
 * Draws an item view cell in two passes: the style paints it without its text, then the text goes
 * on top, centred vertically by the font's height.
 */
#include "shell/vertically_centered_text.h"

#include <QApplication>
#include <QPainter>

QRectF VerticallyCenteredTitleRect(const QRectF& title, const QRectF& bounds, double textHeight) {
  QRectF centred = title;
  const double y = bounds.y() + (bounds.height() - textHeight) * 0.5;
  // Shortens the height by the shift so that the bottom edge stays put: with title and bounds both
  // 0 to 40 and text 16 high, the top moves to 12 and the height becomes 28.
  centred.setHeight(title.height() - (y - title.y()));
  centred.moveTop(y);
  return centred;
}

void VerticallyCenteredTextFieldCell::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                            const QModelIndex& index) const {
  QStyleOptionViewItem item = option;
  initStyleOption(&item, index);
  const QString text = item.text;
  // Cleared once copied, or the style would draw the text as well.
  item.text.clear();
  QApplication::style()->drawControl(QStyle::CE_ItemViewItem, &item, painter, item.widget);
  const QRectF bounds = item.rect;
  const QRectF title = VerticallyCenteredTitleRect(bounds, bounds, item.fontMetrics.height());
  painter->save();
  painter->setFont(item.font);
  painter->setPen(item.palette.color(QPalette::Text));
  painter->drawText(title, Qt::AlignLeft | Qt::AlignTop, text);
  painter->restore();
}
