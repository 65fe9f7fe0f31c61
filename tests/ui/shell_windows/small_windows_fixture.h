#pragma once
// The status menu in a tether run over the scripted camera and scripted screens, in virtual time, for
// the tests of the small windows it opens.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/utilities.h"
#include "port/clock.h"
#include "port/dispatch.h"
#include "scripted_shell_camera.h"
#include "shell/status_menu_controller.h"
#include "shell_test_support.h"

struct SmallWindowsFixture : ::testing::Test {
  port::VirtualClock virtualClock{port::Clock::duration::zero()};
  port::ScopedClock scopedClock{virtualClock};
  ScriptedShellCamera camera;
  ScriptedUser user;
  SettingsFolder settings;
  std::vector<port::appkit::Screen> screens;
  std::unique_ptr<StatusMenuController> controller;

  explicit SmallWindowsFixture(std::vector<port::appkit::Screen> initial) : screens(std::move(initial)) {}

  void SetUp() override {
    ui::InstallTexts();
    UseQtMainQueue();
    setenv("CAPDECK_MAIN_BUNDLE", CAPDECK_APP_DIR, 1);
  }
  void TearDown() override {
    controller.reset();
    Pump();
    // The timer thread waits on the virtual clock: it stops before the clock goes.
    FinishGlobalWork();
    unsetenv("CAPDECK_MAIN_BUNDLE");
  }
  void Start() {
    *StartingModeRetention::GetInstance() = 0;
    StatusMenuController::Options options;
    options.camera = &camera;
    options.window.animate = false;
    options.window.screens = ScreenSpace([this] { return screens; });
    options.forceWindowMenu = true;
    controller = std::make_unique<StatusMenuController>(options);
    Pump();
  }
  // Moves the virtual clock on and lets every timer due by then run on the main queue (a block
  // scheduled now with no delay falls due after all of them).
  void Advance(std::int64_t ms) {
    virtualClock.advance(std::chrono::milliseconds(ms));
    bool reached = false;
    port::dispatch::After(port::dispatch::MainQueue(), std::chrono::milliseconds(0), [&reached] { reached = true; });
    ASSERT_TRUE(PumpUntil([&] { return reached; }));
  }
};
