// The shooting panel's value changes and operation buttons over the real chain: each choice reaches
// the camera inside the controller's 105 and 106, the focus steps clear the shortcut-busy flag, the
// preset buttons follow the focus mode and the store's answer.
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include "camera_controls_fixture.h"
#include "controllers/liveview/kvt_ctrl_liveview.h"
#include "menu_host.h"
#include "shell/ui_utility.h"
#include "ui/texts.h"

namespace camctl_e2e {
namespace {

constexpr uint16_t kAEMode = 0x500E, kAperture = 0x5007, kFocusPosition = 0xD171, kShiftRed = 0xD00B, kShiftBlue = 0xD00C;
constexpr long kManualFocus = 1, kSingleAF = 0x8001;

class PanelValues : public PanelChain {
 public:
  using PanelChain::Cached;
  using PanelChain::Changed;
  using PanelChain::Screenshot;
  using PanelChain::Until;
  using PanelChain::camera_;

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
  for (const Row& r : {Row{panel_->popBtnISO, "Sensitivity"}, Row{panel_->popBtnFocusMode, "FocusMode"},
                       Row{panel_->popBtnAperture, "Aperture"}}) {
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

// Every aperture the lens lists is written, read back and shown selected after the camera's
// report; the list holds the camera's current value.
void ExpectEveryApertureChosen(PanelValues& t, CameraControlsView* panel, const char* screenshot) {
  CPopUpButton* aperture = panel->popBtnAperture;
  ASSERT_NO_FATAL_FAILURE(t.OpenMenu(aperture));
  EXPECT_GE(aperture->IndexOfItemWithTag(t.Cached("Aperture").value), 0);
  std::vector<long> tags;
  for (int i = 0; i < aperture->NumberOfItems(); ++i)
    if (!aperture->TitleOfItem(i).isEmpty()) tags.push_back(static_cast<long>(aperture->TagOfItem(i)));
  ASSERT_GT(tags.size(), 1u);
  for (long tag : tags) {
    SCOPED_TRACE(tag);
    ASSERT_NO_FATAL_FAILURE(t.OpenMenu(aperture));
    const int index = aperture->IndexOfItemWithTag(tag);
    ASSERT_GE(index, 0);
    const QString title = aperture->TitleOfItem(index);
    t.ExpectChosen(aperture, aperture->ItemAtIndex(index), "Aperture");
    EXPECT_EQ(t.camera_->property_value(kAperture), sim::PropValue(int64_t{tag}));
    t.Changed();
    EXPECT_EQ(aperture->TitleOfSelectedItem(), title);
  }
  if (t.GetParam() == Link::Usb) {
    EXPECT_TRUE(t.Screenshot(panel, screenshot));
  }
}

TEST_P(PanelValues, EveryListedApertureIsChosenOnTheCommonModel) {
  ASSERT_NO_FATAL_FAILURE(Start());
  ExpectEveryApertureChosen(*this, panel_, "camera_controls_aperture");
}

TEST_P(PanelValues, EveryListedApertureIsChosenWithTheCamerasOwnLists) {
  ASSERT_NO_FATAL_FAILURE(Start({}, "Elvar"));
  ExpectEveryApertureChosen(*this, panel_, "camera_controls_aperture_elvar");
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
// camera call returned; each step moves the focus position once, the three left of AF towards the
// near end (the position grows), the three right of it towards the far end, the outer ones
// furthest, by button and by its shortcut alike.
TEST_P(PanelValues, FocusOperationsClearTheShortcutBusyFlagAndStepTheirWay) {
  ASSERT_NO_FATAL_FAILURE(Start());
  CButton* buttons[] = {panel_->btnMFMoveLeft3, panel_->btnMFMoveLeft2,  panel_->btnMFMoveLeft1, panel_->btnAF,
                        panel_->btnMFMoveRight1, panel_->btnMFMoveRight2, panel_->btnMFMoveRight3};
  // The signed move each function made, by button [0] and by shortcut [1].
  int64_t moved[8][2] = {};
  for (int function = 1; function <= 7; ++function) {
    SCOPED_TRACE(function);
    for (bool byShortcut : {false, true}) {
      SCOPED_TRACE(byShortcut ? "shortcut" : "button");
      const std::vector<int64_t> before = Writes(kFocusPosition);
      const std::optional<sim::PropValue> held = camera_->property_value(kFocusPosition);
      ASSERT_TRUE(held && std::holds_alternative<int64_t>(*held));
      ASSERT_TRUE(MenuHost::setShortcutBusy());
      if (byShortcut)
        EXPECT_EQ(CameraControlsView::CameraControlsViewCallback(function, panel_), 1);
      else
        QTest::mouseClick(buttons[function - 1], Qt::LeftButton);
      ASSERT_TRUE(Until([&] { return !MenuHost::shortcutBusy(); }));
      Settle();
      const std::vector<int64_t> after = Writes(kFocusPosition);
      if (function == 4) {
        EXPECT_EQ(after.size(), before.size());
        continue;
      }
      ASSERT_EQ(after.size(), before.size() + 1);
      moved[function][byShortcut ? 1 : 0] = after.back() - std::get<int64_t>(*held);
    }
  }
  for (int road = 0; road < 2; ++road) {
    SCOPED_TRACE(road == 0 ? "buttons" : "shortcuts");
    auto m = [&](int function) { return moved[function][road]; };
    // Left of AF: the near end, the large step first; right of it: the far end, the large step last.
    EXPECT_GT(m(3), 0);
    EXPECT_GT(m(2), m(3));
    EXPECT_GT(m(1), m(2));
    EXPECT_LT(m(5), 0);
    EXPECT_LT(m(6), m(5));
    EXPECT_LT(m(7), m(6));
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
    EXPECT_NE(menu->actions()[0]->text(), "CAMERA_CONTROL_FOCUS_POS_PRESET") << "words, not the key";
    menu->actions()[0]->trigger();
    menu->close();
    EXPECT_TRUE(t.Until([&] { return goTo[slot]->isEnabled() == stored; }));
  }
}

TEST_P(PanelValues, StoredPresetEnablesItsGoToButton) {
  ASSERT_NO_FATAL_FAILURE(Start());
  StorePresets(*this, panel_, true);
}

// How light a picture is on the whole: the mean of its pixels' grey values.
double Lightness(const QImage& image) {
  double sum = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) sum += qGray(image.pixel(x, y));
  return sum / (image.width() * image.height());
}

TEST_P(PanelValues, PresetWithoutLensPositionDisablesItsGoToButton) {
  ASSERT_NO_FATAL_FAILURE(Start([](sim::CameraConfig& config) {
    std::erase_if(config.properties, [](const sim::PropertyModel& p) { return p.code == kFocusPosition; });
  }));
  StorePresets(*this, panel_, false);
  // A disabled go-to button looks darker than an enabled one, never highlighted.
  const double disabled = Lightness(panel_->btnFS1->grab().toImage());
  UIUtility::setEnableWithUITarget(true, panel_->btnFS1);
  EXPECT_LT(disabled, Lightness(panel_->btnFS1->grab().toImage()));
  UIUtility::setEnableWithUITarget(false, panel_->btnFS1);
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

// A click on the shift button of a camera that gives its own capability lists asks the camera for
// the grid's range on a worker (the ask may stop and restart live view): the window opens once the
// answer is there, and the main thread calls the camera for none of it (the fixture's teardown
// fails on a call made while it handled the click).
TEST_P(PanelValues, TheShiftButtonAsksTheCameraOffTheMainThread) {
  ASSERT_NO_FATAL_FAILURE(Start({}, "Elvar"));
  ASSERT_TRUE(CKVCamera::GetInstance()->IsUseCameraCapInfoSupport());
  ASSERT_TRUE(Until([&] { return panel_->btnWhiteBalanceTune->isEnabled(); }));
  // The window runs modally: a poll inside its run sees it and closes it.
  bool shown = false;
  QTimer poll;
  poll.setInterval(0);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (!panel_->wbShiftWindow || !panel_->wbShiftWindow->window()->isVisible()) return;
    shown = QApplication::activeModalWidget() == panel_->wbShiftWindow->window();
    poll.stop();
    panel_->wbShiftWindow->window()->close();
  });
  poll.start();
  QTest::mouseClick(panel_->btnWhiteBalanceTune, Qt::LeftButton);
  EXPECT_TRUE(Until([&] { return shown && panel_->wbShiftWindow == nullptr; }));
  poll.stop();
}

INSTANTIATE_TEST_SUITE_P(BothLinks, PanelValues, ::testing::Values(Link::Network, Link::Usb), LinkName);

}  // namespace
}  // namespace camctl_e2e
