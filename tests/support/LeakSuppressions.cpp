// Linked into every test program: the leak checker of sanitizer builds leaves
// alone the memory that fontconfig keeps for the life of the process once Qt
// has asked it for a font; it is not ours to free.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
