// Checks this edition's message file game.txt as the data kit wrote it: the
// offset table and the NUL-ended texts, the reader's limits on raw and
// expanded text, the player-description paragraphs, the table of message
// numbers in use with the arguments their callers pass, and the other texts
// kept beside the messages (speech lines, shirt sponsors).
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "club/commercial_income.h"
#include "common/fixed_text.h"
#include "editions/edition.h"
#include "name_rules.h"
#include "support/scratch_dir.h"

namespace vlm2 {
namespace {

namespace fs = std::filesystem;

fs::path env_dir(const char* name) {
    const char* v = std::getenv(name);
    return v ? fs::path(v) : fs::path(".");
}

fs::path game_dir() { return env_dir("VLM2_BUILD_DIR") / "game" / std::string(1, EDITION_LETTER); }
// The sources of this checkout (the build knows where they are).
fs::path source_dir() { return fs::path(VLM2_SOURCE_ROOT); }
fs::path text_source_dir() { return source_dir() / "data" / "text"; }

std::string read_all(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<std::string> data_lines(const fs::path& p) {
    std::vector<std::string> lines;
    std::istringstream in(read_all(p));
    std::string line;
    while (std::getline(in, line))
        if (!line.empty() && line[0] != '#') lines.push_back(line);
    return lines;
}

// game.txt parsed straight from its bytes: texts[n] is message n without its NUL.
struct GameText {
    std::vector<std::string> texts;
    std::vector<std::string> faults;
};

uint32_t le32(const std::string& b, size_t at) {
    return static_cast<uint32_t>(static_cast<uint8_t>(b[at])) |
           static_cast<uint32_t>(static_cast<uint8_t>(b[at + 1])) << 8 |
           static_cast<uint32_t>(static_cast<uint8_t>(b[at + 2])) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(b[at + 3])) << 24;
}

GameText parse_game_text(const std::string& bytes) {
    GameText g;
    if (bytes.size() < 8) {
        g.faults.push_back("file too short");
        return g;
    }
    const uint32_t table_end = le32(bytes, 0);
    if (table_end % 4 != 0 || table_end < 8 || table_end > bytes.size()) {
        g.faults.push_back("first offset does not end a table");
        return g;
    }
    const size_t entries = table_end / 4;
    for (size_t n = 0; n + 1 < entries; ++n) {
        const uint32_t start = le32(bytes, 4 * n), end = le32(bytes, 4 * n + 4);
        if (start < table_end || end <= start || end > bytes.size()) {
            g.faults.push_back("message " + std::to_string(n) + " has offsets out of order");
            return g;
        }
        const std::string text = bytes.substr(start, end - start);
        if (text.back() != '\0' || text.find('\0') != text.size() - 1)
            g.faults.push_back("message " + std::to_string(n) + " is not one NUL-ended text");
        g.texts.push_back(text.substr(0, text.find('\0')));
    }
    if (le32(bytes, table_end - 4) != bytes.size()) g.faults.push_back("last offset is not the file's end");
    return g;
}

const GameText& game_text() {
    static const GameText g = parse_game_text(read_all(game_dir() / "game.txt"));
    return g;
}

const std::string& message(int n) {
    static const std::string none;
    const auto& t = game_text().texts;
    return n >= 0 && static_cast<size_t>(n) < t.size() ? t[static_cast<size_t>(n)] : none;
}

size_t longest(auto const& names) {
    size_t w = 0;
    for (std::string_view s : names) w = std::max(w, s.size());
    return w;
}

// A generous upper bound on what each code can expand to: the longest table
// entry of the edition, or the widest value a field or number can hold.
size_t code_width(char code) {
    switch (std::tolower(static_cast<unsigned char>(code))) {
        case '$':
            return 13;  // "@-999,999,999"
        case '?':
            return 20;  // "a broken collar bone"
        case 'a':
            return 10;
        case 'b':
            return 10;  // a staff name field
        case 'c':
            return std::max<size_t>(longest(std::array{EDITION.national_cup_name, EDITION.league_cup_name}), 22);
        case 'd':
            return longest(EDITION.division_names);
        case 'e':
            return longest(EDITION.division_names_article);
        case 'f':
            return 13;  // "-2147483648th"
        case 'g':
            return 19;  // ground name field
        case 'h':
            return 4;
        case 'i':
            return 17;
        case 'j':
            return 27;  // 13 + blank + 13
        case 'k':
            return 20;
        case 'l':
            return 12;
        case 'm':
            return 20;
        case 'n':
            return 11;
        case 'o':
            return 9;
        case 'p':
            return 13;
        case 'q':
            return 32;  // "Wednesday 23rd September 2026" with room
        case 'r':
            return 13;
        case 's':
            return 20;
        case 't':
            return 19;
        case 'u':
            return 6;
        case 'v':
            return std::max<size_t>(19, EDITION.cup_final_venue.size());
        case 'w':
            return 9;
        case 'x':
            return 40;  // a phrase or a country name from the program
        case 'y':
            return 20;
        case 'z':
            return 20;
        default:
            return 0;
    }
}

size_t expanded_bound(const std::string& text) {
    size_t w = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '^') {
            ++w;
            continue;
        }
        if (++i >= text.size()) break;
        w += code_width(text[i]);
    }
    return w;
}

