// The device's power-on state and the backend it runs on.
#include <chrono>
#include <memory>
#include <thread>
#include <unistd.h>

#include "Core.h"

namespace platform {

uint32_t Backend::Ticks() {
  using namespace std::chrono;
  auto since = steady_clock::now().time_since_epoch();
  return static_cast<uint32_t>(duration_cast<milliseconds>(since).count());
}

void Backend::Sleep(uint32_t milliseconds) {
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

std::string Backend::ExecutablePath() {
  std::string path(4096, '\0');
  ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
  if (length <= 0 || static_cast<size_t>(length) >= path.size()) return {};
  path.resize(static_cast<size_t>(length));
  return path;
}

namespace {

// Every slot keeps the Backend default: a headless device that accepts
// everything and shows nothing.
class NullBackend : public Backend {};

std::unique_ptr<Backend>& Installed() {
  static std::unique_ptr<Backend> backend = std::make_unique<NullBackend>();
  return backend;
}

// Outside the State, because the State's constructor numbers its handles.
uintptr_t lastHandle = 0;

std::vector<void (*)()>& ResetHooks() {
  static std::vector<void (*)()> hooks;
  return hooks;
}

}  // namespace

namespace core {

State::State()
    : module(MakeHandle<HINSTANCE>()),
      taskbar(MakeHandle<HWND>()),
      otherCopy(MakeHandle<HWND>()),
      whiteBrush(MakeHandle<HGDIOBJ>()),
      displayMemory(kScreenWidth * kScreenHeight, 0) {
  windows.push_back({taskbar, L"HHTaskbar", L"", nullptr, true});
}

uintptr_t NewHandle() { return lastHandle += 2; }

State& Device() {
  static State state;
  return state;
}

Backend& Host() { return *Installed(); }

ResetHook::ResetHook(void (*reset)()) { ResetHooks().push_back(reset); }

void RunResetHooks() {
  for (auto reset : ResetHooks()) reset();
}

}  // namespace core

void InstallBackend(std::unique_ptr<Backend> backend) {
  Installed() = backend ? std::move(backend) : std::make_unique<NullBackend>();
  // The record exists before the numbering restarts, so the fresh one gets
  // the power-on handles.
  core::State& device = core::Device();
  lastHandle = 0;
  device = core::State();
  core::RunResetHooks();
}

Backend& CurrentBackend() { return core::Host(); }

}  // namespace platform
