// The entry proposed for a found file, from an arbitrary path (names come from
// whatever disk is scanned) and an arbitrary header result: every value fits
// its field, size, resolution and colours stand whole or not at all, name and
// directory together are the upper-cased path when it fits, and the picture
// test looks only for the four extensions.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "dos/dospath.h"
#include "fuzzcheck.h"
#include "pictures/scan.h"
#include "pictures/scannedfile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 8) return 0;
  PictureInfo info;
  const uint32_t word = data[0] | data[1] << 8 | data[2] << 16 | uint32_t{data[3]} << 24;
  info.Size = word;
  info.Width = word ^ (data[4] | data[5] << 8);
  info.Height = data[6] | data[7] << 8;
  info.Colors = static_cast<int32_t>(word);
  const std::string rest(reinterpret_cast<const char*>(data + 8), size - 8);
  const size_t split = rest.find('\0');
  const std::string path = rest.substr(0, split);
  info.Type = split == std::string::npos ? std::string() : rest.substr(split + 1);

  const EntryRecord record = MakeScannedRecord(path, info, path, path, path);
  for (int i = 0; i < 9; ++i)
    Check(EntryValue(record, i).size() <= static_cast<size_t>(EntryFields[i].Length));
  // A figure stands whole or not at all.
  const std::string res = std::to_string(info.Width) + "x" + std::to_string(info.Height);
  Check(record.Size.Str() == std::to_string(info.Size) || record.Size.Str().empty());
  Check(record.Res.Str() == res || record.Res.Str().empty());
  Check(record.Colors.Str() == std::to_string(info.Colors) || record.Colors.Str().empty());
  Check(record.Res.Str().empty() == (res.size() > 9));
  const std::string name = record.Name.Str();
  Check(name.find_first_of("\\:") == std::string::npos);
  const std::string upper = dos::UpperAscii(path);
  const size_t cut = upper.find_last_of("\\:");
  const size_t dirLength = cut == std::string::npos ? 0 : cut + 1;
  if (dirLength <= 65 && upper.size() - dirLength <= 12) Check(record.Dir.Str() + name == upper);
  Check(IsPictureName(path) == (path.find(".GIF") != std::string::npos ||
                                path.find(".PCX") != std::string::npos ||
                                path.find(".BMP") != std::string::npos ||
                                path.find(".TGA") != std::string::npos));
  return 0;
}
