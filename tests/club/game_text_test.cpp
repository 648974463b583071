// The game text expander: reading messages from an offset table, every
// ^-code, the bounds of both areas, word wrap, the three modes, and every
// message of the shipped game.txt.
#include "club/game_text.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "club/commercial_income.h"
#include "common/fixed_text.h"
#include "records/calendar.h"
#include "records/manager_slot.h"
#include "support/test_world.h"

namespace vlm2 {
namespace {

// A message file: the offset table (one entry more than messages), then the
// NUL-terminated texts.
std::vector<uint8_t> make_message_file(const std::vector<std::string>& texts) {
    // Reserves the whole table before the first text is appended, so offsets count from the start
    // of the file. Three texts give four 4-byte entries, which puts the first text at byte 16.
    std::vector<uint8_t> file((texts.size() + 1) * 4);
    auto put32 = [&file](std::size_t at, uint32_t v) {
        // Entries are stored low byte first, whatever the byte order of the machine running the
        // test.
        for (int i = 0; i < 4; ++i) file[at + i] = static_cast<uint8_t>(v >> (8 * i));
    };
    for (std::size_t n = 0; n < texts.size(); ++n) {
        // The file's size before the insert is the offset of the text about to be added.
        put32(n * 4, static_cast<uint32_t>(file.size()));
        file.insert(file.end(), texts[n].begin(), texts[n].end());
        file.push_back(0);
    }
    // The closing entry equals the file size, so a reader gets the length of the last message too,
    // as the next entry less its own.
    put32(texts.size() * 4, static_cast<uint32_t>(file.size()));
    return file;
}

// The stream's destructor flushes and closes the file on return, so the caller can hand the path
// straight to the code that reads it. A later call with the same name overwrites the file.
std::string write_file(const std::string& name, const std::vector<uint8_t>& bytes) {
    const std::string path = testing::TempDir() + name;
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
}

// Runs one expansion in a fresh buffer and cuts the result at the returned length, so comparing
// the string also checks that length.
std::string expanded(std::string_view raw, std::initializer_list<GameTextArg> args = {}) {
    std::array<char, EXPANDED_TEXT_LIMIT + 1> out{};
    const std::size_t n = expand_game_text(raw, GameTextArgs(args.begin(), args.size()), out);
    EXPECT_EQ(out[n], '\0');
    return std::string(out.data(), n);
}

class GameTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::build_test_world();
        manager_count = 1;
        current_manager = 0;
        // The ^y code takes no argument; the case expecting "Manager 7" depends on this club
        // number.
        current_slot().club = 7;
        // A two-word name shows which part ^s and ^z pick, the last and the first word. The
        // one-word name on row 4 must come back whole from both.
        set_text(clubs[2].manager_name, "Alfred Stone");
        set_text(clubs[4].manager_name, "Madonna");
        set_text(current_slot().staff_pool[3].name, "Bob Ryde");
        // Season 0 with this start year makes day 0 the "Monday 29th July 1996" that the ^q case
        // expects.
        calendar.season = 0;
        set_season_start(season_start, FIRST_SEASON_YEAR);
        final_venue_flag = false;
        // The mode and wrap width live in a block shared by all tests, so they are reset here and
        // again in TearDown; otherwise one test's mode would leak into the next.
        game_text_block() = GameTextBlock{};
    }
    void TearDown() override {
        game_text_block() = GameTextBlock{};
        final_venue_flag = false;
    }
};

