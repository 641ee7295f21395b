// One found picture as the entry proposed for it: its header read and the
// record made from it.
#include "pictures/scannedfile.h"

#include "entry/catalogschema.h"
#include "dos/cp437.h"
#include "dos/dospath.h"
#include "dos/drives.h"
#include "dos/hostpathtext.h"
#include "dos/paths.h"
#include "dos/resolve.h"
#include "dos/errors.h"
#include "entry/entrystore.h"
#include "pictures/scannedvalues.h"

EntryRecord MakeScannedRecord(const std::string& path, const PictureInfo& info,
                              const std::string& volume, const std::string& box,
                              const std::string& remark) {
  const std::string upper = dos::UpperAscii(path);
  // One index splits the path for both fields, so nothing is lost between them: "c:\pics\a.gif"
  // gives the name "A.GIF" and the directory "C:\PICS\", which ScannedDirPrefix may then shorten.
  const size_t nameStart = dos::DosNameStart(upper, dos::kWrittenSeparators);
  EntryRecord record;
  record.Name = std::string_view(upper).substr(nameStart);
  record.Dir = ScannedDirPrefix(std::string_view(upper).substr(0, nameStart));
  record.Size = ScannedSizeText(info.Size);
  record.Volume = volume;
  record.Box = box;
  record.Res = ScannedResolutionText(info.Width, info.Height);
  record.Colors = ScannedColorsText(info.Colors);
  record.Type = info.Type;
  record.Remark = remark;
  return record;
}

// Resolves the DOS path to the host's and takes the drive's root off its front. A path without a
// drive and colon, a failed resolution, a drive without a root and a host path outside that root
// all end in the empty text. MakeScannedFacts stores the result, and ScannedFileLeftOut measures
// it.
std::string HostPathTextOf(const std::string& path) {
  // Asked right after the file was opened or listed: the listings that
  // resolution checked serve again, as they do for the open.
  dos::TResolvedPath resolved;
  std::string root;
  // The length test has to come first, since path[1] and path[0] are read after it.
  if (path.size() < 2 || path[1] != ':' ||
      dos::ResolvePath(path, resolved, dos::TPathCheck::LastDir) != dos::dosOk ||
      dos::DriveRoot(path[0], root) != dos::dosOk)
    return {};
  const std::string& hostPath = resolved.hostPath;
  // The closing slash makes the prefix test match whole directory names: root "/mnt/c" becomes
  // "/mnt/c/", which "/mnt/cd/A.GIF" does not begin with. It also leaves the remainder without a
  // leading slash.
  if (root.empty() || root.back() != '/') root += '/';
  if (!hostPath.starts_with(root)) return {};
  return dos::EncodeHostPathText(std::string_view(hostPath).substr(root.size()));
}

TScannedFacts MakeScannedFacts(const std::string& path, const PictureInfo& info) {
  TScannedFacts facts;
  facts.HostPath = HostPathTextOf(path);
  facts.Bytes = std::to_string(info.Size);
  // An empty Type marks a rejected header; its measures then stay empty texts instead of turning
  // into "0".
  if (!info.Type.empty()) {
    facts.Width = std::to_string(info.Width);
    facts.Height = std::to_string(info.Height);
    facts.Bits = std::to_string(info.Bits);
  }
  // Zero means the time is unknown, so no date is made of it; Orient below is treated the same
  // way.
  if (info.Modified != 0) facts.Modified = ScannedTimeText(info.Modified);
  facts.Taken = info.Taken;
  facts.Camera = info.Camera;
  if (info.Orient != 0) facts.Orient = std::to_string(info.Orient);
  facts.Print = info.Print;
  return facts;
}

TCatalogValues ScannedValuesOf(const TScannedProposal& proposal) {
  // The record's values come first, then the facts go in by field, so these assignments do not
  // depend on the order of the catalogue's rows.
  TCatalogValues values = CatalogValuesOf(proposal.Record);
  const TScannedFacts& facts = proposal.Facts;
  values[CatalogRow(CatalogField::HostPath)] = facts.HostPath;
  values[CatalogRow(CatalogField::Bytes)] = facts.Bytes;
  values[CatalogRow(CatalogField::Width)] = facts.Width;
  values[CatalogRow(CatalogField::Height)] = facts.Height;
  values[CatalogRow(CatalogField::Bits)] = facts.Bits;
  values[CatalogRow(CatalogField::Modified)] = facts.Modified;
  values[CatalogRow(CatalogField::Taken)] = facts.Taken;
  values[CatalogRow(CatalogField::Camera)] = facts.Camera;
  values[CatalogRow(CatalogField::Orient)] = facts.Orient;
  values[CatalogRow(CatalogField::Print)] = facts.Print;
  return values;
}

int ProposeScannedEntry(const std::string& path, const std::string& volume, const std::string& box,
                        const std::string& remark, const TPictureTypes& types,
                        TScannedProposal& proposal, bool withFacts) {
  PictureInfo info;
  // The result is only kept for the caller. Record and facts are built from info whether or not
  // the read succeeded, so a failed picture still yields a complete proposal.
  const int read = AnalyzePicture(path, info, types, withFacts);
  proposal.Record = MakeScannedRecord(path, info, volume, box, remark);
  proposal.Facts = MakeScannedFacts(path, info);
  return read;
}

TScannedLeftOut ScannedFileLeftOut(const TDbfTable& table, const std::string& path) {
  if (!IsExtendedCatalogue(table))
    return ScannedDirFits(path) ? TScannedLeftOut::None : TScannedLeftOut::DirTooLong;
  // The encoded text is measured, as that is what the field stores. An unresolved path gives
  // length 0 and so counts as None.
  return HostPathTextOf(path).size() > CatalogFieldWidth(CatalogField::HostPath)
             ? TScannedLeftOut::HostPathTooLong
             : TScannedLeftOut::None;
}

std::string LeftOutMessage(TScannedLeftOut why, const std::string& path) {
  // Cut from the path as given, so the message shows the name in the caller's case, unlike the
  // upper-cased record.
  const std::string name = path.substr(dos::DosNameStart(path, dos::kWrittenSeparators));
  if (why == TScannedLeftOut::HostPathTooLong) return "Pfad zu lang, nicht übernommen: "_cp + name;
  return "Verzeichnis zu lang, nicht übernommen: "_cp + name;
}

bool TakeOverHasRoom(int listedEntries, int32_t recordCount) {
  // The bound includes its limit: with 10000 lines listed one more entry is let in, and at 10001
  // the answer is no.
  return listedEntries <= MaxScanEntries && RecordNumberLeft(recordCount);
}
