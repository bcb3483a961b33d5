#include "game/MainMenuScreen.h"

#include "app/Application.h"
#include "app/ResourcePath.h"
#include "events/EventManager.h"
#include "events/Events.h"
#include "game/GameData.h"

namespace {

const wchar_t* const kModeMenu[] = {L"Campaign", L"Survival", L"Time attack", nullptr};
const wchar_t* const kDifficultyMenu[] = {L"Easy", L"Medium", L"Hard", nullptr};

// Menu texts in the order of the values they choose, from 1.
int IndexIn(const wchar_t* const* texts, const std::wstring& text) {
  for (int i = 0; texts[i] != nullptr; ++i)
    if (text == texts[i]) return i + 1;
  return 0;
}

}  // namespace

MainMenuScreen::MainMenuScreen() : app(nullptr), data(nullptr) {
  background.Load(ResourcePath(L"menu.jpg").c_str());
}

void MainMenuScreen::Draw(Surface& frame) {
  background.Blit(frame, 0, 0);
  data->popupMenu.Draw(frame);
}

void MainMenuScreen::Update(uint32_t tick) { data->popupMenu.Update(tick); }

void MainMenuScreen::OnKeyUp(int) {
  if (app != nullptr) app->Quit();
}

void MainMenuScreen::OnStylusUp(int x, int y) { data->popupMenu.OnTap(x, y); }

bool MainMenuScreen::OnActivate(Application* app) {
  this->app = app;
  data->popupMenu.Open(this);
  if (CanResume()) data->popupMenu.AddItem(L"Resume");
  data->popupMenu.AddItem(L"New game");
  data->popupMenu.AddItem(data->soundOn ? L"Sound off" : L"Sound on");
  data->popupMenu.AddItem(L"Exit");
  return true;
}

// A game is in progress while the Earth stands, except a Time attack whose
// twenty seconds are over.
bool MainMenuScreen::CanResume() const {
  return data->player.health > 0 &&
         (data->mode != GameData::TimeAttack || data->elapsed < GameData::kTimeAttackLimit);
}

void MainMenuScreen::OpenMenu(const wchar_t* const* texts) {
  data->popupMenu.Open(this);
  for (int i = 0; texts[i] != nullptr; ++i) data->popupMenu.AddItem(texts[i]);
}

void MainMenuScreen::OnMenuItem(std::wstring text) {
  if (text == L"New game") {
    data->player.health = -1;
    OpenMenu(kModeMenu);
  } else if (text == L"Sound off" || text == L"Sound on") {
    data->soundOn = text == L"Sound on";
    OnActivate(app);
  } else if (text == L"Exit") {
    if (app != nullptr) app->Quit();
  } else if (int mode = IndexIn(kModeMenu, text)) {
    data->mode = mode;
    OpenMenu(kDifficultyMenu);
  } else if (int difficulty = IndexIn(kDifficultyMenu, text)) {
    StartGame(difficulty);
  } else if (text == L"Resume") {
    if (app != nullptr) app->SetScreen("GAME");
  }
}

// The switch comes first: the game screen's activation queues its Resume
// ahead of the NewGame, and its first Update delivers both in that order.
void MainMenuScreen::StartGame(int difficulty) {
  data->difficulty = difficulty;
  if (app != nullptr) app->SetScreen("GAME");
  EventManager::Instance()->Post(new NewGameEvent());
}
