// The window's tests run SDL, whose video drivers load system libraries (X11, the input
// methods, D-Bus) that keep some memory to the end of the process and are unloaded before a
// leak check could name them. Leak checking is off for this test binary alone; AddressSanitizer's
// other checks stay on, and every other suite keeps its leak check.
extern "C" int __lsan_is_turned_off() {
    return 1;
}
