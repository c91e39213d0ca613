/*
 * Runs the gift server as a child process and checks it from outside, through HTTP replies, its
 * exit status and its error output. GiftServer connects the child's stdout and stderr to pipes;
 * Url() learns the chosen port from the first, and Finish() collects the second when the process
 * is expected to end by itself. Post() drives one request to its end, and WriteFile() makes the
 * gift files for tests that need their own. A server still running at the end of a test is stopped
 * by the destructor.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "gifts/GiftReply.h"
#include "platform/WebClient.h"

using namespace std::chrono_literals;

namespace {

// The gift server as a child process, with its output read through pipes.
class GiftServer {
 public:
  explicit GiftServer(std::vector<std::string> args) {
    // By convention the first argument is the program itself.
    args.insert(args.begin(), GIFT_SERVER);
    int out[2], err[2];
    EXPECT_EQ(pipe(out), 0);
    EXPECT_EQ(pipe(err), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child gets the write ends as its stdout and stderr, while the parent keeps the read
    // ends.
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err[1], 2);
    std::vector<char*> argv;
    // These pointers lead into the strings of args, which must not change until the spawn is done.
    // The list has to end with a null pointer.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    EXPECT_EQ(posix_spawn(&pid, GIFT_SERVER, &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's copies of the write ends must be closed, or the pipes would stay open after the
    // child has ended and Read() would never see the end of the output.
    close(out[1]);
    close(err[1]);
    stdoutFd = out[0];
    stderrFd = err[0];
  }
  ~GiftServer() {
    // After Finish() the process has been waited for and its pid may belong to another one, so it
    // must not be signalled. Otherwise the wait after the signal keeps a zombie from being left
    // behind.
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
    auto deadline = std::chrono::steady_clock::now() + 10s;
    while (text.find(until) == std::string::npos && std::chrono::steady_clock::now() < deadline) {
      pollfd p{fd, POLLIN, 0};
      // Nothing came within 100 ms, so the loop goes round to look at the deadline again. A
      // blocking read here could wait forever.
      if (poll(&p, 1, 100) <= 0) continue;
      char buffer[512];
      ssize_t n = read(fd, buffer, sizeof buffer);
      if (n <= 0) break;
      // A read may bring more than `until`, and the surplus is returned with the rest.
      text.append(buffer, n);
    }
    return text;
  }
  // Takes the line out of the pipe, so it is called once per server and the result kept. A line
  // ending in port 4000 gives a URL with that port and the path /gifts. Waiting for the line also
  // means that the server is listening before the first post.
  std::string Url() {
    std::string line = Read(stdoutFd, "\n");
    const std::string prefix = "listening on 127.0.0.1:";
    // Searching backwards from position 0 can match only at the start of the line.
    EXPECT_EQ(line.rfind(prefix, 0), 0u) << line;
    return "http://127.0.0.1:" + line.substr(prefix.size(), line.find('\n') - prefix.size()) + "/gifts";
  }
  // The exit status and what it wrote to stderr.
  std::pair<int, std::string> Finish() {
    // The marker is a control character not expected in the output, so this reads until the child
    // closes its stderr. Reading before waiting also keeps a child with much to say from blocking
    // on a full pipe.
    std::string err = Read(stderrFd, "\x04");
    int status = 0;
    waitpid(pid, &status, 0);
    exited = true;
    // A process ended by a signal gives -1, which cannot be mistaken for an exit status.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, err};
  }

 private:
  pid_t pid = -1;
  bool exited = false;
  int stdoutFd = -1, stderrFd = -1;
};

// Nothing else polls the client here, so the request would stand still without this loop. The
// deadline bounds the wait if the server never answers.
std::shared_ptr<engine::WebRequest> Post(engine::WebClient& client, const std::string& url,
                                         const std::vector<std::pair<std::string, std::string>>& fields) {
  auto request = client.PostForm(url, fields);
  auto deadline = std::chrono::steady_clock::now() + 10s;
  while (!request->IsDone() && std::chrono::steady_clock::now() < deadline) {
    client.Poll();
    std::this_thread::sleep_for(1ms);
  }
  return request;
}

// The stream lives only for its statement, so the file is complete and closed when the path is
// returned.
std::string WriteFile(const std::string& name, const std::string& text) {
  std::string path = std::string(ZARN_BINARY_DIR) + "/" + name;
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

}  // namespace

TEST(GiftServer, AnswersCodesFromTheSampleFile) {
  GiftServer server({"--port", "0", "--gifts", ZARN_SOURCE_DIR "/assets/gifts/gifts.json"});
  std::string url = server.Url();
  engine::WebClient client;

  auto known = Post(client, url, {{"email", "*1404#"}});
  ASSERT_EQ(known->Error(), "");
  Quellwind::GiftReply reply = Quellwind::ParseGiftReply(known->Text());
  ASSERT_EQ(reply.kind, Quellwind::GiftReply::Kind::List) << known->Text();
  EXPECT_EQ(reply.gifts[1].CategoryID, -1);
  EXPECT_EQ(reply.gifts[1].ItemID, 500);
  EXPECT_TRUE(reply.gifts[2].isFull);
  EXPECT_FALSE(reply.gifts[3].isFull);

  // None of these is an HTTP failure: the reply arrives without an error, and only its first line
  // says that there is no list.
  for (const char* code : {"*0#", "*9999#", "1404"}) {
    auto other = Post(client, url, {{"email", code}});
    ASSERT_EQ(other->Error(), "") << code;
    EXPECT_EQ(Quellwind::ParseGiftReply(other->Text()).kind, Quellwind::GiftReply::Kind::NoList) << code;
  }
  EXPECT_EQ(Post(client, url, {{"code", "*1404#"}})->Error(), "HTTP/1.1 400 Bad Request");
}

TEST(GiftServer, RendersReasonsAsLinesAndKeepsCodesExact) {
  std::string path = WriteFile("gift-server-lines.json", R"({"*1 & 2#": [{"category": 3, "item": -4,
      "reason": "first\nsecond"}, {"category": -1, "item": 9}]})");
  GiftServer server({"--port", "0", "--gifts", path});
  std::string url = server.Url();
  engine::WebClient client;
  auto request = Post(client, url, {{"email", "*1 & 2#"}});
  // Each gift is its category, its item, any reason lines and a closing ---, and the JSON line
  // feed in the reason becomes a real one.
  EXPECT_EQ(request->Text(), "done\n3\n-4\nfirst\nsecond\n---\n-1\n9\n---\n") << request->Error();
}

TEST(GiftServer, BadGiftFileNamesFileAndPath) {
  struct Case {
    std::string json;
    std::string error;
  };
  const Case cases[] = {
      {"{\"*1#\": [", ": parse error at line 1"},
      {"[1]", ": /: expected an object"},
      {R"({"*1#": 5})", ": /*1#: expected a list"},
      {R"({"*1#": [{"category": -1}]})", ": /*1#/0: missing \"item\""},
      {R"({"*1#": [{"category": -1, "item": 1}, {"category": "x", "item": 1}]})", ": /*1#/1/category: expected a 32"},
      {R"({"*1#": [{"category": 1, "item": 2147483648}]})", ": /*1#/0/item: expected a 32"},
      {R"({"*1#": [{"category": 1, "item": 2, "reasons": ""}]})", ": /*1#/0/reasons: unknown field"},
      {R"({"*1#": [{"category": 1, "item": 2, "reason": "a\n---b"}]})", ": /*1#/0/reason: a line may not"},
      {R"({"*1#": "two\nlines"})", ": /*1#: a status must be one line"},
  };
  for (const auto& c : cases) {
    std::string path = WriteFile("gift-server-bad.json", c.json);
    GiftServer server({"--port", "0", "--gifts", path});
    // No request is sent: the server has to refuse the file at startup and exit.
    auto [status, err] = server.Finish();
    EXPECT_EQ(status, 1) << c.json;
    EXPECT_NE(err.find(path + c.error), std::string::npos) << c.json << " -> " << err;
  }
}
