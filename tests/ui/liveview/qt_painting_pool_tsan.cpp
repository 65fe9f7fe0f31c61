// Qt on this system is not built for the thread sanitizer: its raster engine splits tall fills and
// blends over a pool of threads of its own and hands the work back through its own locks, which the
// sanitizer cannot see, so each hand-over shows as a race in Qt's allocations and copies. The
// sanitizer leaves aside what code it did not instrument does (Qt's own calls into the C library);
// every access of our code is still checked.
extern "C" const char* __tsan_default_options() { return "ignore_noninstrumented_modules=1"; }
