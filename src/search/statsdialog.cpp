// "Statistik": files and kilobytes per picture type of the open catalogue.
#include <algorithm>
#include <memory>

#include "pictures/statistics.h"
#include "search/handlers.h"
#include "tv/button.h"
#include "tv/commands.h"
#include "tv/desktop.h"
#include "tv/dialog.h"
#include "tv/program.h"
#include "tv/statictext.h"
#include "workspace/workspace.h"

namespace {

constexpr int kDialogLeft = 13, kDialogTop = 4, kDialogRight = 67, kDialogBottom = 18;
constexpr int kTextLeft = 6, kTextTop = 2, kTextWidth = 42;

// A line lengthened by a wide number gets the room it needs up to the
// frame, instead of being wrapped out of its one-line view.
tv::TRect TextBounds(int row, const std::string& text) {
  constexpr int frameRight = kDialogRight - kDialogLeft - 1;
  const int width = std::clamp(static_cast<int>(text.size()), kTextWidth, frameRight - kTextLeft);
  return tv::TRect(kTextLeft, kTextTop + row, kTextLeft + width, kTextTop + row + 1);
}

}  // namespace

void search::ShowStatistics(TWorkspace& app) {
  const std::array<std::string, 8> texts = StatisticsTexts(CountStatistics(*app.DatabaseTable));
  auto dialog = std::make_unique<tv::TDialog>(
      tv::TRect(kDialogLeft, kDialogTop, kDialogRight, kDialogBottom), "Statistik");
  for (int row = 0; row < static_cast<int>(texts.size()); ++row)
    dialog->Insert(new tv::TStaticText(TextBounds(row, texts[row]), texts[row]));
  auto* ok = new tv::TButton(tv::TRect(19, 11, 34, 13), "~O~K", tv::cmOK, tv::bfDefault);
  dialog->Insert(ok);
  ok->Select();
  tv::TProgram::deskTop->ExecView(dialog.get());
}
