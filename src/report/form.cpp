// The form language: placeholders "#" + key (3) + width (2) + alignment (1).
#include "report/form.h"

#include "dbf/catalogschema.h"

namespace {

constexpr size_t kMaxLine = 255;
constexpr char kMark = '#';
constexpr size_t kKeyLength = 3;
constexpr size_t kWidthLength = 2;

char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// Takes up to n characters from the front of text.
std::string_view Take(std::string_view& text, size_t n) {
  const std::string_view taken = text.substr(0, n);
  text.remove_prefix(taken.size());
  return taken;
}

// Appends the value cut or blank-padded to the width (0: unchanged), then
// aligned: the blanks at its end go in front ("R") or are shared out, the odd
// one in front ("C"); a text of blanks only stays as it is.
void AppendFormatted(std::string& out, std::string_view value, int width, char alignment) {
  const size_t length = width > 0 ? static_cast<size_t>(width) : value.size();
  const std::string_view shown = value.substr(0, length);
  const size_t kept = shown.find_last_not_of(' ');
  const size_t text = kept == std::string_view::npos ? 0 : kept + 1;
  const size_t blanks = length - text;
  size_t front = 0;
  if (text > 0 && alignment == 'R') front = blanks;
  if (text > 0 && alignment == 'C') front = (blanks + 1) / 2;
  out.append(front, ' ');
  out.append(shown.substr(0, text));
  out.append(blanks - front, ' ');
}

}  // namespace

TFormEntry FormEntryOf(const TDbfTable& table) {
  return {DbfGetField(table, CatalogField::Name),   DbfGetField(table, CatalogField::Dir),
          DbfGetField(table, CatalogField::Size),   DbfGetField(table, CatalogField::Volume),
          DbfGetField(table, CatalogField::Box),    DbfGetField(table, CatalogField::Res),
          DbfGetField(table, CatalogField::Colors), DbfGetField(table, CatalogField::Type),
          DbfGetField(table, CatalogField::Remark)};
}

std::string_view FormValue(std::string_view key, const TFormEntry& entry) {
  if (key == "NAM") return entry.Name;
  if (key == "DIR") return entry.Dir;
  if (key == "SIZ") return entry.Size;
  if (key == "VOL") return entry.Volume;
  if (key == "BOX") return entry.Box;
  if (key == "RES") return entry.Res;
  if (key == "COL") return entry.Colors;
  if (key == "TYP") return entry.Type;
  if (key == "REM") return entry.Remark;
  const std::string_view name = entry.Name;
  const size_t dot = name.find('.');
  if (key == "NA2") return name.substr(0, dot);
  if (key == "EXT") return dot == std::string_view::npos ? std::string_view() : name.substr(dot + 1);
  return {};
}

int FormWidth(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  if (i == text.size()) return 0;
  int width = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return 0;
    width = width * 10 + (text[i] - '0');
  }
  return width;
}

namespace {

// The line is built from the front into out: text up to a "#" is copied, the
// placeholder behind it is replaced by its value, and the search goes on in
// the form text after the placeholder, so values are never searched. Text
// that an insertion pushes beyond the 255th character is lost.
void RenderFormLineInto(std::string& out, std::string_view formLine, const TFormEntry& entry) {
  std::string_view rest = formLine.substr(0, kMaxLine);
  out.clear();
  out.reserve(kMaxLine);
  for (size_t p; (p = rest.find(kMark)) != std::string_view::npos;) {
    out.append(Take(rest, p));
    rest.remove_prefix(1);
    char key[kKeyLength];
    const std::string_view keyText = Take(rest, kKeyLength);
    for (size_t k = 0; k < keyText.size(); ++k) key[k] = UpperAscii(keyText[k]);
    const int width = FormWidth(Take(rest, kWidthLength));
    const std::string_view alignment = Take(rest, 1);
    AppendFormatted(out, FormValue(std::string_view(key, keyText.size()), entry), width,
                    alignment.empty() ? 'L' : UpperAscii(alignment[0]));
    if (out.size() >= kMaxLine) {
      out.resize(kMaxLine);
      return;
    }
    rest = rest.substr(0, kMaxLine - out.size());
  }
  out.append(rest);
}

}  // namespace

std::string RenderFormLine(std::string_view formLine, const TFormEntry& entry) {
  std::string out;
  RenderFormLineInto(out, formLine, entry);
  return out;
}

TRenderStatus RenderForm(TDbfTable& table, int32_t record, TReportFiles& files) {
  DbfGoto(table, record);
  const TFormEntry entry = FormEntryOf(table);
  if (files.form.Rewind() != 0) return TRenderStatus::FormUnreadable;
  // Both buffers serve every line of the entry.
  std::string line, rendered;
  while (!files.form.Eof()) {
    if (files.form.ReadLine(line) != 0) return TRenderStatus::FormUnreadable;
    RenderFormLineInto(rendered, line, entry);
    if (files.report.WriteLine(rendered) != 0) return TRenderStatus::ReportUnwritable;
  }
  // The end is also where a failed read shows; the reader keeps its error.
  if (files.form.ReadLine(line) != 0) return TRenderStatus::FormUnreadable;
  return TRenderStatus::Ok;
}
