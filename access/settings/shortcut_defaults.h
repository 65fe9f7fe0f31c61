#pragma once
// The default keys of the shortcuts a user may change, as "ShortcutDefault.plist" holds them in the
// module folder. The build writes that file (write_shortcut_defaults), so an installed tree, which
// the user cannot write to, ships it.
#include "port/plist.h"

namespace settings {

inline constexpr char kShortcutDefaultFile[] = "ShortcutDefault.plist";

port::plist::Dictionary DefaultShortcutKeys();

}  // namespace settings
