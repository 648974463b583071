// datakit: writes the world's data files of one edition.
//   datakit --edition e|f|g --out DIR --data SOURCE_DATA_DIR
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>

#include "../common/datakit_args.h"
#include "setup/packed_files.h"
#include "world_kit.h"

namespace {

using namespace vlm2;
using namespace vlm2::datakit;

enum class Packing { Raw, Method1, Method2 };

void write_file(const std::filesystem::path& path, std::span<const uint8_t> raw, Packing packing) {
    std::vector<uint8_t> bytes;
    if (packing == Packing::Method1)
        bytes = pack_method1(raw);
    else if (packing == Packing::Method2)
        bytes = pack_method2(raw);
    else
        bytes.assign(raw.begin(), raw.end());
    if (bytes.empty() && !raw.empty()) throw std::runtime_error("cannot pack " + path.string());
    const std::filesystem::path temp = path.string() + ".part";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) throw std::runtime_error("cannot write " + temp.string());
    }
    std::filesystem::rename(temp, path);
}

template <class T>
std::span<const uint8_t> bytes_of(const std::vector<T>& v) {
    return {reinterpret_cast<const uint8_t*>(v.data()), v.size() * sizeof(T)};
}

}  // namespace

int main(int argc, char** argv) {
    vlm2::datakit_cli::DatakitArgs args;
    if (!vlm2::datakit_cli::parse_datakit_args(argc, argv, "datakit", args)) return 2;
    const std::string out = args.out, data = args.data;
    const EditionSettings* ed = args.edition == 'e'   ? &ENGLISH_EDITION
                                : args.edition == 'f' ? &FRENCH_EDITION
                                                      : &GERMAN_EDITION;
    try {
        const std::filesystem::path dir(out);
        std::filesystem::create_directories(dir);
        World world;
        build_clubs_and_players(*ed, data, world);
        build_staff(*ed, data, world);
        build_advertisers(*ed, data, world);
        // Some files go packed, so the game's loader runs both of its
        // unpacking paths in every game.
        write_file(dir / std::string(ed->club_file), bytes_of(world.clubs), Packing::Raw);
        write_file(dir / std::string(ed->player_file), bytes_of(world.players), Packing::Method2);
        write_file(dir / "coach.dat", bytes_of(world.staff), Packing::Method1);
        write_file(dir / "advert.dat", bytes_of(world.advertisers), Packing::Raw);
        write_file(dir / "sector.map", build_sector_map(), Packing::Method1);
        // The layout file is read record by record at an offset: never packed.
        write_file(dir / "stadiums.map", build_stadiums_map(), Packing::Raw);
        const uint8_t disc_drive[] = {'D'};
        write_file(dir / "cd.cfg", disc_drive, Packing::Raw);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "datakit: %s\n", e.what());
        return 1;
    }
    return 0;
}
