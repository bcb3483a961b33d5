// The device's power-on state and the backend it runs on. Nothing here
// touches the host: a backend brings the clock, the sleep and the paths.
#include <memory>

#include "DeviceState.h"

namespace platform {

namespace {

// Every slot keeps the Backend default: a headless device that accepts
// everything, shows nothing and keeps a clock only Sleep moves.
class NullBackend : public Backend {};

std::unique_ptr<Backend>& Installed() {
  static std::unique_ptr<Backend> backend = std::make_unique<NullBackend>();
  return backend;
}

}  // namespace

namespace core {

State::State()
    : module(NextHandle<HINSTANCE>()),
      taskbar(NextHandle<HWND>()),
      otherCopy(NextHandle<HWND>()),
      whiteBrush(NextHandle<HGDIOBJ>()),
      displayMemory(kScreenWidth * kScreenHeight, 0) {
  windows.push_back({taskbar, L"HHTaskbar", L"", nullptr, true});
}

State& Device() {
  static State state;
  return state;
}

Backend& CurrentBackend() { return *Installed(); }

}  // namespace core

void InstallBackend(std::unique_ptr<Backend> backend) {
  Installed() = backend ? std::move(backend) : std::make_unique<NullBackend>();
  core::Device() = core::State();
}

}  // namespace platform
