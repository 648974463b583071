// The valuation's texts: the messages of the assessment's remarks, a
// player's description and his comment, and the country names of message
// 1013.
#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "club/game_text.h"
#include "club/valuation.h"
#include "club/valuation_internal.h"
#include "records/club_records.h"
#include "records/nationalities.h"

namespace vlm2 {

using namespace valuation_detail;

namespace {

class NationalityTableCountries final : public CountryNames {
public:
    std::string_view country_of(int nationality) override {
        // A number outside the table gives an empty name instead of an out-of-bounds read.
        if (nationality < 0 || nationality >= NATIONALITIES) return {};
        return NATIONALITY_TABLE[static_cast<std::size_t>(nationality)].country;
    }
};
NationalityTableCountries nationality_table_countries;

}  // namespace

// Constant-initialised, so the table-based names already answer while other static objects are
// being constructed.
constinit Seam<CountryNames> country_names_seam{nationality_table_countries};
// Hands out the very object the seam falls back on; installing it changes no answer, but
// `holds_default()` then turns false.
CountryNames& nationality_table_country_names() { return nationality_table_countries; }

namespace {

// Indexed by skill remark. Each entry is the first number of a run of alternative wordings, and 0
// marks a remark without a message.
constexpr int16_t SKILL_REMARK_MESSAGES[50] = {804, 806, 808, 810, 0,   812, 814, 817, 819, 821, 823, 825, 827,
                                               0,   0,   829, 831, 833, 0,   0,   835, 837, 839, 841, 843, 845,
                                               847, 849, 0,   0,   851, 853, 855, 0,   0,   857, 859, 861, 863,
                                               865, 867, 869, 871, 0,   0,   873, 875, 877, 0,   0};
// First message and number of wordings, by flag. The runs adjoin (879 + 6 = 885), so a count
// raised alone would reach into the next flag's messages.
constexpr RemarkMessage ATTRIBUTE_MESSAGES[17] = {{879, 6}, {885, 5}, {890, 6}, {896, 3}, {899, 3}, {902, 3},
                                                  {905, 5}, {910, 3}, {913, 3}, {916, 3}, {919, 3}, {922, 4},
                                                  {926, 3}, {929, 5}, {934, 5}, {939, 5}, {944, 3}};
// `describe_player` tests some of these numbers literally to choose arguments, so renumbering here
// means changing it too.
constexpr RemarkMessage RECORD_MESSAGES[27] = {{947, 2}, {949, 2}, {951, 2}, {953, 1}, {954, 2}, {956, 2}, {958, 2},
                                               {960, 2}, {962, 2}, {964, 1}, {965, 2}, {967, 1}, {968, 2}, {970, 2},
                                               {972, 3}, {975, 2}, {977, 1}, {978, 3}, {981, 3}, {984, 1}, {985, 1},
                                               {986, 2}, {988, 2}, {990, 2}, {992, 2}, {994, 1}, {995, 3}};

// Indexed by the low two bits of a player's position.
constexpr std::string_view POSITION_PHRASES[4] = {"in goal", "in defence", "in midfield", "up front"};

std::string description_text;

GameTextFont& block_font() { return game_text_font_seam.get(); }

// Draws wrapped lines one line step plus `gap` pixels apart.
void draw_wrapped(std::string& text, int x, int y, int width, int gap) {
    GameTextFont& font = block_font();
    // The span cannot grow the text, so line breaks have to replace existing characters.
    wrap_game_text(std::span<char>(text.data(), text.size()), width, font);
    std::size_t start = 0;
    // The last line sets `start` to size + 1, which ends the loop: "ab\ncd" draws from 0 and 3,
    // then stops at 6.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        font.draw_line(x, y, std::string_view(text).substr(start, end - start));
        y += font.line_step() + gap;
        start = end + 1;
    }
}

// Relies on the caller having set `TextMode::ReturnText`. A result with y of -1 adds neither text
// nor the separating space.
void append_message(int32_t number, std::initializer_list<GameTextArg> args) {
    const RenderedText r = render_game_text(0, 0, number, args);
    if (r.y == -1) return;
    description_text.append(r.text);
    description_text.push_back(' ');
}

}  // namespace

RemarkMessage skill_remark_message(int remark) {
    // The zero pair also has zero variants, so callers must test `first` before taking a remainder
    // by `variants`.
    if (remark < 0 || remark >= 50 || SKILL_REMARK_MESSAGES[remark] == 0) return {0, 0};
    // Remark 6 owns 814 to 816; the other runs are pairs.
    return {SKILL_REMARK_MESSAGES[remark], remark == 6 ? 3 : 2};
}

RemarkMessage attribute_remark_message(int flag) {
    if (flag < 0 || flag >= 17) return {0, 0};
    return ATTRIBUTE_MESSAGES[flag];
}

RemarkMessage record_remark_message(int flag) {
    if (flag < 0 || flag >= 27) return {0, 0};
    return RECORD_MESSAGES[flag];
}

