// A report of all entries to a file: OutputRun of scope 2 through the demo's
// one-line form and through a five-line form, for catalogues of 1,000 and
// 10,000 entries, against its floor in the same run: for every entry in list
// order the form file read once (as the report must) and the record read
// once, the lines laid out by hand and written through a 64 KiB buffer. The
// floor's report must equal the command's byte for byte. Prints the medians
// in ms, their ratio, the goal and the load, and the cost per entry at both
// sizes (equal when the cost grows linearly).
#include <cstdio>
#include <string>
#include <vector>

#include "app/app.h"
#include "benchfloor.h"
#include "benchtable.h"
#include "entry/entryline.h"
#include "report/options.h"
#include "report/output.h"
#include "tv/collection.h"
#include "tv/driver/virtualdriver.h"

using namespace benchtable;
using namespace benchfloor;

namespace {

// Used for both catalogue sizes and both forms, so each reported figure is a median over the same
// number of runs.
constexpr int kRuns = 7;
constexpr double kGoal = 1.5;
// A placeholder here corresponds to a field, a two-digit width and an alignment in OneLine:
// #NAM12L is the name, 12 wide, left-aligned. Change a width or blank in one and the other must
// follow, or the byte comparison in Measure fails.
constexpr const char* kOneLineForm = "#NAM12L #DIR16L #TYP07L #RES09L #COL05R #SIZ07R #VOL08L #BOX03L\r\n";
// The literal is split before "e" because e is a hex digit and would otherwise be read as part of
// the \xE1 escape. Width 00 is matched in FiveLines by appending the value unpadded and uncut.
constexpr const char* kFiveLineForm =
    "Datei: #NAM12L  Gr\x94\xE1" "e: #SIZ08R Bytes\r\n"
    "  Verzeichnis: #DIR00L\r\n"
    "  Disk #VOL11L Box #BOX05C\r\n"
    "  #RES09L #COL05R Farben, #TYP10L #REM00L\r\n"
    "--------------------------------------------------\r\n";

// The values exercise cutting as well as padding: the 19-character directory becomes
// "\BILDER\URLAUB\1" in the one-line form's 16 columns, and the volume becomes "URLAUB92" in its
// 8. Sizes vary in length, and two records in three have an empty remark.
bool MakeCatalogue(const std::string& name, int records) {
  return WriteCatalogue(name.c_str(), records, [](TDbfTable& table, int n) {
    char text[32];
    DbfSetField(table, CatalogField::Name, ScatteredName(n));
    DbfSetField(table, CatalogField::Dir, "\\BILDER\\URLAUB\\1992");
    DbfSetField(table, CatalogField::Volume, "URLAUB92001");
    std::snprintf(text, sizeof text, "K%d", n % 40);
    DbfSetField(table, CatalogField::Box, text);
    std::snprintf(text, sizeof text, "%d", 1000 + n * 37 % 900000);
    DbfSetField(table, CatalogField::Size, text);
    DbfSetField(table, CatalogField::Res, "640x480");
    DbfSetField(table, CatalogField::Colors, "256");
    DbfSetField(table, CatalogField::Type, "GIF 89a");
    DbfSetField(table, CatalogField::Remark, n % 3 ? "" : "Strand bei Nacht");
  });
}

// Cuts an overlong value at its end and pads a short one on the right; together with Right and
// Centre it must reproduce the command's alignment exactly.
void Left(std::string& out, std::string_view value, size_t width) {
  out.append(value.substr(0, width));
  if (value.size() < width) out.append(width - value.size(), ' ');
}
// An overlong value keeps its leading characters, not its last ones. "256" in 5 columns gives two
// blanks and then the digits.
void Right(std::string& out, std::string_view value, size_t width) {
  if (value.size() < width) out.append(width - value.size(), ' ');
  out.append(value.substr(0, width));
}
// An odd blank goes to the left: "K7" in 5 columns leaves 3 blanks, (3 + 1) / 2 = 2 before and 3 /
// 2 = 1 after.
void Centre(std::string& out, std::string_view value, size_t width) {
  if (value.size() >= width) return out.append(value.substr(0, width)), void();
  const size_t blanks = width - value.size();
  out.append((blanks + 1) / 2, ' ');
  out.append(value);
  out.append(blanks / 2, ' ');
}

// The fields in record order: NAME DIR VOLUME BOX SIZE RES COLORS TYPE REMARK.
enum { kName, kDir, kVolume, kBox, kSize, kRes, kColors, kType, kRemark };

void OneLine(std::string& out, const uint8_t* r) {
  Left(out, Value(r, kSpans[kName]), 12), out += ' ';
  Left(out, Value(r, kSpans[kDir]), 16), out += ' ';
  Left(out, Value(r, kSpans[kType]), 7), out += ' ';
  Left(out, Value(r, kSpans[kRes]), 9), out += ' ';
  Right(out, Value(r, kSpans[kColors]), 5), out += ' ';
  Right(out, Value(r, kSpans[kSize]), 7), out += ' ';
  Left(out, Value(r, kSpans[kVolume]), 8), out += ' ';
  Left(out, Value(r, kSpans[kBox]), 3), out += "\r\n";
}

// With an empty remark the blank after the type column still ends the line, as the form's literal
// blank before #REM00L requires.
void FiveLines(std::string& out, const uint8_t* r) {
  out += "Datei: ", Left(out, Value(r, kSpans[kName]), 12), out += "  Gr\x94\xE1" "e: ";
  Right(out, Value(r, kSpans[kSize]), 8), out += " Bytes\r\n";
  out += "  Verzeichnis: ", out += Value(r, kSpans[kDir]), out += "\r\n";
  out += "  Disk ", Left(out, Value(r, kSpans[kVolume]), 11), out += " Box ";
  Centre(out, Value(r, kSpans[kBox]), 5), out += "\r\n";
  out += "  ", Left(out, Value(r, kSpans[kRes]), 9), out += ' ', Right(out, Value(r, kSpans[kColors]), 5);
  out += " Farben, ", Left(out, Value(r, kSpans[kType]), 10), out += ' ', out += Value(r, kSpans[kRemark]);
  out += "\r\n--------------------------------------------------\r\n";
}

// For each entry in list order: the form file read, the record read, its
// lines laid out.
void Floor(const TScratchDrive& drive, const tv::TStringCollection& list, const std::string& catalogue,
           const std::string& form, void (*layOut)(std::string&, const uint8_t*)) {
  // Opened once and read with pread at offset 0, so every entry gets the form's bytes again
  // without a seek or reopen. The bytes themselves are not used, since layOut has the form built
  // in.
  const int formFd = open(drive.Host(form).c_str(), O_RDONLY);
  const int out = open(drive.Host("PLAIN.TXT").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  TTableReader table(drive.Host(catalogue));
  std::vector<char> formBytes(64 * 1024);
  std::string buffer;
  // Twice the write threshold: the buffer holds less than 64 KiB before an entry is added, so one
  // entry's lines fit without a reallocation.
  buffer.reserve(2 * 64 * 1024);
  bool ok = formFd >= 0 && out >= 0;
  for (int i = 0; ok && i < list.Count(); ++i) {
    ok = pread(formFd, formBytes.data(), formBytes.size(), 0) > 0;
    // The record number comes from the list line, so records are fetched in list order, which need
    // not be the order in the table.
    const uint8_t* record = table.Read(EntryLineRecord(list.At(i)));
    if (!ok || record == nullptr) break;
    layOut(buffer, record);
    if (buffer.size() >= 64 * 1024) {
      // A short write counts as a failure and ends the loop.
      ok = write(out, buffer.data(), buffer.size()) == static_cast<ssize_t>(buffer.size());
      buffer.clear();
    }
  }
  // Writes the remainder below 64 KiB that the loop left behind.
  if (ok && !buffer.empty())
    ok = write(out, buffer.data(), buffer.size()) == static_cast<ssize_t>(buffer.size());
  if (formFd >= 0) close(formFd);
  if (out >= 0) close(out);
  if (!ok) std::fputs("the floor could not write its report\n", stderr);
}

// A file that cannot be opened gives an empty string. Names are relative to the working directory,
// which must therefore be where drive.Host puts PLAIN.TXT.
std::string ReadAll(const std::string& name) {
  std::string bytes;
  if (FILE* f = std::fopen(name.c_str(), "rb")) {
    char buffer[65536];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) bytes.append(buffer, n);
    std::fclose(f);
  }
  return bytes;
}

struct TFigures {
  TPair pair;
  size_t bytes = 0;
  bool same = false;
};

// Loads one catalogue and times the command and the floor over the same EntryList, so both follow
// one order. The files compared afterwards are those left by the last runs.
TFigures Measure(const TScratchDrive& drive, tv::TVirtualDriver& term, TCatalogApp& app,
                 const std::string& catalogue, const std::string& form,
                 void (*layOut)(std::string&, const uint8_t*)) {
  app.EmergencyClose();
  term.Key("Enter");  // answers the loader's message box
  app.LoadDatabase("C:\\" + catalogue);
  app.OutputDestination = OutputToFile;
  app.OutputFileName = "REPORT.TXT";
  app.FormFileName = "C:\\" + form;
  TFigures f;
  f.pair = MeasurePair(
      kRuns, [] {}, [&] { app.OutputRun(OutputScopeAll); }, [] {},
      [&] { Floor(drive, *app.EntryList, catalogue, form, layOut); });
  const std::string a = ReadAll("REPORT.TXT"), b = ReadAll("PLAIN.TXT");
  f.bytes = a.size();
  // Without the check for empty, two missing reports would count as equal.
  f.same = a == b && !a.empty();
  return f;
}

// Binary mode keeps the form's line ends as written. fclose stands first in the condition so that
// the file is closed even after a failed fputs, and its result counts because buffered bytes may
// only fail to be written then.
bool WriteForm(const char* name, const char* text) {
  FILE* f = std::fopen(name, "wb");
  if (f == nullptr) return false;
  const bool ok = std::fputs(text, f) >= 0;
  return std::fclose(f) == 0 && ok;
}

}  // namespace

