// The GL driver is unloaded before the sanitizer's leak check runs, so its own allocations
// would show up as leaks of an unknown module: this binary turns the leak check off (read only
// by the sanitizer runtime; ignored in other builds).
extern "C" const char* __lsan_default_options() { return "detect_leaks=0"; }