// The argument codes a text consumes, in order (^- and ^y take none).
std::string consumed_codes(const std::string& text) {
    static const std::string consuming = "$?abcdefghijklmnopqrstuvwxz";
    std::string codes;
    for (size_t i = 0; i + 1 < text.size(); ++i)
        if (text[i] == '^') {
            const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(text[++i])));
            if (consuming.find(c) != std::string::npos) codes += c;
        }
    return codes;
}

char kind(char c) {
    switch (c) {
        case 't':
        case 'g':
        case 'k':
        case 'm':
        case 's':
        case 'v':
        case 'z':
            return 'C';
        case 'j':
        case 'p':
            return 'P';
        case 'n':
        case 'f':
            return 'N';
        case 'd':
        case 'e':
            return 'D';
        default:
            return c;
    }
}

TEST(GameTextFile, OffsetTableAndTextsAreWellFormed) {
    const GameText& g = game_text();
    ASSERT_FALSE(g.texts.empty()) << "no game.txt in " << game_dir();
    for (const std::string& f : g.faults) ADD_FAILURE() << f;
}

TEST(GameTextFile, EveryTextFitsTheReadersAreas) {
    const auto& t = game_text().texts;
    ASSERT_FALSE(t.empty());
    for (size_t n = 0; n < t.size(); ++n) {
        EXPECT_LE(t[n].size() + 1, 1000u) << "raw text of message " << n;
        EXPECT_LE(expanded_bound(t[n]), 999u) << "expansion of message " << n;
        for (unsigned char c : t[n])
            EXPECT_TRUE(c == 10 || (c >= 32 && c < 127)) << "byte " << int(c) << " in message " << n;
    }
}

// Every number the game's code queues or draws, with the argument codes its
// caller passes: the text must exist and consume those arguments in order
// (it may leave trailing ones unused, and may print a club by its name, ground
// or manager, a player by full name or surname).
TEST(GameTextFile, EveryUsedMessageHasTextTakingItsArguments) {
    const std::vector<std::string> rows = data_lines(text_source_dir() / "message_uses.tsv");
    ASSERT_GT(rows.size(), 100u);
    for (const std::string& row : rows) {
        std::istringstream in(row);
        std::string number, editions, passed;
        std::getline(in, number, '\t');
        std::getline(in, editions, '\t');
        std::getline(in, passed, '\t');
        if (editions != "*" && editions.find(EDITION_LETTER) == std::string::npos) continue;
        if (passed == "-") passed.clear();
        const int n = std::stoi(number);
        const std::string& text = message(n);
        EXPECT_FALSE(text.empty()) << "message " << n << " has no text";
        const std::string used = consumed_codes(text);
        bool fits = used.size() <= passed.size();
        for (size_t i = 0; fits && i < used.size(); ++i) fits = kind(used[i]) == kind(passed[i]);
        EXPECT_TRUE(fits) << "message " << n << " uses '" << used << "', its caller passes '" << passed << "'";
    }
}

TEST(GameTextFile, ChecksOfTheArgumentsCatchAMisfit) {
    EXPECT_EQ(consumed_codes("^T beat ^p, ^y smiled^-; ^$"), "tp$");
    EXPECT_EQ(consumed_codes("ends in a caret ^"), "");
    EXPECT_EQ(kind('g'), kind('t'));
    EXPECT_NE(kind('n'), kind('t'));
    EXPECT_EQ(expanded_bound("^t ^$"), 19u + 1u + 13u);
}

