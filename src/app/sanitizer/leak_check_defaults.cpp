// Built into the program only with the sanitizers (the debug preset), to make LeakSanitizer's
// verdict on a windowed run about our code.

// What the system's display and D-Bus libraries keep until the process ends. Any other leak,
// ours first of all, still fails the run.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\n"
         "leak:libX11.so\n"
         "leak:libxcb.so\n"
         "leak:libGLX_mesa.so\n"
         "leak:libEGL_mesa.so\n"
         "leak:_dri.so\n";
}

// Libraries are never unloaded in this build. SDL closes the GL driver when the window goes;
// its globals then vanish before the leak check, so what they held looks leaked and its stacks
// name no library that a suppression could match.
extern "C" int dlclose(void*) {
  return 0;
}
