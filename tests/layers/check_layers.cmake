# The fence between the layers (docs/architecture.md), read from the sources.
# The compiler already refuses much of it: each layer's include root holds
# its own folders alone, and platform/forbidden.h poisons the files, clocks,
# sleeps, threads, random numbers and environment of the C and C++ libraries
# in the game's and the platform's sources. What it cannot see is checked
# here, in every file of a layer's folders whatever its name ends with
# (CMake's own files aside), comments and string literals left out:
#
#   - every project folder an include names, quoted or angled: the game
#     folders see each other and platform/, platform/ itself alone; host/
#     is in rooms, each seeing the rooms below it and no host nor app/
#     (nothing lies outside a room); backends/headless sees no other host,
#     backends/web no room of the disk or the command line;
#   - an include with a `..` in it, or one through a macro: either could
#     reach any folder, whatever the include roots hold;
#   - in the game folders and platform/: only the standard library, minus
#     its headers of files, consoles, clocks, threads and randomness, and
#     none of the names platform/forbidden.h poisons, in headers too (a
#     header that only a host includes is never compiled with the poison);
#   - host/ and backends/headless: no window's or browser's header (SDL,
#     emscripten, X11, GL);
#   - backends/headless: no wall clock and no random device, for a run on
#     game time is the same run every time.
#
# Run as: cmake -DSOURCE_DIR=<the source tree> -P check_layers.cmake
# A folder missing from the tree is skipped. Every crossing is reported as
# FILE:LINE: what; any makes the check fail.
cmake_minimum_required(VERSION 3.22)

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "usage: cmake -DSOURCE_DIR=<the source tree> -P check_layers.cmake")
endif()

set(game_folders game course stroke scores screens)
# The first part of an include's path that makes it one of ours. A header
# of a library is never named so (nlohmann/, SDL2/, emscripten/).
set(project_folder "^(game|course|stroke|scores|screens|platform|host|backends|app|tests|bench|tools)(/|$)")
set(game_sees "^(game|course|stroke|scores|screens|platform)/")

# The standard library the game and the platform core may include: every
# header of C++20 and its C library, less those of files, the console,
# the wall clock, threads and randomness. <cstdlib> stays for the integer
# arithmetic (std::llabs) and <mutex> for std::call_once; their forbidden
# names are poisoned one by one. The CPU's intrinsics serve the drawing core.
set(forbidden_std "^(cstdio|fstream|iostream|filesystem|ctime|thread|jthread|random|future|condition_variable|barrier|latch|semaphore|stop_token|shared_mutex|execution|syncstream|csignal|stdio\\.h|stdlib\\.h|time\\.h|unistd\\.h|signal\\.h|sys/.*)$")
set(standard "^(algorithm|any|array|atomic|bit|bitset|charconv|chrono|codecvt|compare|complex|concepts|coroutine|deque|exception|format|forward_list|functional|initializer_list|iomanip|ios|iosfwd|istream|iterator|limits|list|locale|map|memory|memory_resource|mutex|new|numbers|numeric|optional|ostream|queue|ranges|ratio|regex|scoped_allocator|set|source_location|span|sstream|stack|stdexcept|streambuf|string|string_view|system_error|tuple|type_traits|typeindex|typeinfo|unordered_map|unordered_set|utility|valarray|variant|vector|version|cassert|cctype|cerrno|cfenv|cfloat|cinttypes|climits|clocale|cmath|csetjmp|cstdarg|cstddef|cstdint|cstdlib|cstring|cuchar|cwchar|cwctype|experimental/coroutine|[a-z]*intrin\\.h|arm_neon\\.h)$")
# A window's or a browser's header, as SDL2/SDL.h or emscripten/html5.h.
set(window_headers "^(SDL|SDL2|emscripten|X11|GL|GLES[0-9]*|EGL|GLFW|xcb|wayland|windows)([/._-]|$)")

set(b "(^|[^_a-zA-Z0-9])")  # a word starts
set(e "([^_a-zA-Z0-9]|$)")  # a word ends

