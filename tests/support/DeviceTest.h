// A freshly powered-on simulated device: installed by hand, or per test by
// DeviceTest with the call trace on.
#pragma once

#include <gtest/gtest.h>

#include "platform/core.h"
#include "platform/sim.h"

namespace support {

// Whether the device records its calls from power-on.
enum class Tracing { Off, On };

// Installs a new simulator as the device's backend; the platform owns it.
platform::sim::Simulator& InstallSimulator(
    const platform::sim::Options& options = platform::sim::Options(),
    Tracing tracing = Tracing::On);

class DeviceTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Powers the device on again with other options.
  void Reinstall(const platform::sim::Options& options);

  platform::sim::Simulator* device = nullptr;
};

// Registers "MyClass" and makes a visible 240 x 320 "MyGame" window of it,
// with none of the game's changes to the shell.
HWND CreateTestWindow();

}  // namespace support
