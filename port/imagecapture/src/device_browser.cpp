/*
 * Keeps a list of cameras in step with what the sources report and tells a delegate the
 * differences. start() forgets earlier scans and runs refresh(), which gathers the present
 * entries, drops devices no longer among them, adds new ones and then notifies. One mutex guards
 * the list, the mask and the scan cache; the delegate is called after it is released, so it may
 * call back into the browser.
 */
#include "port/imagecapture/device_browser.h"

#include <algorithm>

namespace port::ic {

DeviceBrowser::DeviceBrowser() : DeviceBrowser(default_sources()) {}

DeviceBrowser::DeviceBrowser(std::vector<std::unique_ptr<DeviceSource>> sources) : sources_(std::move(sources)) {}

DeviceBrowser::~DeviceBrowser() { stop(); }

uint32_t DeviceBrowser::browsedDeviceTypeMask() const {
  std::lock_guard<std::mutex> g(m_);
  return mask_;
}

void DeviceBrowser::setBrowsedDeviceTypeMask(uint32_t mask) {
  std::lock_guard<std::mutex> g(m_);
  mask_ = mask;
}

void DeviceBrowser::setDelegate(DeviceBrowserDelegate* delegate) {
  std::lock_guard<std::mutex> g(m_);
  delegate_ = delegate;
}

bool DeviceBrowser::isBrowsing() const {
  std::lock_guard<std::mutex> g(m_);
  return browsing_;
}

bool DeviceBrowser::wants_cameras() const {
  // Both bits are needed; without either, the next refresh() finds nothing present and removes
  // every device.
  return (mask_ & kDeviceTypeMaskCamera) && (mask_ & kDeviceLocationTypeMaskLocal);
}

void DeviceBrowser::start() {
  {
    std::lock_guard<std::mutex> g(m_);
    browsing_ = true;
    scanned_.assign(sources_.size(), false);
    last_scans_.assign(sources_.size(), {});
  }
  refresh();
}

void DeviceBrowser::stop() {
  std::lock_guard<std::mutex> g(m_);
  browsing_ = false;
  devices_.clear();
  scanned_.assign(sources_.size(), false);
  last_scans_.assign(sources_.size(), {});
}

void DeviceBrowser::refresh() {
  std::vector<std::shared_ptr<CameraDevice>> removed;
  std::vector<std::shared_ptr<CameraDevice>> added;
  DeviceBrowserDelegate* delegate = nullptr;
  {
    std::lock_guard<std::mutex> g(m_);
    if (!browsing_) return;
    delegate = delegate_;
    std::vector<std::pair<DeviceSource*, SourceEntry>> present;
    if (wants_cameras()) {
      for (std::size_t i = 0; i < sources_.size(); ++i) {
        // A source that reports no change is not scanned again: its last result is reused, as an
        // empty one would remove its devices. The first pass after start() scans without asking.
        if (!scanned_[i] || sources_[i]->changed()) {
          last_scans_[i] = sources_[i]->scan();
          scanned_[i] = true;
        }
        for (const auto& entry : last_scans_[i]) present.emplace_back(sources_[i].get(), entry);
      }
    }
    auto listed = [&](const CameraDevice& d) {
      // A lost device counts as absent even while its key is still listed.
      return !d.lost() && std::any_of(present.begin(), present.end(), [&](const auto& p) {
               return p.second.key == d.key();
             });
    };
    for (auto it = devices_.begin(); it != devices_.end();) {
      if (listed(**it)) {
        ++it;
      } else {
        removed.push_back(*it);
        it = devices_.erase(it);
      }
    }
    for (const auto& listed_entry : present) {
      // Named, not a structured binding: the lambdas below capture it, which clang's C++20 refuses.
      DeviceSource* source = listed_entry.first;
      const SourceEntry& entry = listed_entry.second;
      const bool known = std::any_of(devices_.begin(), devices_.end(), [&](const auto& d) {
        return d->key() == entry.key;
      });
      // A key removed in this pass is not added again in it: a lost camera that is still listed is
      // reported gone now and can return as a new object at the next refresh().
      const bool just_lost = std::any_of(removed.begin(), removed.end(), [&](const auto& d) {
        return d->key() == entry.key;
      });
      if (known) {
        for (auto& d : devices_)
          if (d->key() == entry.key) d->updateIdentity(entry.description);
      }
      if (known || just_lost) continue;
      added.push_back(std::make_shared<CameraDevice>(*source, entry.key, entry.description));
      devices_.push_back(added.back());
    }
  }
  if (!delegate) return;
  // The flag tells whether more of the same kind follow: three removals pass true, true, false,
  // whatever additions come after.
  for (std::size_t i = 0; i < removed.size(); ++i) delegate->didRemoveDevice(*this, removed[i], i + 1 < removed.size());
  for (std::size_t i = 0; i < added.size(); ++i) delegate->didAddDevice(*this, added[i], i + 1 < added.size());
}

}  // namespace port::ic
