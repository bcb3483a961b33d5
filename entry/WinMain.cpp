// The entry point: builds every long-lived object of the game, wires them
// together, runs the main loop and tears it all down in a fixed order.
#include <cstdlib>

#include "app/Application.h"
#include "app/ResourcePath.h"
#include "device.h"
#include "events/EventManager.h"
#include "game/GameData.h"
#include "game/GameLogic.h"
#include "game/GameScreen.h"
#include "game/MainMenuScreen.h"
#include "game/ShopScreen.h"
#include "ui/GameOverScreen.h"

namespace {

// The glyph order of "font.png": the digits end with 0, then the signs.
const wchar_t kSmallFontCharacters[] =
    L" ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz1234567890"
    L"!?\"'#$%&()[]{}_.,;:<>/*-+\\@|";
static_assert(sizeof(kSmallFontCharacters) / sizeof(wchar_t) - 1 == 91, "font.png holds 91 glyphs");

// The glyph order of "font_big.png": letters only.
const wchar_t kBigFontCharacters[] = L" ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
static_assert(sizeof(kBigFontCharacters) / sizeof(wchar_t) - 1 == 53,
              "font_big.png holds 53 glyphs");

void LoadFont(BitmapFont& font, const wchar_t* name, const wchar_t* characters, uint16_t colorKey) {
  font.Load(ResourcePath(name).c_str(), characters);
  font.SetColorKey(colorKey);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int showCommand) {
  Application* app = new Application();
  srand(GetTickCount());
  GameData* data = new GameData();
  // The rules subscribe first, so they see the shared event types first.
  GameLogic* logic = new GameLogic();
  GameScreen* gameScreen = new GameScreen();
  logic->SetGameData(data);
  gameScreen->SetGameData(data);
  data->soundOn = true;

  const uint16_t magenta = MakeColor(255, 0, 255);
  LoadFont(data->font, L"font.png", kSmallFontCharacters, magenta);
  LoadFont(data->bigFont, L"font_big.png", kBigFontCharacters, magenta);
  Surface menuLeft;
  Surface menuRight;
  menuLeft.Load(ResourcePath(L"menu_left.png").c_str());
  menuRight.Load(ResourcePath(L"menu_right.png").c_str());
  menuLeft.SetColorKey(magenta);
  menuRight.SetColorKey(magenta);
  data->popupMenu.SetAppearance(data->bigFont, menuLeft, menuRight);

  ShopScreen* shop = new ShopScreen();
  GameOverScreen* gameOver = new GameOverScreen();
  MainMenuScreen* mainMenu = new MainMenuScreen();
  // The screens' fonts share the glyphs of the one small font.
  gameOver->textFont.Assign(data->font);
  shop->data = data;
  shop->textFont.Assign(data->font);
  mainMenu->data = data;
  data->messageScreen.textFont.Assign(data->font);

  app->AddScreen("SHOP", shop);
  app->AddScreen("GAME", gameScreen);
  app->AddScreen("GAME_OVER", gameOver);
  app->AddScreen("MAIN_MENU", mainMenu);
  app->AddScreen("MESSAGE", &data->messageScreen);
  app->AddScreen("ANIMSCREEN", &data->transitionScreen);
  app->SetScreen("MAIN_MENU");

  if (app->Init(instance, showCommand)) app->Run();

  delete app;
  // The listeners go next: nothing may reach them once they are gone. This
  // and the other process-wide values are emptied, so that a later run in
  // this process starts as the first one did.
  EventManager::Instance()->Reset();
  GameScreen::lastExplosionSound = 0;
  ForgetResourceDirectory();
  delete gameOver;
  delete mainMenu;
  delete shop;
  delete gameScreen;
  delete logic;
  delete data;
  menuRight.Release();
  menuLeft.Release();
  return 0;
}
