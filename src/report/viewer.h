// The text viewer: a desktop window holding a whole text file in memory,
// scrolled horizontally and vertically. It keeps its own copy of the lines,
// so the file may go away once the window exists. Not modal: it stays among
// the other windows until the user closes it.
#pragma once
#include <string>
#include <vector>

#include "tv/scroller.h"
#include "tv/window.h"

class TTextViewer : public tv::TScroller {
 public:
  // Reads the file at once; a file that cannot be opened is reported
  // ("Cannot open file ...") and leaves the viewer empty and not valid.
  TTextViewer(const tv::TRect& bounds, tv::TScrollBar* hScrollBar, tv::TScrollBar* vScrollBar,
              const std::string& fileName);

  void Draw() override;
  void SetState(uint16_t flag, bool enable) override;
  bool Valid(uint16_t command) override;

  const std::vector<std::string>& Lines() const { return lines_; }
  const std::string& FileName() const { return fileName_; }

 private:
  void ReadFile();

  std::string fileName_;
  std::vector<std::string> lines_;  // at most 255 characters each
  bool valid_ = true;
};

class TTextViewerWindow : public tv::TWindow {
 public:
  // Covers the desktop, titled with the file name, numbered with the next
  // viewer window number of the run.
  explicit TTextViewerWindow(const std::string& fileName);

  TTextViewer* Viewer() const { return viewer_; }

  // The number the next viewer window gets: 1 for the first of the run.
  static int NextWindowNumber;

 private:
  TTextViewer* viewer_ = nullptr;  // owned as a child
};
