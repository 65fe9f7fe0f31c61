// Leak-checker suppressions of the sanitizer build, linked into every test executable: allocations
// that system libraries keep for the life of the process (font configuration caches filled when a
// test shows text) are not leaks of ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
