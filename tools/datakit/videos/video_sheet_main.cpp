// video-contact-sheet: a PNG of one of the game's videos, a frame every
// second (and the last), each labelled with its time, read back from the
// file and decoded by the game's own player as it shows them (interlaced
// rows over black, doubled rows twice).
//
//   video-contact-sheet --video FILE.smk --title TEXT --out SHEET.png
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/dos.h"
#include "platform/png_writer.h"
#include "title_picture.h"
#include "video/video_playback.h"

namespace {

// Lays out chosen frames in a grid on one RGB image held in memory and writes it once at the end.
// The program opens the video, works out from its header which frames to show and how large the
// sheet must be, then decodes in playing order and copies each chosen frame into the next cell.
// The player writes palette indices into a buffer that the program owns, and they become RGB as
// they are copied, using the palette in force at that frame. The sheet starts as dark grey, which
// remains wherever nothing is drawn.
struct Sheet {
    int w, h;
    std::vector<std::uint8_t> rgb;
    Sheet(int width, int height) : w(width), h(height), rgb(static_cast<std::size_t>(width) * height * 3, 32) {}
    // Points outside the sheet are dropped, so a caption wider than the sheet is cut off at its
    // edge instead of writing past the buffer.
    void put(int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
        if (x < 0 || y < 0 || x >= w || y >= h) return;
        std::uint8_t* p = &rgb[(static_cast<std::size_t>(y) * w + x) * 3];
        p[0] = r, p[1] = g, p[2] = b;
    }
    void text(const std::string& s, int x, int y, int size, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
        const vlm2::media::Canvas m = vlm2::media::text_mask(VLM2_FONT_SANS_BOLD, size, s);
        for (int j = 0; j < m.height; ++j)
            for (int i = 0; i < m.width; ++i)
                if (m.at(i, j)) put(x + i, y + j, r, g, b);
    }
};

}  // namespace

int main(int argc, char** argv) {
    std::string video, title, out;
    // Options are read in pairs; an unknown name is skipped with its value, and a last word
    // without a partner is ignored.
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--video"))
            video = argv[i + 1];
        else if (!std::strcmp(argv[i], "--title"))
            title = argv[i + 1];
        else if (!std::strcmp(argv[i], "--out"))
            out = argv[i + 1];
    }
    if (video.empty() || out.empty()) {
        std::fprintf(stderr, "usage: video-contact-sheet --video FILE.smk --title TEXT --out SHEET.png\n");
        return 2;
    }
    const std::string::size_type slash = video.find_last_of('/');
    const std::string name = slash == std::string::npos ? video : video.substr(slash + 1);
    // The player opens files by bare name on a DOS drive, so the video's directory becomes drive 3
    // and is made current before the open.
    vlm2::platform::dos_map_drive(3, slash == std::string::npos ? "." : video.substr(0, slash));
    vlm2::platform::dos_set_current_drive(3);
    auto h = vlm2::video_open(name, 0, -1);
    if (!h) {
        std::fprintf(stderr, "video-contact-sheet: %s is not a video the player opens\n", video.c_str());
        return 2;
    }
    const int w = static_cast<int>(h->header.width), ht = static_cast<int>(h->header.height);
    const int frames = static_cast<int>(h->header.frame_count);
    const uint32_t period = h->frame_period;  // units of 10 microseconds
    // Rounded to the nearest whole rate: a period of 6667 gives 103333 / 6667 = 15. At least 1, or
    // the loop below would never advance.
    const int per_second = std::max(1, static_cast<int>((100000 + period / 2) / std::max(1u, period)));
    std::vector<int> picks;
    for (int f = 0; f < frames; f += per_second) picks.push_back(f);
    // With 105 frames at 15 a second the loop picks 0, 15 .. 90, and this adds 104.
    if (picks.empty() || picks.back() != frames - 1) picks.push_back(frames - 1);

    const int gap = 10, label = 20, top = 40;
    // As many cells as fit in about 1400 pixels: a 320-wide video gets 1400 / 330 = 4 columns, so
    // 8 picks take 2 rows.
    const int columns = std::max(1, std::min(static_cast<int>(picks.size()), 1400 / (w + gap)));
    const int rows = (static_cast<int>(picks.size()) + columns - 1) / columns;
    Sheet s(gap + columns * (w + gap), top + rows * (ht + label + gap) + gap);
    char line[160];
    std::snprintf(line, sizeof line, "%s  %s  (%d x %d shown, %d frames, %d a second)", name.c_str(), title.c_str(), w,
                  ht, frames, per_second);
    s.text(line, gap, 10, 15, 250, 210, 90);

    std::vector<uint8_t> picture(static_cast<std::size_t>(w) * ht, 0);
    if (!vlm2::video_set_output_buffer(h.get(), 0, 0, static_cast<uint32_t>(w), static_cast<uint32_t>(ht),
                                       picture.data(), false)) {
        std::fprintf(stderr, "video-contact-sheet: %s does not fit its own buffer\n", video.c_str());
        return 2;
    }
    std::size_t next = 0;
    // Frames between picks are decoded too, since a frame may build on the one before it. Damage
    // ends the loop early, but the sheet is still written with the remaining cells blank.
    for (int f = 0; f < frames && next < picks.size() && !h->damaged; ++f) {
        vlm2::video_decode_frame(h.get());
        if (f == picks[next]) {
            const int col = static_cast<int>(next) % columns, row = static_cast<int>(next) / columns;
            const int x0 = gap + col * (w + gap), y0 = top + row * (ht + label + gap);
            std::snprintf(line, sizeof line, "%.1f s  (frame %d)", f * period / 100000.0, f);
            s.text(line, x0, y0, 12, 220, 220, 230);
            for (int y = 0; y < ht; ++y)
                for (int x = 0; x < w; ++x) {
                    // Palette entries are three bytes each at the DAC's depth, so they are widened
                    // to 8 bits for the PNG.
                    const uint8_t* c = &h->palette[picture[static_cast<std::size_t>(y) * w + x] * 3u];
                    s.put(x0 + x, y0 + label + y, vlm2::platform::dac_to_8bit(c[0]), vlm2::platform::dac_to_8bit(c[1]),
                          vlm2::platform::dac_to_8bit(c[2]));
                }
            ++next;
        }
        // The last frame has no successor to step to.
        if (f + 1 < frames) vlm2::video_next_frame(h.get());
    }
    vlm2::video_close(std::move(h));
    std::string error;
    if (!vlm2::platform::write_png_rgb(out, s.w, s.h, s.rgb.data(), error)) {
        std::fprintf(stderr, "video-contact-sheet: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
