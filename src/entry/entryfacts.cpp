/*
 * Turns the current record of a catalogue table into label and text pairs for display. Field texts
 * are read by name, then cleaned by a helper that suits their kind. Nothing here moves the table,
 * so the caller must make the wanted record current first.
 */
#include "entry/entryfacts.h"

#include <array>

#include "dos/cp437.h"
#include "dos/hostpathtext.h"
#include "dos/textrules.h"
#include "entry/catalogschema.h"

std::string_view OrientationWords(int orient) {
  static constexpr std::array<std::string_view, 9> kWords = {
      "",
      "normal",
      "horizontal gespiegelt",
      "um 180° drehen",
      "vertikal gespiegelt",
      "horizontal gespiegelt, um 270° drehen",
      "um 90° im Uhrzeigersinn drehen",
      "horizontal gespiegelt, um 90° drehen",
      "um 270° im Uhrzeigersinn drehen"};
  // Slot 0 is filler, so 6 picks kWords[6]. The range test guards the cast, which would make a
  // negative value a huge index.
  return orient >= 1 && orient <= 8 ? kWords[static_cast<size_t>(orient)] : std::string_view();
}

namespace {

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  return dos::WithoutTrailingBlanks(text);
}

// A field's text with every control byte as a blank: a foreign table may
// hold any bytes.
std::string Shown(std::string_view text) {
  std::string shown(text);
  // Where char is signed, bytes from 0x80 up would without this cast count as below 0x20 and be
  // blanked.
  for (char& c : shown)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
  return shown;
}

// Unknown numbers are stored as 0.
std::string NumberShown(std::string_view text) {
  const std::string_view number = Trimmed(text);
  // Only a lone 0 is unknown: "   0" becomes empty, "00" stays.
  return number == "0" ? std::string() : Shown(number);
}

// The host path as the screen can show it: decoded, each character that
// CP437 has as its glyph, any other as `?`.
std::string HostPathShown(std::string_view stored) {
  const std::string path = dos::DecodeHostPathText(stored);
  std::string shown;
  for (size_t pos = 0; pos < path.size();) {
    char32_t ch = 0;
    const size_t length = dos::DecodeUtf8(path, pos, ch);
    const int cp437 = length == 0 ? -1 : dos::UnicodeToCp437(ch);
    shown += cp437 >= 0x20 && cp437 != 0x7F ? static_cast<char>(cp437) : '?';
    // Length 0 still moves on one byte, after one `?`, so the loop ends.
    pos += length == 0 ? 1 : length;
  }
  return shown;
}

}  // namespace

std::vector<TFactLine> FactLinesOfRecord(const TDbfTable& table) {
  auto field = [&](std::string_view name) { return DbfFieldText(table, name); };
  const std::string_view orient = Trimmed(field(CatalogField::Orient));
  // A text of "12" gives 0; a single character other than 1 to 8 falls outside the range
  // OrientationWords accepts.
  const int orientValue = orient.size() == 1 ? orient[0] - '0' : 0;
  return {
      {"Pfad:", HostPathShown(field(CatalogField::HostPath))},
      {"Bytes:", NumberShown(field(CatalogField::Bytes))},
      {"Breite:", NumberShown(field(CatalogField::Width))},
      {"Höhe:", NumberShown(field(CatalogField::Height))},
      {"Bits:", NumberShown(field(CatalogField::Bits))},
      {"Geändert:", Shown(field(CatalogField::Modified))},
      {"Aufgenommen:", Shown(field(CatalogField::Taken))},
      {"Kamera:", Shown(field(CatalogField::Camera))},
      {"Ausrichtung:", dos::Cp437FromUtf8(OrientationWords(orientValue))},
      {"Fingerabdruck:", Shown(field(CatalogField::Print))},
  };
}
