// A freshly powered-on simulated device per test, with the call trace on,
// and the comparison of that trace with a const table of expected calls.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "platform/core.h"
#include "platform/sim.h"

namespace support {

// Installs a new simulator as the device's backend; the platform owns it.
sim::Simulator& InstallSimulator(const sim::Options& options = sim::Options());

class DeviceTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Powers the device on again with other options.
  void Reinstall(const sim::Options& options);

  sim::Simulator* device = nullptr;
};

// One expected device call; null arguments are not compared.
struct ExpectedCall {
  const char* name;
  const char* arguments;
};

// Compares the recorded calls from index `from` on whose names occur in the
// table (calls of other names are passed over) with the table, row by row.
// A mismatch names the row and prints the whole trace.
void ExpectCalls(const std::vector<ExpectedCall>& expected, size_t from = 0);

}  // namespace support
