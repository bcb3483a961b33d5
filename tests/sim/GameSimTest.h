// What the in-process game-sim tests share: a small game with the real main
// loop's shape, and a fixture that runs game-sim on it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "DeviceTest.h"
#include "TestFiles.h"
#include "platform/core.h"
#include "platform/sim/GameSim.h"

// The smallest game with the real main loop's shape: drain the queue, draw
// a frame whenever the clock has moved, sleep otherwise, end on WM_QUIT.
// Every message is noted with the virtual ms it was posted at.
class LoopGame {
 public:
  int operator()() {
    start = GetTickCount();
    GXOpenDisplay(support::CreateTestWindow(), GX_FULLSCREEN);
    uint32_t drawn = start - 1;
    for (;;) {
      MSG message;
      while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        messages.push_back(std::to_string(message.time - start) + " " +
                           std::to_string(message.message));
        if (message.message == WM_QUIT) return status;
        if (message.message == WM_KEYDOWN && message.wParam == VK_ESCAPE) return status;
      }
      uint32_t now = GetTickCount();
      if (now == drawn) {
        Sleep(1);
        continue;
      }
      if (auto* memory = static_cast<uint16_t*>(GXBeginDraw())) {
        std::copy(picture.begin(), picture.end(), memory);
        GXEndDraw();
      }
      drawn = now;
    }
  }

  int status = 0;
  uint32_t start = 0;
  std::vector<uint16_t> picture = std::vector<uint16_t>(240 * 320, 0);
  std::vector<std::string> messages;
};

struct Outcome {
  int status;
  std::string out;
  std::string err;
};

class GameSimTest : public ::testing::Test {
 protected:
  // Each test writes its files into a directory of its own.
  void SetUp() override { directory = support::TestDirectory("platform"); }
  void TearDown() override { platform::InstallBackend(nullptr); }

  std::string File(const std::string& name) const { return (directory / name).string(); }

  Outcome Run(const std::vector<std::string>& arguments, const std::string& script) {
    std::istringstream in(script);
    std::ostringstream out, err;
    int status = platform::sim::GameSimMain(arguments, in, out, err, std::ref(game));
    return {status, out.str(), err.str()};
  }

  std::filesystem::path directory;
  LoopGame game;
};
