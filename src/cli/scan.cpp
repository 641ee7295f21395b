#include "cli/scan.h"

#include <unordered_map>
#include <vector>

#include "cli/catalogue.h"
#include "cli/heldentries.h"
#include "cli/progress.h"
#include "dbf/dbfwalk.h"
#include "dos/cp437.h"
#include "dos/dospath.h"
#include "dos/drives.h"
#include "dos/errors.h"
#include "dos/find.h"
#include "dos/listing.h"
#include "dos/paths.h"
#include "dos/shortname.h"
#include "dos/textrules.h"
#include "entry/catalogschema.h"
#include "entry/entryrecord.h"
#include "entry/entrystore.h"
#include "entry/listedrecords.h"
#include "entry/samepicture.h"
#include "pictures/scan.h"
#include "pictures/scannedfile.h"
#include "pictures/scannedvalues.h"

namespace {

constexpr size_t kMaxBox = CatalogFieldWidth(CatalogField::Box);
constexpr size_t kMaxRemark = CatalogFieldWidth(CatalogField::Remark);
constexpr size_t kMaxStartDir = decltype(ScanSettings::StartDir)::MaxLength;

// An option's value in CP437, at most limit characters; false when it has
// more or a character without a CP437 form.
bool Cp437Value(const std::optional<std::string>& given, size_t limit, std::string& out) {
  out.clear();
  if (!given) return true;
  return dos::TryCp437FromUtf8(*given, out) && out.size() <= limit;
}

// Why a found file is left out, for stderr.
std::string LeftOutLine(TScannedLeftOut why, const std::string& path) {
  if (why == TScannedLeftOut::HostPathTooLong)
    return "left out " + dos::Utf8FromCp437(path) + ": its host path is longer than the " +
           std::to_string(CatalogFieldWidth(CatalogField::HostPath)) + " bytes of HOSTPATH";
  return "left out " + dos::Utf8FromCp437(path) + ": its directory is longer than the " +
         std::to_string(CatalogFieldWidth(CatalogField::Dir)) + " characters of DIR";
}

// The catalogue the scan writes into: the file opened or created, closed
// (its header brought up to date) at the end.
class TScanCatalogue {
 public:
  ~TScanCatalogue() { Close(); }
  TDbfTable table;
  // 0 or the error of writing the header.
  int Close() {
    if (!table.TableFile.IsOpen()) return dos::dosOk;
    DbfClose(table);
    return DbfResult;
  }
};

class TScanRun {
 public:
  TScanRun(const TCliArgs& args, const TPictureTypes& types, TCatalogKind kind, TCliStreams& io)
      : args_(args),
        types_(types),
        kind_(kind),
        io_(io),
        given_(args.Catalogues.front()),
        progress_(io.err) {}

  int Run() {
    if (!ReadArguments() || !OpenCatalogue()) return 2;
    if (args_.Refresh && !CanRefresh()) return 2;
    // The search and the take-over are one operation: each directory is
    // listed once for both.
    dos::TListingScope listings;
    const std::string startPath = ScanStartPath(settings_);
    const std::string volume = ScanVolumeLabel(settings_);
    int started = dos::dosOk;
    const std::vector<std::string> found = SearchPictures(
        startPath, settings_.Subdirs == 1,
        [&](const std::string& dir) { progress_.Show("Searching " + dos::Utf8FromCp437(dir)); },
        types_, &started);
    progress_.Clear();
    if (started != dos::dosOk && started != dos::dosNoMoreFiles) {
      Say("cannot read " + dos::Utf8FromCp437(startPath) + ": " + MediumFailure(started));
      return 2;
    }
    if (found.empty()) {
      Say("no pictures found in " + dos::Utf8FromCp437(startPath));
      return 1;
    }
    if (!exists_ && !CreateCatalogue()) return 2;
    const bool complete = args_.Refresh ? RefreshAll(found, volume, startPath) : TakeOverAll(found, volume);
    progress_.Clear();
    if (int error = catalogue_.Close()) {
      Say("cannot write " + given_ + ": " + ErrorText(error));
      failed_ = true;
    }
    if (args_.Refresh) {
      io_.out.Write(RefreshClosingLine(refreshed_) + "\n");
    } else {
      if (countsPlaces_) counts_.heldElsewhere = CountHeldElsewhere(heldPlaces_, addedPlaces_);
      io_.out.Write(ScanClosingLine(counts_) + "\n");
    }
    return complete && !failed_ && io_.out.Good() ? 0 : 2;
  }

