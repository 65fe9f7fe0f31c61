// The shooting panel's flat buttons: the face turns black under the pointer only while enabled,
// and back to its near-black grey when the pointer leaves, enabled or not.
#include <QApplication>
#include <QEnterEvent>
#include <QEvent>
#include <QImage>

#include <gtest/gtest.h>

#include "camctl/camera_controls_view.h"
#include "camctl/camera_panel_buttons.h"
#include "screenshot.h"

namespace {

// The face's colour where no title or border is drawn.
QColor Face(QWidget& button) { return button.grab().toImage().pixelColor(3, button.height() / 2); }

void Enter(QWidget& w) {
  QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
  QApplication::sendEvent(&w, &enter);
}
void Leave(QWidget& w) {
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(&w, &leave);
}

template <class Button>
void CheckHoverFace(Button& button) {
  button.resize(60, 26);
  const QColor resting(camctl::kFaceGrey, camctl::kFaceGrey, camctl::kFaceGrey);
  EXPECT_EQ(Face(button), resting);
  EXPECT_EQ(button.grab().toImage().pixelColor(0, 0), QColor(camctl::kBorderGrey, camctl::kBorderGrey, camctl::kBorderGrey));
  Enter(button);
  EXPECT_EQ(Face(button), QColor(Qt::black)) << "black under the pointer";
  // Disabled while the pointer is inside: the face stays until the pointer leaves.
  button.setEnabled(false);
  EXPECT_EQ(Face(button), QColor(Qt::black));
  Leave(button);
  EXPECT_EQ(Face(button), resting);
  Enter(button);
  EXPECT_EQ(Face(button), resting) << "a disabled control keeps its face";
  Leave(button);
}

TEST(CameraPanelButtons, HoverFaceTurnsBlackOnlyWhileEnabled) {
  CHoverButton hover;
  hover.setText("R:0 B:0");
  CheckHoverFace(hover);
  CPopUpButton popUp;
  popUp.AddItem("1/125", 125);
  CheckHoverFace(popUp);
  EXPECT_TRUE(SaveScreenshot(&hover, "camera_panel_hover_button_disabled"));
}

// The picture pop-up shows the picture it was given in place of the selected item's title.
TEST(CameraPanelButtons, PicturePopUpShowsItsPicture) {
  CPopUpImageButton popUp;
  popUp.resize(40, 26);
  popUp.AddItem("P", 6);
  QPixmap red(20, 20);
  red.fill(Qt::red);
  popUp.setCurrentImage(red);
  EXPECT_EQ(popUp.grab().toImage().pixelColor(20, 13), QColor(Qt::red));
}

}  // namespace
