#pragma once
// What the camera-operation column's panels share: the first full read off the main thread, a
// panel's layout item filled from its frame in window coordinates, and the status groups' look.
#include <QWidget>
#include <functional>

#include "controllers/kvt_base.h"
#include "controllers/win_layout.h"

namespace camctl {

// The camera's own notice that its values changed, passed on by the controllers.
constexpr long kCameraNotice = 2;

struct PanelCell {
  int anchor, row, column;
};

// Position and size from the view's frame in its window (origin bottom left), the margins, and
// the cell of each size class (wide, middle, narrow).
void FillLayoutItem(const QWidget* view, KVTWinScreenControlItem* item, const unsigned long (&margins)[4],
                    const PanelCell (&cells)[3]);

// A status group (a battery, a card slot) drawn as its own box on the column's dark ground, with
// light text: its title and value read as one, apart from the next group's.
void StyleStatusGroup(QWidget* group);

// Reads the controller in full on a background queue, then hands show to post (the view's main-queue
// poster, which drops it once the view is gone). The controller is kept alive meanwhile.
void ReadInFullThenShow(KVTBase* controller, std::function<void(std::function<void()>)> post,
                        std::function<void()> show);

}  // namespace camctl
