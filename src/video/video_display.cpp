// The video player's display access over the platform's video BIOS
// (interrupt 10h through the DPMI real-mode call), its linear frame buffer
// mapping, the 64 KB window at 0xA0000 and the DAC ports.
#include "video/video_display.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "common/packed.h"
#include "platform/ports.h"
#include "platform/vesa.h"
#include "video/video_handle.h"
#include "video/video_trees.h"

namespace vlm2 {

// Finds out which display modes the BIOS offers, points at the memory of the chosen one, and
// clears it, copies pictures to it and loads its colours. Detection fills the mode rows, selection
// turns one row into the current mode, and applying it makes the BIOS switch; the drawing calls
// then read that current mode. All of them share one state object, so detection comes before
// selection and selection before drawing. Screen memory is reached either linearly or through a 64
// KB window whose last selected position is remembered. The colour remaps work apart from this, on
// a video's decoding trees.
bool VideoBios::interrupt(uint8_t number, platform::RealModeRegisters& regs) {
    return platform::dpmi_simulate_real_mode_interrupt(number, regs);
}

namespace {

VideoBios platform_bios;

constexpr uint32_t WINDOW_ADDRESS = 0xA0000;
constexpr uint32_t WINDOW_END = 0xB0000;
constexpr uint32_t BANK_BYTES = 0x10000;

// Sizes ascend, and video_select_mode relies on that order to find the smallest fit. Row 0 must
// stay the VGA mode, because VESA detection starts at row 1 and video_use_mode gives row 0 the
// plain window without banks.
constexpr std::array<VideoModeRow, VIDEO_MODE_ROWS> FRESH_TABLE = {{
    {320, 200, 0x13},
    {640, 480, 0x101},
    {800, 600, 0x103},
    {1024, 768, 0x105},
    {1280, 1024, 0x107},
}};

// Real-mode code addresses the block by segment, while DPMI frees it by selector, so both are
// kept.
struct DosBlock {
    uint16_t segment;
    uint16_t selector;
};

struct DisplayState {
    std::array<VideoModeRow, VIDEO_MODE_ROWS> rows = FRESH_TABLE;
    int type = VIDEO_DISPLAY_NONE;
    VideoCurrentMode mode;
    // A linear address, worked out by video_detect_vesa; video_use_mode chooses the _pm bank
    // routines when it is not 0.
    uint32_t pm_entry = 0;  // the protected-mode bank entry, 0 = none
    std::vector<DosBlock> dos_blocks;
};
DisplayState d;

uint16_t ax_of(const platform::RealModeRegisters& r) { return static_cast<uint16_t>(r.eax & 0xFFFF); }

// The write window's routine as the strip decoder's bank switch: bank k of
// the screen is the table's k-th window position.
class WriteBankSwitch final : public VideoBankSelect {
public:
    void select_bank(uint16_t bank) override {
        // Banks beyond the table are ignored, which leaves the window where it was.
        if (bank >= VIDEO_BANK_TABLE_ENTRIES) return;
        const uint16_t position = d.mode.bank_table[bank];
        if (d.mode.protected_mode_banks)
            set_write_bank_pm(position);
        else
            set_write_bank(position);
    }
};
WriteBankSwitch write_bank_switch;

// Takes a window position, already looked up in the bank table, where select_bank takes the bank
// number.
void select_write(uint16_t position) {
    if (d.mode.protected_mode_banks)
        set_write_bank_pm(position);
    else
        set_write_bank(position);
}

// The bank window's bytes.
uint8_t* window_memory() { return platform::dpmi_linear_pointer(WINDOW_ADDRESS, BANK_BYTES); }

void bios_bank_call(uint8_t window, uint16_t position) {
    platform::RealModeRegisters regs{};
    regs.eax = 0x4F05;
    regs.ebx = window;
    regs.edx = position;
    sys_real_mode_int(regs, 0x10);
}

void entry_bank_call(uint8_t window, uint16_t position) {
    platform::RealModeRegisters regs{};
    regs.eax = 0x4F05;
    regs.ebx = window;
    regs.edx = position;
    regs.cs = static_cast<uint16_t>(d.pm_entry >> 4);
    regs.ip = static_cast<uint16_t>(d.pm_entry & 0xF);
    platform::dpmi_call_real_mode_procedure(regs);
}

}  // namespace

// Constant initialization makes the seam usable from other files' static initializers, whatever
// order they run in.
constinit Seam<VideoBios> video_bios_seam{platform_bios};
VideoBios& platform_video_bios() { return platform_bios; }

// A paragraph is 16 bytes, so 17 paragraphs give 272 bytes. The block is recorded until
// sys_free_dos_block or reset_video_display releases it.
uint32_t sys_alloc_dos_block(uint16_t paragraphs) {
    uint16_t segment = 0, selector = 0;
    if (!platform::dpmi_allocate_dos_memory(paragraphs, segment, selector)) return 0;
    // Segment 0x40 is the BIOS data area, so a block at or below it is handed back and counts as a
    // failure. This also keeps 0 free as the failure value of the returned address.
    if (segment <= 0x40) {
        platform::dpmi_free_dos_memory(selector);
        return 0;
    }
    d.dos_blocks.push_back({segment, selector});
    return uint32_t{segment} << 4;
}

// The segment is recovered from the address, so pass the value sys_alloc_dos_block returned. An
// address that matches no recorded block is ignored, and so is a second free of the same one.
void sys_free_dos_block(uint32_t address) {
    const uint16_t segment = static_cast<uint16_t>(address >> 4);
    for (auto it = d.dos_blocks.begin(); it != d.dos_blocks.end(); ++it) {
        if (it->segment != segment) continue;
        platform::dpmi_free_dos_memory(it->selector);
        d.dos_blocks.erase(it);
        return;
    }
}

bool sys_real_mode_int(platform::RealModeRegisters& regs, uint8_t number) {
    // The host provides the stack.
    regs.ss = 0;
    regs.sp = 0;
    return video_bios_seam->interrupt(number, regs);
}

uint32_t sys_free_memory() {
    platform::DpmiFreeMemoryInfo info{};
    if (!platform::dpmi_get_free_memory_info(info)) return 0;
    // The minimum is taken in 64 bits because pages times 4096 can pass 32 bits: 0x100000 pages
    // would wrap to 0. DPMI hosts report an unknown field as 0xFFFFFFFF, whose product is then too
    // large to become the least.
    uint64_t least = info.largest_free_block;
    for (uint32_t pages :
         {info.max_locked_pages, info.total_unlocked_pages, info.free_pages, info.free_linear_space_pages})
        least = std::min<uint64_t>(least, uint64_t{pages} * 4096);
    return static_cast<uint32_t>(least);
}

int video_has_vga() {
    platform::RealModeRegisters regs{};
    regs.eax = 0x1A00;
    if (!sys_real_mode_int(regs, 0x10)) return 0;
    // AL comes back as 0x1A only when the BIOS knows this function; without that check BL would
    // mean nothing.
    return (regs.eax & 0xFF) == 0x1A && (regs.ebx & 0xFF) >= 6 ? 1 : 0;
}

int video_detect_display(int try_vesa) {
    d.type = VIDEO_DISPLAY_NONE;
    for (VideoModeRow& row : d.rows) {
        // Rows count as unavailable until this detection confirms them, so results of an earlier
        // run do not linger.
        row.set_function = 0;
        row.bytes_per_line = 0;
        row.granularity_kb = 64;
    }
    const int vga = video_has_vga();
    if (vga) {
        d.rows[0].set_function = 0x13;
        d.type = VIDEO_DISPLAY_VGA;
    }
    // With VESA tried, the result speaks for VESA alone: on a plain VGA it is 0, although the type
    // stays VGA and row 0 remains selectable.
    return try_vesa ? video_detect_vesa() : vga;
}

// Works in two passes: the BIOS mode list marks candidate rows, then a query for each row confirms
// or clears the mark. One DOS block serves both passes as the BIOS's output buffer, so the mode
// list is walked before the block is reused.
int video_detect_vesa() {
    const uint32_t block = sys_alloc_dos_block(17);
    if (block == 0) return 0;
    auto bytes = [&](uint32_t size) { return platform::dpmi_linear_pointer(block, size); };
    platform::RealModeRegisters regs{};
    regs.eax = 0x4F00;
    regs.es = static_cast<uint16_t>(block >> 4);
    sys_real_mode_int(regs, 0x10);
    // A VBE call that succeeded returns AX = 0x004F.
    if (ax_of(regs) == 0x004F && bytes(18)) {
        // The mode list: words up to 0xFFFF; a list that leaves mapped
        // memory ends the walk.
        uint32_t at = platform::real_pointer_to_linear(le32(bytes(18) + 14));
        // The count bounds the walk at 64 KB in case the list has no 0xFFFF terminator.
        for (int i = 0; i < 32768; ++i, at += 2) {
            const uint8_t* entry = platform::dpmi_linear_pointer(at, 2);
            if (!entry) break;
            const uint16_t listed = le16(entry);
            if (listed == 0xFFFF) break;
            for (int r = 1; r < VIDEO_MODE_ROWS; ++r)
                if (d.rows[r].mode == listed) d.rows[r].set_function = 0x4F02;
        }
    }
    bool any = false;
    for (int r = 1; r < VIDEO_MODE_ROWS; ++r) {
        VideoModeRow& row = d.rows[r];
        uint8_t* info = bytes(256);
        if (!info) break;
        // Zeroed so that nothing from the previous answer can pass for this row's: if the BIOS
        // writes nothing, the supported bit reads 0.
        std::memset(info, 0, 256);
        regs = {};
        regs.eax = 0x4F01;
        regs.ecx = row.mode;
        regs.es = static_cast<uint16_t>(block >> 4);
        sys_real_mode_int(regs, 0x10);
        platform::VbeModeInfo mi;
        std::memcpy(&mi, info, sizeof mi);
        // Three things must agree: the call succeeded, the mode is marked as supported by the
        // hardware, and the first pass found it in the list.
        if (ax_of(regs) == 0x004F && (mi.attributes & 1) && row.set_function != 0) {
            row.vesa_mode = row.mode;
            const uint8_t a = mi.window_a_attributes;
            // Bit 0 says window A exists, bit 1 that it can be read, bit 2 that it can be written;
            // window B is taken when A will not do. Attributes of 3 give reading through A (0) and
            // writing through B (1).
            row.write_window = ((a & 1) && (a & 4)) ? 0 : 1;
            row.read_window = ((a & 1) && (a & 2)) ? 0 : 1;
            row.bytes_per_line = mi.bytes_per_scan_line;
            row.granularity_kb = mi.granularity_kb;
            // Attribute bit 7 announces a linear frame buffer; without it the base address is not
            // meaningful, and 0 sends video_use_mode to the banks.
            row.linear_physical = (mi.attributes & 0x80) ? mi.physical_base : 0;
            any = true;
        } else {
            row.set_function = 0;
        }
    }
    if (any) {
        regs = {};
        regs.eax = 0x4F0A;
        sys_real_mode_int(regs, 0x10);
        if (ax_of(regs) == 0x004F) {
            // The table starts at ES:DI and its first word is an offset from that start. With ES =
            // 0xC000, DI = 0x1234 and a word of 0x40 the entry is 0xC1274.
            const uint32_t table = (uint32_t{regs.es} << 4) + (regs.edi & 0xFFFF);
            const uint8_t* start = platform::dpmi_linear_pointer(table, 2);
            d.pm_entry = start ? table + le16(start) : 0;
        }
        d.type = VIDEO_DISPLAY_VESA;
    }
    sys_free_dos_block(block);
    return any ? 1 : 0;
}

// Copies the row into the current mode and starts from the plain window at 0xA0000; rows other
// than 0 then move to the linear buffer or to banks. The mapped range and the remembered bank
// positions survive from the previous mode. An index out of range changes nothing.
void video_use_mode(int r) {
    if (r < 0 || r >= VIDEO_MODE_ROWS) return;
    const VideoModeRow& row = d.rows[static_cast<std::size_t>(r)];
    VideoCurrentMode& m = d.mode;
    m.banked = false;
    m.set_function = row.set_function;
    m.mode = row.mode;
    m.write_window = row.write_window;
    m.read_window = row.read_window;
    m.width = row.width;
    m.height = row.height;
    m.bytes_per_line = row.bytes_per_line;
    m.screen = WINDOW_ADDRESS;
    m.screen_end = WINDOW_END;
    m.protected_mode_banks = false;
    if (r != 0) {
        // Pixels are one byte each, so the width stands in for a missing line length.
        const uint32_t bytes_per_line = row.bytes_per_line ? row.bytes_per_line : row.width;
        const uint32_t size = bytes_per_line * row.height;
        // A base address that is already mapped is not mapped again.
        if (row.linear_physical != 0 && row.linear_physical != m.mapped_physical) {
            uint32_t linear = 0;
            if (platform::dpmi_map_physical_address(row.linear_physical, size, linear)) {
                m.mapped_physical = row.linear_physical;
                m.mapped_linear = linear;
            } else {
                // Clearing both makes the comparison below fail, so a refused mapping falls back
                // to banks.
                m.mapped_physical = m.mapped_linear = 0;
            }
        }
        if (row.linear_physical != 0 && row.linear_physical == m.mapped_physical) {
            // The bit travels in the mode number that video_apply_mode passes on, where it asks
            // the VESA BIOS for the linear buffer.
            m.mode = static_cast<uint16_t>(m.mode | VIDEO_MODE_LINEAR_BIT);
            m.screen = m.mapped_linear;
            m.screen_end = m.mapped_linear + size;
        } else {
            m.banked = true;
            m.protected_mode_banks = d.pm_entry != 0;
        }
    }
    m.window_size = m.screen_end - m.screen;
    if (m.bytes_per_line == 0) m.bytes_per_line = m.width;
    if (m.banked) {
        const uint16_t g = row.granularity_kb ? row.granularity_kb : 64;
        // Window positions count in granularity units, so one 64 KB bank is 64 / g of them: with 4
        // KB granularity the step is 16 and bank 2 is position 32. The floor of 1 keeps banks
        // distinct when the granularity exceeds 64 KB. The 24 entries cover 1.5 MB; 1280 x 1024
        // needs 20 when its lines have no padding.
        const uint16_t step = static_cast<uint16_t>(std::max(64 / g, 1));
        for (int k = 0; k < VIDEO_BANK_TABLE_ENTRIES; ++k) m.bank_table[k] = static_cast<uint16_t>(k * step);
    }
}

int video_select_mode(uint32_t width, uint32_t height) {
    for (int r = 0; r < VIDEO_MODE_ROWS; ++r) {
        const VideoModeRow& row = d.rows[static_cast<std::size_t>(r)];
        if (row.set_function != 0 && row.width >= width && row.height >= height) {
            video_use_mode(r);
            return 1;
        }
    }
    return 0;
}

// Reaches the current mode only at the next video_use_mode, which builds the bank table from the
// row.
void video_set_granularity(uint16_t kb) {
    for (VideoModeRow& row : d.rows) row.granularity_kb = kb;
}

// No table entry can equal the unknown value, the largest being 23 * 64 = 1472, so the next
// selection of either window really calls out.
void video_forget_banks() { d.mode.write_bank = d.mode.read_bank = VIDEO_BANK_UNKNOWN; }

void video_apply_mode() {
    platform::RealModeRegisters regs{};
    // For row 0 this is 0x0013, the classic set-mode call, which ignores BX; for VESA rows it is
    // 0x4F02, which takes the mode from BX.
    regs.eax = d.mode.set_function;
    regs.ebx = d.mode.mode;
    sys_real_mode_int(regs, 0x10);
    // The mode switch may have moved the windows, so the remembered positions no longer hold.
    video_forget_banks();
}

// The current mode record stays as it was, so video_apply_mode can bring the graphics mode back.
void video_restore_text_mode() {
    platform::RealModeRegisters regs{};
    regs.eax = 0x0003;
    sys_real_mode_int(regs, 0x10);
}

char* video_describe_display(char* text, std::size_t size) {
    if (!text || size == 0) return text;
    static const char* const NAMES[] = {"None", "Vanilla VGA", "VESA Extensions"};
    const char* how = "";
    if (d.type == VIDEO_DISPLAY_VESA) {
        if (d.mode.mode & VIDEO_MODE_LINEAR_BIT)
            how = " using 32 bit linear buffering.";
        else if (d.mode.protected_mode_banks)
            how = " with 32 bit banking.";
    }
    std::snprintf(text, size, "%s%s", NAMES[std::clamp(d.type, 0, 2)], how);
    return text;
}

// Shares its remembered position with set_write_bank_pm, so a switch made through either one is
// known to both.
void set_write_bank(uint16_t position) {
    if (d.mode.write_bank == position) return;
    d.mode.write_bank = position;
    bios_bank_call(d.mode.write_window, position);
}

void set_read_bank(uint16_t position) {
    if (d.mode.read_bank == position) return;
    d.mode.read_bank = position;
    bios_bank_call(d.mode.read_window, position);
}

void set_write_bank_pm(uint16_t position) {
    if (d.mode.write_bank == position) return;
    d.mode.write_bank = position;
    entry_bank_call(d.mode.write_window, position);
}

void set_read_bank_pm(uint16_t position) {
    if (d.mode.read_bank == position) return;
    d.mode.read_bank = position;
    entry_bank_call(d.mode.read_window, position);
}

uint8_t* video_screen_memory() {
    // The width is 0 only until the first video_use_mode, as no row has a width of 0.
    if (d.mode.width == 0) return nullptr;
    if (d.mode.banked || d.mode.screen == WINDOW_ADDRESS) return window_memory();
    return platform::dpmi_linear_pointer(d.mode.screen, d.mode.window_size);
}

void video_clear_screen(uint8_t colour) {
    uint8_t* screen = video_screen_memory();
    if (!screen) return;
    // Counts whole lines including any padding beyond the visible width.
    uint64_t n = uint64_t{d.mode.bytes_per_line} * d.mode.height;
    if (!d.mode.banked) {
        std::memset(screen, colour, static_cast<std::size_t>(std::min<uint64_t>(n, d.mode.window_size)));
        return;
    }
    for (int k = 0; k < VIDEO_BANK_TABLE_ENTRIES && n > 0; ++k) {
        // The pointer stays the same while the window moves under it. For 640 x 480 with 640-byte
        // lines, 307200 bytes make four full windows and 45056 bytes in a fifth.
        select_write(d.mode.bank_table[static_cast<std::size_t>(k)]);
        const uint64_t part = std::min<uint64_t>(n, d.mode.window_size);
        std::memset(screen, colour, static_cast<std::size_t>(part));
        n -= part;
    }
}

void video_blit_rect(const uint8_t* buffer, int32_t x, int32_t y, int32_t width, int32_t height, int32_t pitch,
                     int32_t screen_x, int32_t screen_y) {
    uint8_t* screen = video_screen_memory();
    if (!buffer || !screen || height <= 0 || width <= 0) return;
    // Clip to the screen: the parts left of, above, right of or below it go.
    int64_t sx = screen_x, sy = screen_y, w = width, h = height, bx = x, by = y;
    // Cutting on the left also advances the source: a width of 50 at screen_x -10 leaves 40
    // pixels, read from x + 10. The sums are 64-bit so that extreme coordinates cannot overflow.
    if (sx < 0) {
        w += sx;
        bx -= sx;
        sx = 0;
    }
    if (sy < 0) {
        h += sy;
        by -= sy;
        sy = 0;
    }
    w = std::min<int64_t>(w, int64_t{d.mode.width} - sx);
    h = std::min<int64_t>(h, int64_t{d.mode.height} - sy);
    if (w <= 0 || h <= 0) return;
    // Only the screen side is clipped; the caller must make sure that the rectangle lies inside
    // the buffer.
    const uint8_t* src = buffer + by * pitch + bx;
    const uint32_t line = d.mode.bytes_per_line;
    uint64_t offset = static_cast<uint64_t>(sy) * line + static_cast<uint64_t>(sx);
    if (!d.mode.banked) {
        for (int64_t row = 0; row < h; ++row, src += pitch, offset += line) {
            // Offsets only grow, so once a row passes the end no later one can fit.
            if (offset + static_cast<uint64_t>(w) > d.mode.window_size) break;
            std::memcpy(screen + offset, src, static_cast<std::size_t>(w));
        }
        return;
    }
    const uint32_t n = static_cast<uint32_t>(w);
    for (int64_t row = 0; row < h; ++row, src += pitch, offset += line) {
        const uint64_t bank = offset >> 16;
        const uint32_t at = static_cast<uint32_t>(offset & 0xFFFF);
        if (bank >= VIDEO_BANK_TABLE_ENTRIES) break;
        select_write(d.mode.bank_table[bank]);
        if (at + n <= BANK_BYTES) {
            std::memcpy(screen + at, src, n);
            continue;
        }
        // The row reaches the window's end: the rest goes to the start of the next bank.
        const uint32_t before = BANK_BYTES - at;
        std::memcpy(screen + at, src, before);
        if (bank + 1 >= VIDEO_BANK_TABLE_ENTRIES) break;
        select_write(d.mode.bank_table[bank + 1]);
        std::memcpy(screen, src + before, n - before);
    }
}

void video_load_palette(const uint8_t* palette) {
    if (!palette) return;
    // The 768 values go in one run, so that nothing moves the DAC index between them.
    for (int i = 0; i < 256; ++i) {
        // The DAC expects the three components of a colour in turn, red first, after its index.
        platform::port_out(0x3C8, static_cast<uint8_t>(i));
        for (int c = 0; c < 3; ++c) platform::port_out(0x3C9, palette[i * 3 + c]);
    }
}

const std::array<uint16_t, VIDEO_BANK_TABLE_ENTRIES>& video_get_bank_table() { return d.mode.bank_table; }

// The object reads the current mode on each switch, so it follows a later change to another banked
// mode.
VideoBankSelect* video_get_bank_switch() { return d.mode.banked ? &write_bank_switch : nullptr; }

uint32_t video_get_pitch() { return d.mode.bytes_per_line; }

// A cell keeps its coded value in the low half and gets the remapped output in the high half.
// Since each remap starts from the untouched low half, a new table replaces the previous one and
// does not stack on it.
void remap_tree_colours(VideoWorkArea& area, const uint8_t* table) {
    if (!table) return;
    const uint16_t marker = static_cast<uint16_t>(area.marker);
    std::size_t first = 0;
    for (int t = 0; t < VIDEO_TREES; ++t) {
        // Tree sizes are in bytes and a cell takes four; the trees lie one after another in the
        // node array.
        const std::size_t count = area.tree_sizes[t] / 4;
        for (std::size_t i = first; i < first + count && i < area.nodes.size(); ++i) {
            uint32_t& cell = area.nodes[i];
            const uint32_t coded = cell & 0xFFFF;
            if (coded == marker) continue;
            if (t == TREE_COLOURS || t == TREE_PIXELS) {
                // Both bytes are colours here: coded 0x0503 with table[3] = 10 and table[5] = 20
                // gives output 0x140A.
                const uint32_t out = table[coded & 0xFF] | uint32_t{table[coded >> 8]} << 8;
                // Writing the low half back unchanged is what keeps the remap repeatable.
                cell = coded | out << 16;
            } else if (t == TREE_TYPE && (coded & 3) == 3) {
                const uint32_t out = (coded & 0x00FF) | uint32_t{table[coded >> 8]} << 8;
                cell = coded | out << 16;
            }
        }
        first += count;
    }
    // The caches restart from colour 0, which must be remapped as well: table[0] = 7 gives
    // 0x07070000, with coded value 0 in the low half.
    const uint32_t zero = (table[0] | uint32_t{table[0]} << 8) << 16;
    area.caches[TREE_COLOURS].reset_value = zero;
    area.caches[TREE_PIXELS].reset_value = zero;
}

void video_apply_remap(VideoHandle* handle, const uint8_t* table) {
    if (!handle || !handle->work_area) return;
    remap_tree_colours(*handle->work_area, table);
}

void video_remap_to_palette(VideoHandle* handle, const uint8_t* palette, uint32_t count, uint32_t flags) {
    if (!handle || !palette || count == 0) return;
    count = std::min<uint32_t>(count, 256);
    // The 8-byte layout takes precedence over the 4-byte flag, and colour_of then ignores the
    // range and order flags too.
    const uint32_t entry = (flags & 8) ? 8 : (flags & 1) ? 4 : 3;
    auto colour_of = [&](uint32_t i, int c) -> int {
        const uint8_t* e = palette + i * entry;
        // Dividing by 4 brings 0..255 to the 0..63 scale of the video's own palette, 255 becoming
        // 63.
        if (flags & 8) return e[2 + 2 * c] / 4;
        const int at = (flags & 4) ? 2 - c : c;
        return (flags & 2) ? e[at] / 4 : e[at];
    };
    uint8_t table[256];
    const uint8_t* own = handle->palette.data();
    for (uint32_t i = 0; i < 256; ++i) {
        int best = -1;
        uint32_t winner = 0;
        for (uint32_t k = 0; k < count; ++k) {
            // Starts at the colour's own index and wraps after 255: for i = 250 and count = 10 it
            // tries 250 to 255, then 0 to 3.
            const uint32_t e = (i + k) & 0xFF;
            int dist = 0;
            for (int c = 0; c < 3; ++c) {
                const int diff = own[i * 3 + static_cast<uint32_t>(c)] - colour_of(e, c);
                dist += diff * diff;
            }
            // The strict comparison keeps the first of equally near entries, so a colour whose own
            // index already matches exactly stays put.
            if (best < 0 || dist < best) {
                best = dist;
                winner = e;
                if (dist == 0) break;
            }
        }
        table[i] = static_cast<uint8_t>(winner);
    }
    remap_tree_colours(*handle->work_area, table);
}

const std::array<VideoModeRow, VIDEO_MODE_ROWS>& video_mode_table() { return d.rows; }
const VideoCurrentMode& video_current_mode() { return d.mode; }
int video_display_type() { return d.type; }
uint32_t video_protected_mode_entry() { return d.pm_entry; }

void reset_video_display() {
    // The selectors must be released before the state is replaced, since the list holds the only
    // record of them.
    for (const DosBlock& b : d.dos_blocks) platform::dpmi_free_dos_memory(b.selector);
    d = DisplayState{};
}

}  // namespace vlm2
