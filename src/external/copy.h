// Copying a picture file into a directory, in large blocks, with a bar of
// 32 characters that shows the part already copied.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "dos/blockfile.h"

// The buffer of one copy, and the bytes asked for per read.
inline constexpr size_t CopyBufferSize = 65535;
inline constexpr size_t CopyBlockSize = 65000;
inline constexpr int CopyBarLength = 32;
// The full bar stays up this long at the end.
inline constexpr unsigned CopyEndMs = 500;

// Full blocks of the bar after copied of length bytes: 0 to 32.
int CopyBarBlocks(uint64_t copied, uint64_t length);
// k full-block characters, then light shade up to 32 (CP437).
std::string CopyBar(int blocks);

// The destination for a target directory: a "\" is added unless the target
// ends in "\" or ":", then the source's file name and extension. Empty for
// an empty target.
std::string CopyDestination(const std::string& target, const std::string& source);
// The name and extension of a DOS path (after its last "\", "/" or ":").
std::string FileNameOf(const std::string& dosPath);

// Where a copy into a target directory goes when it keeps the source's own
// host name: the DOS path it has there, and that host name. Where no host
// name is known (or the target is not there), CopyDestination and no host
// name.
struct TCopyDestination {
  std::string path;
  std::string hostName;
};
TCopyDestination HostNamedDestination(const std::string& target, const std::string& source);

enum class TCopyOutcome {
  Copied,           // also an empty source: an empty destination
  SourceNotOpened,
  NoMemory,
  SameFile,         // the destination is the source itself; nothing touched
  TargetNotOpened,
  ReadFailed,       // the incomplete destination was removed
  WriteFailed,      // the same
};

// Copies source to destination (DOS paths). showBar gets the number of full
// blocks before every read and 32 at the end; it is not called for an empty
// source. The file the destination's name holds when it is opened is judged
// before a byte of it is emptied: the source itself is SameFile, one that
// inUse names (the open catalogue, the form file) is TargetNotOpened, and
// either is left as it was. With a hostName, the copy is created under it
// in the destination's directory (see HostNamedDestination). Both files are
// closed when it returns.
TCopyOutcome CopyFileInBlocks(const std::string& source, const std::string& destination,
                              const std::function<void(int)>& showBar, const dos::TKeptFiles& inUse = {},
                              const std::string& hostName = {});

// The message for an outcome; empty for Copied.
std::string CopyOutcomeText(TCopyOutcome outcome);
