// What the application tests share: a fresh simulated device per test, a
// directory of its own for "log.txt", screens that record their calls, and
// the comparison of the device-call trace with a table of expected calls.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/Application.h"
#include "app/Screen.h"
#include "gfx/Surface.h"
#include "platform/core.h"
#include "platform/sim.h"

// One expected device call. The arguments are compared token by token: "*"
// matches any one token and "{window}" the game window's handle. Null
// arguments are not compared.
struct Call {
  const char* name;
  const char* arguments;
};

// A screen that writes every call it gets into a journal it may share with
// other screens, so the order across screens shows. The hooks run after the
// call is written down.
class RecordingScreen : public Screen {
 public:
  RecordingScreen(std::string name, std::vector<std::string>& journal);

  void Draw(Surface& frame) override;
  void Update(uint32_t tick) override;
  void OnKeyDown(int key) override;
  void OnKeyUp(int key) override;
  void OnStylusMove(int x, int y) override;
  void OnStylusUp(int x, int y) override;
  void OnStylusDown(int x, int y) override;
  bool OnActivate(Application* app) override;
  void OnDeactivate() override;

  Application* app = nullptr;
  std::function<void(Surface&)> onDraw;
  std::function<void(uint32_t)> onUpdate;
  std::function<void(int)> onKeyDown;

 private:
  void Note(const std::string& call);
  std::string name;
  std::vector<std::string>& journal;
};

class AppTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A fresh simulated device, traced from power-on; replaces the one SetUp
  // installed.
  sim::Simulator& Install(const sim::Options& options);
  // The log this test's runs wrote ("" when there is none).
  std::string ReadLog() const;

  sim::Simulator* sim = nullptr;
  std::vector<std::string> journal;

 private:
  std::filesystem::path previousDirectory;
};

// The trace from entry `from` to its end against the table, row by row; on
// a mismatch the row, both calls and the whole trace are printed.
void ExpectCalls(size_t from, const std::vector<Call>& expected);
// How many traced calls from entry `from` on have this name.
int CountCalls(size_t from, const std::string& name);
// The trace length now: where the calls of the next action will start.
size_t TraceMark();

// The input events the tests queue.
platform::InputEvent Key(platform::InputEvent::Kind kind, unsigned key);
platform::InputEvent Stylus(platform::InputEvent::Kind kind, int x, int y);
platform::InputEvent Happening(platform::InputEvent::Kind kind);
