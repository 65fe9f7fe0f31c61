#pragma once
// Where the colour and monochrome window goes: it keeps the offset from its screen's origin that its
// layout gives it, moved onto the screen that shows the settings column. Frames are the platform's
// (origin bottom left, y upwards); a missing screen is the zero rectangle.
#include <QPointF>
#include <QRectF>

class QWidget;

// (F.x - T.x + S.x, F.y - T.y + S.y): F the window's frame, T its screen's, S the column's screen's.
QPointF ColorMonochromeOriginInScreen(const QRectF& window, const QRectF& windowScreen, const QRectF& columnScreen);

// The same for a window and the column's window as Qt holds them: the window's new top-left corner.
QPoint ColorMonochromeWindowPosition(const QWidget* window, const QWidget* columnWindow);
