// The game text expander: reading a message of game.txt, expanding its
// ^-codes, word-wrapping and drawing the result.
#include "club/game_text.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>

#include "club/commercial_income.h"
#include "common/fixed_text.h"
#include "common/packed.h"
#include "editions/edition.h"
#include "platform/dos.h"
#include "records/calendar.h"
#include "records/club_records.h"
#include "records/manager_slot.h"
#include "records/number_text.h"

namespace vlm2 {

// Turns a numbered message of the message file into finished text and, unless the text block asks
// for the text alone, draws it. render_game_text drives the path: read_message_from_disk fills
// raw_area, expand_game_text replaces the ^-codes into expanded_area, wrap_game_text turns blanks
// there into line breaks, and the font behind game_text_font_seam draws line by line. Arguments
// are taken in the order the codes appear, so a message and its caller must agree on that order.
// The path, text block, font and final_venue_flag are shared settings that must be in place before
// the call.
bool final_venue_flag = false;

namespace {

// The order matches the injury kinds of injuries.cpp, where 21 and 22 are the finger and thumb.
// Moving an entry would make ^? name the wrong injury.
constexpr std::array<std::string_view, 26> INJURIES{
    "a bad cold",          "concussion",         "a slight knock", "a dead leg",
    "a twisted ankle",     "a sprained wrist",   "a bruised arm",  "a bruised leg",
    "a bruised shin",      "a bruised shoulder", "the flu",        "a groin strain",
    "glandular fever",     "back trouble",       "a damaged foot", "a broken toe",
    "a broken arm",        "a broken leg",       "a broken ankle", "a broken collar bone",
    "a broken cheek bone", "a broken finger",    "a broken thumb", "a pulled hamstring",
    "a torn ligament",     "a minor injury",
};
constexpr std::array<std::string_view, 4> POSITIONS{"Goalie", "Defender", "Midfielder", "Attacker"};
// Indexes 6 and 14 hold the same words, so a training kind cannot be told from its text.
constexpr std::array<std::string_view, 16> TRAINING_KINDS{
    "Corners",        "5 A-Side",  "Penalties",      "Offside",           "Passing",     "Defending",
    "Defined Tactic", "Free Time", "Free Kicks",     "Fitness/Physical",  "Ball Skills", "Solo Runs",
    "Long Ball",      "Attacking", "Defined Tactic", "Individual Skills",
};
constexpr std::array<std::string_view, 9> FOULS{"stamping on", "thumping", "fouling",  "hacking down", "kicking",
                                                "pushing",     "triping",  "knocking", "spitting at"};
constexpr std::array<std::string_view, 3> STAFF_KINDS{"Coach", "Physio", "Scout"};

// An index outside the table, negative ones included, gives an empty text, so the code prints
// nothing instead of reading past the array.
template <std::size_t N>
std::string_view entry(const std::array<std::string_view, N>& table, int32_t index) {
    return index >= 0 && static_cast<std::size_t>(index) < N ? table[static_cast<std::size_t>(index)]
                                                             : std::string_view{};
}

std::string_view competition_name(int32_t competition) {
    switch (competition) {
        case 0:
            return EDITION.national_cup_name;
        case 1:
            return EDITION.league_cup_name;
        case 2:
            return "European Champions Cup";
        case 3:
            return "Cup Winners Cup";
        case 4:
            return "UEFA Cup";
        default:
            return {};
    }
}

// Gives null for an index outside the club table. The codes that name a club test for it and print
// nothing, but their argument has been used up by then, so later codes stay in step.
const Club* club_at(int32_t index) {
    return index >= 0 && index < ALL_CLUBS ? &clubs[static_cast<std::size_t>(index)] : nullptr;
}

const Player* player_at(int32_t index) {
    const std::span<Player> table = players();
    return index >= 0 && static_cast<std::size_t>(index) < table.size() ? &table[static_cast<std::size_t>(index)]
                                                                        : nullptr;
}

// Cuts at the first blank, as manager_surname does: "One Two Three" splits into "One" and "Two
// Three". A name without a blank comes back whole from both.
std::string_view manager_first_name(std::string_view name) {
    const std::size_t blank = name.find(' ');
    return blank == std::string_view::npos ? name : name.substr(0, blank);
}

std::string_view manager_surname(std::string_view name) {
    const std::size_t blank = name.find(' ');
    return blank == std::string_view::npos ? name : name.substr(blank + 1);
}

// Appends to the output area, never past its end; the area always ends with
// a NUL inside it.
class OutputArea {
public:
    // One byte is held back for the NUL, so a 10-byte area takes 9 characters. An empty area gets
    // limit 0, which makes put return before it touches memory.
    explicit OutputArea(std::span<char> area)
        : area_(area), limit_(area.empty() ? 0 : std::min(area.size() - 1, EXPANDED_TEXT_LIMIT)) {
        if (!area_.empty()) area_[0] = '\0';
    }
    void put(char c) {
        // Text that does not fit is dropped silently; the NUL is rewritten after each character,
        // so the area is a finished string at any moment.
        if (length_ >= limit_) return;
        area_[length_++] = c;
        area_[length_] = '\0';
    }
    void put(std::string_view text) {
        for (char c : text) put(c);
    }
    std::size_t length() const { return length_; }

private:
    std::span<char> area_;
    std::size_t limit_;
    std::size_t length_ = 0;
};

// Hands out the arguments one by one from left to right. It only views the caller's array, which
// must outlive the expansion.
class ArgumentList {
public:
    explicit ArgumentList(GameTextArgs args) : args_(args) {}
    // The next argument; a missing one reads as 0.
    GameTextArg next() { return next_ < args_.size() ? args_[next_++] : GameTextArg(0); }

private:
    GameTextArgs args_;
    std::size_t next_ = 0;
};

// Writes the expansion of one code. Each code that needs an argument takes exactly one, and takes
// it even when the value turns out to be out of range and nothing is printed; otherwise the codes
// after it would read the wrong arguments.
void expand_code(char code, ArgumentList& args, OutputArea& out) {
    // Shared work space for the number and date formatters. It ends with this call, so their
    // results must be copied into the output area before returning, as put does.
    std::array<char, DATE_TEXT_SIZE> scratch{};
    switch (code) {
        case '$':
            out.put(format_number(scratch, args.next().value, NUMBER_GROUPED | NUMBER_MONEY));
            return;
        // Prints nothing and takes no argument.
        case '-':
            return;
        case '?':
            out.put(entry(INJURIES, args.next().value));
            return;
        case 'a':
            out.put(entry(POSITIONS, args.next().value));
            return;
        case 'b': {
            const int32_t staff = args.next().value;
            // The staff number is looked up in the current manager's own pool, so the same
            // argument can give another name under another manager.
            if (staff >= 0 && staff < STAFF_POOL) {
                out.put(text_of(current_slot().staff_pool[static_cast<std::size_t>(staff)].name));
            }
            return;
        }
        case 'c':
            out.put(competition_name(args.next().value));
            return;
        case 'd':
        case 'e': {
            const int32_t division = args.next().value;
            // The argument is already taken here, so a bad division prints nothing without
            // shifting the later codes.
            if (division < 0 || division >= DIVISIONS) return;
            const auto& names = code == 'd' ? EDITION.division_names : EDITION.division_names_article;
            out.put(names[static_cast<std::size_t>(division)]);
            return;
        }
        case 'f':
            out.put(format_number(scratch, args.next().value, NUMBER_ORDINAL));
            return;
        case 'g':
            if (const Club* club = club_at(args.next().value)) out.put(text_of(club->ground_name));
            return;
        case 'h':
            out.put(args.next().value == 0 ? "Home" : "Away");
            return;
        case 'i':
            out.put(entry(TRAINING_KINDS, args.next().value));
            return;
        case 'j':
            if (const Player* player = player_at(args.next().value)) {
                out.put(text_of(player->first_name));
                out.put(' ');
                out.put(text_of(player->surname));
            }
            return;
        case 'k':
            if (const Club* club = club_at(args.next().value)) out.put(text_of(club->third_name));
            return;
        case 'l':
            out.put(entry(FOULS, args.next().value));
            return;
        case 'm':
            if (const Club* club = club_at(args.next().value)) out.put(text_of(club->manager_name));
            return;
        case 'n':
            out.put(int_to_text(args.next().value, scratch));
            return;
        case 'o': {
            const int32_t month = args.next().value;
            // Values from 12 up ask for the short form of the same month: 2 and 14 are one month,
            // long and short.
            out.put(month >= 12 ? month_short_name(month - 12) : month_name(month));
            return;
        }
        case 'p':
            if (const Player* player = player_at(args.next().value)) out.put(text_of(player->surname));
            return;
        case 'q':
            out.put(format_date_long(scratch, args.next().value, calendar.season));
            return;
        case 'r': {
            const int32_t row = args.next().value;
            if (row <= 0) {
                out.put("our sponsor");
            } else {
                out.put(sponsor_name(row));
            }
            return;
        }
        case 's':
            if (const Club* club = club_at(args.next().value)) out.put(manager_surname(text_of(club->manager_name)));
            return;
        case 't': {
            const int32_t index = args.next().value;
            // A negative index stands for a foreign club without a record and prints a general
            // phrase, while an index past the table prints nothing.
            if (index < 0) {
                out.put("the european club");
            } else if (const Club* club = club_at(index)) {
                out.put(text_of(club->name));
            }
            return;
        }
        case 'u':
            out.put(entry(STAFF_KINDS, args.next().value));
            return;
        case 'v': {
            // The club argument is taken before the flag is tested, so a message uses the same
            // number of arguments whether or not the final's venue replaces the ground.
            const Club* club = club_at(args.next().value);
            if (final_venue_flag) {
                out.put(EDITION.cup_final_venue);
            } else if (club) {
                out.put(text_of(club->ground_name));
            }
            return;
        }
        case 'w': {
            const int32_t weekday = args.next().value;
            // Works like the months: 2 gives the full name of a weekday and 9 the short name of
            // the same day.
            out.put(weekday >= 7 ? weekday_short_name(weekday - 7) : weekday_name(weekday));
            return;
        }
        case 'x': {
            const GameTextArg arg = args.next();
            // The text is copied by its stored size and is not scanned again, so a caret inside it
            // is printed as it is. A plain number passed here has a null text and prints nothing.
            if (arg.text) out.put(std::string_view(arg.text, arg.text_size));
            return;
        }
        case 'y':
            // Reads the current manager's club instead of an argument.
            if (const Club* club = club_at(current_slot().club)) out.put(text_of(club->manager_name));
            return;
        case 'z':
            if (const Club* club = club_at(args.next().value)) out.put(manager_first_name(text_of(club->manager_name)));
            return;
        default:
            return;  // an unknown code: both characters dropped, no argument taken
    }
}

// The bytes of message `number` in a file of `size` bytes, from its two
// offset-table entries; false when they do not describe a text inside the file.
bool message_range(int64_t size, int32_t start, int32_t end, int64_t& length) {
    // Offsets above the int32 range have become negative by now and fail the first or second test.
    // Equal offsets are accepted as an empty message, and end may equal the file size.
    if (start < 0 || end < start || end > size) return false;
    length = static_cast<int64_t>(end) - start;
    return true;
}

// Both entry N and entry N + 1 must lie in the file, hence the + 2: message 0 needs 8 bytes and
// message 9 needs 44. The sum is done in 64 bits so that a huge number cannot wrap round.
bool table_holds(int64_t size, int32_t number) { return number >= 0 && (static_cast<int64_t>(number) + 2) * 4 <= size; }

// Lets unique_ptr close the file on every early return. It is not called for a null pointer, so a
// failed open needs no special case.
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// Reads message `number` from the message file on disk, as
// `read_game_text_message` does from memory.
int read_message_from_disk(const std::string& path, int32_t number, std::span<char> out) {
    // A plain name is a file of the game directory, reached through the DOS
    // services like every data file; a host path (tests, tools) is opened as is.
    const bool host_path = path.find('/') != std::string::npos;
    std::unique_ptr<std::FILE, FileCloser> file(host_path ? std::fopen(path.c_str(), "rb")
                                                          : platform::dos_fopen(path, "rb"));
    if (!file) return -1;
    if (std::fseek(file.get(), 0, SEEK_END) != 0) return -1;
    const long size = std::ftell(file.get());
    // The size is checked before seeking, because the message number comes from the caller and the
    // table length is known only through the file size.
    if (size < 0 || !table_holds(size, number)) return -1;
    uint8_t entries[8];
    if (std::fseek(file.get(), static_cast<long>(number) * 4, SEEK_SET) != 0 ||
        std::fread(entries, 1, sizeof(entries), file.get()) != sizeof(entries)) {
        return -1;
    }
    const auto start = static_cast<int32_t>(le32(entries));
    const auto end = static_cast<int32_t>(le32(entries + 4));
    int64_t length = 0;
    if (!message_range(size, start, end, length)) return -1;
    // A message longer than the buffer is cut, not refused.
    const std::size_t wanted = static_cast<std::size_t>(std::min<int64_t>(length, static_cast<int64_t>(out.size())));
    if (std::fseek(file.get(), start, SEEK_SET) != 0) return -1;
    // A short read gives the count actually read, not -1, and no NUL is added; the caller must use
    // the returned length.
    return static_cast<int>(std::fread(out.data(), 1, wanted, file.get()));
}

// Kept inside a function so that the string is constructed on first use, even when that comes from
// another file's static initialiser.
std::string& path_setting() {
    static std::string path = "game.txt";
    return path;
}

// The two work areas of the expander: the raw text of a message and its
// expansion. They belong to the expander alone.
std::array<char, RAW_TEXT_LIMIT> raw_area;
std::array<char, EXPANDED_TEXT_LIMIT + 1> expanded_area;

}  // namespace

// An empty body instead of a pure virtual lets FixedWidthFont be created without overriding it.
void GameTextFont::draw_line(int, int, std::string_view) {}

namespace {
constinit FixedWidthFont stand_in_font;
}  // namespace
constinit Seam<GameTextFont> game_text_font_seam{stand_in_font};

GameTextBlock& game_text_block() {
    static GameTextBlock block;
    return block;
}

void set_game_text_path(std::string path) { path_setting() = std::move(path); }
const std::string& game_text_path() { return path_setting(); }

// The in-memory counterpart of read_message_from_disk. Both use table_holds and message_range and
// cut to the buffer in the same way, so a change to the rules of one belongs in the other too.
int read_game_text_message(std::span<const uint8_t> file, int32_t number, std::span<char> out) {
    const auto size = static_cast<int64_t>(file.size());
    if (!table_holds(size, number)) return -1;
    const uint8_t* entries = file.data() + static_cast<std::size_t>(number) * 4;
    const auto start = static_cast<int32_t>(le32(entries));
    const auto end = static_cast<int32_t>(le32(entries + 4));
    int64_t length = 0;
    if (!message_range(size, start, end, length)) return -1;
    const std::size_t copied = static_cast<std::size_t>(std::min<int64_t>(length, static_cast<int64_t>(out.size())));
    std::copy_n(file.data() + start, copied, out.data());
    return static_cast<int>(copied);
}

// Walks the raw text once, copying plain characters and passing each code on. Once the output is
// full the walk goes on, but nothing more is stored.
std::size_t expand_game_text(std::string_view raw, GameTextArgs args, std::span<char> out) {
    OutputArea area(out);
    ArgumentList arguments(args);
    for (std::size_t i = 0; i < raw.size() && raw[i] != '\0'; ++i) {
        if (raw[i] != '^') {
            area.put(raw[i]);
            continue;
        }
        if (i + 1 >= raw.size() || raw[i + 1] == '\0') break;  // a caret at the end is dropped
        char code = raw[++i];
        // Capital codes mean the same as small ones, so ^N and ^n are one code.
        if (code >= 'A' && code <= 'Z') code = static_cast<char>(code - 'A' + 'a');
        expand_code(code, arguments, area);
    }
    return area.length();
}

// Greedy wrapping in one pass: it remembers the last blank of the current line and turns it into a
// line break once the line has grown to the width. With 8-pixel characters and width 40, "ab cdef"
// breaks at its blank when "ab cd" measures 40. The text keeps its length, since one character
// replaces another.
int wrap_game_text(std::span<char> text, int wrap_width, const GameTextFont& font) {
    int lines = 1;
    std::size_t line_start = 0;
    std::size_t last_blank = std::string_view::npos;
    for (std::size_t pos = 0; pos < text.size() && text[pos] != '\0'; ++pos) {
        if (text[pos] == '\n') {
            ++lines;
            line_start = pos + 1;
            last_blank = std::string_view::npos;
            continue;
        }
        const std::string_view line(text.data() + line_start, pos - line_start);
        // Without a blank on the line there is nowhere to break, so a single long word runs past
        // the width.
        if (last_blank != std::string_view::npos && font.text_width(line) >= wrap_width) {
            text[last_blank] = '\n';
            ++lines;
            line_start = last_blank + 1;
            // The blank just used now lies before the new line and must not be used again; a blank
            // at pos itself is noted below.
            last_blank = std::string_view::npos;
        }
        if (text[pos] == ' ') last_blank = pos;
    }
    return lines;
}

RenderedText render_game_text(int32_t x, int32_t y, int32_t number, GameTextArgs args) {
    const int raw_length = read_message_from_disk(path_setting(), number, raw_area);
    if (raw_length < 0) return RenderedText{-1, {}};
    // Expansion overwrites expanded_area, so a text argument must not be a view of the text
    // returned by an earlier call.
    const std::size_t length =
        expand_game_text(std::string_view(raw_area.data(), static_cast<std::size_t>(raw_length)), args, expanded_area);
    const std::string_view text(expanded_area.data(), length);

    const GameTextBlock& block = game_text_block();
    // Leaves before wrapping, so the text holds only the message's own line breaks, and y comes
    // back unchanged.
    if (block.mode == TextMode::ReturnText) return RenderedText{y, text};

    GameTextFont& font = game_text_font_seam.get();
    // Wraps expanded_area in place; the view in text sees the new breaks, and the loop below finds
    // its lines by them.
    const int lines = wrap_game_text(expanded_area, block.wrap_width, font);

    // Draw line by line: byte 10 starts a new line.
    int top = y;
    int step = font.line_step();
    if (block.mode != TextMode::Left) {
        step = CENTRED_LINE_HEIGHT;
        // Centres the block on y as well as on x: three lines start 24 pixels above y.
        top = y - lines * CENTRED_LINE_HEIGHT / 2;
    }
    std::size_t line_start = 0;
    for (int line = 0; line < lines; ++line) {
        std::size_t line_end = text.find('\n', line_start);
        if (line_end == std::string_view::npos) line_end = text.size();
        const std::string_view piece = text.substr(line_start, line_end - line_start);
        const int line_x = block.mode == TextMode::Left ? x : x - font.text_width(piece) / 2;
        font.draw_line(line_x, top + line * step, piece);
        // The min keeps line_start within the text after the last line, because substr throws for
        // a start beyond the end.
        line_start = std::min(line_end + 1, text.size());
    }
    return RenderedText{y + lines * font.line_step(), text};
}

}  // namespace vlm2
