// The shooting panel as a photographer meets it in the running main window on "Zelko" and "Elvar",
// once the computer has control: every control it shows reads enabled when it is and disabled when it is not, every menu it
// opens lies whole on the screen, and the card panel shows the camera's cards.
#include <QAbstractButton>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QTest>
#include <variant>

#include "camctl/camera_panel_buttons.h"
#include "camctl/media_state_disp_view.h"
#include "main_window_chain.h"
#include "port/appkit/alert.h"
#include "shell/ui_utility.h"
#include "ui/texts.h"

namespace camctl_e2e {
namespace {

// How bright a control's title or sign is drawn (0 to 255): white reads as ready to use, the
// disabled grey as out of use, and both stand out from the panel's near-black faces.
constexpr int kEnabledAtLeast = 200, kDisabledAtMost = 170, kLegibleAtLeast = 90;

class PanelLook : public MainWindowChain {
 public:
  using MainWindowChain::Column;
  using PanelChain::Settle;
  using ViewChainTest::Screenshot;
  using ViewChainTest::Until;

 protected:
  void SetUp() override {
    if (ChainModel() == "Elvar") extra_modules_ = {"KV0023API.bundle"};  // the model's own module
    ASSERT_NO_FATAL_FAILURE(MainWindowChain::SetUp());
    // A setting the camera's switch holds asks before its menu opens: the photographer takes it over.
    port::appkit::Alert::SetResponder([](const port::appkit::Alert&) { return port::appkit::kAlertFirstButtonReturn; });
    ASSERT_NO_FATAL_FAILURE(PassControlToComputer());
    panel_ = Column()->cameraControlsView();
    window_ = shell_->appBaseWindowController()->window();
    Settle();
  }
  // Shown with the camera's values in it, the panel's reads done.
  void WaitForValues() {
    ASSERT_TRUE(Until([&] {
      if (!panel_->cameraControlBaseView->isVisible() || panel_->workInFlight() != 0) return false;
      for (CPopUpButton* p : ValuePopUps())
        if (p->text().isEmpty() || p->text() == "----") return false;
      return true;
    })) << "the panel shows the camera's values: visible " << panel_->cameraControlBaseView->isVisible() << " work "
        << panel_->workInFlight() << " " << [&] {
             std::string t;
             for (CPopUpButton* p : ValuePopUps()) t += "'" + p->text().toStdString() + "' ";
             return t;
           }();
    Settle();
  }
  void TearDown() override {
    port::appkit::Alert::SetResponder(nullptr);
    MainWindowChain::TearDown();
  }
  std::vector<CPopUpButton*> ValuePopUps() const {
    return {panel_->popBtnShutterSpeed, panel_->popBtnAperture, panel_->popBtnISO, panel_->popBtnWhitebalance,
            panel_->popBtnFocusMode};
  }
  // The buttons and pop-ups the panel shows, and its labels with words in them.
  std::vector<QWidget*> ShownControls() const {
    std::vector<QWidget*> shown;
    for (QWidget* w : panel_->cameraControlBaseView->findChildren<QWidget*>()) {
      if (!w->isVisibleTo(window_)) continue;
      auto* label = qobject_cast<QLabel*>(w);
      if (qobject_cast<QAbstractButton*>(w) || (label && !label->text().isEmpty())) shown.push_back(w);
    }
    return shown;
  }

