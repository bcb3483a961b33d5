#include "AppTestSupport.h"

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>

#include "app/Log.h"

RecordingScreen::RecordingScreen(std::string name, std::vector<std::string>& journal)
    : name(std::move(name)), journal(journal) {}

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
  app = application;
  Note("Activate");
  return false;
}

void RecordingScreen::OnDeactivate() { Note("Deactivate"); }

// Tests run side by side in one directory: each keeps its log in its own.
void AppTest::SetUp() {
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  previousDirectory = std::filesystem::current_path();
  const std::filesystem::path own =
      previousDirectory / "app" / (std::string(test->test_suite_name()) + "." + test->name());
  std::filesystem::remove_all(own);
  std::filesystem::create_directories(own);
  std::filesystem::current_path(own);
  Install(sim::Options());
}

void AppTest::TearDown() {
  CloseLog();
  std::filesystem::current_path(previousDirectory);
  platform::InstallBackend(nullptr);
}

sim::Simulator& AppTest::Install(const sim::Options& options) {
  sim = new sim::Simulator(options);
  platform::InstallBackend(std::unique_ptr<platform::Backend>(sim));
  platform::SetTracing(true);
  return *sim;
}

std::string AppTest::ReadLog() const {
  std::ifstream file("log.txt", std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

namespace {

std::vector<std::string> Tokens(const std::string& text) {
  std::vector<std::string> tokens;
  std::istringstream stream(text);
  for (std::string token; stream >> token;) tokens.push_back(token);
  return tokens;
}

bool Matches(const Call& call, const platform::TraceEntry& entry) {
  if (entry.name != call.name) return false;
  if (!call.arguments) return true;
  const std::string window = std::to_string(reinterpret_cast<uintptr_t>(platform::GameWindow()));
  const std::vector<std::string> wanted = Tokens(call.arguments);
  const std::vector<std::string> actual = Tokens(entry.arguments);
  if (wanted.size() != actual.size()) return false;
  for (size_t i = 0; i < wanted.size(); ++i) {
    if (wanted[i] == "*") continue;
    if (actual[i] != (wanted[i] == "{window}" ? window : wanted[i])) return false;
  }
  return true;
}

std::string Describe(const Call& call) {
  return std::string(call.name) + " " + (call.arguments ? call.arguments : "...");
}

std::string Describe(const platform::TraceEntry& entry) { return entry.name + " " + entry.arguments; }

}  // namespace

void ExpectCalls(size_t from, const std::vector<Call>& expected) {
  const std::vector<platform::TraceEntry>& trace = platform::Trace();
  const size_t actual = trace.size() > from ? trace.size() - from : 0;
  for (size_t row = 0; row < std::max(actual, expected.size()); ++row) {
    SCOPED_TRACE(::testing::Message() << "row " << row);
    if (row >= expected.size()) {
      ADD_FAILURE() << "unexpected call " << Describe(trace[from + row]);
    } else if (row >= actual) {
      ADD_FAILURE() << "missing call " << Describe(expected[row]);
    } else if (!Matches(expected[row], trace[from + row])) {
      ADD_FAILURE() << "expected " << Describe(expected[row]) << "\n  actual "
                    << Describe(trace[from + row]);
    } else {
      continue;
    }
    ADD_FAILURE() << "the trace from entry " << from << " of:\n" << platform::FormatTrace();
    return;
  }
}

int CountCalls(size_t from, const std::string& name) {
  int count = 0;
  const std::vector<platform::TraceEntry>& trace = platform::Trace();
  for (size_t i = from; i < trace.size(); ++i) count += trace[i].name == name;
  return count;
}

size_t TraceMark() { return platform::Trace().size(); }

platform::InputEvent Key(platform::InputEvent::Kind kind, unsigned key) {
  platform::InputEvent event{};
  event.kind = kind;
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
