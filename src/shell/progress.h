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
  // Any text in the window's line (a directory, a progress bar).
  void SetText(const std::string& text);

 private:
  tv::TDialog* window_ = nullptr;
  tv::TStaticText* text_ = nullptr;
};

// "      Datensatz  : " followed by number right-aligned in width columns.
std::string ProgressLine(long number, int width);