int main() {
  TScratchDrive drive("grdex-bench-report");
  if (!drive.Ready()) return 1;
  int status = 0;
  tv::TVirtualDriver term;
  TCatalogApp app(term);
  if (!WriteForm("LISTE.FRM", kOneLineForm) || !WriteForm("KARTE.FRM", kFiveLineForm) ||
      !MakeCatalogue("C:\\SMALL.DBF", 1000) || !MakeCatalogue("C:\\LARGE.DBF", 10000)) {
    std::fputs("cannot write the catalogues\n", stderr);
    return 1;
  }
  struct TForm {
    const char* name;
    const char* file;
    void (*layOut)(std::string&, const uint8_t*);
  };
  // Pairs each form file with the function that lays out the same lines by hand.
  for (const TForm& form :
       {TForm{"one-line form", "LISTE.FRM", OneLine}, TForm{"five-line form", "KARTE.FRM", FiveLines}}) {
    const TFigures small = Measure(drive, term, app, "SMALL.DBF", form.file, form.layOut);
    const TFigures large = Measure(drive, term, app, "LARGE.DBF", form.file, form.layOut);
    std::printf("report of all entries, %s (%zu bytes at 10,000)\n", form.name, large.bytes);
    for (const auto& [entries, f] : {std::pair{1000, small}, std::pair{10000, large}}) {
      const std::string what =
          std::string("OutputRun, ") + form.name + ", " + std::to_string(entries) + " entries";
      // The goal is for 10,000 entries; 1,000 show how the cost grows.
      if (entries == 10000)
        ReportRatio(what.c_str(), f.pair.measured, "form and record read per entry", f.pair.floor, kGoal);
      else
        std::printf("  %-40s %8.2f ms, %-36s %8.2f ms, ratio %5.2f\n", what.c_str(), f.pair.measured,
                    "form and record read per entry", f.pair.floor, f.pair.measured / f.pair.floor);
      // A differing report makes the exit status 1, but the remaining figures are still measured
      // and printed.
      if (!f.same) {
        std::fputs("  the floor's report differs from the command's\n", stderr);
        status = 1;
      }
    }
    // Milliseconds for 1,000 entries are microseconds per entry as they stand; for 10,000 they are
    // divided by 10. For example, 20 ms and 210 ms print as 20.00 and 21.00 us, growth 1.05.
    std::printf("  per entry: %.2f us at 1,000, %.2f us at 10,000 (growth %.2f, 1.00 = linear)\n",
                small.pair.measured, large.pair.measured / 10,
                (large.pair.measured / 10000) / (small.pair.measured / 1000));
  }
  // Each Measure queues one Enter; a key still pending means a message box it was meant for did
  // not take it.
  if (term.Pending() != 0) status = 1;
  app.EmergencyClose();
  return status;
}
