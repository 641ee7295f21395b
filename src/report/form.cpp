// The form language: placeholders "#" + key (3) + width (2) + alignment (1).
#include "report/form.h"

#include "dos/textrules.h"
#include "entry/catalogschema.h"

namespace {

constexpr size_t kMaxLine = 255;
constexpr char kMark = '#';
constexpr size_t kKeyLength = 3;
constexpr size_t kWidthLength = 2;
// A form of up to this many bytes is read whole for each entry and taken
// apart once; a longer one line by line.
constexpr size_t kWholeForm = 64 * 1024;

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
  const size_t text = dos::WithoutTrailingBlanks(shown).size();
  const size_t blanks = length - text;
  size_t front = 0;
  if (text > 0 && alignment == 'R') front = blanks;
  if (text > 0 && alignment == 'C') front = (blanks + 1) / 2;
  out.append(front, ' ');
  out.append(shown.substr(0, text));
  out.append(blanks - front, ' ');
}

// The eleven keys, in the order of kKeys.
enum TFormKey : int8_t { kName, kDir, kSize, kVolume, kBox, kRes, kColors, kType, kRemark, kNa2, kExt };
constexpr std::string_view kKeys[] = {"NAM", "DIR", "SIZ", "VOL", "BOX", "RES",
                                      "COL", "TYP", "REM", "NA2", "EXT"};

int8_t FormKeyOf(std::string_view key) {
  for (size_t i = 0; i < std::size(kKeys); ++i)
    if (key == kKeys[i]) return static_cast<int8_t>(i);
  return -1;
}

std::string_view FormValueOf(int8_t key, const TFormEntry& entry) {
  const std::string_view name = entry.Name;
  const size_t dot = name.find('.');
  switch (key) {
    case kName: return name;
    case kDir: return entry.Dir;
    case kSize: return entry.Size;
    case kVolume: return entry.Volume;
    case kBox: return entry.Box;
    case kRes: return entry.Res;
    case kColors: return entry.Colors;
    case kType: return entry.Type;
    case kRemark: return entry.Remark;
    case kNa2: return name.substr(0, dot);
    case kExt: return dot == std::string_view::npos ? std::string_view() : name.substr(dot + 1);
    default: return {};
  }
}

struct TPlaceholderText {
  int8_t key;
  int width;
  char alignment;
};

// The placeholder at the front of rest, its "#" already taken: the key
// (upper-cased a-z), the width and the alignment character, each as far as
// the text holds it.
TPlaceholderText TakePlaceholder(std::string_view& rest) {
  char key[kKeyLength];
  const std::string_view keyText = Take(rest, kKeyLength);
  for (size_t k = 0; k < keyText.size(); ++k) key[k] = dos::UpperAsciiChar(keyText[k]);
  const int width = FormWidth(Take(rest, kWidthLength));
  const std::string_view alignment = Take(rest, 1);
  return {FormKeyOf(std::string_view(key, keyText.size())), width,
          alignment.empty() ? 'L' : dos::UpperAsciiChar(alignment[0])};
}

}  // namespace

void ReadFormEntry(const TDbfTable& table, TFormEntry& entry) {
  entry.Name = DbfFieldText(table, CatalogField::Name);
  entry.Dir = DbfFieldText(table, CatalogField::Dir);
  entry.Size = DbfFieldText(table, CatalogField::Size);
  entry.Volume = DbfFieldText(table, CatalogField::Volume);
  entry.Box = DbfFieldText(table, CatalogField::Box);
  entry.Res = DbfFieldText(table, CatalogField::Res);
  entry.Colors = DbfFieldText(table, CatalogField::Colors);
  entry.Type = DbfFieldText(table, CatalogField::Type);
  entry.Remark = DbfFieldText(table, CatalogField::Remark);
}

TFormEntry FormEntryOf(const TDbfTable& table) {
  TFormEntry entry;
  ReadFormEntry(table, entry);
  return entry;
}

std::string_view FormValue(std::string_view key, const TFormEntry& entry) {
  return FormValueOf(FormKeyOf(key), entry);
}

