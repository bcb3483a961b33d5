#include "DeviceTest.h"

#include <algorithm>
#include <memory>
#include <set>
#include <string>

namespace support {

sim::Simulator& InstallSimulator(const sim::Options& options) {
  auto device = std::make_unique<sim::Simulator>(options);
  sim::Simulator& installed = *device;
  platform::InstallBackend(std::move(device));
  platform::SetTracing(true);
  return installed;
}

void DeviceTest::SetUp() { device = &InstallSimulator(); }

void DeviceTest::TearDown() { platform::InstallBackend(nullptr); }

void DeviceTest::Reinstall(const sim::Options& options) { device = &InstallSimulator(options); }

namespace {

std::string Describe(const char* name, const char* arguments) {
  return std::string(name) + (arguments ? std::string(" ") + arguments : std::string(" *"));
}

}  // namespace

void ExpectCalls(const std::vector<ExpectedCall>& expected, size_t from) {
  std::set<std::string> names;
  for (const ExpectedCall& call : expected) names.insert(call.name);
  std::vector<const platform::TraceEntry*> actual;
  const auto& trace = platform::Trace();
  for (size_t i = from; i < trace.size(); ++i) {
    if (names.count(trace[i].name)) actual.push_back(&trace[i]);
  }
  bool same = true;
  for (size_t row = 0; row < std::max(expected.size(), actual.size()); ++row) {
    SCOPED_TRACE("row " + std::to_string(row));
    std::string want = row < expected.size()
                           ? Describe(expected[row].name, expected[row].arguments)
                           : "(no more calls)";
    std::string got = row < actual.size()
                          ? Describe(actual[row]->name.c_str(), actual[row]->arguments.c_str())
                          : "(no more calls)";
    bool match = row < expected.size() && row < actual.size() &&
                 expected[row].name == actual[row]->name &&
                 (!expected[row].arguments || expected[row].arguments == actual[row]->arguments);
    EXPECT_TRUE(match) << "expected: " << want << "\n  actual: " << got;
    same = same && match;
  }
  if (!same) ADD_FAILURE() << "the whole trace:\n" << platform::FormatTrace();
}

}  // namespace support
