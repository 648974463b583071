// Video memory, the bank window, the VESA BIOS functions, the DAC and the
// retrace status.
//
// Video memory is one shared-memory file mapped twice: whole, as the linear
// frame buffer, and 64 KB at a time as the bank window, which a bank switch
// maps anew at the bank's offset. Both views therefore always show the same
// bytes, whichever way a caller writes.
#include "platform/vesa.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/platform_internal.h"
#include "platform/vesa_internal.h"

namespace vlm2::platform {

namespace {

// Emulates a banked SVGA card: mode setting, bank switching, the palette registers and the retrace
// signal, all on one shared state. Real-mode interrupt calls, port accesses and direct C++ calls
// end in the same few functions, so they see the same mode, bank and colours. Video memory is
// created on first use and then stays mapped. For display, the current mode's pixels are reduced
// to a 640 x 480 picture of palette indices, which can also be compared with the picture already
// shown so that just the changed rows are rewritten.
constexpr std::uint32_t VRAM_SIZE = 2u << 20;
constexpr std::uint32_t LFB_LINEAR = VESA_LFB_PHYSICAL;  // mapped one to one
// Where the "BIOS ROM" keeps its strings and the mode list (segment C000h),
// and the window function's far pointer (F000:1000).
constexpr std::uint32_t ROM_LINEAR = 0xC0000;
constexpr std::uint16_t ROM_SEGMENT = 0xC000;
constexpr std::uint32_t WINDOW_FUNCTION = 0xF0001000;
// 70 frames a second, the retrace taking a tenth of each.
constexpr std::int64_t FRAME_US = 14'286;
constexpr std::int64_t RETRACE_US = 1'430;

struct Mode {
    std::uint16_t number;
    std::uint16_t width;
    std::uint16_t height;
};
constexpr Mode VESA_MODES[] = {{0x101, 640, 480}, {0x103, 800, 600}, {0x105, 1024, 768}, {0x107, 1280, 1024}};

struct State {
    int fd = -1;
    std::uint8_t* vram = nullptr;    // the whole file, VRAM_SIZE + one window of slack
    std::uint8_t* window = nullptr;  // 64 KB
    VesaConfig config;
    std::uint16_t mode = 3;  // text mode
    bool linear = false;
    // The byte offset is this number times the granularity, so the same number means another place
    // once the granularity changes.
    std::uint16_t bank = 0;  // in granularity units
    bool lfb_mapped = false;
    std::uint8_t dac[768] = {};
    std::uint8_t pixel_mask = 0xFF;
    int write_index = 0, read_index = 0, write_component = 0, read_component = 0;
    // Collects red, green and blue until the colour is complete.
    std::uint8_t write_latch[3] = {};
};

State& state() {
    static State s;
    return s;
}

[[noreturn]] void die(const char* what) {
    std::fprintf(stderr, "vlm2: cannot set up video memory (%s)\n", what);
    std::exit(1);
}

void ensure_memory() {
    State& s = state();
    if (s.vram) return;
    s.fd = memfd_create("vlm2-video-memory", 0);
    if (s.fd < 0) die("memfd_create");
    // The extra window is needed because a bank may start less than 64 KB before the end. With 4
    // KB granularity, position 511 starts at 2093056 and its window runs 61440 bytes past
    // VRAM_SIZE.
    if (ftruncate(s.fd, VRAM_SIZE + detail::WINDOW_SIZE) != 0) die("ftruncate");
    void* whole = mmap(nullptr, VRAM_SIZE + detail::WINDOW_SIZE, PROT_READ | PROT_WRITE, MAP_SHARED, s.fd, 0);
    // This fixes the window's address for good: later bank switches map over the same place, so
    // pointers to the window stay valid.
    void* window = mmap(nullptr, detail::WINDOW_SIZE, PROT_READ | PROT_WRITE, MAP_SHARED, s.fd, 0);
    if (whole == MAP_FAILED || window == MAP_FAILED) die("mmap");
    s.vram = static_cast<std::uint8_t*>(whole);
    s.window = static_cast<std::uint8_t*>(window);
}

std::uint32_t granularity_bytes() { return static_cast<std::uint32_t>(state().config.granularity_kb) * 1024; }

bool map_window(std::uint16_t position) {
    State& s = state();
    ensure_memory();
    const std::uint64_t offset = std::uint64_t{position} * granularity_bytes();
    // Only the start has to lie inside video memory. With 64 KB granularity position 31 is the
    // last accepted, since 32 x 65536 is exactly VRAM_SIZE.
    if (offset >= VRAM_SIZE) return false;
    // MAP_FIXED replaces the old view at the same address. The offset must be a multiple of the
    // page size, which the smallest granularity, 4 KB, meets on 4 KB pages. MAP_POPULATE brings
    // the pages in now, not at the first access to each.
    if (mmap(s.window, detail::WINDOW_SIZE, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_FIXED | MAP_POPULATE, s.fd,
             static_cast<off_t>(offset)) == MAP_FAILED) {
        return false;
    }
    s.bank = position;
    return true;
}

const Mode* find_mode(std::uint16_t number) {
    for (const Mode& m : VESA_MODES) {
        if (m.number == number) return &m;
    }
    return nullptr;
}

// Gives segment in the high word and offset in the low word: linear 0xC0020 becomes 0xC0000020,
// that is C000:0020. Valid for addresses in the 64 KB from ROM_LINEAR.
std::uint32_t rom_far(std::uint32_t linear) { return (std::uint32_t{ROM_SEGMENT} << 16) | (linear - ROM_LINEAR); }

// Writes the ROM area: the OEM strings and the mode list the controller
// information points at.
void write_rom() {
    std::uint8_t* rom = dpmi_linear_pointer(ROM_LINEAR, 256);
    if (!rom) return;
    // The layout is the mode list at offset 0 (five words with the end mark) and strings at 32, 64
    // and 96. fill_controller_info points at these same offsets, so the two must change together.
    std::memset(rom, 0, 256);
    std::uint16_t modes[std::size(VESA_MODES) + 1];
    for (std::size_t i = 0; i < std::size(VESA_MODES); ++i) modes[i] = VESA_MODES[i].number;
    modes[std::size(VESA_MODES)] = 0xFFFF;
    std::memcpy(rom, modes, sizeof modes);
    std::strcpy(reinterpret_cast<char*>(rom + 32), "vlm2 display");
    std::strcpy(reinterpret_cast<char*>(rom + 64), "vlm2");
    std::strcpy(reinterpret_cast<char*>(rom + 96), "1.0");
}

void fill_controller_info(VbeControllerInfo& info) {
    std::memset(&info, 0, sizeof info);
    std::memcpy(info.signature, "VESA", 4);
    info.version = 0x0200;
    info.oem_string = rom_far(ROM_LINEAR + 32);
    info.capabilities = 0;  // fixed 6-bit DAC
    info.mode_list = rom_far(ROM_LINEAR);
    // In 64 KB blocks: 2 MB gives 32.
    info.total_memory = static_cast<std::uint16_t>(VRAM_SIZE >> 16);
    info.oem_software_revision = 0x0100;
    info.oem_vendor_name = rom_far(ROM_LINEAR + 64);
    info.oem_product_name = rom_far(ROM_LINEAR + 32);
    info.oem_product_revision = rom_far(ROM_LINEAR + 96);
}

void fill_mode_info(const Mode& m, VbeModeInfo& info) {
    const State& s = state();
    std::memset(&info, 0, sizeof info);
    info.attributes = 0x1B | (s.config.linear_frame_buffer ? 0x80 : 0);
    info.window_a_attributes = 0x07;  // exists, readable, writable
    info.window_b_attributes = 0;
    info.granularity_kb = static_cast<std::uint16_t>(s.config.granularity_kb);
    info.window_size_kb = 64;
    info.window_a_segment = 0xA000;
    info.window_function = WINDOW_FUNCTION;
    info.bytes_per_scan_line = m.width;
    info.x_resolution = m.width;
    info.y_resolution = m.height;
    info.x_char_size = 8;
    info.y_char_size = 16;
    info.planes = 1;
    info.bits_per_pixel = 8;
    info.banks = 1;
    info.memory_model = 4;  // packed pixel
    const std::uint32_t page = std::uint32_t{m.width} * m.height;
    // Counts the pages beyond the first. At 640 x 480 six pages fit, so this is 5; at 1280 x 1024
    // only one fits, so it is 0.
    info.image_pages = static_cast<std::uint8_t>(VRAM_SIZE / page - 1);
    info.reserved1 = 1;
    info.physical_base = s.config.linear_frame_buffer ? VESA_LFB_PHYSICAL : 0;
}

// ES:DI as a pointer to a block of size bytes in conventional memory.
std::uint8_t* es_di(const RealModeRegisters& regs, std::uint32_t size) {
    // Segment times 16 plus the low 16 bits of EDI: 1234:0010 is linear 0x12350. Callers must test
    // the result for null before using it.
    return dpmi_linear_pointer((std::uint32_t{regs.es} << 4) + (regs.edi & 0xFFFF), size);
}

void set_ax(RealModeRegisters& regs, std::uint16_t ax) { regs.eax = (regs.eax & 0xFFFF0000u) | ax; }

}  // namespace

namespace detail {

// Puts the display back to text mode 3 with black colours, the default configuration and bank 0.
// Unlike a mode set it also clears the slack behind video memory. The existing mappings are kept,
// so pointers handed out before remain usable.
void reset_vesa() {
    State& s = state();
    ensure_memory();
    s.config = VesaConfig{};
    std::memset(s.vram, 0, VRAM_SIZE + WINDOW_SIZE);
    map_window(0);
    s.mode = 3;
    s.linear = false;
    s.lfb_mapped = false;
    std::memset(s.dac, 0, sizeof s.dac);
    s.pixel_mask = 0xFF;
    s.write_index = s.read_index = s.write_component = s.read_component = 0;
    write_rom();
}

std::uint8_t* vesa_window_memory() {
    ensure_memory();
    return state().window;
}

// Returns true on every path, even for a function that is not offered or a mode that is refused;
// the caller learns the outcome from the registers.
bool vesa_interrupt_10h(RealModeRegisters& regs) {
    const std::uint16_t ax = regs.eax & 0xFFFF;
    const std::uint16_t bx = regs.ebx & 0xFFFF;
    if ((ax >> 8) == 0x00) {  // set VGA mode AL (bit 7: keep video memory)
        // Bit 7 of AL moves to bit 15, where vesa_set_mode expects it: AL 0x93 becomes 0x8013,
        // mode 13h without clearing. A mode that is not known leaves the display as it was.
        vesa_set_mode(static_cast<std::uint16_t>((ax & 0x7F) | ((ax & 0x80) ? VBE_MODE_NO_CLEAR : 0)));
        return true;
    }
    if (ax == 0x1A00) {  // display combination: VGA with colour display
        set_ax(regs, 0x001A);
        regs.ebx = (regs.ebx & 0xFFFF0000u) | 0x0008;
        return true;
    }
    switch (ax) {
        case 0x4F00: {
            std::uint8_t* block = es_di(regs, 256);
            if (!block) {
                set_ax(regs, VBE_FAILED);
                return true;
            }
            VbeControllerInfo info;
            // Built in a local first, because the caller's block may hold the "VBE2" request,
            // which must be read before the block is overwritten.
            fill_controller_info(info);
            // A caller that asks for VBE 2 information ("VBE2") gets all 512 bytes.
            const bool vbe2 = std::memcmp(block, "VBE2", 4) == 0 && es_di(regs, 512);
            std::memcpy(block, &info, vbe2 ? 512 : 256);
            set_ax(regs, VBE_SUCCESS);
            return true;
        }
        case 0x4F01: {
            // The mask removes the linear and no-clear bits, so 0x4101 finds mode 0x101.
            const Mode* m = find_mode(regs.ecx & 0x3FFF);
            std::uint8_t* block = es_di(regs, 256);
            if (!m || !block) {
                set_ax(regs, VBE_FAILED);
                return true;
            }
            VbeModeInfo info;
            fill_mode_info(*m, info);
            std::memcpy(block, &info, sizeof info);
            set_ax(regs, VBE_SUCCESS);
            return true;
        }
        case 0x4F02:
            set_ax(regs, vesa_set_mode(bx) ? VBE_SUCCESS : VBE_FAILED);
            return true;
        case 0x4F03:
            regs.ebx = (regs.ebx & 0xFFFF0000u) | vesa_current_mode();
            set_ax(regs, VBE_SUCCESS);
            return true;
        case 0x4F05: {
            const std::uint8_t window = bx & 0xFF;
            // BH 0 sets the bank from DX; any other BH reads it back into DX.
            if ((bx >> 8) == 0) {
                set_ax(regs, vesa_set_bank(window, regs.edx & 0xFFFF) ? VBE_SUCCESS : VBE_FAILED);
            } else {
                const int bank = vesa_bank(window);
                if (bank < 0) {
                    set_ax(regs, VBE_FAILED);
                } else {
                    regs.edx = (regs.edx & 0xFFFF0000u) | static_cast<std::uint16_t>(bank);
                    set_ax(regs, VBE_SUCCESS);
                }
            }
            return true;
        }
        default:
            // Other VBE functions (the protected-mode interface 4F0Ah among
            // them) are not offered: AX comes back unchanged, so not 004Fh.
            return true;
    }
}

bool vesa_window_procedure(RealModeRegisters& regs) {
    // CS and IP are joined in the same form as the far pointer given out in the mode information,
    // so the two compare directly.
    const std::uint32_t target = (std::uint32_t{regs.cs} << 16) | regs.ip;
    if (target != WINDOW_FUNCTION) return false;
    const std::uint16_t bx = regs.ebx & 0xFFFF;
    if ((bx >> 8) == 0) {
        // The result is dropped and AX is not touched: a refused position just leaves the old bank
        // in view.
        vesa_set_bank(bx & 0xFF, regs.edx & 0xFFFF);
    } else {
        const int bank = vesa_bank(bx & 0xFF);
        regs.edx = (regs.edx & 0xFFFF0000u) | static_cast<std::uint16_t>(bank < 0 ? 0 : bank);
    }
    return true;
}

bool vesa_map_physical(std::uint32_t physical, std::uint32_t size, std::uint32_t& linear) {
    State& s = state();
    // The address must be the exact start of the frame buffer, and the size 1 byte to 2 MB. On
    // refusal `linear` is left unset.
    if (!s.config.linear_frame_buffer || physical != VESA_LFB_PHYSICAL || size == 0 || size > VRAM_SIZE) return false;
    ensure_memory();
    s.lfb_mapped = true;
    linear = LFB_LINEAR;
    return true;
}

bool vesa_unmap_physical(std::uint32_t linear) {
    State& s = state();
    // Only the exact start address is accepted, and a second unmap without a new map fails.
    if (linear != LFB_LINEAR || !s.lfb_mapped) return false;
    s.lfb_mapped = false;
    return true;
}

std::uint8_t* vesa_mapped_pointer(std::uint32_t linear, std::uint32_t size) {
    State& s = state();
    // The sum needs 64 bits: 0xFFFFF000 plus 0x2000 would wrap to 0x1000 in 32 bits and pass the
    // end test.
    const std::uint64_t end = std::uint64_t{linear} + size;
    if (!s.lfb_mapped || linear < LFB_LINEAR || end > std::uint64_t{LFB_LINEAR} + VRAM_SIZE) return nullptr;
    return s.vram + (linear - LFB_LINEAR);
}

void vga_port_out(std::uint16_t port, std::uint8_t value) {
    State& s = state();
    switch (port) {
        case 0x3C6:
            s.pixel_mask = value;
            break;
        case 0x3C7:
            s.read_index = value;
            s.read_component = 0;
            break;
        case 0x3C8:
            // Choosing an index starts again at red, so one or two components left from an
            // unfinished colour are discarded.
            s.write_index = value;
            s.write_component = 0;
            break;
        case 0x3C9:
            s.write_latch[s.write_component++] = value & 63;
            if (s.write_component == 3) {
                // The colour enters the DAC only with its third byte, so a half-written one is
                // never displayed. The index then moves on, from 255 to 0, which lets a whole
                // palette be sent after one index write.
                std::memcpy(s.dac + s.write_index * 3, s.write_latch, 3);
                s.write_index = (s.write_index + 1) & 0xFF;
                s.write_component = 0;
            }
            break;
        default:
            break;
    }
}

std::uint8_t vga_port_in(std::uint16_t port) {
    State& s = state();
    switch (port) {
        case 0x3C6:
            return s.pixel_mask;
        case 0x3C9: {
            // After index 10 is written to 3C7h, three reads return bytes 30, 31 and 32, and the
            // fourth starts colour 11 at byte 33.
            const std::uint8_t v = s.dac[s.read_index * 3 + s.read_component];
            if (++s.read_component == 3) {
                s.read_component = 0;
                s.read_index = (s.read_index + 1) & 0xFF;
            }
            return v;
        }
        case 0x3DA:
            // Bit 0 is set along with bit 3; on a VGA it means that the display is not being
            // drawn.
            return vesa_in_retrace() ? 0x09 : 0x00;
        default:
            return 0xFF;
    }
}

void vesa_compose_frame(std::uint8_t* out) {
    State& s = state();
    ensure_memory();
    if (const Mode* m = find_mode(s.mode)) {
        for (int y = 0; y < 480; ++y) {
            // Rows in video memory are as long as the mode is wide, so in 800 x 600 row 2 starts
            // at byte 1600. Every listed mode is at least 640 x 480, so the copy stays inside the
            // picture.
            std::memcpy(out + y * 640, s.vram + static_cast<std::size_t>(y) * m->width, 640);
        }
    } else if (s.mode == 0x13) {
        // 320 x 200, each pixel doubled, centred in the 480 rows.
        std::memset(out, 0, 640 * 480);
        for (int y = 0; y < 400; ++y) {
            // Output rows 0 and 1 both read source row 0. The 400 doubled rows land on rows 40 to
            // 439, with 40 black rows above and below.
            const std::uint8_t* src = s.vram + (y / 2) * 320;
            std::uint8_t* dst = out + (y + 40) * 640;
            for (int x = 0; x < 640; ++x) dst[x] = src[x / 2];
        }
    } else {
        std::memset(out, 0, 640 * 480);  // text mode shows nothing here
    }
    if (s.pixel_mask != 0xFF) {
        // The mask acts on the index before the colour lookup: with mask 0x0F, index 0x35 is shown
        // as colour 5.
        for (int i = 0; i < 640 * 480; ++i) out[i] &= s.pixel_mask;
    }
}

namespace {

// Whether the display differs from the frame shown; when update is given
// (the shown frame itself) the rows that differ are rewritten there. In a
// VESA mode the rows are compared in video memory itself, so an unchanged
// picture costs one reading of it and no copy.
bool frame_differs(const std::uint8_t* shown, std::uint8_t* update, int& first_row, int& last_row) {
    State& s = state();
    ensure_memory();
    const Mode* m = find_mode(s.mode);
    first_row = 0;
    last_row = 479;
    // Here video memory does not match the displayed indices byte for byte, so a full picture is
    // composed and compared. Any difference is then reported as rows 0 to 479.
    if (!m || s.pixel_mask != 0xFF) {
        // One buffer serves all calls, so two calls must not run at the same time.
        static std::vector<std::uint8_t> composed(640 * 480);
        vesa_compose_frame(composed.data());
        if (std::memcmp(composed.data(), shown, composed.size()) == 0) return false;
        if (update) std::memcpy(update, composed.data(), composed.size());
        return true;
    }
    bool differs = false;
    for (int y = 0; y < 480; ++y) {
        const std::uint8_t* src = s.vram + static_cast<std::size_t>(y) * m->width;
        if (std::memcmp(shown + y * 640, src, 640) == 0) continue;
        // With nothing to update, the first differing row settles the answer; the row numbers are
        // then not meaningful.
        if (!update) return true;
        std::memcpy(update + y * 640, src, 640);
        // The result is one range from the first to the last differing row. Changes in rows 10 and
        // 200 report 10 to 200, with the unchanged rows between included.
        if (!differs) first_row = y;
        last_row = y;
        differs = true;
    }
    return differs;
}

}  // namespace

bool vesa_update_frame(std::uint8_t* frame, int& first_row, int& last_row) {
    // The same buffer is passed as the shown frame and the one to update. That works because each
    // part is compared before it is overwritten.
    return frame_differs(frame, frame, first_row, last_row);
}

bool vesa_frame_matches(const std::uint8_t* frame) {
    int first_row, last_row;
    return !frame_differs(frame, nullptr, first_row, last_row);
}

const std::uint8_t* vesa_dac() { return state().dac; }

bool vesa_graphics_mode() {
    const State& s = state();
    return find_mode(s.mode) != nullptr || s.mode == 0x13;
}

std::int64_t next_retrace_edge_us(std::int64_t now_us) {
    const std::int64_t frame_start = now_us - now_us % FRAME_US;
    // Inside the retrace the next edge is its end, otherwise it is the start of the next frame. At
    // 15000 the phase is 714, giving 15716; at 20000 it is 5714, giving 28572.
    if (now_us % FRAME_US < RETRACE_US) return frame_start + RETRACE_US;
    return frame_start + FRAME_US;
}

}  // namespace detail

void vesa_configure(const VesaConfig& config) {
    State& s = state();
    const int g = config.granularity_kb;
    s.config = config;
    // A size outside the five allowed falls back to 64 KB. The window then returns to bank 0, as
    // the old bank number would mean another offset under the new granularity.
    if (g != 4 && g != 8 && g != 16 && g != 32 && g != 64) s.config.granularity_kb = 64;
    map_window(0);
}

bool vesa_set_mode(std::uint16_t mode) {
    State& s = state();
    ensure_memory();
    const bool no_clear = (mode & VBE_MODE_NO_CLEAR) != 0;
    const bool linear = (mode & VBE_MODE_LINEAR) != 0;
    const std::uint16_t number = mode & 0x3FFF;
    // Both tests come before anything is changed, so a refused mode leaves the mode, the bank and
    // the picture intact. Linear access is accepted just for the listed VESA modes, and only while
    // the configuration offers it.
    if (number != 3 && number != 0x13 && !find_mode(number)) return false;
    if (linear && (!find_mode(number) || !s.config.linear_frame_buffer)) return false;
    s.mode = number;
    s.linear = linear;
    if (!no_clear) std::memset(s.vram, 0, VRAM_SIZE);
    map_window(0);
    return true;
}

std::uint16_t vesa_current_mode() {
    const State& s = state();
    // The no-clear bit is not remembered: a mode set with 0xC101 reads back as 0x4101.
    return static_cast<std::uint16_t>(s.mode | (s.linear ? VBE_MODE_LINEAR : 0));
}

void vesa_set_text_mode() { vesa_set_mode(3); }

bool vesa_set_bank(std::uint8_t window, std::uint16_t position) {
    if (window != 0) return false;
    // Selecting the current bank again costs no system call. This is right even before the first
    // mapping, because the window is created at bank 0.
    if (position == state().bank) return true;
    return map_window(position);
}

int vesa_bank(std::uint8_t window) { return window == 0 ? state().bank : -1; }

std::uint8_t* vesa_window() { return detail::vesa_window_memory(); }

std::uint8_t* vesa_video_memory() {
    ensure_memory();
    return state().vram;
}

std::uint32_t vesa_video_memory_size() { return VRAM_SIZE; }

void dac_set(int first, int count, const std::uint8_t* rgb) {
    State& s = state();
    for (int i = 0; i < count && first + i < 256; ++i) {
        // Colours below 0 are skipped, but their source bytes still count: with first -2 and count
        // 5, source entries 2 to 4 go to colours 0 to 2.
        if (first + i < 0) continue;
        for (int c = 0; c < 3; ++c) s.dac[(first + i) * 3 + c] = rgb[i * 3 + c] & 63;
    }
}

void dac_get(int first, int count, std::uint8_t* rgb) {
    const State& s = state();
    for (int i = 0; i < count && first + i < 256; ++i) {
        if (first + i < 0) continue;
        // Entries outside colours 0 to 255 are not written, so the caller's bytes for them keep
        // their old values.
        std::memcpy(rgb + i * 3, s.dac + (first + i) * 3, 3);
    }
}

bool vesa_in_retrace() {
    detail::clock_read(detail::CLOCK_STEP_RETRACE);
    // The retrace takes the first 1430 microseconds of each frame, the same rule as in
    // next_retrace_edge_us. Both must agree, or the predicted edge would not be where this answer
    // changes.
    return detail::now_us() % FRAME_US < RETRACE_US;
}

}  // namespace vlm2::platform
