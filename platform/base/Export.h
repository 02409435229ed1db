// The export macros of the library's interface. The library is built with
// hidden symbols: only what carries one of these macros can be reached from
// outside it.
//   TRESK_API       the interface: classes, functions and variables that host
//                   programs use, and what the interface's inline code calls.
//   TRESK_TESTABLE  internals that the library's own tests and benchmarks
//                   reach; exported only from builds made for them
//                   (TRESK_EXPORT_INTERNALS), hidden in the installed library.
#pragma once

#define TRESK_API __attribute__((visibility("default")))

#if defined(TRESK_EXPORT_INTERNALS)
#define TRESK_TESTABLE __attribute__((visibility("default")))
#else
#define TRESK_TESTABLE
#endif
