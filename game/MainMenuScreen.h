// The first screen: the main menu and its mode and difficulty sub-menus
// over a full-screen picture.
#pragma once

#include <string>

#include "app/Screen.h"
#include "gfx/Surface.h"
#include "ui/MenuListener.h"

class GameData;

class MainMenuScreen : public Screen, public MenuListener {
 public:
  MainMenuScreen();

  void Draw(Surface& frame) override;
  void Update(uint32_t tick) override;
  void OnKeyUp(int key) override;
  void OnStylusUp(int x, int y) override;
  bool OnActivate(Application* app) override;
  void OnMenuItem(std::wstring text) override;

  Application* app;
  Surface background;
  GameData* data;

 private:
  bool CanResume() const;
  void OpenMenu(const wchar_t* const* texts);
  void StartGame(int difficulty);
};