 private:
  void Say(const std::string& text) {
    progress_.Clear();
    SayError(io_.err, args_.CommandName, text);
  }

  // Why the catalogue cannot be written or made; for one that a program on
  // another host holds (its lock file says so), that host on a second line.
  void SayCannot(const std::string& what, int error) {
    for (const std::string& line : CannotLines(what, given_, dosPath_, error)) Say(line);
  }

  // Why the medium could not be searched: the drive, its slot or the path.
  std::string MediumFailure(int error) const {
    const char letter = static_cast<char>(dos::UpperAscii(settings_.Drive.Str())[0]);
    const std::string drive = std::string(1, letter) + ":";
    std::string root;
    if (!dos::DriveExists(letter)) return "drive " + drive + " is not in GRDEX_DRIVES";
    if (dos::DriveRoot(letter, root) != dos::dosOk) return "no medium in drive " + drive;
    return ErrorText(error);
  }

  bool ReadArguments() {
    if (!Cp437Value(args_.Box, kMaxBox, box_)) {
      Say("--box takes at most " + std::to_string(kMaxBox) + " characters of code page 437");
      return false;
    }
    if (!Cp437Value(args_.Remark, kMaxRemark, remark_)) {
      Say("--remark takes at most " + std::to_string(kMaxRemark) + " characters of code page 437");
      return false;
    }
    std::string startDir;
    if (!Cp437Value(args_.Medium.substr(2), kMaxStartDir, startDir)) {
      Say(args_.Medium + ": the directory takes at most " + std::to_string(kMaxStartDir) +
          " characters of code page 437");
      return false;
    }
    settings_.Drive = args_.Medium.substr(0, 1);
    settings_.StartDir = startDir;
    settings_.Subdirs = args_.NoSubdirs ? 0 : 1;
    return true;
  }

  // An existing catalogue is opened, locked and read for what it holds; a
  // missing one is only checked here and made once there is something to
  // store (a refresh needs one that is there).
  bool OpenCatalogue() {
    if (int error = FileDosPath(given_, dosPath_, exists_)) {
      Say(OpenFailure(given_, error));
      return false;
    }
    if (exists_) return OpenExisting();
    if (args_.Refresh) {
      Say(OpenFailure(given_, dos::dosFileNotFound));
      return false;
    }
    // The name is the host's, so a ":" in it belongs to it.
    const size_t nameStart = dos::DosNameStart(dosPath_, "\\");
    if (!dos::IsValidShortName(dos::UpperAscii(dosPath_.substr(nameStart)))) {
      Say("cannot create " + given_ +
          ": a new catalogue needs a DOS file name (up to 8 characters, a dot and up to 3, "
          "such as BILDER.DBF)");
      return false;
    }
    // DOS drops the dot, and the engine then adds no ".dbf" of its own.
    if (dosPath_.find('.', nameStart) == std::string::npos) dosPath_ += '.';
    return true;
  }

  // One program per catalogue: one that another program holds (the full
  // screen, another scan) is left as it is.
  bool OpenExisting() {
    if (const std::vector<std::string> refusal = OpenCatalogueToWrite(catalogue_.table, dosPath_, given_);
        !refusal.empty()) {
      for (const std::string& line : refusal) Say(line);
      return false;
    }
    NoteHeldEntries();
    return true;
  }

  // The entries the catalogue holds (for --new-only and --refresh) and how
  // many lines the entry list would hold once it is loaded (for the
  // take-over's limit).
  void NoteHeldEntries() {
    TDbfTable& table = catalogue_.table;
    listed_ = ListedEntryCount(table);
    if (!args_.Refresh) heldPlaces_ = KeyedPicturePlaces(table);
    if (args_.NewOnly || args_.Refresh) held_.Note(table);
  }

