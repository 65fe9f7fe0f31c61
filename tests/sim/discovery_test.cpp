// The discovery front end on loopback: requests in by UDP, the notify out to the test's own
// listener, the reply recorded; and the requests it must not answer.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "sim/discovery_responder.h"
#include "test_config.h"

namespace {

using namespace sim;

// Owns the descriptor and closes it when destroyed, which also drops connections still waiting on
// a listener.
struct Socket {
  int fd;
  explicit Socket(int type) : fd(::socket(AF_INET, type, 0)) {}
  ~Socket() { ::close(fd); }
  // Port 0 lets the kernel choose a free port, and getsockname then tells which; it is returned in
  // host byte order.
  uint16_t bind_loopback() {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t n = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &n);
    return ntohs(a.sin_port);
  }
};

// The host is a parameter of its own so that a request can name an address other than the one it
// is sent from.
std::string Request(const std::string& target, const std::string& host) {
  return "DISCOVERY " + target + " HTTP/1.1\r\nHOST: " + host + "\r\nMX: 5\r\nSERVICE: DOLV/1.0\r\n";
}

// Splits at CRLF. Text that ends in CRLF gives no empty last line, so "a\r\nb\r\n" is two lines; a
// last line without CRLF is kept.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  size_t at = 0;
  while (at < text.size()) {
    const size_t end = text.find("\r\n", at);
    out.push_back(text.substr(at, end - at));
    if (end == std::string::npos) break;
    at = end + 2;
  }
  return out;
}

class DiscoveryTest : public ::testing::Test {
 protected:
  // The listener must be bound and listening before start({}), because the responder is given its
  // port and may connect as soon as a request arrives.
  void SetUp() override {
    notify_port = listener.bind_loopback();
    ASSERT_EQ(::listen(listener.fd, 4), 0);
    sender.bind_loopback();
    start({});
  }
  // Also used to replace a running responder. An empty address leaves the announced one to be the
  // address the notify is sent from.
  void start(std::string announced) {
    DiscoverySettings s;
    s.discovery_port = 0;
    s.notify_port = notify_port;
    // Short enough that the test of a silent host, which waits up to 3000 ms, sees the timeout.
    s.reply_timeout_ms = 500;
    s.announced_address = std::move(announced);
    responder = std::make_unique<DiscoveryResponder>(camera, s);
    ASSERT_TRUE(responder->start()) << responder->error();
  }
  // The size + 1 sends the terminating zero byte along with the text.
  void send(const std::string& text) {
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(responder->port());
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::sendto(sender.fd, text.c_str(), text.size() + 1, 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
  }
  // Accepts the camera's connection, reads its notify and answers reply; returns the notify text.
  std::string serve_notify(const std::string& reply, std::string* peer) {
    // Gives up after two seconds with an empty string, so a missing notify fails the caller's
    // checks instead of hanging the test.
    pollfd p{listener.fd, POLLIN, 0};
    if (::poll(&p, 1, 2000) != 1) return {};
    sockaddr_in from{};
    socklen_t n = sizeof from;
    const int c = ::accept(listener.fd, reinterpret_cast<sockaddr*>(&from), &n);
    *peer = inet_ntoa(from.sin_addr);
    std::string text;
    char buf[512];
    // TCP may deliver the notify in pieces, so reading goes on until its zero byte arrives, the
    // peer closes or recv fails.
    while (text.find('\0') == std::string::npos) {
      const ssize_t r = ::recv(c, buf, sizeof buf, 0);
      if (r <= 0) break;
      text.append(buf, static_cast<size_t>(r));
    }
    ::send(c, reply.c_str(), reply.size() + 1, MSG_NOSIGNAL);
    ::close(c);
    return text.substr(0, text.find('\0'));
  }
  bool no_connection_within(int ms) {
    pollfd p{listener.fd, POLLIN, 0};
    // poll returns 0 only when the time runs out, so a waiting connection or an error both count
    // as false.
    return ::poll(&p, 1, ms) == 0;
  }

  Camera camera{simtest::SmallCameraConfig(0)};
  Socket listener{SOCK_STREAM};
  Socket sender{SOCK_DGRAM};
  uint16_t notify_port = 0;
  // Declared last and therefore destroyed first, while the camera it was given and the listener it
  // connects to still exist.
  std::unique_ptr<DiscoveryResponder> responder;
};

TEST_F(DiscoveryTest, AnswersWithANotifyFromItsOwnAddressAndRecordsTheReply) {
  // The camera answers to "*" and to its own name. The 403 row shows that a host's refusal is
  // still an answered request, with the refusal kept as its reply.
  const struct {
    std::string target;
    std::string reply;
  } rows[] = {{"*", "HTTP/1.1 200 OK\r\n"}, {camera.config().name, "HTTP/1.1 403 Forbidden\r\n"}};
  size_t n = 0;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.target);
    send(Request(row.target, "127.0.0.1"));
    std::string peer;
    const std::string notify = serve_notify(row.reply, &peer);
    ASSERT_GE(notify.size(), 2u);
    EXPECT_EQ(notify.substr(notify.size() - 2), "\r\n");
    const auto lines = Lines(notify);
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0], "NOTIFY " + row.target + " HTTP/1.1");
    // The address in the text has to be the one the connection really came from.
    EXPECT_EQ(lines[1], "DSC: " + peer);
    EXPECT_EQ(lines[2], "CAMERANAME: " + camera.config().name);
    EXPECT_FALSE(lines[3].empty());
    EXPECT_EQ(lines[4], "MX: 5");
    EXPECT_EQ(lines[5].rfind("SERVICE: DOLV", 0), 0u);
    // The responder works on its own time, so the test waits for the record count to reach n
    // before it looks at the last one.
    ASSERT_TRUE(responder->wait_for_records(++n, 2000));
    const auto record = responder->records().back();
    EXPECT_TRUE(record.answered);
    EXPECT_EQ(record.reply, row.reply);
  }
}

