#pragma once
// A window's frame kept from run to run together with the screen it was on: recorded into a layout
// record, and put back only on that very screen, shrunk to it and moved inside it. Frames are
// bottom-left, in whole points.
#include <QRectF>

#include "controllers/win_layout.h"
#include "shell/screen_space.h"

class QWidget;

// The window's frame, and the frame, number and vendor of the screen holding it.
void RecordWindowFrame(const ScreenSpace& screens, const QWidget* window, KVTWinProperty& record);
// The screen is the one the record was saved on: the same frame, number and vendor.
bool IsSavedScreen(const port::appkit::Screen& screen, const KVTWinProperty& record);
// The record's frame no larger than the screen and inside it.
QRectF FitSavedFrame(const KVTWinProperty& record, const QRectF& screen);
