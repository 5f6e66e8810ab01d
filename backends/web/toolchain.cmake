# Settings of the browser build (emcmake, Debian's emscripten 3.1.6), read by
# the top-level CMakeLists.txt before anything is added.

# clang 14 knows the coroutines as std::experimental (platform/coroutine.h
# picks them) and warns that it will stop doing so.
add_compile_options(-Wno-deprecated-experimental-coroutine
                    "SHELL:-include ${CMAKE_CURRENT_LIST_DIR}/libcxx_compat.h")
# Exceptions are caught in one function only (a key script's parse errors);
# everywhere else they cost nothing.
add_compile_options("SHELL:-s EXCEPTION_CATCHING_ALLOWED=[mb_parse_script]")
add_link_options("SHELL:-s EXCEPTION_CATCHING_ALLOWED=[mb_parse_script]")

# nlohmann/json is a header library: the system's headers serve, but not the
# rest of /usr/include, which is no part of the browser's world.
find_path(MINIBANA_NLOHMANN_DIR nlohmann/json.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(MINIBANA_WEB_INCLUDE ${CMAKE_BINARY_DIR}/web-include)
file(MAKE_DIRECTORY ${MINIBANA_WEB_INCLUDE})
file(CREATE_LINK ${MINIBANA_NLOHMANN_DIR}/nlohmann ${MINIBANA_WEB_INCLUDE}/nlohmann SYMBOLIC)
file(WRITE ${CMAKE_BINARY_DIR}/web-cmake/nlohmann_jsonConfig.cmake
     "add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)\n"
     "target_include_directories(nlohmann_json::nlohmann_json INTERFACE ${MINIBANA_WEB_INCLUDE})\n")
file(WRITE ${CMAKE_BINARY_DIR}/web-cmake/nlohmann_jsonConfigVersion.cmake
     "set(PACKAGE_VERSION 3)\nset(PACKAGE_VERSION_COMPATIBLE TRUE)\n")
set(nlohmann_json_DIR ${CMAKE_BINARY_DIR}/web-cmake CACHE PATH "nlohmann/json for the browser build" FORCE)

# xxHash the same way: its one header, for host/course_file.cpp.
find_path(MINIBANA_XXHASH_HEADER_DIR xxhash.h PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
file(CREATE_LINK ${MINIBANA_XXHASH_HEADER_DIR}/xxhash.h ${MINIBANA_WEB_INCLUDE}/xxhash.h SYMBOLIC)
set(MINIBANA_XXHASH_DIR ${MINIBANA_WEB_INCLUDE} CACHE PATH "xxHash's header for the browser build" FORCE)

