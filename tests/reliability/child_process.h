// Runs the built program in a child process the way a shell would, with
// what the tests need on top: extra environment, a file size limit (as a
// full disk would stop a write), a time limit, and the outcome in full.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace reliability {

struct ChildOptions {
  std::filesystem::path dir;                 // working directory
  std::vector<std::string> env;              // NAME=VALUE added to this process's environment
  std::optional<rlim_t> fileSizeLimit;       // RLIMIT_FSIZE, with SIGXFSZ ignored
  std::chrono::seconds timeLimit{120};       // killed past this (a hang)
  std::string input;                         // standard input
};

struct ChildOutcome {
  int exitCode = -1;  // -1 when ended by a signal
  int signal = 0;
  bool timedOut = false;
  std::string out, err;
};

inline std::string ReadFileText(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), {}};
}

inline ChildOutcome RunChild(const std::string& exe, const std::vector<std::string>& args,
                             const ChildOptions& o) {
  std::vector<std::string> envText;
  for (char** e = environ; *e; ++e) envText.emplace_back(*e);
  for (const auto& add : o.env) {
    const std::string name = add.substr(0, add.find('=') + 1);
    std::erase_if(envText, [&](const std::string& v) { return v.rfind(name, 0) == 0; });
    envText.push_back(add);
  }
  std::vector<char*> envp, argv;
  for (auto& v : envText) envp.push_back(v.data());
  envp.push_back(nullptr);
  std::vector<std::string> argText{exe};
  argText.insert(argText.end(), args.begin(), args.end());
  for (auto& a : argText) argv.push_back(a.data());
  argv.push_back(nullptr);

  // Pipes, not files: a file size limit must not cut the program's messages.
  int inPipe[2], outPipe[2], errPipe[2];
  if (::pipe2(inPipe, O_CLOEXEC) != 0 || ::pipe2(outPipe, O_CLOEXEC) != 0 || ::pipe2(errPipe, O_CLOEXEC) != 0)
    return {};
  const pid_t pid = ::fork();
  if (pid == 0) {
    // Only async-signal-safe calls from here on.
    if (::chdir(o.dir.c_str()) != 0) ::_exit(125);
    ::dup2(inPipe[0], 0), ::dup2(outPipe[1], 1), ::dup2(errPipe[1], 2);
    if (o.fileSizeLimit) {
      ::signal(SIGXFSZ, SIG_IGN);  // stays ignored across exec: the write just fails
      rlimit r{};
      ::getrlimit(RLIMIT_FSIZE, &r);
      r.rlim_cur = *o.fileSizeLimit;
      ::setrlimit(RLIMIT_FSIZE, &r);
    }
    ::execve(exe.c_str(), argv.data(), envp.data());
    ::_exit(126);
  }
  ::close(inPipe[0]), ::close(outPipe[1]), ::close(errPipe[1]);
  // The input is small (a key script); a program that reads none of it
  // must not block us, so it goes in without waiting.
  ::fcntl(inPipe[1], F_SETFL, O_NONBLOCK);
  (void)!::write(inPipe[1], o.input.data(), o.input.size());
  ::close(inPipe[1]);

  ChildOutcome r;
  const auto deadline = std::chrono::steady_clock::now() + o.timeLimit;
  struct pollfd fds[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
  std::string* sinks[2] = {&r.out, &r.err};
  int open = 2;
  while (open > 0) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      r.timedOut = true;
      ::kill(pid, SIGKILL);
      break;
    }
    if (::poll(fds, 2, static_cast<int>(left.count())) < 0 && errno != EINTR) break;
    for (int k = 0; k < 2; ++k) {
      if (fds[k].fd < 0 || fds[k].revents == 0) continue;
      char buf[4096];
      const ssize_t n = ::read(fds[k].fd, buf, sizeof buf);
      if (n > 0) {
        sinks[k]->append(buf, static_cast<std::size_t>(n));
      } else if (n == 0 || errno != EINTR) {
        ::close(fds[k].fd);
        fds[k].fd = -1;
        --open;
      }
    }
  }
  for (auto& f : fds)
    if (f.fd >= 0) ::close(f.fd);
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (WIFEXITED(status)) r.exitCode = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) r.signal = WTERMSIG(status);
  return r;
}

}  // namespace reliability
