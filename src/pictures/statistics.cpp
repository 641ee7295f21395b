/*
 * Sums files and bytes per picture class and lays the sums out as dialog lines. The table walk
 * hands the TYPE, SIZE and BYTES texts of a live record to Add, which picks the class and adds to
 * its total; the text functions then only format these totals. Class values serve as indices into
 * totals, labels and keys, so their orders must agree.
 */
#include "pictures/statistics.h"

#include <cstdio>
#include <iterator>

#include "dbf/dbfwalk.h"
#include "dos/cp437.h"
#include "dos/textrules.h"
#include "entry/catalogschema.h"

namespace {

// Every label is 24 characters and starts with a blank; one per class, in
// the order of TPictureClass.
constexpr std::string_view kClassLabels[] = {
    " kB  GIF-Bilder      in ", " kB  PCX-Bilder      in ", " kB  BMP-Bilder      in ",
    " kB  TGA-Bilder      in ", " kB  Sonstige Bilder in ",
};
static_assert(std::size(kClassLabels) == PictureClassCount);
constexpr std::string_view kTotalLabel = " kB  Bilder gesamt   in ";

// The width of a line whose numbers fit: 6 for the kilobytes, 24 for the label, 4 for the count
// and 8 for " Dateien".
constexpr size_t kRuleWidth = 42;
constexpr int64_t kMaxSize = INT32_MAX;
constexpr int64_t kMaxBytes = 999'999'999'999'999;  // the 15 digits of BYTES

// What TYPE's first three letters, upper-cased, are compared with: the same
// of the type text of each class's row ("BIT" of "Bitmap").
struct TClassKey {
  std::array<char, 3> key;
  TPictureClass pictureClass;
};

// The class value is the index here, which needs Other to be the last class. Rows sharing a class
// write the same slot, so the last row's letters are the ones compared.
constexpr auto kClassKeys = [] {
  std::array<TClassKey, PictureClassCount - 1> keys{};  // all classes but Other
  for (const TPictureType& t : kPictureTypes) {
    if (t.statisticsClass == TPictureClass::Other) continue;
    TClassKey& k = keys[static_cast<size_t>(t.statisticsClass)];
    for (size_t i = 0; i < k.key.size(); ++i) k.key[i] = dos::UpperAsciiChar(t.type[i]);
    k.pictureClass = t.statisticsClass;
  }
  return keys;
}();

std::string RightAligned(int64_t value, int width) {
  char text[32];
  std::snprintf(text, sizeof text, "%*lld", width, static_cast<long long>(value));
  return text;
}

// Leading blanks, then decimal digits only, at most max; else 0.
int64_t WholeNumber(std::string_view text, int64_t max) {
  const std::string_view digits = dos::WithoutLeadingBlanks(text);
  if (digits.empty()) return 0;
  int64_t number = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') return 0;
    number = number * 10 + (c - '0');
    // Testing after each digit keeps number within max before the next multiplication, so 64 bits
    // cannot overflow.
    if (number > max) return 0;
  }
  return number;
}

}  // namespace

TPictureClass PictureClassOf(std::string_view type) {
  const std::string_view start = type.substr(0, 3);
  for (const TClassKey& k : kClassKeys)
    if (dos::EqualsUpperAscii(start, std::string_view(k.key.data(), k.key.size())))
      return k.pictureClass;
  return TPictureClass::Other;
}

int64_t SizeBytes(std::string_view size) { return WholeNumber(size, kMaxSize); }

// A SIZE of "3000000000" is beyond 32 bits and reads as 0, so such a file counts only through
// BYTES.
int64_t EntryBytes(std::string_view size, std::string_view bytes) {
  const int64_t length = WholeNumber(bytes, kMaxBytes);
  return length > 0 ? length : SizeBytes(size);
}

void TStatistics::Add(std::string_view type, std::string_view size, std::string_view bytes) {
  TClassTotal& total = classes[static_cast<int>(PictureClassOf(type))];
  ++total.count;
  total.bytes += EntryBytes(size, bytes);
}

// Bytes are summed before StatisticsLine divides: two classes of 1536 bytes show 1 kB each, yet
// the total shows 3.
TClassTotal TStatistics::Total() const {
  TClassTotal sum;
  for (const TClassTotal& c : classes) {
    sum.count += c.count;
    sum.bytes += c.bytes;
  }
  return sum;
}

TStatistics CountStatistics(TDbfTable& table) {
  TStatistics statistics;
  // Outside an extended catalogue BYTES is passed as empty, which makes EntryBytes fall back to
  // SIZE.
  const bool extended = IsExtendedCatalogue(table);
  DbfForEachLive(table, DbfAllRecords(table), [&](int32_t) {
    statistics.Add(DbfFieldText(table, CatalogField::Type), DbfFieldText(table, CatalogField::Size),
                   extended ? DbfFieldText(table, CatalogField::Bytes) : std::string_view());
  });
  return statistics;
}

std::string StatisticsLine(const TClassTotal& total, std::string_view label) {
  return RightAligned(total.bytes / 1024, 6) + std::string(label) + RightAligned(total.count, 4) +
         " Dateien";
}

std::array<std::string, 8> StatisticsTexts(const TStatistics& statistics) {
  std::array<std::string, 8> texts;
  for (int i = 0; i < PictureClassCount; ++i)
    texts[i] = StatisticsLine(statistics.classes[i], kClassLabels[i]);
  // CP437 holds each rule character in a single byte, so repeating the first byte gives the whole
  // rule.
  static const std::string single = "─"_cp, doubled = "═"_cp;
  texts[5] = std::string(kRuleWidth, single[0]);
  texts[6] = StatisticsLine(statistics.Total(), kTotalLabel);
  texts[7] = std::string(kRuleWidth, doubled[0]);
  return texts;
}
