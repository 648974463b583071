// Printing lists: the printer's state asked before a printout and before
// each line (with its messages and the "Printing..." box), and the routine
// that sends a whole list to the printer device.
//
// A list screen builds its rows and hands them to `print_list`, which does
// the rest: the first check, the wait before each line, the form feed at the
// end, and nothing more once Esc has cancelled.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace vlm2 {

// The messages of a failed check, in the order the status is tested.
inline constexpr std::string_view PRINTER_TIMED_OUT_MESSAGE = "Printer Error\nPrinter Timed Out";
inline constexpr std::string_view PRINTER_OFF_LINE_MESSAGE = "Printer Error\nPrinter Not On Line";
inline constexpr std::string_view PRINTER_NO_PAPER_MESSAGE = "Printer Error\nPrinter Out Of Paper";
inline constexpr std::string_view PRINTER_BUSY_MESSAGE = "Printer Error\nPrinter Printer Busy";
// Added below a message while a list prints.
inline constexpr std::string_view PRINTER_CANCEL_LINE = "\nPress ESC to cancel.";

// The message of a status as the first check sees it (time-out, off line,
// out of paper, busy, in that order); empty when the printer is ready.
std::string_view printer_check_message(uint8_t status);

// The "Printing..." box at the centre of the screen, drawn and shown.
void draw_printing_box();

// One check before a printout: a failing printer's message in a message box
// (until a key or a click) and false; otherwise the "Printing..." box and
// true.
bool print_check();

// Before each line: waits while the printer is timed out, off line or out
// of paper, showing why with "Press ESC to cancel."; when it recovers the
// "Printing..." box comes back. False when Esc cancelled.
bool print_wait_ready();

// A whole printout: `print_check`, then for each line `print_wait_ready`
// and the line with its line end, and after the last a line end and a form
// feed. Esc stops it at the next line and nothing more is written. Lines
// are asked for one at a time as they print. True when the whole list was
// printed. The screen is left with the box on it: the caller redraws.
bool print_list(int32_t line_count, const std::function<std::string(int32_t)>& line_of);
bool print_list(std::span<const std::string> lines);

}  // namespace vlm2
