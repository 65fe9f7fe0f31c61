// The shooting panel's display over the real chain: hidden until control passes to the computer,
// "----" in red before the first display, then the camera's values with their tags.
#include "camera_controls_fixture.h"

namespace camctl_e2e {
namespace {

using PanelDisplay = PanelChain;

TEST_P(PanelDisplay, HiddenUntilEnabledThenShowsTheCamerasValuesAndTags) {
  ASSERT_NO_FATAL_FAILURE(OpenPanel());
  CPopUpButton* popUps[] = {panel_->popBtnAEMode, panel_->popBtnShutterSpeed, panel_->popBtnAperture,
                            panel_->popBtnISO,    panel_->popBtnWhitebalance, panel_->popBtnFocusMode};
  for (CPopUpButton* p : popUps) {
    SCOPED_TRACE(p->objectName().toStdString());
    EXPECT_EQ(p->NumberOfItems(), 1);
    EXPECT_EQ(p->TitleOfSelectedItem(), "----");
    EXPECT_EQ(p->titleColor(), QColor(Qt::red));
    EXPECT_FALSE(p->isEnabled());
  }
  EXPECT_FALSE(panel_->cameraControlBaseView->isVisible());
  EXPECT_TRUE(Screenshot(panel_, "camera_controls_before_display"));
  Settle();
  EXPECT_FALSE(panel_->cameraControlBaseView->isVisible()) << "shown only once control passes to the computer";

  Enable();
  struct Row {
    CPopUpButton* popUp;
    const char* key;
  };
  const Row rows[] = {{panel_->popBtnAperture, "Aperture"},
                      {panel_->popBtnISO, "Sensitivity"},
                      {panel_->popBtnFocusMode, "FocusMode"},
                      {panel_->popBtnWhitebalance, "WBMode"}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.key);
    const CachedValue cached = Cached(r.key);
    ASSERT_EQ(cached.status, 0);
    EXPECT_EQ(r.popUp->TitleOfSelectedItem().toStdString(), cached.text);
    ASSERT_NE(r.popUp->SelectedItem(), nullptr);
    EXPECT_EQ(r.popUp->SelectedItem()->data().toLongLong(), cached.value);
    EXPECT_FALSE(r.popUp->titleColor().isValid()) << "the camera's value is no longer red";
  }
  // Named values read as the photographer's texts, not as the camera layer's keys.
  EXPECT_EQ(panel_->popBtnShutterSpeed->TitleOfSelectedItem().toStdString(), "1/125");
  EXPECT_EQ(panel_->popBtnISO->TitleOfSelectedItem().toStdString(), "AUTO1");
  EXPECT_EQ(panel_->popBtnAEMode->TitleOfSelectedItem().toStdString(), "M");
  EXPECT_TRUE(panel_->cameraControlBaseView->isVisible());
  // The shift button's title is the camera's shift, readable whole up to the widest one.
  EXPECT_EQ(panel_->btnWhiteBalanceTune->text().toStdString(), "R:0 B:0");
  const QFontMetrics metrics(panel_->btnWhiteBalanceTune->font());
  EXPECT_LE(metrics.horizontalAdvance("R:-9 B:-9") + 4, panel_->btnWhiteBalanceTune->width());
  EXPECT_TRUE(Screenshot(panel_, "camera_controls_enabled"));

  // A value changed on the camera is shown after the next notice.
  ASSERT_TRUE(SetProperty(0x5007, 800));  // f/8
  Changed();
  const CachedValue f8 = Cached("Aperture");
  EXPECT_TRUE(Until([&] { return panel_->popBtnAperture->TitleOfSelectedItem().toStdString() == f8.text; })) << f8.text;
  EXPECT_EQ(panel_->popBtnAperture->SelectedItem()->data().toLongLong(), f8.value);
}

INSTANTIATE_TEST_SUITE_P(BothLinks, PanelDisplay, ::testing::Values(Link::Network, Link::Usb), LinkName);

}  // namespace
}  // namespace camctl_e2e
