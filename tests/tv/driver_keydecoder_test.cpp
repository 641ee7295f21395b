// The key decoder against the byte sequences that xterm, tmux/screen, rxvt and
// the Linux console send.
#include "tv/driver/keydecoder.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "tv/keys.h"

namespace tv {
namespace {

// Feeds terminal byte sequences to TKeyDecoder and compares the events that Next() hands out with
// lists of expected keys or mouse reports. TKey and TMouse hold the part of an event that is
// compared. The table kCases is run twice, with whole sequences and byte by byte. The tests pass
// time through Tick(), in milliseconds and without real waiting, which makes the limits for Esc,
// broken-off sequences and double clicks exact. The order is Feed, Tick where time matters, then
// Next until it returns false.
struct TKey {
  uint16_t code;
  uint16_t state;
  friend bool operator==(const TKey&, const TKey&) = default;
};

// GoogleTest finds this by the namespace of the type, so it has to stay in the same one as TKey.
// Without it a failed comparison would print raw bytes.
void PrintTo(const TKey& key, std::ostream* os) {
  char text[32];
  std::snprintf(text, sizeof text, "{0x%04X, state 0x%X}", key.code, key.state);
  *os << text;
}

// Takes out what is ready and leaves bytes still waiting for more input in the decoder, so a test
// can call it again after further Feed or Tick calls.
std::vector<TKey> Keys(TKeyDecoder& decoder) {
  std::vector<TKey> keys;
  TEvent event;
  while (decoder.Next(event)) {
    EXPECT_EQ(event.what, evKeyDown);
    keys.push_back({event.keyDown.keyCode, event.keyDown.controlKeyState});
  }
  return keys;
}

// No time passes here, so a key that needs a timeout to be decided would be missing from the
// result.
std::vector<TKey> Decode(std::string_view bytes) {
  TKeyDecoder decoder;
  decoder.Feed(bytes);
  return Keys(decoder);
}

struct TCase {
  const char* terminal;
  std::string bytes;
  std::vector<TKey> keys;
};

// Expected modifier states. xterm sends modifiers as 1 plus Shift 1, Alt 2, Ctrl 4 and Meta 8: the
// 7 in the Ctrl-Alt-F3 case is 1+2+4, which sets both states while the key code is that of Alt-F3.
constexpr uint16_t S = kbShift, C = kbCtrlShift, A = kbAltShift;

// Everything here must come out at once, without waiting for a timeout.
const std::vector<TCase> kCases = {
    // Function keys
    {"xterm F1", "\x1BOP", {{kbF1, 0}}},
    {"xterm F2", "\x1BOQ", {{kbF2, 0}}},
    {"xterm F3", "\x1BOR", {{kbF3, 0}}},
    {"xterm F4", "\x1BOS", {{kbF4, 0}}},
    {"rxvt F1", "\x1B[11~", {{kbF1, 0}}},
    {"rxvt F3", "\x1B[13~", {{kbF3, 0}}},
    {"rxvt F4", "\x1B[14~", {{kbF4, 0}}},
    {"linux F1", "\x1B[[A", {{kbF1, 0}}},
    {"linux F3", "\x1B[[C", {{kbF3, 0}}},
    {"linux F5", "\x1B[[E", {{kbF5, 0}}},
    {"F5", "\x1B[15~", {{kbF5, 0}}},
    {"F6", "\x1B[17~", {{kbF6, 0}}},
    {"F7", "\x1B[18~", {{kbF7, 0}}},
    {"F8", "\x1B[19~", {{kbF8, 0}}},
    {"F9", "\x1B[20~", {{kbF9, 0}}},
    {"F10", "\x1B[21~", {{kbF10, 0}}},
    // Function keys with modifiers
    {"xterm Alt-F3", "\x1B[1;3R", {{kbAltF3, A}}},
    {"xterm Alt-F4", "\x1B[1;3S", {{kbAltF4, A}}},
    {"xterm Alt-F5", "\x1B[15;3~", {{kbAltF5, A}}},
    {"xterm Ctrl-F3", "\x1B[1;5R", {{kbCtrlF3, C}}},
    {"xterm Ctrl-F5", "\x1B[15;5~", {{kbCtrlF5, C}}},
    {"xterm Shift-F3", "\x1B[1;2R", {{kbShiftF3, S}}},
    {"xterm Shift-F10", "\x1B[21;2~", {{kbShiftF10, S}}},
    {"xterm Ctrl-Alt-F3 takes Alt", "\x1B[1;7R", {{kbAltF3, A | C}}},
    {"xterm Meta-F4 as Alt", "\x1B[1;9S", {{kbAltF4, A}}},
    {"old xterm Ctrl-F3", "\x1BO5R", {{kbCtrlF3, C}}},
    {"rxvt Alt-F3", "\x1B\x1B[13~", {{kbAltF3, A}}},
    {"rxvt Alt-F5", "\x1B\x1B[15~", {{kbAltF5, A}}},
    {"tmux Alt-F4", "\x1B\x1BOS", {{kbAltF4, A}}},
    {"rxvt Ctrl-F3", "\x1B[13^", {{kbCtrlF3, C}}},
    {"rxvt Ctrl-F5", "\x1B[15^", {{kbCtrlF5, C}}},
    {"rxvt Shift-F3", "\x1B[13$", {{kbShiftF3, S}}},
    {"rxvt/linux Shift-F3", "\x1B[25~", {{kbShiftF3, S}}},
    {"rxvt/linux Shift-F10", "\x1B[34~", {{kbShiftF10, S}}},
    // Cursor and editing keys
    {"Del", "\x1B[3~", {{kbDel, 0}}},
    {"Shift-Del", "\x1B[3;2~", {{kbShiftDel, S}}},
    {"Ctrl-Del", "\x1B[3;5~", {{kbCtrlDel, C}}},
    {"Ins", "\x1B[2~", {{kbIns, 0}}},
    {"Shift-Ins", "\x1B[2;2~", {{kbShiftIns, S}}},
    {"xterm Home", "\x1B[H", {{kbHome, 0}}},
    {"xterm application Home", "\x1BOH", {{kbHome, 0}}},
    {"linux/tmux Home", "\x1B[1~", {{kbHome, 0}}},
    {"rxvt Home", "\x1B[7~", {{kbHome, 0}}},
    {"xterm End", "\x1B[F", {{kbEnd, 0}}},
    {"linux/tmux End", "\x1B[4~", {{kbEnd, 0}}},
    {"rxvt End", "\x1B[8~", {{kbEnd, 0}}},
    {"PgUp", "\x1B[5~", {{kbPgUp, 0}}},
    {"PgDn", "\x1B[6~", {{kbPgDn, 0}}},
    {"Ctrl-PgUp", "\x1B[5;5~", {{kbCtrlPgUp, C}}},
    {"Ctrl-End", "\x1B[1;5F", {{kbCtrlEnd, C}}},
    {"Up", "\x1B[A", {{kbUp, 0}}},
    {"application Up", "\x1BOA", {{kbUp, 0}}},
    {"Down", "\x1B[B", {{kbDown, 0}}},
    {"Right", "\x1B[C", {{kbRight, 0}}},
    {"Left", "\x1B[D", {{kbLeft, 0}}},
    {"Ctrl-Left", "\x1B[1;5D", {{kbCtrlLeft, C}}},
    {"rxvt Ctrl-Right", "\x1BOc", {{kbCtrlRight, C}}},
    {"Shift-Up keeps the code", "\x1B[1;2A", {{kbUp, S}}},
    {"rxvt Shift-Left", "\x1B[d", {{kbLeft, S}}},
    {"Alt-Down", "\x1B[1;3B", {{0xA000, A}}},
    {"Shift-Tab", "\x1B[Z", {{kbShiftTab, S}}},
    // Plain keys, Alt and Ctrl
    {"Enter CR", "\r", {{kbEnter, 0}}},
    {"Enter LF", "\n", {{kbEnter, 0}}},
    {"keypad Enter", "\x1BOM", {{kbEnter, 0}}},
    {"Tab", "\t", {{kbTab, 0}}},
    {"Backspace DEL", "\x7F", {{kbBack, 0}}},
    {"Backspace BS", "\x08", {{kbBack, 0}}},
    {"Space", " ", {{kbSpace, 0}}},
    {"letters", "aZ5", {{'a', 0}, {'Z', 0}, {'5', 0}}},
    {"Ctrl-Y", "\x19", {{0x1519, C}}},
    {"Ctrl-A", "\x01", {{0x1E01, C}}},
    {"Alt-X", "\x1Bx", {{kbAltX, A}}},
    {"Alt-Shift-X", "\x1BX", {{kbAltX, A}}},
    {"Alt-S", "\x1Bs", {{kbAltS, A}}},
    {"Alt-N", "\x1Bn", {{kbAltN, A}}},
    {"Alt-1", "\x1B" "1", {{0x7800, A}}},
    {"Alt-Space", "\x1B ", {{kbAltSpace, A}}},
    {"Alt-Backspace", "\x1B\x7F", {{0x0E00, A}}},
    {"Alt-Enter", "\x1B\r", {{0x1C00, A}}},
    {"Esc Esc is one Esc", "\x1B\x1B", {{kbEsc, 0}}},
    {"Esc Esc then a letter", "\x1B\x1Bx", {{kbEsc, 0}, {'x', 0}}},
    // Typed UTF-8 becomes CP437
    {"umlauts", "äöüÄÖÜß", {{0x84, 0}, {0x94, 0}, {0x81, 0}, {0x8E, 0}, {0x99, 0}, {0x9A, 0}, {0xE1, 0}}},
    {"Alt-umlaut", "\x1Bä", {{0x84, A}}},
    {"no CP437 form: ignored", "x€y\xF0\x9F\x98\x80z", {{'x', 0}, {'y', 0}, {'z', 0}}},
    {"invalid UTF-8 dropped", "a\xC3" "b\xFF" "c\x80", {{'a', 0}, {'b', 0}, {'c', 0}}},
    // Not keys: ignored, never text
    {"cursor position report", "\x1B[12;40R", {}},
    {"cursor position report in row 1", "\x1B[1;40R", {}},
    {"device attributes reply", "\x1B[?1;2c", {}},
    {"focus in and out", "\x1B[I\x1B[O", {}},
    {"unknown final byte", "\x1B[1;5x", {}},
    {"unknown tilde number", "\x1B[99~", {}},
    {"sub-parameters", "\x1B[1:2:3~", {}},
    {"sequence broken by ESC", "\x1B[1;\x1B[A", {{kbUp, 0}}},
    {"sequence broken by CR", "\x1B[15\r", {{kbEnter, 0}}},
    {"bracketed paste markers", "\x1B[200~ab\x1B[201~", {{'a', 0}, {'b', 0}}},
    {"a stream of keys", "ab\x1B[Ac\x1B[1;3Rd", {{'a', 0}, {'b', 0}, {kbUp, 0}, {'c', 0}, {kbAltF3, A}, {'d', 0}}},
    {"modifyOtherKeys Ctrl-Enter", "\x1B[27;5;13~", {{kbCtrlEnter, C}}},
    {"CSI u Alt-x", "\x1B[120;3u", {{kbAltX, A}}},
};

TEST(KeyDecoder, DecodesWhatTerminalsSend) {
  for (const TCase& c : kCases) EXPECT_EQ(Decode(c.bytes), c.keys) << c.terminal;
}

TEST(KeyDecoder, SameKeysWhenBytesArriveOneByOne) {
  // The skipped cases depend on how the bytes are split: in rxvt's Alt-F3 the second ESC would end
  // a read and count as Esc before the rest of the sequence arrives.
  for (const TCase& c : kCases) {
    if (c.bytes.starts_with("\x1B\x1B")) continue;  // ESC ESC ending a read is one Esc
    TKeyDecoder decoder;
    // Nothing is taken out between the bytes, and no time passes, so a partly read sequence cannot
    // expire.
    for (char byte : c.bytes) decoder.Feed(std::string_view(&byte, 1));
    EXPECT_EQ(Keys(decoder), c.keys) << c.terminal;
  }
}

TEST(KeyDecoder, LoneEscAfterTheDelay) {
  TKeyDecoder decoder;
  decoder.Feed("\x1B");
  EXPECT_TRUE(Keys(decoder).empty());
  // ESC alone may still be the start of a sequence or an Alt key, so it is held back for 25 ms by
  // default.
  EXPECT_EQ(decoder.MsUntilTimeout(), 25);
  decoder.Tick(10);
  EXPECT_TRUE(Keys(decoder).empty());
  // The remaining time is what the caller may wait at most: 25 less the 10 that have passed.
  EXPECT_EQ(decoder.MsUntilTimeout(), 15);
  decoder.Tick(15);
  EXPECT_EQ(Keys(decoder), (std::vector<TKey>{{kbEsc, 0}}));
  // -1 means that nothing is pending and there is no timeout to wait for.
  EXPECT_EQ(decoder.MsUntilTimeout(), -1);

  // The same byte followed in time by a letter is Alt+letter; too late, it is Esc and the letter.
  decoder.Feed("\x1B");
  // 20 ms is within the delay of 25, so the letter still joins the ESC; the 30 ms further down are
  // not.
  decoder.Tick(20);
  decoder.Feed("x");
  EXPECT_EQ(Keys(decoder), (std::vector<TKey>{{kbAltX, A}}));
  decoder.Feed("\x1B");
  decoder.Tick(30);
  decoder.Feed("x");
  EXPECT_EQ(Keys(decoder), (std::vector<TKey>{{kbEsc, 0}, {'x', 0}}));
}

TEST(KeyDecoder, EscDelayIsConfigurable) {
  TKeyDecoder decoder(300);
  decoder.Feed("\x1B");
  decoder.Tick(200);
  EXPECT_TRUE(Keys(decoder).empty());
  decoder.Feed("[");  // the rest of a slow sequence still counts
  // A default decoder drops an unfinished sequence after 100 ms. Here it must outlast 200, so the
  // longer Esc delay also extends that wait. The 200 ms before the bracket do not count against
  // it, or the total of 400 would exceed 300.
  decoder.Tick(200);
  decoder.Feed("A");
  EXPECT_EQ(Keys(decoder), (std::vector<TKey>{{kbUp, 0}}));
  decoder.Feed("\x1B");
  decoder.Tick(300);
  EXPECT_EQ(Keys(decoder), (std::vector<TKey>{{kbEsc, 0}}));
}

TEST(KeyDecoder, SequenceInPiecesAndUnfinishedSequencesDropped) {
  TKeyDecoder decoder;
  decoder.Feed("\x1B[1");
  // The pause is longer than the 25 ms for a lone ESC: once the bracket has arrived, the longer
  // limit for sequences applies.
  decoder.Tick(40);
  decoder.Feed(";3");
  decoder.Tick(40);
  decoder.Feed("R");
  EXPECT_EQ(Keys(decoder), (std::vector<TKey>{{kbAltF3, A}}));

  // The list covers key sequences, both kinds of mouse report and incomplete UTF-8 characters, the
  // latter also after an ESC. One decoder serves all of them, so anything left over would spoil
  // the next entry.
  for (std::string unfinished : {"\x1B[", "\x1B[15;", "\x1BO", "\x1B[<0;10", "\x1B[M!", "\xC3", "\x1B\xE2\x82",
                                 "\x1B\x1B["}) {
    decoder.Feed(unfinished);
    EXPECT_EQ(decoder.MsUntilTimeout(), 100) << unfinished;
    decoder.Tick(99);
    // An empty read must neither finish the sequence nor restart its time. If it did restart it,
    // the single millisecond that follows would not reach the limit of 100.
    decoder.Feed("");
    EXPECT_TRUE(Keys(decoder).empty());
    decoder.Tick(1);
    EXPECT_EQ(decoder.MsUntilTimeout(), -1);
    // The result must be this key alone, which also shows that the expired bytes were not turned
    // into keys.
    decoder.Feed("q");  // nothing of the dropped bytes comes back
    EXPECT_EQ(Keys(decoder), (std::vector<TKey>{{'q', 0}})) << unfinished;
  }
}

TEST(KeyDecoder, OverlongSequenceIsSkippedToItsEnd) {
  TKeyDecoder decoder;
  // The sequence is far longer than a real one. It must be swallowed up to its final ~, without
  // any digit appearing as text and without losing the x behind it.
  decoder.Feed("\x1B[" + std::string(200, '1') + ";5~x");
  EXPECT_EQ(Keys(decoder), (std::vector<TKey>{{'x', 0}}));
}

TEST(KeyDecoder, HeldModifiersFromTheConsole) {
  TKeyDecoder decoder;
  unsigned held = kModCtrl;
  // The probe reads the variable by reference, so assigning to it changes what the decoder sees as
  // held.
  decoder.SetModifierProbe([&] { return held; });
  decoder.Feed("\x1B[[C");       // the console sends F3 alike with or without Ctrl
  decoder.Feed("\x1B[15~");
  decoder.Feed("\x1B[1;3R");     // modifiers the terminal encodes win
  decoder.Feed("a\r");           // characters are not looked at
  // The keys are taken out after this change, yet the first two are expected with Ctrl: the
  // modifiers must be asked for when the bytes are fed, not when the events are fetched.
  held = kModAlt;
  decoder.Feed("\x1B[[D");
  EXPECT_EQ(Keys(decoder), (std::vector<TKey>{
                               {kbCtrlF3, C}, {kbCtrlF5, C}, {kbAltF3, A}, {'a', 0}, {kbEnter, 0}, {kbAltF4, A}}));
}

// Positions count from 0. The buttons are those still held after the event, so a release has 0,
// and a wheel step is reported in its own field without a button.
struct TMouse {
  uint16_t what;
  int x, y;
  uint8_t buttons;
  uint8_t wheel;
  bool doubleClick;
  friend bool operator==(const TMouse&, const TMouse&) = default;
};

// Buttons and wheel are bytes, which a stream would print as characters; hence the casts to int.
void PrintTo(const TMouse& m, std::ostream* os) {
  *os << "{what " << m.what << " at " << m.x << "," << m.y << " buttons " << int(m.buttons) << " wheel "
      << int(m.wheel) << (m.doubleClick ? " double" : "") << "}";
}

std::vector<TMouse> Mice(TKeyDecoder& decoder) {
  std::vector<TMouse> out;
  TEvent e;
  while (decoder.Next(e)) {
    // evMouse is a mask over the different kinds of mouse event, so it is tested with & and not
    // for equality.
    EXPECT_TRUE(e.what & evMouse);
    out.push_back({e.what, e.mouse.where.x, e.mouse.where.y, e.mouse.buttons, e.mouse.wheel, e.mouse.doubleClick});
  }
  return out;
}

// Builds an old-style report from positions that count from 0. The protocol counts from 1 and adds
// 32 to each value, hence 33: column 9 and row 4 are sent as * and %. A byte ends at 255, so this
// form reaches no further than column 223.
std::string X10(int b, int x, int y) {
  return std::string("\x1B[M") + char(32 + b) + char(33 + x) + char(33 + y);
}

TEST(KeyDecoder, MouseReports) {
  struct TMouseCase {
    const char* name;
    std::string bytes;
    std::vector<TMouse> events;
  };
  // In the button number 32 stands for motion and 64 for the wheel, so 32 is a drag with the left
  // button and 65 a step down. SGR reports end in m for a release, while X10 uses button 3.
  // Positions on the wire count from 1, so 10;5 becomes 9,4.
  const std::vector<TMouseCase> cases = {
      {"SGR press and release", "\x1B[<0;10;5M\x1B[<0;10;5m",
       {{evMouseDown, 9, 4, mbLeftButton, 0, false}, {evMouseUp, 9, 4, 0, 0, false}}},
      {"SGR right button", "\x1B[<2;1;1M", {{evMouseDown, 0, 0, mbRightButton, 0, false}}},
      {"SGR drag", "\x1B[<0;3;3M\x1B[<32;4;3M\x1B[<32;5;4M\x1B[<0;5;4m",
       {{evMouseDown, 2, 2, mbLeftButton, 0, false},
        {evMouseMove, 3, 2, mbLeftButton, 0, false},
        {evMouseMove, 4, 3, mbLeftButton, 0, false},
        {evMouseUp, 4, 3, 0, 0, false}}},
      {"SGR wheel", "\x1B[<64;3;3M\x1B[<65;3;3M",
       {{evMouseWheel, 2, 2, 0, mwUp, false}, {evMouseWheel, 2, 2, 0, mwDown, false}}},
      {"SGR beyond column 223", "\x1B[<0;300;2M", {{evMouseDown, 299, 1, mbLeftButton, 0, false}}},
      {"X10 press and release", X10(0, 9, 4) + X10(3, 9, 4),
       {{evMouseDown, 9, 4, mbLeftButton, 0, false}, {evMouseUp, 9, 4, 0, 0, false}}},
      {"X10 drag with 1002", X10(0, 1, 1) + X10(32, 2, 1),
       {{evMouseDown, 1, 1, mbLeftButton, 0, false}, {evMouseMove, 2, 1, mbLeftButton, 0, false}}},
      {"X10 wheel", X10(65, 0, 0), {{evMouseWheel, 0, 0, 0, mwDown, false}}},
      {"urxvt decimal", "\x1B[32;7;8M", {{evMouseDown, 6, 7, mbLeftButton, 0, false}}},
      {"SGR horizontal wheel ignored", "\x1B[<66;3;3M", {}},
  };
  for (const TMouseCase& c : cases) {
    // Some cases end with a button still down, so a shared decoder would carry that state into the
    // next case.
    TKeyDecoder decoder;
    decoder.Feed(c.bytes);
    EXPECT_EQ(Mice(decoder), c.events) << c.name;
  }
}

TEST(KeyDecoder, DoubleClicks) {
  TKeyDecoder decoder;
  const std::string press = "\x1B[<0;6;6M", release = "\x1B[<0;6;6m";
  // Feeds a click and tells whether its press was marked as double; the release is fetched too, so
  // that nothing is left for the next call.
  auto down = [&](const std::string& bytes) {
    decoder.Feed(bytes);
    TEvent e;
    bool isDouble = false;
    while (decoder.Next(e))
      if (e.what == evMouseDown) isDouble = e.mouse.doubleClick;
    return isDouble;
  };
  EXPECT_FALSE(down(press + release));
  decoder.Tick(200);
  EXPECT_TRUE(down(press + release));   // second press within the interval
  // Only 100 ms after the second press, so this fails on the count and not on time: a double click
  // uses up both presses.
  decoder.Tick(100);
  EXPECT_FALSE(down(press + release));  // a third press starts anew
  // From here on each click differs from a valid second click in one respect: first the time, then
  // the column, then the button at an unchanged place.
  decoder.Tick(400);
  EXPECT_FALSE(down(press + release));  // too late
  decoder.Tick(100);
  EXPECT_FALSE(down("\x1B[<0;7;6M\x1B[<0;7;6m"));  // elsewhere
  decoder.Tick(100);
  EXPECT_FALSE(down("\x1B[<2;7;6M\x1B[<2;7;6m"));  // another button
}

// Whatever arrives, the decoder neither crashes nor gets stuck: after a pause
// it reads a plain key again.
TEST(KeyDecoder, RecoversFromAnyInput) {
  // The fixed seed gives the same input in each run, so a failure can be repeated.
  std::mt19937 random(1234);
  // Fragments of real sequences lead deep into the decoder's states, where purely random bytes
  // would seldom get.
  const std::string pieces[] = {"\x1B", "[", "O", "<", "M", "m", ";", "1", "5", "~", "^", "$", "\x1B[", "\xC3",
                                "\xE2\x82", "\x7F", "R", "\x1B[<0;", "\x1B[M", "\r", "a", "\xFF", "\x9B"};
  TKeyDecoder decoder;
  for (int round = 0; round < 20000; ++round) {
    std::string chunk;
    // A count of 0 is wanted too: it feeds an empty read.
    const int count = static_cast<int>(random() % 6);
    for (int i = 0; i < count; ++i) {
      if (random() % 4 == 0) chunk += static_cast<char>(random() % 256);
      else chunk += pieces[random() % std::size(pieces)];
    }
    decoder.Feed(chunk);
    // 0 to 39 ms lies on both sides of the 25 ms for ESC but below the 100 ms for sequences, so
    // some unfinished input carries over into the next round.
    decoder.Tick(random() % 40);
    TEvent event;
    while (decoder.Next(event)) {
      ASSERT_TRUE(event.what == evKeyDown || (event.what & evMouse)) << event.what;
      ASSERT_GE(event.mouse.where.x, 0);
      ASSERT_GE(event.mouse.where.y, 0);
    }
  }
  // Longer than both limits, so whatever the last round left unfinished is settled before the
  // final check.
  decoder.Tick(1000);
  TEvent event;
  while (decoder.Next(event)) {
  }
  decoder.Feed("q");
  // No time passes after the feed: the key must come out at once and, as the last check shows,
  // alone.
  ASSERT_TRUE(decoder.Next(event));
  EXPECT_EQ(event.keyDown.keyCode, 'q');
  EXPECT_FALSE(decoder.Next(event));
}

}  // namespace
}  // namespace tv
