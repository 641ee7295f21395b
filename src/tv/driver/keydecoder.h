// Turns the bytes a terminal sends into key and mouse events. A push decoder:
// the driver feeds what it read and tells it how much time passed, so every
// case (a lone Esc, a sequence cut short, a double click) can be tested with
// byte strings and a virtual clock.
//
// It knows the forms xterm, tmux/screen, rxvt and the Linux console send, not
// only what terminfo describes, because the installed entries of several
// terminals lack the modified function keys.
#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>

#include "tv/driver/keymap.h"
#include "tv/event.h"

namespace tv {

class TKeyDecoder {
 public:
  static constexpr int kDefaultEscDelayMs = 25;
  static constexpr int kAbandonMs = 100;      // an unfinished sequence is dropped
  static constexpr int kDoubleClickMs = 300;  // two presses at one place

  explicit TKeyDecoder(int escDelayMs = kDefaultEscDelayMs);

  // Bytes as read from the terminal, arriving at the decoder's current time.
  void Feed(std::string_view bytes);
  // Time passes: a lone Esc becomes a key, an unfinished sequence is dropped.
  void Tick(unsigned elapsedMs);

  // Takes the next decoded event; false when there is none.
  bool Next(TEvent& event);
  bool HasEvent() const { return !events_.empty(); }

  // Milliseconds until Tick would change something, -1 when nothing waits.
  int MsUntilTimeout() const;

  // Forgets unfinished input and mouse button state (after the terminal was
  // handed to another program).
  void Reset();

  // Where the terminal cannot encode modifiers (the Linux console), the
  // driver can tell which ones are held: asked when a function or cursor key
  // arrives without any; answers kModShift/kModAlt/kModCtrl bits.
  void SetModifierProbe(std::function<unsigned()> probe) { probe_ = std::move(probe); }

 private:
  enum class TStep { kNeedMore, kDone };
  struct TResult {
    TStep step;
    size_t length;  // bytes consumed (kDone), whether they made an event or not
  };

  TResult ParseOne(std::string_view in);
  TResult ParseKeyAt(std::string_view in, size_t pos, unsigned mods);
  TResult ParseCsi(std::string_view in, size_t pos, unsigned mods);
  TResult ParseSs3(std::string_view in, size_t pos, unsigned mods);
  TResult ParseText(std::string_view in, size_t pos, unsigned mods);
  void CsiKey(std::string_view params, char final, unsigned mods);
  void Ss3Key(std::string_view params, char final, unsigned mods);
  void TildeKey(int number, unsigned mods);
  void OtherKey(int code, unsigned mods);
  void SgrMouse(int b, int x, int y, bool release);
  void LegacyMouse(int b, int x, int y);

  void PushKey(const TKeyDownEvent& key);
  void PushNamed(TNamedKey key, unsigned mods, bool fromSequence);
  void PushMouse(uint16_t what, int x, int y, uint8_t buttons, uint8_t wheel);
  void Process();

  int escDelayMs_;
  int abandonMs_;
  uint64_t now_ = 0;
  uint64_t lastInputAt_ = 0;
  std::string pending_;        // bytes of an unfinished key
  bool skipping_ = false;      // inside an overlong sequence, up to its final byte
  std::deque<TEvent> events_;
  std::function<unsigned()> probe_;

  uint8_t buttons_ = 0;        // mouse buttons held
  uint8_t lastDownButton_ = 0;
  TPoint lastDownAt_{-1, -1};
  uint64_t lastDownTime_ = 0;
  bool lastDownWasDouble_ = false;
};

}  // namespace tv
