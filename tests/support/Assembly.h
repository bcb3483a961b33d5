// The game's screens wired and registered as the entry function does, with
// no rules controller: the tests see the events the screens post and feed
// them the events the rules would send.
#pragma once

#include <memory>

#include "app/Application.h"
#include "game/GameData.h"
#include "game/GameScreen.h"
#include "game/MainMenuScreen.h"
#include "game/ShopScreen.h"
#include "ui/GameOverScreen.h"

struct Assembly {
  Assembly() : app(new Application()), data(new GameData()), game(new GameScreen()) {
    game->SetGameData(data.get());
    data->soundOn = true;
    shop.data = data.get();
    mainMenu.data = data.get();
    app->AddScreen("SHOP", &shop);
    app->AddScreen("GAME", game.get());
    app->AddScreen("GAME_OVER", &gameOver);
    app->AddScreen("MAIN_MENU", &mainMenu);
    app->AddScreen("MESSAGE", &data->messageScreen);
    app->AddScreen("ANIMSCREEN", &data->transitionScreen);
  }

  Screen* Current() const { return app->currentScreen; }

  std::unique_ptr<Application> app;
  std::unique_ptr<GameData> data;
  std::unique_ptr<GameScreen> game;
  ShopScreen shop;
  GameOverScreen gameOver;
  MainMenuScreen mainMenu;
};
