// What the game and the platform core must never call, made a compile
// error. The game sees its machine only through platform/ (Keyboard,
// Clock, Speaker, RecordFile, Console): a file opened, a wall clock read, a
// sleep, a thread, a random number or an environment variable in game code
// would make a run differ between the headless host, the window and the
// browser, or block a host that must never block.
//
// Force-included (-include) before every source of minibana_game and
// minibana_platform, so it comes first in each of their translation units.
// The standard headers that declare those names are included here, while
// nothing is poisoned yet; a later #include of one of them in game code is
// then skipped by its include guard, and any mention of a poisoned name is
// an error. A standard header that is first included after this one and
// itself mentions a poisoned name fails too: that is why the headers the
// game may reasonably want are included here as well (and why a header such
// as <condition_variable> or <future>, which only a threaded program needs,
// fails to compile in game code at all).
//
// tests/layers/check_layers.cmake reads the names poisoned below and looks
// for them in every file of those folders, headers that no game source
// includes among them; this header is the compiler's half.
//
// Left unpoisoned on purpose:
//   clock     the game's own platform::Clock is reached as `p.clock`;
//             check_layers catches a call of the C function clock().
//   snprintf  formatting into memory touches nothing outside the game.
//   abort     a broken invariant may still end the process.
//   stdin, stdout, stderr   macros in the C library; with FILE and every
//             function taking one poisoned, they are no use.
#pragma once

#if defined(__GNUC__) || defined(__clang__)

// The names declared here.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <thread>
// The C names too: the C++ library's own <stdlib.h> and <stdio.h> bring the
// names into the global namespace with a using-declaration each, under an
// include guard apart from <cstdlib>'s.
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#if __has_include(<unistd.h>)
#include <unistd.h>
#endif
#if __has_include(<sys/time.h>)
#include <sys/time.h>
#endif

// Headers the game may include that mention a poisoned name themselves
// (a clock in a timed lock, a sleep in a spin, a member called remove in
// a list or, in the browser build's library, in every map and set).
#include <algorithm>
#include <atomic>
#include <forward_list>
#include <functional>
#include <iomanip>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <unordered_map>
#include <unordered_set>
// The coroutines of the browser build's library sit in a header that names
// std::experimental::filesystem.
#include "platform/coroutine.h"

// Files and the console: the game has RecordFile and Console. `remove` is
// also an algorithm and a list member; std::erase_if and std::remove_if
// serve instead.
#pragma GCC poison fopen freopen fdopen fclose tmpfile tmpnam remove rename FILE
#pragma GCC poison fread fwrite fgets fgetc fputs fputc getc putc fflush fseek ftell
#pragma GCC poison printf fprintf puts putchar getchar scanf fscanf perror
#pragma GCC poison ofstream ifstream fstream filebuf
#pragma GCC poison basic_ofstream basic_ifstream basic_fstream basic_filebuf
#pragma GCC poison wofstream wifstream wfstream wfilebuf
#pragma GCC poison cout cerr cin clog wcout wcerr wcin wclog
#pragma GCC poison filesystem

// The wall clock: game time (platform::Clock) is the only time the game has.
#pragma GCC poison time time_t clock_t localtime localtime_r gmtime gmtime_r mktime
#pragma GCC poison ctime asctime difftime timespec_get clock_gettime gettimeofday
#pragma GCC poison steady_clock system_clock high_resolution_clock
#pragma GCC poison utc_clock tai_clock gps_clock file_clock

// Sleeping and threads: the game waits only by co_await (platform/task.h).
#pragma GCC poison sleep usleep nanosleep sleep_for sleep_until this_thread
#pragma GCC poison thread jthread async

// Randomness: the game has none, and what the standard library offers (its
// default engine, its distributions) draws other numbers in the browser
// build than in the native one.
#pragma GCC poison rand srand rand_r random srandom drand48 random_shuffle
#pragma GCC poison random_device default_random_engine mt19937 mt19937_64
#pragma GCC poison minstd_rand minstd_rand0 uniform_int_distribution
#pragma GCC poison uniform_real_distribution

// The process's environment and its end: a host owns both (a run ends by
// the game's last wait, never by exit()).
#pragma GCC poison getenv secure_getenv setenv unsetenv putenv clearenv environ
#pragma GCC poison system popen fork exit _Exit quick_exit atexit at_quick_exit

#endif
