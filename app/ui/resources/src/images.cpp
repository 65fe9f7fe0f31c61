#include "ui/images.h"

#include <QColor>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QRegularExpression>
#include <algorithm>
#include <cstdlib>
#include <iterator>

#include "english_texts.h"

namespace ui {
namespace {

// "WB_5500": the icon of a colour temperature, drawn with its kelvin.
bool IsColourTemperatureIcon(const QString& name) {
  static const QRegularExpression kelvin("^WB_[0-9]{4,5}$");
  return kelvin.match(name).hasMatch();
}

bool IsPlaceholder(const QString& name) {
  if (IsColourTemperatureIcon(name)) return true;
  return std::any_of(std::begin(kPlaceholderImages), std::end(kPlaceholderImages),
                     [&](const char* p) { return name == QLatin1String(p); });
}

// A picture's look: its face and the sign's colour. Disabled is darker than normal, so that a
// disabled button never reads as the highlighted one.
struct Look {
  QColor face, sign;
};

Look StateLook(ImageState state) {
  switch (state) {
    case ImageState::kPressed: return {QColor(60, 110, 190), Qt::white};
    case ImageState::kDisabled: return {QColor(46, 46, 46), QColor(112, 112, 112)};
    case ImageState::kSelected: return {QColor(230, 150, 40), Qt::white};
    case ImageState::kNormal: break;
  }
  return {QColor(80, 80, 80), Qt::white};
}

// The state a picture's own name gives, where a button shows it in another slot: a running release
// shows its pressed picture ("_S", "_SH" with the pointer over it) as its normal one, and keeps it
// when disabled. Other names take the state of the slot they are shown in.
Look LookOf(const QString& name, ImageState slot) {
  if (name.endsWith(QLatin1String("_SH"))) return {QColor(95, 145, 225), Qt::white};
  if (name.endsWith(QLatin1String("_S"))) return StateLook(ImageState::kPressed);
  if (name.endsWith(QLatin1String("_D"))) return StateLook(ImageState::kDisabled);
  return StateLook(slot);
}

// The name's capitals (the category word's dropped when there are more than two): "ButtonAF" → "AF".
QString Initials(const QString& name) {
  QString caps;
  for (QChar c : name)
    if (c.isUpper()) caps += c;
  if (caps.size() > 2) caps = caps.mid(1, 2);
  return caps.isEmpty() ? name.left(1).toUpper() : caps;
}

QString Sign(const QString& name) {
  if (IsColourTemperatureIcon(name)) return name.mid(3);
  for (const PlaceholderGlyph& g : kPlaceholderGlyphs)
    if (name.startsWith(QLatin1String(g.prefix))) return QString::fromUtf8(g.glyph);
  return Initials(name);
}

// A custom dial position's picture is drawn over its exposure mode's: a badge in the corner.
bool IsCustomModeBadge(const QString& name) {
  static const QRegularExpression custom("^M_MODE_C[1-7]$");
  return custom.match(name).hasMatch();
}

QPixmap Badge(const QString& name) {
  QPixmap pixmap(32, 32);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setBrush(QColor(230, 150, 40));
  p.setPen(Qt::NoPen);
  p.drawRoundedRect(QRectF(15, 1, 16, 12), 3, 3);
  p.setPen(Qt::black);
  QFont font = p.font();
  font.setBold(true);
  font.setPixelSize(9);
  p.setFont(font);
  p.drawText(QRect(15, 1, 16, 12), Qt::AlignCenter, Sign(name));
  return pixmap;
}

QPixmap Placeholder(const QString& name, ImageState state) {
  if (IsCustomModeBadge(name)) return Badge(name);
  QPixmap pixmap(32, 32);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  const Look look = LookOf(name, state);
  p.setBrush(look.face);
  p.setPen(Qt::NoPen);
  p.drawRoundedRect(QRectF(1, 1, 30, 30), 6, 6);
  p.setPen(look.sign);
  QFont font = p.font();
  font.setBold(true);
  const QString sign = Sign(name);
  // A longer sign gets a smaller face, so that it fits the picture.
  for (int size = 13; size >= 7; --size) {
    font.setPixelSize(size);
    if (QFontMetrics(font).horizontalAdvance(sign) <= 28) break;
  }
  p.setFont(font);
  // The state shows in the face's colour alone: a letter for it read as part of the sign.
  p.drawText(QRect(0, 0, 32, 32), Qt::AlignCenter, sign);
  return pixmap;
}

}  // namespace

QString ImageFolder() {
  if (const char* override_ = std::getenv("CAPDECK_IMAGES")) return QString::fromLocal8Bit(override_);
  // Capdeck.app/Contents/MacOS/Capdeck → Capdeck.app/Contents/Resources/images
  return QDir(QCoreApplication::applicationDirPath() + "/../Resources/images").absolutePath();
}

QPixmap Image(const QString& name, ImageState state) {
  if (name.isEmpty() || name.contains('/')) return {};
  const QString base = name.endsWith(".png") ? name.chopped(4) : name;
  const QString file = QDir(ImageFolder()).filePath(base + ".png");
  if (QFileInfo::exists(file)) {
    QPixmap pixmap(file);
    if (!pixmap.isNull()) return pixmap;
  }
  return IsPlaceholder(base) ? Placeholder(base, state) : QPixmap();
}

}  // namespace ui
