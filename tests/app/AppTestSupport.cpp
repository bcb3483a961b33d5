/*
 * Gives application tests screens that log their calls and a fixture that runs each test in a
 * directory of its own. Every callback appends one line to a journal that the caller owns and must
 * keep alive longer than the screen. Tests compare these lines as exact strings, so their wording
 * and order matter.
 */
#include "AppTestSupport.h"

#include "TestFiles.h"
#include "app/Log.h"

RecordingScreen::RecordingScreen(std::string name, std::vector<std::string>& journal)
    : name(std::move(name)), journal(journal) {}

// Screen "A" noting "KeyDown 65" adds "A KeyDown 65".
void RecordingScreen::Note(const std::string& call) { journal.push_back(name + " " + call); }

void RecordingScreen::Draw(Surface& frame) {
  Note("Draw");
  if (onDraw) onDraw(frame);
}

void RecordingScreen::Update(uint32_t tick) {
  Note("Update " + std::to_string(tick));
  if (onUpdate) onUpdate(tick);
}

void RecordingScreen::OnKeyDown(int key) {
  Note("KeyDown " + std::to_string(key));
  if (onKeyDown) onKeyDown(key);
}

void RecordingScreen::OnKeyUp(int key) { Note("KeyUp " + std::to_string(key)); }

void RecordingScreen::OnStylusMove(int x, int y) {
  Note("StylusMove " + std::to_string(x) + " " + std::to_string(y));
}

void RecordingScreen::OnStylusUp(int x, int y) {
  Note("StylusUp " + std::to_string(x) + " " + std::to_string(y));
}

void RecordingScreen::OnStylusDown(int x, int y) {
  Note("StylusDown " + std::to_string(x) + " " + std::to_string(y));
}

// Answers false: nothing may depend on a screen's answer.
bool RecordingScreen::OnActivate(Application* application) {
  // Stays set after OnDeactivate, which only notes the call.
  app = application;
  Note("Activate");
  return false;
}

void RecordingScreen::OnDeactivate() { Note("Deactivate"); }

void RecordingScreen::OnSuspend(uint32_t lastTick) { Note("Suspend " + std::to_string(lastTick)); }

// Tests run side by side in one directory: each keeps its log in its own.
void AppTest::SetUp() {
  previousDirectory = std::filesystem::current_path();
  std::filesystem::current_path(support::TestDirectory("app"));
  DeviceTest::SetUp();
}

void AppTest::TearDown() {
  // The log's state outlives a test, so it is closed before the next one begins.
  CloseLog();
  std::filesystem::current_path(previousDirectory);
  DeviceTest::TearDown();
}

// The relative name finds this test's log only between SetUp and TearDown.
std::string AppTest::ReadLog() const { return support::ReadFile("log.txt"); }

platform::InputEvent Key(platform::InputEvent::Kind kind, unsigned key) {
  // Zeroed, so the fields not set below hold no garbage.
  platform::InputEvent event{};
  event.kind = kind;
  // Passed on unmasked: 0x10041 reaches a screen as 65, its low 16 bits.
  event.key = key;
  return event;
}

platform::InputEvent Stylus(platform::InputEvent::Kind kind, int x, int y) {
  platform::InputEvent event{};
  event.kind = kind;
  event.x = x;
  event.y = y;
  return event;
}

platform::InputEvent Happening(platform::InputEvent::Kind kind) {
  platform::InputEvent event{};
  event.kind = kind;
  return event;
}
