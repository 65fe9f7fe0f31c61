#include "camctl/panel_layout.h"

#include <QPalette>

#include "port/appkit/geometry.h"
#include "port/dispatch.h"

namespace camctl {

void StyleStatusGroup(QWidget* group) {
  QPalette palette = group->palette();
  palette.setColor(QPalette::Window, QColor(52, 52, 52));
  palette.setColor(QPalette::WindowText, QColor(232, 232, 232));
  group->setPalette(palette);
  group->setAutoFillBackground(true);
  // The column's style sheet puts the groups' labels under the style-sheet style, which draws them in
  // the application's text colour whatever the group's palette says: the labels' colour is a rule too.
  group->setStyleSheet("QLabel { color: rgb(232, 232, 232); }");
}

void FillLayoutItem(const QWidget* view, KVTWinScreenControlItem* item, const unsigned long (&margins)[4],
                    const PanelCell (&cells)[3]) {
  if (item == nullptr) return;
  const QWidget* window = view->window();
  const QRect inWindow(view->mapTo(window, QPoint(0, 0)), view->size());
  const QRectF frame = port::appkit::FlipFrame(QRectF(inWindow), window->height());
  item->SetPos(static_cast<long>(frame.x()), static_cast<long>(frame.y()));
  item->SetSize(static_cast<long>(frame.width()), static_cast<long>(frame.height()));
  item->SetMargin(margins[0], margins[1], margins[2], margins[3]);
  item->SetAlignWide(cells[0].row, cells[0].anchor, cells[0].column);
  item->SetAlignMiddle(cells[1].row, cells[1].anchor, cells[1].column);
  item->SetAlignNarrow(cells[2].row, cells[2].anchor, cells[2].column);
}

void ReadInFullThenShow(KVTBase* controller, std::function<void(std::function<void()>)> post,
                        std::function<void()> show) {
  controller->AddRef();
  port::dispatch::GlobalQueue()->Async([controller, post = std::move(post), show = std::move(show)] {
    controller->Update(KVT_EVENTTYPE_PROPERTY_CHANGED, nullptr);
    post(show);
    controller->Release();
  });
}

}  // namespace camctl
