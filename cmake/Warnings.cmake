# Project-wide compiler flags: warnings everywhere, errors in CI, sanitizers on request.
add_compile_options(-Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
# GCC can warn of shadowed locals alone; clang (the fuzz build) has no such option.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_compile_options(-Wshadow=local)
  if(CMAKE_UNITY_BUILD)
    # A unity build includes the test sources into one file, and GCC then takes a test
    # fixture in an anonymous namespace for one declared in a header.
    add_compile_options(-Wno-subobject-linkage)
  endif()
endif()
if(KADRELLO_WERROR)
  add_compile_options(-Werror)
endif()
if(KADRELLO_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
if(KADRELLO_FUZZ)
  # Every library instrumented for coverage; the fuzz targets link libFuzzer's main.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
