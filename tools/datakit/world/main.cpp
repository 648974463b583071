// datakit: writes the world's data files of one edition.
//   datakit --edition e|f|g --out DIR --data SOURCE_DATA_DIR
// or prints a sample of the edition's invented names (50 players, 20 clubs,
// 10 companies) in UTF-8 for reading them over, writing nothing:
//   datakit --sample e|f|g --data SOURCE_DATA_DIR
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>

#include "../common/datakit_args.h"
#include "common/fixed_text.h"
#include "name_rules.h"
#include "records/nationalities.h"
#include "setup/packed_files.h"
#include "world_kit.h"

namespace {

using namespace vlm2;
using namespace vlm2::datakit;

// Builds one edition's world in memory, then prints a sample of it or writes it out as seven
// files. Both ways go through build_world, which fills one World object from the source data. For
// the files, bytes_of views each record table as plain bytes and write_file packs them by the
// chosen method, or not at all, and puts them on disk. Errors raised along the way are exceptions
// that main turns into a message and exit code 1, while bad arguments give exit code 2.
enum class Packing { Raw, Method1, Method2 };

// Writes to a ".part" file next to the target and renames it at the end, so an exception on the
// way leaves an earlier file of that name as it was.
void write_file(const std::filesystem::path& path, std::span<const uint8_t> raw, Packing packing) {
    std::vector<uint8_t> bytes;
    if (packing == Packing::Method1)
        bytes = pack_method1(raw);
    else if (packing == Packing::Method2)
        bytes = pack_method2(raw);
    else
        bytes.assign(raw.begin(), raw.end());
    // An empty result counts as failure only when there was something to pack; an empty input may
    // give an empty file.
    if (bytes.empty() && !raw.empty()) throw std::runtime_error("cannot pack " + path.string());
    const std::filesystem::path temp = path.string() + ".part";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) throw std::runtime_error("cannot write " + temp.string());
    }
    // The block above has ended, so the stream is closed before the file takes its final name.
    std::filesystem::rename(temp, path);
}

// A view, not a copy: the vector must outlive the span and must not grow meanwhile. The records go
// out just as they lie in memory, so the layout of T is the layout of the file.
template <class T>
std::span<const uint8_t> bytes_of(const std::vector<T>& v) {
    return {reinterpret_cast<const uint8_t*>(v.data()), v.size() * sizeof(T)};
}

// Any letter but 'e' and 'f' gives the German edition, so callers check the letter first.
const EditionSettings& edition_of(char letter) {
    return letter == 'e' ? ENGLISH_EDITION : letter == 'f' ? FRENCH_EDITION : GERMAN_EDITION;
}

std::string shown(std::string_view game_text) { return game_text_to_utf8(game_text); }

// UTF-8 text padded to `width` letters (an accented letter is two bytes).
std::string padded(const std::string& utf8, std::size_t width) {
    std::size_t letters = 0;
    // UTF-8 continuation bytes have the top bits 10 and are not counted: "Mühl" is five bytes but
    // four letters.
    for (char c : utf8) letters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    // Text longer than the column is kept whole and pushes the rest of its line to the right.
    return letters < width ? utf8 + std::string(width - letters, ' ') : utf8;
}

// Every n-th of `count` records, `wanted` of them spread over the table.
std::vector<std::size_t> spread(std::size_t count, std::size_t wanted) {
    std::vector<std::size_t> at;
    // 200 records and 50 wanted give 0, 4, 8 up to 196. With fewer records than wanted the indexes
    // repeat (10 and 20 give 0, 0, 1, 1), but they stay below `count`.
    for (std::size_t k = 0; k < wanted && count > 0; ++k) at.push_back(k * count / wanted);
    return at;
}

