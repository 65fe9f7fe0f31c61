// The PTP/IP front end against a small host of the test's own: the initialisation exchange, the
// containers of each transaction, the close request and every framing fault.
#include <gtest/gtest.h>

#include <functional>
#include <poll.h>

#include "sim/ptpip_server.h"
#include "ptpip_test_client.h"
#include "sim/ptp_codes.h"
#include "test_config.h"

namespace {

using namespace sim;
using simtest::GetU16;
using simtest::GetU32;
using simtest::PtpIpTestClient;
namespace op = ptp::op;

// Port 0 has the operating system pick an unused port, so the real number is known only after
// start(). Tests therefore connect to server.port() and not to a fixed number that another
// listener may hold.
PtpIpSettings FreePort() {
  PtpIpSettings s;
  s.port = 0;
  return s;
}

// poll() returns 0 only when the time runs out. Data, an end of stream and a socket error all make
// it non-zero, so a closed link counts as something arriving. Nothing is read here, so a late
// answer is still there for the next read_container().
bool NothingArrivesWithin(int fd, int ms) {
  pollfd p{fd, POLLIN, 0};
  return ::poll(&p, 1, ms) == 0;
}

class PtpIpTest : public ::testing::Test {
 protected:
  // A fatal failure in SetUp() makes gtest skip the test body, so no case goes on to connect to a
  // server that never started.
  void SetUp() override { ASSERT_TRUE(server.start()) << server.error(); }
  // A client that finished the handshake and opened a session.
  std::unique_ptr<PtpIpTestClient> session() {
    // EXPECT and not ASSERT, because gtest's fatal assertions need a function that returns void.
    // OpenSession uses transaction 1, so the first transact() a test makes on this client goes out
    // as 2.
    auto c = std::make_unique<PtpIpTestClient>(server.port());
    EXPECT_TRUE(c->handshake());
    EXPECT_EQ(c->transact(op::OpenSession, {1}).response.code, ptp::rc::OK);
    return c;
  }
  // Keep the camera declared above the server: the server's initialiser uses it, and members are
  // destroyed in reverse order, so the server is gone before the camera it works on.
  Camera camera{simtest::SmallCameraConfig(4 << 20)};
  PtpIpServer server{camera, FreePort()};
};

TEST_F(PtpIpTest, InitialisationIsAcknowledgedWithTheResponderId) {
  ASSERT_NE(server.port(), 0);
  PtpIpTestClient c(server.port());
  ASSERT_TRUE(c.send(PtpIpTestClient::InitRequest(qln::InitiatorId(), "studio-mac")));
  auto ack = c.read_packet();
  ASSERT_TRUE(ack);
  ASSERT_EQ(ack->size(), 68u);
  EXPECT_EQ(GetU32(ack->data()), 68u);
  EXPECT_EQ(GetU32(ack->data() + 4), 2u);
  const auto id = qln::ResponderId();
  // The identifier starts at offset 12, behind the length, the type and one more four-byte field.
  // The size was asserted first, so the comparison stays inside the packet.
  EXPECT_TRUE(std::equal(id.begin(), id.end(), ack->data() + 12));
  // The first transaction carries the id it was sent with.
  auto t = c.transact(op::GetDeviceInfo);
  ASSERT_TRUE(t.ok);
  ASSERT_TRUE(t.data);
  // No session was opened on this client, so GetDeviceInfo is its transaction 1 and still has to
  // be answered with data and OK. Both containers must repeat that id.
  EXPECT_EQ(t.data->tid, 1u);
  EXPECT_EQ(t.data->code, op::GetDeviceInfo);
  EXPECT_EQ(t.response.tid, 1u);
  EXPECT_EQ(t.response.code, ptp::rc::OK);
  const auto records = server.init_records();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_TRUE(records[0].initiator_id_ok);
  EXPECT_EQ(records[0].host_name, "studio-mac");
  EXPECT_EQ(records[0].host_address, 0x7F000001u);
}

// One row a handshake fault: what the camera is set to, and the answers a host sees in turn.
struct InitRow {
  const char* name;
  InitFaults faults;
  qln::PtpIpIdentifier initiator;
  int requests;                                       // init requests the host sends
  // Gets one entry for each request sent, in order, so a row may index up to requests - 1. An
  // entry is empty when no whole packet came before the client's timeout.
  std::function<void(const std::vector<std::optional<std::vector<uint8_t>>>&)> check;
};

// Twelve bytes, little-endian: length, type 5, reason. For 0x2019 that is 0C 00 00 00, 05 00 00
// 00, 19 20 00 00. Comparing an empty answer with it gives false, so a missing reply fails the row
// as well.
std::vector<uint8_t> FailAnswer(uint32_t code) {
  std::vector<uint8_t> v;
  simtest::PutU32(v, 12);
  simtest::PutU32(v, 5);
  simtest::PutU32(v, code);
  return v;
}
// The order of the tests matters: presence and size come first, so the type and the identifier are
// read only from a packet long enough to hold them.
bool IsAck(const std::optional<std::vector<uint8_t>>& a, const qln::PtpIpIdentifier& id) {
  return a && a->size() == 68 && GetU32(a->data() + 4) == 2 && std::equal(id.begin(), id.end(), a->data() + 12);
}

TEST_F(PtpIpTest, HandshakeFaults) {
  qln::PtpIpIdentifier stranger{};
  stranger.fill(0x11);
  // InitFaults is filled by position: a number of busy answers, busy without end, another fail
  // code, a wrong identifier, silence. Reordering its fields would change the rows without a
  // compile error wherever the types still convert.
  const InitRow rows[] = {
      {"three busy answers, then the ack", InitFaults{3, false, 0, false, false}, qln::InitiatorId(), 4,
       [](const auto& a) {
         for (int i = 0; i < 3; ++i) EXPECT_EQ(a[i], FailAnswer(0x2019));
         EXPECT_TRUE(IsAck(a[3], qln::ResponderId()));
       }},
      {"busy forever", InitFaults{0, true, 0, false, false}, qln::InitiatorId(), 6,
       [](const auto& a) {
         for (const auto& x : a) EXPECT_EQ(x, FailAnswer(0x2019));
       }},
      {"another fail answer", InitFaults{0, false, 0x201E, false, false}, qln::InitiatorId(), 1,
       [](const auto& a) { EXPECT_EQ(a[0], FailAnswer(0x201E)); }},
      {"wrong responder identifier", InitFaults{0, false, 0, true, false}, qln::InitiatorId(), 1,
       [](const auto& a) {
         // The size is still that of a normal ack, so IsAck() can be false only because of the
         // type or the identifier.
         ASSERT_TRUE(a[0]);
         EXPECT_EQ(a[0]->size(), 68u);
         EXPECT_FALSE(IsAck(a[0], qln::ResponderId()));
       }},
      {"silence", InitFaults{0, false, 0, false, true}, qln::InitiatorId(), 1,
       [](const auto& a) { EXPECT_FALSE(a[0]); }},
      {"unknown initiator", InitFaults{}, stranger, 1, [](const auto& a) { EXPECT_EQ(a[0], FailAnswer(0x2002)); }},
  };
  for (const InitRow& row : rows) {
    SCOPED_TRACE(row.name);
    camera.set_init_faults(row.faults);
    // The silence row waits out the whole receive timeout, so 300 ms replaces the default two
    // seconds.
    PtpIpTestClient c(server.port(), 300);
    std::vector<std::optional<std::vector<uint8_t>>> answers;
    for (int i = 0; i < row.requests; ++i) {
      // The repeats go over one connection: a busy answer must leave it open, or the fourth
      // request of the first row could not get its ack.
      c.send(PtpIpTestClient::InitRequest(row.initiator));
      answers.push_back(c.read_packet());
    }
    row.check(answers);
  }
  // After the faults are cleared a fresh connection is served.
  camera.clear_faults();
  PtpIpTestClient ok(server.port());
  EXPECT_TRUE(ok.handshake());
}

TEST_F(PtpIpTest, MalformedInitRequestEndsTheConnection) {
  PtpIpTestClient c(server.port());
  std::vector<uint8_t> bad;
  // The header announces 40 bytes where a well-formed request has 82, and only these 8 are sent.
  // The close must come before the client's receive timeout, since peer_closed() is false for a
  // read that timed out.
  simtest::PutU32(bad, 40);
  simtest::PutU32(bad, 1);
  c.send(bad);
  EXPECT_TRUE(c.peer_closed());
}

TEST_F(PtpIpTest, DataBothWaysAndTheLargeObject) {
  auto c = session();
  // In this direction the host sends the data container, so only a response comes back and
  // set.data stays empty. The bytes are little-endian: 0x20 + 0x03 * 256 = 800.
  auto set = c->transact(op::SetDevicePropValue, {0x5007}, std::vector<uint8_t>{0x20, 0x03});  // 800
  EXPECT_EQ(set.response.code, ptp::rc::OK);
  EXPECT_FALSE(set.data);
  EXPECT_EQ(camera.property_value(0x5007), PropValue(int64_t{800}));
  auto get = c->transact(op::GetDevicePropValue, {0x5007});
  ASSERT_TRUE(get.data);
  EXPECT_EQ(get.data->payload, (std::vector<uint8_t>{0x20, 0x03}));

  auto big = c->transact(op::GetObject, {camera.big_object_handle()});
  ASSERT_TRUE(big.ok);
  ASSERT_TRUE(big.data);
  ASSERT_EQ(big.data->payload.size(), 4u << 20);
  // Samples about 4200 of the 4194304 bytes. As 997 is odd, the samples drift through every offset
  // of power-of-two blocks, so a chunk that is shifted, repeated or dropped shows up.
  for (size_t i = 0; i < big.data->payload.size(); i += 997) ASSERT_EQ(big.data->payload[i], PatternByte(i)) << i;
  EXPECT_EQ(big.response.code, ptp::rc::OK);

  // The count comes back as a response parameter, not in a data container.
  auto num = c->transact(op::GetNumObjects, {ptp::kAllStorages, 0});
  EXPECT_EQ(num.response.params().size(), 1u);
  EXPECT_EQ(c->transact(0x9999).response.code, ptp::rc::OperationNotSupported);
}

TEST_F(PtpIpTest, HostCloseRequestEndsTheLinkAndSessionsFollowInSequence) {
  {
    auto c = session();
    c->send_close_request();
    // Waiting for the end of stream shows that the server has acted on the request before its
    // counter is read below.
    EXPECT_TRUE(c->peer_closed());
  }
  EXPECT_EQ(server.close_requests_received(), 1u);
  for (int i = 0; i < 2; ++i) {
    auto c = session();  // the camera forgot the session of the previous link: OpenSession succeeds again
    EXPECT_EQ(c->transact(op::GetStorageIDs).response.code, ptp::rc::OK);
  }
  // One connection from the block above and two from the loop.
  EXPECT_EQ(server.connections(), 3u);
}

// One row a transaction fault, carried out by the front end or the core.
struct OperationRow {
  const char* name;
  // Filled by position: kind, operation, an amount whose meaning depends on the kind, and how many
  // times it strikes. The amount is milliseconds for LateAnswer, answers for StaleAnswers, bytes
  // for Oversize and DropInData, parameters for ExtraParams.
  OperationFault fault;
  std::vector<uint32_t> params;
  std::function<void(PtpIpTestClient&, uint16_t code, const std::vector<uint32_t>& params)> check;
};

TEST_F(PtpIpTest, TransactionFaults) {
  const uint32_t big = camera.big_object_handle();
  const OperationRow rows[] = {
      {"silence", {OperationFaultKind::Silence, op::GetStorageIDs, 0, 1}, {},
       [](PtpIpTestClient& c, uint16_t code, const auto& p) {
         // Sent by hand because transact() would block waiting for the answer. Id 100 is far from
         // the 1 that session() used, so it cannot be mistaken for an earlier transaction.
         c.send_command(code, 100, p);
         EXPECT_TRUE(NothingArrivesWithin(c.fd(), 150));
       }},
      {"late answer", {OperationFaultKind::LateAnswer, op::GetStorageIDs, 300, 1}, {},
       [](PtpIpTestClient& c, uint16_t code, const auto& p) {
         c.send_command(code, 100, p);
         // The answer is held for 300 ms: the first 150 ms must be quiet, and the reads below have
         // the client's two seconds to see it arrive.
         EXPECT_TRUE(NothingArrivesWithin(c.fd(), 150));
         auto data = c.read_container();
         ASSERT_TRUE(data);
         EXPECT_EQ(data->type, 2);
         auto response = c.read_container();
         ASSERT_TRUE(response);
         EXPECT_EQ(response->code, ptp::rc::OK);
         EXPECT_EQ(response->tid, 100u);
       }},
      {"stale answers ahead of the answer", {OperationFaultKind::StaleAnswers, op::GetNumObjects, 2, 1},
       {ptp::kAllStorages, 0},
       [](PtpIpTestClient& c, uint16_t code, const auto& p) {
         c.send_command(code, 100, p);
         // Two responses with the id before the current one, then the real one. A host that takes
         // the first response without comparing ids would accept the wrong answer.
         for (uint32_t tid : {99u, 99u, 100u}) {
           auto response = c.read_container();
           ASSERT_TRUE(response);
           EXPECT_EQ(response->type, 3);
           EXPECT_EQ(response->tid, tid);
         }
       }},
      {"oversize data container", {OperationFaultKind::Oversize, op::GetStorageIDs, 64, 1}, {},
       [](PtpIpTestClient& c, uint16_t code, const auto& p) {
         auto t = c.transact(code, p);
         ASSERT_TRUE(t.data);
         // The regular list is a four-byte count and two four-byte ids, 12 bytes; 64 more follow,
         // so the payload is 76 bytes. The container's length covers them all, so framing holds
         // and the response is still found.
         EXPECT_EQ(t.data->payload.size(), 4u + 2 * 4 + 64);
         EXPECT_EQ(t.response.code, ptp::rc::OK);
       }},
      {"extra response parameters", {OperationFaultKind::ExtraParams, op::GetNumObjects, 3, 1}, {ptp::kAllStorages, 0},
       [](PtpIpTestClient& c, uint16_t code, const auto& p) {
         auto t = c.transact(code, p);
         // The one regular parameter and three more make four, so the length is 12 + 4 * 4 = 28.
         EXPECT_EQ(t.response.params().size(), 4u);
         EXPECT_EQ(t.response.length, 12u + 16);
       }},
      {"close request in place of the response", {OperationFaultKind::CloseRequest, op::GetNumObjects, 0, 1},
       {ptp::kAllStorages, 0},
       [](PtpIpTestClient& c, uint16_t code, const auto& p) {
         c.send_command(code, 100, p);
         auto r = c.read_packet();
         ASSERT_TRUE(r);
         EXPECT_EQ(*r, (std::vector<uint8_t>{8, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}));
         EXPECT_TRUE(c.peer_closed());
       }},
      {"connection dropped in the data phase", {OperationFaultKind::DropInData, op::GetObject, 100000, 1}, {big},
       [](PtpIpTestClient& c, uint16_t code, const auto& p) {
         c.send_command(code, 100, p);
         uint8_t head[12];
         ASSERT_TRUE(c.read_exact(head, 12));
         // The header still promises the whole object, 4194316 bytes, but only 100000 bytes of
         // payload follow. Hence read_exact() in pieces: read_packet() would wait for the full
         // length and return nothing.
         EXPECT_EQ(GetU32(head), 12u + (4u << 20));
         EXPECT_EQ(GetU16(head + 4), 2);
         std::vector<uint8_t> body(100000);
         ASSERT_TRUE(c.read_exact(body.data(), body.size()));
         EXPECT_EQ(body[99999], PatternByte(99999));
         EXPECT_TRUE(c.peer_closed());
       }},
      {"busy answers twice", {OperationFaultKind::Busy, op::GetStorageIDs, 0, 2}, {},
       [](PtpIpTestClient& c, uint16_t code, const auto& p) {
         EXPECT_EQ(c.transact(code, p).response.code, ptp::rc::DeviceBusy);
         EXPECT_EQ(c.transact(code, p).response.code, ptp::rc::DeviceBusy);
         // The fault was set to strike twice, so the third identical request must go through.
         EXPECT_EQ(c.transact(code, p).response.code, ptp::rc::OK);
       }},
      {"hostile counts", {OperationFaultKind::HostileCounts, op::GetObjectHandles, 0, 1}, {ptp::kAllStorages, 0},
       [](PtpIpTestClient& c, uint16_t code, const auto& p) {
         auto t = c.transact(code, p);
         ASSERT_TRUE(t.data);
         // The claimed count exceeds even the payload's size in bytes, so that many four-byte
         // handles cannot be there. A host must check the count against the data before it
         // reserves or reads.
         EXPECT_GT(GetU32(t.data->payload.data()), t.data->payload.size());
       }},
      {"hostile strings", {OperationFaultKind::HostileStrings, op::GetObjectInfo, 0, 1}, {big},
       [](PtpIpTestClient& c, uint16_t code, const auto& p) {
         auto t = c.transact(code, p);
         ASSERT_TRUE(t.data);
         EXPECT_EQ(t.data->payload.at(52), 255);  // the file name claims 255 units
         // Offset 52 holds the unit count, so the characters start at 53, and 255 two-byte units
         // would need 53 + 510 = 563 bytes. The payload ends before that.
         EXPECT_LT(t.data->payload.size(), 53u + 2 * 255);
       }},
  };
  for (const OperationRow& row : rows) {
    SCOPED_TRACE(row.name);
    auto c = session();
    // Added only after session() is through, so the handshake and OpenSession run undisturbed and
    // the fault meets the row's own request.
    camera.add_fault(row.fault);
    row.check(*c, row.fault.operation, row.params);
    // No fault is left over, and a fresh link is served normally.
    camera.clear_faults();
    // Closes the old connection before the next one opens, so the new session does not overlap
    // with it.
    c.reset();
    auto next = session();
    auto t = next->transact(op::GetStorageIDs);
    EXPECT_EQ(t.response.code, ptp::rc::OK);
    EXPECT_EQ(t.response.tid, 2u);
  }
}

TEST_F(PtpIpTest, OversizedHostContainerIsRefused) {
  auto c = session();
  std::vector<uint8_t> huge;
  // The length is 12 + 24 = 36, and all 36 bytes are really sent below, so the refusal is due to
  // the size and not to a container cut short.
  simtest::PutU32(huge, 12 + 4 * 6);  // six parameters: more than a command may carry
  simtest::PutU16(huge, 1);
  simtest::PutU16(huge, op::GetStorageIDs);
  simtest::PutU32(huge, 9);
  huge.resize(12 + 24);
  c->send(huge);
  EXPECT_TRUE(c->peer_closed());
  EXPECT_GE(server.protocol_errors(), 1u);
}

TEST_F(PtpIpTest, StopsWhileAHostHoldsTheConnectionAndSendsTheCloseRequest) {
  auto c = session();
  // The client is still connected and reads only after stop() has returned; the close request has
  // to come out of the stream ahead of its end.
  server.stop();
  auto close = c->read_packet();
  ASSERT_TRUE(close);
  EXPECT_EQ(*close, (std::vector<uint8_t>{8, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}));
  EXPECT_TRUE(c->peer_closed());
}

}  // namespace
