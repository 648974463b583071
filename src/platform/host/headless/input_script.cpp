// The input script reader of the headless host.
#include "platform/host/headless/input_script.h"

#include <cctype>
#include <sstream>

#include "platform/keyboard.h"
#include "platform/platform_internal.h"

namespace vlm2::platform {

namespace {

// Turns the text of an input script into timed ScriptEvents for the headless host.
// parse_input_script walks the lines, keeps a running script time that "wait" alone moves on, and
// picks a branch by each line's first word. The helpers above it check numbers, bytes, buttons and
// key names, and add_tap expands one keystroke into its events. Events gather in a local list that
// reaches the caller's list once the whole text has parsed, so a refused script adds nothing.
bool parse_int(const std::string& s, long long& out) {
    if (s.empty()) return false;
    std::size_t i = (s[0] == '-' || s[0] == '+') ? 1 : 0;
    if (i == s.size()) return false;
    for (std::size_t j = i; j < s.size(); ++j) {
        if (!std::isdigit(static_cast<unsigned char>(s[j]))) return false;
    }
    // At most 12 characters, sign included, so std::stoll cannot throw for range, and the largest
    // wait, 999999999999 hundredths, still fits 64 bits once turned into microseconds.
    if (s.size() > 12) return false;
    out = std::stoll(s);
    return true;
}

// A byte as "144" or "0x90".
bool parse_byte(const std::string& s, long long& out) {
    if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        const std::string digits = s.substr(2);
        // Two hex digits at most keep the value within 255 without a range check; "0x090" is
        // refused.
        if (digits.size() > 2) return false;
        for (char c : digits) {
            if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
        }
        out = std::stoll(digits, nullptr, 16);
        return true;
    }
    // A bare "0x" also lands here and fails on its x. The range is checked after `out` is written,
    // so "300" returns false but leaves 300 in it.
    return parse_int(s, out) && out >= 0 && out <= 255;
}

int button_of(const std::string& s) {
    if (s == "left") return 0;
    if (s == "right") return 1;
    if (s == "middle") return 2;
    return -1;
}

// "alt+f1" as modifier keys and the key; false for an unknown name.
bool parse_combo(const std::string& text, std::vector<std::uint16_t>& modifiers, std::uint16_t& key) {
    std::string rest = text;
    for (char& c : rest) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (;;) {
        const std::size_t plus = rest.find('+');
        // A plus in last place ends the splitting: "shift++" gives Shift and the name "+", while
        // "ctrl+" is looked up whole as a key name.
        if (plus == std::string::npos || plus + 1 == rest.size()) break;  // "kp-plus", "+" stays a name
        const std::string mod = rest.substr(0, plus);
        if (mod == "shift")
            modifiers.push_back(pc_key::LEFT_SHIFT);
        else if (mod == "ctrl")
            modifiers.push_back(pc_key::LEFT_CTRL);
        else if (mod == "alt")
            modifiers.push_back(pc_key::LEFT_ALT);
        else
            return false;
        rest = rest.substr(plus + 1);
    }
    key = pc_key_by_name(rest);
    return key != 0;
}

// All events of a tap share one time, so their order in the list is what counts: "ctrl+alt+x"
// gives Ctrl down, Alt down, x down, x up, Alt up, Ctrl up. The modifiers alone are marked
// after_read; the key itself does not wait for the buffer.
void add_tap(std::vector<ScriptEvent>& out, std::int64_t at, const std::vector<std::uint16_t>& mods,
             std::uint16_t key) {
    using K = ScriptEvent::Kind;
    for (std::uint16_t m : mods) {
        out.push_back({at, K::KeyDown, m, 0});
        out.back().after_read = true;
    }
    out.push_back({at, K::KeyDown, key, 0});
    out.push_back({at, K::KeyUp, key, 0});
    for (auto it = mods.rbegin(); it != mods.rend(); ++it) {
        out.push_back({at, K::KeyUp, *it, 0});
        out.back().after_read = true;
    }
}

}  // namespace

