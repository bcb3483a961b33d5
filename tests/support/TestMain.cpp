// Every test program's main: each test starts on a freshly powered-on
// simulated device (tracing off), so no test runs on what another left
// behind, and none waits in real time or lacks the image decoder because
// it forgot to install one.
#include <gtest/gtest.h>

#include "DeviceTest.h"

namespace {

class FreshDevice : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override {
    support::InstallSimulator(platform::sim::Options(), support::Tracing::Off);
  }
  void OnTestEnd(const ::testing::TestInfo&) override { platform::InstallBackend(nullptr); }
};

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new FreshDevice);
  return RUN_ALL_TESTS();
}
