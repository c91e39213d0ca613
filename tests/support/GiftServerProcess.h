// The local gift server as a child process on a free loopback port, with its output read through pipes.
#pragma once
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <utility>
#include <vector>

namespace gifttest {

// The gift server as a child process, with its output read through pipes.
class GiftServer {
 public:
  GiftServer(const std::string& program, std::vector<std::string> args) {
    args.insert(args.begin(), program);
    int out[2], err[2];
    EXPECT_EQ(pipe(out), 0);
    EXPECT_EQ(pipe(err), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err[1], 2);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    EXPECT_EQ(posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    close(err[1]);
    stdoutFd = out[0];
    stderrFd = err[0];
  }
  ~GiftServer() {
    if (pid > 0 && !exited) {
      kill(pid, SIGTERM);
      waitpid(pid, nullptr, 0);
    }
    close(stdoutFd);
    close(stderrFd);
  }

  // Everything the fd gives until `until` appears, it closes or 10 s pass.
  static std::string Read(int fd, const std::string& until) {
    std::string text;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (text.find(until) == std::string::npos && std::chrono::steady_clock::now() < deadline) {
      pollfd p{fd, POLLIN, 0};
      if (poll(&p, 1, 100) <= 0) continue;
      char buffer[512];
      ssize_t n = read(fd, buffer, sizeof buffer);
      if (n <= 0) break;
      text.append(buffer, n);
    }
    return text;
  }
  // The address it listens on, from its first line, with `path` appended.
  std::string Url(const std::string& path = "/gifts") {
    std::string line = Read(stdoutFd, "\n");
    const std::string prefix = "listening on 127.0.0.1:";
    EXPECT_EQ(line.rfind(prefix, 0), 0u) << line;
    return "http://127.0.0.1:" + line.substr(prefix.size(), line.find('\n') - prefix.size()) + path;
  }
  // The exit status and what it wrote to stderr.
  std::pair<int, std::string> Finish() {
    std::string err = Read(stderrFd, "\x04");
    int status = 0;
    waitpid(pid, &status, 0);
    exited = true;
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, err};
  }

 private:
  pid_t pid = -1;
  bool exited = false;
  int stdoutFd = -1, stderrFd = -1;
};

}  // namespace gifttest