  bool IsHeld(const std::string& path, const std::string& volume) const {
    return held_.Holds(path, volume, dos::FileLengthOf);
  }

  // Only an extended catalogue has fields for the file's facts.
  bool CanRefresh() {
    if (IsExtendedCatalogue(catalogue_.table)) return true;
    Say("cannot refresh " + given_ + ": not an extended catalogue (grafidex extend makes one)");
    return false;
  }

  // A catalogue that another program made while the medium was read is
  // taken as one that was there (the engine's create would empty it).
  bool CreateCatalogue() {
    std::string dosPath;
    bool appeared = false;
    if (FileDosPath(given_, dosPath, appeared) == dos::dosOk && appeared) {
      dosPath_ = dosPath;
      exists_ = true;
      return OpenExisting();
    }
    TDbfTable& table = catalogue_.table;
    SetCatalogSchema(table, SchemaOf(kind_));
    DbfCreate(table, dosPath_);
    if (DbfResult == dbfOk) return true;
    const int error = DbfResult;
    DbfClose(table);
    SayCannot("cannot create", error);
    return false;
  }

  // Every found path in list order, as "Alles übernehmen" takes them;
  // false when the run had to stop (catalogue full, a write failed).
  bool TakeOverAll(const std::vector<std::string>& found, const std::string& volume) {
    // One operation over many files: each directory is checked once in it.
    dos::TListingScope listings;
    TDbfTable& table = catalogue_.table;
    const bool extended = IsExtendedCatalogue(table);
    countsPlaces_ = extended;
    // The table's fields found once for the run, not once per picture.
    const TEntryFieldNumbers fields = EntryFieldNumbersOf(table);
    const int count = static_cast<int>(found.size());
    for (int i = 0; i < count; ++i) {
      const std::string& path = found[static_cast<size_t>(i)];
      progress_.Show(std::to_string(i + 1) + " of " + std::to_string(count) + ": " +
                     dos::Utf8FromCp437(path));
      if (const TScannedLeftOut why = ScannedFileLeftOut(table, path); why != TScannedLeftOut::None) {
        Say(LeftOutLine(why, path));
        ++counts_.skipped;
        continue;
      }
      if (args_.NewOnly && IsHeld(path, volume)) {
        ++counts_.skipped;
        continue;
      }
      if (!TakeOverHasRoom(listed_, table.RecordCount)) {
        Say("cannot add " + dos::Utf8FromCp437(path) + ": no more entries allowed in " + given_);
        return false;
      }
      TScannedProposal proposal;
      if (int error = ProposeScannedEntry(path, volume, box_, remark_, types_, proposal, extended)) {
        Say("cannot read " + dos::Utf8FromCp437(path) + ": " + ErrorText(error) + " (left out)");
        ++counts_.skipped;
        failed_ = true;
        continue;
      }
      const TCatalogValues values = ScannedValuesOf(proposal);
      if (int error = AppendEntry(table, fields, values)) {
        Say("cannot write " + given_ + ": " + ErrorText(error));
        return false;
      }
      if (countsPlaces_) addedPlaces_.push_back(PicturePlaceOfValues(values));
      ++counts_.added;
      ++listed_;
    }
    return true;
  }

