// The registry of named screens and the switch between them.
#include "AppTestSupport.h"

namespace {

TEST_F(AppTest, SetScreenDeactivatesTheCurrentAndActivatesTheNext) {
  RecordingScreen a("A", journal), b("B", journal), c("C", journal);
  Application app;
  app.AddScreen("A", &a);
  app.AddScreen("B", &b);
  app.AddScreen("EMPTY", nullptr);
  app.SetScreen("A");
  app.SetScreen("B");
  app.SetScreen("B");        // the current one: deactivated and activated again
  app.SetScreen("NOWHERE");  // unknown: nothing happens
  app.SetScreen("EMPTY");    // registered without a screen: refused alike
  EXPECT_EQ(app.currentScreen, &b);
  app.SetScreen(&c);  // by pointer, registered or not
  app.SetScreen(nullptr);
  EXPECT_EQ(app.currentScreen, &c);
  EXPECT_EQ(journal, (std::vector<std::string>{"A Activate", "A Deactivate", "B Activate",
                                               "B Deactivate", "B Activate", "B Deactivate",
                                               "C Activate"}));
  EXPECT_EQ(c.app, &app);
}

TEST_F(AppTest, AddScreenUnderAKnownNameReplacesTheScreen) {
  RecordingScreen first("FIRST", journal), later("LATER", journal);
  Application app;
  app.AddScreen("MAIN_MENU", &first);
  app.AddScreen("MAIN_MENU", &later);
  EXPECT_EQ(app.GetScreen("MAIN_MENU"), &later);
  EXPECT_EQ(app.GetScreen("GAME"), nullptr);
  app.SetScreen("MAIN_MENU");
  EXPECT_EQ(journal, std::vector<std::string>{"LATER Activate"});
}

}  // namespace
