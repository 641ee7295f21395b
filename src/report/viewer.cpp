// The text viewer window of screen reports.
#include "report/viewer.h"

#include <algorithm>
#include <new>

#include "dos/textfile.h"
#include "tv/desktop.h"
#include "tv/msgbox.h"
#include "tv/program.h"
#include "tv/scrollbar.h"

// Shows a text file in a scrolling window. The window makes its scroll bars first and passes them
// to the viewer, whose constructor loads the file and sets the scroll limits, so drawing works
// from the lines in memory. OutputRun depends on this: it deletes the work file right after the
// window is inserted.
int TTextViewerWindow::NextWindowNumber = 1;

TTextViewer::TTextViewer(const tv::TRect& bounds, tv::TScrollBar* hBar, tv::TScrollBar* vBar,
                         const std::string& fileName)
    : TScroller(bounds, hBar, vBar), fileName_(fileName) {
  growMode = tv::gfGrowHiX | tv::gfGrowHiY;
  lines_.reserve(5);
  ReadFile();
}

void TTextViewer::ReadFile() {
  dos::TTextReader file;
  if (file.Open(fileName_) != 0) {
    tv::MessageBox("Cannot open file " + fileName_ + ".", tv::mfError | tv::mfOKButton);
    // No lines are loaded and no limits set; Valid answers false from here on, whatever the
    // command.
    valid_ = false;
    return;
  }
  size_t longest = 0;
  std::string line;
  while (!file.Eof()) {
    if (file.ReadLine(line) != 0) break;
    // Memory running out ends the reading quietly; what was read is shown.
    try {
      lines_.push_back(line);
    } catch (const std::bad_alloc&) {
      break;
    }
    longest = std::max(longest, line.size());
  }
  file.Close();
  // Lines of 12, 40 and 7 bytes give the limits 40 across and 3 down.
  SetLimit(static_cast<int>(longest), static_cast<int>(lines_.size()));
}

void TTextViewer::Draw() {
  const uint8_t normal = Colors().scrollerNormal;
  for (int row = 0; row < size.y; ++row) {
    tv::TDrawBuffer b;
    b.MoveChar(0, ' ', normal, size.x);
    const size_t index = static_cast<size_t>(delta.y) + static_cast<size_t>(row);
    // The sign test is needed because the unsigned sum can wrap: delta.y -1 at row 1 would give
    // index 0. Rows behind the last line stay blank.
    if (delta.y >= 0 && index < lines_.size()) {
      const std::string& line = lines_[index];
      // substr throws when it starts beyond the end, so a line shorter than the horizontal offset
      // is left blank.
      if (delta.x >= 0 && static_cast<size_t>(delta.x) < line.size())
        b.MoveStr(0, std::string_view(line).substr(static_cast<size_t>(delta.x), static_cast<size_t>(size.x)),
                  normal);
    }
    WriteLine(0, row, size.x, 1, b);
  }
}

void TTextViewer::SetState(uint16_t flag, bool enable) {
  TScroller::SetState(flag, enable);
  // Applying the limit again fits the bars' ranges to the view's size.
  if ((flag & tv::sfExposed) != 0 && enable) SetLimit(limit.x, limit.y);
}

bool TTextViewer::Valid(uint16_t) { return valid_; }

TTextViewerWindow::TTextViewerWindow(const std::string& fileName)
    : TWindow(tv::TProgram::deskTop->GetExtent(), fileName, NextWindowNumber) {
  ++NextWindowNumber;
  options |= tv::ofTileable;
  tv::TRect inside = GetExtent();
  // Leaves one cell on each side for the window frame.
  inside.Grow(-1, -1);
  tv::TScrollBar* h = StandardScrollBar(tv::sbHorizontal | tv::sbHandleKeyboard);
  tv::TScrollBar* v = StandardScrollBar(tv::sbVertical | tv::sbHandleKeyboard);
  viewer_ = new TTextViewer(inside, h, v, fileName);
  Insert(viewer_);
}
