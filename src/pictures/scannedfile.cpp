// One found picture as the entry proposed for it: its header read and the
// record made from it.
#include "pictures/scannedfile.h"

#include "entry/catalogschema.h"
#include "dos/cp437.h"
#include "dos/dospath.h"
#include "dos/errors.h"
#include "entry/entrystore.h"
#include "pictures/scannedvalues.h"

EntryRecord MakeScannedRecord(const std::string& path, const PictureInfo& info,
                              const std::string& volume, const std::string& box,
                              const std::string& remark) {
  const std::string upper = dos::UpperAscii(path);
  const size_t nameStart = dos::DosNameStart(upper, dos::kWrittenSeparators);
  EntryRecord record;
  record.Name = std::string_view(upper).substr(nameStart);
  record.Dir = std::string_view(upper).substr(0, nameStart);
  record.Size = ScannedSizeText(info.Size);
  record.Volume = volume;
  record.Box = box;
  record.Res = ScannedResolutionText(info.Width, info.Height);
  record.Colors = ScannedColorsText(info.Colors);
  record.Type = info.Type;
  record.Remark = remark;
  return record;
}

int ProposeScannedEntry(const std::string& path, const std::string& volume, const std::string& box,
                        const std::string& remark, const TPictureTypes& types, EntryRecord& record) {
  PictureInfo info;
  const int read = AnalyzePicture(path, info, types);
  record = MakeScannedRecord(path, info, volume, box, remark);
  return read;
}

bool ScannedFileFits(const TDbfTable& table, const std::string& path) {
  return ScannedDirFits(path);
}

std::string LeftOutMessage(const std::string& path) {
  return "Verzeichnis zu lang, nicht übernommen: "_cp +
         path.substr(dos::DosNameStart(path, dos::kWrittenSeparators));
}

bool TakeOverHasRoom(int listedEntries, int32_t recordCount) {
  return listedEntries <= MaxScanEntries && RecordNumberLeft(recordCount);
}
