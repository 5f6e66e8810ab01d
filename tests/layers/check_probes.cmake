# check_layers.cmake against crossings made on purpose. The folders it
# reads are copied to SCRATCH_DIR; the copy must pass as the tree does, then
# each probe below goes into a file of its own and must be reported at its
# line, while a file that only speaks of forbidden things (in comments and
# strings) or uses the game's own clock must not be.
# Run as: cmake -DSOURCE_DIR=<tree> -DSCRATCH_DIR=<scratch> -P check_probes.cmake
cmake_minimum_required(VERSION 3.22)

set(check ${CMAKE_CURRENT_LIST_DIR}/check_layers.cmake)
set(tree ${SCRATCH_DIR}/tree)
file(REMOVE_RECURSE ${SCRATCH_DIR})
file(MAKE_DIRECTORY ${tree}/backends)
foreach(folder game course stroke scores screens platform host)
  file(COPY ${SOURCE_DIR}/${folder} DESTINATION ${tree})
endforeach()
file(COPY ${SOURCE_DIR}/backends/headless ${SOURCE_DIR}/backends/web DESTINATION ${tree}/backends)

function(run_check out_var result_var)
  execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${tree} -P ${check}
                  OUTPUT_VARIABLE out ERROR_VARIABLE out RESULT_VARIABLE result)
  set(${out_var} "${out}" PARENT_SCOPE)
  set(${result_var} ${result} PARENT_SCOPE)
endfunction()

run_check(out result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the copy of the sources, without a probe, does not pass:\n${out}")
endif()

# probe(<file> <report> <text>): <file> holds <text>; the check must report
# "<file>:<text's last line>: <report>...".
set(expected "")
function(probe file report text)
  file(WRITE ${tree}/${file} "${text}\n")
  string(REGEX MATCHALL "\n" breaks "${text}")
  list(LENGTH breaks line)
  math(EXPR line "${line} + 1")
  string(APPEND expected "${file}:${line}: ${report}|")
  set(expected "${expected}" PARENT_SCOPE)
endfunction()

set(outside "but game/ sees only game, course, stroke, scores, screens, platform")
probe(game/angle.cpp "includes <host/time/realtime_clock.h>, ${outside}"
      "#include <host/time/realtime_clock.h>")
probe(game/dotdot.cpp "includes \"platform/../host/dos/type_ahead.h\": a path with '..'"
      "#include \"platform/../host/dos/type_ahead.h\"")
probe(course/macro.cpp "#include TYPE_AHEAD: an include through a macro"
      "#define TYPE_AHEAD \"platform/../host/dos/type_ahead.h\"\n#include TYPE_AHEAD")
# Behind a quote in a character literal and a digit separator, neither
# of which starts a literal that could hide it.
probe(stroke/fopen.cpp "uses fopen, which only a host may"
      "void Save() { char q = '\"'; long n = 1'000; auto* f = std::fopen(\"scores.txt\", \"w\"); }")
probe(scores/ofstream.cpp "uses ofstream,"
      "void Save() { std::ofstream out(\"scores.txt\"); }")
probe(screens/cstdio.cpp "includes <cstdio>: files, the console"
      "#include \"screens/screens.h\"\n\n#include <cstdio>")
probe(game/sleep.cpp "uses this_thread, sleep_for,"
      "void Wait() { std::this_thread::sleep_for(std::chrono::milliseconds(10)); }")
probe(platform/usleep.cpp "uses usleep,"
      "void Wait() { usleep(10000); }")
probe(scores/localtime.cpp "uses localtime,"
      "const std::tm* Today(const long* now) { return std::localtime(now); }")
probe(course/random.cpp "uses random_device,"
      "unsigned Seed() { return std::random_device{}(); }")
probe(stroke/hidden.hpp "includes \"host/dos/type_ahead.h\", but stroke/ sees only"
      "#pragma once\n#include \"host/dos/type_ahead.h\"")
probe(game/file_record.cpp "includes \"host/files/file_record.h\", ${outside}"
      "#include \"host/files/file_record.h\"")
probe(game/png.cpp "includes \"host/files/png.h\", ${outside}"
      "#include \"host/files/png.h\"")
# The host's rooms: a lower room never includes a higher one, nothing lies
# outside a room, and the web host uses no room of the disk or the command line.
probe(host/dos/upward.cpp "includes \"host/run/exit_codes.h\", but host/dos/ sees only host/dos, the game and the platform"
      "#include \"host/dos/cp437.h\"\n#include \"host/run/exit_codes.h\"")
probe(host/script/sideways.h "includes <host/player/moment.h>, but host/script/ sees only host/script, host/dos, host/time, the game"
      "#pragma once\n#include <host/player/moment.h>")
probe(host/loose.h "is no room of host/" "")
probe(backends/web/disk.cpp "includes \"host/files/file_record.h\", but backends/web/ sees only backends/web, host/dos,"
      "#include \"host/files/file_record.h\"")
probe(backends/headless/steady.cpp "reads the wall clock or a random device (steady_clock)"
      "#include <chrono>\nauto Now() { return std::chrono::steady_clock::now(); }")
probe(backends/headless/sdl.cpp "includes <SDL.h>, a window's or a browser's header"
      "#include <SDL.h>")

# Forbidden names in comments and literals, and what the game rightly
# calls a clock, are no crossing.
file(WRITE ${tree}/game/quiet.h [=[
#pragma once
// Never std::fopen, std::this_thread::sleep_for or #include <cstdio> here.
/* A block comment may name
   #include <host/files/png.h>, std::getenv("HOME") and time(nullptr)
   over lines. */
inline const char* kNote = "std::ofstream and \"usleep(\" are words here";  /* and remove() */
inline auto Pause(platform::Platform& p) { return p.clock.Delay(10); }
]=])

run_check(out result)
if(result EQUAL 0)
  message(FATAL_ERROR "the check passed a tree with every probe in it:\n${out}")
endif()
string(REGEX REPLACE "\\|$" "" expected "${expected}")
string(REPLACE "|" ";" expected "${expected}")
set(missed "")
foreach(report IN LISTS expected)
  string(FIND "${out}" "${report}" at)
  if(at EQUAL -1)
    string(APPEND missed "  ${report}\n")
  endif()
endforeach()
if(missed)
  message(FATAL_ERROR "the check did not report:\n${missed}It said:\n${out}")
endif()
if(out MATCHES "game/quiet\\.h:[0-9]+: [^\n]*")
  message(FATAL_ERROR "a comment, a literal or the game's clock was taken for a crossing:\n"
                      "  ${CMAKE_MATCH_0}")
endif()
message(STATUS "every probe was reported:\n${out}")
