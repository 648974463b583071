// Fuzz target for the message-file reader and the game text expander: any
// bytes as game.txt, read from memory and from disk, every message expanded,
// wrapped and drawn. A bad offset table or text must give -1 or nothing, never
// a read or write outside the file or the text areas.
#include <unistd.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>

#include "club/game_text.h"
#include "common/packed.h"
#include "records/world.h"

namespace {

// A font that measures and "draws" every line, so the drawing path runs too.
class CheckingFont : public vlm2::FixedWidthFont {
public:
    void draw_line(int, int, std::string_view line) override {
        for (char c : line) sink_ += static_cast<unsigned char>(c);
    }

private:
    unsigned sink_ = 0;
};

const std::string& scratch_path() {
    static const std::string path = "/tmp/vlm2_game_text_fuzz_" + std::to_string(getpid()) + ".txt";
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static const bool ready = [] {
        vlm2::reset_world();
        return true;
    }();
    (void)ready;

    const std::span<const uint8_t> file(data, size);
    // Arguments of every kind, some out of their code's range, from the input.
    std::array<vlm2::GameTextArg, 8> args{0, 0, 0, 0, 0, 0, 0, 0};
    for (std::size_t i = 0; i < args.size() && i * 4 + 3 < size; ++i) {
        args[i] = vlm2::GameTextArg(static_cast<int32_t>(vlm2::le32(data + i * 4)));
    }
    args[7] = vlm2::GameTextArg(std::string_view(reinterpret_cast<const char*>(data), size < 2000 ? size : 2000));

    CheckingFont font;
    const int32_t numbers[] = {0, 1, 2, 3, 7, 100, -1, size > 0 ? data[0] : 0};
    for (int32_t number : numbers) {
        std::array<char, vlm2::RAW_TEXT_LIMIT> raw{};
        const int length = vlm2::read_game_text_message(file, number, raw);
        if (length < 0) continue;
        if (static_cast<std::size_t>(length) > raw.size()) __builtin_trap();
        std::array<char, vlm2::EXPANDED_TEXT_LIMIT + 1> out{};
        const std::size_t n =
            vlm2::expand_game_text(std::string_view(raw.data(), static_cast<std::size_t>(length)), args, out);
        if (n > vlm2::EXPANDED_TEXT_LIMIT || out[n] != '\0') __builtin_trap();
        vlm2::wrap_game_text(out, size > 4 ? data[4] : 40, font);
    }

    // The same bytes through the file on disk, in each mode.
    if (std::FILE* f = std::fopen(scratch_path().c_str(), "wb")) {
        if (size > 0) std::fwrite(data, 1, size, f);
        std::fclose(f);
        vlm2::set_game_text_path(scratch_path());
        const vlm2::ScopedSeam<vlm2::GameTextFont> font_seam(vlm2::game_text_font_seam, font);
        for (int mode = 0; mode < 3; ++mode) {
            vlm2::game_text_block().mode = static_cast<vlm2::TextMode>(mode);
            vlm2::game_text_block().wrap_width = size > 5 ? data[5] : 100;
            for (int32_t number : numbers) vlm2::render_game_text(10, 10, number, args);
        }
        std::remove(scratch_path().c_str());
    }
    return 0;
}