TEST_F(GameTextTest, EveryCodeExpands) {
    // The test world builds player names from the row number, so the expected texts below are put
    // together from the same number.
    const int player = FIRST_REAL_PLAYER + 5;
    const std::string p = std::to_string(player);
    struct Case {
        std::string raw;
        std::vector<GameTextArg> args;
        std::string text;
    };
    // Codes take their arguments from left to right. Upper-case codes act like lower-case ones, ^-
    // and ^y take none, and an index outside its table expands to nothing, which is why the
    // bracketed case leaves just its brackets and bars.
    const std::vector<Case> cases = {
        {"^T saw ^t", {3, -1}, "Club 3 saw the european club"},
        {"^$", {1250000}, "@1,250,000"},
        {"^$", {-5000}, "@-5,000"},
        {"^-x^-", {}, "x"},
        {"^? and ^?", {0, 25}, "a bad cold and a minor injury"},
        {"^a ^A", {0, 3}, "Goalie Attacker"},
        {"^b", {3}, "Bob Ryde"},
        {"^c/^c/^c", {2, 3, 4}, "European Champions Cup/Cup Winners Cup/UEFA Cup"},
        {"^c", {0}, std::string(EDITION.national_cup_name)},
        {"^d|^e",
         {1, 0},
         std::string(EDITION.division_names[1]) + "|" + std::string(EDITION.division_names_article[0])},
        {"^f ^f ^f ^f ^f ^f ^f ^f ^f", {1, 2, 3, 4, 11, 12, 13, 21, 22}, "1st 2nd 3rd 4th 11th 12th 13th 21st 22nd"},
        {"^g", {5}, "Ground 5"},
        {"^h ^h ^h", {0, 1, -1}, "Home Away Away"},
        {"^i, ^i", {0, 15}, "Corners, Individual Skills"},
        {"^j", {player}, "P" + p + " Surname" + p},
        {"^k", {6}, "Town 6"},
        {"^l ^l", {0, 8}, "stamping on spitting at"},
        {"^m", {2}, "Alfred Stone"},
        {"^n ^n", {-42, 0}, "-42 0"},
        {"^o ^o ^o", {0, 11, 23}, "January December Dec"},
        {"^p", {player}, "Surname" + p},
        {"^q", {0}, "Monday 29th July 1996"},
        {"^r", {0}, "our sponsor"},
        {"^r", {-3}, "our sponsor"},
        {"^s ^z", {2, 2}, "Stone Alfred"},
        {"^s ^z", {4, 4}, "Madonna Madonna"},
        {"^u ^u ^u", {0, 1, 2}, "Coach Physio Scout"},
        {"^v", {5}, "Ground 5"},
        {"^w ^w ^w", {0, 6, 13}, "Monday Sunday Sun"},
        {"^x!", {"free text"}, "free text!"},
        {"^t ^y ^n", {1, 9}, "Club 1 Manager 7 9"},
        {"a^#b^n", {5}, "ab5"},  // an unknown code takes no argument
        {"end^", {}, "end"},
        {"^", {}, ""},
        {"^n ^t ^p", {}, "0 Club 0 "},  // missing arguments read as 0
        {"[^t|^p|^?|^a|^d|^w|^o|^b]", {ALL_CLUBS, -3, 26, 4, DIVISIONS, 14, 24, STAFF_POOL}, "[|||||||]"},
        {"line\nbreak \x81", {}, "line\nbreak \x81"},
    };
    for (const Case& c : cases) {
        std::array<char, EXPANDED_TEXT_LIMIT + 1> out{};
        const std::size_t n = expand_game_text(c.raw, c.args, out);
        EXPECT_EQ(std::string(out.data(), n), c.text) << "raw: " << c.raw;
    }
}

TEST_F(GameTextTest, LookupsAndTheCupFinalVenue) {
    // ^r names the sponsor of the row; row 0 or below is "our sponsor".
    ASSERT_FALSE(sponsor_name(4).empty());
    EXPECT_EQ(expanded("^r", {4}), std::string(sponsor_name(4)));
    EXPECT_EQ(expanded("^r", {0}), "our sponsor");
    // With the flag set, ^v gives the cup final venue in place of its row's ground, while ^g with
    // the same argument 5 still names Ground 5.
    final_venue_flag = true;
    EXPECT_EQ(expanded("^v / ^g", {5, 5}), std::string(EDITION.cup_final_venue) + " / Ground 5");
}

TEST_F(GameTextTest, ExpansionStopsAtTheEndOfItsArea) {
    const std::string long_text(5000, 'x');
    // The array is 100 bytes longer than the span passed below. Those bytes hold '#', so a write
    // past the span shows up.
    std::array<char, 1100> area{};
    area.fill('#');
    const GameTextArg arg{long_text};
    const std::size_t n = expand_game_text("^x^x", GameTextArgs(&arg, 1), std::span<char>(area.data(), 1000));
    // The first ^x alone brings 5000 characters, so the expansion has to stop in the middle of an
    // argument and still leave room for the NUL.
    EXPECT_EQ(n, EXPANDED_TEXT_LIMIT);
    EXPECT_EQ(area[EXPANDED_TEXT_LIMIT], '\0');
    for (std::size_t i = 1000; i < area.size(); ++i) ASSERT_EQ(area[i], '#') << "written past the area at " << i;

    // Six bytes hold five characters and the NUL, so 123456789 is cut to 12345.
    std::array<char, 6> small{};
    EXPECT_EQ(expand_game_text("^n", {{123456789}}, small), 5u);
    EXPECT_STREQ(small.data(), "12345");
    // An empty area has no room even for the NUL, so nothing may be written and the length is 0.
    EXPECT_EQ(expand_game_text("abc", {}, std::span<char>()), 0u);
}

