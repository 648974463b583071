// The widget gallery: panels, rules, tiled backgrounds, every button style
// raised and pressed, icons, a message box, "Are You Sure", a layout table,
// centred text with "~", wrapped text and each font, drawn on the headless
// host over a copy of the generated data and written as a palette PNG.
//
//   widget-gallery [--check] [--data DIR] OUT.png
//
// --check also runs golden checks (widths, positions, colours) and exits
// non-zero when one fails.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/host.h"
#include "platform/host/headless/headless_host.h"
#include "platform/png_writer.h"
#include "records/number_text.h"
#include "setup/load_file.h"
#include "shell/dos/fonts.h"
#include "shell/dos/palette.h"
#include "shell/dos/screen.h"
#include "shell/dos/sprites.h"
#include "shell/dos/startup.h"
#include "shell/toolkit/layout.h"
#include "shell/toolkit/message_box.h"
#include "shell/toolkit/number_drawing.h"
#include "shell/toolkit/text.h"
#include "shell/toolkit/widgets.h"

#ifndef VLM2_GALLERY_DATA
// Used when the build does not define the directory itself. The path is relative, so it depends on
// the working directory; --data overrides it at run time.
#define VLM2_GALLERY_DATA "game/e"
#endif

namespace fs = std::filesystem;
using namespace vlm2;

