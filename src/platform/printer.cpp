// The printer on the first parallel port: its status, and what it prints
// appended to printer.txt in the game directory.
#include <fcntl.h>
#include <unistd.h>

#include "platform/bios.h"
#include "platform/platform.h"
#include "platform/printer_internal.h"

namespace vlm2::platform {

namespace {

// Emulates the printer on port 0 by appending characters to a text file. Each request starts from
// a status made of the port number, whether the game directory is writable, and one settable byte.
// A character is written only if that status permits it. The interrupt handler picks the call from
// AH and returns the resulting status in AH.
std::uint8_t& configured_status() {
    static std::uint8_t status = PRINTER_READY;
    return status;
}

constexpr std::uint8_t BROKEN = PRINTER_TIMED_OUT | PRINTER_IO_ERROR;

}  // namespace

namespace detail {

void reset_printer() { configured_status() = PRINTER_READY; }

std::filesystem::path printer_path() { return game_directory() / "printer.txt"; }

int printer_open_fd() {
    // With an empty directory the path would be just the file name, and the file would land in the
    // current directory.
    if (game_directory().empty()) return -1;
    // The file is opened anew for each character, so O_APPEND is what keeps earlier output.
    // O_NOFOLLOW makes the open fail if printer.txt is a symbolic link.
    return ::open(printer_path().c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW, 0644);
}

}  // namespace detail

void set_printer_status(std::uint8_t status) { configured_status() = status; }

std::uint8_t bios_printer_status(int printer) {
    if (printer != 0) return BROKEN;
    if (::access(game_directory().c_str(), W_OK) != 0) return BROKEN;
    return configured_status();
}

std::uint8_t bios_printer_write(int printer, std::uint8_t character) {
    const std::uint8_t status = bios_printer_status(printer);
    if ((status & (PRINTER_TIMED_OUT | PRINTER_IO_ERROR | PRINTER_OUT_OF_PAPER)) || !(status & PRINTER_SELECTED)) {
        return status;
    }
    const int fd = detail::printer_open_fd();
    if (fd < 0) return BROKEN;
    const bool ok = ::write(fd, &character, 1) == 1;
    ::close(fd);
    return ok ? status : BROKEN;
}

std::uint8_t bios_printer_initialise(int printer) { return bios_printer_status(printer); }

bool bios_printer_interrupt(RealModeRegisters& regs) {
    const std::uint8_t ah = (regs.eax >> 8) & 0xFF;
    const int printer = regs.edx & 0xFFFF;
    std::uint8_t status;
    switch (ah) {
        case 0x00:
            status = bios_printer_write(printer, regs.eax & 0xFF);
            break;
        case 0x01:
            status = bios_printer_initialise(printer);
            break;
        case 0x02:
            status = bios_printer_status(printer);
            break;
        default:
            return false;
    }
    // Only bits 8 to 15 change; AL and the upper half of EAX go back as they came.
    regs.eax = (regs.eax & 0xFFFF00FFu) | (std::uint32_t{status} << 8);
    return true;
}

}  // namespace vlm2::platform
