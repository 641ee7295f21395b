// The virtual terminal: its script, its clock and reading its screen back.
#include "tv/driver/virtualdriver.h"

#include <gtest/gtest.h>

#include <vector>

#include "dos/cp437.h"
#include "tv/commands.h"
#include "tv/keys.h"

namespace tv {
namespace {

// Queues steps on a virtual terminal, then checks the events, clock readings and screen text that
// come back. Calls such as Key, Click, Wait and Resize only add to the script, and GetEvent takes
// the steps in order, so a test queues first and pulls afterwards. Drawing runs the other way:
// Update hands over a buffer, Flush makes it visible, and Line, Text, Find and Dump read it back.
// DrainKeys must be given the exact number of queued keys, since asking past the end of the script
// throws.
std::vector<uint16_t> DrainKeys(TVirtualDriver& term, size_t count) {
  std::vector<uint16_t> codes;
  TEvent event;
  for (size_t i = 0; i < count; ++i) {
    EXPECT_TRUE(term.GetEvent(event, 100));
    EXPECT_EQ(event.what, evKeyDown);
    codes.push_back(event.keyDown.keyCode);
  }
  return codes;
}

TEST(VirtualDriver, KeysByName) {
  const struct {
    const char* name;
    uint16_t code;
  } cases[] = {
      {"F1", kbF1},         {"F3", kbF3},           {"F10", kbF10},        {"Alt-X", kbAltX},
      {"alt-x", kbAltX},    {"Alt-F3", kbAltF3},    {"Ctrl-F5", kbCtrlF5}, {"Shift-F3", kbShiftF3},
      {"Enter", kbEnter},   {"Esc", kbEsc},         {"Tab", kbTab},        {"Shift-Tab", kbShiftTab},
      {"Del", kbDel},       {"Down", kbDown},       {"PgDn", kbPgDn},      {"Ctrl-Left", kbCtrlLeft},
      {"Backspace", kbBack}, {"Space", kbSpace},    {"a", 'a'},            {"Z", 'Z'},
      {"Ctrl-Y", 0x1519},   {"Alt-S", kbAltS},      {"ä", 0x84},           {"-", '-'},
  };
  TVirtualDriver term;
  // All names are queued before any is read, so the order of the table alone ties each code back
  // to its name through the index i below.
  for (const auto& c : cases) term.Key(c.name);
  size_t i = 0;
  for (uint16_t code : DrainKeys(term, std::size(cases))) {
    EXPECT_EQ(code, cases[i].code) << cases[i].name;
    ++i;
  }
  // An unknown name throws from Key itself, while the script is being written, and not later from
  // GetEvent.
  EXPECT_THROW(term.Key("Hyper-Q"), std::invalid_argument);
  EXPECT_THROW(term.Key("F13"), std::invalid_argument);
}

TEST(VirtualDriver, TypedTextArrivesAsCp437Keys) {
  TVirtualDriver term;
  term.Type("Größe 1\n");
  // Eight codes for eight characters, although the UTF-8 text has ten bytes: ö becomes 0x94, ß
  // becomes 0xE1, and the newline arrives as kbEnter.
  const std::vector<uint16_t> expected = {'G', 'r', 0x94, 0xE1, 'e', kbSpace, '1', kbEnter};
  EXPECT_EQ(DrainKeys(term, expected.size()), expected);
  // The euro sign has no place in code page 437, so it is refused instead of being replaced.
  EXPECT_THROW(term.Type("5 €"), std::invalid_argument);
}

TEST(VirtualDriver, MouseSteps) {
  TVirtualDriver term;
  // Gives eight events: two from Click, four from DoubleClick, one move and one wheel step. Of the
  // double click's events only the second press carries the doubleClick flag.
  term.Click(3, 4).DoubleClick(10, 2).MouseMove(11, 2).Wheel(1, 1, mwDown);
  const struct {
    uint16_t what;
    TPoint where;
    bool doubleClick;
  } expected[] = {
      {evMouseDown, {3, 4}, false}, {evMouseUp, {3, 4}, false},     {evMouseDown, {10, 2}, false},
      {evMouseUp, {10, 2}, false},  {evMouseDown, {10, 2}, true},   {evMouseUp, {10, 2}, false},
      {evMouseMove, {11, 2}, false}, {evMouseWheel, {1, 1}, false},
  };
  for (const auto& e : expected) {
    TEvent event;
    ASSERT_TRUE(term.GetEvent(event, 100));
    EXPECT_EQ(event.what, e.what);
    EXPECT_EQ(event.mouse.where, e.where);
    EXPECT_EQ(event.mouse.doubleClick, e.doubleClick);
  }
}

TEST(VirtualDriver, UsedUpScriptThrows) {
  TVirtualDriver term;
  term.Key("Enter");
  TEvent event;
  EXPECT_TRUE(term.GetEvent(event, 100));
  // With its single step taken, the script throws instead of returning false, so a program that
  // waits for input nobody scripted cannot loop for ever.
  EXPECT_THROW(term.GetEvent(event, 100), TScriptExhausted);
}

TEST(VirtualDriver, WaitsAdvanceTheClockAndReturnNothingOnce) {
  TVirtualDriver term;
  dos::TClock& clock = term.Clock();
  const dos::TDateTime start = clock.Now();
  EXPECT_EQ(start.year, 1995);
  EXPECT_EQ(start.hour, 10);
  term.Wait(61500).Key("Esc");

  TEvent event;
  // The wait uses up one whole call: it returns false and moves the clock by the full 61500 ms,
  // whatever the timeout of 100 says. Esc stays queued for the next call.
  EXPECT_FALSE(term.GetEvent(event, 100));
  EXPECT_EQ(clock.MonotonicMs(), 61500u);
  const dos::TDateTime later = clock.Now();
  EXPECT_EQ(later.minute, 1);
  EXPECT_EQ(later.second, 1);
  EXPECT_EQ(later.hundredth, 50);
  ASSERT_TRUE(term.GetEvent(event, 100));
  EXPECT_EQ(event.keyDown.keyCode, kbEsc);

  clock.Delay(1000);  // the program's own waits cost no real time either
  EXPECT_EQ(clock.MonotonicMs(), 62500u);
}

TEST(VirtualDriver, ClockCrossesDaysMonthsAndYears) {
  TVirtualClock clock;
  clock.SetNow({1999, 12, 31, 23, 59, 59, 0});
  // 1500 ms after 23:59:59.00 is 00:00:00.50, so the carry runs through every field up to the
  // year.
  clock.Advance(1500);
  dos::TDateTime now = clock.Now();
  EXPECT_EQ(std::vector<int>({now.year, now.month, now.day, now.hour, now.minute, now.second, now.hundredth}),
            std::vector<int>({2000, 1, 1, 0, 0, 0, 50}));
  // 2000 is a leap year because it divides by 400, so one hour after 23:00 on 28 February comes
  // the 29th and not 1 March.
  clock.SetNow({2000, 2, 28, 23, 0, 0, 0});
  clock.Advance(3600 * 1000);
  now = clock.Now();
  EXPECT_EQ(std::vector<int>({now.month, now.day, now.hour}), std::vector<int>({2, 29, 0}));
}

TEST(VirtualDriver, CheckpointsRunWhenTheQueueReachesThem) {
  TVirtualDriver term;
  std::vector<int> order;
  term.Key("a").Checkpoint([&] { order.push_back(2); }).Checkpoint([&] { order.push_back(3); }).Key("b");
  TEvent event;
  ASSERT_TRUE(term.GetEvent(event, 100));
  // Pushed between the two calls: the 1 comes first only if the checkpoints stay queued after "a"
  // has been delivered.
  order.push_back(1);
  EXPECT_TRUE(order == std::vector<int>{1});
  ASSERT_TRUE(term.GetEvent(event, 100));  // runs both checkpoints, then delivers b
  EXPECT_EQ(event.keyDown.keyCode, 'b');
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(term.Pending(), 0u);
}

TEST(VirtualDriver, ResizeAnnouncesTheNewSize) {
  TVirtualDriver term(40, 10);
  EXPECT_EQ(term.Size(), (TPoint{40, 10}));
  term.Resize(100, 30);
  TEvent event;
  ASSERT_TRUE(term.GetEvent(event, 100));
  EXPECT_EQ(event.what, evCommand);
  EXPECT_EQ(event.message.command, cmScreenResized);
  EXPECT_EQ(term.Size(), (TPoint{100, 30}));
  // Row 29 is the last of the 30 new rows; it did not exist on the 40 by 10 screen.
  EXPECT_EQ(term.Line(29), "");
}

TEST(VirtualDriver, ScreenShowsWhatWasFlushed) {
  TVirtualDriver term(20, 3);
  TScreenBuffer screen(20, 3);
  const std::string text = "Größe"_cp + '\x03';
  // One byte is one cell here, so the six characters fill columns 2 to 7 of row 1.
  for (size_t i = 0; i < text.size(); ++i) screen.At(2 + static_cast<int>(i), 1) = {static_cast<uint8_t>(text[i]), 0x1E};
  screen.At(19, 2) = {0xB0, 0x71};

  term.Update(screen, {4, 1}, true, false);
  EXPECT_EQ(term.Line(1), "");  // not yet visible
  term.Flush();
  // Line keeps leading blanks and drops trailing ones.
  EXPECT_EQ(term.Line(1), "  Größe♥");
  EXPECT_EQ(term.Text(2, 1, 3), "Grö");
  EXPECT_EQ(term.Text(17, 1, 10), "   ");  // clipped
  EXPECT_EQ(term.Line(2), "                   ░");
  EXPECT_EQ(term.Char(4, 1), 0x94);
  EXPECT_EQ(term.Attr(4, 1), 0x1E);
  EXPECT_EQ(term.Attr(0, 0), 0x07);
  // The position counts cells, not UTF-8 bytes: ö is the third character of a word starting in
  // column 2, hence column 4.
  EXPECT_EQ(term.Find("öß"), (TPoint{4, 1}));
  EXPECT_FALSE(term.Find("Grösse").has_value());
  EXPECT_EQ(term.Cursor(), (TPoint{4, 1}));
  EXPECT_TRUE(term.CursorVisible());
  EXPECT_FALSE(term.CursorBlock());
  EXPECT_EQ(term.Dump(), "\n  Größe♥\n                   ░\n");
  EXPECT_EQ(term.UpdateCount(), 1u);
  EXPECT_EQ(term.FlushCount(), 1u);
}

TEST(VirtualDriver, ExhaustionMessageShowsTheScreen) {
  TVirtualDriver term(10, 2);
  TScreenBuffer screen(10, 2);
  screen.At(0, 0).ch = 'O';
  screen.At(1, 0).ch = 'K';
  term.Update(screen, {0, 0}, false, false);
  term.Flush();
  TEvent event;
  try {
    term.GetEvent(event, 100);
    FAIL() << "no exception";
  } catch (const TScriptExhausted& error) {
    EXPECT_NE(std::string(error.what()).find("script is used up"), std::string::npos);
    // The newlines on both sides show that the row is printed on a line of its own, without its
    // eight trailing blanks.
    EXPECT_NE(std::string(error.what()).find("\nOK\n"), std::string::npos);
  }
}

}  // namespace
}  // namespace tv