// The returned view points into `description_text`, which the next call clears and refills, so a
// caller that keeps the text must copy it.
std::string_view describe_player(const Player& p) {
    description_text.clear();
    GameTextBlock& block = game_text_block();
    const TextMode saved_mode = block.mode;
    block.mode = TextMode::ReturnText;

    // `NO_REMARK` becomes -1, which the range check turns into "no message".
    const RemarkMessage skill = skill_remark_message(p.assessment[0] == NO_REMARK ? -1 : p.assessment[0]);
    // Personality picks the wording, so a player keeps his phrase between calls: personality 7
    // with remark 6 gives 814 + 7 % 3 = 815.
    if (skill.first != 0) append_message(skill.first + p.personality % skill.variants, {});
    const RemarkMessage attr = attribute_remark_message(p.assessment[1] == NO_REMARK ? -1 : p.assessment[1]);
    if (attr.first != 0) append_message(attr.first + p.personality % attr.variants, {});
    const RemarkMessage rec = record_remark_message(p.assessment[2] == NO_REMARK ? -1 : p.assessment[2]);
    if (rec.first != 0) {
        const int apps = p.appearances[STAT_TOTAL] + p.sub_appearances[STAT_TOTAL];
        int32_t number = rec.first + p.personality % rec.variants;
        const int matches = club_matches(p);
        // Here the record, not personality, decides. With 30 matches, 25 starts and 5 substitute
        // appearances, 30 >= 30 selects 962, and the argument is 30 - 25 = 5 matches not started.
        if (rec.first == 962) number = apps >= matches ? 962 : 963;
        // Arguments go by final number, not by flag: 951 and 952 share a run, but only 952 takes
        // goals and appearances.
        if (number == 952 || number == 953)
            append_message(number, {p.goals[STAT_TOTAL], apps});
        else if (number == 962 || number == 963)
            append_message(number, {matches - p.appearances[STAT_TOTAL]});
        else if (number == 964)
            append_message(number, {apps});
        else if (number == 970 || number == 971)
            append_message(number, {p.man_of_match[STAT_TOTAL]});
        else
            append_message(number, {});
    }
    block.mode = saved_mode;
    // Cuts by length alone, so the end may fall inside a word; the trailing space counts too.
    if (description_text.size() > DESCRIPTION_LIMIT) description_text.resize(DESCRIPTION_LIMIT);
    return description_text;
}

void draw_player_description(const Player& p, int left_x, int y, int right_x) {
    GameTextBlock& block = game_text_block();
    const int saved_width = block.wrap_width;
    block.wrap_width = right_x - left_x;
    // A private copy, because wrapping writes into the text.
    std::string text(describe_player(p));
    block.wrap_width = saved_width;
    if (text.empty()) return;
    draw_wrapped(text, left_x, y, right_x - left_x, 2);
}

// Returns 0 when the comment came from the contentment rows, 1 when it came from the transfer wish
// rows.
int draw_player_comment(const Player& p, int x, int y, int right_x) {
    GameTextBlock& block = game_text_block();
    // The whole block is kept, so the final assignment also undoes anything rendering changes in
    // it.
    const GameTextBlock saved = block;
    block.wrap_width = right_x - x;
    block.mode = TextMode::Left;
    int result;
    // Both conditions must hold: a player with club 0 gets a transfer wish comment however low his
    // morale.
    if (p.morale < 40 && p.club != 0) {
        static constexpr RemarkMessage ROWS[7] = {{998, 3},  {1001, 3}, {1004, 1}, {1005, 1},
                                                  {1006, 1}, {1007, 1}, {1008, 1}};
        // Reasons above 6 share the last row, message 1008.
        const RemarkMessage row = ROWS[std::min<int>(p.contentment_reason, 6)];
        const int32_t number = row.first + p.personality % row.variants;
        // Only the second wording of the first row names the club, for example personality 4: 998
        // + 4 % 3 = 999.
        if (number == 999)
            render_game_text(x, y, number, {p.club_index()});
        else if (number == 1008)
            render_game_text(x, y, number, {POSITION_PHRASES[p.position & 3]});
        else
            render_game_text(x, y, number, {});
        result = 0;
    } else {
        static constexpr RemarkMessage ROWS[10] = {{1009, 4}, {1013, 1}, {1014, 1}, {1015, 1}, {1016, 1},
                                                   {1017, 3}, {1020, 1}, {1021, 1}, {1022, 1}, {1023, 1}};
        // Reasons above 9 share the last row, message 1023.
        const RemarkMessage row = ROWS[std::min<int>(p.transfer_wish_reason, 9)];
        const int32_t number = row.first + p.personality % row.variants;
        if (number == 1013) {
            const std::string name(country_names_seam->country_of(p.nationality));
            render_game_text(x, y, number, {std::string_view(name)});
        } else if (number == 1015) {
            // Age 33 still passes 0; 34 is the first to pass 4.
            render_game_text(x, y, number, {p.age > 33 ? 4 : 0});
        } else if (number == 1021) {
            // Both divisions drop the remainder: personality 100 gives 100 / 16 = 6, 6 / 3 = 2, so
            // 39.
            render_game_text(x, y, number, {p.personality / 16 / 3 + 37});
        } else {
            render_game_text(x, y, number, {});
        }
        result = 1;
    }
    block = saved;
    return result;
}

}  // namespace vlm2
