// The seam between the framework and a terminal. The framework paints the
// whole view tree into a TScreenBuffer and hands it over; the driver shows it,
// writing only the cells that changed, and delivers input as TEvents.
#pragma once
#include "dos/clock.h"
#include "tv/event.h"
#include "tv/screen.h"

namespace tv {

class TDriver {
 public:
  virtual ~TDriver() = default;

  // Current terminal size in cells.
  virtual TPoint Size() = 0;

  // Takes the painted screen and the caret (hidden when !cursorVisible).
  // The driver may write at once or keep the output until Flush().
  virtual void Update(const TScreenBuffer& screen, TPoint cursor, bool cursorVisible,
                      bool blockCursor) = 0;
  // Makes everything given to Update() visible on the terminal.
  virtual void Flush() = 0;

  // Waits at most timeoutMs for input and returns it: keys (evKeyDown),
  // mouse (global coordinates), or evCommand cmScreenResized when the
  // terminal changed its size. False when nothing arrived in time.
  virtual bool GetEvent(TEvent& event, int timeoutMs) = 0;
  // True when input is already waiting (typed ahead, a burst of key repeat):
  // a frame flushed now would be out of date at once, so the program skips it.
  virtual bool InputPending() { return false; }

  // Gives the terminal back in its original mode (child program, exit) and
  // takes it again; Resume flushes pending input and re-reads the size.
  virtual void Suspend() = 0;
  virtual void Resume() = 0;

  // The clock that goes with this terminal: the real one, or the virtual
  // driver's virtual clock.
  virtual dos::TClock& Clock() = 0;
};

}  // namespace tv
