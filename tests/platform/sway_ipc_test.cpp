/*
 * Checks requestTree against a fake compositor listening on a Unix socket inside a temporary
 * folder. The request must return one whole answer, wait out a full backlog of other clients'
 * connections, and fail with a specific PlatformError message for a missing socket, silence, or a
 * short, oversized, wrong-type or truncated answer. FakeCompositor binds and listens in its
 * constructor, answerWith starts its single server thread, and the destructor joins that thread
 * before closing the listener. Each fake must therefore outlive the request it serves.
 */
#include "platform/sway/sway_ipc.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <future>
#include <thread>
#include <vector>

#include "base/tool_error.h"
#include "support/temporary_folder.h"

namespace orvane::sway {
namespace {

using namespace std::chrono_literals;

// A listening socket whose one connection is answered by reply (or left unanswered).
class FakeCompositor {
 public:
  // Listens with a backlog of one, so the queue of pending connections fills after very few
  // clients. The path is truncated to fit sun_path.
  explicit FakeCompositor(std::string path) : path_(std::move(path)) {
    listener_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path_.c_str(), sizeof(address.sun_path) - 1);
    EXPECT_EQ(bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    EXPECT_EQ(listen(listener_, 1), 0);
  }
  // Joining first lets the server thread finish with the listener before it is closed. If
  // answerWith was never called, there is no thread to join.
  ~FakeCompositor() {
    if (server_.joinable())
      server_.join();
    close(listener_);
  }

  // Connections already waiting (dropped first) are accepted and closed unanswered.
  void answerWith(std::string reply, std::size_t dropped = 0) {
    // The reply is moved into the thread so it stays valid after answerWith returns. Only one call
    // per fake is possible, since assigning over a joinable std::thread terminates the program.
    server_ = std::thread([this, reply = std::move(reply), dropped] {
      for (std::size_t i = 0; i < dropped; ++i)
        close(accept(listener_, nullptr, nullptr));
      const int connection = accept(listener_, nullptr, nullptr);
      // The fake waits for exactly 14 bytes before replying: the six magic bytes plus two
      // four-byte fields, the same size that header produces. It answers only if all 14 arrive.
      char request[14];
      if (recv(connection, request, sizeof(request), MSG_WAITALL) == sizeof(request))
        send(connection, reply.data(), reply.size(), MSG_NOSIGNAL);
      close(connection);
    });
  }

 private:
  std::string path_;
  int listener_ = -1;
  std::thread server_;
};

// Builds a message header from the magic followed by length and type, each copied from the integer
// in host byte order. Type defaults to 4. For example, header(4) + "{}  " announces a four-byte
// payload.
std::string header(std::uint32_t length, std::uint32_t type = 4) {
  std::string bytes = "i3-ipc";
  bytes.append(reinterpret_cast<const char*>(&length), 4);
  bytes.append(reinterpret_cast<const char*>(&type), 4);
  return bytes;
}

// Turns the outcome of a request into a string: the PlatformError message, or "no failure" if the
// request succeeded. The deadline is now plus limit.
std::string failureOf(const std::string& path, std::chrono::milliseconds limit = 5s) {
  try {
    requestTree(path, std::chrono::steady_clock::now() + limit);
  } catch (const PlatformError& error) {
    return error.what();
  }
  return "no failure";
}

TEST(SwayIpc, ReadsOneWholeAnswer) {
  const testing::TemporaryFolder folder("sway-ipc");
  const std::string path = (folder.path() / "ipc").string();
  FakeCompositor compositor(path);
  // The two trailing spaces make the payload exactly the four bytes that header(4) announces, and
  // they must come back untrimmed.
  compositor.answerWith(header(4) + "{}  ");
  EXPECT_EQ(requestTree(path, std::chrono::steady_clock::now() + 30s), "{}  ");
}

// Other clients' connections that the compositor has yet to accept fill its queue: the request
// waits for room rather than fail.
TEST(SwayIpc, WaitsForRoomInAFullQueueOfConnections) {
  const testing::TemporaryFolder folder("sway-ipc");
  const std::string path = (folder.path() / "ipc").string();
  FakeCompositor compositor(path);
  // A non-blocking connect fails at once when the backlog is full and gives -1, instead of
  // hanging.
  const auto connectNow = [&] {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0)
      return fd;
    close(fd);
    return -1;
  };
  std::vector<int> waiting;
  // Opens connections until the backlog refuses one. They stay open and unaccepted until the end
  // of the test.
  for (int fd = connectNow(); fd != -1; fd = connectNow())
    waiting.push_back(fd);
  // The request runs on its own thread so it is already waiting for room before the fake starts
  // accepting.
  auto tree = std::async(std::launch::async, [&] {
    try {
      return requestTree(path, std::chrono::steady_clock::now() + 30s);
    } catch (const PlatformError& error) {
      // The one connection the compositor still waits for, once it has room.
      int fd = connectNow();
      // Retrying every 5 ms until there is room supplies the connection the fake still expects.
      // Its thread then ends and the destructor's join returns, while the error text surfaces in
      // the failed expectation.
      for (; fd == -1; fd = connectNow())
        std::this_thread::sleep_for(5ms);
      close(fd);
      return std::string(error.what());
    }
  });
  // The fake first accepts and closes every waiting connection, which frees the backlog, and then
  // answers the next one, the request's.
  compositor.answerWith(header(2) + "{}", waiting.size());
  EXPECT_EQ(tree.get(), "{}");
  for (const int fd : waiting)
    close(fd);
}

TEST(SwayIpc, BadAnswersFailClearly) {
  const testing::TemporaryFolder folder("sway-ipc");
  const std::string path = (folder.path() / "ipc").string();
  // With nothing listening at the path, the connection itself fails.
  EXPECT_NE(failureOf(path).find("cannot be reached"), std::string::npos);
  {
    FakeCompositor silent(path);  // accepts, never answers: the deadline ends the wait
    EXPECT_EQ(failureOf(path, 300ms),
              "window list unavailable: sway IPC gave no answer within the time limit");
  }
  // The replies are: a header promising 100 bytes followed by only 2, a length just under 2^32
  // with no payload, a two-byte answer of type 3 instead of the default 4, and five bytes of magic
  // with no header after them.
  const std::pair<std::string, std::string> cases[] = {
      {header(100) + "{}", "closed the connection before the answer was complete"},
      {header(0xFFFFFFF0u), "answer is too large"},
      {header(2, 3) + "{}", "answered with something other than the window tree"},
      {"i3-ip", "closed the connection before the answer was complete"},
  };
  for (const auto& [reply, expected] : cases) {
    // Each fake binds the same path, so the socket file left by the previous fake must be removed
    // first or bind fails.
    unlink(path.c_str());
    FakeCompositor compositor(path);
    compositor.answerWith(reply);
    EXPECT_EQ(failureOf(path), "window list unavailable: sway IPC " + expected);
  }
}

}  // namespace
}  // namespace orvane::sway
