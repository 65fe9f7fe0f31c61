#pragma once
// The bundle's code linked into the test, the fake front beside a temporary module path, a
// temporary HOME and runtime folder, and the virtual clock. Each test case runs in its own process.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "fake_front_state.h"
#include "platform/modules.h"
#include "port/clock.h"
#include "scoped_temp_dir.h"
#include "settings/settings_folders.h"

namespace fs = std::filesystem;

// Events the bundle sent through the host callback.
class EventLog {
 public:
  static long Callback(char** camera, long event, void* user) {
    auto* self = static_cast<EventLog*>(user);
    std::lock_guard<std::mutex> g(self->m_);
    self->events_.push_back(event);
    self->handles_.push_back(camera);
    self->cv_.notify_all();
    return 0;
  }
  std::vector<long> Events() {
    std::lock_guard<std::mutex> g(m_);
    return events_;
  }
  int Count(long code) {
    std::lock_guard<std::mutex> g(m_);
    return static_cast<int>(std::count(events_.begin(), events_.end(), code));
  }
  std::vector<char**> Handles() {
    std::lock_guard<std::mutex> g(m_);
    return handles_;
  }
  char** LastHandle() {
    std::lock_guard<std::mutex> g(m_);
    return handles_.empty() ? nullptr : handles_.back();
  }
  // Waits (in real time) until code was sent n times.
  bool WaitFor(long code, int n = 1, int seconds = 20) {
    std::unique_lock<std::mutex> lock(m_);
    return cv_.wait_for(lock, std::chrono::seconds(seconds),
                        [&] { return std::count(events_.begin(), events_.end(), code) >= n; });
  }

 private:
  std::mutex m_;
  std::condition_variable cv_;
  std::vector<long> events_;
  std::vector<char**> handles_;
};

// Waits in real time until pred holds.
inline bool Eventually(const std::function<bool()>& pred, int seconds = 20) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (!pred()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

class AccessTest : public ::testing::Test {
 protected:
  // Lays out the folders with the given fake front variant ("" for none) and loads its state.
  void UseFront(const std::string& variant) {
    dir_ = std::make_unique<ScopedTempDir>("capdeck-access");
    ASSERT_TRUE(dir_->made());
    root_ = dir_->path();
    module_ = root_ / "app" / "Contents" / "Resources";
    fs::create_directories(module_);
    fs::create_directories(root_ / "home");
    fs::create_directories(root_ / "run");
    ::chmod((root_ / "run").c_str(), 0700);
    ::setenv("HOME", (root_ / "home").c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", (root_ / "run").c_str(), 1);
    ::unsetenv("XDG_CONFIG_HOME");
    ::unsetenv("XDG_DATA_HOME");
    ::setenv("CAPDECK_MAIN_BUNDLE", (root_ / "app").c_str(), 1);
    SetModulePath((module_ / "KorvaneLR_Pro.bundle").c_str());
    if (variant.empty()) return;
    const fs::path front = fs::path(FAKE_FRONT_ROOT) / variant / "ZAMOAPI.bundle";
    fs::create_directory_symlink(front, module_ / "ZAMOAPI.bundle");
    library_ = ::dlopen((front / "Contents" / "MacOS" / "ZAMOAPI").c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library_, nullptr) << ::dlerror();
    auto state = reinterpret_cast<FakeFrontStateFn>(::dlsym(library_, "FakeFront_State"));
    ASSERT_NE(state, nullptr);
    fake_ = state();
  }

  void TearDown() override {
    if (fake_) {
      std::lock_guard<std::mutex> g(fake_->m);
      fake_->onCall = nullptr;
    }
    if (library_) ::dlclose(library_);
    dir_.reset();
  }

  // Changes the fake's script under its lock.
  template <class F>
  void Script(F change) {
    std::lock_guard<std::mutex> g(fake_->m);
    change(*fake_);
    fake_->cv.notify_all();
  }
  template <class T, class F>
  T Read(F read) {
    std::lock_guard<std::mutex> g(fake_->m);
    return read(*fake_);
  }

  fs::path ConditionsFolder() const { return settings::ConditionsFolder(); }

  std::unique_ptr<ScopedTempDir> dir_;
  fs::path root_, module_;
  void* library_ = nullptr;
  FakeFrontState* fake_ = nullptr;
  port::VirtualClock clock_{std::chrono::milliseconds(100)};
  port::ScopedClock scoped_{clock_};
};
