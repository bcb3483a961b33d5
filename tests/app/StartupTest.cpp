// Start-up and teardown of the Application: the window, the shell, the
// display and the log they leave.
#include <fstream>
#include <memory>

#include "AppTestSupport.h"

namespace {

using platform::InputEvent;

// The value only has to be recognisable: it comes back as the 64 in the expected RegisterClassW
// and CreateWindowExW arguments.
const HINSTANCE kInstance = reinterpret_cast<HINSTANCE>(64);

TEST_F(AppTest, InitMakesTheWindowTakesTheScreenAndOpensTheDisplay) {
  RecordingScreen first("A", journal);
  auto app = std::make_unique<Application>();
  app->AddScreen("A", &first);
  // SetScreen activates the screen at once, before there is a window, so the journal's single "A
  // Activate" comes from here and not from Init.
  app->SetScreen("A");
  // The screen's own answer to OnActivate is false; Init answers its own.
  ASSERT_TRUE(app->Init(kInstance, SW_SHOW));
  // Mark 0 takes in the whole trace, so the Application's constructor is covered along with Init.
  // The search for a running copy has to come before the class is registered. SHFullScreen's 42 is
  // 2 + 8 + 32, the flags that hide the taskbar, the SIP button and the start icon; the 21 at
  // teardown is 1 + 4 + 16, their showing counterparts.
  ExpectCalls(0, {
                     {"GetTickCount", ""},
                     {"FindWindowW", "MyClass MyGame"},
                     {"GetStockObject", "0"},
                     {"RegisterClassW", "3 DefWindowProcW 0 0 64 0 0 * 0 MyClass"},
                     {"GetSystemMetrics", "0"},
                     {"GetSystemMetrics", "1"},
                     {"CreateWindowExW", "0 MyClass MyGame 268435456 0 0 240 320 0 0 64 0"},
                     {"SHFullScreen", "{window} 42"},
                     {"FindWindowW", "HHTaskbar 0"},
                     {"ShowWindow", "* 0"},
                     {"ShowWindow", "{window} 5"},
                     {"GetSystemMetrics", "0"},
                     {"GetSystemMetrics", "1"},
                     {"MoveWindow", "{window} 0 0 240 320 1"},
                     {"UpdateWindow", "{window}"},
                     {"GXOpenDisplay", "{window} 1"},
                     {"GXGetDisplayProperties", ""},
                     {"GXIsDisplayDRAMBuffer", ""},
                     {"GXOpenInput", ""},
                 });
  EXPECT_EQ(app->window, platform::GameWindow());
  EXPECT_EQ(app->instance, kInstance);
  ASSERT_NE(app->display, nullptr);
  const platform::ShellState shell = platform::Shell();
  // Joined by "or" under EXPECT_FALSE, so one part of the shell still showing is enough to fail.
  EXPECT_FALSE(shell.taskbarVisible || shell.taskbarButtons || shell.sipButton || shell.startIcon);
  EXPECT_TRUE(platform::GameDisplay().inputOpen);

  // Marked after Init, so that the list below holds the destructor's calls alone.
  const size_t teardown = TraceMark();
  app.reset();
  ExpectCalls(teardown, {
                            {"FindWindowW", "HHTaskbar 0"},
                            {"ShowWindow", "* 5"},
                            {"SHFullScreen", "{window} 21"},
                            {"GXCloseDisplay", ""},
                        });
  // Teardown does not deactivate the current screen: the journal gains nothing after the
  // activation.
  EXPECT_EQ(journal, std::vector<std::string>{"A Activate"});
}

TEST_F(AppTest, SecondCopyRaisesTheFirstAndMakesNothing) {
  platform::sim::Options options;
  options.otherCopy = true;
  Reinstall(options);
  Application app;
  EXPECT_FALSE(app.Init(kInstance, SW_SHOW));
  // The handle is left null in this list and checked on its own below, from the trace's last
  // entry; that works only while SetForegroundWindow is the last call Init makes.
  ExpectCalls(0, {
                     {"GetTickCount", ""},
                     {"FindWindowW", "MyClass MyGame"},
                     {"SetForegroundWindow", nullptr},
                 });
  // The other window's handle with its lowest bit set.
  EXPECT_EQ(std::stoull(platform::Trace().back().arguments) % 2, 1u);
  EXPECT_EQ(device->OtherCopyRaises(), 1);
  EXPECT_EQ(app.window, nullptr);
  EXPECT_EQ(app.display, nullptr);
}

// Every way a run can start ends with the shell shown again and the log
// holding exactly what that start-up wrote, in place of the one before it.
const char kEarlierLog[] = "an earlier run's log";

// One way to start: the faults the simulated device is given, then what Init, the log and the
// destructor must show for it.
struct StartupCase {
  const char* label;
  bool noWindow;
  bool noDisplay;
  bool otherCopy;
  // Also decides whether the loop is run. A display that fails to open still counts as success,
  // since the game goes on without it.
  bool initSucceeds;
  // Shows how far Init got before it returned.
  const char* lastInitCall;
  const char* log;
  // The destructor's calls in order. They undo only what was reached: without a window there is no
  // SHFullScreen and no GXCloseDisplay.
  std::vector<Call> teardown;
};

// The log strings run together where no newline is written: "InitInit Failed" is "Init" followed
// by "Init Failed".
const StartupCase kStartups[] = {
    {"normal", false, false, false, true, "GXOpenInput",
     "Init"
     "Opening display...\n"
     "Display properties:\n"
     "Screen Width:240\n"
     "Screen Height: 320\n"
     "BPP: 16\n"
     "Format: 160\n"
     "Standard display\n"
     "Main loop stopped",
     {{"FindWindowW", "HHTaskbar 0"},
      {"ShowWindow", "* 5"},
      {"SHFullScreen", "{window} 21"},
      {"GXCloseDisplay", ""}}},
    {"display fails", false, true, false, true, "GXOpenInput",
     "InitOpening display...\nError1002Main loop stopped",
     {{"FindWindowW", "HHTaskbar 0"},
      {"ShowWindow", "* 5"},
      {"SHFullScreen", "{window} 21"},
      {"GXCloseDisplay", ""}}},
    {"no window", true, false, false, false, "CreateWindowExW", "InitInit Failed",
     {{"FindWindowW", "HHTaskbar 0"}, {"ShowWindow", "* 5"}}},
    // The running copy's log is left alone: this copy says its own to the
    // device, which says it on stderr.
    {"second copy", false, false, true, false, "SetForegroundWindow", kEarlierLog,
     {{"FindWindowW", "HHTaskbar 0"},
      {"ShowWindow", "* 5"},
      {"OutputDebugStringW", "log.txt is the running copy's; this copy logged: InitInit Failed"}}},
};

TEST_F(AppTest, EveryStartLeavesItsLogAndRestoresTheShell) {
  for (const StartupCase& run : kStartups) {
    SCOPED_TRACE(run.label);
    platform::sim::Options options;
    options.noWindow = run.noWindow;
    options.noDisplay = run.noDisplay;
    options.otherCopy = run.otherCopy;
    // A new device for each row, so that its trace starts empty and the shell's state is not
    // carried over.
    Reinstall(options);
    // Planted anew for each row: a claimed log must replace this text whole, and the refused copy
    // must leave it as it is.
    std::ofstream("log.txt") << kEarlierLog;
    auto app = std::make_unique<Application>();
    ASSERT_EQ(app->Init(kInstance, SW_SHOW), run.initSucceeds);
    // Read before Run, which would add calls of its own to the end of the trace.
    EXPECT_EQ(platform::Trace().back().name, run.lastInitCall);
    if (run.initSucceeds) {
      // Queued ahead of Run, so the loop ends after its first pass.
      device->Queue(Happening(InputEvent::Quit));
      app->Run();
    }
    const size_t teardown = TraceMark();
    // The log is compared only after this, because the destructor still has work on it: the
    // refused copy reports its held-back text here.
    app.reset();
    ExpectCalls(teardown, run.teardown);
    EXPECT_EQ(ReadLog(), run.log);
    const platform::ShellState shell = platform::Shell();
    EXPECT_TRUE(shell.taskbarVisible && shell.taskbarButtons && shell.sipButton && shell.startIcon);
  }
}

}  // namespace
