# Loaded before the project in the quick-start check: the packages only the
# tests and benchmarks use cannot be found, whatever this machine has, so a
# game build that asks for one fails here as it would on a player's machine.
macro(find_package name)
  if("${name}" STREQUAL "GTest" OR "${name}" STREQUAL "benchmark")
    message(FATAL_ERROR "the game's build asks for ${name}, which only the tests and benchmarks need")
  endif()
  _find_package(${ARGV})
endmacro()
