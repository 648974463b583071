// Drawing into the off-screen buffers and presenting them through the VESA
// bank window. Every primitive is clipped against the clip rectangle; the
// presentation hides the pointer wherever it would be overwritten.
#include "shell/dos/screen.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "common/packed.h"
#include "platform/dpmi.h"
#include "platform/mouse.h"
#include "platform/vesa.h"
#include "shell/dos/pointer.h"

namespace vlm2 {

namespace {

// Primitives change bytes in whichever of two memory buffers the target index picks, and the
// display changes only when present_screen or present_rect copies rows out through the bank
// window. One static state holds the buffers, clip rectangle, colour and pen position, so these
// carry over from call to call. A second state holds the display geometry: init_vesa derives it
// from the BIOS, and scan_lines turns a row number into a bank and an offset. Bank switches go
// through select_bank, which remembers the last bank, so code that moves the window by other means
// has to call forget_display_bank.
struct ScreenState {
    uint8_t* buffers[2] = {nullptr, nullptr};
    uint8_t* picture = nullptr;
    int target = 0;
    ClipRect clip{0, 0, SCREEN_W, SCREEN_H};
    int32_t colour = 0;
    int32_t cur_x = 0, cur_y = 0;
    uint8_t shade[256] = {};
};
ScreenState s;

struct ScanLine {
    uint16_t offset;
    uint16_t bank;
    bool split;
};
// Usable values before init_vesa has run: a 64 KB step needs 5 banks for 307200 bytes, four full
// ones (262144) and a last one of 45056. The final -1 means the current bank is unknown.
VesaState vesa{65536, 5, 45056, 0, 0xA000, 640, 480, 3, -1};
// Empty until init_vesa or the first display_row builds it; it must be rebuilt whenever the step
// or line length in vesa changes.
std::vector<ScanLine> scan_lines;

class PlatformBios final : public ScreenBios {
public:
    bool interrupt(uint8_t number, platform::RealModeRegisters& regs) override {
        return platform::dpmi_simulate_real_mode_interrupt(number, regs);
    }
};
constinit PlatformBios platform_bios;

// The single way to the BIOS from this code, so replacing the seam redirects the mode, bank and
// information calls together.
bool call_bios(uint8_t interrupt, platform::RealModeRegisters& regs) {
    return screen_bios_seam->interrupt(interrupt, regs);
}

// Clips an inclusive rectangle; false when nothing is left.
bool clip_box(int32_t& x1, int32_t& y1, int32_t& x2, int32_t& y2) {
    const ClipRect& c = s.clip;
    if (x1 < c.left) x1 = c.left;
    if (x2 < c.left) return false;
    // The clip's right and bottom are exclusive while the box is inclusive, hence the - 1: with
    // right = 640, an x2 of 700 becomes 639.
    if (x2 >= c.right) x2 = c.right - 1;
    if (x2 < x1) return false;
    if (y1 < c.top) y1 = c.top;
    if (y2 < c.top) return false;
    if (y2 >= c.bottom) y2 = c.bottom - 1;
    if (y2 < y1) return false;
    return true;
}

// Turns each row's linear address into a bank and an offset. With 640 bytes per line and a 64 KB
// step, row 102 starts at 65280, which is bank 0, offset 65280; row 103 starts at 65920, which is
// bank 1, offset 384.
void build_scan_lines() {
    scan_lines.assign(vesa.lines, {});
    for (uint32_t n = 0; n < vesa.lines; ++n) {
        const uint32_t linear = n * vesa.bytes_per_line;
        ScanLine& line = scan_lines[n];
        line.bank = static_cast<uint16_t>(linear / vesa.window_step);
        line.offset = static_cast<uint16_t>(linear % vesa.window_step);
        line.split =
            static_cast<int64_t>(line.offset) >= static_cast<int64_t>(vesa.window_step) - 2 - vesa.bytes_per_line;
    }
}

void select_bank(int32_t bank) {
    // A BIOS call for each row would be slow, so the call is skipped while the window already
    // stands at this bank.
    if (bank == vesa.current_bank) return;
    platform::RealModeRegisters regs{};
    // VBE function 4F05h with BX = 0 positions window A. DX counts in granularity units, which is
    // why window_step is the granularity and not the window size.
    regs.eax = 0x4F05;
    regs.ebx = 0;
    regs.edx = static_cast<uint32_t>(bank);
    call_bios(0x10, regs);
    vesa.current_bank = bank;
}

// A real-mode segment times 16 is its linear address: 0xA000 gives 0xA0000.
uint8_t* window() { return platform::dpmi_linear_pointer(static_cast<uint32_t>(vesa.window_segment) << 4, 0x10000); }

// Copies n bytes between a display row and memory, crossing into the next
// bank where the row does.
template <bool Write>
void display_row(int32_t x, int32_t y, uint8_t* mem, int32_t n) {
    // A row starting left of the screen is dropped whole, not trimmed, since mem would then have
    // to advance too; an overrun on the right is trimmed below.
    if (x < 0 || y < 0 || y >= SCREEN_H || x >= SCREEN_W || n <= 0) return;
    if (scan_lines.empty()) build_scan_lines();
    if (static_cast<size_t>(y) >= scan_lines.size()) return;
    n = std::min(n, SCREEN_W - x);
    uint8_t* win = window();
    if (!win) return;
    const ScanLine& line = scan_lines[y];
    uint32_t offset = line.offset + static_cast<uint32_t>(x);
    int32_t bank = line.bank;
    // A row that starts at or past the window's end belongs wholly to the next bank.
    while (offset >= vesa.window_step) {
        offset -= vesa.window_step;
        bank += 1;
    }
    select_bank(bank);
    // Bytes left before the next bank begins. Row 102 from x = 0 has 65536 - 65280 = 256, so a
    // full row moves 256 bytes in bank 0 and the other 384 at the start of bank 1.
    const uint32_t first = vesa.window_step - offset;
    const uint32_t count = static_cast<uint32_t>(n);
    auto move = [&](uint32_t at, uint8_t* m, uint32_t len) {
        // The step may exceed the 64 KB that window() maps, so the length is cut at the end of the
        // mapping.
        if (at + len > 0x10000) len = at < 0x10000 ? 0x10000 - at : 0;
        if (Write)
            std::memcpy(win + at, m, len);
        else
            std::memcpy(m, win + at, len);
    };
    if (first >= count) {
        move(offset, mem, count);
    } else {
        move(offset, mem, first);
        // Both halves use the same window addresses, so the switch has to come between the two
        // moves.
        select_bank(bank + 1);
        move(0, mem + first, count - first);
    }
}

}  // namespace

void set_screen_buffers(uint8_t* a, uint8_t* b, uint8_t* picture) {
    s.buffers[0] = a;
    s.buffers[1] = b;
    s.picture = picture;
}
uint8_t* screen_buffer(int which) { return s.buffers[which ? 1 : 0]; }
uint8_t* picture_buffer() { return s.picture; }
uint8_t* draw_target() { return s.buffers[s.target]; }
// Folds any nonzero value to 1, which keeps s.target a valid index into the two buffers.
void set_draw_target(int which) { s.target = which ? 1 : 0; }
int draw_target_index() { return s.target; }

// Takes inclusive corners and stores exclusive ends: (0, 0, 639, 479) becomes {0, 0, 640, 480}.
void set_clip_rect(int32_t x1, int32_t y1, int32_t x2, int32_t y2) { s.clip = {x1, y1, x2 + 1, y2 + 1}; }
ClipRect clip_rect() { return s.clip; }
// Kept at full width for get_colour; drawing uses the low 8 bits.
void set_colour(int32_t colour) { s.colour = colour; }
int32_t get_colour() { return s.colour; }
uint8_t* shade_table() { return s.shade; }

void put_pixel(int32_t x, int32_t y) {
    uint8_t* t = draw_target();
    if (!t) return;
    if (x < s.clip.left || x >= s.clip.right || y < s.clip.top || y >= s.clip.bottom) return;
    // The clip rectangle is stored as given and may reach beyond the screen, so the buffer bounds
    // are tested separately.
    if (x < 0 || x >= SCREEN_W || y < 0 || y >= SCREEN_H) return;
    t[y * SCREEN_W + x] = static_cast<uint8_t>(s.colour);
}

int32_t read_pixel(int32_t x, int32_t y) {
    const uint8_t* t = draw_target();
    // 0 also stands for a missing buffer or a point outside the clip, so a caller can't tell these
    // from a pixel of colour 0.
    if (!t) return 0;
    if (x < s.clip.left || x >= s.clip.right || y < s.clip.top || y >= s.clip.bottom) return 0;
    if (x < 0 || x >= SCREEN_W || y < 0 || y >= SCREEN_H) return 0;
    return t[y * SCREEN_W + x];
}

void move_to(int32_t x, int32_t y) {
    s.cur_x = x;
    s.cur_y = y;
}

// Steps one pixel at a time along the longer axis and adds the shorter length to an error term,
// moving sideways when it exceeds the longer length. Both ends are drawn, and a line of no length
// gives one pixel. The pen moves to the end point even when the line was clipped away.
void line_to(int32_t x, int32_t y) {
    const int32_t sx = (x > s.cur_x) - (x < s.cur_x);
    const int32_t sy = (y > s.cur_y) - (y < s.cur_y);
    const int32_t ax = std::abs(x - s.cur_x) + 1;
    const int32_t ay = std::abs(y - s.cur_y) + 1;
    int32_t error = 0;
    int32_t px = s.cur_x, py = s.cur_y;
    if (ax >= ay) {
        for (int32_t i = 0; i < ax; ++i) {
            error += ay;
            // The comparison is strict so that the line ends exactly on (x, y). From (0, 0) to (4,
            // 2), ax = 5 and ay = 3: the error runs 3, 6 to 1, 4, 7 to 2, 5, giving rows 0, 1, 1,
            // 2, 2. With >= the last pixel would land on row 3.
            if (error > ax) {
                error -= ax;
                py += sy;
            }
            put_pixel(px, py);
            px += sx;
        }
    } else {
        for (int32_t i = 0; i < ay; ++i) {
            error += ax;
            if (error > ay) {
                error -= ay;
                px += sx;
            }
            put_pixel(px, py);
            py += sy;
        }
    }
    s.cur_x = x;
    s.cur_y = y;
}

void draw_line(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    move_to(x1, y1);
    line_to(x2, y2);
}

// Goes round through line_to, so each pixel is clipped by itself and the pen finishes back at (x1,
// y1).
void draw_frame_rect(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    move_to(x1, y1);
    line_to(x1, y2);
    line_to(x2, y2);
    line_to(x2, y1);
    line_to(x1, y1);
}

void fill_rect(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    uint8_t* t = draw_target();
    if (!t || !clip_box(x1, y1, x2, y2)) return;
    for (int32_t y = y1; y <= y2; ++y) std::memset(t + y * SCREEN_W + x1, static_cast<uint8_t>(s.colour), x2 - x1 + 1);
}

// Maps each pixel through the table in place, so shading the same area twice darkens it twice.
void shade_rect(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    uint8_t* t = draw_target();
    if (!t || !clip_box(x1, y1, x2, y2)) return;
    for (int32_t y = y1; y <= y2; ++y)
        for (int32_t x = x1; x <= x2; ++x) t[y * SCREEN_W + x] = s.shade[t[y * SCREEN_W + x]];
}

// Reads the unshaded pixels from buffer B, so while the target is A a repeated call gives the same
// result instead of darkening further.
void shade_rect_from_b(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    uint8_t* t = draw_target();
    const uint8_t* b = s.buffers[1];
    if (!t || !b || !clip_box(x1, y1, x2, y2)) return;
    for (int32_t y = y1; y <= y2; ++y)
        for (int32_t x = x1; x <= x2; ++x) t[y * SCREEN_W + x] = s.shade[b[y * SCREEN_W + x]];
}

// Clears the full buffer, whatever the clip rectangle is.
void clear_target_buffer() {
    if (uint8_t* t = draw_target()) std::memset(t, 0, SCREEN_BYTES);
}

void copy_buffer_whole(int direction) {
    if (!s.buffers[0] || !s.buffers[1]) return;
    if (direction == 0)
        std::memcpy(s.buffers[1], s.buffers[0], SCREEN_BYTES);
    else
        std::memcpy(s.buffers[0], s.buffers[1], SCREEN_BYTES);
}

namespace {
// Source and destination share the 640-pixel layout and the same coordinates. The move tolerates
// both being the same buffer, as when an image passed in is the draw target itself.
void copy_rect(const uint8_t* from, uint8_t* to, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    if (!from || !to || !clip_box(x1, y1, x2, y2)) return;
    for (int32_t y = y1; y <= y2; ++y) std::memmove(to + y * SCREEN_W + x1, from + y * SCREEN_W + x1, x2 - x1 + 1);
}
}  // namespace

void copy_rect_between_buffers(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int direction) {
    if (direction == 0)
        copy_rect(s.buffers[0], s.buffers[1], x1, y1, x2, y2);
    else
        copy_rect(s.buffers[1], s.buffers[0], x1, y1, x2, y2);
}

// Copies the full image and ignores the clip rectangle, unlike copy_image_to_buffer, which goes
// through copy_rect and changes just the clipped part.
void buffer_from_image(const uint8_t* image) {
    if (uint8_t* t = draw_target(); t && image) std::memcpy(t, image, SCREEN_BYTES);
}
void buffer_to_image(uint8_t* image) {
    if (const uint8_t* t = draw_target(); t && image) std::memcpy(image, t, SCREEN_BYTES);
}
void copy_image_to_buffer(const uint8_t* image) { copy_rect(image, draw_target(), 0, 0, SCREEN_W - 1, SCREEN_H - 1); }
void copy_buffer_to_image(uint8_t* image) { copy_rect(draw_target(), image, 0, 0, SCREEN_W - 1, SCREEN_H - 1); }
void copy_image_rect_to_buffer(int32_t x1, int32_t y1, int32_t x2, int32_t y2, const uint8_t* image) {
    copy_rect(image, draw_target(), x1, y1, x2, y2);
}
void copy_buffer_rect_to_image(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint8_t* image) {
    copy_rect(draw_target(), image, x1, y1, x2, y2);
}
void copy_target_to_buffer_b() {
    // With B as the target, source and destination would be the same buffer.
    if (s.target == 1) return;
    copy_rect(draw_target(), s.buffers[1], 0, 0, SCREEN_W - 1, SCREEN_H - 1);
}
void copy_picture_to_buffer_b() {
    if (s.picture && s.buffers[1]) std::memcpy(s.buffers[1], s.picture, SCREEN_BYTES);
}

ScreenBios& platform_screen_bios() { return platform_bios; }
// Constant-initialised along with platform_bios, so it is bound before any dynamic initialiser
// could make a BIOS call.
constinit Seam<ScreenBios> screen_bios_seam{platform_bios};
const VesaState& vesa_state() { return vesa; }

int init_vesa() {
    uint16_t segment = 0, selector = 0;
    // The BIOS runs in real mode and can fill only memory below 1 MB, so the information blocks
    // need DOS memory.
    if (!platform::dpmi_allocate_dos_memory(4096, segment, selector)) return 1;
    const uint32_t block = static_cast<uint32_t>(segment) << 4;
    int result = 0;
    // The loop runs once; each failure breaks out of it to reach the one place that frees the DOS
    // block.
    do {
        platform::RealModeRegisters regs{};
        regs.eax = 0x4F00;
        regs.es = segment;
        regs.edi = 0;
        uint8_t* info = platform::dpmi_linear_pointer(block, 512);
        if (!info) {
            result = 1;
            break;
        }
        // This signature in the block asks a VBE 2.0 BIOS for the extended 512-byte information.
        std::memcpy(info, "VBE2", 4);
        if (!call_bios(0x10, regs)) {
            result = 1;
            break;
        }
        // AL = 4Fh says the function exists and AH = 0 that it succeeded.
        if ((regs.eax & 0xFFFF) != 0x004F) {
            result = 2;
            break;
        }
        platform::VbeControllerInfo controller;
        std::memcpy(&controller, info, sizeof controller);
        // Walk the mode list; a list that leaves mapped memory ends the walk.
        bool found = false;
        // The BIOS may keep the list inside the block just filled, so it has to be walked before
        // the next call reuses that block for mode information.
        uint32_t at = platform::real_pointer_to_linear(controller.mode_list);
        // The list ends at 0xFFFF; the count bounds the walk if that mark never comes.
        for (int i = 0; i < 4096; ++i, at += 2) {
            const uint8_t* entry = platform::dpmi_linear_pointer(at, 2);
            if (!entry) break;
            const uint16_t mode = le16(entry);
            if (mode == 0xFFFF) break;
            if (mode == 0x101) {
                found = true;
                break;
            }
        }
        if (!found) {
            result = 3;
            break;
        }
        regs = {};
        regs.eax = 0x4F01;
        regs.ecx = 0x101;
        regs.es = segment;
        regs.edi = 0;
        if (!call_bios(0x10, regs) || (regs.eax & 0xFFFF) != 0x004F) {
            result = 3;
            break;
        }
        platform::VbeModeInfo mode;
        std::memcpy(&mode, platform::dpmi_linear_pointer(block, 256), sizeof mode);
        regs = {};
        regs.eax = 0x4F03;
        call_bios(0x10, regs);
        vesa.mode_at_start = static_cast<uint16_t>(regs.ebx & 0xFFFF);

        // A granularity of zero would make the divisions below fail, so it counts as 64 KB.
        const uint32_t granularity = mode.granularity_kb ? mode.granularity_kb : 64;
        vesa.window_step = granularity * 1024;
        vesa.window_segment = mode.window_a_segment ? mode.window_a_segment : 0xA000;
        vesa.bytes_per_line = mode.bytes_per_scan_line ? mode.bytes_per_scan_line : SCREEN_W;
        vesa.lines = mode.y_resolution ? mode.y_resolution : SCREEN_H;
        // Rounded up, with the remainder in the last bank. A 4 KB granularity gives 75 banks, and
        // the last is a full 4096 bytes because 307200 divides evenly.
        vesa.bank_count = (SCREEN_BYTES + vesa.window_step - 1) / vesa.window_step;
        vesa.last_bank_size = SCREEN_BYTES - vesa.window_step * (vesa.bank_count - 1);
        vesa.window_shift = 0;
        // Window size over granularity as a power of two: 64 KB over 4 KB is 16, so the shift is
        // 4. A ratio of 1, or one that is no power of two, leaves it at 0.
        const uint32_t ratio = mode.window_size_kb / granularity;
        for (int shift = 6; shift >= 1; --shift)
            if (ratio == (1u << shift)) vesa.window_shift = shift;
        vesa.current_bank = -1;
        // The geometry has just changed, so rows worked out from the earlier values no longer
        // hold.
        build_scan_lines();
    } while (false);
    platform::dpmi_free_dos_memory(selector);
    return result;
}

void set_graphics_mode() {
    platform::RealModeRegisters regs{};
    regs.eax = 0x4F02;
    regs.ebx = 0x0101;
    call_bios(0x10, regs);
    // Setting a mode moves the window behind select_bank's back, so the remembered bank is
    // dropped.
    vesa.current_bank = -1;
}

void restore_text_mode() {
    platform::mouse_reset();
    platform::RealModeRegisters regs{};
    regs.eax = 0x0003;
    call_bios(0x10, regs);
}

void present_screen() {
    const uint8_t* t = draw_target();
    uint8_t* win = window();
    // Leaves before hide_pointer, so that hide and show stay paired.
    if (!t || !win) return;
    // Hiding first puts the old display pixels back. Done after the copy, it would write stale
    // background over the new picture.
    hide_pointer();
    uint32_t at = 0;
    for (uint32_t bank = 0; bank + 1 < vesa.bank_count; ++bank) {
        select_bank(static_cast<int32_t>(bank));
        std::memcpy(win, t + at, std::min<uint32_t>(vesa.window_step, 0x10000));
        at += vesa.window_step;
    }
    select_bank(static_cast<int32_t>(vesa.bank_count - 1));
    // The last bank is copied by its own size, since a full step would read beyond the end of the
    // buffer.
    std::memcpy(win, t + at, std::min<uint32_t>(vesa.last_bank_size, 0x10000));
    show_pointer();
}

void present_rect(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    uint8_t* t = draw_target();
    if (!t || !clip_box(x1, y1, x2, y2)) return;
    x1 = std::max(x1, 0);
    y1 = std::max(y1, 0);
    x2 = std::min(x2, SCREEN_W - 1);
    y2 = std::min(y2, SCREEN_H - 1);
    if (x2 < x1 || y2 < y1) return;
    const PointerState& p = pointer_state();
    // Decided once and kept, because hide_pointer may change the drawn position and the show below
    // has to match the hide. The + 16 takes in one column and row more than the sprite covers:
    // drawn at 100 it ends at 115, yet a rectangle starting at 116 still counts.
    const bool touches = x2 >= p.drawn_x && x1 <= p.drawn_x + 16 && y2 >= p.drawn_y && y1 <= p.drawn_y + 16;
    if (touches) hide_pointer();
    for (int32_t y = y1; y <= y2; ++y) display_write_row(x1, y, t + y * SCREEN_W + x1, x2 - x1 + 1);
    if (touches) show_pointer();
}

void display_write_row(int32_t x, int32_t y, const uint8_t* src, int32_t n) {
    // Casting const away is harmless here, as the writing form only reads from this memory.
    display_row<true>(x, y, const_cast<uint8_t*>(src), n);
}
void display_read_row(int32_t x, int32_t y, uint8_t* dst, int32_t n) { display_row<false>(x, y, dst, n); }
// No real bank is -1, so the next select_bank is certain to call the BIOS.
void forget_display_bank() { vesa.current_bank = -1; }

}  // namespace vlm2
