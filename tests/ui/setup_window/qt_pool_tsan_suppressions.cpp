// Qt paints large spans, converts images and writes PNGs on its own thread pool and hands that work
// over with its own futex-based locks, which the thread checker cannot see (the system's Qt is not
// built with it). The window's pages and screenshots are large enough for that road, so reports
// within Qt's own libraries are set aside in this binary; the only other threads here are the
// settings writer and the timers, which touch no Qt object.
extern "C" const char* __tsan_default_suppressions() {
  return "called_from_lib:libQt6Gui.so.6\n"
         "called_from_lib:libpng16.so.16\n"
         "race:libQt6Core.so.6\n";
}
