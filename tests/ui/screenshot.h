#pragma once
// Saves what a widget shows as build/screenshots/<name>.png, for a person to look at; never compared.
#include <QString>

class QWidget;

bool SaveScreenshot(QWidget* widget, const QString& name);

// The brightest grey level (0 to 255) the widget draws: white text reads near 255, grey near 128.
int BrightestGrey(QWidget* widget);