  CameraControlsView* panel_ = nullptr;
  QWidget* window_ = nullptr;
};

class ZelkoLook : public PanelLook {
 protected:
  std::string ChainModel() const override { return "Zelko"; }
};
class ElvarLook : public PanelLook {
 protected:
  std::string ChainModel() const override { return "Elvar"; }
};

void ExpectEveryControlReadsItsState(PanelLook& t, const std::vector<QWidget*>& shown, const QString& shot) {
  ASSERT_GT(shown.size(), 10u);
  int enabled = 0, disabled = 0;
  for (QWidget* w : shown) {
    SCOPED_TRACE(w->objectName().toStdString());
    const int brightest = BrightestGrey(w);
    if (w->isEnabled()) {
      ++enabled;
      EXPECT_GE(brightest, kEnabledAtLeast) << "an enabled control looks ready to use";
    } else {
      ++disabled;
      EXPECT_LE(brightest, kDisabledAtMost) << "a disabled control looks out of use";
      EXPECT_GE(brightest, kLegibleAtLeast) << "and can still be read";
    }
  }
  // The camera holds some of the settings itself as it opens: both kinds are there to look at.
  EXPECT_GT(enabled, 0);
  EXPECT_GT(disabled, 0);
  EXPECT_TRUE(t.Screenshot(t.Column()->view(), shot));
  // The exposure-mode pop-up shows a picture instead of a title: out of use (as while the camera
  // holds the mode), the picture is drawn dim too.
  CPopUpImageButton* mode = t.Column()->cameraControlsView()->popBtnAEMode;
  const bool wasEnabled = mode->isEnabled();
  UIUtility::setEnableWithUITarget(false, mode);
  EXPECT_LE(BrightestGrey(mode), kDisabledAtMost) << "a disabled exposure-mode picture looks out of use";
  EXPECT_GE(BrightestGrey(mode), kLegibleAtLeast);
  UIUtility::setEnableWithUITarget(wasEnabled, mode);
}

// Every pop-up that opens puts its whole menu on the screen, filled.
void ExpectEveryMenuWholeOnScreen(PanelLook& t, const std::vector<CPopUpButton*>& popUps) {
  int opened = 0;
  for (CPopUpButton* p : popUps) {
    SCOPED_TRACE(p->objectName().toStdString());
    if (!p->isEnabled()) continue;
    QTest::mouseClick(p, Qt::LeftButton);
    QMenu* menu = nullptr;
    ASSERT_TRUE(t.Until([&] { return (menu = p->Menu()) != nullptr && menu->isVisible() && p->NumberOfItems() > 1; }))
        << "the menu opened and stayed open: shown " << p->Menu()->isVisible() << ", " << p->NumberOfItems()
        << " items, the button enabled " << p->isEnabled();
    t.Settle();
    menu = p->Menu();
    const QRect screen = menu->screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(menu->geometry())) << "menu at " << menu->geometry().x() << "," << menu->geometry().y()
                                                   << " " << menu->geometry().width() << "x"
                                                   << menu->geometry().height();
    ++opened;
    menu->close();
    ASSERT_TRUE(t.Until([&] { return !p->Menu()->isVisible(); }));
    t.Settle();
  }
  EXPECT_GT(opened, 0);
}

TEST_P(ZelkoLook, EveryControlOfThePanelReadsEnabledOrDisabledAsItIs) {
  ASSERT_NO_FATAL_FAILURE(WaitForValues());
  ExpectEveryControlReadsItsState(*this, ShownControls(), "panel_look_zelko");
}
TEST_P(ElvarLook, EveryControlOfThePanelReadsEnabledOrDisabledAsItIs) {
  ASSERT_NO_FATAL_FAILURE(WaitForValues());
  ExpectEveryControlReadsItsState(*this, ShownControls(), "panel_look_elvar");
}

TEST_P(ZelkoLook, EveryMenuOfThePanelOpensWholeOnTheScreen) {
  ASSERT_NO_FATAL_FAILURE(WaitForValues());
  std::vector<CPopUpButton*> popUps = ValuePopUps();
  popUps.push_back(panel_->popBtnAEMode);
  ExpectEveryMenuWholeOnScreen(*this, popUps);
}
TEST_P(ElvarLook, EveryMenuOfThePanelOpensWholeOnTheScreen) {
  ASSERT_NO_FATAL_FAILURE(WaitForValues());
  std::vector<CPopUpButton*> popUps = ValuePopUps();
  popUps.push_back(panel_->popBtnAEMode);
  ExpectEveryMenuWholeOnScreen(*this, popUps);
}

// A menu the photographer holds open stays open while the camera reports a change of another
// setting: the panel's refresh finds the open list as it was and leaves it alone.
TEST_P(ZelkoLook, AnOpenMenuStaysOpenWhileAnotherSettingChanges) {
  constexpr uint16_t kSensitivity = 0x500F;
  ASSERT_NO_FATAL_FAILURE(WaitForValues());
  for (CPopUpButton* p : {panel_->popBtnShutterSpeed, panel_->popBtnAperture}) {
    SCOPED_TRACE(p->objectName().toStdString());
    ASSERT_TRUE(Until([&] { return p->isEnabled(); }));
    QTest::mouseClick(p, Qt::LeftButton);
    ASSERT_TRUE(Until([&] { return p->Menu()->isVisible() && p->NumberOfItems() > 1; }));
    Settle();
    const QString iso = panel_->popBtnISO->text();
    const auto held = camera_->property_value(kSensitivity);
    ASSERT_TRUE(held.has_value() && std::holds_alternative<int64_t>(*held));
    const int64_t next = std::get<int64_t>(*held) == 400 ? 800 : 400;
    ASSERT_TRUE(camera_->set_property_value(kSensitivity, next));
    ASSERT_TRUE(Until([&] { return panel_->popBtnISO->text() != iso; })) << "the panel heard of the change";
    Settle();
    EXPECT_TRUE(p->Menu()->isVisible()) << "the open menu was closed by the refresh";
    p->CancelTracking();
    ASSERT_TRUE(Until([&] { return !p->Menu()->isVisible(); }));
    Settle();
  }
}

// Both slots hold a card and nothing else records: the panel names both slots with their counts.
TEST_P(ZelkoLook, TheCardPanelShowsTheCamerasTwoCards) {
  MediaStateDispView* media = Column()->mediaStateDispView();
  ASSERT_TRUE(Until([&] { return !media->lblSD1()->text().isEmpty(); })) << media->lblTitleSD2()->text().toStdString();
  EXPECT_TRUE(media->SD1View()->isVisibleTo(media));
  EXPECT_TRUE(media->SD2View()->isVisibleTo(media));
  EXPECT_EQ(media->lblTitleSD1()->text(), ui::Text("SCREEN_CONTROL_TITLE_DUAL_SD1"));
  EXPECT_EQ(media->lblTitleSD2()->text(), ui::Text("SCREEN_CONTROL_TITLE_DUAL_SD2"));
  EXPECT_EQ(media->lblSD1()->text(), "250");
  EXPECT_EQ(media->lblSD2()->text(), "100");
  EXPECT_TRUE(Screenshot(media, "panel_look_zelko_cards"));
}

INSTANTIATE_TEST_SUITE_P(BothLinks, ZelkoLook, ::testing::Values(Link::Network, Link::Usb), LinkName);
INSTANTIATE_TEST_SUITE_P(BothLinks, ElvarLook, ::testing::Values(Link::Network, Link::Usb), LinkName);

}  // namespace
}  // namespace camctl_e2e
