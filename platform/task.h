// The game's waits. Every operation that may wait is a coroutine returning
// Task<T>; the waits themselves (a key, a delay, a pacing step) are the
// awaitables of Keyboard and Clock. A wait that is ready at once (a pacing
// step on game time, a key already typed) does not suspend anything; one that
// is not hands control to the host with a Wait saying what the game waits
// for, and the host resumes the game once it is ready. docs/architecture.md
// has the contract a host keeps.
//
// Write `const bool b = co_await ...; if (b) ...`, never a co_await inside
// an if or loop condition: GCC 12 drops the whole body of a coroutine in
// which `if (co_await x) co_return ...;` appears (it never starts).
#pragma once

#include <cstdint>
#include <exception>
#include <optional>
#include <type_traits>
#include <utility>

#include "platform/coroutine.h"
#include "platform/game_time.h"
#include "platform/phase.h"

namespace platform {

// What a game that handed control to its host waits for.
struct Wait {
  enum class Kind : std::uint8_t {
    kKey,    // a key: resume once the keyboard has a code waiting
    kTime,   // game time `until` falls due: a real-time host resumes when its wall clock reaches it
    kHost,   // nothing of the game's: the host asked for control at a key test or a step; resume any time
    kEnded,  // the game is over (or was never started); there is nothing to resume
  };
  Kind kind = Kind::kEnded;
  GameDuration until{};
  Phase phase = Phase::kStart;  // what the game is doing meanwhile, as it said

  bool operator==(const Wait&) const = default;
};

namespace detail {

// Where the innermost suspended coroutine of a run leaves itself for the
// host. A task that starts or ends passes control through here too (handOff):
// the run's loop resumes the next coroutine at once. That costs a return and
// a call, and needs no tail calls, which WebAssembly without its tail-call
// extension does not have (symmetric transfer would need them).
struct Suspension {
  coro::coroutine_handle<> resume;
  Wait wait;
  bool handOff = false;
};

struct PromiseBase {
  Suspension* run = nullptr;
  coro::coroutine_handle<> continuation;
  std::exception_ptr error;

  // Lazy: a task runs when it is awaited (or its run is first resumed).
  coro::suspend_always initial_suspend() noexcept { return {}; }
  struct Final {
    bool await_ready() noexcept { return false; }
    template <class P>
    void await_suspend(coro::coroutine_handle<P> h) noexcept {
      PromiseBase& p = h.promise();
      if (!p.continuation) return;  // the run's top task: the run has ended
      p.run->resume = p.continuation;
      p.run->handOff = true;
    }
    void await_resume() noexcept {}
  };
  Final final_suspend() noexcept { return {}; }
  void unhandled_exception() noexcept { error = std::current_exception(); }
};

template <class T>
struct Promise : PromiseBase {
  std::optional<T> value;
  template <class U>
  void return_value(U&& v) {
    value.emplace(std::forward<U>(v));
  }
  T Take() {
    if (error) std::rethrow_exception(error);
    return std::move(*value);
  }
};

template <>
struct Promise<void> : PromiseBase {
  void return_void() noexcept {}
  void Take() {
    if (error) std::rethrow_exception(error);
  }
};

// The awaitables of the machine's devices derive from this: suspending
// leaves the coroutine and what it waits for where the host finds them.
struct Handover {
  Wait wait;
  template <class P>
  void await_suspend(coro::coroutine_handle<P> h) noexcept {
    h.promise().run->resume = h;
    h.promise().run->wait = wait;
  }
};

}  // namespace detail

template <class T>
class Running;

// A game operation that may wait. Awaiting it runs it in the awaiting
// coroutine's run; destroying it (or the run) ends it where it stands.
template <class T = void>
class [[nodiscard]] Task {
 public:
  struct promise_type : detail::Promise<T> {
    Task get_return_object() { return Task(Handle::from_promise(*this)); }
  };
  using Handle = coro::coroutine_handle<promise_type>;

  Task(Task&& other) noexcept : h_(std::exchange(other.h_, {})) {}
  Task& operator=(Task&& other) noexcept {
    if (this != &other) {
      if (h_) h_.destroy();
      h_ = std::exchange(other.h_, {});
    }
    return *this;
  }
  ~Task() {
    if (h_) h_.destroy();
  }

  bool await_ready() const noexcept { return false; }
  template <class P>
  void await_suspend(coro::coroutine_handle<P> parent) noexcept {
    auto& run = *parent.promise().run;
    h_.promise().run = &run;
    h_.promise().continuation = parent;
    run.resume = h_;
    run.handOff = true;
  }
  T await_resume() { return h_.promise().Take(); }

 private:
  friend class Running<T>;
  explicit Task(Handle h) : h_(h) {}
  Handle h_;
};

// A task at the top of a run, driven by its host: Resume() runs it until it
// waits and says for what. Destroying the Running ends the run where it
// stands; every frame of it is unwound (destructors run, nothing is thrown).
template <class T>
class Running {
 public:
  explicit Running(Task<T> task) : task_(std::move(task)) {
    task_.h_.promise().run = &suspension_;
    suspension_.resume = task_.h_;
    suspension_.wait = {Wait::Kind::kHost, {}};
  }
  Running(const Running&) = delete;
  Running& operator=(const Running&) = delete;

  // Starts the game or goes on from its wait, until it waits again or ends;
  // returns the new wait (kEnded at the end). A failure inside the game
  // (an exception) comes out of here once, at the end.
  Wait Resume() {
    if (Ended()) return {};
    suspension_.wait = {};
    do {
      suspension_.handOff = false;
      std::exchange(suspension_.resume, {}).resume();
    } while (suspension_.handOff);
    if (task_.h_.done()) {
      if (task_.h_.promise().error) std::rethrow_exception(std::exchange(task_.h_.promise().error, {}));
      return {};
    }
    return suspension_.wait;
  }
  // What the game waits for now (kEnded when it has ended).
  Wait Waiting() const { return Ended() ? Wait{} : suspension_.wait; }
  bool Ended() const { return task_.h_.done(); }
  // The game's result, once it has ended without failing.
  T Result()
    requires(!std::is_void_v<T>)
  {
    return std::move(*task_.h_.promise().value);
  }

 private:
  Task<T> task_;
  detail::Suspension suspension_;
};

using GameRun = Running<int>;

// Drives `task` on a host that can make anything awaited ready at once (game
// time, keys from a script or a test): at each wait `ready(wait)` makes it
// ready and returns true, or returns false to end the run there. Returns
// whether the task ended by itself; its result goes to `*result` if given.
template <class T, class Ready>
bool Drive(Task<T> task, Ready&& ready, std::conditional_t<std::is_void_v<T>, void*, T*> result = nullptr) {
  Running<T> run(std::move(task));
  for (Wait w = run.Resume(); w.kind != Wait::Kind::kEnded; w = run.Resume())
    if (!ready(w)) return false;
  if constexpr (!std::is_void_v<T>) {
    if (result) *result = run.Result();
  }
  return true;
}

}  // namespace platform
