// The coroutine support the game's waits are made of. GCC and current
// libc++ give it in <coroutine>; the libc++ that comes with clang 14 (the
// browser build's compiler) only in <experimental/coroutine>. Everything
// else names platform::coro.
#pragma once

#if __has_include(<coroutine>) && !defined(MINIBANA_EXPERIMENTAL_COROUTINES)
#include <coroutine>
namespace platform::coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace platform::coro
#elif __has_include(<experimental/coroutine>)
#include <experimental/coroutine>
namespace platform::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace platform::coro
#else
#error "minibana needs C++20 coroutines"
#endif
