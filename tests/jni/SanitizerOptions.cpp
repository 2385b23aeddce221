// The JVM catches its own SIGSEGVs (null checks, stack probes), so AddressSanitizer must
// leave them to it; and what the JVM keeps until the process ends (its heap, compiled code,
// the inflaters reading the jars) is not the game's leak. The game's and the bridge's memory
// stays checked. These are the sanitizers' own hooks, read before main.
#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __asan_default_options() {
    return "handle_segv=0:allow_user_segv_handler=1";
}
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libjvm.so\nleak:libjli.so\nleak:libjava.so\nleak:libzip.so\nleak:libz.so\n"
           "leak:inflateInit2_\n";
}
#endif