# The names platform/forbidden.h poisons are the names the game's text may
# not use: one list for the compiler and this check.
set(forbidden_header ${SOURCE_DIR}/platform/forbidden.h)
set(poisoned "")
if(IS_DIRECTORY ${SOURCE_DIR}/platform)
  if(NOT EXISTS ${forbidden_header})
    message(FATAL_ERROR "platform/forbidden.h is missing: the names the game may not use are listed there")
  endif()
  file(STRINGS ${forbidden_header} pragmas REGEX "^[ \t]*#[ \t]*pragma[ \t]+GCC[ \t]+poison[ \t]")
  foreach(pragma IN LISTS pragmas)
    string(REGEX REPLACE "^[ \t]*#[ \t]*pragma[ \t]+GCC[ \t]+poison[ \t]+" "" names "${pragma}")
    string(REGEX REPLACE "[ \t]+" ";" names "${names}")
    list(APPEND poisoned ${names})
  endforeach()
  list(REMOVE_ITEM poisoned "")
  if(NOT poisoned)
    message(FATAL_ERROR "platform/forbidden.h poisons nothing")
  endif()
endif()
list(JOIN poisoned "|" poisoned)
# The C library's clock() is left unpoisoned for the game's own `p.clock`.
# A window's or a browser's function needs no header to be declared.
set(game_symbols "${b}(${poisoned}|clock[ \t]*\\([ \t]*\\)|std[ \t]*::[ \t]*clock|SDL_[_a-zA-Z0-9]+|emscripten_[_a-zA-Z0-9]+|EM_ASM[_A-Z]*|EM_JS)${e}")
set(wall_clock "${b}(steady_clock|system_clock|high_resolution_clock|utc_clock|tai_clock|gps_clock|file_clock|gettimeofday|clock_gettime|timespec_get|random_device|SDL_GetTicks|SDL_GetTicks64|SDL_GetPerformanceCounter|emscripten_get_now|emscripten_performance_now|performance[ \t]*\\.[ \t]*now)${e}|(^|[^_a-zA-Z0-9.>])(time[ \t]*\\(|clock[ \t]*\\([ \t]*\\))")

# Stand-ins while a file is a CMake list of lines (see check()).
string(ASCII 1 semicolon)
string(ASCII 2 backslash)
string(ASCII 3 open_bracket)
string(ASCII 4 close_bracket)

set(crossings 0)
macro(crossing what)
  file(RELATIVE_PATH rel ${SOURCE_DIR} ${file})
  message("${rel}:${n}: ${what}")
  math(EXPR crossings "${crossings} + 1")
endmacro()

# Takes the next line of a file, <rest>, and sets <kept> to it without its
# comments and <bare> to that with every string and character literal
# emptied. <in_comment> carries a block comment from line to line.
macro(strip_line)
  set(kept "")
  set(bare "")
  while(NOT rest STREQUAL "")
    if(in_comment)
      string(FIND "${rest}" "*/" at)
      if(at EQUAL -1)
        break()
      endif()
      math(EXPR at "${at} + 2")
      string(SUBSTRING "${rest}" ${at} -1 rest)
      set(in_comment FALSE)
      string(APPEND kept " ")
      string(APPEND bare " ")
      continue()
    endif()
    if(rest MATCHES "^([^\"'/]+)(.*)$")
      string(APPEND kept "${CMAKE_MATCH_1}")
      string(APPEND bare "${CMAKE_MATCH_1}")
      set(rest "${CMAKE_MATCH_2}")
    endif()
    if(rest STREQUAL "" OR rest MATCHES "^//")
      break()
    elseif(rest MATCHES "^/\\*")
      set(in_comment TRUE)
      string(SUBSTRING "${rest}" 2 -1 rest)
    elseif(rest MATCHES "^/")
      string(APPEND kept "/")
      string(APPEND bare "/")
      string(SUBSTRING "${rest}" 1 -1 rest)
    elseif(rest MATCHES "^'" AND bare MATCHES "${b}[0-9][0-9a-zA-Z_']*$")
      # A digit separator, as in 1'000.
      string(APPEND kept "'")
      string(APPEND bare "'")
      string(SUBSTRING "${rest}" 1 -1 rest)
    elseif(rest MATCHES "^((\"([^\"${backslash}]|${backslash}.)*\")|('([^'${backslash}]|${backslash}.)*'))(.*)$")
      string(APPEND kept "${CMAKE_MATCH_1}")
      if(CMAKE_MATCH_2)
        string(APPEND bare "\"\"")
      else()
        string(APPEND bare "''")
      endif()
      set(rest "${CMAKE_MATCH_6}")
    else()
      # A quote that never closes on its line: the rest is literal.
      string(APPEND kept "${rest}")
      break()
    endif()
  endwhile()
