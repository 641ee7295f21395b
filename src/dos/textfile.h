// Text files line by line. Reading takes CR LF, LF or a lone CR as a line end,
// stops at Ctrl-Z and cuts lines at 255 bytes, skipping the rest of the line.
// Writing ends every line with CR LF. Both hold CP437 bytes unchanged.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "dos/blockfile.h"

namespace dos {

class TTextReader {
 public:
  static constexpr size_t kMaxLine = 255;

  int Open(const std::string& dosPath);      // 0 or an error code
  int OpenHost(const std::string& hostPath);
  int Close();
  bool IsOpen() const { return file_.IsOpen(); }
  // Whether the DOS path names the file being read (TBlockFile::IsSameFileAs).
  bool IsSameFileAs(const std::string& dosPath) const { return file_.IsSameFileAs(dosPath); }
  // The file being read, to compare with others (TBlockFile::IsSameFile).
  const TBlockFile& File() const { return file_; }
  // Reads on from the first byte of the file again, as after Open.
  int Rewind();

  // Reads no more than this many bytes of the file: the text ends there as
  // at the end of the file (for files of which only the start counts).
  void LimitTo(uint64_t bytes) { limit_ = bytes; }

  // True at the end of the file or at a Ctrl-Z; also when not open.
  bool Eof();
  // The next line without its line end (empty at the end). 0 or a read error.
  int ReadLine(std::string& line);
  // The rest of the text as it stands in the file, line ends included, up to
  // its end (or a Ctrl-Z), but no more than most bytes: Eof() then tells
  // whether that was all. 0 or a read error.
  int ReadText(std::string& text, size_t most);

 private:
  void ResetPosition();  // back to the file's first byte, nothing read
  int Fill();           // refills the buffer; 0 or an error
  int Peek(int& byte);  // next byte or -1 at end / Ctrl-Z

  TBlockFile file_;
  std::vector<char> buffer_;
  size_t pos_ = 0, end_ = 0;
  uint64_t offset_ = 0;  // file offset of buffer_[end_]
  uint64_t limit_ = UINT64_MAX;
  bool atEnd_ = false;
  bool fileEnded_ = false;  // the last fill met the end of the file
  int error_ = 0;
};

// The lines of a text, as ReadLine reads them one after the other.
void SplitTextLines(std::string_view text, std::vector<std::string>& lines);

class TTextWriter {
 public:
  ~TTextWriter();

  // Creates or empties (never through a link); a file that kept names is
  // left untouched (TBlockFile::Create).
  int Create(const std::string& dosPath, const TKeptFiles& kept = {});
  // A work file made anew (TBlockFile::CreateFresh).
  int CreateFresh(const std::string& dosPath, const TKeptFiles& kept = {});
  int Append(const std::string& dosPath);  // writes on at the end
  int CreateHost(const std::string& hostPath, const TKeptFiles& kept = {});
  int Close();                                 // flushes; 0 or a write error
  bool IsOpen() const { return file_.IsOpen(); }

  // Whether the DOS path names the file being written (TBlockFile::IsSameFileAs).
  bool IsSameFileAs(const std::string& dosPath) const { return file_.IsSameFileAs(dosPath); }

  int Write(std::string_view text);            // no line end
  int WriteLine(const std::string& line);      // line + CR LF

 private:
  int Flush();
  void Restart();  // closed, no error, at the file's start

  TBlockFile file_;
  std::string buffer_;
  uint64_t offset_ = 0;
  int error_ = 0;  // the first failure, returned by every later call
};

}  // namespace dos
