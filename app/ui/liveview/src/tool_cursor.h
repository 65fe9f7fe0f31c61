#pragma once
// A live-view tool's cursor: the named picture of the resource folder or, when the folder has none,
// a 16x16 drawing of the tool made here; the hot spot is its middle (8, 8).
#include <QCursor>
#include <functional>

class QPainter;

namespace liveview {

// drawTool paints on a transparent, antialiased 16x16 picture.
QCursor ToolCursor(const char* name, const std::function<void(QPainter&)>& drawTool);

}  // namespace liveview
