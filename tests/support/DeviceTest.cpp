/*
 * Puts a new simulator in place as the platform's backend for each fixture test and takes it out
 * again afterwards.
 */
#include "DeviceTest.h"

#include <memory>

namespace support {

platform::sim::Simulator& InstallSimulator(const platform::sim::Options& options, Tracing tracing) {
  auto device = std::make_unique<platform::sim::Simulator>(options);
  // Taken before the move, which leaves `device` empty; the simulator itself stays where it is on
  // the heap.
  platform::sim::Simulator& installed = *device;
  platform::InstallBackend(std::move(device));
  platform::SetTracing(tracing == Tracing::On);
  return installed;
}

void DeviceTest::SetUp() { device = &InstallSimulator(); }

void DeviceTest::TearDown() { platform::InstallBackend(nullptr); }

void DeviceTest::Reinstall(const platform::sim::Options& options) {
  // The fixture's pointer has to follow, or it would still name the simulator just replaced.
  device = &InstallSimulator(options);
}

HWND CreateTestWindow() {
  WNDCLASSW windowClass = {0, DefWindowProcW, 0, 0, nullptr, nullptr,
                           nullptr, nullptr, nullptr, L"MyClass"};
  RegisterClassW(&windowClass);
  return CreateWindowExW(0, L"MyClass", L"MyGame", WS_VISIBLE, 0, 0, 240, 320, nullptr, nullptr,
                         nullptr, nullptr);
}

}  // namespace support