TEST_F(GameTextTest, ReaderChecksTheOffsetTable) {
    // The table takes 16 bytes, so the texts start at 16, 21 and 28 and the closing entry is 1529.
    // Message 1 is therefore 28 - 21 = 7 bytes long.
    std::vector<uint8_t> file = make_message_file({"zero", "one ^n", std::string(1500, 'y')});
    std::array<char, RAW_TEXT_LIMIT> raw{};
    ASSERT_EQ(read_game_text_message(file, 1, raw), 7);  // with its NUL
    EXPECT_STREQ(raw.data(), "one ^n");
    EXPECT_EQ(read_game_text_message(file, 2, raw), static_cast<int>(RAW_TEXT_LIMIT)) << "a long text is cut";
    EXPECT_EQ(read_game_text_message(file, 3, raw), -1) << "the last entry only ends message 2";
    EXPECT_EQ(read_game_text_message(file, -1, raw), -1);
    // Four times 1 << 30 is 2^32, which wraps to 0 in 32 bits; a reader that computed the table
    // position that way would take this for message 0.
    EXPECT_EQ(read_game_text_message(file, 1 << 30, raw), -1);

    // The value goes through uint32_t so that negative offsets are written as their two's
    // complement bytes.
    auto put32 = [&file](std::size_t at, int32_t v) {
        for (int i = 0; i < 4; ++i) file[at + i] = static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i));
    };
    const std::vector<uint8_t> good = file;
    struct Bad {
        std::size_t entry;
        int32_t value;
    };
    // Entry 1 is where message 1 starts and entry 2 where it ends. The cases are a negative start,
    // an end (3) before the start (21), an end one byte past the file, and the two extremes, where
    // a plain end - start could overflow.
    for (const Bad b :
         {Bad{1, -5}, Bad{2, 3}, Bad{2, static_cast<int32_t>(good.size()) + 1}, Bad{1, INT32_MIN}, Bad{2, INT32_MAX}}) {
        // Each case starts from the good file, so exactly one entry is wrong at a time.
        file = good;
        put32(b.entry * 4, b.value);
        EXPECT_EQ(read_game_text_message(file, 1, raw), -1) << "entry " << b.entry << " = " << b.value;
    }
    // Six bytes hold entry 0 but half of entry 1, so the end of message 0 can't be read.
    EXPECT_EQ(read_game_text_message(std::span<const uint8_t>(good.data(), 6), 0, raw), -1);
}

// Records the lines drawn.
class RecordingFont : public FixedWidthFont {
public:
    // The 8-pixel characters and 14-pixel lines are what the positions expected in the render test
    // are worked out from.
    RecordingFont() : FixedWidthFont(8, 14) {}
    struct Line {
        int x, y;
        std::string text;
    };
    // The line is copied, because the view may point into a buffer that doesn't outlive the
    // drawing call.
    void draw_line(int x, int y, std::string_view line) override { lines.push_back({x, y, std::string(line)}); }
    std::vector<Line> lines;
};

// wrap_game_text works in place, turning blanks into newlines, so it needs a writable,
// NUL-terminated copy. The result puts the line count before the text so that one comparison
// checks both.
std::string wrapped(std::string text, int width) {
    std::vector<char> buffer(text.begin(), text.end());
    buffer.push_back('\0');
    const FixedWidthFont font(8);
    const int lines = wrap_game_text(buffer, width, font);
    return std::to_string(lines) + ":" + std::string(buffer.data());
}

TEST(GameTextWrap, BreaksAtTheLastBlankBeforeTheWidth) {
    struct Case {
        const char* text;
        int width;
        const char* result;
    };
    // Characters are 8 pixels wide, so width 80 is ten of them: "aaaa bbbb" takes 72 and "cccc"
    // moves down. A line of exactly the width is kept whole when the text ends there, but broken
    // when more follows: at width 40, "cd ef" is 40 pixels and " gh" comes after it, so the break
    // falls after "cd".
    const Case cases[] = {
        {"aaaa bbbb cccc", 80, "2:aaaa bbbb\ncccc"},
        {"aaaa bbbb", 72, "1:aaaa bbbb"},  // exactly the width: one line
        {"aaaa bbbbb", 72, "2:aaaa\nbbbbb"},
        {"abcdefghijklmnop xyz", 40, "2:abcdefghijklmnop\nxyz"},  // an unbreakable word stays whole
        {"abcdefghijklmnop", 40, "1:abcdefghijklmnop"},
        {"ab\ncd ef gh", 40, "3:ab\ncd\nef gh"},  // a line reaching the width is broken
        {"one two three four five", 64, "4:one two\nthree\nfour\nfive"},
        {"", 40, "1:"},
    };
    for (const Case& c : cases) EXPECT_EQ(wrapped(c.text, c.width), c.result) << c.text;
}

