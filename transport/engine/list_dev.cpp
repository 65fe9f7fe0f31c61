#include "list_dev.h"

#include <algorithm>

namespace qln {

void CListDev::Add(const void* device, std::unique_ptr<CPTPController> session) {
  nodes_.push_back(Node{device, std::move(session)});
}

std::unique_ptr<CPTPController> CListDev::DelSession(const void* session) {
  auto it = std::find_if(nodes_.begin(), nodes_.end(), [&](const Node& n) { return n.session.get() == session; });
  if (session == nullptr || it == nodes_.end()) return nullptr;
  std::unique_ptr<CPTPController> out = std::move(it->session);
  nodes_.erase(it);
  return out;
}

bool CListDev::IsDevice(const void* device) const {
  return std::any_of(nodes_.begin(), nodes_.end(), [&](const Node& n) { return n.device == device; });
}

bool CListDev::IsSession(const void* session) const {
  if (!session) return false;
  return std::any_of(nodes_.begin(), nodes_.end(), [&](const Node& n) { return n.session.get() == session; });
}

CPTPController* CListDev::FindSession(const void* device) const {
  for (const Node& n : nodes_)
    if (n.device == device) return n.session.get();
  return nullptr;
}

}  // namespace qln
