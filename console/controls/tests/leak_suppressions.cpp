// Fontconfig leaves some of its process-wide state unreachable after the first font match; it is
// the library's, not ours. (Read by LeakSanitizer only, in sanitizer builds.)
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
