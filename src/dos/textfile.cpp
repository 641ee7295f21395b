/*
 * Buffers text files in both directions over a TBlockFile. In the reader, ReadLine and ReadText
 * ask Peek whether a byte is left, Peek calls Fill once the buffer is used up, and the two then
 * take whole runs straight from the buffer. An end met by file, limit, Ctrl-Z or error stays in
 * atEnd_ until ResetPosition. In the writer, text gathers in buffer_ and Flush puts it at offset_;
 * the first write error stays in error_ until Close, which returns it.
 */
#include "dos/textfile.h"

#include <algorithm>
#include <cstring>

#include "dos/errors.h"

namespace dos {
namespace {

constexpr size_t kBufferSize = 64 * 1024;
constexpr int kCtrlZ = 0x1A;

}  // namespace

int TTextReader::Open(const std::string& dosPath) {
  Close();
  if (int error = file_.Open(dosPath, OpenMode::ReadOnly)) return error;
  buffer_.resize(kBufferSize);
  return dosOk;
}

int TTextReader::OpenHost(const std::string& hostPath) {
  Close();
  if (int error = file_.OpenHost(hostPath, OpenMode::ReadOnly)) return error;
  buffer_.resize(kBufferSize);
  return dosOk;
}

void TTextReader::ResetPosition() {
  pos_ = end_ = 0;
  offset_ = 0;
  atEnd_ = fileEnded_ = false;
  error_ = 0;
}

// Also lifts the limit, and both opens come through here: LimitTo has to follow Open to count.
// Rewind leaves the limit standing.
int TTextReader::Close() {
  ResetPosition();
  limit_ = UINT64_MAX;
  buffer_.clear();
  buffer_.shrink_to_fit();
  return file_.Close();
}

int TTextReader::Rewind() {
  if (!file_.IsOpen()) return dosInvalidHandle;
  ResetPosition();
  return dosOk;
}

int TTextReader::Fill() {
  pos_ = end_ = 0;
  size_t got = 0;
  // With a limit of 100 the first fill asks for 100 bytes; the next has room 0, reads nothing and
  // so sets atEnd_. The test before the subtraction keeps the unsigned difference from wrapping.
  const size_t room = offset_ >= limit_ ? 0 : static_cast<size_t>(std::min<uint64_t>(buffer_.size(), limit_ - offset_));
  if (int error = room == 0 ? dosOk : file_.ReadSomeAt(offset_, buffer_.data(), room, got)) {
    error_ = error;
    atEnd_ = true;
    return error;
  }
  offset_ += got;
  end_ = got;
  // A short count means the read met the end already: no need to ask again.
  fileEnded_ = got < room;
  if (got == 0) atEnd_ = true;
  return dosOk;
}

// Does not move pos_; callers step past the byte themselves. Once atEnd_ is set the answer stays
// -1, with the read error if that was the cause.
int TTextReader::Peek(int& byte) {
  byte = -1;
  if (atEnd_ || !file_.IsOpen()) return error_;
  if (pos_ == end_ && fileEnded_) atEnd_ = true;
  if (pos_ == end_ && !atEnd_ && Fill() != dosOk) return error_;
  if (atEnd_) return dosOk;
  byte = static_cast<unsigned char>(buffer_[pos_]);
  if (byte == kCtrlZ) {  // the classic end-of-file mark: nothing after it counts
    atEnd_ = true;
    byte = -1;
  }
  return dosOk;
}

// A read error counts as the end here too; the next ReadLine or ReadText returns its code.
bool TTextReader::Eof() {
  int byte;
  Peek(byte);
  return byte < 0;
}

int TTextReader::ReadLine(std::string& line) {
  line.clear();
  if (!file_.IsOpen()) return dosInvalidHandle;
  int byte;
  while (true) {
    if (Peek(byte) != dosOk) return error_;
    if (byte < 0) break;
    // The run of ordinary bytes in the buffer goes in at once.
    const char* run = buffer_.data() + pos_;
    const char* end = buffer_.data() + end_;
    const char* stop = run;
    while (stop < end && *stop != '\n' && *stop != '\r' && *stop != static_cast<char>(kCtrlZ)) ++stop;
    line.append(run, std::min(static_cast<size_t>(stop - run), kMaxLine - line.size()));
    pos_ += static_cast<size_t>(stop - run);
    if (stop == end || *stop == static_cast<char>(kCtrlZ)) continue;  // refilled or ended by Peek
    ++pos_;
    if (*stop == '\n') break;
    // Peek may refill the buffer, so a CR LF split between two fills is still one line end. run,
    // end and stop are stale after this call.
    if (Peek(byte) != dosOk) return error_;  // CR: an LF right behind it belongs to it
    if (byte == '\n') ++pos_;
    break;
  }
  return error_;
}

int TTextReader::ReadText(std::string& text, size_t most) {
  text.clear();
  if (!file_.IsOpen()) return dosInvalidHandle;
  int byte;
  // Peek has vouched for an ordinary byte at pos_, so each pass takes at least one. After a run
  // that stops at a Ctrl-Z, the next Peek meets the mark and ends the loop.
  while (text.size() < most && Peek(byte) == dosOk && byte >= 0) {
    const char* run = buffer_.data() + pos_;
    const char* end = buffer_.data() + std::min(end_, pos_ + (most - text.size()));
    const void* mark = std::memchr(run, kCtrlZ, static_cast<size_t>(end - run));
    const char* stop = mark != nullptr ? static_cast<const char*>(mark) : end;
    text.append(run, stop);
    pos_ += static_cast<size_t>(stop - run);
  }
  return error_;
}

void SplitTextLines(std::string_view text, std::vector<std::string>& lines) {
  lines.clear();
  text = text.substr(0, text.find(static_cast<char>(kCtrlZ)));
  while (!text.empty()) {
    const size_t end = text.find_first_of("\r\n");
    lines.emplace_back(text.substr(0, std::min(end, TTextReader::kMaxLine)));
    // Text that ends in a line end gives no empty line after it: "a\r\n" is one line, "a\r\n\r\n"
    // two.
    if (end == std::string_view::npos) break;
    const bool crLf = text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n';
    text.remove_prefix(end + (crLf ? 2 : 1));
  }
}

TTextWriter::~TTextWriter() { Close(); }

// Close leaves offset_ as it was, so it is reset here; Append then sets it to the file's size.
void TTextWriter::Restart() {
  Close();
  error_ = 0;
  offset_ = 0;
}

int TTextWriter::Create(const std::string& dosPath, const TKeptFiles& kept) {
  Restart();
  return file_.Create(dosPath, kept);
}

int TTextWriter::CreateFresh(const std::string& dosPath, const TKeptFiles& kept) {
  Restart();
  return file_.CreateFresh(dosPath, kept);
}

int TTextWriter::CreateHost(const std::string& hostPath, const TKeptFiles& kept) {
  Restart();
  return file_.CreateHost(hostPath, kept);
}

int TTextWriter::Append(const std::string& dosPath) {
  Restart();
  if (int error = file_.Open(dosPath, OpenMode::ReadWrite)) return error;
  if (int error = file_.Size(offset_)) {
    file_.Close();
    return error;
  }
  return dosOk;
}

int TTextWriter::Flush() {
  if (error_ || buffer_.empty()) return error_;
  error_ = file_.WriteAt(offset_, buffer_.data(), buffer_.size());
  // Moves on after a failure too; error_ then keeps later calls from writing at this offset.
  offset_ += buffer_.size();
  buffer_.clear();
  return error_;
}

int TTextWriter::Close() {
  if (!file_.IsOpen()) return dosOk;
  int error = Flush();
  int closeError = file_.Close();
  buffer_.clear();
  buffer_.shrink_to_fit();
  error_ = 0;
  return error ? error : closeError;
}

int TTextWriter::Write(std::string_view text) {
  if (!file_.IsOpen()) return dosInvalidHandle;
  if (error_) return error_;
  // A block as large as the buffer goes out as it is, not copied first.
  if (buffer_.empty() && text.size() >= kBufferSize) {
    error_ = file_.WriteAt(offset_, text.data(), text.size());
    if (!error_) offset_ += text.size();
    return error_;
  }
  // A large block that finds text waiting is added behind it, which keeps the order; the buffer
  // may then grow well past kBufferSize before it is flushed.
  buffer_ += text;
  return buffer_.size() >= kBufferSize ? Flush() : dosOk;
}

int TTextWriter::WriteLine(const std::string& line) {
  if (!file_.IsOpen()) return dosInvalidHandle;
  if (error_) return error_;
  buffer_ += line;
  buffer_ += "\r\n";
  return buffer_.size() >= kBufferSize ? Flush() : dosOk;
}

}  // namespace dos
