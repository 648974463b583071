// The BIOS keyboard (interrupt 16h functions 02h, 10h, 11h, 12h) and printer
// (interrupt 17h functions 00h, 01h, 02h) services.
//
// Keys are kept in the BIOS's extended keystroke buffer as words: the scan
// code in the high byte, the ASCII value in the low byte, as a PC BIOS gives
// them (see keyboard.h for the table; grey Enter is E00Dh, a grey arrow has
// ASCII E0h). The printer is the first parallel port; what it prints goes to
// "printer.txt" in the game directory.
#pragma once

#include <cstdint>

#include "platform/dpmi.h"

namespace vlm2::platform {

// Shift flag bits of function 02h (and the low byte of function 12h).
inline constexpr std::uint8_t SHIFT_RIGHT = 0x01;
inline constexpr std::uint8_t SHIFT_LEFT = 0x02;
inline constexpr std::uint8_t SHIFT_CTRL = 0x04;
inline constexpr std::uint8_t SHIFT_ALT = 0x08;
inline constexpr std::uint8_t SHIFT_SCROLL_LOCK = 0x10;
inline constexpr std::uint8_t SHIFT_NUM_LOCK = 0x20;
inline constexpr std::uint8_t SHIFT_CAPS_LOCK = 0x40;
inline constexpr std::uint8_t SHIFT_INSERT = 0x80;
// High byte of function 12h.
inline constexpr std::uint16_t SHIFT_LEFT_CTRL = 0x0100;
inline constexpr std::uint16_t SHIFT_LEFT_ALT = 0x0200;
inline constexpr std::uint16_t SHIFT_RIGHT_CTRL = 0x0400;
inline constexpr std::uint16_t SHIFT_RIGHT_ALT = 0x0800;

// Function 11h: true when a key waits; *key (when given) is that key, left in the buffer.
bool bios_key_available(std::uint16_t* key = nullptr);
// Function 10h: takes the next key, waiting for one. A headless host whose
// input script has run out gives 0 instead of waiting for ever.
std::uint16_t bios_read_key();
// The program threw away the waiting keys (its input flush): a scripted host
// hands over the keys it held for the first screen that reads keys.
void bios_keyboard_flushed();
// Function 02h.
std::uint8_t bios_shift_flags();
// Function 12h.
std::uint16_t bios_extended_shift_flags();
// Interrupt 16h by registers (AH = function).
bool bios_keyboard_interrupt(RealModeRegisters& regs);

// Printer status bits of interrupt 17h.
inline constexpr std::uint8_t PRINTER_TIMED_OUT = 0x01;
inline constexpr std::uint8_t PRINTER_IO_ERROR = 0x08;
inline constexpr std::uint8_t PRINTER_SELECTED = 0x10;
inline constexpr std::uint8_t PRINTER_OUT_OF_PAPER = 0x20;
inline constexpr std::uint8_t PRINTER_ACKNOWLEDGE = 0x40;
inline constexpr std::uint8_t PRINTER_NOT_BUSY = 0x80;
inline constexpr std::uint8_t PRINTER_READY = PRINTER_SELECTED | PRINTER_NOT_BUSY;

// Function 02h for printer 0 (the only one); other printers report a time-out.
std::uint8_t bios_printer_status(int printer);
// Function 00h: prints one character; returns the status.
std::uint8_t bios_printer_write(int printer, std::uint8_t character);
// Function 01h.
std::uint8_t bios_printer_initialise(int printer);
// Interrupt 17h by registers.
bool bios_printer_interrupt(RealModeRegisters& regs);
// What the printer reports (tests and scripted runs: off line, out of
// paper...). A printer whose file cannot be written reports an I/O error
// and a time-out whatever this says.
void set_printer_status(std::uint8_t status);

}  // namespace vlm2::platform
