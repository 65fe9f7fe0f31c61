#pragma once
// The live-view controller fixture with the real histogram and assist-tool controllers: what
// reaches the live-view controller's view and each controller's own view, in one ordered log.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "liveview_fixture.h"

namespace liveview_test {

class AssistTest : public LiveviewTest {
 protected:
  // Entries "L<event>" for the live-view controller's view, "<name><event>" for a controller's.
  struct Heard {
    std::mutex m;
    std::vector<std::string> log;
    void Add(std::string entry) {
      std::lock_guard<std::mutex> g(m);
      log.push_back(std::move(entry));
    }
    std::vector<std::string> Take() {
      std::lock_guard<std::mutex> g(m);
      return std::exchange(log, {});
    }
  };
  struct Listener {
    Heard* heard;
    std::string name;
  };

  void SetUp() override {
    LiveviewTest::SetUp();
    ctrl_->SetCallback(&AssistTest::Record, &liveviewListener_);
  }
  void TearDown() override {
    // Controllers go before the live-view controller they are registered with.
    for (auto it = owned_.rbegin(); it != owned_.rend(); ++it) (*it)->Release();
    owned_.clear();
    LiveviewTest::TearDown();
  }
  // Keeps one reference of the object until the test ends.
  template <class T>
  T* Own(T* object) {
    owned_.push_back(object);
    return object;
  }
  // Makes the object's view log into heard under name.
  void Listen(KVTBase* object, const std::string& name) {
    listeners_.push_back(std::make_unique<Listener>(Listener{&heard_, name}));
    object->SetCallback(&AssistTest::Record, listeners_.back().get());
  }
  static long Record(long event, void* user, long, void*) {
    auto* listener = static_cast<Listener*>(user);
    char code[32];
    std::snprintf(code, sizeof code, "%s%lx", listener->name.c_str(), event);
    listener->heard->Add(code);
    return 0;
  }

  Heard heard_;
  Listener liveviewListener_{&heard_, "L"};
  std::vector<std::unique_ptr<Listener>> listeners_;
  std::vector<KVTBase*> owned_;
};

}  // namespace liveview_test
