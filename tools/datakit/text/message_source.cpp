// Parsing and checking the authored messages, and the game.txt layout.
#include "message_source.h"

#include <cctype>
#include <sstream>

namespace vlm2::datakit {
namespace {

// Codes that consume an argument.
constexpr std::string_view CONSUMING = "$?abcdefghijklmnopqrstuvwxz";

// The kind of value a code prints; codes of one kind take the same argument.
char kind_of(char code) {
    // The groups return capitals, so they cannot collide with the default, which hands back the
    // lower-case letter, '$' or '?' itself and so matches only the same code.
    switch (code) {
        case 't':
        case 'g':
        case 'k':
        case 'm':
        case 's':
        case 'v':
        case 'z':
            return 'C';  // club
        case 'j':
        case 'p':
            return 'P';  // player
        case 'n':
        case 'f':
            return 'N';  // number
        case 'd':
        case 'e':
            return 'D';  // division
        default:
            return code;
    }
}

std::string trim(const std::string& s) {
    size_t a = 0, b = s.size();
    while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
    while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
    return s.substr(a, b - a);
}

}  // namespace

// Takes the character after each '^' as a code and steps over it, so "^T beat ^s^-" gives "ts",
// while in "^^t" the second '^' is itself the code and the t is plain text. A '^' at the very end
// is ignored.
std::string argument_codes_of(const std::string& text) {
    std::string codes;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '^') continue;
        if (i + 1 >= text.size()) break;
        const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(text[++i])));
        if (CONSUMING.find(c) != std::string_view::npos) codes += c;
    }
    return codes;
}

bool codes_compatible(char used, char passed) { return kind_of(used) == kind_of(passed); }

// Goes line by line with one entry open at a time: a header closes the previous entry and opens
// the next, other lines collect in between. A header rejected with continue leaves none open, so
// the text below it is reported as well.
void parse_message_source(const std::string& content, const std::string& file_name, std::vector<MessageEntry>& entries,
                          std::vector<std::string>& errors) {
    std::istringstream in(content);
    std::string line;
    int line_no = 0;
    // Points into entries, whose growth may move its elements; it stays good because close()
    // resets it before the next push_back.
    MessageEntry* open = nullptr;
    std::vector<std::string> lines;
    // Finishes the open entry, if there is one. Blank lines inside the text stay, and so do
    // leading spaces; trailing spaces and the '\r' of CRLF files are cut from each line.
    auto close = [&] {
        if (!open) return;
        while (!lines.empty() && trim(lines.back()).empty()) lines.pop_back();
        size_t first = 0;
        while (first < lines.size() && trim(lines[first]).empty()) ++first;
        std::string text;
        for (size_t i = first; i < lines.size(); ++i) {
            if (i > first) text += '\n';
            std::string l = lines[i];
            while (!l.empty() && (l.back() == ' ' || l.back() == '\r')) l.pop_back();
            text += l;
        }
        open->text = text;
        lines.clear();
        open = nullptr;
    };
    while (std::getline(in, line)) {
        ++line_no;
        // Skipped before the header test and without closing the entry, so a comment may stand in
        // the middle of a message's text.
        if (!line.empty() && line[0] == '#') continue;
        if (!line.empty() && line[0] == '@') {
            close();
            const std::string where = file_name + ":" + std::to_string(line_no);
            const size_t colon = line.find(" : ");
            if (colon == std::string::npos || trim(line.substr(colon + 3)).empty()) {
                errors.push_back(where + ": header needs ' : ' and a note on when the message is shown");
                continue;
            }
            // The part between '@' and the first " : ". For "@12/ef tn : shown" colon is 9, so
            // this is "12/ef tn", split into "12/ef" and "tn".
            std::istringstream head(line.substr(1, colon - 1));
            std::string number_part, args;
            head >> number_part >> args;
            std::string rest;
            if (head >> rest) {
                errors.push_back(where + ": write the argument codes without blanks (\"tn\")");
                continue;
            }
            MessageEntry e;
            e.where = where;
            const size_t slash = number_part.find('/');
            const std::string digits = number_part.substr(0, slash);
            // At most five digits, so std::stoi below can neither overflow nor meet a sign or a
            // letter.
            if (digits.empty() || digits.size() > 5 || digits.find_first_not_of("0123456789") != std::string::npos) {
                errors.push_back(where + ": bad message number '" + digits + "'");
                continue;
            }
            e.number = std::stoi(digits);
            if (slash != std::string::npos) {
                e.editions = number_part.substr(slash + 1);
                if (e.editions.empty() || e.editions.find_first_not_of("efg") != std::string::npos) {
                    errors.push_back(where + ": editions must be letters e, f, g");
                    continue;
                }
            }
            if (args.empty()) {
                errors.push_back(where + ": give the argument codes, or '-' for none");
                continue;
            }
            if (args != "-") {
                // A wrong letter, capitals included, is reported but the entry is still added, so
                // its text is not reported as stray too.
                for (char c : args)
                    if (CONSUMING.find(c) == std::string_view::npos) {
                        errors.push_back(where + ": '" + std::string(1, c) + "' is not a code that takes an argument");
                    }
                e.arguments = args;
            }
            entries.push_back(e);
            open = &entries.back();
            continue;
        }
        if (open)
            lines.push_back(line);
        else if (!trim(line).empty())
            errors.push_back(file_name + ":" + std::to_string(line_no) + ": text outside an entry");
    }
    // The last entry has no header after it to close it.
    close();
}

