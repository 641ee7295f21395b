// TProgram and TApplication: the one application object. It owns the view
// tree (desktop, status line, menu bar and whatever the program adds), runs
// the event loop, repaints the tree into its screen buffer and hands that to
// the driver, follows the terminal's size, and suspends itself around child
// programs.
//
// Repaint policy: DrawView() anywhere only marks the screen dirty; when at
// least kFlushIntervalMs passed since the last flush the program repaints and
// flushes at once, and it always does so before it waits for input, but
// not while input is already waiting (a burst of keys draws one frame). A
// loop that redraws a progress line thousands of times therefore costs next
// to nothing; FrameDue() lets such a loop draw only when it will be seen.
#pragma once
#include <cstdint>
#include <functional>

#include "tv/group.h"
#include "tv/screen.h"

namespace dos {
class TClock;
}

namespace tv {

class TDriver;
class TStatusLine;
class TMenuBar;
class TDeskTop;
class TDialog;
class TWindow;

class TProgram : public TGroup {
 public:
  using TStatusLineFactory = TStatusLine* (*)(TRect);
  using TMenuBarFactory = TMenuBar* (*)(TRect);
  using TDeskTopFactory = TDeskTop* (*)(TRect);

  static constexpr int kFlushIntervalMs = 15;
  static constexpr int kIdleTimeoutMs = 100;

  // The factories get the application's full extent and may be nullptr (no
  // such view). The classic defaults are InitStatusLine, InitMenuBar and
  // InitDeskTop below.
  TProgram(TDriver& driver, TStatusLineFactory initStatusLine, TMenuBarFactory initMenuBar,
           TDeskTopFactory initDeskTop);
  ~TProgram() override;

  static TStatusLine* InitStatusLine(TRect r);  // "~Alt-X~ Exit", F10, F5, Ctrl-F5, F6
  static TMenuBar* InitMenuBar(TRect r);        // an empty bar on the top line
  static TDeskTop* InitDeskTop(TRect r);        // between the two bars

  // Runs the event loop until cmQuit is accepted.
  virtual void Run();
  // Called whenever no event arrived within kIdleTimeoutMs.
  virtual void Idle();

  void HandleEvent(TEvent& event) override;
  void GetEvent(TEvent& event) override;
  void PutEvent(const TEvent& event) override;
  void RequestRepaint() override;

  // Executes dialog modally on the desktop with data (may be nullptr) as its
  // record: SetData before, GetData after unless it ended with cmCancel.
  // Deletes the dialog; returns the ending command.
  uint16_t ExecuteDialog(TDialog* dialog, void* data);
  // Inserts a window into the desktop if it is valid; else deletes it.
  TWindow* InsertWindow(TWindow* window);
  // Returns view if view->Valid(cmValid), else deletes it and returns nullptr.
  TView* ValidView(TView* view);

  // Gives the terminal to a child program: Suspend, fn(), Resume. After it
  // the screen size is re-read and everything is redrawn.
  void RunSuspended(const std::function<void()>& fn);
  void Suspend();
  void Resume();

  // Repaints (when dirty) and makes it visible now.
  void Flush();
  // True when a view drawn now reaches the terminal at once (the flush
  // interval has passed); a loop drawing progress per item may skip the
  // others. True when there is no application.
  static bool FrameDue();
  // Repaints the whole tree into the screen buffer and hands it to the driver.
  void Repaint();
  const TScreenBuffer& Screen() const { return screen_; }
  TDriver& Driver() { return driver_; }

  // The one application and its standard views.
  static TProgram* application;
  static TDeskTop* deskTop;
  static TMenuBar* menuBar;
  static TStatusLine* statusLine;

 private:
  void FollowScreenSize();
  void PlaceCaret(TPoint& where, bool& visible, bool& block) const;

  TDriver& driver_;
  dos::TClock* previousClock_ = nullptr;
  TScreenBuffer screen_;
  TEvent pending_;
  bool dirty_ = true;
  bool painting_ = false;
  // While the program is being put together (until Run or the first
  // flush), a repaint asked for does not flush: the views would show one by
  // one, each a frame of its own, before the whole first screen.
  bool starting_ = true;
  uint64_t lastFlushMs_ = 0;
};

class TApplication : public TProgram {
 public:
  using TProgram::TProgram;
};

}  // namespace tv
