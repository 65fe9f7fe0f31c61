#pragma once
// The bundle behind a module handle of the front's loader.
namespace port {
class Bundle;
}

namespace front {
port::Bundle* BundleOfModule(void* module);
}
