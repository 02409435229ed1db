# Flags shared by the library, its tests, benchmarks, tools and the demo.
add_library(tresk_options INTERFACE)
target_compile_options(tresk_options INTERFACE
  -Wall -Wextra -Wshadow -Woverloaded-virtual
  # Results of floating-point code must be the same bits on every machine.
  -ffp-contract=off -fno-fast-math)
if(TRESK_WERROR)
  target_compile_options(tresk_options INTERFACE -Werror)
endif()
if(TRESK_SANITIZE)
  target_compile_options(tresk_options INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(tresk_options INTERFACE -fsanitize=address,undefined)
endif()
if(TRESK_SANITIZE_THREADS)
  if(TRESK_SANITIZE)
    message(FATAL_ERROR "ThreadSanitizer and AddressSanitizer cannot share a build")
  endif()
  target_compile_options(tresk_options INTERFACE -fsanitize=thread -fno-omit-frame-pointer)
  target_link_options(tresk_options INTERFACE -fsanitize=thread)
endif()
if(TRESK_BUILD_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "TRESK_BUILD_FUZZ needs clang (CMAKE_CXX_COMPILER=clang++-14)")
  endif()
  # Coverage for libFuzzer in every object; the fuzz programs link libFuzzer itself.
  target_compile_options(tresk_options INTERFACE
    -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer -g)
  target_link_options(tresk_options INTERFACE -fsanitize=address,undefined)
endif()
