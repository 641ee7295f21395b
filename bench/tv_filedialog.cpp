// Opening the file dialog on a directory of 10,000 files: constructing it
// (the directory search, the sort) and its first paint on the virtual
// terminal. The first opening reads the directory cold for the DOS layer;
// the later ones find its listing cached. Prints the medians in ms.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "dos/drives.h"
#include "dos/listing.h"
#include "tv/desktop.h"
#include "tv/driver/virtualdriver.h"
#include "tv/filedialog.h"
#include "tv/program.h"

namespace {

constexpr int kFiles = 10000;
constexpr int kRuns = 9;

double Since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// 9,000 short names and 1,000 long ones (which the DOS layer presents by
// alias), a tenth of them matching *.DBF, and a few subdirectories.
void MakeTree(const std::filesystem::path& dir) {
  char name[64];
  for (int i = 0; i < kFiles; ++i) {
    const char* ext = i % 10 == 0 ? "DBF" : "GIF";
    if (i % 10 == 5)
      std::snprintf(name, sizeof name, "Urlaub am Meer %05d.%s", i, ext);
    else
      std::snprintf(name, sizeof name, "P%07d.%s", i, ext);
    std::ofstream(dir / name) << "x";
  }
  for (int i = 0; i < 20; ++i) std::filesystem::create_directory(dir / ("SUB" + std::to_string(i)));
}

struct TTimes {
  double construct, paint;
};

TTimes OpenOnce(const std::string& wild) {
  auto start = std::chrono::steady_clock::now();
  auto* dialog = new tv::TFileDialog(wild, "Datei laden", "Dateiname :", tv::fdOKButton, 102);
  double construct = Since(start);
  start = std::chrono::steady_clock::now();
  tv::TProgram::deskTop->Insert(dialog);
  tv::TProgram::application->Repaint();
  tv::TProgram::application->Flush();
  double paint = Since(start);
  tv::Destroy(dialog);
  return {construct, paint};
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main() {
  std::string pattern = (std::filesystem::temp_directory_path() / "grdex-bench-fdlg-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) return 1;
  const std::filesystem::path root = std::filesystem::canonical(pattern);
  const std::filesystem::path saved = std::filesystem::current_path();
  MakeTree(root);
  std::filesystem::current_path(root);
  dos::ConfigureDrives("C=" + root.string());
  {
    tv::TVirtualDriver term;
    tv::TProgram app(term, tv::TProgram::InitStatusLine, tv::TProgram::InitMenuBar,
                     tv::TProgram::InitDeskTop);
    for (const char* wild : {"*.*", "*.DBF"}) {
      dos::DropListingCache();
      TTimes cold = OpenOnce(wild);
      std::vector<double> construct, paint, total;
      for (int i = 0; i < kRuns; ++i) {
        TTimes t = OpenOnce(wild);
        construct.push_back(t.construct);
        paint.push_back(t.paint);
        total.push_back(t.construct + t.paint);
      }
      std::printf("file dialog on %d files, %-6s first open %7.2f ms (construct %.2f + paint %.2f);"
                  " then median %6.2f ms (construct %.2f + paint %.2f)\n",
                  kFiles, wild, cold.construct + cold.paint, cold.construct, cold.paint,
                  Median(total), Median(construct), Median(paint));
    }
  }
  std::filesystem::current_path(saved);
  dos::ConfigureDrivesFromEnvironment();
  std::filesystem::remove_all(root);
  return 0;
}
