// Built into the test program only with the sanitizers (the debug preset).
//
// LeakSanitizer on this system's compiler and C library can read a dangling block of a thread's
// dynamic thread-local storage at exit, once the GL driver and its threads have come and gone,
// and then crashes instead of giving its verdict: which test it hits depends on the binary's
// layout. Thread-local storage is therefore not scanned. Nothing of ours is kept only there;
// what the C library's loader, GLib and SDL (its error text) keep per thread is then reported,
// and is not ours.
extern "C" const char* __lsan_default_options() {
  return "use_tls=0";
}

extern "C" const char* __lsan_default_suppressions() {
  return "leak:libglib-2.0.so\n"
         "leak:add_to_global_resize\n"
         "leak:_dl_map_object_deps\n"
         "leak:libSDL2-2.0.so\n";
}
