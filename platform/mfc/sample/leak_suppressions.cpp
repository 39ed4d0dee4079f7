// Fontconfig keeps a few blocks of its process-wide state unreachable once the dialog font has been
// matched; they are not ours to free. (Read only by LeakSanitizer in sanitizer builds.)
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
