#pragma once
// The simulated camera on loopback (PTP/IP and discovery on free ports) and QLNPTPIP.dylib loaded
// by path, with the transport's settings pointed at the simulator.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "qln_library.h"
#include "sim/camera.h"
#include "sim/discovery_responder.h"
#include "free_port.h"
#include "sim/ptpip_server.h"

namespace qln_test {

inline constexpr uint32_t kTimeout = 5000;

// A port nobody listens on at the moment (the kernel's choice for port 0).
inline uint16_t FreePort(int type) { return sim::FreeLoopbackPort(type); }

inline std::string LibraryPath() { return std::string(CAPDECK_RESOURCES) + "/QLNPTPIP.dylib"; }

class SimCameraTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("CAPDECK_DISCOVERY_INTERFACES", "lo", 1);
    ::setenv("CAPDECK_NOTIFY_WINDOW_MS", "2000", 1);
    // A port nobody answers on, until the discovery responder has bound its own.
    ::setenv("CAPDECK_DISCOVERY_PORT", std::to_string(FreePort(SOCK_DGRAM)).c_str(), 1);
    ::setenv("CAPDECK_NOTIFY_PORT", std::to_string(FreePort(SOCK_STREAM)).c_str(), 1);
    camera = std::make_unique<sim::Camera>();
    sim::PtpIpSettings ptpip;
    ptpip.port = 0;
    server = std::make_unique<sim::PtpIpServer>(*camera, ptpip);
    ASSERT_TRUE(server->start()) << server->error();
    ::setenv("CAPDECK_PTPIP_PORT", std::to_string(server->port()).c_str(), 1);
    discovery = std::make_unique<sim::DiscoveryResponder>(*camera, sim::FreePortDiscoverySettings());
    ASSERT_TRUE(discovery->start()) << discovery->error();
    ::setenv("CAPDECK_DISCOVERY_PORT", std::to_string(discovery->port()).c_str(), 1);
    lib = std::make_unique<QlnLibrary>(LibraryPath());
    ASSERT_TRUE(lib->loaded()) << lib->error();
  }

  void TearDown() override {
    if (lib && lib->loaded()) lib->QLN_Exit();
    lib.reset();
    if (discovery) discovery->stop();
    if (server) server->stop();
  }

  // QLN_Init and an address-list enumeration of 127.0.0.1: the simulator's device handle.
  const void* InitAndFind() {
    if (lib->QLN_Init(nullptr) != 0) return nullptr;
    _QLN_WIFI_ENUM request{};
    request.addressList = address_list;
    request.enumModeFlags = QLN_ENUM_MODE_ADDRESS_LIST;
    const void* devices[4] = {};
    if (lib->QLN_EnumDevice(&request, sizeof request, devices, 4) < 1) return nullptr;
    return devices[0];
  }

  // A listed camera with an open connection and PTP session.
  const void* OpenSession(const void* device) {
    const void* session = lib->QLN_Open(device);
    if (session && lib->QLN_PTP_OpenSession(session, kTimeout) != 0) return nullptr;
    return session;
  }

  char address_list[16] = "127.0.0.1";
  std::unique_ptr<sim::Camera> camera;
  std::unique_ptr<sim::PtpIpServer> server;
  std::unique_ptr<sim::DiscoveryResponder> discovery;
  std::unique_ptr<QlnLibrary> lib;
};

}  // namespace qln_test