bool parse_input_script(const std::string& text, std::int64_t start_us, std::vector<ScriptEvent>& events,
                        std::string& error) {
    using K = ScriptEvent::Kind;
    std::vector<ScriptEvent> out;
    std::istringstream in(text);
    std::string line;
    std::int64_t at = start_us;
    int number = 0;
    auto bad = [&](const std::string& why) {
        error = "line " + std::to_string(number) + ": " + why;
        return false;
    };
    while (std::getline(in, line)) {
        ++number;
        // Measured before the comment is cut off, so a long comment counts too.
        if (line.size() > MAX_INPUT_SCRIPT_LINE)
            return bad("longer than " + std::to_string(MAX_INPUT_SCRIPT_LINE) + " characters");
        if (const std::size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::string command;
        // Blank and comment-only lines are skipped but already counted, so error messages give the
        // true line number.
        if (!(words >> command)) continue;
        std::vector<std::string> args;
        for (std::string w; words >> w;) args.push_back(w);
        long long x = 0, y = 0;
        if (command == "wait") {
            if (args.size() != 1 || !parse_int(args[0], x) || x < 0) return bad("wait needs hundredths (0 or more)");
            // A hundredth of a second is 10,000 microseconds: "wait 150" adds 1,500,000.
            at += x * 10'000;
        } else if (command == "move" || command == "motion") {
            if (args.size() != 2 || !parse_int(args[0], x) || !parse_int(args[1], y) || x < -100000 || x > 100000 ||
                y < -100000 || y > 100000) {
                return bad(command + " needs two numbers");
            }
            out.push_back({at, command == "move" ? K::Move : K::Motion, static_cast<int>(x), static_cast<int>(y)});
        } else if (command == "press" || command == "release" || command == "click") {
            const int b = args.size() == 1 ? button_of(args[0]) : -1;
            if (b < 0) return bad(command + " needs left, right or middle");
            // A click passes both tests and so yields a press and a release at the same time.
            if (command != "release") out.push_back({at, K::Press, b, 0});
            if (command != "press") out.push_back({at, K::Release, b, 0});
        } else if (command == "key" || command == "down" || command == "up") {
            std::vector<std::uint16_t> mods;
            std::uint16_t key = 0;
            if (args.size() != 1 || !parse_combo(args[0], mods, key))
                return bad("unknown key \"" + (args.empty() ? "" : args[0]) + "\"");
            if (command == "key") {
                add_tap(out, at, mods, key);
            } else {
                if (!mods.empty()) return bad(command + " takes one key without modifiers");
                out.push_back({at, command == "down" ? K::KeyDown : K::KeyUp, key, 0});
            }
        } else if (command == "type") {
            // Skips the word and one separator; further spaces are typed, so "type", two spaces
            // and "a" gives a space and then a. A bare "type" puts start past the end, where
            // substr would throw, hence the size test below.
            const std::size_t start = line.find("type") + 5;
            const std::string typed = start <= line.size() ? line.substr(start) : "";
            for (char c : typed) {
                // The two strings pair up by index, as on a US keyboard: "!" is Shift with "1",
                // "?" is Shift with "/". They must stay equally long and in step.
                static constexpr std::string_view shifted = "!@#$%^&*()_+{}:\"~|<>?";
                static constexpr std::string_view plain = "1234567890-=[];'`\\,./";
                std::vector<std::uint16_t> mods;
                char base = c;
                if (std::isupper(static_cast<unsigned char>(c))) {
                    mods.push_back(pc_key::LEFT_SHIFT);
                    base = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                } else if (const std::size_t i = shifted.find(c); i != std::string_view::npos) {
                    mods.push_back(pc_key::LEFT_SHIFT);
                    base = plain[i];
                }
                const std::uint16_t key = c == ' ' ? pc_key::SPACE : pc_key_by_name(std::string(1, base));
                if (key == 0) return bad(std::string("cannot type '") + c + "'");
                // Each shifted character carries its own Shift down and up, so "AB" makes eight
                // events.
                add_tap(out, at, mods, key);
            }
        } else if (command == "snapshot") {
            if (args.size() != 1 || !detail::is_plain_file_name(args[0]))
                return bad("snapshot needs a plain file name");
            out.push_back({at, K::Snapshot, 0, 0, args[0]});
        } else if (command == "printer") {
            if (args.size() != 1 || !parse_byte(args[0], x)) return bad("printer needs a status byte");
            out.push_back({at, K::PrinterStatus, static_cast<int>(x), 0});
        } else {
            return bad("unknown command \"" + command + "\"");
        }
    }
    // Appended, not merged by time: the host delivers by index, so events added while later ones
    // are pending wait behind them.
    events.insert(events.end(), out.begin(), out.end());
    return true;
}

}  // namespace vlm2::platform
