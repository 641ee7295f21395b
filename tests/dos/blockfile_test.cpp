#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "dos/blockcopy.h"
#include "dos/blockfile.h"
#include "dos/errors.h"
#include "dos_fixture.h"

namespace dos {
namespace {

using testing::TScopedDrives;
using testing::TTempTree;

TEST(BlockFile, CreateWriteReadSize) {
  TTempTree tree;
  TScopedDrives drives("C=" + tree.Root());
  TBlockFile file;
  ASSERT_EQ(file.Create("C:\\Table.dbf"), dosOk);
  EXPECT_TRUE(tree.Exists("Table.dbf"));  // created under its name as given
  ASSERT_EQ(file.WriteAt(0, "abcdef", 6), dosOk);
  // Writing past the end is allowed: the data ends at 6, this byte goes to offset 10, and the size
  // becomes 11.
  ASSERT_EQ(file.WriteAt(10, "z", 1), dosOk);
  uint64_t size = 0;
  EXPECT_EQ(file.Size(size), dosOk);
  EXPECT_EQ(size, 11u);
  char buffer[8] = {};
  EXPECT_EQ(file.ReadAt(2, buffer, 3), dosOk);
  EXPECT_EQ(std::string(buffer, 3), "cde");
  // ReadAt gives all the bytes asked for or an error. From offset 8 only 8, 9 and 10 exist, so 8
  // bytes fail here, while ReadSomeAt below reports the 3 it got.
  EXPECT_EQ(file.ReadAt(8, buffer, 8), dosDiskReadError);  // short read
  size_t got = 0;
  EXPECT_EQ(file.ReadSomeAt(8, buffer, 8, got), dosOk);
  EXPECT_EQ(got, 3u);
  EXPECT_EQ(file.Close(), dosOk);
  EXPECT_FALSE(file.IsOpen());

  // The host name is Table.dbf, yet another letter case finds it.
  ASSERT_EQ(file.Open("c:\\TABLE.DBF", OpenMode::ReadOnly), dosOk);
  EXPECT_TRUE(file.IsReadOnly());
  EXPECT_EQ(file.WriteAt(0, "x", 1), dosAccessDenied);
  // The move hands over the open file and leaves the source closed, so just one object has it to
  // close.
  TBlockFile moved = std::move(file);
  EXPECT_TRUE(moved.IsOpen());
  EXPECT_FALSE(file.IsOpen());
}

// Each row is a path with the code expected from Open and then from Create. Open runs first,
// because Create may make the very file that Open has to miss, as with MISSING.TXT. Names that are
// no valid DOS names are merely not found by Open, but a bad path for Create.
TEST(BlockFile, ErrorCodes) {
  TTempTree tree;
  tree.File("dir/file.txt", "x");
  tree.File("dir/locked.txt", "x");
  chmod(tree.Path("dir/locked.txt").c_str(), 0444);
  // Two host names that differ only in case share one DOS spelling. Which one is meant cannot be
  // told, so FOTO.GIF opens neither, and creating it is refused.
  tree.File("dir/Foto.gif");
  tree.File("dir/foto.gif");
  TScopedDrives drives("C=" + tree.Root());
  // Permission bits do not hold back root, so the row for LOCKED.TXT expects success when the
  // tests run as root.
  const bool root = geteuid() == 0;
  struct Case {
    std::string path;
    int open, create;
  };
  const Case cases[] = {
      {"C:\\DIR\\FILE.TXT", dosOk, dosOk},
      {"C:\\DIR\\MISSING.TXT", dosFileNotFound, dosOk},
      {"C:\\MISSING\\FILE.TXT", dosPathNotFound, dosPathNotFound},
      {"C:\\DIR\\FILE.TXT\\X", dosPathNotFound, dosPathNotFound},
      {"C:\\DIR", dosAccessDenied, dosAccessDenied},
      {"C:\\", dosAccessDenied, dosPathNotFound},
      {"C:\\DIR\\LOCKED.TXT", root ? dosOk : dosAccessDenied, root ? dosOk : dosAccessDenied},
      {"C:\\DIR\\BAD+NAME.TXT", dosFileNotFound, dosPathNotFound},
      {"C:\\DIR\\TOOLONGNAME.TXT", dosFileNotFound, dosPathNotFound},
      {"C:\\DIR\\*.TXT", dosFileNotFound, dosPathNotFound},
      {"C:\\DIR\\FOTO.GIF", dosFileNotFound, dosAccessDenied},  // would be a third case variant
      {"C:\\DIR\\" + std::string(255, 'a'), dosFileNotFound, dosPathNotFound},
      {"C:\\DIR\\\\FILE.TXT", dosPathNotFound, dosPathNotFound},
      {"C:\\..\\FILE.TXT", dosPathNotFound, dosPathNotFound},
      {"Q:\\FILE.TXT", dosPathNotFound, dosPathNotFound},
  };
  for (const Case& c : cases) {
    TBlockFile file;
    EXPECT_EQ(file.Open(c.path, OpenMode::ReadWrite), c.open) << c.path.substr(0, 40);
    // The handle from Open is still open here, so Create must also cope with a file that another
    // handle has in use.
    TBlockFile created;
    EXPECT_EQ(created.Create(c.path), c.create) << c.path.substr(0, 40);
  }
}

// Entries of the directory itself that hold no data are not presented (no
// such file). Put under a name the directory listed as a regular file a
// moment before, opened for reading at once (no look before the open), they
// must still neither wait nor be taken.
TEST(BlockFile, FifoAndSocketInTheDirectoryAreRefused) {
  TTempTree tree;
  TScopedDrives drives("C=" + tree.Root());
  const std::string pipePath = tree.Path("PIPE.GIF"), socketPath = tree.Path("SOCKET.GIF");
  int server = -1;
  // Used twice: for entries that are there from the start, and for ones that take the place of
  // regular files. An ASSERT in here leaves only the lambda, not the test.
  auto plant = [&] {
    ASSERT_EQ(mkfifo(pipePath.c_str(), 0644), 0);
    server = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // sun_path is a small fixed array, and strcpy also copies the closing zero, so the path must
    // be strictly shorter.
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    std::strcpy(address.sun_path, socketPath.c_str());
    ASSERT_EQ(bind(server, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  };
  plant();
  for (const char* path : {"C:\\PIPE.GIF", "C:\\SOCKET.GIF"}) {
    for (OpenMode mode : {OpenMode::ReadOnly, OpenMode::ReadWrite}) {
      TBlockFile file;
      EXPECT_EQ(file.Open(path, mode), dosFileNotFound) << path;
      EXPECT_FALSE(file.IsOpen());
    }
  }
  // Closing a socket does not remove its name from the directory, so both names are unlinked
  // before regular files take them.
  close(server);
  unlink(pipePath.c_str());
  unlink(socketPath.c_str());

  tree.File("PIPE.GIF", "GIF89a");
  tree.File("SOCKET.GIF", "GIF89a");
  // These opens make the layer see both names as regular files, just before the entries are
  // swapped below.
  for (const char* path : {"C:\\PIPE.GIF", "C:\\SOCKET.GIF"}) {
    TBlockFile file;
    ASSERT_EQ(file.Open(path, OpenMode::ReadOnly), dosOk) << path;
  }
  unlink(pipePath.c_str());
  unlink(socketPath.c_str());
  plant();
  for (const char* path : {"C:\\PIPE.GIF", "C:\\SOCKET.GIF"}) {
    for (OpenMode mode : {OpenMode::ReadOnly, OpenMode::ReadWrite}) {
      TBlockFile file;
      const int error = file.Open(path, mode);
      // Either refusal will do. What counts is that the call returns, since a plain open of a FIFO
      // for reading waits for a writer and would hang the test.
      EXPECT_TRUE(error == dosAccessDenied || error == dosFileNotFound) << path << ": " << error;
      EXPECT_FALSE(file.IsOpen());
    }
  }
  close(server);
}

// The length seen when opened stays with the handle; Size asks anew.
TEST(BlockFile, LengthAtOpenAndNow) {
  TTempTree tree;
  tree.File("FOTO.GIF", "GIF89a");
  TScopedDrives drives("C=" + tree.Root());
  TBlockFile reader, writer;
  ASSERT_EQ(reader.Open("C:\\FOTO.GIF", OpenMode::ReadOnly), dosOk);
  EXPECT_EQ(reader.LengthAtOpen(), 6u);
  ASSERT_EQ(writer.Open("C:\\FOTO.GIF", OpenMode::ReadWrite), dosOk);
  // Adds 4 bytes at the old end through the second handle: 6 + 4 = 10 for Size, while the reader
  // keeps its 6.
  ASSERT_EQ(writer.WriteAt(6, "more", 4), dosOk);
  uint64_t now = 0;
  EXPECT_EQ(reader.Size(now), dosOk);
  EXPECT_EQ(now, 10u);
  EXPECT_EQ(reader.LengthAtOpen(), 6u);
  TBlockFile created;
  // Create empties the existing file, so its length at open is 0 and not 10.
  ASSERT_EQ(created.Create("C:\\FOTO.GIF"), dosOk);
  EXPECT_EQ(created.LengthAtOpen(), 0u);
}

// Write system calls of this process so far; -1 where the kernel does not say.
int64_t WriteCallsNow() {
  std::ifstream io("/proc/self/io");
  std::string key;
  int64_t value = 0;
  while (io >> key >> value)
    if (key == "syscw:") return value;
  return -1;
}

// Bytes of the first page go through its mapping: in the file for every
// other reader at once, without a write call each; a page the file does not
// reach (an empty file, one cut shorter) is never written through.
TEST(BlockFile, HeadBytesAreWrittenThroughTheMappedPage) {
  TTempTree tree;
  tree.File("KAT.DBF", std::string(40, '.'));
  TScopedDrives drives("C=" + tree.Root());
  TBlockFile writer, reader;
  ASSERT_EQ(writer.Open("C:\\KAT.DBF", OpenMode::ReadWrite), dosOk);
  ASSERT_EQ(reader.Open("C:\\KAT.DBF", OpenMode::ReadOnly), dosOk);
  ASSERT_EQ(writer.WriteHeadAt(4, "WXYZ", 4), dosOk);
  const int64_t before = WriteCallsNow();
  char count[5] = {};
  for (int i = 0; i < 1000; ++i) {
    std::snprintf(count, sizeof count, "%04d", i);
    ASSERT_EQ(writer.WriteHeadAt(4, count, 4), dosOk);
  }
  const int64_t after = WriteCallsNow();
  if (before >= 0) {
    EXPECT_LT(after - before, 10);
  }
  char seen[4] = {};
  ASSERT_EQ(reader.ReadAt(4, seen, 4), dosOk);
  EXPECT_EQ(std::string(seen, 4), "0999");
  uint64_t size = 0;
  EXPECT_EQ(reader.Size(size), dosOk);
  EXPECT_EQ(size, 40u);

  // Cut short: the next bytes are written, not stored into a page gone.
  ASSERT_EQ(writer.Truncate(2), dosOk);
  ASSERT_EQ(writer.WriteHeadAt(4, "abcd", 4), dosOk);
  ASSERT_EQ(reader.Size(size), dosOk);
  EXPECT_EQ(size, 8u);
  // Moved, the mapping goes with the handle; beyond the first page, a write.
  TBlockFile moved = std::move(writer);
  ASSERT_EQ(moved.WriteHeadAt(4, "efgh", 4), dosOk);
  ASSERT_EQ(moved.WriteHeadAt(TBlockFile::kHeadBytes, "!", 1), dosOk);
  ASSERT_EQ(reader.ReadAt(4, seen, 4), dosOk);
  EXPECT_EQ(std::string(seen, 4), "efgh");
  EXPECT_EQ(reader.Size(size), dosOk);
  EXPECT_EQ(size, TBlockFile::kHeadBytes + 1);
  EXPECT_EQ(reader.WriteHeadAt(0, "x", 1), dosAccessDenied);
  EXPECT_EQ(moved.Close(), dosOk);

  TBlockFile empty;
  ASSERT_EQ(empty.Create("C:\\NEU.DBF"), dosOk);
  ASSERT_EQ(empty.WriteHeadAt(0, "abcd", 4), dosOk);
  ASSERT_EQ(empty.Size(size), dosOk);
  EXPECT_EQ(size, 4u);
}

// A copy told to expect more than the source holds (it shrank) gives the
// room it set aside back: the copy is as long as what was read.
TEST(BlockCopy, RoomSetAsideBeyondTheCopyIsGivenBack) {
  TTempTree tree;
  const std::string bytes(100000, 'p');
  tree.File("FOTO.GIF", bytes);
  TScopedDrives drives("C=" + tree.Root());
  TBlockFile from, to;
  ASSERT_EQ(from.Open("C:\\FOTO.GIF", OpenMode::ReadOnly), dosOk);
  ASSERT_EQ(to.Create("C:\\KOPIE.GIF"), dosOk);
  TBlockCopy copy(from, to, 65000);
  copy.Reserve(8u << 20);
  size_t got = 0;
  bool readFailed = false;
  // A full block means there may be more; a shorter one ends the copy. Here 65000 bytes come
  // first, then 35000.
  do {
    ASSERT_EQ(copy.Next(got, readFailed), dosOk);
  } while (got == 65000);
  // Finish has to run while the target is still open, as it cuts off the unused part of the 8 MiB.
  ASSERT_EQ(copy.Finish(), dosOk);
  ASSERT_EQ(to.Close(), dosOk);
  struct stat info {};
  ASSERT_EQ(stat(tree.Path("KOPIE.GIF").c_str(), &info), 0);
  EXPECT_EQ(info.st_size, 100000);
  // st_blocks counts units of 512 bytes and shows room held beyond the end, which st_size need
  // not. The limit of 1 MiB leaves space for the rounding of the file system above 100000 bytes,
  // yet lies far below the 8 MiB reserved.
  EXPECT_LT(info.st_blocks * 512, 1 << 20);
  EXPECT_EQ(tree.Read("KOPIE.GIF"), bytes);
  EXPECT_EQ(from.Truncate(0), dosAccessDenied);  // a reader cuts nothing
}

TEST(BlockFile, DeleteAndRename) {
  TTempTree tree;
  tree.File("a/Urlaub am Meer.bmp", "pic");
  tree.File("a/other.txt");
  tree.Dir("b");
  TScopedDrives drives("C=" + tree.Root());
  EXPECT_EQ(RenameFile("C:\\A\\URGWX0~1.BMP", "C:\\B\\URLAUB.BMP"), dosOk);
  EXPECT_EQ(tree.Read("b/URLAUB.BMP"), "pic");
  EXPECT_EQ(RenameFile("C:\\A\\MISSING", "C:\\B\\X"), dosFileNotFound);
  EXPECT_EQ(RenameFile("C:\\A\\OTHER.TXT", "C:\\B\\URLAUB.BMP"), dosAccessDenied);
  EXPECT_EQ(RenameFile("C:\\A\\OTHER.TXT", "C:\\NONE\\X"), dosPathNotFound);
  EXPECT_EQ(DeleteFile("C:\\B\\URLAUB.BMP"), dosOk);
  EXPECT_FALSE(tree.Exists("b/URLAUB.BMP"));
  EXPECT_EQ(DeleteFile("C:\\B\\URLAUB.BMP"), dosFileNotFound);
  EXPECT_EQ(DeleteFile("C:\\B"), dosAccessDenied);
}

}  // namespace
}  // namespace dos
