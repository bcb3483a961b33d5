// The interface of every screen and of the Application. Every default does
// nothing, except that OnActivate answers true.
#pragma once

#include <cstdint>

class Application;
class Surface;

class Screen {
 public:
  virtual void Draw(Surface& frame);
  virtual void Update(uint32_t tick);
  virtual void OnKeyDown(int key);
  virtual void OnKeyUp(int key);
  virtual void OnStylusMove(int x, int y);
  virtual void OnStylusUp(int x, int y);
  virtual void OnStylusDown(int x, int y);
  virtual bool OnActivate(Application* app);
  virtual void OnDeactivate();
  virtual void OnReserved();
  // The player stopped seeing the screen (the window left the foreground,
  // or no frame ran for a long while); `lastTick` is the tick of the last
  // Update that ran.
  virtual void OnSuspend(uint32_t lastTick);
  virtual ~Screen();
};
