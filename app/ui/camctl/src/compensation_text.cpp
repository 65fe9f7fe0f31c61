/*
 * Turns a value in thirtieths into signed text, unless a name is given or nothing was read.
 */
#include "camctl/compensation_text.h"

#include <cstdlib>

QString CompensationText(const std::string& name, bool read, long thirtieths) {
  if (!name.empty()) return QString::fromStdString(name);
  if (!read) return {};
  if (thirtieths == 0) return "0";
  QString text = thirtieths > 0 ? "+" : "-";
  const long magnitude = std::labs(thirtieths);
  // 25 gives "+0.83"; -40 passes on as whole 1, thirds 1 and gives "-1 1/3".
  if (magnitude % 10 != 0) return text + QString::number(magnitude / 30.0, 'g', 2);
  const long whole = magnitude / 30, thirds = (magnitude % 30) / 10;
  if (whole != 0) text += QString::number(whole);
  if (thirds != 0) text += QString(whole != 0 ? " %1/3" : "%1/3").arg(thirds);
  return text;
}
