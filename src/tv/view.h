// TView: a rectangle of the screen that draws itself and handles events.
//
// Drawing model: views never write to the terminal. DrawView() only asks for
// a repaint; the program repaints the whole view tree into one screen buffer
// (back to front, each view clipped to its owners) when it flushes, at most
// every ~15 ms and always before it waits for input. Draw() is called only
// during such a repaint, and the Write* functions are valid only inside Draw().
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "tv/colors.h"
#include "tv/drawbuf.h"
#include "tv/event.h"
#include "tv/objects.h"

namespace tv {

class TGroup;
class TScreenBuffer;

// State flags.
enum : uint16_t {
  sfVisible = 0x0001,
  sfCursorVis = 0x0002,
  sfCursorIns = 0x0004,
  sfShadow = 0x0008,
  sfActive = 0x0010,
  sfSelected = 0x0020,
  sfFocused = 0x0040,
  sfDragging = 0x0080,
  sfDisabled = 0x0100,
  sfModal = 0x0200,
  sfDefault = 0x0400,
  sfExposed = 0x0800,
};

// Option flags.
enum : uint16_t {
  ofSelectable = 0x0001,
  ofTopSelect = 0x0002,
  ofFirstClick = 0x0004,
  ofFramed = 0x0008,
  ofPreProcess = 0x0010,
  ofPostProcess = 0x0020,
  ofBuffered = 0x0040,
  ofTileable = 0x0080,
  ofCenterX = 0x0100,
  ofCenterY = 0x0200,
  ofCentered = 0x0300,
  ofValidate = 0x0400,
};

// How a view follows when its owner changes size.
enum : uint8_t {
  gfGrowLoX = 0x01, gfGrowLoY = 0x02, gfGrowHiX = 0x04, gfGrowHiY = 0x08,
  gfGrowAll = 0x0F, gfGrowRel = 0x10,
};

// Dragging modes of windows.
enum : uint8_t {
  dmDragMove = 0x01, dmDragGrow = 0x02,
  dmLimitLoX = 0x10, dmLimitLoY = 0x20, dmLimitHiX = 0x40, dmLimitHiY = 0x80,
  dmLimitAll = 0xF0,
};

// Cursor shapes and positions are kept per view; the program shows the caret
// of the focused view when it has sfCursorVis.
class TView {
 public:
  explicit TView(const TRect& bounds);
  virtual ~TView();
  TView(const TView&) = delete;
  TView& operator=(const TView&) = delete;

  // Geometry. Bounds are relative to the owner.
  TRect GetBounds() const;
  TRect GetExtent() const;  // (0,0)-(size)
  TRect GetClipRect() const;
  void SetBounds(const TRect& bounds);
  virtual void ChangeBounds(const TRect& bounds);
  virtual void CalcBounds(TRect& bounds, TPoint delta);  // owner resized by delta
  virtual void SizeLimits(TPoint& min, TPoint& max);
  void Locate(TRect bounds);  // keeps within SizeLimits, redraws
  void MoveTo(int x, int y);
  void GrowTo(int x, int y);
  TPoint MakeGlobal(TPoint local) const;
  TPoint MakeLocal(TPoint global) const;
  bool MouseInView(TPoint global) const;
  // Keyboard and mouse dragging of a window (move / resize mode).
  void DragView(TEvent& event, uint8_t mode, TRect limits, TPoint minSize, TPoint maxSize);

  // Drawing.
  virtual void Draw();  // default: fills the view with blanks
  void DrawView();      // asks for a repaint (see the top of this file)
  // Passes a repaint request up to the root of the view tree; the program
  // overrides it to remember "dirty" and to flush when it is time.
  virtual void RequestRepaint();
  bool Exposed() const;
  void WriteBuf(int x, int y, int w, int h, const TScreenCell* cells);
  void WriteLine(int x, int y, int w, int h, const TDrawBuffer& buffer);
  void WriteChar(int x, int y, char ch, uint8_t attr, int count);
  void WriteStr(int x, int y, std::string_view text, uint8_t attr);

  // Colours: those of the window the view stands in.
  virtual TWindowPalette Palette() const;  // default: owner's, Gray at the top
  const TWindowColors& Colors() const { return WindowColors(Palette()); }

  // Cursor.
  void SetCursor(int x, int y);
  void ShowCursor();
  void HideCursor();
  void NormalCursor();
  void BlockCursor();

  // State and focus.
  virtual void SetState(uint16_t flag, bool enable);
  bool GetState(uint16_t flags) const { return (state & flags) == flags; }
  void Show();
  void Hide();
  void Select();  // makes this the current view of its owner
  bool Focus();   // selects this view and its owners; false when refused
  virtual bool Valid(uint16_t command);  // may this command end/close us?

  // Events.
  virtual void HandleEvent(TEvent& event);
  virtual void GetEvent(TEvent& event);  // delegated to the owner, finally the program
  virtual void PutEvent(const TEvent& event);
  void ClearEvent(TEvent& event);
  bool EventAvail();
  // Reads mouse events until one in mask arrives (used while dragging).
  bool MouseEvent(TEvent& event, uint16_t mask);

  // Modal execution (groups) and ending it.
  virtual uint16_t Execute();
  virtual void EndModal(uint16_t command);

  // Data records (see datarec.h).
  virtual size_t DataSize();
  virtual void GetData(void* record);
  virtual void SetData(const void* record);

  // Links in the owner.
  TGroup* Owner() const { return owner; }
  TView* TopView();  // the innermost modal view

  // Public fields, as in the classic framework.
  TGroup* owner = nullptr;
  TPoint origin;
  TPoint size;
  TPoint cursor;
  uint16_t state = sfVisible;
  uint16_t options = 0;
  uint16_t eventMask = evMouseDown | evKeyDown | evCommand;
  uint8_t growMode = 0;
  uint8_t dragMode = dmLimitLoY;
  uint16_t helpCtx = 0;

  // Called by the program's repaint: the target of Write* while Draw() runs.
  struct TPaintTarget {
    TScreenBuffer* screen = nullptr;
    TPoint offset;  // global position of this view's (0,0)
    TRect clip;     // global clip rectangle
  };
  void PaintInto(const TPaintTarget& target);

 protected:
  TPaintTarget paint_;

 private:
  void WriteCells(int x, int y, const TScreenCell* cells, int count);
};

// Whether a command may be chosen; every command is always enabled in this
// program, but menus and the status line ask through this one place.
bool CommandEnabled(uint16_t command);

// Sends a message to receiver (nullptr: nobody); returns the infoPtr of the
// event when it was handled (the receiver cleared it), else nullptr.
void* Message(TView* receiver, uint16_t what, uint16_t command, void* infoPtr);

}  // namespace tv
