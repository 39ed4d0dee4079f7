// Fontconfig leaves some of its process-wide state unreachable after the first font match; it is
// the library's, not ours. Compiled into sanitizer builds only (read by LeakSanitizer).
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
