// datakit-media: writes the look and sound of the game into an edition's game
// directory: all.pal, pointer.spr, tools.bit, start.pic, the five fonts, the
// match pictures and pitch.spr, the sound effects, the music tracks and the
// speech samples.
//
//   datakit-media --edition e|f|g --out DIR --data SOURCE_DATA_DIR
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../common/datakit_args.h"
#include "admin/shop_art.h"
#include "audio.h"
#include "fonts.h"
#include "ground_art.h"
#include "match/view/pitch_sheet.h"
#include "match_art.h"
#include "palettes.h"
#include "rooms.h"
#include "setup/packed_files.h"
#include "shell/toolkit/room_art.h"
#include "shop_art.h"
#include "speech.h"
#include "sprites.h"
#include "title_picture.h"

namespace fs = std::filesystem;
using namespace vlm2::media;

namespace {

bool write_file(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    // Leave an unchanged file alone so repeated builds do not touch it.
    {
        std::ifstream old(path, std::ios::binary);
        if (old) {
            std::vector<std::uint8_t> have((std::istreambuf_iterator<char>(old)), std::istreambuf_iterator<char>());
            if (have == bytes) return true;
        }
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        std::fprintf(stderr, "datakit-media: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    vlm2::datakit_cli::DatakitArgs args;
    if (!vlm2::datakit_cli::parse_datakit_args(argc, argv, "datakit-media", args)) return 2;
    const char edition = args.edition;
    const fs::path out = args.out, data = args.data;

    bool ok = true;
    // Palettes.
    std::vector<std::uint8_t> pal;
    for (const Palette& p : build_palettes()) pal.insert(pal.end(), p.begin(), p.end());
    ok &= write_file(out / "all.pal", pal);

    // Sprite sheets and the title picture.
    ok &= write_file(out / "pointer.spr", pack_sheet(draw_pointer_frames(), POINTER_GROUPS));
    ok &= write_file(out / "tools.bit", pack_sheet(draw_tools_frames(), TOOLS_GROUPS));
    ok &= write_file(out / "start.pic", draw_title_picture(VLM2_FONT_SANS_BOLD, edition).pixels);

    // The desk's rooms: pictures (the main screen and the newspaper packed) and sheets.
    {
        const RoomPictures rooms = draw_room_pictures(VLM2_FONT_SANS_BOLD, VLM2_FONT_SANS);
        ok &= write_file(out / "mainscr.pic", vlm2::pack_method2(rooms.main.pixels));
        // The ground drawn over the main screen's grass.
        ok &= write_file(out / "ground.bit", vlm2::pack_method2(draw_ground_sheet()));
        ok &= write_file(out / "stadium.bit", draw_stand_bank(true));
        ok &= write_file(out / "gistad.bit", draw_stand_bank(false));
        ok &= write_file(out / "managers.bit", draw_manager_offices());
        ok &= write_file(out / "benchscr.pic", rooms.bench.pixels);
        ok &= write_file(out / "chairscr.pic", rooms.chairman.pixels);
        ok &= write_file(out / "manascr.pic", rooms.office.pixels);
        ok &= write_file(out / "bankscr.pic", rooms.bank.pixels);
        ok &= write_file(out / "tv.pic", rooms.tv.pixels);
        ok &= write_file(out / "news.pic", vlm2::pack_method2(rooms.news.pixels));
        auto groups = [](const auto& sheet) {
            std::vector<SpriteGroup> g;
            for (const vlm2::RoomSheetGroup& r : sheet) g.push_back({r.width, r.height, r.frames});
            return g;
        };
        ok &= write_file(out / "benchicn.anm",
                         pack_sheet(draw_bench_sheet(VLM2_FONT_SANS_BOLD), groups(vlm2::BENCH_SHEET)));
        ok &= write_file(out / "manaicon.anm",
                         pack_sheet(draw_office_sheet(VLM2_FONT_SANS_BOLD), groups(vlm2::OFFICE_SHEET)));
        ok &= write_file(out / "chairman.anm",
                         pack_sheet(draw_chairman_sheet(VLM2_FONT_SANS_BOLD), groups(vlm2::CHAIRMAN_SHEET)));
        ok &= write_file(out / "bankicon.anm",
                         pack_sheet(draw_bank_sheet(VLM2_FONT_SANS_BOLD), groups(vlm2::BANK_SHEET)));
        ok &= write_file(out / "shop.bit", pack_sheet(draw_shop_sheet(VLM2_FONT_SANS_BOLD), groups(vlm2::SHOP_SHEET)));
    }

    // The match screen: a pitch picture per condition and the match sheet.
    for (int condition = 0; condition < 5; ++condition)
        ok &= write_file(out / MATCH_PICTURE_FILES[condition],
                         vlm2::pack_method2(draw_match_picture(condition, VLM2_FONT_SANS_BOLD).pixels));
    {
        std::vector<SpriteGroup> groups;
        for (const vlm2::PitchSheetGroup& g : vlm2::PITCH_SHEET) groups.push_back({g.width, g.height, g.frames});
        ok &= write_file(out / "pitch.spr", pack_sheet(draw_pitch_frames(), groups));
    }

    // Fonts.
    const FontSources sources{VLM2_FONT_SANS, VLM2_FONT_SANS_BOLD, VLM2_FONT_SMALL_FIXED, VLM2_FONT_SANS_MONO_BOLD};
    const auto fonts = render_fonts(sources, edition);
    if (fonts.size() != 5) return 1;
    // smallfnt.bit and bigfont.bit are loaded as packed files.
    for (int f = 0; f < 5; ++f)
        ok &= write_file(out / FONT_SPECS[f].file_name, FONT_SPECS[f].packed ? vlm2::pack_method2(fonts[f]) : fonts[f]);

    // Effects and music. The French edition has a track per room.
    for (const Effect& e : effects()) ok &= write_file(out / e.file_name, wav_file(e.make()));
    const int tracks = edition == 'f' ? 6 : 1;
    for (int t = 1; t <= tracks; ++t)
        ok &= write_file(out / "music" / ("music" + std::to_string(t) + ".wav"), wav_file(make_music(t)));

    // Speech.
    const fs::path lines_file = data / "text" / "speech_lines.tsv";
    if (!fs::exists(lines_file)) {
        std::fprintf(stderr, "datakit-media: %s is missing; no speech written\n", lines_file.c_str());
    } else {
        std::vector<SpeechLine> lines;
        std::string error;
        if (!read_speech_lines(lines_file, lines, error) ||
            !build_speech(lines, out, out.parent_path() / ".speech-cache", error)) {
            std::fprintf(stderr, "datakit-media: %s\n", error.c_str());
            return 1;
        }
        if (lines.size() != SPEECH_SAMPLES)
            std::fprintf(stderr, "datakit-media: %s gives %zu of the %d speech samples\n", lines_file.c_str(),
                         lines.size(), SPEECH_SAMPLES);
    }
    return ok ? 0 : 1;
}