TEST_F(GameTextTest, RendersFromTheFileInAllThreeModes) {
    const std::string path =
        write_file("game_text_modes.txt", make_message_file({"", "^t has ^n points and a long way to go", "Second"}));
    set_game_text_path(path);
    RecordingFont font;
    // Declared after the font, so it is destroyed first and the seam never refers to a dead font.
    const ScopedSeam<GameTextFont> font_seam(game_text_font_seam, font);
    game_text_block().wrap_width = 120;  // 15 characters

    // In this mode the text comes back unwrapped, although it is far longer than the 15 characters
    // of the wrap width, and nothing is drawn.
    game_text_block().mode = TextMode::ReturnText;
    RenderedText r = render_game_text(10, 20, 1, {2, 57});
    EXPECT_EQ(r.text, "Club 2 has 57 points and a long way to go");
    EXPECT_TRUE(font.lines.empty());

    game_text_block().mode = TextMode::Left;
    r = render_game_text(10, 20, 1, {2, 57});
    ASSERT_EQ(font.lines.size(), 3u);
    EXPECT_EQ(font.lines[0].text, "Club 2 has 57");
    EXPECT_EQ(font.lines[1].text, "points and a");
    EXPECT_EQ(font.lines[2].text, "long way to go");
    for (std::size_t i = 0; i < font.lines.size(); ++i) {
        EXPECT_EQ(font.lines[i].x, 10);
        EXPECT_EQ(font.lines[i].y, 20 + 14 * static_cast<int>(i));
    }
    // The returned y is the top of the line after the last one, here 20 + 42 = 62, so paragraphs
    // can be chained by passing it on.
    EXPECT_EQ(r.y, 20 + 3 * 14);
    // A second paragraph starts where the first ended.
    const RenderedText second = render_game_text(10, r.y, 2);
    EXPECT_EQ(font.lines.back().y, 20 + 3 * 14);
    EXPECT_EQ(font.lines.back().text, "Second");
    EXPECT_EQ(second.y, 20 + 4 * 14);

    font.lines.clear();
    game_text_block().mode = TextMode::Centred;
    r = render_game_text(200, 100, 1, {2, 57});
    ASSERT_EQ(font.lines.size(), 3u);
    // In centred mode x is the middle of each line: 13 characters are 104 pixels, so the line
    // starts at 200 - 52 = 148.
    EXPECT_EQ(font.lines[0].x, 200 - 13 * 8 / 2);
    EXPECT_EQ(font.lines[2].x, 200 - 14 * 8 / 2);
    // The block is also centred on y, using CENTRED_LINE_HEIGHT as its line spacing. The returned
    // y ignores that and still moves down from the given y by the font's 14 pixels a line.
    EXPECT_EQ(font.lines[0].y, 100 - 3 * CENTRED_LINE_HEIGHT / 2);
    EXPECT_EQ(font.lines[1].y, font.lines[0].y + CENTRED_LINE_HEIGHT);
    EXPECT_EQ(r.y, 100 + 3 * 14);
}

TEST_F(GameTextTest, MissingOrBadFileGivesMinusOne) {
    set_game_text_path(testing::TempDir() + "no_such_game.txt");
    EXPECT_EQ(render_game_text(0, 0, 1).y, -1);
    // Three bytes are less than a single table entry.
    set_game_text_path(write_file("game_text_short.txt", {1, 2, 3}));
    EXPECT_EQ(render_game_text(0, 0, 0).y, -1);
    set_game_text_path(write_file("game_text_ok.txt", make_message_file({"a"})));
    // A file of one message has two entries; number 1 is the closing one and has no text.
    EXPECT_EQ(render_game_text(0, 0, 1).y, -1) << "beyond the table";
    game_text_block().mode = TextMode::ReturnText;
    EXPECT_EQ(render_game_text(0, 5, 0).text, "a");
}

