// Helpers for the control tests: painting a view on its own into a cell
// buffer, reading rows back as UTF-8, and key events.
#pragma once
#include <string>

#include "dos/cp437.h"
#include "tv/event.h"
#include "tv/screen.h"
#include "tv/view.h"

namespace tvtest {

// Paints view (at its own origin (0,0)) into a buffer of its size.
inline tv::TScreenBuffer Paint(tv::TView& view) {
  tv::TScreenBuffer screen(view.size.x, view.size.y);
  tv::TView::TPaintTarget target;
  target.screen = &screen;
  target.offset = {0, 0};
  target.clip = tv::TRect(0, 0, view.size.x, view.size.y);
  view.PaintInto(target);
  return screen;
}

// Row y as UTF-8, every cell (blanks kept).
inline std::string Row(const tv::TScreenBuffer& screen, int y) {
  std::string cp;
  for (int x = 0; x < screen.Width(); ++x) cp += static_cast<char>(screen.At(x, y).ch);
  return dos::Utf8FromCp437(cp);
}

inline std::string PaintedRow(tv::TView& view, int y) { return Row(Paint(view), y); }

inline tv::TEvent Key(uint16_t keyCode, uint16_t controlKeyState = 0) {
  tv::TEvent e;
  e.what = tv::evKeyDown;
  e.keyDown.keyCode = keyCode;
  e.keyDown.controlKeyState = controlKeyState;
  return e;
}

// A typed CP437 character.
inline tv::TEvent Char(char ch) { return Key(static_cast<uint8_t>(ch)); }

}  // namespace tvtest
