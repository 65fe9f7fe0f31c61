#pragma once
// The pair the colour/monochrome pop-up's one item stands for: warm-cool and magenta-green in the
// camera's units (ten times the value shown).
#include <QMetaType>

struct ColorMonochromeTunes {
  long lTuneWC = 0;
  long lTuneRG = 0;
};
Q_DECLARE_METATYPE(ColorMonochromeTunes)
