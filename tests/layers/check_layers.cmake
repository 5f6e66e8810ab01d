# The fence between the layers (docs/architecture.md), read from the sources:
#   - the game folders include only each other, platform/ and the standard
#     library: no host, no back end, no SDL or emscripten header, and no
#     call that reads the wall clock (game time is the only clock they see);
#   - platform/ includes only itself;
#   - host/ includes no back end and no SDL or emscripten header.
# Run as: cmake -DSOURCE_DIR=<the source tree> -P check_layers.cmake
# Every crossing is named with its file and line; any makes the check fail.
cmake_minimum_required(VERSION 3.22)

set(game_folders game course stroke scores screens)
set(host_headers "^(SDL|SDL2|emscripten|X11|GL|EGL)([/._]|$)")
set(wall_clock "(steady_clock|system_clock|high_resolution_clock|gettimeofday|clock_gettime|[^_a-zA-Z]time[ ]*\\(|[^_a-zA-Z]clock[ ]*\\(|SDL_GetTicks|emscripten_get_now|performance\\.now)")

set(crossings 0)
function(crossing file line what)
  file(RELATIVE_PATH rel ${SOURCE_DIR} ${file})
  message("${rel}:${line}: ${what}")
  math(EXPR n "${crossings} + 1")
  set(crossings ${n} PARENT_SCOPE)
endfunction()

# check(<folder> <allowed quoted-include prefixes regex> <look for wall clock>)
function(check folder allowed clock)
  file(GLOB_RECURSE sources ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.cpp)
  foreach(file IN LISTS sources)
    file(STRINGS ${file} lines)
    set(n 0)
    foreach(text IN LISTS lines)
      math(EXPR n "${n} + 1")
      if(text MATCHES "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\"")
        set(name ${CMAKE_MATCH_1})
        if(NOT name MATCHES "${allowed}")
          crossing(${file} ${n} "includes \"${name}\", outside what ${folder}/ may see")
        endif()
      elseif(text MATCHES "^[ \t]*#[ \t]*include[ \t]*<([^>]+)>")
        set(name ${CMAKE_MATCH_1})
        if(name MATCHES "${host_headers}")
          crossing(${file} ${n} "includes <${name}>, a host's header")
        endif()
      elseif(clock AND NOT text MATCHES "^[ \t]*//" AND text MATCHES "${wall_clock}")
        crossing(${file} ${n} "reads the wall clock (${CMAKE_MATCH_1})")
      endif()
    endforeach()
  endforeach()
  set(crossings ${crossings} PARENT_SCOPE)
endfunction()

foreach(folder IN LISTS game_folders)
  check(${folder} "^(game|course|stroke|scores|screens|platform)/" TRUE)
endforeach()
check(platform "^platform/" FALSE)
check(host "^(host|platform|game|course|stroke|scores|screens)/" FALSE)

if(crossings GREATER 0)
  message(FATAL_ERROR "${crossings} crossing(s) of the layers' fence (docs/architecture.md)")
endif()
message(STATUS "the layers keep their fence")