// The map points into entries, so that vector must outlive it and stay unchanged. Of two entries
// with one number the first is kept and the second reported, though its text is still checked.
std::map<int, const MessageEntry*> select_edition(const std::vector<MessageEntry>& entries, char edition,
                                                  std::vector<std::string>& errors) {
    std::map<int, const MessageEntry*> chosen;
    for (const MessageEntry& e : entries) {
        if (!e.editions.empty() && e.editions.find(edition) == std::string::npos) continue;
        auto [it, fresh] = chosen.emplace(e.number, &e);
        if (!fresh)
            errors.push_back(e.where + ": message " + std::to_string(e.number) + " also at " + it->second->where);
        const std::string used = argument_codes_of(e.text);
        // Codes are matched by position from the first argument, and trailing arguments may go
        // unused. With "tn" passed, "^s ^f" fits (club, number) and so does "^t" alone, but "^n"
        // alone does not, as it would meet the club.
        bool fits = used.size() <= e.arguments.size();
        for (size_t i = 0; fits && i < used.size(); ++i) fits = codes_compatible(used[i], e.arguments[i]);
        if (!fits)
            errors.push_back(e.where + ": the text's codes '" + used + "' do not fit the arguments '" + e.arguments +
                             "'");
        // unsigned char keeps bytes above 127 positive, so they fail the > 126 test and print as
        // their real value. One report per message is enough, hence the break.
        for (unsigned char c : e.text)
            if (c != '\n' && (c < 32 || c > 126)) {
                errors.push_back(e.where + ": byte " + std::to_string(c) + " is not printable ASCII");
                break;
            }
        if (e.text.size() + 1 > 1000) errors.push_back(e.where + ": raw text longer than 1,000 bytes");
    }
    return chosen;
}

// With only message 1, "Hi", the table has 3 slots or 12 bytes: slot 0 holds 12 (an empty text,
// just its NUL), slot 1 holds 13 and slot 2 holds 16, the file's size. An empty map still gives
// two slots and one empty text.
std::vector<uint8_t> lay_out_game_text(const std::map<int, const MessageEntry*>& messages) {
    const int highest = messages.empty() ? 0 : messages.rbegin()->first;
    const size_t entries = static_cast<size_t>(highest) + 2;
    std::vector<uint8_t> out(entries * 4, 0);
    // Writes by index into out, since the appends below may move its storage.
    auto put = [&](size_t slot, uint32_t value) {
        for (int b = 0; b < 4; ++b) out[slot * 4 + b] = static_cast<uint8_t>(value >> (8 * b));
    };
    for (int n = 0; n <= highest; ++n) {
        // The offset must be stored before the text is appended, while out.size() is still where
        // that text will start.
        put(static_cast<size_t>(n), static_cast<uint32_t>(out.size()));
        auto it = messages.find(n);
        if (it != messages.end()) out.insert(out.end(), it->second->text.begin(), it->second->text.end());
        out.push_back(0);
    }
    // The extra slot marks the end, so every text, the last included, runs from its own offset to
    // the next one.
    put(static_cast<size_t>(highest) + 1, static_cast<uint32_t>(out.size()));
    return out;
}

}  // namespace vlm2::datakit
