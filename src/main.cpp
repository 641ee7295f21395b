// Grafidex start-up: answers --help and --version, refuses to start without a
// terminal, and gives the terminal back on every way out (normal end, an
// exception, a termination or fatal signal: the driver sees to the signals).
#include <langinfo.h>

#include <clocale>
#include <cstdio>
#include <exception>
#include <string>
#include <string_view>

#include "dos/cp437.h"
#include "intake/picturetypes.h"
#include "shell/run.h"
#include "tv/driver/ncursesdriver.h"

#ifndef GRDEX_VERSION
#define GRDEX_VERSION "1.1"
#endif

namespace {

constexpr const char* kUsage =
    "Usage: grafidex [--help | --version]\n"
    "\n"
    "Catalogue of picture files on floppy disks and other media, in a full-screen\n"
    "text-mode interface. Started without arguments in a terminal.\n"
    "\n"
    "Environment:\n"
    "  GRDEX_DRIVES   DOS drive letters and the host directories they stand for,\n"
    "                 L=DIR pairs separated by ';', e.g. A=/media/anna/*;D=/mnt/cdrom\n"
    "                 (a DIR ending in /* is a slot for removable media; C is /\n"
    "                 unless given; default A=/media/$USER/* when that exists)\n"
    "  GRDEX_TYPES    the picture types a disk scan collects, separated by blanks or\n"
    "                 commas: GIF PCX BMP TGA (the default), JPG PNG TIF WEBP HEIF\n"
    "                 AVIF (these by the host file's extension: .jpg .jpeg .jpe\n"
    "                 .jfif, .png, .tif .tiff, .webp, .heic .heif, .avif)\n"
    "  GRDEX_PRINTER  the printer: a file or device path written with CP437 bytes,\n"
    "                 or |command given UTF-8 text (default |lp)\n"
    "  COMSPEC        the command interpreter for the shell, viewer and editor\n"
    "                 (else SHELL, else /bin/sh)\n"
    "  ESCDELAY       milliseconds to wait after Esc for the rest of a key\n"
    "                 sequence (default 25)\n"
    "\n"
    "Keys, files and how drives map onto Linux: the manual page grafidex(1).\n";

// Outside text (an argument, TERM) as stderr may show it: printable
// characters (of valid UTF-8, in a UTF-8 locale) stay, every control byte (C0, DEL, C1) and every
// byte of broken UTF-8 is written as \xNN, so none of them acts on the
// terminal.
std::string Printable(std::string_view text) {
  // Where stderr is not read as UTF-8, any byte from 0x80 up may be a C1
  // control of an 8-bit terminal.
  std::setlocale(LC_CTYPE, "");
  const bool utf8 = std::string_view(nl_langinfo(CODESET)) == "UTF-8";
  std::string out;
  auto escape = [&out](unsigned char byte) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    out += "\\x";
    out += kHex[byte >> 4];
    out += kHex[byte & 15];
  };
  for (size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead >= 0x20 && lead < 0x7F) {
      out += static_cast<char>(lead);
      ++i;
      continue;
    }
    char32_t scalar = 0;
    const size_t length = utf8 && lead >= 0x80 ? dos::DecodeUtf8(text, i, scalar) : 0;
    if (length > 0 && scalar >= 0xA0) {
      out.append(text.substr(i, length));
      i += length;
    } else {
      escape(lead);
      ++i;
    }
  }
  return out;
}

// The application on the terminal. A termination signal (terminal closed,
// kill) closes the open catalogue before the driver restores the terminal.
int RunProgram(const TPictureTypes& types) {
  tv::TNcursesDriver driver;
  driver.SetTerminationHandler([](int) { EmergencyCloseRunningApp(); });
  return RunCatalogApp(driver, types);
}

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--help" || argument == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (argument == "--version") {
      std::puts("grafidex " GRDEX_VERSION);
      return 0;
    }
    std::fprintf(stderr, "grafidex: unknown argument \"%s\" (try \"grafidex --help\")\n",
                 Printable(argument).c_str());
    return 2;
  }
  TPictureTypes types;
  if (std::string message; !PictureTypesFromEnvironment(types, message)) {
    std::fprintf(stderr, "grafidex: %s\n", Printable(message).c_str());
    return 2;
  }
  if (!tv::TNcursesDriver::HaveTerminal()) {
    std::fputs("grafidex: standard input and output must be a terminal\n", stderr);
    return 1;
  }
  // The application and the driver are gone (and the terminal restored) by
  // the time an exception arrives here.
  try {
    return RunProgram(types);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "grafidex: %s\n", Printable(error.what()).c_str());
  } catch (...) {
    std::fputs("grafidex: unexpected error\n", stderr);
  }
  return 1;
}
