#pragma once
// ZAMOAPI.bundle with one family's module against the simulated camera of that family, chosen by
// the model name the model list gives the family: the suite's parameter is a row naming the family
// and the link.
#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "front_camera_fixture.h"
#include "sim/families/family_models.h"

inline constexpr long kNoModuleFunction = 0x1013;  // SDK error 73: the module has no row for the code

// The parameter a family suite's row starts with.
struct FamilyLink {
  const char* family;
  Link link = Link::Network;
};

template <class Row>
class FamilyCameraTest : public FrontCameraFixture<Row> {
 protected:
  Link TheLink() const override { return static_cast<const FamilyLink&>(this->GetParam()).link; }
  std::string Family() const override { return static_cast<const FamilyLink&>(this->GetParam()).family; }
  void Configure(sim::CameraConfig& config) override {
    const int number = std::stoi(Family().substr(2));
    sim::families::AddFamilyProperties(config, number);
    sim::families::OfferFamilyImageSizes(config, number);
  }
};

// The property codes the camera was asked to read, taken by the test between steps; the front's
// polling reads go in too, so a test looks for a code, not at the whole set.
class PropertyReads {
 public:
  static std::shared_ptr<PropertyReads> Install(sim::Camera& camera) {
    auto self = std::make_shared<PropertyReads>();
    sim::OperationSpec read = *camera.operation(sim::ptp::op::GetDevicePropValue);
    read.handler = [self, inner = read.handler](sim::OperationContext& ctx) {
      self->Add(static_cast<uint16_t>(ctx.param(0)));
      return inner(ctx);
    };
    camera.set_operation(sim::ptp::op::GetDevicePropValue, read);
    return self;
  }
  std::set<uint16_t> Take() {
    std::lock_guard lock(m_);
    return std::exchange(codes_, {});
  }

 private:
  void Add(uint16_t code) {
    std::lock_guard lock(m_);
    codes_.insert(code);
  }
  std::mutex m_;
  std::set<uint16_t> codes_;
};

// The property writes sent to the camera, accepted or not, with their size on the wire.
class PropertyWrites {
 public:
  struct Write {
    uint16_t code;
    size_t bytes;
    int64_t value;  // the little-endian number in the first eight bytes
    bool operator==(const Write&) const = default;
  };
  static std::shared_ptr<PropertyWrites> Install(sim::Camera& camera) {
    auto self = std::make_shared<PropertyWrites>();
    sim::OperationSpec write = *camera.operation(sim::ptp::op::SetDevicePropValue);
    write.handler = [self, inner = write.handler](sim::OperationContext& ctx) {
      int64_t value = 0;
      if (!ctx.request.data.empty())
        std::memcpy(&value, ctx.request.data.data(), std::min<size_t>(ctx.request.data.size(), sizeof value));
      self->Add({static_cast<uint16_t>(ctx.param(0)), ctx.request.data.size(), value});
      return inner(ctx);
    };
    camera.set_operation(sim::ptp::op::SetDevicePropValue, write);
    return self;
  }
  std::vector<Write> Take() {
    std::lock_guard lock(m_);
    return std::exchange(writes_, {});
  }

 private:
  void Add(Write w) {
    std::lock_guard lock(m_);
    writes_.push_back(w);
  }
  std::mutex m_;
  std::vector<Write> writes_;
};
inline std::ostream& operator<<(std::ostream& o, const PropertyWrites::Write& w) {
  return o << std::hex << "{0x" << w.code << std::dec << ", " << w.bytes << " bytes, " << w.value << "}";
}

inline void PrintFamilyLink(const FamilyLink& row, std::ostream* os) {
  *os << row.family << (row.link == Link::Network ? " on PTP/IP" : " on USB");
}
inline void PrintTo(const FamilyLink& row, std::ostream* os) { PrintFamilyLink(row, os); }

template <class Row>
std::string FamilyRowName(const ::testing::TestParamInfo<Row>& info) {
  const FamilyLink& row = info.param;
  return std::string(row.family) + (row.link == Link::Network ? "" : "Usb");
}
