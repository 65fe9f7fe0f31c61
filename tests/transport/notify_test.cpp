/*
 * Checks how a camera's NOTIFY text is parsed and how the listening window answers the peers that
 * send one. The parser is tested on strings alone. The window tests run
 * waitConnectableDeviceNotify on a second thread over a real loopback socket while the test thread
 * plays the cameras. The device list and the result belong to that thread until it is joined, so
 * they are read after the join.
 */
#include "notify.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>
#include <cstring>
#include <thread>

namespace {

using qln::ptpip::checkReceiveStr;
using qln::ptpip::NetworkDevice;

// Builds a complete notify from its three varying lines; the STATUS, MX and SERVICE lines stay
// fixed, so a row that uses it differs from a good one just in what it passes.
std::string Notify(const std::string& first, const std::string& dsc, const std::string& name) {
  return first + "\r\n" + dsc + "\r\n" + name + "\r\nSTATUS: idle\r\nMX: 5\r\nSERVICE: DOLV/1.0\r\n";
}

// The target is compared with its trailing space, as it stands after NOTIFY in the first line. A
// text for * is refused when the target is CAM01, even though its camera name is CAM01. Also
// refused are an empty name, an address part above 255, an empty MX and a missing SERVICE line.
// Bare line feeds and blank lines between the fields are accepted.
TEST(NotifyCheck, AcceptsOnlyCompleteNotifiesForTheTarget) {
  struct Row {
    std::string text;
    const char* target;
    bool valid;
  } rows[] = {
      {Notify("NOTIFY * HTTP/1.1", "DSC: 192.168.0.30", "CAMERANAME: KV-22"), "* ", true},
      {Notify("NOTIFY CAM01 HTTP/1.1", "DSC: 192.168.0.30", "CAMERANAME: CAM01"), "CAM01 ", true},
      {Notify("NOTIFY * HTTP/1.1", "DSC: 192.168.0.30", "CAMERANAME: CAM01"), "CAM01 ", false},
      {Notify("NOTIFY * HTTP/1.1", "DSC: 192.168.0.30", "CAMERANAME: "), "* ", false},
      {Notify("NOTIFY * HTTP/1.1", "DSC: 192.168.0.300", "CAMERANAME: X"), "* ", false},
      {Notify("NOTIFY * HTTP/1.1", "DSC: camera", "CAMERANAME: X"), "* ", false},
      {"NOTIFY * HTTP/1.1\r\nDSC: 192.168.0.30\r\nCAMERANAME: X\r\nX\r\nMX: 5\r\n", "* ", false},
      {"NOTIFY * HTTP/1.1\r\nDSC: 192.168.0.30\r\nCAMERANAME: X\r\nX\r\nMX: \r\nSERVICE: DOLV\r\n", "* ", false},
      {"\r\n\nNOTIFY * HTTP/1.1\n\nDSC: 10.0.0.2\nCAMERANAME: X\nX\nMX: 5\nSERVICE: DOLV1\n", "* ", true},
      {"", "* ", false},
  };
  for (const Row& r : rows) {
    NetworkDevice d;
    EXPECT_EQ(checkReceiveStr(r.text, r.target, d), r.valid) << r.text;
  }
  NetworkDevice d;
  ASSERT_TRUE(checkReceiveStr(Notify("NOTIFY * HTTP/1.1", "DSC: 192.168.0.30", "CAMERANAME: " + std::string(300, 'n')),
                              "* ", d));
  // inet_addr gives network byte order, so the parsed address is kept in that order too.
  EXPECT_EQ(d.address, inet_addr("192.168.0.30"));
  // A name of 300 characters is cut to 255 and the notify still counts as valid.
  EXPECT_EQ(std::string(d.name).size(), 255u);
}

// A listener on loopback with a free port.
struct Listener {
  int fd = -1;
  uint16_t port = 0;
  Listener() {
    fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::listen(fd, 16);
    // Port 0 was bound, so the system chose a free one; getsockname reads it back, in network byte
    // order.
    socklen_t n = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &n);
    port = ntohs(a.sin_port);
  }
  ~Listener() { ::close(fd); }
};

int ConnectTo(uint16_t port) {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = htons(port);
  ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
  return fd;
}

// Plays one camera: connects, sends the text with its closing zero byte, and returns what one read
// brings, or an empty string if nothing came.
std::string SendNotifyAndReadReply(uint16_t port, const std::string& text) {
  const int fd = ConnectTo(port);
  ::send(fd, text.c_str(), text.size() + 1, MSG_NOSIGNAL);
  // The buffer starts zeroed and the read leaves out its last byte, so the reply is terminated
  // whatever its length.
  char reply[64] = {};
  ::recv(fd, reply, sizeof reply - 1, 0);
  ::close(fd);
  return reply;
}

TEST(NotifyWindow, SilentPeersDoNotHoldUpAndOnlyTheAnnouncedPeerIsTaken) {
  Listener listener;
  qln::ptpip::NotifyWindow window;
  window.targetName = "* ";
  window.mode = 0x10;  // runs to its end
  window.lengthMs = 1500;
  qln::ptpip::NetworkDeviceList devices;
  int valid = -1;
  std::thread server([&] { valid = qln::ptpip::waitConnectableDeviceNotify(listener.fd, window, devices); });

  // Connected first and kept open through the window, so a server that waited for this peer's text
  // would not get to the two senders after it.
  const int silent = ConnectTo(listener.port);  // never writes
  const std::string spoofed =
      SendNotifyAndReadReply(listener.port, Notify("NOTIFY * HTTP/1.1", "DSC: 10.9.9.9", "CAMERANAME: EVIL"));
  const std::string genuine =
      SendNotifyAndReadReply(listener.port, Notify("NOTIFY * HTTP/1.1", "DSC: 127.0.0.1", "CAMERANAME: KV-22"));
  server.join();
  ::close(silent);

  EXPECT_EQ(spoofed, "HTTP/1.1 403 Forbidden\r\n");
  EXPECT_EQ(genuine, "HTTP/1.1 200 OK\r\n");
  // One of the three connections counted: the peer whose announced address is the one it connected
  // from.
  EXPECT_EQ(valid, 1);
  ASSERT_EQ(devices.size(), 1u);
  EXPECT_STREQ(devices[0].name, "KV-22");
  EXPECT_EQ(devices[0].newFlag, 1);
}

TEST(NotifyWindow, AppendMarksAKnownCameraInsteadOfAddingIt) {
  Listener listener;
  qln::ptpip::NotifyWindow window;
  window.targetName = "* ";
  window.mode = 0x20;
  window.targetCount = 1;  // stops after the first valid notify
  window.append = true;
  window.lengthMs = 3000;
  // The list already holds this camera, with the same address, name and interface kind as the
  // notify will bring, so the window has to recognise it. The size stays 1 and newFlag turns to 1.
  qln::ptpip::NetworkDeviceList devices(1);
  devices[0].address = inet_addr("127.0.0.1");
  std::strcpy(devices[0].name, "KV-22");
  devices[0].interfaceKind = window.interfaceKind;
  std::thread server([&] { qln::ptpip::waitConnectableDeviceNotify(listener.fd, window, devices); });
  SendNotifyAndReadReply(listener.port, Notify("NOTIFY * HTTP/1.1", "DSC: 127.0.0.1", "CAMERANAME: KV-22"));
  server.join();
  ASSERT_EQ(devices.size(), 1u);
  EXPECT_EQ(devices[0].newFlag, 1);
}

}  // namespace
