// The one-line progress notice of record loops: a "Meldung" window on the
// desktop for the life of the object, its line set once per record.
#pragma once
#include <string>

namespace tv {
class TDialog;
class TStaticText;
}  // namespace tv

class TProgressWindow {
 public:
  // Inserts the window into the desktop; title "Meldung" unless given.
  explicit TProgressWindow(const std::string& title = "Meldung");
  ~TProgressWindow();  // removes and disposes the window
  TProgressWindow(const TProgressWindow&) = delete;
  TProgressWindow& operator=(const TProgressWindow&) = delete;

  // "      Datensatz  : " and number right-aligned in width columns.
  void ShowRecord(long number, int width = 5);
  // The same for loops that call it for every record: the text is set at the
  // first call and then whenever a frame is due, since a text set in between
  // would never reach the screen.
  void ShowRecordWhenSeen(long number, int width = 5);
  // Any text in the window's line (a directory, a progress bar).
  void SetText(const std::string& text);

 private:
  tv::TDialog* window_ = nullptr;
  tv::TStaticText* text_ = nullptr;
  bool shown_ = false;
};

// "      Datensatz  : " followed by number right-aligned in width columns.
std::string ProgressLine(long number, int width);
