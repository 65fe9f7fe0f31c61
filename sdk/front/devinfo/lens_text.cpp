#include "devinfo/lens_text.h"

#include <algorithm>
#include <cstring>

namespace front::devinfo {

void CopyLensField(std::string_view text, unsigned index, bool unescape, char* out, std::size_t capacity) {
  std::memset(out, 0, capacity);
  std::size_t begin = 0;
  for (unsigned i = 0; i < index; ++i) {
    const std::size_t comma = text.find(',', begin);
    if (comma == std::string_view::npos) return;
    begin = comma + 1;
  }
  const std::size_t end = std::min(text.find(',', begin), text.size());
  const std::string_view field = text.substr(begin, end - begin);
  std::size_t written = 0;
  for (std::size_t i = 0; i < field.size() && written + 1 < capacity; ++i) {
    const bool pair = unescape && field[i] == '@' && i + 1 < field.size() && field[i + 1] == '@';
    out[written++] = pair ? ',' : field[i];
    if (pair) ++i;
  }
}

}  // namespace front::devinfo
