// datakit-text: writes one edition's message file game.txt from the authored
// messages in data/text/messages, and checks the other texts kept in
// data/text (shirt sponsors, credits lines, speech lines).
//   datakit-text --edition e|f|g --out DIR --data SOURCE_DATA_DIR
// Any problem in the sources stops the build with a message naming the line.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../common/datakit_args.h"
#include "message_source.h"
#include "name_rules.h"

namespace {

namespace fs = std::filesystem;
using namespace vlm2::datakit;

bool read_whole(const fs::path& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    out = s.str();
    return true;
}

std::vector<std::string> content_lines(const std::string& content) {
    std::vector<std::string> lines;
    std::istringstream in(content);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        lines.push_back(line);
    }
    return lines;
}

// 50 sponsor firms, one a line, each at most 13 characters (the record keeps
// 14 bytes with the NUL), no two alike, each read as an invented name.
void check_sponsors(const std::string& content, std::vector<std::string>& errors) {
    const std::vector<std::string> names = content_lines(content);
    if (names.size() != 50) errors.push_back("sponsors.txt: " + std::to_string(names.size()) + " names, need 50");
    for (size_t i = 0; i < names.size(); ++i) {
        if (names[i].size() > 13) errors.push_back("sponsors.txt: '" + names[i] + "' is longer than 13 characters");
        if (const std::string fault = pronunciation_fault(names[i]); !fault.empty())
            errors.push_back("sponsors.txt: " + fault);
        for (size_t j = 0; j < i; ++j)
            if (names[i] == names[j]) errors.push_back("sponsors.txt: '" + names[i] + "' twice");
    }
}

// 198 speech lines: the path the game opens, a TAB and the words.
void check_speech(const std::string& content, std::vector<std::string>& errors) {
    const std::vector<std::string> lines = content_lines(content);
    if (lines.size() != 198) errors.push_back("speech_lines.tsv: " + std::to_string(lines.size()) + " lines, need 198");
    for (const std::string& l : lines) {
        const size_t tab = l.find('\t');
        if (tab == std::string::npos || tab + 1 >= l.size() || l.rfind("SPEECH_E\\", 0) != 0)
            errors.push_back("speech_lines.tsv: bad line '" + l + "'");
    }
}

// The credits: text lines of at most 17 characters (the scroll window is 280
// pixels wide in the title font) and the markers [rule], [heading], [band].
void check_credits(const std::string& content, std::vector<std::string>& errors) {
    const std::vector<std::string> lines = content_lines(content);
    if (lines.empty()) errors.push_back("credits.txt has no lines");
    for (const std::string& l : lines) {
        if (l[0] == '[') {
            if (l != "[rule]" && l != "[heading]" && l != "[band]")
                errors.push_back("credits.txt: unknown marker " + l);
        } else if (l.size() > 17) {
            errors.push_back("credits.txt: '" + l + "' is longer than 17 characters");
        }
    }
}

void write_atomically(const fs::path& path, const std::vector<uint8_t>& bytes) {
    const fs::path temp = path.string() + ".part";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) throw std::runtime_error("cannot write " + temp.string());
    }
    fs::rename(temp, path);
}

}  // namespace

int main(int argc, char** argv) {
    vlm2::datakit_cli::DatakitArgs args;
    if (!vlm2::datakit_cli::parse_datakit_args(argc, argv, "datakit-text", args)) return 2;
    const std::string out = args.out, data = args.data;

    try {
        const fs::path text_dir = fs::path(data) / "text";
        std::vector<std::string> errors;

        // Source files in name order, so the result never depends on the
        // directory's listing order.
        std::vector<fs::path> sources;
        for (const auto& item : fs::directory_iterator(text_dir / "messages"))
            if (item.is_regular_file() && item.path().extension() == ".txt") sources.push_back(item.path());
        std::sort(sources.begin(), sources.end());
        if (sources.empty()) errors.push_back("no message sources in " + (text_dir / "messages").string());

        std::vector<MessageEntry> entries;
        entries.reserve(4096);
        for (const fs::path& p : sources) {
            std::string content;
            if (!read_whole(p, content)) {
                errors.push_back("cannot read " + p.string());
                continue;
            }
            parse_message_source(content, p.filename().string(), entries, errors);
        }
        const auto chosen = select_edition(entries, args.edition, errors);

        std::string content;
        if (read_whole(text_dir / "sponsors.txt", content))
            check_sponsors(content, errors);
        else
            errors.push_back("cannot read sponsors.txt");
        if (read_whole(text_dir / "speech_lines.tsv", content))
            check_speech(content, errors);
        else
            errors.push_back("cannot read speech_lines.tsv");
        if (read_whole(text_dir / "credits.txt", content))
            check_credits(content, errors);
        else
            errors.push_back("cannot read credits.txt");

        if (!errors.empty()) {
            for (const std::string& e : errors) std::fprintf(stderr, "datakit-text: %s\n", e.c_str());
            return 1;
        }
        fs::create_directories(out);
        write_atomically(fs::path(out) / "game.txt", lay_out_game_text(chosen));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "datakit-text: %s\n", e.what());
        return 1;
    }
    return 0;
}
