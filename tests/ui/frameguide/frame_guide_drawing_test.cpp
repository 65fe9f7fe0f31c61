// The frame-guide picture's layers painted offscreen and probed: the preview's lines where the
// grid puts them and dimmed by the window's transmittance while their colour stays opaque, and the
// outlines the live picture shows, the mask frame's shade and the crop frame's stroke.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <algorithm>

#include "frameguide/finder_grid_layers.h"
#include "frameguide/frame_guide_grid.h"
#include "liveview/crop_area_frame_view.h"

namespace {

using liveview::RectD;

// Paints a layer over black into an image of its size; pixel rows counted from the top.
QImage Paint(const liveview::LiveLayer& layer, int width, int height) {
  QImage image(width, height, QImage::Format_ARGB32);
  image.fill(Qt::black);
  QPainter p(&image);
  layer.render(p, height);
  return image;
}
// The pixel a one-point line at (x, y) of the layer's own geometry (y up) covers.
QColor At(const QImage& image, int x, int y) { return image.pixelColor(x, std::min(image.height() - 1, image.height() - y)); }

TEST(FinderGridPreviewPainting, LinesAtTheirPlacesDimmedByTheTransmittance) {
  frameguide::FinderGridPreview preview("preview");
  preview.setFrame({0, 0, 640, 480});
  preview.SetGridRect({10, 20, 400, 300});
  preview.setIsShowHorizon(true);
  preview.setHorizonLeftLine(25);
  preview.setHorizonRightLine(75);
  preview.setLineColorRed(1);
  preview.setLineColorGreen(1);
  preview.setLineColorBlue(1);
  preview.setLineColorAlpha(1);

  QImage image = Paint(preview, 640, 480);
  // Lines at y 95 and 245, from x 10 to 410.
  for (int y : {95, 245}) {
    EXPECT_EQ(At(image, 200, y), QColor(Qt::white)) << y;
    EXPECT_EQ(At(image, 11, y), QColor(Qt::white)) << y;
    EXPECT_EQ(At(image, 500, y), QColor(Qt::black)) << y;
  }
  EXPECT_EQ(At(image, 200, 170), QColor(Qt::black));

  // The transparent-frame manner runs the same lines across the whole view.
  preview.SetTransparentBrightframeOn(true);
  image = Paint(preview, 640, 480);
  EXPECT_EQ(At(image, 600, 95), QColor(Qt::white));
  EXPECT_EQ(At(image, 2, 245), QColor(Qt::white));
  preview.SetTransparentBrightframeOn(false);

  // 87.5 % transmittance: the layer's opacity 0.125, the colour's own alpha still 1.
  preview.setAlphaValue(frameguide::kTransmittance[7].opacity);
  EXPECT_DOUBLE_EQ(preview.alphaValue(), 0.125);
  EXPECT_EQ(preview.lineColor().alphaF(), 1.0);
  image = Paint(preview, 640, 480);
  EXPECT_NEAR(At(image, 200, 95).red(), 0.125 * 255, 2);
}

TEST(FinderGridOutlinePainting, MaskTwoShadesOutsideAndCropFrameStrokesAtItsOpacity) {
  liveview::DisplayGeometryCache geometry;
  geometry.Edit([](liveview::DisplayGeometry& g) {
    g.sourceWidth = 640;
    g.sourceHeight = 480;
    // A frame in the middle half of the picture.
    g.maskFrame = {256, 256, 512, 512, 255, 255, 255, 0};
    g.cropFrame = {256, 256, 512, 512, 255, 0, 0, 40};
    g.maskSetting = 2;
  });
  liveview::CropAreaFrameView mask("mask", geometry);
  mask.setFrame({0, 0, 640, 480});
  mask.setMaskSetting(true);
  QImage white(640, 480, QImage::Format_ARGB32);
  white.fill(Qt::white);
  {
    QPainter p(&white);
    mask.render(p, 480);
  }
  // Outside the frame the white is halved; inside it stays, with no outline drawn.
  EXPECT_NEAR(At(white, 20, 20).red(), 128, 2);
  EXPECT_EQ(At(white, 320, 240), QColor(Qt::white));
  EXPECT_EQ(At(white, 161, 240), QColor(Qt::white));

  liveview::CropAreaFrameView crop("crop", geometry);
  crop.setFrame({0, 0, 640, 480});
  const QImage image = Paint(crop, 640, 480);
  // The left edge at x 160, two points wide, red at 0.4.
  const QColor edge = At(image, 160, 240);
  EXPECT_NEAR(edge.red(), 0.4 * 255, 2);
  EXPECT_EQ(edge.green(), 0);
  EXPECT_EQ(At(image, 320, 240), QColor(Qt::black));
}

}  // namespace
