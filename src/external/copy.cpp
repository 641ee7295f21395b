/*
 * Copies one file block by block and builds the names, bar and messages that go with it.
 * CopyDestination joins a directory and a file name, HostNamedDestination refines that to the name
 * on the host, and its two results go to CopyFileInBlocks together. There the source is opened and
 * the memory checked before the destination is created, so those failures leave the destination
 * untouched. Once it has been created, every failure goes through Abandon, which deletes it.
 */
#include "external/copy.h"

#include "dos/blockcopy.h"
#include "dos/blockfile.h"
#include "dos/cp437.h"
#include "dos/dospath.h"
#include "dos/hostname.h"
#include "dos/hostpath.h"
#include "dos/memory.h"

namespace {

constexpr char kFullBlock = '\xDB';
constexpr char kLightShade = '\xB0';

// Ends a copy that failed after the destination was created: nothing
// incomplete is left under the picture's name.
TCopyOutcome Abandon(dos::TBlockFile& source, dos::TBlockFile& target,
                     const std::string& destination, TCopyOutcome outcome) {
  // Both files are closed before the name is deleted; the results of closing are dropped because
  // the outcome is already decided.
  source.Close();
  target.Close();
  dos::DeleteFile(destination);
  return outcome;
}

// The directory part of a destination: the target as CopyDestination ends it.
std::string DirectoryOf(const std::string& destination) {
  // Cuts the name off the end: "A:\PICS\FOTO.GIF" has 16 characters and its name 8, which leaves
  // "A:\PICS\" with its separator.
  return destination.substr(0, destination.size() - FileNameOf(destination).size());
}

int CreateDestination(dos::TBlockFile& file, const std::string& destination, const std::string& hostName,
                      const dos::TKeptFiles& kept) {
  if (hostName.empty()) return file.Create(destination, kept);
  return file.CreateNamed(DirectoryOf(destination), hostName, kept);
}

}  // namespace

// Rounds down, so the bar is full only when all bytes are copied: 65000 of 100000 bytes give 65000
// * 32 / 100000 = 20 blocks.
int CopyBarBlocks(uint64_t copied, uint64_t length) {
  // A length of 0 counts as complete, which also keeps it out of the division below.
  if (length == 0 || copied >= length) return CopyBarLength;
  // 64 bits: a picture of more than 128 MB must not wrap the product.
  return static_cast<int>(copied * CopyBarLength / length);
}

std::string CopyBar(int blocks) {
  if (blocks < 0) blocks = 0;
  if (blocks > CopyBarLength) blocks = CopyBarLength;
  return std::string(static_cast<size_t>(blocks), kFullBlock) +
         std::string(static_cast<size_t>(CopyBarLength - blocks), kLightShade);
}

std::string FileNameOf(const std::string& dosPath) {
  return dosPath.substr(dos::DosNameStart(dosPath));
}

std::string CopyDestination(const std::string& target, const std::string& source) {
  if (target.empty()) return {};
  std::string directory = target;
  // A bare "A:" gets no backslash, since that would turn the drive's current directory into its
  // root.
  if (directory.back() != '\\' && directory.back() != ':') directory += '\\';
  return directory + FileNameOf(source);
}

TCopyDestination HostNamedDestination(const std::string& target, const std::string& source) {
  TCopyDestination destination{CopyDestination(target, source), {}};
  std::string hostName, path;
  // The order matters: HostNameOf fills hostName, which the next call needs. When a step fails,
  // the plain destination is returned with its hostName still empty.
  if (destination.path.empty() || dos::HostNameOf(source, hostName) != 0 ||
      dos::DosPathOfHostName(DirectoryOf(destination.path), hostName, path) != 0)
    return destination;
  return {path, hostName};
}

TCopyOutcome CopyFileInBlocks(const std::string& source, const std::string& destination,
                              const std::function<void(int)>& showBar, const dos::TKeptFiles& inUse,
                              const std::string& hostName) {
  dos::TBlockFile from;
  if (from.Open(source, dos::OpenMode::ReadOnly) != 0) return TCopyOutcome::SourceNotOpened;
  if (dos::LargestFreeBlock() < CopyBufferSize) return TCopyOutcome::NoMemory;
  dos::TBlockFile to;
  dos::TBlockCopy block(from, to, CopyBlockSize);
  if (!block.Ready()) return TCopyOutcome::NoMemory;
  // Creating the destination would empty the source itself: a name that
  // leads to it now (a link too) is named as such, and so is one that holds
  // it when the destination is opened.
  if (dos::IsSameFile(source, destination)) return TCopyOutcome::SameFile;
  // Create reports just an error, so the callback records here whether the refusal was because of
  // the source; that decides between SameFile and TargetNotOpened.
  bool isSource = false;
  const auto kept = [&](const dos::TBlockFile& opened) {
    isSource = opened.IsSameFile(from);
    return isSource || (inUse && inUse(opened));
  };
  if (CreateDestination(to, destination, hostName, kept) != 0)
    return isSource ? TCopyOutcome::SameFile : TCopyOutcome::TargetNotOpened;
  uint64_t length = 0;
  if (from.Size(length) != 0) return Abandon(from, to, destination, TCopyOutcome::ReadFailed);
  if (length == 0) return to.Close() == 0 ? TCopyOutcome::Copied
                                          : Abandon(from, to, destination, TCopyOutcome::WriteFailed);
  block.Reserve(length);

  uint64_t copied = 0;
  size_t got = 0;
  // A block shorter than CopyBlockSize ends the loop. A source of exactly 130000 bytes therefore
  // takes a third pass that gets 0 bytes.
  do {
    showBar(CopyBarBlocks(copied, length));
    bool readFailed = false;
    if (block.Next(got, readFailed) != 0)
      return Abandon(from, to, destination,
                     readFailed ? TCopyOutcome::ReadFailed : TCopyOutcome::WriteFailed);
    copied += got;
  } while (got == CopyBlockSize);
  // Finish must succeed before the full bar is shown, so 32 blocks are not reported for a copy
  // that failed here.
  if (block.Finish() != 0) return Abandon(from, to, destination, TCopyOutcome::WriteFailed);
  showBar(CopyBarLength);
  from.Close();
  // A write the disk could not take may show only when the file is closed.
  if (to.Close() != 0) return Abandon(from, to, destination, TCopyOutcome::WriteFailed);
  return TCopyOutcome::Copied;
}

std::string CopyOutcomeText(TCopyOutcome outcome) {
  switch (outcome) {
    case TCopyOutcome::Copied: return {};
    case TCopyOutcome::SourceNotOpened: return "Kann Quelldatei nicht öffnen !"_cp;
    case TCopyOutcome::NoMemory: return "Nicht genug Speicher !";
    case TCopyOutcome::SameFile: return "Quelle und Ziel sind dieselbe Datei !";
    case TCopyOutcome::TargetNotOpened: return "Kann Zieldatei nicht öffnen !"_cp;
    case TCopyOutcome::ReadFailed: return "Fehler beim Lesen der Quelldatei !";
    case TCopyOutcome::WriteFailed: return "Fehler beim Schreiben der Zieldatei !";
  }
  return {};
}
