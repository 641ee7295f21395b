#include "tv/driver/keydecoder.h"

#include <algorithm>
#include <vector>

#include "dos/cp437.h"
#include "tv/keys.h"

namespace tv {
namespace {

constexpr char kEsc = '\x1B';
// Longer than any key or mouse report; what grows beyond is skipped up to its
// final byte so that none of it turns into typed text.
constexpr size_t kMaxSequence = 48;

bool IsParameterByte(uint8_t c) { return c >= 0x20 && c <= 0x3F; }
bool IsFinalByte(uint8_t c) { return c >= 0x40 && c <= 0x7E; }

// Numeric parameters "1;5" of a sequence; false when there is anything else
// (intermediate bytes, sub-parameters), which no key of ours uses.
bool ParseNumbers(std::string_view text, std::vector<int>& out) {
  out.clear();
  if (text.empty()) return true;
  int value = 0;
  for (char c : text) {
    if (c >= '0' && c <= '9') {
      value = std::min(value * 10 + (c - '0'), 99999);
    } else if (c == ';') {
      out.push_back(value);
      value = 0;
    } else {
      return false;
    }
  }
  out.push_back(value);
  return true;
}

// xterm's modifier parameter: 1 + (1 Shift, 2 Alt, 4 Ctrl, 8 Meta).
unsigned ModifiersOf(int parameter) {
  if (parameter < 2) return 0;
  const unsigned bits = static_cast<unsigned>(parameter - 1);
  return (bits & (kModShift | kModAlt | kModCtrl)) | ((bits & 8) ? unsigned{kModAlt} : 0u);
}

uint8_t ButtonBit(int code) {
  switch (code & 3) {
    case 0: return mbLeftButton;
    case 1: return mbMiddleButton;
    case 2: return mbRightButton;
    default: return 0;
  }
}

}  // namespace

TKeyDecoder::TKeyDecoder(int escDelayMs)
    : escDelayMs_(std::clamp(escDelayMs, 0, 10000)),
      abandonMs_(std::max(kAbandonMs, escDelayMs_)) {}

void TKeyDecoder::Feed(std::string_view bytes) {
  if (bytes.empty()) return;
  lastInputAt_ = now_;
  for (char c : bytes) {
    const auto byte = static_cast<uint8_t>(c);
    if (skipping_) {
      if (IsParameterByte(byte)) continue;
      skipping_ = false;
      if (IsFinalByte(byte)) continue;
    }
    pending_ += c;
    Process();
  }
  // Esc pressed twice: one Esc now, without waiting for the delay.
  if (pending_ == "\x1B\x1B") {
    PushNamed(TNamedKey::Esc, 0, false);
    pending_.clear();
  }
}

void TKeyDecoder::Tick(unsigned elapsedMs) {
  now_ += elapsedMs;
  if (pending_.empty() && !skipping_) return;
  const uint64_t idle = now_ - lastInputAt_;
  if (pending_.size() == 1 && pending_[0] == kEsc) {
    if (idle >= static_cast<uint64_t>(escDelayMs_)) {
      PushNamed(TNamedKey::Esc, 0, false);
      pending_.clear();
    }
  } else if (idle >= static_cast<uint64_t>(abandonMs_)) {
    pending_.clear();
    skipping_ = false;
  }
}

int TKeyDecoder::MsUntilTimeout() const {
  if (pending_.empty() && !skipping_) return -1;
  const bool loneEsc = pending_.size() == 1 && pending_[0] == kEsc;
  const int64_t limit = loneEsc ? escDelayMs_ : abandonMs_;
  const auto idle = static_cast<int64_t>(now_ - lastInputAt_);
  return static_cast<int>(std::max<int64_t>(0, limit - idle));
}

bool TKeyDecoder::Next(TEvent& event) {
  if (events_.empty()) return false;
  event = events_.front();
  events_.pop_front();
  return true;
}

void TKeyDecoder::Reset() {
  pending_.clear();
  skipping_ = false;
  events_.clear();
  buttons_ = 0;
  lastDownAt_ = {-1, -1};
}

void TKeyDecoder::Process() {
  while (!pending_.empty()) {
    const TResult result = ParseOne(pending_);
    if (result.step == TStep::kNeedMore) {
      if (pending_.size() > kMaxSequence) {
        pending_.clear();
        skipping_ = true;
      }
      return;
    }
    pending_.erase(0, result.length);
  }
}

TKeyDecoder::TResult TKeyDecoder::ParseOne(std::string_view in) {
  if (in[0] != kEsc) return ParseText(in, 0, 0);
  if (in.size() < 2) return {TStep::kNeedMore, 0};
  switch (in[1]) {
    case '[': return ParseCsi(in, 2, 0);
    case 'O': return ParseSs3(in, 2, 0);
    case kEsc:
      // ESC in front of a sequence means Alt (rxvt's Alt+F3 is ESC ESC [ 13 ~);
      // ESC ESC before anything else is one Esc.
      if (in.size() < 3) return {TStep::kNeedMore, 0};
      if (in[2] == '[') return ParseCsi(in, 3, kModAlt);
      if (in[2] == 'O') return ParseSs3(in, 3, kModAlt);
      PushNamed(TNamedKey::Esc, 0, false);
      return {TStep::kDone, 2};
    default:
      return ParseText(in, 1, kModAlt);
  }
}

TKeyDecoder::TResult TKeyDecoder::ParseText(std::string_view in, size_t pos, unsigned mods) {
  const auto lead = static_cast<uint8_t>(in[pos]);
  if (lead < 0x20 || lead == 0x7F) {
    if (auto key = ControlByteEvent(lead, mods)) PushKey(*key);
    return {TStep::kDone, pos + 1};
  }
  if (lead < 0x80) {
    PushKey(CharKeyEvent(lead, mods));
    return {TStep::kDone, pos + 1};
  }
  size_t length = 0;
  if (lead >= 0xC2 && lead <= 0xDF) length = 2;
  else if (lead >= 0xE0 && lead <= 0xEF) length = 3;
  else if (lead >= 0xF0 && lead <= 0xF4) length = 4;
  else return {TStep::kDone, pos + 1};  // not a UTF-8 lead byte: dropped
  for (size_t k = 1; k < length; ++k) {
    if (pos + k >= in.size()) return {TStep::kNeedMore, 0};
    // A character cut short is dropped; the byte that cut it is read anew.
    if ((static_cast<uint8_t>(in[pos + k]) & 0xC0) != 0x80) return {TStep::kDone, pos + k};
  }
  char32_t scalar = 0;
  if (dos::DecodeUtf8(in, pos, scalar) == length) {
    const int ch = dos::UnicodeToCp437(scalar);
    if (ch >= 0) PushKey(CharKeyEvent(static_cast<uint8_t>(ch), mods));
  }
  return {TStep::kDone, pos + length};
}

TKeyDecoder::TResult TKeyDecoder::ParseCsi(std::string_view in, size_t pos, unsigned mods) {
  if (pos >= in.size()) return {TStep::kNeedMore, 0};
  if (in[pos] == '[') {  // Linux console: ESC [ [ A .. E are F1 .. F5
    if (pos + 1 >= in.size()) return {TStep::kNeedMore, 0};
    const auto c = static_cast<uint8_t>(in[pos + 1]);
    if (!IsFinalByte(c)) return {TStep::kDone, pos + 1};
    if (c >= 'A' && c <= 'E') PushNamed(FunctionKey(c - 'A'), mods, true);
    return {TStep::kDone, pos + 2};
  }
  if (in[pos] == 'M') {  // X10 mouse report: three bytes follow
    if (pos + 4 > in.size()) return {TStep::kNeedMore, 0};
    LegacyMouse(static_cast<uint8_t>(in[pos + 1]) - 32, static_cast<uint8_t>(in[pos + 2]) - 33,
                static_cast<uint8_t>(in[pos + 3]) - 33);
    return {TStep::kDone, pos + 4};
  }
  for (size_t i = pos; i < in.size(); ++i) {
    const auto c = static_cast<uint8_t>(in[i]);
    // rxvt ends shifted keys with '$', which elsewhere is an intermediate byte.
    if (IsFinalByte(c) || c == '$') {
      CsiKey(in.substr(pos, i - pos), static_cast<char>(c), mods);
      return {TStep::kDone, i + 1};
    }
    if (!IsParameterByte(c)) return {TStep::kDone, i};  // broken: dropped
  }
  return {TStep::kNeedMore, 0};
}

TKeyDecoder::TResult TKeyDecoder::ParseSs3(std::string_view in, size_t pos, unsigned mods) {
  for (size_t i = pos; i < in.size(); ++i) {
    const auto c = static_cast<uint8_t>(in[i]);
    if (IsFinalByte(c)) {
      Ss3Key(in.substr(pos, i - pos), static_cast<char>(c), mods);
      return {TStep::kDone, i + 1};
    }
    if (!IsParameterByte(c)) return {TStep::kDone, i};
  }
  return {TStep::kNeedMore, 0};
}

void TKeyDecoder::CsiKey(std::string_view params, char final, unsigned mods) {
  if (!params.empty() && params[0] == '<') {
    std::vector<int> p;
    if ((final == 'M' || final == 'm') && ParseNumbers(params.substr(1), p) && p.size() == 3)
      SgrMouse(p[0], p[1] - 1, p[2] - 1, final == 'm');
    return;
  }
  std::vector<int> p;
  if (!ParseNumbers(params, p)) return;  // replies (ESC [ ? ...), unknown forms
  if (p.size() >= 2) mods |= ModifiersOf(p[1]);
  // Cursor and F1-F4 keys carry modifiers as ESC [ 1 ; m X with m up to 16;
  // anything else is no key (ESC [ row ; col R is a cursor position report).
  const bool keyForm = p.empty() || (p[0] <= 1 && (p.size() == 1 || (p.size() == 2 && p[1] <= 16)));
  switch (final) {
    case 'A': if (keyForm) PushNamed(TNamedKey::Up, mods, true); return;
    case 'B': if (keyForm) PushNamed(TNamedKey::Down, mods, true); return;
    case 'C': if (keyForm) PushNamed(TNamedKey::Right, mods, true); return;
    case 'D': if (keyForm) PushNamed(TNamedKey::Left, mods, true); return;
    case 'H': if (keyForm) PushNamed(TNamedKey::Home, mods, true); return;
    case 'F': if (keyForm) PushNamed(TNamedKey::End, mods, true); return;
    case 'P': if (keyForm) PushNamed(TNamedKey::F1, mods, true); return;
    case 'Q': if (keyForm) PushNamed(TNamedKey::F2, mods, true); return;
    case 'R': if (keyForm) PushNamed(TNamedKey::F3, mods, true); return;
    case 'S': if (keyForm) PushNamed(TNamedKey::F4, mods, true); return;
    case 'Z': PushNamed(TNamedKey::Tab, mods | kModShift, false); return;
    // rxvt: Shift+arrows
    case 'a': if (p.empty()) PushNamed(TNamedKey::Up, mods | kModShift, false); return;
    case 'b': if (p.empty()) PushNamed(TNamedKey::Down, mods | kModShift, false); return;
    case 'c': if (p.empty()) PushNamed(TNamedKey::Right, mods | kModShift, false); return;
    case 'd': if (p.empty()) PushNamed(TNamedKey::Left, mods | kModShift, false); return;
    case 'M':  // urxvt's decimal mouse report ESC [ b ; x ; y M
      if (p.size() == 3) LegacyMouse(p[0] - 32, p[1] - 1, p[2] - 1);
      return;
    case 'u':  // ESC [ code ; m u
      if (!p.empty()) OtherKey(p[0], mods);
      return;
    case '~':
    case '^':  // rxvt: with Ctrl
    case '$':  // rxvt: with Shift
    case '@':  // rxvt: with Ctrl+Shift
      if (p.empty()) return;
      if (final == '^') mods |= kModCtrl;
      if (final == '$') mods |= kModShift;
      if (final == '@') mods |= kModCtrl | kModShift;
      if (p[0] == 27 && p.size() == 3) return OtherKey(p[2], mods);  // xterm's modifyOtherKeys
      TildeKey(p[0], mods);
      return;
    default:
      return;  // focus reports, keypad 5 and the like
  }
}

void TKeyDecoder::OtherKey(int code, unsigned mods) {
  switch (code) {
    case 13: return PushNamed(TNamedKey::Enter, mods, false);
    case 9: return PushNamed(TNamedKey::Tab, mods, false);
    case 27: return PushNamed(TNamedKey::Esc, mods, false);
    case 8: case 127: return PushNamed(TNamedKey::Back, mods, false);
    default: break;
  }
  if (code < 0x20) return;
  // A glyph whose CP437 code is below 0x20 (☺ ←) is text too.
  const int ch = dos::UnicodeToCp437(static_cast<char32_t>(code));
  if (ch > 0) PushKey(CharKeyEvent(static_cast<uint8_t>(ch), mods));
}

void TKeyDecoder::TildeKey(int number, unsigned mods) {
  switch (number) {
    case 1: case 7: PushNamed(TNamedKey::Home, mods, true); return;
    case 2: PushNamed(TNamedKey::Ins, mods, true); return;
    case 3: PushNamed(TNamedKey::Del, mods, true); return;
    case 4: case 8: PushNamed(TNamedKey::End, mods, true); return;
    case 5: PushNamed(TNamedKey::PgUp, mods, true); return;
    case 6: PushNamed(TNamedKey::PgDn, mods, true); return;
    case 23: PushNamed(TNamedKey::F11, mods, true); return;
    case 24: PushNamed(TNamedKey::F12, mods, true); return;
    default: break;
  }
  if (number >= 11 && number <= 15) return PushNamed(FunctionKey(number - 11), mods, true);
  if (number >= 17 && number <= 21) return PushNamed(FunctionKey(number - 12), mods, true);
  // rxvt and the Linux console send Shift+F3 .. Shift+F10 as F13 .. F20.
  static constexpr int kShifted[] = {25, 26, 28, 29, 31, 32, 33, 34};
  for (int i = 0; i < 8; ++i)
    if (number == kShifted[i]) return PushNamed(FunctionKey(2 + i), mods | kModShift, false);
}

void TKeyDecoder::Ss3Key(std::string_view params, char final, unsigned mods) {
  std::vector<int> p;
  if (!ParseNumbers(params, p)) return;
  if (!p.empty()) mods |= ModifiersOf(p.back());  // ESC O 5 R and ESC O 1 ; 5 R
  switch (final) {
    case 'P': PushNamed(TNamedKey::F1, mods, true); return;
    case 'Q': PushNamed(TNamedKey::F2, mods, true); return;
    case 'R': PushNamed(TNamedKey::F3, mods, true); return;
    case 'S': PushNamed(TNamedKey::F4, mods, true); return;
    case 'A': PushNamed(TNamedKey::Up, mods, true); return;
    case 'B': PushNamed(TNamedKey::Down, mods, true); return;
    case 'C': PushNamed(TNamedKey::Right, mods, true); return;
    case 'D': PushNamed(TNamedKey::Left, mods, true); return;
    case 'H': PushNamed(TNamedKey::Home, mods, true); return;
    case 'F': PushNamed(TNamedKey::End, mods, true); return;
    case 'M': PushNamed(TNamedKey::Enter, mods, false); return;
    // rxvt: Ctrl+arrows
    case 'a': PushNamed(TNamedKey::Up, mods | kModCtrl, false); return;
    case 'b': PushNamed(TNamedKey::Down, mods | kModCtrl, false); return;
    case 'c': PushNamed(TNamedKey::Right, mods | kModCtrl, false); return;
    case 'd': PushNamed(TNamedKey::Left, mods | kModCtrl, false); return;
    default: break;
  }
  // The keypad in application mode: ESC O j .. y are * + , - . / 0 .. 9.
  static constexpr std::string_view kKeypad = "*+,-./0123456789";
  if (final >= 'j' && final <= 'y') PushKey(CharKeyEvent(kKeypad[final - 'j'], mods));
  else if (final == 'X') PushKey(CharKeyEvent('=', mods));
}

void TKeyDecoder::SgrMouse(int b, int x, int y, bool release) {
  if (b & 128) return;  // buttons 8 .. 11
  if (b & 64) {
    if (!release && (b & 3) < 2) PushMouse(evMouseWheel, x, y, buttons_, (b & 3) ? mwDown : mwUp);
    return;
  }
  const uint8_t bit = ButtonBit(b);
  if (b & 32) {
    PushMouse(evMouseMove, x, y, buttons_ | bit, 0);
  } else if (release) {
    buttons_ = bit ? static_cast<uint8_t>(buttons_ & ~bit) : 0;
    PushMouse(evMouseUp, x, y, buttons_, 0);
  } else if (bit) {
    buttons_ |= bit;
    PushMouse(evMouseDown, x, y, bit, 0);
  }
}

void TKeyDecoder::LegacyMouse(int b, int x, int y) {
  if (b < 0) return;
  if (b & 64) {
    if ((b & 3) < 2) PushMouse(evMouseWheel, x, y, buttons_, (b & 3) ? mwDown : mwUp);
    return;
  }
  const uint8_t bit = ButtonBit(b);
  if (b & 32) {
    PushMouse(evMouseMove, x, y, buttons_ | bit, 0);
  } else if (!bit) {  // this encoding does not say which button was released
    buttons_ = 0;
    PushMouse(evMouseUp, x, y, 0, 0);
  } else {
    buttons_ |= bit;
    PushMouse(evMouseDown, x, y, bit, 0);
  }
}

void TKeyDecoder::PushKey(const TKeyDownEvent& key) {
  TEvent event;
  event.what = evKeyDown;
  event.keyDown = key;
  events_.push_back(event);
}

void TKeyDecoder::PushNamed(TNamedKey key, unsigned mods, bool fromSequence) {
  if (fromSequence && mods == 0 && probe_) mods = probe_();
  PushKey(NamedKeyEvent(key, mods));
}

void TKeyDecoder::PushMouse(uint16_t what, int x, int y, uint8_t buttons, uint8_t wheel) {
  TEvent event;
  event.what = what;
  event.mouse.where = {std::max(x, 0), std::max(y, 0)};
  event.mouse.wheel = wheel;
  if (what == evMouseDown) {
    // buttons holds the button just pressed; a second press of it at the
    // same place in time is a double click, a third starts anew.
    const bool isDouble = !lastDownWasDouble_ && buttons == lastDownButton_ &&
                          event.mouse.where == lastDownAt_ &&
                          now_ - lastDownTime_ <= static_cast<uint64_t>(kDoubleClickMs);
    event.mouse.doubleClick = isDouble;
    lastDownWasDouble_ = isDouble;
    lastDownButton_ = buttons;
    lastDownAt_ = event.mouse.where;
    lastDownTime_ = now_;
    buttons = buttons_;
  }
  event.mouse.buttons = buttons;
  events_.push_back(event);
}

}  // namespace tv
