// Printing lists through the printer device, with the printer's status
// read from the BIOS before the printout and before every line.
#include "shell/toolkit/printer.h"

#include <cstdio>

#include "platform/bios.h"
#include "platform/dos.h"
#include "shell/dos/fonts.h"
#include "shell/dos/input.h"
#include "shell/dos/screen.h"
#include "shell/toolkit/desk_state.h"
#include "shell/toolkit/message_box.h"
#include "shell/toolkit/text.h"
#include "shell/toolkit/widgets.h"

namespace vlm2 {

namespace {

// Sends a list to the printer line by line, reading the BIOS status byte between lines. print_list
// starts with print_check, which gives up on a fault, and then calls print_wait_ready before each
// line, which keeps polling until the fault clears or Esc is pressed. Both draw on the screen, and
// neither restores what was under their boxes.
constexpr int PRINTER = 0;  // the first parallel port

uint8_t read_printer_status() { return platform::bios_printer_status(PRINTER); }

bool timed_out(uint8_t status) { return (status & platform::PRINTER_TIMED_OUT) != 0; }
// This bit and the not-busy bit signal a fault when clear, unlike the time-out and paper bits,
// which signal one when set.
bool off_line(uint8_t status) { return (status & platform::PRINTER_SELECTED) == 0; }
bool out_of_paper(uint8_t status) { return (status & platform::PRINTER_OUT_OF_PAPER) != 0; }
bool busy(uint8_t status) { return (status & platform::PRINTER_NOT_BUSY) == 0; }

// The message of a failing test with the cancel line below it, drawn in the
// message panel and presented.
void show_wait_message(std::string_view message) {
    draw_panel(120, 200, 520, 280);
    std::string text(message);
    text += PRINTER_CANCEL_LINE;
    set_colour(DIALOG_TEXT_COLOUR);
    draw_message_text(text, 234);
    present_rect(119, 199, 524, 284);
}

}  // namespace

// The first match wins: a status both off line and out of paper gives the off-line message.
// print_wait_ready with the same status ends up showing the paper message.
std::string_view printer_check_message(uint8_t status) {
    if (timed_out(status)) return PRINTER_TIMED_OUT_MESSAGE;
    if (off_line(status)) return PRINTER_OFF_LINE_MESSAGE;
    if (out_of_paper(status)) return PRINTER_NO_PAPER_MESSAGE;
    if (busy(status)) return PRINTER_BUSY_MESSAGE;
    return {};
}

void draw_printing_box() {
    draw_panel(240, 225, 400, 255);
    set_colour(DIALOG_TEXT_COLOUR);
    draw_text_centred("Printing...", 320, 234);
    show_screen();
}

bool print_check() {
    select_font(&newfont);
    set_colour(DIALOG_TEXT_COLOUR);
    const std::string_view message = printer_check_message(read_printer_status());
    if (!message.empty()) {
        message_box(message);
        return false;
    }
    draw_printing_box();
    return true;
}

// Busy is not tested here, so a printer that is merely busy counts as ready.
bool print_wait_ready() {
    select_font(&newfont);
    set_colour(DIALOG_TEXT_COLOUR);
    bool error_shown = false;
    bool ready = false;
    bool cancelled = false;
    do {
        ready = true;
        const uint8_t status = read_printer_status();
        // Every failing test draws its message, so the last one stays up.
        if (timed_out(status)) {
            show_wait_message(PRINTER_TIMED_OUT_MESSAGE);
            error_shown = true;
            ready = false;
        }
        if (off_line(status)) {
            show_wait_message(PRINTER_OFF_LINE_MESSAGE);
            error_shown = true;
            ready = false;
        }
        if (out_of_paper(status)) {
            show_wait_message(PRINTER_NO_PAPER_MESSAGE);
            error_shown = true;
            ready = false;
        }
        // Polled on every pass, even one that found the printer ready, so Esc also cancels a
        // printout that has no fault.
        cancelled = poll_input() == KEY_ESC;
    } while (!ready && !cancelled);
    if (cancelled) return false;
    // Needed only when a wait message has covered the box.
    if (error_shown) draw_printing_box();
    return true;
}

bool print_list(int32_t line_count, const std::function<std::string(int32_t)>& line_of) {
    if (!print_check()) return false;
    std::FILE* printer = platform::dos_fopen("PRN", "ab");
    if (printer == nullptr) {
        message_box(PRINTER_TIMED_OUT_MESSAGE);
        return false;
    }
    bool whole = true;
    for (int32_t i = 0; i < line_count; ++i) {
        // Built before the wait, so on cancelling, this line has been asked for but is not
        // written.
        const std::string line = line_of(i);
        if (!print_wait_ready()) {
            whole = false;
            break;
        }
        std::fputs(line.c_str(), printer);
        std::fputc('\n', printer);
        // Pushes the line out of the stdio buffer before the next status check; otherwise several
        // lines could pile up unsent while the status still looked good.
        std::fflush(printer);
    }
    // Skipped after a cancel. An empty list still sends it, as `whole` starts true.
    if (whole) std::fputs("\n\f", printer);
    std::fclose(printer);
    return whole;
}

// The lambda refers to the caller's strings without owning them, which is enough because printing
// finishes before this returns.
bool print_list(std::span<const std::string> lines) {
    return print_list(static_cast<int32_t>(lines.size()),
                      [lines](int32_t i) { return lines[static_cast<std::size_t>(i)]; });
}

}  // namespace vlm2
