// The shooting panel's value changes and operation buttons over the real chain: each choice reaches
// the camera inside the controller's 105 and 106, the focus steps clear the shortcut-busy flag, the
// preset buttons follow the focus mode and the store's answer.
#include <QMenu>

#include "camera_controls_fixture.h"
#include "controllers/liveview/kvt_ctrl_liveview.h"
#include "menu_host.h"
#include "shell/ui_utility.h"
#include "ui/texts.h"

namespace camctl_e2e {
namespace {

constexpr uint16_t kAEMode = 0x500E, kFocusPosition = 0xD171, kShiftRed = 0xD00B, kShiftBlue = 0xD00C;
constexpr long kManualFocus = 1, kSingleAF = 0x8001;

class PanelValues : public PanelChain {
 public:
  using PanelChain::Until;

 protected:
  void Start(const std::function<void(sim::CameraConfig&)>& adjust = {}, const std::string& model = {}) {
    ASSERT_NO_FATAL_FAILURE(OpenPanel(model, adjust));
    ASSERT_TRUE(SetProperty(kAEMode, 1));
    Changed();
    ASSERT_EQ(object_->SetAppCameraPriorityMode(2, 5000, false, kRunningNone), 0);
    Enable();
  }
  // Opens the pop-up's menu (which reads the camera's list again) and waits for the list.
  void OpenMenu(CPopUpButton* popUp) {
    popUp->Open();
    ASSERT_TRUE(Until([&] { return popUp->NumberOfItems() > 1; })) << popUp->objectName().toStdString();
    Settle();
  }
  // Picks the item as a click in the open menu does, then lets the menu go.
  void Pick(CPopUpButton* popUp, QAction* item) {
    item->trigger();
    popUp->CancelTracking();
  }
  QAction* OtherThanSelected(CPopUpButton* popUp) {
    for (int i = 0; i < popUp->NumberOfItems(); ++i)
      if (i != popUp->IndexOfSelectedItem() && !popUp->TitleOfItem(i).isEmpty()) return popUp->ItemAtIndex(i);
    return nullptr;
  }
  // Whether, since the first `since` frames, a 105 and the 106 after it framed a write.
  bool WriteFramedSince(std::size_t since) {
    const std::vector<Frame> frames = Frames();
    for (std::size_t i = since; i + 1 < frames.size(); ++i)
      if (frames[i].event == 105 && frames[i + 1].event == 106 && frames[i + 1].journalAt > frames[i].journalAt)
        return true;
    return false;
  }
  // The choice of item reaches the camera inside a frame, and the camera then reports its value
  // (key null: the write alone).
  void ExpectChosen(CPopUpButton* popUp, QAction* item, const char* key) {
    const std::size_t since = Frames().size();
    const long tag = static_cast<long>(item->data().toLongLong());
    Pick(popUp, item);
    EXPECT_EQ(popUp->SelectedItem(), item);
    EXPECT_TRUE(Until([&] { return WriteFramedSince(since); }));
    if (!key) return;
    EXPECT_TRUE(Until([&] {
      Changed();
      return Cached(key).value == tag;
    })) << key << " " << tag;
  }
};

TEST_P(PanelValues, EachChoiceWritesItsPropertyBetweenBlockAndAllow) {
  ASSERT_NO_FATAL_FAILURE(Start());
  struct Row {
    CPopUpButton* popUp;
    const char* key;
  };
  // The pop-ups as the display filled them: choosing the shown value writes it again.
  for (const Row& r : {Row{panel_->popBtnShutterSpeed, "ShutterSpeed"}, Row{panel_->popBtnWhitebalance, "WBMode"}}) {
    SCOPED_TRACE(r.key);
    ASSERT_NE(r.popUp->SelectedItem(), nullptr);
    ExpectChosen(r.popUp, r.popUp->SelectedItem(), r.key);
  }
  // Another value from the list the open menu read.
  // The simulated camera's aperture list is not in the units of its current value, so it keeps its
  // value: the write alone is checked there.
  for (const Row& r : {Row{panel_->popBtnISO, "Sensitivity"}, Row{panel_->popBtnFocusMode, "FocusMode"},
                       Row{panel_->popBtnAperture, nullptr}}) {
    SCOPED_TRACE(r.popUp->objectName().toStdString());
    ASSERT_NO_FATAL_FAILURE(OpenMenu(r.popUp));
    QAction* other = OtherThanSelected(r.popUp);
    ASSERT_NE(other, nullptr);
    ExpectChosen(r.popUp, other, r.key);
  }
  // Without a dial the exposure-mode item's tag is the mode itself.
  CPopUpButton* ae = panel_->popBtnAEMode;
  ExpectChosen(ae, ae->AddItem("A", 3), "AEMode");
  EXPECT_EQ(panel_->aeModePictureName(), "M_MODE_A2");
}

TEST_P(PanelValues, ManualFocusShowsThePresetsAndAutofocusHidesThem) {
  ASSERT_NO_FATAL_FAILURE(Start());
  CPopUpButton* focus = panel_->popBtnFocusMode;
  for (long mode : {kManualFocus, kSingleAF, kManualFocus}) {
    SCOPED_TRACE(mode);
    ASSERT_NO_FATAL_FAILURE(OpenMenu(focus));
    const int index = focus->IndexOfItemWithTag(mode);
    ASSERT_GE(index, 0);
    Pick(focus, focus->ItemAtIndex(index));
    for (QWidget* w : std::initializer_list<QWidget*>{panel_->btnFS1, panel_->btnFS2, panel_->btnFS3, panel_->popBtnFS1,
                                                      panel_->popBtnFS2, panel_->popBtnFS3})
      EXPECT_EQ(w->isVisibleTo(panel_), mode == kManualFocus) << w->objectName().toStdString();
    ASSERT_TRUE(Until([&] {
      Changed();
      return Cached("FocusMode").value == mode;
    }));
  }
  if (GetParam() == Link::Usb) {
    EXPECT_TRUE(Screenshot(panel_, "camera_controls_manual_focus_presets"));
  }
}

// The focus steps and AF by button and by shortcut 1 to 7: each clears the busy flag once the
// camera call returned; the steps move the focus position.
TEST_P(PanelValues, FocusOperationsClearTheShortcutBusyFlag) {
  ASSERT_NO_FATAL_FAILURE(Start());
  CButton* buttons[] = {panel_->btnMFMoveLeft3, panel_->btnMFMoveLeft2,  panel_->btnMFMoveLeft1, panel_->btnAF,
                        panel_->btnMFMoveRight1, panel_->btnMFMoveRight2, panel_->btnMFMoveRight3};
  for (int function = 1; function <= 7; ++function) {
    SCOPED_TRACE(function);
    for (bool byShortcut : {false, true}) {
      const std::size_t moves = Writes(kFocusPosition).size();
      ASSERT_TRUE(MenuHost::setShortcutBusy());
      if (byShortcut)
        EXPECT_EQ(CameraControlsView::CameraControlsViewCallback(function, panel_), 1);
      else
        buttons[function - 1]->click();
      ASSERT_TRUE(Until([&] { return !MenuHost::shortcutBusy(); }));
      Settle();
      if (function != 4) {
        EXPECT_EQ(Writes(kFocusPosition).size(), moves + 1);
      }
    }
  }
}

// Storing a preset in each slot from its context menu; the go-to button then says whether it took.
void StorePresets(PanelValues& t, CameraControlsView* panel, bool stored) {
  CButton* goTo[] = {panel->btnFS1, panel->btnFS2, panel->btnFS3};
  CButton* menus[] = {panel->popBtnFS1, panel->popBtnFS2, panel->popBtnFS3};
  for (int slot = 0; slot < 3; ++slot) {
    SCOPED_TRACE(slot + 1);
    UIUtility::setEnableWithUITarget(!stored, goTo[slot]);
    menus[slot]->click();
    QMenu* menu = panel->presetFocusMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->actions().size(), 1);
    EXPECT_EQ(menu->actions()[0]->text(), ui::Text("CAMERA_CONTROL_FOCUS_POS_PRESET"));
    menu->actions()[0]->trigger();
    menu->close();
    EXPECT_TRUE(t.Until([&] { return goTo[slot]->isEnabled() == stored; }));
  }
}

TEST_P(PanelValues, StoredPresetEnablesItsGoToButton) {
  ASSERT_NO_FATAL_FAILURE(Start());
  StorePresets(*this, panel_, true);
}

TEST_P(PanelValues, PresetWithoutLensPositionDisablesItsGoToButton) {
  ASSERT_NO_FATAL_FAILURE(Start([](sim::CameraConfig& config) {
    std::erase_if(config.properties, [](const sim::PropertyModel& p) { return p.code == kFocusPosition; });
  }));
  StorePresets(*this, panel_, false);
}

// The custom white-balance toggle by its new state and whether picking is on, in turn: on while
// off starts picking (the simulated camera's live view lets it start); on while on and off while
// off only put the toggle back; off while on ends picking and hides the size slider.
TEST_P(PanelValues, CustomWhiteBalanceToggleByStateAndPicking) {
  ASSERT_NO_FATAL_FAILURE(Start());
  KVTCtrlLiveview* liveview = KVTCtrlLiveview::GetInstance();
  struct Row {
    int newState;
    bool pickingBefore;
    int toggleAfter;
    bool pickingAfter;
  };
  const Row rows[] = {{1, false, 1, true}, {1, true, 0, true}, {0, true, 0, false}, {0, false, 1, false}};
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.newState << " " << r.pickingBefore);
    ASSERT_EQ(liveview->m_bCWBOn.load(), r.pickingBefore);
    panel_->btnCWB->setState(r.newState);
    panel_->disPushBtnCWB(panel_->btnCWB);
    EXPECT_TRUE(Until([&] { return liveview->m_bCWBOn.load() == r.pickingAfter; }));
    Settle();
    EXPECT_EQ(panel_->btnCWB->state(), r.toggleAfter);
    if (r.pickingBefore && !r.pickingAfter) {
      EXPECT_FALSE(panel_->cwbSlider->isVisibleTo(panel_));
      EXPECT_FALSE(panel_->cwbSlider->isEnabled());
    }
  }
}

// A camera whose shift grid is smaller than -9 to 9 on both axes gets no shift window.
TEST_P(PanelValues, SmallerShiftGridOpensNothing) {
  ASSERT_NO_FATAL_FAILURE(Start([](sim::CameraConfig& config) {
    for (sim::PropertyModel& p : config.properties)
      if (p.code == kShiftRed || p.code == kShiftBlue) p.Range(int64_t{-5}, int64_t{5}, int64_t{1});
  }, "Elvar"));
  // Without capability lists from the camera the window would open and run modally.
  ASSERT_TRUE(CKVCamera::GetInstance()->IsUseCameraCapInfoSupport());
  panel_->didPushWBTune();
  EXPECT_EQ(panel_->wbShiftWindow, nullptr);
}

INSTANTIATE_TEST_SUITE_P(BothLinks, PanelValues, ::testing::Values(Link::Network, Link::Usb), LinkName);

}  // namespace
}  // namespace camctl_e2e
