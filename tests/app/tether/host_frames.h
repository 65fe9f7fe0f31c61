#pragma once
// Collects the frames the service writes to the host and reads them back as messages.
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "port/dispatch.h"
#include "tether/host_message.h"
#include "tether/host_sender.h"

class HostFrameRecorder : public AgRCMessageListener {
 public:
  // The request queue the frames are written from: a serial queue of its own unless given one.
  explicit HostFrameRecorder(std::shared_ptr<port::dispatch::Queue> queue = nullptr)
      : m_queue(queue ? std::move(queue) : port::dispatch::CreateSerialQueue("capdeck.test.requests")), m_parser(this) {
    SetHostChannel(std::make_shared<HostMessageChannel>(
        [this](const AgByteBlock& frame) {
          std::lock_guard lock(m_lock);
          m_parser.dataWasRead(frame.data(), frame.size());
          return true;
        },
        m_queue));
  }
  ~HostFrameRecorder() override {
    SetHostChannel(nullptr);
    m_queue->Sync([] {});
  }

  // Runs a request on the request queue, as the delegate does.
  template <typename F>
  void OnRequestQueue(F f) {
    m_queue->Sync(f);
  }
  // Waits until the queue ran what it holds, then takes every message written so far.
  std::vector<std::unique_ptr<CRCMessage>> Take() {
    m_queue->Sync([] {});
    std::lock_guard lock(m_lock);
    std::vector<std::unique_ptr<CRCMessage>> out;
    while (auto m = m_parser.getNextMessage()) out.push_back(std::move(m));
    return out;
  }
  // Waits for the next message to arrive from any thread; null once the deadline (real time) has
  // passed. The default outlasts the slowest road a message takes on a loaded machine (a USB
  // camera's loss is noticed on the bundle's five-second pass).
  std::unique_ptr<CRCMessage> Next(std::chrono::milliseconds deadline = std::chrono::seconds(30)) {
    const auto end = std::chrono::steady_clock::now() + deadline;
    for (;;) {
      m_queue->Sync([] {});
      {
        std::lock_guard lock(m_lock);
        if (auto m = m_parser.getNextMessage()) return m;
      }
      if (std::chrono::steady_clock::now() > end) return nullptr;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }

  void messageIsAvailable() override {}
  void readHandleIsFinished() override {}

 private:
  std::shared_ptr<port::dispatch::Queue> m_queue;
  std::mutex m_lock;
  AgRCMessageAccumulator m_parser;
};

inline std::string NameOf(const CRCMessage& m) { return static_cast<std::string>(*m.name); }
inline const AgLuaTETable* TableOf(const CRCMessage& m) {
  return m.arguments && m.arguments->type() == AgLuaTE::kTable ? static_cast<const AgLuaTETable*>(m.arguments.get())
                                                               : nullptr;
}

inline std::unique_ptr<CRCMessage> Request(std::int32_t id, const std::string& name, AgLuaTE* arguments = nullptr) {
  auto m = std::make_unique<CRCMessage>();
  m->messageId = id;
  m->name = std::make_unique<AgLuaTEString>(name);
  m->arguments.reset(arguments ? arguments : new AgLuaTENil());
  return m;
}
// A table value's number or text under key; -1 or "<none>" when absent or of another type.
inline double NumberAt(const AgLuaTETable* t, const char* key) {
  const AgLuaTE* v = t ? t->elementForKey(key) : nullptr;
  return v && v->type() == AgLuaTE::kNumber ? static_cast<double>(*v) : -1;
}
inline std::string TextAt(const AgLuaTETable* t, const char* key) {
  const AgLuaTE* v = t ? t->elementForKey(key) : nullptr;
  return v && v->type() == AgLuaTE::kString ? static_cast<std::string>(*v) : "<none>";
}
