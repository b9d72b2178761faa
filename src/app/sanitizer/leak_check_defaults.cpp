// Built into the program and the test program only with the sanitizers (the debug preset), to
// make LeakSanitizer's verdict about our code.

// LeakSanitizer on this system's compiler and C library can read a dangling block of a thread's
// dynamic thread-local storage at exit, once the GL driver and its threads have come and gone,
// and then crashes ("Tracer caught signal 11") instead of giving its verdict. Thread-local
// storage is therefore not scanned: nothing of ours is kept only there.
extern "C" const char* __lsan_default_options() {
  return "use_tls=0";
}

// What the system's display, sound, D-Bus, GLib and SDL libraries and the C library's loader
// keep until the process ends (some of it per thread, unseen now that thread-local storage is not
// scanned). Any other leak, ours first of all, still fails the run.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\n"
         "leak:libX11.so\n"
         "leak:libxcb.so\n"
         "leak:libGLX_mesa.so\n"
         "leak:libEGL_mesa.so\n"
         "leak:_dri.so\n"
         "leak:libglib-2.0.so\n"
         "leak:libSDL2-2.0.so\n"
         "leak:libpulse.so\n"
         "leak:libpulsecommon\n"
         "leak:libasound.so\n"
         "leak:add_to_global_resize\n"
         "leak:_dl_map_object_deps\n";
}

// Libraries are never unloaded in this build. SDL closes the GL driver when the window goes;
// its globals then vanish before the leak check, so what they held looks leaked and its stacks
// name no library that a suppression could match.
extern "C" int dlclose(void*) {
  return 0;
}
