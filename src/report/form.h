// Form files: the layout of one entry, written by the user, with seven-
// character placeholders "#KEYwwA" (key, width, alignment) where values go.
// Rendering an entry reads the form from its first line and writes every line
// to the report with its placeholders replaced.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "dbf/dbf.h"
#include "dos/textfile.h"

// The values a form can name: the entry's nine fields as the table gives
// them (trailing blanks removed).
struct TFormEntry {
  std::string Name, Dir, Size, Volume, Box, Res, Colors, Type, Remark;
};

// The nine values of the table's current record.
TFormEntry FormEntryOf(const TDbfTable& table);
// The same into an entry whose strings keep their room from one record to
// the next.
void ReadFormEntry(const TDbfTable& table, TFormEntry& entry);

// The value of a key (three characters, already upper case): NAM DIR SIZ
// VOL BOX RES COL TYP REM, NA2 (NAME before its first "."), EXT (after it).
// Any other key has the empty value.
std::string_view FormValue(std::string_view key, const TFormEntry& entry);

// The width text of a placeholder: unsigned decimal digits after optional
// leading blanks, else 0.
int FormWidth(std::string_view text);

// One form line with all its placeholders replaced; at most 255 characters.
// Values are never searched for placeholders.
std::string RenderFormLine(std::string_view line, const TFormEntry& entry);

// A form line as read, taken apart: the text before each placeholder, what
// the placeholder asks for, and the text behind the last one. The entries of
// a run reuse it while the form file reads the same.
struct TFormLineLayout {
  struct TPlaceholder {
    uint16_t textAt, textLength;  // the text in front of it, in line
    int8_t value;                 // which value (-1: an unknown key)
    uint8_t width;
    char alignment;
    uint16_t formAfter;  // form characters behind it
  };
  std::string line;
  std::vector<TPlaceholder> placeholders;
  uint16_t tailAt = 0, tailLength = 0;
};

// The two files of an output run: the form, read afresh for every entry, and
// the report being written; and what every rendering of the run reuses.
struct TReportFiles {
  dos::TTextReader form;
  dos::TTextWriter report;
  std::string formRead, formText;        // as read for this entry, for the one before
  std::vector<TFormLineLayout> layouts;  // of formText's lines, in order
  std::string reportLine;
  TFormEntry entry;                      // the values of the entry rendered
};

enum class TRenderStatus : uint8_t { Ok, FormUnreadable, ReportUnwritable };

// Renders record `record` of the table: goes to the record, reads the form
// from its first line to its end and writes each rendered line + CR LF to
// the report. Stops at the first read or write that fails.
TRenderStatus RenderForm(TDbfTable& table, int32_t record, TReportFiles& files);
