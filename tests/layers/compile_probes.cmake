# The compiler's half of the fence: small pieces of game code, compiled with
# the game's own flags (FLAGS, written by tests/layers/CMakeLists.txt: its
# compile options with platform/forbidden.h forced in, and its include
# roots). A piece that keeps to the game's world must compile; each use of
# a poisoned name must be an error at its line; a header of host/ must not
# be found.
# Run as: cmake -DFLAGS=<game_flags.cmake> -DSCRATCH_DIR=<scratch> -P compile_probes.cmake
cmake_minimum_required(VERSION 3.22)

include(${FLAGS})
separate_arguments(command UNIX_COMMAND "${CXX} ${CXX_FLAGS}")
foreach(option IN LISTS OPTIONS)
  if(option MATCHES "^SHELL:(.*)$")
    separate_arguments(words UNIX_COMMAND "${CMAKE_MATCH_1}")
    list(APPEND command ${words})
  else()
    list(APPEND command ${option})
  endif()
endforeach()
foreach(dir IN LISTS INCLUDES)
  list(APPEND command -I${dir})
endforeach()
list(APPEND command -fsyntax-only)
if(NOT command MATCHES "forbidden\\.h")
  message(FATAL_ERROR "the game is not compiled with platform/forbidden.h: ${command}")
endif()

file(REMOVE_RECURSE ${SCRATCH_DIR})
file(MAKE_DIRECTORY ${SCRATCH_DIR})
function(compile name text out_var result_var)
  file(WRITE ${SCRATCH_DIR}/${name} "${text}")
  execute_process(COMMAND ${command} ${name} WORKING_DIRECTORY ${SCRATCH_DIR}
                  OUTPUT_VARIABLE out ERROR_VARIABLE out RESULT_VARIABLE result)
  set(${out_var} "${out}" PARENT_SCOPE)
  set(${result_var} ${result} PARENT_SCOPE)
endfunction()

# What the game does write: its headers, the standard headers it includes
# and its own clock. Were this refused, every refusal below would prove
# nothing.
compile(allowed.cpp [=[
#include "game/game.h"
#include "platform/platform.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

platform::Task<void> Pause(platform::Platform& p) {
  std::vector<long long> v{std::llabs(-3), 1};
  std::sort(v.begin(), v.end());
  static std::once_flag once;
  std::call_once(once, [] {});
  co_await p.clock.Delay(static_cast<int>(v.front()), platform::Phase::kStart);
}
]=] out result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "game code that keeps to its world does not compile:\n${out}")
endif()

# One poisoned name a line, from line 6 on; the compiler goes on past each
# error, so one file shows them all. <cstdio> and <fstream> are included as
# game code would: their guards make the includes no way round the poison.
set(poisoned_at
  "std::fopen"
  "std::ofstream"
  "std::this_thread::sleep_for"
  "usleep"
  "std::localtime"
  "std::random_device"
  "std::getenv"
  "std::chrono::steady_clock")
compile(poisoned.cpp [=[
#include <cstdio>
#include <fstream>
#include "platform/platform.h"

void Forbidden() {
  auto* file = std::fopen("scores.txt", "w");
  std::ofstream out("scores.txt");
  std::this_thread::sleep_for(std::chrono::milliseconds(10));
  usleep(10000);
  const std::tm* today = std::localtime(nullptr);
  std::random_device seed;
  const char* home = std::getenv("HOME");
  auto start = std::chrono::steady_clock::now();
}
]=] out result)
if(result EQUAL 0)
  message(FATAL_ERROR "game code that uses poisoned names compiled")
endif()
set(line 6)
set(missed "")
foreach(name IN LISTS poisoned_at)
  # GCC: attempt to use poisoned "fopen"; clang: attempt to use a poisoned identifier
  if(NOT out MATCHES "poisoned\\.cpp:${line}:[0-9]+: error: attempt to use (a )?poisoned")
    string(APPEND missed "  line ${line}: ${name}\n")
  endif()
  math(EXPR line "${line} + 1")
endforeach()
if(missed)
  message(FATAL_ERROR "the compiler let through:\n${missed}It said:\n${out}")
endif()

# Headers of host/ (file_record.h and png.h were the platform's once): each is a
# fatal error of its own, so a file each.
foreach(header "<host/time/realtime_clock.h>" "\"host/files/file_record.h\"" "\"host/files/png.h\"")
  compile(host_header.cpp "#include ${header}\n" out result)
  if(result EQUAL 0 OR NOT out MATCHES "host_header\\.cpp:1:[0-9]+: fatal error: [^\n]*(No such file|not found)")
    message(FATAL_ERROR "game code including ${header} was not refused for want of the header:\n${out}")
  endif()
endforeach()
message(STATUS "the compiler refused every probe")