void print_sample(const EditionSettings& ed, const World& world) {
    std::printf("== %s edition: 50 players\n", ed.id == EditionId::French   ? "French"
                                               : ed.id == EditionId::German ? "German"
                                                                            : "English");
    std::vector<const Player*> people;
    // Club 0 is left out here, so below a player has either a positive club number, counted from
    // 1, or a negative one, shown as "abroad".
    for (const Player& p : world.players)
        if (p.club != 0) people.push_back(&p);
    for (std::size_t i : spread(people.size(), 50)) {
        const Player& p = *people[i];
        const std::string club =
            p.club > 0 ? shown(text_of(world.clubs[static_cast<std::size_t>(p.club - 1)].name)) : std::string("abroad");
        // The padded strings are temporaries; they live until the printf call is over, so their
        // c_str() pointers hold that long.
        std::printf("  %s %s %s\n", padded(shown(text_of(p.first_name)) + " " + shown(text_of(p.surname)), 28).c_str(),
                    padded(std::string(NATIONALITY_TABLE[p.nationality].adjective), 16).c_str(), club.c_str());
    }
    std::printf("== 20 clubs: name, town, ground, manager\n");
    for (std::size_t i : spread(world.clubs.size(), 20)) {
        const Club& c = world.clubs[i];
        std::printf("  %s %s %s %s\n", padded(shown(text_of(c.name)), 22).c_str(),
                    padded(shown(text_of(c.third_name)), 18).c_str(), padded(shown(text_of(c.ground_name)), 22).c_str(),
                    shown(text_of(c.manager_name)).c_str());
    }
    std::printf("== 10 companies\n");
    for (std::size_t i : spread(world.advertisers.size(), 10))
        std::printf("  %s\n", shown(text_of(world.advertisers[i].name)).c_str());
}

void build_world(const EditionSettings& ed, const std::string& data, World& world) {
    build_clubs_and_players(ed, data, world);
    build_staff(ed, data, world);
    build_advertisers(ed, data, world);
}

}  // namespace

int main(int argc, char** argv) {
    // The sample form is matched by exact count and order of arguments; any other command line
    // falls through to parse_datakit_args.
    if (argc == 5 && std::strcmp(argv[1], "--sample") == 0 && std::strcmp(argv[3], "--data") == 0) {
        const std::string_view letter = argv[2];
        // Comparing the whole argument turns away "" and "en" too, so letter[0] below is one of
        // the three letters.
        if (letter != "e" && letter != "f" && letter != "g") {
            std::fprintf(stderr, "usage: datakit --sample e|f|g --data SOURCE_DATA_DIR\n");
            return 2;
        }
        try {
            World world;
            build_world(edition_of(letter[0]), argv[4], world);
            print_sample(edition_of(letter[0]), world);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "datakit: %s\n", e.what());
            return 1;
        }
        return 0;
    }
    vlm2::datakit_cli::DatakitArgs args;
    if (!vlm2::datakit_cli::parse_datakit_args(argc, argv, "datakit", args)) return 2;
    const std::string out = args.out, data = args.data;
    const EditionSettings* ed = &edition_of(args.edition);
    try {
        const std::filesystem::path dir(out);
        std::filesystem::create_directories(dir);
        World world;
        // The whole world is built before the first file is written, so a failure in here leaves
        // the data files untouched.
        build_world(*ed, data, world);
        // Some files go packed, so the game's loader runs both of its
        // unpacking paths in every game.
        write_file(dir / std::string(ed->club_file), bytes_of(world.clubs), Packing::Raw);
        write_file(dir / std::string(ed->player_file), bytes_of(world.players), Packing::Method2);
        write_file(dir / "coach.dat", bytes_of(world.staff), Packing::Method1);
        write_file(dir / "advert.dat", bytes_of(world.advertisers), Packing::Raw);
        // The map is a temporary that lasts until write_file returns, which is long enough for the
        // span made from it.
        write_file(dir / "sector.map", build_sector_map(), Packing::Method1);
        // The layout file is read record by record at an offset: never packed.
        write_file(dir / "stadiums.map", build_stadiums_map(), Packing::Raw);
        // The file is this single byte, with no line end or terminator.
        const uint8_t disc_drive[] = {'D'};
        write_file(dir / "cd.cfg", disc_drive, Packing::Raw);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "datakit: %s\n", e.what());
        return 1;
    }
    return 0;
}