int FormWidth(std::string_view text) {
  const std::string_view digits = dos::WithoutLeadingBlanks(text);
  if (digits.empty()) return 0;
  int width = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') return 0;
    width = width * 10 + (c - '0');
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
    const TPlaceholderText placeholder = TakePlaceholder(rest);
    AppendFormatted(out, FormValueOf(placeholder.key, entry), placeholder.width, placeholder.alignment);
    if (out.size() >= kMaxLine) {
      out.resize(kMaxLine);
      return;
    }
    rest = rest.substr(0, kMaxLine - out.size());
  }
  out.append(rest);
}

// The same reading of the line, done once without values.
TFormLineLayout LayoutOf(const std::string& line) {
  TFormLineLayout layout;
  layout.line = line;
  const std::string_view form = std::string_view(layout.line).substr(0, kMaxLine);
  std::string_view rest = form;
  auto at = [&form](std::string_view part) { return static_cast<uint16_t>(part.data() - form.data()); };
  for (size_t p; (p = rest.find(kMark)) != std::string_view::npos;) {
    TFormLineLayout::TPlaceholder placeholder;
    placeholder.textAt = at(rest);
    placeholder.textLength = static_cast<uint16_t>(p);
    rest.remove_prefix(p + 1);
    const TPlaceholderText text = TakePlaceholder(rest);
    placeholder.value = text.key;
    placeholder.width = static_cast<uint8_t>(text.width);
    placeholder.alignment = text.alignment;
    placeholder.formAfter = static_cast<uint16_t>(rest.size());
    layout.placeholders.push_back(placeholder);
  }
  layout.tailAt = at(rest);
  layout.tailLength = static_cast<uint16_t>(rest.size());
  return layout;
}

// Renders the line from its layout. Values that push the form's text beyond
// the 255th character make the cut depend on them: then it is left to the
// reading of the whole line (false).
bool RenderLayoutInto(std::string& out, const TFormLineLayout& layout, const TFormEntry& entry) {
  out.clear();
  for (const TFormLineLayout::TPlaceholder& placeholder : layout.placeholders) {
    out.append(layout.line, placeholder.textAt, placeholder.textLength);
    AppendFormatted(out, FormValueOf(placeholder.value, entry), placeholder.width, placeholder.alignment);
    if (out.size() + placeholder.formAfter > kMaxLine) return false;
  }
  out.append(layout.line, layout.tailAt, layout.tailLength);
  return true;
}

}  // namespace

std::string RenderFormLine(std::string_view formLine, const TFormEntry& entry) {
  std::string out;
  RenderFormLineInto(out, formLine, entry);
  return out;
}

TRenderStatus RenderForm(TDbfTable& table, int32_t record, TReportFiles& files) {
  DbfGoto(table, record);
  TFormEntry& entry = files.entry;
  ReadFormEntry(table, entry);
  if (files.form.Rewind() != 0 || files.form.ReadText(files.formRead, kWholeForm) != 0)
    return TRenderStatus::FormUnreadable;
  std::string& rendered = files.reportLine;
  if (!files.form.Eof()) {
    // A form this long is read and rendered line by line.
    if (files.form.Rewind() != 0) return TRenderStatus::FormUnreadable;
    std::string& line = files.formRead;
    while (!files.form.Eof()) {
      if (files.form.ReadLine(line) != 0) return TRenderStatus::FormUnreadable;
      RenderFormLineInto(rendered, line, entry);
      if (files.report.WriteLine(rendered) != 0) return TRenderStatus::ReportUnwritable;
    }
    // The end is also where a failed read shows; the reader keeps its error.
    return files.form.ReadLine(line) != 0 ? TRenderStatus::FormUnreadable : TRenderStatus::Ok;
  }
  // The lines are taken apart again only when the form reads otherwise than
  // for the entry before.
  if (files.formRead != files.formText) {
    files.formText.swap(files.formRead);
    std::vector<std::string> lines;
    dos::SplitTextLines(files.formText, lines);
    files.layouts.clear();
    for (const std::string& line : lines) files.layouts.push_back(LayoutOf(line));
  }
  for (const TFormLineLayout& layout : files.layouts) {
    if (!RenderLayoutInto(rendered, layout, entry)) RenderFormLineInto(rendered, layout.line, entry);
    if (files.report.WriteLine(rendered) != 0) return TRenderStatus::ReportUnwritable;
  }
  return TRenderStatus::Ok;
}
