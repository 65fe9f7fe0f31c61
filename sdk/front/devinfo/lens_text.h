#pragma once
// The lens text (device property 0xD36D): comma-separated fields, a comma inside a field written
// as "@@".
#include <cstddef>
#include <string_view>

namespace front::devinfo {

// Copies field `index` (empty when missing) into `out`, cut to capacity - 1 and terminated; with
// `unescape` every "@@" becomes ",".
void CopyLensField(std::string_view text, unsigned index, bool unescape, char* out, std::size_t capacity);

}  // namespace front::devinfo
