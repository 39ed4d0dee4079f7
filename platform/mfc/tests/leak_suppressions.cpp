// Fontconfig keeps a few blocks of its process-wide state unreachable once the fonts have been
// matched (dialog fonts are looked up by face name); they are not ours to free.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