endmacro()

# Every word of <regex> (its second group) on <text>, comma-separated.
function(words_of text regex out_var)
  set(found "")
  while(text MATCHES "${regex}")
    set(match "${CMAKE_MATCH_0}")
    set(word "${CMAKE_MATCH_2}")
    if(word STREQUAL "")
      set(word "${CMAKE_MATCH_5}")
    endif()
    string(REGEX REPLACE "[ \t]+" "" word "${word}")
    string(REGEX REPLACE "\\($" "()" word "${word}")
    list(APPEND found "${word}")
    string(FIND "${text}" "${match}" at)
    string(LENGTH "${match}" length)
    math(EXPR at "${at} + ${length} - 1")
    string(SUBSTRING "${text}" ${at} -1 text)
  endwhile()
  list(REMOVE_DUPLICATES found)
  list(JOIN found ", " found)
  set(${out_var} "${found}" PARENT_SCOPE)
endfunction()

# check(<folder> SEES <project include regex> [SAYS <text>] [STANDARD_ONLY] [NO_WINDOW]
#       [GAME_NAMES] [NO_WALL_CLOCK] [EXCEPT <file>...])
#   SEES           the project folders its includes may name
#   SAYS           those folders as the report names them (from SEES when
#                  none is given)
#   STANDARD_ONLY  other includes only from the standard library, less the
#                  forbidden headers
#   NO_WINDOW      no window's or browser's header
#   GAME_NAMES     none of the names platform/forbidden.h poisons
#   NO_WALL_CLOCK  no wall clock and no random device
#   EXCEPT         files held to the include graph alone
function(check folder)
  cmake_parse_arguments(PARSE_ARGV 1 arg "STANDARD_ONLY;NO_WINDOW;GAME_NAMES;NO_WALL_CLOCK" "SEES;SAYS" "EXCEPT")
  if(NOT IS_DIRECTORY ${SOURCE_DIR}/${folder})
    return()
  endif()
  file(GLOB_RECURSE files LIST_DIRECTORIES FALSE ${SOURCE_DIR}/${folder}/*)
  list(FILTER files EXCLUDE REGEX "(/CMakeLists\\.txt|\\.cmake)$")
  list(SORT files)
  string(REPLACE "^(" "" sees "${arg_SEES}")
  string(REGEX REPLACE "\\).*" "" sees "${sees}")
  string(REPLACE "|" ", " sees "${sees}")
  if(arg_SAYS)
    set(sees "${arg_SAYS}")
  endif()
  foreach(file IN LISTS files)
    file(RELATIVE_PATH rel ${SOURCE_DIR} ${file})
    set(standard_only ${arg_STANDARD_ONLY})
    set(game_names ${arg_GAME_NAMES})
    if(rel IN_LIST arg_EXCEPT)
      set(standard_only FALSE)
      set(game_names FALSE)
    endif()
    # Lines are split at newlines alone: a CMake list would also split at
    # ';', join at a trailing '\' and hold together what '[' ... ']'
    # enclose, so those four stand in for themselves meanwhile.
    file(READ ${file} content)
    string(REPLACE "\r" "" content "${content}")
    string(REPLACE "\\" "${backslash}" content "${content}")
    string(REPLACE ";" "${semicolon}" content "${content}")
    string(REPLACE "[" "${open_bracket}" content "${content}")
    string(REPLACE "]" "${close_bracket}" content "${content}")
    string(REPLACE "\n" ";" content "${content}")
    set(in_comment FALSE)
    set(n 0)
    foreach(rest IN LISTS content)
      math(EXPR n "${n} + 1")
      strip_line()
      if(kept MATCHES "^[ \t]*#[ \t]*(include|include_next|import)([ \t]*(.*))$")
        set(directive "#${CMAKE_MATCH_1}")
        set(argument "${CMAKE_MATCH_3}")
        if(argument MATCHES "^\"([^\"]*)\"")
          set(name "${CMAKE_MATCH_1}")
          set(shown "\"${name}\"")
        elseif(argument MATCHES "^<([^>]*)>")
          set(name "${CMAKE_MATCH_1}")
          set(shown "<${name}>")
        else()
          string(STRIP "${argument}" argument)
          crossing("${directive} ${argument}: an include through a macro may name any folder")
          continue()
        endif()
        string(REPLACE "${backslash}" "/" name "${name}")
        if(name MATCHES "(^|/)\\.\\.(/|$)")
          crossing("includes ${shown}: a path with '..' may leave the folders ${folder}/ sees")
        elseif(name MATCHES "${project_folder}")
          if(NOT name MATCHES "${arg_SEES}")
            crossing("includes ${shown}, but ${folder}/ sees only ${sees}")
          endif()
        elseif(shown MATCHES "^\"")
          crossing("includes ${shown}: a quoted include names a path from the source tree's top")
        elseif(standard_only AND name MATCHES "${forbidden_std}")
          crossing("includes ${shown}: files, the console, clocks, threads and randomness are the host's (platform/forbidden.h)")
        elseif(standard_only AND NOT name MATCHES "${standard}")
          crossing("includes ${shown}: ${folder}/ sees the standard library alone")
        elseif(arg_NO_WINDOW AND name MATCHES "${window_headers}")
          crossing("includes ${shown}, a window's or a browser's header")
        endif()
        continue()
      endif()
      if(game_names AND bare MATCHES "${game_symbols}")
        words_of("${bare}" "${game_symbols}" words)
        crossing("uses ${words}, which only a host may (platform/forbidden.h)")
      endif()
      if(arg_NO_WALL_CLOCK AND bare MATCHES "${wall_clock}")
        words_of("${bare}" "${wall_clock}" words)
        crossing("reads the wall clock or a random device (${words}); a run on game time must repeat itself")
      endif()
    endforeach()
  endforeach()
  set(crossings ${crossings} PARENT_SCOPE)
endfunction()

foreach(folder IN LISTS game_folders)
  check(${folder} SEES "${game_sees}" STANDARD_ONLY GAME_NAMES)
endforeach()
check(platform SEES "^(platform)/" STANDARD_ONLY GAME_NAMES EXCEPT platform/forbidden.h)
# host/ is in rooms, one folder a concern, each seeing the game, the
# platform, itself and the rooms it is built on: lower rooms never include
# higher ones, so there is no circle. A file of host/ outside a room has no
# home. The web host uses the rooms up to scores/ and none of the last two,
# the disk's and the command line's.
set(game_and_platform "platform|game|course|stroke|scores|screens")
set(rooms dos time sound picture log script player course_files scores files run)
set(room_dos "")
set(room_time "")
set(room_sound "")
set(room_picture "")
set(room_log dos)
set(room_script dos time)
set(room_player dos time script picture)
set(room_course_files dos)
set(room_scores dos log)
set(room_files sound)
set(room_run dos time sound picture log script player course_files scores files)
set(web_rooms dos time sound picture log script player course_files scores)
foreach(room IN LISTS rooms)
  set(seen ${room} ${room_${room}})
  list(TRANSFORM seen PREPEND host/ OUTPUT_VARIABLE says)
  list(JOIN says ", " says)
  list(JOIN seen "|" seen)
  check(host/${room} SEES "^(host/(${seen})|${game_and_platform})/" SAYS "${says}, the game and the platform"
        NO_WINDOW)
endforeach()
if(IS_DIRECTORY ${SOURCE_DIR}/host)
  file(GLOB outside_rooms LIST_DIRECTORIES TRUE RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/host/*)
  list(FILTER outside_rooms EXCLUDE REGEX "^host/CMakeLists\\.txt$")
  foreach(rel IN LISTS outside_rooms)
    string(REGEX REPLACE "^host/" "" name "${rel}")
    if(NOT name IN_LIST rooms)
      set(file ${SOURCE_DIR}/${rel})
      set(n 1)
      list(JOIN rooms ", " named)
      crossing("is no room of host/ (${named})")
    endif()
  endforeach()
endif()
check(backends/headless SEES "^(backends/headless|host|${game_and_platform})/" NO_WINDOW NO_WALL_CLOCK)
list(TRANSFORM web_rooms PREPEND host/ OUTPUT_VARIABLE says)
list(JOIN says ", " says)
list(JOIN web_rooms "|" seen)
check(backends/web SEES "^(backends/web|host/(${seen})|${game_and_platform})/"
      SAYS "backends/web, ${says}, the game and the platform")

if(crossings GREATER 0)
  message(FATAL_ERROR "${crossings} crossing(s) of the layers' fence (docs/architecture.md)")
endif()
message(STATUS "the layers keep their fence")