// A player's description is three sentences, each followed by a blank: a
// skill remark (its first message by 5 x category + grade, two wordings,
// three for 6), an attribute remark and a record remark (first message and
// number of wordings by flag). The paragraph may hold at most 271 characters
// whatever the combination, so the widest of each group together must fit.
TEST(GameTextFile, PlayerDescriptionsFitTheirParagraph) {
    const int skill_first[50] = {804, 806, 808, 810, -1,  812, 814, 817, 819, 821, 823, 825, 827, -1,  -1,  829, 831,
                                 833, -1,  -1,  835, 837, 839, 841, 843, 845, 847, 849, -1,  -1,  851, 853, 855, -1,
                                 -1,  857, 859, 861, 863, 865, 867, 869, 871, -1,  -1,  873, 875, 877, -1,  -1};
    const int attribute[17][2] = {{879, 6}, {885, 5}, {890, 6}, {896, 3}, {899, 3}, {902, 3},
                                  {905, 5}, {910, 3}, {913, 3}, {916, 3}, {919, 3}, {922, 4},
                                  {926, 3}, {929, 5}, {934, 5}, {939, 5}, {944, 3}};
    const int record[27][2] = {{947, 2}, {949, 2}, {951, 2}, {953, 1}, {954, 2}, {956, 2}, {958, 2},
                               {960, 2}, {962, 2}, {964, 1}, {965, 2}, {967, 1}, {968, 2}, {970, 2},
                               {972, 3}, {975, 2}, {977, 1}, {978, 3}, {981, 3}, {984, 1}, {985, 1},
                               {986, 2}, {988, 2}, {990, 2}, {992, 2}, {994, 1}, {995, 3}};
    auto widest = [](auto const& rows, auto count_of) {
        size_t w = 0;
        for (size_t r = 0; r < std::size(rows); ++r)
            for (int v = 0; v < count_of(r); ++v) {
                const int n = rows[r][0] + v;
                EXPECT_FALSE(message(n).empty()) << "description message " << n;
                w = std::max(w, expanded_bound(message(n)));
            }
        return w;
    };
    size_t skill = 0;
    for (int v = 0; v < 50; ++v) {
        if (skill_first[v] < 0) continue;
        for (int i = 0; i < (v == 6 ? 3 : 2); ++i) {
            EXPECT_FALSE(message(skill_first[v] + i).empty()) << "skill remark " << v;
            skill = std::max(skill, expanded_bound(message(skill_first[v] + i)));
        }
    }
    const size_t attr = widest(attribute, [&](size_t r) { return attribute[r][1]; });
    const size_t rec = widest(record, [&](size_t r) { return record[r][1]; });
    EXPECT_LE(skill + 1 + attr + 1 + rec + 1, 271u) << skill << " + " << attr << " + " << rec;
}

// The physio's remark: three wordings for the minor injuries, for each stage
// of the longer ones, and one for an injury awaiting its diagnosis.
TEST(GameTextFile, EveryInjuryStageHasItsWordings) {
    for (int n = 1024; n <= 1243; ++n) EXPECT_FALSE(message(n).empty()) << "injury text " << n;
}

TEST(SpeechLines, OneLinePerSampleInTheGamesOrder) {
    const std::vector<std::string> lines = data_lines(text_source_dir() / "speech_lines.tsv");
    std::vector<std::string> expected;
    auto folder = [&](const std::string& f, const std::string& file, int count) {
        for (int i = 1; i <= count; ++i)
            expected.push_back("SPEECH_E\\" + f + "\\" + file + std::to_string(i) + ".WAV");
    };
    folder("A", "A", 14);
    folder("B", "B", 7);
    folder("C", "C", 9);
    folder("D", "D", 84);
    folder("E", "E", 29);
    for (int f = 1; f <= 5; ++f) folder("F" + std::to_string(f), "F", 11);
    ASSERT_EQ(lines.size(), expected.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        const size_t tab = lines[i].find('\t');
        ASSERT_NE(tab, std::string::npos) << lines[i];
        EXPECT_EQ(lines[i].substr(0, tab), expected[i]) << "sample " << i + 1;
        EXPECT_GT(lines[i].size(), tab + 3) << "sample " << i + 1 << " has no words";
    }
}

TEST(ShirtSponsors, FiftyDistinctInventedNamesThatFitTheirFieldAndAreTheGamesOwn) {
    const std::vector<std::string> names = data_lines(text_source_dir() / "sponsors.txt");
    ASSERT_EQ(names.size(), 50u);
    for (size_t i = 0; i < names.size(); ++i) {
        EXPECT_FALSE(names[i].empty());
        EXPECT_LE(names[i].size(), 13u) << names[i];
        EXPECT_EQ(std::count(names.begin(), names.end(), names[i]), 1) << names[i];
        EXPECT_EQ(datakit::pronunciation_fault(names[i]), "") << names[i];
        // The game keeps the table in its program; the list here is its copy.
        EXPECT_EQ(text_of(sponsors[i].name), names[i]) << "row " << i;
    }
}

TEST(GameTextFile, AFreshRunWritesTheSameBytes) {
    const fs::path tool = env_dir("VLM2_BUILD_DIR") / "bin" / "datakit-text";
    ASSERT_TRUE(fs::exists(tool)) << tool;
    const test::ScratchDir scratch("text-again");
    const fs::path& out = scratch.path();
    const std::string command = "'" + tool.string() + "' --edition " + std::string(1, EDITION_LETTER) + " --out '" +
                                out.string() + "' --data '" + (source_dir() / "data").string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    EXPECT_EQ(read_all(out / "game.txt"), read_all(game_dir() / "game.txt"));
}

}  // namespace
}  // namespace vlm2
