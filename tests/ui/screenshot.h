#pragma once
// Saves what a widget shows as build/screenshots/<name>.png, for a person to look at; never compared.
#include <QString>

class QWidget;

bool SaveScreenshot(QWidget* widget, const QString& name);
