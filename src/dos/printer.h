// The printer. GRDEX_PRINTER names a host file or device, written with raw
// CP437 bytes and CR LF line ends; or "|command", run per print job with
// UTF-8 text on its standard input. Default "|lp".
#pragma once
#include <sys/types.h>

#include <string>

namespace dos {

struct TPrinterTarget {
  bool pipe = false;    // "|command"
  std::string target;   // host path, or the command for the shell
};

// Parses a GRDEX_PRINTER value; null or empty gives the default "|lp".
TPrinterTarget ParsePrinterSetting(const char* value);
TPrinterTarget PrinterFromEnvironment();

class TPrintJob {
 public:
  TPrintJob() = default;
  ~TPrintJob();  // closes an open job
  TPrintJob(const TPrintJob&) = delete;
  TPrintJob& operator=(const TPrintJob&) = delete;

  // Starts a job on the configured printer (or the given target).
  int Open();
  int Open(const TPrinterTarget& target);
  // Line + line end. dosDiskWriteError when the printer took it not.
  int WriteLine(const std::string& line);
  // Ends the job. A command that fails (non-zero exit) or a write the device
  // refused gives dosDiskWriteError; check it as well as each WriteLine.
  int Close();
  bool IsOpen() const { return fd_ >= 0; }

 private:
  int WriteAll(const std::string& bytes);

  int fd_ = -1;
  pid_t child_ = -1;
  bool pipe_ = false;
  int error_ = 0;
};

}  // namespace dos
