// Preloaded into the game by the window test: every library opened at run time stays mapped
// until the process ends. SDL and Mesa unload their GL and X11 drivers on the way out, and
// what those drivers still hold would then show in leak reports without a module name, where
// tests/lsan.supp cannot match it.
extern "C" int dlclose(void*) { return 0; }