namespace {

// Each name is copied from the data directory into the temporary game directory under the same
// name, and one failed copy ends the program before the host starts. A file that start-up or the
// drawing newly needs has to be added here.
constexpr const char* GAME_FILES[] = {"cd.cfg",      "all.pal",      "pointer.spr", "tools.bit",    "start.pic",
                                      "newfont.bit", "smallfnt.bit", "bigfont.bit", "titlefnt.bit", "newfont8.bit"};
constexpr int GALLERY_PALETTE = 3;  // the main screen's colours
// Shared by the drawing and the check, so the width that is measured belongs to the text that was
// drawn.
constexpr const char* NEWFONT_LINE = "newfont: Rovers 2-1 City @1,250";

// A rectangle of buffer A kept aside, to be put back elsewhere.
struct Cutout {
    int32_t x1, y1, w, h;
    std::vector<uint8_t> pixels;
};

// Both corners are inclusive, hence the + 1 in the sizes: cut(119, 199, 526, 286) gives 408 x 88
// pixels. The rectangle must lie within the screen, since rows are read straight from buffer A.
Cutout cut(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    Cutout c{x1, y1, x2 - x1 + 1, y2 - y1 + 1, {}};
    const uint8_t* a = screen_buffer(0);
    for (int32_t y = y1; y <= y2; ++y)
        c.pixels.insert(c.pixels.end(), a + y * SCREEN_W + x1, a + y * SCREEN_W + x2 + 1);
    return c;
}

// Copies row by row with no clipping and no transparent colour, so the whole rectangle at (x, y)
// is overwritten and has to fit on the screen.
void paste(const Cutout& c, int32_t x, int32_t y) {
    uint8_t* a = screen_buffer(0);
    for (int32_t r = 0; r < c.h; ++r) std::memcpy(a + (y + r) * SCREEN_W + x, c.pixels.data() + r * c.w, c.w);
}

uint8_t at(int32_t x, int32_t y) { return screen_buffer(0)[y * SCREEN_W + x]; }

// Stays 0 without --check, so the exit status then depends on rc alone.
int failures = 0;
void check(bool ok, const std::string& what) {
    std::printf("%s %s\n", ok ? "ok  " : "FAIL", what.c_str());
    if (!ok) ++failures;
}

// Ink columns (pixels of the colour) in a rectangle: first and last x, -1 when none.
void ink_span(uint8_t colour, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t& first, int32_t& last) {
    // Columns are scanned from left to right and one hit settles a column. The first hit fixes
    // `first`, and every later one moves `last`.
    first = last = -1;
    for (int32_t x = x1; x <= x2; ++x)
        for (int32_t y = y1; y <= y2; ++y)
            if (at(x, y) == colour) {
                if (first < 0) first = x;
                last = x;
                break;
            }
}

// Tiles buffer B and then copies it to A. B keeps the clean tiles, so a later copy_buffer_whole(1)
// wipes whatever was drawn on A, and the title check can compare A with B. The draw target is left
// on A and the clip rectangle on the whole screen.
void background() {
    set_draw_target(1);
    set_clip_rect(0, 0, SCREEN_W - 1, SCREEN_H - 1);
    tile_background(0, 0, SCREEN_W - 1, SCREEN_H - 1);
    set_draw_target(0);
    copy_buffer_whole(1);
}

// The checks that need a screen of their own, run before the gallery.
void scratch_checks() {
    // Colour 200 marks pixels that no drawing has touched; the checks below look for it to find
    // where a shape ends.
    std::memset(screen_buffer(0), 200, SCREEN_BYTES);
    draw_panel(0, 0, 639, 479);
    const uint8_t* b = screen_buffer(1);
    check(at(0, 0) == 3 && at(0, 476) == 3 && at(636, 0) == 3, "a whole-screen panel's top-left edge is at (0, 0)");
    check(at(636, 476) == 7 && at(636, 1) == 7 && at(1, 476) == 7, "its bottom-right edge is at (636, 476)");
    check(at(1, 1) == shade_table()[b[SCREEN_W + 1]] && at(635, 475) == shade_table()[b[475 * SCREEN_W + 635]],
          "the panel is clamped to (1, 1)-(635, 475) and shows buffer B darkened");
    check(at(639, 479) == 79 && at(2, 477) == 200, "its shadow runs to the screen edge and is cut there");

    // 13 and 14 lie on either side of the step where the first middle piece appears. For 13 the
    // bar must cover x 99 to 114 and leave 98 and 115 at colour 200; for 14 it must reach 115 and
    // leave 116.
    for (const int32_t span : {13, 14}) {
        std::memset(screen_buffer(0), 200, SCREEN_BYTES);
        draw_button_bar(PLAIN_BUTTONS, 100, 100, 100 + span);
        bool covered = true;
        for (int32_t x = 99; x <= 101 + span; ++x) covered = covered && at(x, 108) != 200;
        check(covered && at(98, 108) == 200 && at(102 + span, 108) == 200,
              "a bar with x2 - x1 = " + std::to_string(span) + " covers x1 - 1 .. x2 + 1 with " +
                  std::to_string(button_bar_middle_pieces(100, 100 + span)) + " middle piece(s)");
    }
    check(button_bar_middle_pieces(0, 13) == 0 && button_bar_middle_pieces(0, 14) == 1 &&
              button_bar_middle_pieces(0, 22) == 2,
          "middle pieces: none up to x2 - x1 = 13, one from 14, two from 22");

    // The scripted key closes the box.
    background();
    // Starts from a style other than 0, as the check below would otherwise pass even if the box
    // left the style alone.
    ButtonStyle = 2;
    // Waits for a key, and the host's script holds a single space. A second message box in this
    // run would need another key in that script.
    const int32_t code = message_box("Button style check");
    check(ButtonStyle == 0 && code == ' ', "the button style is 0 after a message box even if it was 2 before");
    background();
}

// The dialogs draw at fixed places in the middle of the screen, where the panels go later. So each
// is drawn first, cut out and wiped with the clean tiles from B, and both are pasted once the
// panels are done.
void draw_gallery(Cutout& message, Cutout& sure) {
    background();
    draw_message_box("A message box: lines centred on x 320,\n~the rest after the tilde highlighted.");
    message = cut(119, 199, 526, 286);
    copy_buffer_whole(1);
    draw_are_you_sure();
    sure = cut(219, 209, 425, 275);
    copy_buffer_whole(1);
    // The gallery starts from a known style, whatever the dialogs left behind.
    ButtonStyle = 0;

    select_font(&newfont);
    set_colour(DIALOG_TEXT_COLOUR);
    draw_title_text_centred("Widget Gallery", 320, 6);

    // Each font.
    draw_panel(10, 28, 310, 150);
    set_colour(DIALOG_TEXT_COLOUR);
    struct FontLine {
        FontDescriptor* font;
        const char* text;
        int32_t y;
    };
    const FontLine fonts[] = {{&newfont, NEWFONT_LINE, 32},
                              {&smallfnt, "smallfnt: ticket prices 12 to 15", 52},
                              {&bigfont, "BIGFONT", 64},
                              {&titlefnt, "titlefnt: Titles", 92},
                              {&newfont8, "newfont8: the top bar and the lists", 114}};
    for (const FontLine& f : fonts) {
        select_font(f.font);
        // The title font goes through its own drawing call, here two pixels lower than the table's
        // y.
        if (f.font == &titlefnt)
            draw_title_text(f.text, 16, f.y + 2);
        else
            draw_text(f.text, 16, f.y);
    }
    select_font(&newfont8);
    draw_hrule(16, 130, 304);
    draw_number(1234567, 16, 135, NUMBER_GROUPED | NUMBER_MONEY);
    // Right-aligned, so x 304 is where the number ends, in line with the right end of the rule
    // above it.
    draw_number(42, 304, 135, NUMBER_RIGHT_ALIGNED | NUMBER_ORDINAL);
    draw_date_short(0, 0, 120, 135);

    // Wrapped text and centred text with "~".
    draw_panel(330, 28, 630, 150);
    set_colour(DIALOG_TEXT_COLOUR);
    select_font(&newfont8);
    // The limits must be set before word_wrap, which breaks the text to fit them. It works on the
    // array in place, which is why the paragraph is a writable copy and not a literal.
    set_text_wrap(336, 624, WRAP_MODE_LEFT);
    char paragraph[] =
        "Wrapped text: the chairman has asked the manager to keep the wage bill down this season, "
        "and the supporters want a cup run.";
    word_wrap(paragraph);
    draw_text(paragraph, 336, 32);
    draw_vrule(480, 92, 146);
    select_font(&newfont);
    // The vertical rule at x 480 halves the panel from 330 to 630, so the two texts are centred on
    // 405 and 555, the middles of the halves.
    draw_text_lines_centred("Centred\nwith a ~tilde", 405, 118, 15);
    draw_text_lines_centred("Text\n~in colour 16", 555, 118, 15);

    // Every button style, raised and pressed.
    draw_panel(10, 160, 630, 226);
    const int32_t styles[] = {0, 2, 3, 10, 11, 12};
    select_font(&newfont8);
    for (int i = 0; i < 6; ++i) {
        // A step of 102 leaves a gap between buttons 78 wide: the first starts at 22 and the sixth
        // at 532, ending at 610 inside the panel. The label's centre is x1 + 39, half the width.
        const int32_t x1 = 22 + i * 102;
        set_colour(DIALOG_TEXT_COLOUR);
        const std::string label = "Style " + std::to_string(styles[i]);
        draw_button(styles[i], x1, 168, x1 + 78, label, x1 + 39, 173);
        draw_button_pressed(styles[i], x1, 198, x1 + 78, label, x1 + 39, 203);
    }

    // Icons: the large ones, then the small and arrow icons.
    draw_panel(10, 236, 630, 300);
    for (int32_t i = 0; i <= 13; ++i) draw_icon(i, 20 + i * 30, 240);
    // Twenty icons, so the numbering restarts at the left edge: icon 14 is at x 24 and icon 33 at
    // 594.
    for (int32_t i = 14; i <= 33; ++i) draw_icon(i, 24 + (i - 14) * 30, 276);

    // The dialogs as they look at their own places.
    paste(message, 10, 310);
    // The cutout is 207 wide, so it ends at x 630 like the panels, and starts just right of the
    // message box, which ends at 417.
    paste(sure, 424, 310);

    // A layout table.
    static constexpr LayoutRecord LAYOUT[] = {
        layout_record(10, 406, 630, 474, LayoutKind::Panel),
        layout_record(20, 414, 120, 466, LayoutKind::FramedBox),
        layout_record(140, 414, 240, 466, LayoutKind::Frame),
        layout_record(260, 414, 360, 466, LayoutKind::TilesAlt),
        layout_record(380, 414, 460, 430, LayoutKind::Fill, 60),
        layout_record(380, 450, 460, 466, LayoutKind::Fill, 17),
        layout_record(380, 440, 460, 0, LayoutKind::HRule),
        layout_record(476, 414, 466, 0, LayoutKind::VRule),
        layout_record(490, 414, 520, 466, LayoutKind::Line, 16),
        layout_record(3, 0, 0, 0, LayoutKind::SetButtonStyle),
        layout_record(540, 430, 610, 0, LayoutKind::ButtonBar),
        layout_record(0, 0, 0, 0, LayoutKind::SetButtonStyle),
        LAYOUT_END,
    };
    // Records take effect in table order: style 3 applies to the button bar after it, and the next
    // record returns the style to 0, which gallery_checks tests.
    draw_layout(LAYOUT);
    select_font(&newfont);
}

// The coordinates repeat those used in draw_gallery, so moving something there means changing its
// check here too.
void gallery_checks(const Cutout& message) {
    int32_t first, last;
    // The title is centred on x 320 in the title font (colour images, so any
    // pixel that is not the background counts).
    select_font(&titlefnt);
    // text_width measures in the selected font, so the title font is selected just for this call.
    const int32_t title_w = text_width("Widget Gallery");
    select_font(&newfont);
    first = last = -1;
    const uint8_t* b = screen_buffer(1);
    for (int32_t x = 0; x < SCREEN_W; ++x)
        for (int32_t y = 4; y < 20; ++y)
            if (at(x, y) != b[y * SCREEN_W + x]) {
                if (first < 0) first = x;
                last = x;
                break;
            }
    // With a width of 101 the title must lie from x 270 to 370. If nothing was drawn, first is
    // still -1 and the check fails.
    check(first >= 320 - title_w / 2 && last < 320 - title_w / 2 + title_w, "the title lies within its centred width");

    select_font(&newfont);
    // The search starts at x 12, left of the text's own start at 16, so ink that strays to the
    // left is caught.
    ink_span(DIALOG_TEXT_COLOUR, 12, 32, 308, 44, first, last);
    check(first >= 16 && last < 16 + text_width(NEWFONT_LINE), "the newfont line ends within its width");

    // The message box pasted at (10, 310): its text in 48, the highlighted line in 16.
    ink_span(DIALOG_TEXT_COLOUR, 10, 310, 10 + message.w - 1, 310 + message.h - 1, first, last);
    check(first > 10 && last < 10 + message.w, "the message box text is in colour 48");
    // 234 - 199 turns the second line's screen y into its row in the cutout, 35. The rows searched
    // are therefore 353 to 365.
    ink_span(HIGHLIGHT_COLOUR, 10, 310 + 234 - 199 + 8, 10 + message.w - 1, 310 + 234 - 199 + 20, first, last);
    check(first > 0, "the message box's second line is highlighted in colour 16");
    // The last point, (417, 397), is the bottom-right pixel of the 408 x 88 cutout, so the shadow
    // must reach its corner.
    check(at(10, 310) == 3 && at(10 + 402, 310 + 82) == 7 && at(10 + 407, 310 + 87) == 79,
          "the message box edges and shadow are where the panel puts them");

    // The layout table's fills keep their colours; the rule its two.
    check(at(420, 420) == 60 && at(420, 460) == 17, "layout fills in colours 60 and 17");
    check(at(420, 440) == 3 && at(420, 441) == 10, "layout rule in colours 3 and 10");
    check(ButtonStyle == 0, "the layout's last record set the button style back to 0");
}

}  // namespace

