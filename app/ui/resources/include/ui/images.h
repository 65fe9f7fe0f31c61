#pragma once
// Images by name from the application's resource folder ("name" or "name.png"). A name on the
// placeholder list that has no file gets a small lettered image drawn for its state; any other
// missing name gives a null image.
#include <QPixmap>
#include <QString>

namespace ui {

enum class ImageState { kNormal, kPressed, kDisabled, kSelected };

QPixmap Image(const QString& name, ImageState state = ImageState::kNormal);
// The folder images are read from: the main bundle's Resources/images, or $CAPDECK_IMAGES.
QString ImageFolder();

}  // namespace ui
