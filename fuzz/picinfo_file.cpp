// Picture files from outside, read through the file: the first input byte
// picks the extension (GIF, PCX, BMP, TGA, in either case), the rest is the
// file. Reading the file must give what decoding its bytes gives; with every
// type scanned, content that carries its name's signature reads the same,
// and any other is read whole as some type or as before.
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "dos/blockfile.h"
#include "dos/paths.h"
#include "fuzzcheck.h"
#include "pictures/classicheaders.h"
#include "pictures/picinfo.h"
#include "pictures/picturetypes.h"

namespace {

constexpr const char* kExtensions[] = {".GIF", ".PCX", ".BMP", ".TGA", ".gif", ".pcx", ".bmp", ".tga"};
constexpr size_t kKinds = std::size(kExtensions);

// One file per extension in the working directory (a scratch directory when
// run by the fuzz script), removed at exit.
struct TWorkFiles {
  std::array<std::string, kKinds> hostPath, dosPath;
};

const TWorkFiles* WorkFiles() {
  static TWorkFiles files;
  static const bool ready = [] {
    char cwd[4096];
    if (!getcwd(cwd, sizeof cwd)) return false;
    for (size_t i = 0; i < kKinds; ++i) {
      files.hostPath[i] = std::string(cwd) + "/P" + std::to_string(i) + "_" +
                          std::to_string(getpid() % 100000) + kExtensions[i];
      dos::TBlockFile created;
      if (created.CreateHost(files.hostPath[i]) != 0 ||
          dos::DosPathOfHost(files.hostPath[i], files.dosPath[i]) != 0)
        return false;
    }
    atexit([] {
      for (const std::string& path : files.hostPath) unlink(path.c_str());
    });
    return true;
  }();
  return ready ? &files : nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const TWorkFiles* work = WorkFiles();
  if (!work) abort();
  const size_t kind = data[0] % kKinds;
  std::span<const uint8_t> contents(data + 1, size - 1);
  {
    dos::TBlockFile file;
    if (file.CreateHost(work->hostPath[kind]) != 0 ||
        file.WriteAt(0, contents.data(), contents.size()) != 0)
      abort();
  }
  PictureInfo read;
  Check(AnalyzePicture(work->dosPath[kind], read) == 0);

  const std::optional<TPictureKind> layout = PictureLayoutOf(work->dosPath[kind]);
  Check(layout != std::nullopt);
  const size_t block = contents.size() < MinPictureFileSize ? 0 : PictureHeaderSize(layout);
  PictureInfo decoded;
  DecodePicture(layout, contents.size(), contents.first(std::min(block, contents.size())), decoded);
  Check(read.Type == decoded.Type && read.Remark == decoded.Remark && read.Size == decoded.Size &&
        read.Width == decoded.Width && read.Height == decoded.Height && read.Colors == decoded.Colors);
  Check(read.Size == contents.size());
  Check(read.Type.size() <= 10 && read.Remark.size() <= 30);

  TPictureTypes all = TPictureTypes::None();
  for (const TPictureType& t : kPictureTypes) all.Add(t.kind);
  PictureInfo sniffed;
  Check(AnalyzePicture(work->dosPath[kind], sniffed, all) == 0);
  Check(sniffed.Size == contents.size());
  Check(sniffed.Type.size() <= 10 && sniffed.Remark.size() <= 30);
  const bool asNamed = sniffed.Type == read.Type && sniffed.Remark == read.Remark &&
                       sniffed.Width == read.Width && sniffed.Height == read.Height &&
                       sniffed.Colors == read.Colors;
  if (block > 0 && HasClassicSignature(*layout, contents.first(block))) Check(asNamed);
  if (!asNamed) Check(!sniffed.Type.empty());
  return 0;
}
