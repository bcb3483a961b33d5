// Host input becomes window messages in the order and packing the main loop
// relies on.
#include <gtest/gtest.h>

#include <vector>

#include "Calls.h"
#include "DeviceTest.h"

using platform::InputEvent;

namespace {

// Queues host input on the simulator and takes it back through PeekMessageW, comparing the message
// number and its two parameters in this small record. The drain loop checks the window separately,
// and the time stamp has a test of its own. Dispatching is followed through the call trace, from a
// mark set just before it.
struct Message {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  bool operator==(const Message& other) const {
    return message == other.message && wParam == other.wParam && lParam == other.lParam;
  }
};

// Lets a failed comparison print the messages. It has to share the namespace of Message, or the
// test library would not find it.
std::ostream& operator<<(std::ostream& out, const Message& m) {
  return out << m.message << " " << m.wParam << " " << m.lParam;
}

}  // namespace

class MessagesTest : public support::DeviceTest {
 protected:
  void SetUp() override {
    DeviceTest::SetUp();
    window = support::CreateTestWindow();
  }

  // Takes every message as the main loop does, checking each one's window.
  std::vector<Message> Drain() {
    std::vector<Message> taken;
    MSG message;
    // PeekMessageW returns false when nothing is left, which ends the loop. The quit message is
    // taken like the others and does not stop it.
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      // Quit is addressed to no window, unlike the rest.
      EXPECT_EQ(message.message == WM_QUIT ? nullptr : window, message.hwnd);
      taken.push_back({message.message, message.wParam, message.lParam});
    }
    return taken;
  }

  HWND window = nullptr;
};

TEST_F(MessagesTest, InputBecomesMessagesWithPackedPoints) {
  device->Queue({InputEvent::StylusDown, 100, 200});
  device->Queue({InputEvent::StylusMove, 239, 319});
  device->Queue({InputEvent::StylusUp, 40000, 50000});
  device->Queue({InputEvent::KeyDown, 0, 0, VK_LEFT});
  device->Queue({InputEvent::KeyUp, 0, 0, 'A'});
  device->Queue({InputEvent::Quit});
  // The point is packed with x in the low half and y in the high half: 100 and 200 give 100 + 200
  // * 65536 = 13107300. For 50000 the shift must happen in LPARAM, since 50000 * 65536 does not
  // fit a 32-bit int.
  const std::vector<Message> expected = {
      {WM_LBUTTONDOWN, 0, 100 | 200 << 16},
      {WM_MOUSEMOVE, 0, 239 | 319 << 16},
      // Halves above 32767 stay unsigned: no sign extension into the top.
      {WM_LBUTTONUP, 0, LPARAM{40000} | LPARAM{50000} << 16},
      {WM_KEYDOWN, VK_LEFT, 0},
      {WM_KEYUP, 'A', 0},
      {WM_QUIT, 0, 0},
  };
  EXPECT_EQ(expected, Drain());
}

TEST_F(MessagesTest, FocusLossDeactivatesFirstAndGainActivatesFirst) {
  device->Queue({InputEvent::FocusLost});
  // One focus event yields two messages, and their order is part of the comparison.
  EXPECT_EQ((std::vector<Message>{{WM_ACTIVATE, WA_INACTIVE, 0}, {WM_KILLFOCUS, 0, 0}}), Drain());
  EXPECT_EQ(nullptr, GetForegroundWindow());
  device->Queue({InputEvent::FocusGained});
  EXPECT_EQ((std::vector<Message>{{WM_ACTIVATE, WA_ACTIVE, 0}, {WM_SETFOCUS, 0, 0}}), Drain());
  EXPECT_EQ(window, GetForegroundWindow());
}

TEST_F(MessagesTest, DispatchGoesToTheClassProcedure) {
  device->Queue({InputEvent::StylusDown, 100, 200});
  MSG message;
  ASSERT_TRUE(PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE));
  // The mark is set after the peek, so the trace is compared from TranslateMessage on.
  size_t from = support::TraceMark();
  TranslateMessage(&message);
  DispatchMessageW(&message);
  // The fields are the window, the message number 513 for WM_LBUTTONDOWN, and the two parameters,
  // the last being the packed point. DefWindowProcW in the list shows that the window's procedure
  // ran and passed the message on.
  support::ExpectCallsIgnoringOthers(from, {{"TranslateMessage", "10 513 0 13107300"},
                                            {"DispatchMessageW", "10 513 0 13107300"},
                                            {"DefWindowProcW", "10 513 0 13107300"}});
}

TEST_F(MessagesTest, PeekWithoutRemovingAndWithAFilter) {
  // The key is queued first, so the filter has to reach past it to find the stylus message.
  device->Queue({InputEvent::KeyDown, 0, 0, VK_SPACE});
  device->Queue({InputEvent::StylusDown, 1, 2});
  MSG message;
  ASSERT_TRUE(PeekMessageW(&message, nullptr, WM_LBUTTONDOWN, WM_LBUTTONDOWN, PM_NOREMOVE));
  EXPECT_EQ(UINT{WM_LBUTTONDOWN}, message.message);
  // The same message is found again because the peek before left it in the queue. Once it is
  // removed, the filter finds nothing more.
  ASSERT_TRUE(PeekMessageW(&message, nullptr, WM_LBUTTONDOWN, WM_LBUTTONDOWN, PM_REMOVE));
  EXPECT_FALSE(PeekMessageW(&message, nullptr, WM_LBUTTONDOWN, WM_LBUTTONDOWN, PM_REMOVE));
  EXPECT_FALSE(PeekMessageW(&message, reinterpret_cast<HWND>(uintptr_t{0x7FFE}), 0, 0,
                            PM_REMOVE));
  // The filtered peeks and the one for an unknown window left the key where it was.
  EXPECT_EQ((std::vector<Message>{{WM_KEYDOWN, VK_SPACE, 0}}), Drain());
}

// A message carries where the stylus was last, as the device's cursor
// position: a key pressed after a tap has the tap's point.
TEST_F(MessagesTest, MessagesCarryTheStylusPointLastKnown) {
  device->Queue({InputEvent::StylusDown, 12, 34});
  device->Queue({InputEvent::KeyDown, 0, 0, VK_RETURN});
  MSG message;
  for (UINT kind : {UINT{WM_LBUTTONDOWN}, UINT{WM_KEYDOWN}}) {
    ASSERT_TRUE(PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(kind, message.message);
    EXPECT_EQ(12, message.pt.x);
    EXPECT_EQ(34, message.pt.y);
  }
}

// A message is stamped with the tick count the game read last and the
// sleeps since, without asking the clock: a clock moved behind the game's
// back shows only once the game reads it.
TEST_F(MessagesTest, MessagesCarryTheTimeTheGameKnows) {
  // If this read gives t, the sleep brings the time the game knows to t + 25, while the hidden
  // advance puts the clock at t + 65. The first message is therefore stamped t + 25. Reading the
  // clock again makes t + 65 known, and the second message carries it.
  const uint32_t read = GetTickCount();
  Sleep(25);
  device->Advance(40);
  device->Queue({InputEvent::KeyDown, 0, 0, VK_RETURN});
  MSG message;
  ASSERT_TRUE(PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(read + 25, message.time);
  EXPECT_EQ(read + 65, GetTickCount());
  device->Queue({InputEvent::KeyUp, 0, 0, VK_RETURN});
  ASSERT_TRUE(PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(read + 65, message.time);
}