// Arguments of the kind each code of a text needs, in the order of the codes.
std::vector<GameTextArg> arguments_for(std::string_view raw) {
    std::vector<GameTextArg> args;
    // Stops at the NUL that read messages carry, and before a lone ^ at the very end, which takes
    // no argument. The inner ++i steps over the code, so the second character of a pair is never
    // taken for a new ^.
    for (std::size_t i = 0; i + 1 < raw.size() && raw[i] != '\0'; ++i) {
        if (raw[i] != '^') continue;
        char code = raw[++i];
        if (code >= 'A' && code <= 'Z') code = static_cast<char>(code - 'A' + 'a');
        switch (code) {
            case '$':
                args.emplace_back(1234567);
                break;
            case '?':
                args.emplace_back(4);
                break;
            case 'a':
                args.emplace_back(2);
                break;
            case 'b':
                args.emplace_back(3);
                break;
            case 'c':
                args.emplace_back(0);
                break;
            case 'd':
            case 'e':
                // The last valid row; DIVISIONS itself would expand to nothing.
                args.emplace_back(DIVISIONS - 1);
                break;
            case 'f':
                args.emplace_back(3);
                break;
            case 'g':
            case 'k':
            case 'm':
            case 's':
            case 't':
            case 'v':
            case 'z':
                args.emplace_back(2);
                break;
            case 'h':
                args.emplace_back(1);
                break;
            case 'i':
                args.emplace_back(9);
                break;
            case 'j':
            case 'p':
                args.emplace_back(FIRST_REAL_PLAYER);
                break;
            case 'l':
                args.emplace_back(2);
                break;
            case 'n':
                args.emplace_back(42);
                break;
            case 'o':
                args.emplace_back(10);
                break;
            case 'q':
                args.emplace_back(100);
                break;
            case 'r':
                args.emplace_back(0);
                break;
            case 'u':
                args.emplace_back(1);
                break;
            case 'w':
                args.emplace_back(5);
                break;
            case 'x':
                args.emplace_back("some text");
                break;
            default:
                // Adding an argument for one of these would shift every later argument onto the
                // wrong code.
                break;  // ^- ^y and unknown codes take nothing
        }
    }
    return args;
}

TEST_F(GameTextTest, EveryMessageOfTheShippedFileExpands) {
    const char* build_dir = std::getenv("VLM2_BUILD_DIR");
    ASSERT_NE(build_dir, nullptr) << "VLM2_BUILD_DIR is not set (run the tests through ctest)";
    const std::filesystem::path path =
        std::filesystem::path(build_dir) / "game" / std::string(1, EDITION_LETTER) / "game.txt";
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << "the generated message file " << path << " is missing: build the data kit first";
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GE(file.size(), 8u);
    // The top byte is cast before the shift because a value of 128 or more would otherwise reach
    // the sign bit of an int.
    const uint32_t first = file[0] | file[1] << 8 | file[2] << 16 | static_cast<uint32_t>(file[3]) << 24;
    ASSERT_EQ(first % 4, 0u) << "the first text must follow the offset table";
    // The first text starts where the table ends, so its offset gives the number of entries, one
    // more than there are messages: offset 16 means four entries and three messages.
    const int32_t messages = static_cast<int32_t>(first / 4) - 1;
    ASSERT_GT(messages, 0);

    int with_text = 0;
    for (int32_t n = 0; n < messages; ++n) {
        // One byte more than a message may have, so a message that is too long returns a length
        // above the limit and fails the check below instead of being cut to a length that passes.
        std::array<char, RAW_TEXT_LIMIT + 1> raw{};
        const int length = read_game_text_message(file, n, std::span<char>(raw.data(), raw.size()));
        ASSERT_GE(length, 0) << "message " << n << " has a bad offset";
        ASSERT_LE(length, static_cast<int>(RAW_TEXT_LIMIT)) << "message " << n << " is longer than a message may be";
        // Two equal offsets give length 0; there is then no last byte to test for the NUL.
        if (length == 0) continue;
        EXPECT_EQ(raw[static_cast<std::size_t>(length - 1)], '\0') << "message " << n << " does not end with a NUL";
        const std::string_view text(raw.data(), static_cast<std::size_t>(length));
        const std::vector<GameTextArg> args = arguments_for(text);
        std::array<char, EXPANDED_TEXT_LIMIT + 1> out{};
        const std::size_t expanded_length = expand_game_text(text, args, out);
        // A completely full area can't be told from a text that was cut, so the length must stay
        // below the limit.
        EXPECT_LT(expanded_length, EXPANDED_TEXT_LIMIT) << "message " << n << " fills the whole area";
        const std::string_view result(out.data(), expanded_length);
        EXPECT_EQ(result.find('^'), std::string_view::npos) << "message " << n << ": " << result;
        // The size includes the NUL, so a message counts as having text from two bytes up. The
        // check after the loop keeps a file of empty messages from passing.
        with_text += text.size() > 1;
    }
    EXPECT_GT(with_text, 0);
}

}  // namespace
}  // namespace vlm2
