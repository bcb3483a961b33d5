// The host of the game: the window, the display, the registry of named
// screens and the main loop that routes input to the current one.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "app/Screen.h"
#include "device.h"

class Display;

class Application : public Screen {
 public:
  Application();
  ~Application() override;

  bool Init(HINSTANCE instance, int showCommand);
  void Run();
  void Quit();
  void AddScreen(const std::string& name, Screen* screen);
  void SetScreen(const std::string& name);
  void SetScreen(Screen* screen);
  Screen* GetScreen(const std::string& name) const;

  // Forwarded to the current screen.
  void Draw(Surface& frame) override;
  void Update(uint32_t tick) override;
  void OnKeyDown(int key) override;
  void OnKeyUp(int key) override;
  void OnStylusMove(int x, int y) override;
  void OnStylusUp(int x, int y) override;
  void OnStylusDown(int x, int y) override;
  void OnSuspend(uint32_t lastTick) override;

  HWND window;
  Display* display;
  bool quitRequested;
  HINSTANCE instance;
  int32_t nextFrameTick;
  int32_t frameInterval;
  Screen* currentScreen;
  std::map<std::string, Screen*> screens;
  // The tick handed to the last Update, for telling a stalled loop.
  uint32_t lastFrameTick;

 private:
  bool CreateMainWindow(HINSTANCE instance, int showCommand);
  void RegisterWindowClass(HINSTANCE instance);
  void DrainMessages();
  void HandleMessage(const MSG& message);
  void RunFrame();
  void RestoreShell();
};