// Returns 0 on success, 2 for wrong arguments and 1 for a failed set-up step, PNG or check; a
// non-zero result of start_up is passed on as it is.
int main(int argc, char** argv) {
    bool checking = false;
    fs::path data = VLM2_GALLERY_DATA;
    fs::path out;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--check") {
            checking = true;
        } else if (arg == "--data" && i + 1 < argc) {
            // A --data with nothing after it falls through to the usage message, as does a second
            // output name.
            data = argv[++i];
        } else if (!arg.empty() && arg[0] != '-' && out.empty()) {
            out = arg;
        } else {
            std::fprintf(stderr, "usage: widget-gallery [--check] [--data DIR] OUT.png\n");
            return 2;
        }
    }
    if (out.empty()) out = "widget-gallery.png";

    // A game directory of our own, so the generated data is never touched.
    std::string dir_template = (fs::temp_directory_path() / "widget-gallery-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in the string itself, so afterwards dir_template holds the real
    // directory name.
    if (!mkdtemp(dir_template.data())) {
        std::fprintf(stderr, "widget-gallery: cannot make a temporary directory\n");
        return 1;
    }
    const fs::path game = dir_template;
    std::error_code ec;
    for (const char* f : GAME_FILES) {
        fs::copy_file(data / f, game / f, ec);
        if (ec) {
            std::fprintf(stderr, "widget-gallery: %s: %s\n", (data / f).string().c_str(), ec.message().c_str());
            // Reuses ec, so the copy error has to be printed before this.
            fs::remove_all(game, ec);
            return 1;
        }
    }

    // One key, well after start-up, closes the message box of the checks.
    platform::start_headless(game, {.script = "wait 3000\nkey space\n"});
    int rc = start_up();
    // load_fonts returns null on success; anything else counts as a failure.
    if (rc == 0 && load_fonts() != nullptr) rc = 1;
    if (rc == 0) {
        load_file("tools.bit", std::as_writable_bytes(sprite_buffer()));
        init_sprite_set(tools_sprite_set(), sprite_buffer());
        select_palette(GALLERY_PALETTE);
        load_dac_palette(palette_state().working.data());
        select_font(&newfont);
        // These checks overwrite buffer A, so they must come before the gallery is drawn.
        if (checking) scratch_checks();
        Cutout message, sure;
        draw_gallery(message, sure);
        if (checking) gallery_checks(message);
        present_screen();

        // The PNG is made from buffer A and the working palette directly, so both must still hold
        // the gallery here.
        const platform::DisplayFrame frame{screen_buffer(0), palette_state().working.data()};
        std::string error;
        if (!platform::write_png_indexed(out, frame, error)) {
            std::fprintf(stderr, "widget-gallery: %s\n", error.c_str());
            rc = 1;
        } else {
            std::printf("wrote %s\n", out.string().c_str());
        }
    }
    // Reached after a failed start-up as well, so the host and the temporary directory are cleared
    // away on that path too.
    shut_down();
    platform::remove_host();
    fs::remove_all(game, ec);
    if (rc != 0) return rc;
    return failures == 0 ? 0 : 1;
}
