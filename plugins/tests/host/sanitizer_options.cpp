// The sanitizers' defaults of the test programs that load and unload plug-ins; an ASAN_OPTIONS
// of the run still sets every option it names.
//
// At exit LeakSanitizer scans each thread's blocks of dynamic thread-local storage, whose bounds
// the sanitizer runtime of this compiler records when a module's block is first asked for through
// __tls_get_addr. When the block starts 16 bytes past a page boundary it takes the 16 bytes before
// the block for the header that glibc 2.19 to 2.24 kept there. glibc 2.36 takes the block from
// malloc, so those bytes are the sanitizer's own chunk header (its allocation state, requested
// size and stack id read as a size and a start), and the scan of that range ends the tracer
// with SIGSEGV.
// Without the interception nothing is recorded and nothing of dynamic thread-local storage is
// scanned: a block reachable only from a plug-in's thread-local variables is reported as leaked,
// which is stricter, not looser.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }
