// Preloaded into the sanitizer run of the tests: libraries are never unloaded, so that the leak report at exit
// can still name the module of every allocation (the GL driver's included) and its suppressions apply by name.
extern "C" int dlclose(void*) { return 0; }