TEST_F(DiscoveryTest, RequestsItMustNotAnswer) {
  const struct {
    const char* what;
    std::string text;
  } rows[] = {
      {"another camera's name", Request("CAM01", "127.0.0.1")},
      {"HOST other than the sender", Request("*", "127.0.0.2")},
      {"HOST not an address", Request("*", "localhost")},
      {"not a discovery request", "NOTIFY * HTTP/1.1\r\nHOST: 127.0.0.1\r\nMX: 5\r\nSERVICE: DOLV/1.0\r\n"},
      {"lines missing", "DISCOVERY * HTTP/1.1\r\nHOST: 127.0.0.1\r\n"},
  };
  size_t n = 0;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    send(row.text);
    // A request that gets no answer still leaves a record with its error, and waiting for it shows
    // that the request has been dealt with before the next is sent.
    ASSERT_TRUE(responder->wait_for_records(++n, 2000));
    EXPECT_FALSE(responder->records().back().answered);
    EXPECT_FALSE(responder->records().back().error.empty());
  }
  // One look at the end covers the five requests: nothing accepts in between, so a connection made
  // for an earlier one would still be waiting in the listener's queue.
  EXPECT_TRUE(no_connection_within(50));
}

TEST_F(DiscoveryTest, HostThatNeverRepliesIsRecordedWithoutAReply) {
  send(Request("*", "127.0.0.1"));
  pollfd p{listener.fd, POLLIN, 0};
  ASSERT_EQ(::poll(&p, 1, 2000), 1);
  // Accepted but neither read nor answered, and held open until the record appears. Closing it
  // sooner would test a lost connection instead of the reply timeout.
  const int c = ::accept(listener.fd, nullptr, nullptr);
  ASSERT_TRUE(responder->wait_for_records(1, 3000));
  ::close(c);
  EXPECT_TRUE(responder->records().back().answered);
  EXPECT_EQ(responder->records().back().reply, "");
}

TEST_F(DiscoveryTest, AnnouncedAddressCanBeSetApartFromTheRealOne) {
  // SetUp has already started a responder with the default settings, so it is stopped before
  // another takes its place.
  responder->stop();
  start("10.9.9.9");
  send(Request("*", "127.0.0.1"));
  std::string peer;
  const auto lines = Lines(serve_notify("HTTP/1.1 403 Forbidden\r\n", &peer));
  ASSERT_GE(lines.size(), 2u);
  // The text carries the configured address, while the connection itself still comes from
  // loopback.
  EXPECT_EQ(lines[1], "DSC: 10.9.9.9");
  EXPECT_EQ(peer, "127.0.0.1");
}

TEST(DiscoveryRequestText, ParsedTargetAndHost) {
  DiscoveryRequest r;
  ASSERT_TRUE(ParseDiscoveryRequest(Request("KV0022-SIM", "10.0.0.5"), &r));
  EXPECT_EQ(r.target, "KV0022-SIM");
  EXPECT_EQ(r.host, "10.0.0.5");
  // The first line has no target between the method and the version, and is refused although the
  // other lines are in order.
  EXPECT_FALSE(ParseDiscoveryRequest("DISCOVERY HTTP/1.1\r\nHOST: 1.2.3.4\r\nMX: 5\r\nSERVICE: DOLV/1.0\r\n", &r));
}

}  // namespace
