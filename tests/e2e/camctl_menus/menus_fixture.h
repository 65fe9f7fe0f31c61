#pragma once
// The shooting panel with the computer in charge, its menus opened as a click opens them.
#include <QMenu>

#include "camera_controls_fixture.h"

namespace camctl_e2e {

class PanelMenus : public PanelChain {
 public:
  using PanelChain::Until;

 protected:
  void Start(const std::string& model = {}, const std::function<void(sim::CameraConfig&)>& adjust = {}) {
    ASSERT_NO_FATAL_FAILURE(OpenPanel(model, adjust));
    ASSERT_EQ(object_->SetAppCameraPriorityMode(2, 5000, false, kRunningNone), 0);
    Changed();
    Enable();
  }
  // The open menu's item that holds the submenu, by its tag.
  static QMenu* SubmenuOf(port::appkit::PopUpButton* popUp, std::int64_t tag) {
    const int index = popUp->IndexOfItemWithTag(tag);
    QAction* item = popUp->ItemAtIndex(index);
    return item ? item->menu() : nullptr;
  }
  static std::vector<std::int64_t> Tags(const QMenu* menu) {
    std::vector<std::int64_t> tags;
    for (QAction* a : menu->actions()) tags.push_back(a->data().toLongLong());
    return tags;
  }
};

}  // namespace camctl_e2e
