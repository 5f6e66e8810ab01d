# Settings of the browser build (emcmake, Debian's emscripten 3.1.6), read by
# the top-level CMakeLists.txt before anything is added.

# clang 14 knows the coroutines as std::experimental (platform/coroutine.h
# picks them) and warns that it will stop doing so.
add_compile_options(-Wno-deprecated-experimental-coroutine
                    "SHELL:-include ${CMAKE_CURRENT_LIST_DIR}/libcxx_compat.h")
# Built for size: the page is fetched and compiled before its first frame.
# -Oz, with the inlining that emcc turns off at -Os and -Oz
# (it passes -fno-inline-functions, and this clang then marks every
# function noinline): left off, every accessor, every operator[] and the
# library's smallest templates stay calls, a vector is filled with one call
# per byte, and the first frame runs on the browser's quick first
# compilation, where each call is dear. -Oz inlines only what makes the
# module smaller: 8.2 KB smaller compressed than -Os, its first frame as
# soon (docs/performance.md). No run-time type information (nothing asks
# for it) and emscripten's small allocator, for the same reason.
string(REPLACE "-O3" "-Oz" CMAKE_CXX_FLAGS_RELEASE "${CMAKE_CXX_FLAGS_RELEASE}")
string(REPLACE "-O3" "-Oz" CMAKE_C_FLAGS_RELEASE "${CMAKE_C_FLAGS_RELEASE}")
add_compile_options(-finline-functions)
add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-fno-rtti>)
add_link_options("SHELL:-s MALLOC=emmalloc")

# No exception is caught (emscripten's default): a key script's faults are
# returned, not thrown (TryParseKeyScript).

# xxHash is a header library: the system's header serves, but not the rest
# of /usr/include, which is no part of the browser's world.
set(MINIBANA_WEB_INCLUDE ${CMAKE_BINARY_DIR}/web-include)
file(MAKE_DIRECTORY ${MINIBANA_WEB_INCLUDE})
find_path(MINIBANA_XXHASH_HEADER_DIR xxhash.h PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
file(CREATE_LINK ${MINIBANA_XXHASH_HEADER_DIR}/xxhash.h ${MINIBANA_WEB_INCLUDE}/xxhash.h SYMBOLIC)
set(MINIBANA_XXHASH_DIR ${MINIBANA_WEB_INCLUDE} CACHE PATH "xxHash's header for the browser build" FORCE)

