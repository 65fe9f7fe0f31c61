#pragma once
// The session list: {device handle, session object} in order of opening; owns the sessions.
#include <memory>
#include <vector>

#include "ptp_controller.h"

namespace qln {

class CListDev {
 public:
  void Add(const void* device, std::unique_ptr<CPTPController> session);
  // Unlinks the session's node and hands the session back to the caller; null when not found.
  std::unique_ptr<CPTPController> DelSession(const void* session);
  bool IsDevice(const void* device) const;
  bool IsSession(const void* session) const;
  CPTPController* FindSession(const void* device) const;

 private:
  struct Node {
    const void* device;
    std::unique_ptr<CPTPController> session;
  };
  std::vector<Node> nodes_;
};

}  // namespace qln
