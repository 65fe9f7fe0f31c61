#pragma once
// How deep the main thread is in delivering events (a posted block of the main queue is one): more
// than 0 while the application handles one, 0 while a test's own steps run between them.

namespace ui_test {

int EventDepth();

}  // namespace ui_test