  // Every entry of the medium below startPath filled from its file: the
  // files found are matched to the entries, then each entry is written once.
  // False when a write failed.
  bool RefreshAll(const std::vector<std::string>& found, const std::string& volume, const std::string& startPath) {
    dos::TListingScope listings;
    std::unordered_map<int32_t, std::vector<const std::string*>> filesOf;  // by record
    for (const std::string& path : found)
      for (const THeldEntry* entry : held_.EntriesOf(path, volume)) filesOf[entry->Record].push_back(&path);
    const std::vector<const THeldEntry*> entries = EntriesBelow(volume, startPath);
    const int count = static_cast<int>(entries.size());
    for (int i = 0; i < count; ++i) {
      const THeldEntry& entry = *entries[static_cast<size_t>(i)];
      const auto files = filesOf.find(entry.Record);
      if (files == filesOf.end()) {
        ++refreshed_.notFound;
        continue;
      }
      const std::string& path = *files->second.front();
      progress_.Show(std::to_string(i + 1) + " of " + std::to_string(count) + ": " + dos::Utf8FromCp437(path));
      if (files->second.size() > 1) {
        // Only an entry without a host path can match two files.
        Say("left alone " + dos::Utf8FromCp437(entry.Dir + entry.Name) + " of " +
            dos::Utf8FromCp437(entry.Volume) + ": " + std::to_string(files->second.size()) +
            " files on the medium have its name and directory");
        ++refreshed_.notFound;
        continue;
      }
      if (const TScannedLeftOut why = ScannedFileLeftOut(catalogue_.table, path); why != TScannedLeftOut::None) {
        Say(LeftOutLine(why, path));
        ++refreshed_.notFound;
        continue;
      }
      TScannedProposal proposal;
      if (int error = ProposeScannedEntry(path, volume, {}, {}, types_, proposal)) {
        Say("cannot read " + dos::Utf8FromCp437(path) + ": " + ErrorText(error) + " (entry left as it was)");
        failed_ = true;
        continue;
      }
      if (int error = RefreshEntry(catalogue_.table, entry.Record, ScannedValuesOf(proposal))) {
        Say("cannot write " + given_ + ": " + ErrorText(error));
        return false;
      }
      ++refreshed_.refreshed;
    }
    return true;
  }

  // The entries of the medium whose directory lies at or below startPath
  // (at it alone with --no-subdirs), in record order.
  std::vector<const THeldEntry*> EntriesBelow(const std::string& volume, const std::string& startPath) const {
    const std::string upperStart = dos::UpperAscii(startPath);
    const std::string_view prefix = ScannedDirPrefix(upperStart);
    const std::string label(dos::WithoutTrailingBlanks(MakeScannedRecord(startPath, {}, volume, {}, {}).Volume.Str()));
    std::vector<const THeldEntry*> below;
    for (const THeldEntry& entry : held_.All()) {
      if (entry.Volume != label) continue;
      const bool inside = args_.NoSubdirs ? entry.Dir == prefix : entry.Dir.starts_with(prefix);
      if (inside) below.push_back(&entry);
    }
    return below;
  }

  const TCliArgs& args_;
  const TPictureTypes& types_;
  TCatalogKind kind_;
  TCliStreams& io_;
  const std::string& given_;
  TProgressLine progress_;
  ScanSettings settings_;
  std::string box_, remark_;
  std::string dosPath_;
  bool exists_ = false;
  TScanCatalogue catalogue_;
  THeldEntries held_;
  TRefreshCounts refreshed_;
  // An extended catalogue's places of pictures, to tell the added ones
  // that it held elsewhere.
  bool countsPlaces_ = false;
  std::vector<TEntryPlace> heldPlaces_, addedPlaces_;
  int listed_ = 0;
  TScanCounts counts_;
  bool failed_ = false;
};

}  // namespace

std::string RefreshClosingLine(const TRefreshCounts& counts) {
  return std::to_string(counts.refreshed) + (counts.refreshed == 1 ? " entry" : " entries") + " refreshed, " +
         std::to_string(counts.notFound) + " not found";
}

std::string ScanClosingLine(const TScanCounts& counts) {
  const std::string elsewhere =
      counts.heldElsewhere ? " (" + std::to_string(*counts.heldElsewhere) + " already catalogued elsewhere)" : "";
  return std::to_string(counts.added) + (counts.added == 1 ? " picture" : " pictures") + " added" + elsewhere +
         ", " + std::to_string(counts.skipped) + " skipped";
}

int RunScan(const TCliArgs& args, const TPictureTypes& types, TCatalogKind kind, TCliStreams& io) {
  return TScanRun(args, types, kind, io).Run();
}
