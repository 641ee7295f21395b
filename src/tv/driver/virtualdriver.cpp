/*
 * Stands in for a terminal by playing back a scripted queue of input and keeping the screen in
 * memory. The builder calls append steps to the queue, and GetEvent takes them from the front,
 * turning them into events, a new size, elapsed virtual time or a call to a check. Output passes
 * through two buffers: Update fills the pending one and Flush copies it to the shown one. The
 * reading methods look only at the shown buffer, so painted cells stay invisible to them until a
 * Flush.
 */
#include "tv/driver/virtualdriver.h"

#include <algorithm>
#include <utility>

#include "dos/cp437.h"
#include "dos/textrules.h"
#include "tv/commands.h"
#include "tv/driver/keymap.h"

namespace tv {
namespace {

TEvent KeyEvent(const TKeyDownEvent& key) {
  TEvent event;
  event.what = evKeyDown;
  event.keyDown = key;
  return event;
}

TEvent MouseEvent(uint16_t what, int x, int y, uint8_t buttons) {
  TEvent event;
  event.what = what;
  event.mouse.where = {x, y};
  event.mouse.buttons = buttons;
  return event;
}

}  // namespace

TVirtualDriver::TVirtualDriver(int width, int height)
    : pending_(width, height), shown_(width, height) {}

TVirtualDriver& TVirtualDriver::Push(TStep step) {
  script_.push_back(std::move(step));
  return *this;
}

TVirtualDriver& TVirtualDriver::Event(const TEvent& event) {
  TStep step;
  step.kind = TStep::TKind::kEvent;
  step.event = event;
  return Push(std::move(step));
}

TVirtualDriver& TVirtualDriver::Key(uint16_t keyCode, uint16_t controlKeyState) {
  return Event(KeyEvent({keyCode, controlKeyState}));
}

// The name is looked up while the script is built, so a wrong one throws at the call that wrote
// it, not during playback.
TVirtualDriver& TVirtualDriver::Key(std::string_view name) {
  const auto key = KeyEventByName(name);
  if (!key) throw std::invalid_argument("virtual terminal: unknown key name \"" + std::string(name) + "\"");
  return Event(KeyEvent(*key));
}

// Events are queued while the text is decoded: if a later character throws, the ones before it
// stay in the script.
TVirtualDriver& TVirtualDriver::Type(std::string_view utf8) {
  for (size_t pos = 0; pos < utf8.size();) {
    char32_t scalar = 0;
    const size_t length = dos::DecodeUtf8(utf8, pos, scalar);
    // A decode length of 0 becomes -1 and throws below; otherwise pos would not advance and the
    // loop would never end.
    const int ch = length ? dos::UnicodeToCp437(scalar) : -1;
    if (ch < 0)
      throw std::invalid_argument("virtual terminal: cannot type \"" + std::string(utf8) +
                                  "\": a character has no CP437 form");
    // A control character types its key (Enter for "\n"); a glyph whose
    // CP437 code is below 0x20 (☺) is a character like any other.
    if (scalar < 0x20 || scalar == 0x7F) {
      const auto key = ControlByteEvent(static_cast<uint8_t>(scalar), 0);
      if (!key) throw std::invalid_argument("virtual terminal: cannot type a control character");
      Event(KeyEvent(*key));
    } else {
      Event(KeyEvent(CharKeyEvent(static_cast<uint8_t>(ch), 0)));
    }
    pos += length;
  }
  return *this;
}

TVirtualDriver& TVirtualDriver::MouseDown(int x, int y, uint8_t buttons, bool doubleClick) {
  TEvent event = MouseEvent(evMouseDown, x, y, buttons);
  event.mouse.doubleClick = doubleClick;
  return Event(event);
}

TVirtualDriver& TVirtualDriver::MouseUp(int x, int y) { return Event(MouseEvent(evMouseUp, x, y, 0)); }

TVirtualDriver& TVirtualDriver::MouseMove(int x, int y, uint8_t buttons) {
  return Event(MouseEvent(evMouseMove, x, y, buttons));
}

TVirtualDriver& TVirtualDriver::Wheel(int x, int y, uint8_t direction) {
  TEvent event = MouseEvent(evMouseWheel, x, y, 0);
  event.mouse.wheel = direction;
  return Event(event);
}

TVirtualDriver& TVirtualDriver::Click(int x, int y, uint8_t buttons) {
  return MouseDown(x, y, buttons).MouseUp(x, y);
}

// Queues four events: down, up, down, up. Only the second press carries the doubleClick flag.
TVirtualDriver& TVirtualDriver::DoubleClick(int x, int y) {
  return Click(x, y).MouseDown(x, y, mbLeftButton, true).MouseUp(x, y);
}

// The size changes when GetEvent reaches the step, not here. Sizes below 1 are raised, so
// Resize(0, -5) gives 1 x 1.
TVirtualDriver& TVirtualDriver::Resize(int width, int height) {
  TStep step;
  step.kind = TStep::TKind::kResize;
  step.width = std::max(width, 1);
  step.height = std::max(height, 1);
  return Push(std::move(step));
}

TVirtualDriver& TVirtualDriver::Wait(unsigned ms) {
  TStep step;
  step.kind = TStep::TKind::kWait;
  step.waitMs = ms;
  return Push(std::move(step));
}

TVirtualDriver& TVirtualDriver::Checkpoint(std::function<void()> check) {
  TStep step;
  step.kind = TStep::TKind::kCheckpoint;
  step.check = std::move(check);
  return Push(std::move(step));
}

void TVirtualDriver::Update(const TScreenBuffer& screen, TPoint cursor, bool cursorVisible,
                            bool blockCursor) {
  ++updates_;
  // The program's buffer can differ in size from the terminal's after a resize, so only the common
  // part is copied: 80 x 25 cells into 100 x 30 leave the other columns and rows as they were.
  const int width = std::min(screen.Width(), pending_.Width());
  const int height = std::min(screen.Height(), pending_.Height());
  for (int y = 0; y < height; ++y) std::copy_n(screen.Row(y), width, pending_.Row(y));
  pendingCursor_ = cursor;
  pendingCursorVisible_ = cursorVisible;
  pendingBlock_ = blockCursor;
}

void TVirtualDriver::Flush() {
  ++flushes_;
  shown_ = pending_;
  cursor_ = pendingCursor_;
  cursorVisible_ = pendingCursorVisible_;
  blockCursor_ = pendingBlock_;
}

// The timeout is ignored, since nothing here really waits; a Wait step is what returns false.
bool TVirtualDriver::GetEvent(TEvent& event, int /*timeoutMs*/) {
  while (!script_.empty()) {
    // The step leaves the queue before it is handled, so a check may append steps or ask for
    // events itself, and one that throws is already consumed.
    TStep step = std::move(script_.front());
    script_.pop_front();
    switch (step.kind) {
      case TStep::TKind::kEvent:
        event = step.event;
        return true;
      case TStep::TKind::kResize:
        // Both buffers change together: Size() reads shown_, while Update clips to pending_.
        pending_.Resize(step.width, step.height);
        shown_.Resize(step.width, step.height);
        event = TEvent{};
        event.what = evCommand;
        event.message.command = cmScreenResized;
        return true;
      case TStep::TKind::kWait:
        clock_.Advance(step.waitMs);
        return false;
      case TStep::TKind::kCheckpoint:
        step.check();
        // Leaves only the switch; the loop goes on to the next step within the same call.
        break;
    }
  }
  throw TScriptExhausted(
      "virtual terminal: the program waits for input but the script is used up; screen:\n" + Dump());
}

bool TVirtualDriver::InputPending() {
  if (!typeAhead_ || script_.empty()) return false;
  // Waits and checkpoints do not count as input, so typed-ahead keys behind them stay hidden until
  // those steps are taken.
  const TStep::TKind next = script_.front().kind;
  return next == TStep::TKind::kEvent || next == TStep::TKind::kResize;
}

void TVirtualDriver::Suspend() {
  suspended_ = true;
  ++suspends_;
}

void TVirtualDriver::Resume() { suspended_ = false; }

std::string TVirtualDriver::Text(int x, int y, int width) const {
  std::string out;
  if (y < 0 || y >= shown_.Height()) return out;
  const int from = std::max(x, 0);
  // With x = -2 and width 5 the range is columns 0 to 2: cells left of the screen use up width.
  const int to = std::min(x + width, shown_.Width());
  for (int i = from; i < to; ++i) dos::AppendUtf8(out, dos::Cp437ToUnicode(shown_.At(i, y).ch));
  return out;
}

std::string TVirtualDriver::Line(int y) const {
  std::string out = Text(0, y, shown_.Width());
  out.resize(dos::WithoutTrailingBlanks(out).size());
  return out;
}

std::string TVirtualDriver::Dump() const {
  std::string out;
  for (int y = 0; y < shown_.Height(); ++y) out += Line(y) + '\n';
  return out;
}

// The search compares CP437 bytes, one per cell, so the index found is the column; in UTF-8 a
// line-drawing character takes three bytes and would shift it.
std::optional<TPoint> TVirtualDriver::Find(std::string_view utf8) const {
  const std::string wanted = dos::Cp437FromUtf8(utf8);
  // An empty text would otherwise match at column 0 of the first row.
  if (wanted.empty()) return std::nullopt;
  for (int y = 0; y < shown_.Height(); ++y) {
    std::string row(static_cast<size_t>(shown_.Width()), ' ');
    for (int x = 0; x < shown_.Width(); ++x) row[x] = static_cast<char>(shown_.At(x, y).ch);
    const size_t at = row.find(wanted);
    if (at != std::string::npos) return TPoint{static_cast<int>(at), y};
  }
  return std::nullopt;
}

// Gives 0 outside the screen, the same value as a cell that holds byte 0.
uint8_t TVirtualDriver::Char(int x, int y) const {
  if (x < 0 || y < 0 || x >= shown_.Width() || y >= shown_.Height()) return 0;
  return shown_.At(x, y).ch;
}

uint8_t TVirtualDriver::Attr(int x, int y) const {
  if (x < 0 || y < 0 || x >= shown_.Width() || y >= shown_.Height()) return 0;
  return shown_.At(x, y).attr;
}

}  // namespace tv
