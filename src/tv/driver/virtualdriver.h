// A terminal for tests and benchmarks: a W x H cell screen that can be read
// back, a scripted queue of input events and a virtual clock.
//
//   tv::TVirtualDriver term;                 // 80 x 25
//   term.Key("F3").Type("bild").Key("Enter")
//       .Checkpoint([&] { EXPECT_EQ(term.Line(10), "..."); })
//       .Key("Esc").Key("Alt-X");
//   app.Run();                               // consumes the script
//
// Nested modal loops take the events in order. When the program waits for
// input after the script is used up, GetEvent throws TScriptExhausted, so a
// test that expected the program to finish fails at once instead of hanging.
#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "tv/driver/driver.h"
#include "tv/driver/virtualclock.h"

namespace tv {

class TScriptExhausted : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class TVirtualDriver final : public TDriver {
 public:
  explicit TVirtualDriver(int width = 80, int height = 25);

  // --- The script: each call appends a step; calls chain. ---
  TVirtualDriver& Key(uint16_t keyCode, uint16_t controlKeyState = 0);
  // "F3", "Alt-X", "Ctrl-F5", "Enter", "Esc", "Tab", "Shift-Tab", "Del", "Down",
  // "PgDn", "Space", "a", "Ctrl-Y" ... (see tv/driver/keymap.h); throws
  // std::invalid_argument for a name it does not know.
  TVirtualDriver& Key(std::string_view name);
  // One key event per character, in CP437; "\n" is Enter, "\t" Tab. Throws
  // std::invalid_argument for characters that CP437 lacks.
  TVirtualDriver& Type(std::string_view utf8);
  TVirtualDriver& MouseDown(int x, int y, uint8_t buttons = mbLeftButton, bool doubleClick = false);
  TVirtualDriver& MouseUp(int x, int y);
  TVirtualDriver& MouseMove(int x, int y, uint8_t buttons = mbLeftButton);
  TVirtualDriver& Wheel(int x, int y, uint8_t direction);  // mwUp or mwDown
  TVirtualDriver& Click(int x, int y, uint8_t buttons = mbLeftButton);  // down and up
  TVirtualDriver& DoubleClick(int x, int y);  // two clicks, the second a double click
  // Any event as it is.
  TVirtualDriver& Event(const TEvent& event);
  // The terminal takes a new size: evCommand cmScreenResized, and Size() tells it.
  TVirtualDriver& Resize(int width, int height);
  // Time passes on the virtual clock and GetEvent finds nothing once (Idle runs).
  TVirtualDriver& Wait(unsigned ms);
  // Runs when the program asks for input and the queue has reached this step
  // (the screen is painted and flushed then).
  TVirtualDriver& Checkpoint(std::function<void()> check);

  // Steps not yet consumed.
  size_t Pending() const { return script_.size(); }
  // When on, queued events count as input already waiting (InputPending), as
  // keys typed ahead on a real terminal: the program then skips the frames in
  // between. Off by default, so every step is flushed before it is taken.
  TVirtualDriver& TypeAhead(bool on = true) {
    typeAhead_ = on;
    return *this;
  }

  // --- The screen as the terminal would show it after the last Flush. ---
  // Row y as UTF-8, trailing blanks removed.
  std::string Line(int y) const;
  // width cells from (x, y) as UTF-8, blanks kept (clipped to the screen).
  std::string Text(int x, int y, int width) const;
  // All rows, each as Line(y) followed by '\n'.
  std::string Dump() const;
  // Position of the first occurrence of a UTF-8 text within one row.
  std::optional<TPoint> Find(std::string_view utf8) const;
  uint8_t Char(int x, int y) const;  // CP437 byte
  uint8_t Attr(int x, int y) const;
  TPoint Cursor() const { return cursor_; }
  bool CursorVisible() const { return cursorVisible_; }
  bool CursorBlock() const { return blockCursor_; }
  const TScreenBuffer& Screen() const { return shown_; }

  // --- Counters for tests and benchmarks. ---
  uint64_t UpdateCount() const { return updates_; }
  uint64_t FlushCount() const { return flushes_; }
  uint64_t SuspendCount() const { return suspends_; }
  bool Suspended() const { return suspended_; }

  TVirtualClock& VirtualClock() { return clock_; }

  // --- TDriver ---
  TPoint Size() override { return {shown_.Width(), shown_.Height()}; }
  void Update(const TScreenBuffer& screen, TPoint cursor, bool cursorVisible,
              bool blockCursor) override;
  void Flush() override;
  bool GetEvent(TEvent& event, int timeoutMs) override;
  bool InputPending() override;
  void Suspend() override;
  void Resume() override;
  dos::TClock& Clock() override { return clock_; }

 private:
  struct TStep {
    enum class TKind { kEvent, kResize, kWait, kCheckpoint } kind = TKind::kEvent;
    TEvent event;
    int width = 0, height = 0;
    unsigned waitMs = 0;
    std::function<void()> check;
  };

  TVirtualDriver& Push(TStep step);

  std::deque<TStep> script_;
  TVirtualClock clock_;
  TScreenBuffer pending_;  // as given to Update
  TScreenBuffer shown_;    // as made visible by Flush
  TPoint pendingCursor_, cursor_;
  bool pendingCursorVisible_ = false, cursorVisible_ = false;
  bool pendingBlock_ = false, blockCursor_ = false;
  bool suspended_ = false;
  bool typeAhead_ = false;
  uint64_t updates_ = 0, flushes_ = 0, suspends_ = 0;
};

}  // namespace tv
