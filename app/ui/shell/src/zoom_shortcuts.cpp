/*
 * Looks up a shortcut function's zoom percentage, with one column per mode combination; an unknown
 * function gives 0.
 */
#include "shell/zoom_shortcuts.h"

long ShortcutZoomPercent(int function, bool cropMode, bool wenda) {
  for (const shortcut_zoom::Row& r : shortcut_zoom::kRows)
    if (r.function == function) return wenda ? (cropMode ? r.wendaCrop : r.wenda) : (cropMode ? r.crop : r.zoom);
  return 0;
}
