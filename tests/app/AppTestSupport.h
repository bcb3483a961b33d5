// What the application tests share: a fresh simulated device per test, a
// directory of its own for "log.txt", screens that record their calls, and
// the trace checks of the support library, spoken of unqualified here.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "Calls.h"
#include "DeviceTest.h"
#include "app/Application.h"
#include "app/Screen.h"
#include "gfx/Surface.h"
#include "platform/core.h"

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
  void OnSuspend(uint32_t lastTick) override;

  Application* app = nullptr;
  std::function<void(Surface&)> onDraw;
  std::function<void(uint32_t)> onUpdate;
  std::function<void(int)> onKeyDown;

 private:
  void Note(const std::string& call);
  std::string name;
  std::vector<std::string>& journal;
};

class AppTest : public support::DeviceTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The log this test's runs wrote ("" when there is none).
  std::string ReadLog() const;

  std::vector<std::string> journal;

 private:
  std::filesystem::path previousDirectory;
};

using support::Call;
using support::CountCalls;
using support::ExpectCalls;
using support::TraceMark;

// The input events the tests queue.
platform::InputEvent Key(platform::InputEvent::Kind kind, unsigned key);
platform::InputEvent Stylus(platform::InputEvent::Kind kind, int x, int y);
platform::InputEvent Happening(platform::InputEvent::Kind kind);
