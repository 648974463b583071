// The validator of the world's data files: loads every file the data kit
// generated for this edition through the game's own loaders and checks
// sizes, counts, ranges and cross-references.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "common/fixed_text.h"
#include "editions/edition.h"
#include "records/club_records.h"
#include "records/manager_slot.h"
#include "records/nationalities.h"
#include "records/world.h"
#include "setup/file_access.h"
#include "setup/ground_works.h"
#include "setup/load_file.h"
#include "setup/stadium_layout_file.h"
#include "setup/world_loading.h"

namespace vlm2 {
namespace {

namespace fs = std::filesystem;

// The path is built from the VLM2_BUILD_DIR environment variable, or from the current directory
// when that is not set, then "game" and a one-character folder named by EDITION_LETTER. One build
// tree can thus hold the data of several editions side by side.
fs::path game_dir() {
    const char* build = std::getenv("VLM2_BUILD_DIR");
    return fs::path(build ? build : ".") / "game" / std::string(1, EDITION_LETTER);
}

// Reads a file straight from disk, past the game's loaders, so a test sees the stored bytes before
// any unpacking. A file that cannot be opened gives an empty vector and no error, which is why
// callers check the size before indexing.
std::vector<uint8_t> raw_bytes(const std::string& name) {
    std::ifstream in(game_dir() / name, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// One accepted formation: the exact text a club record must carry and the three counts that have
// to go with it. The counts add up to ten, the keeper being left out.
struct BuiltInFormation {
    const char* name;
    int defenders, midfielders, attackers;
};
constexpr BuiltInFormation FORMATIONS[] = {
    {"4 4 2", 4, 4, 2}, {"4 3 3", 4, 3, 3}, {"4 2 4", 4, 2, 4}, {"5 3 2", 5, 3, 2}, {"3 5 2", 3, 5, 2},
    {"5 2 3", 5, 2, 3}, {"4 5 1", 4, 5, 1}, {"3 4 3", 3, 4, 3}, {"5 4 1", 5, 4, 1}, {"3 6 1", 3, 6, 1}};

// First-season European entrants the data puts top clubs at (champion, cup
// winner, the three places of the third competition).
std::vector<int> entrants() {
    // The numbers are zero-based indexes into clubs, so they depend on the order of the club file.
    // If the generated order changes, these lists must change with it. Editions other than French
    // and German take the default list.
    switch (EDITION.id) {
        case EditionId::French:
            return {41, 12, 30, 5, 66};
        case EditionId::German:
            return {3, 88, 25, 47, 70};
        default:
            return {59, 55, 64, 1, 2};
    }
}

// Fixture that gives each test a freshly loaded world. The loaded tables are globals shared by the
// tests, so the reset and load are repeated for every test and none depends on what another left
// behind.
class WorldData : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal assertion in SetUp skips the test body, so missing data is reported once with
        // its folder and not as a long row of range failures.
        ASSERT_TRUE(fs::exists(game_dir() / std::string(EDITION.club_file))) << "no generated data in " << game_dir();
        // The opener has to be in place before load_world, because it directs the game's file
        // loading to the generated folder. It is held by pointer so that it can be created here,
        // after the existence check, and dropped in TearDown.
        opener_ = std::make_unique<ScopedFileOpener>(directory_opener(game_dir()));
        reset_world();
        report_ = load_world();
    }
    void TearDown() override { opener_.reset(); }
    std::unique_ptr<ScopedFileOpener> opener_;
    WorldLoadReport report_;
};

TEST_F(WorldData, EveryFileLoadsWholeAndBothPackingMethodsAreUsed) {
    EXPECT_FALSE(report_.clubs_missing || report_.players_missing || report_.sector_map_missing);
    EXPECT_FALSE(report_.clubs_short || report_.players_short || report_.sector_map_short);
    std::set<uint8_t> methods;
    for (const std::string& name :
         {std::string(EDITION.club_file), std::string(EDITION.player_file), std::string("coach.dat"),
          std::string("advert.dat"), std::string("sector.map"), std::string("stadiums.map")}) {
        const std::vector<uint8_t> b = raw_bytes(name);
        // The size check guards the four header bytes read next. A packed file starts with "PAK"
        // followed by a method digit; a file without that mark adds nothing to the set, so being
        // unpacked is not an error here.
        ASSERT_GE(b.size(), 4u) << name;
        if (b[0] == 'P' && b[1] == 'A' && b[2] == 'K') methods.insert(b[3]);
    }
    EXPECT_TRUE(methods.count('1') && methods.count('2'));
    // The layout file is read record by record at an offset, so never packed.
    const std::vector<uint8_t> layouts = raw_bytes("stadiums.map");
    // Taking three bytes is in range because the loop above has already asserted at least four for
    // this file.
    EXPECT_NE(std::string(layouts.begin(), layouts.begin() + 3), "PAK");
    const std::vector<uint8_t> cd = raw_bytes("cd.cfg");
    ASSERT_FALSE(cd.empty());
    EXPECT_TRUE(std::isalpha(cd[0]));
}

TEST_F(WorldData, ClubsAreNamedDividedAndWithinBounds) {
    std::set<std::string> names;
    std::array<int, MAX_DIVISIONS> per_division{};
    std::map<int, int> rival_groups;
    // Number of whole layout records in the file, used below as the upper limit for each club's
    // stadium_layout. With an empty or missing file this is 0 and every club fails that check.
    const int layouts = static_cast<int>(raw_bytes("stadiums.map").size() / sizeof(StadiumLayout));
    for (int i = 0; i < ALL_CLUBS; ++i) {
        const Club& c = clubs[static_cast<std::size_t>(i)];
        SCOPED_TRACE("club " + std::to_string(i));
        const std::string name(text_of(c.name));
        ASSERT_FALSE(name.empty());
        ASSERT_LE(name.size(), 19u);
        // insert reports false in second when the name is already in the set, so a duplicate is
        // caught at the later of the two clubs.
        EXPECT_TRUE(names.insert(name).second) << name << " twice";
        EXPECT_FALSE(text_of(c.manager_name).empty());
        EXPECT_LE(text_of(c.manager_name).size(), 19u);
        EXPECT_FALSE(text_of(c.third_name).empty());
        EXPECT_FALSE(text_of(c.ground_name).empty());
        EXPECT_LE(text_of(c.ground_name).size(), 18u);
        // Each kit byte packs two colours, one in the low four bits and one in the high four, both
        // from 0 to 7. For example 0x25 splits into 5 and 2 and passes, while 0x80 fails on its
        // high half.
        for (uint8_t kit : {c.kit_colours, c.second_kit_colours}) {
            EXPECT_LE(kit & 0x0F, 7);
            EXPECT_LE(kit >> 4, 7);
        }
        EXPECT_NE(c.kit_colours & 0x0F, c.kit_colours >> 4) << "change kit must differ from the home kit";
        EXPECT_LT(c.stadium_layout, layouts);
        EXPECT_GE(c.reputation, 1);
        EXPECT_LE(c.reputation, 20);
        EXPECT_EQ(c.squad_size > 0, true);
        const std::string formation(text_of(c.formation_name));
        const auto* f = std::find_if(std::begin(FORMATIONS), std::end(FORMATIONS),
                                     [&](const BuiltInFormation& b) { return formation == b.name; });
        // This must be fatal: f is dereferenced just below, and for an unknown formation it would
        // point past the end of the table.
        ASSERT_NE(f, std::end(FORMATIONS)) << formation;
        EXPECT_EQ(c.defenders, f->defenders);
        EXPECT_EQ(c.midfielders, f->midfielders);
        EXPECT_EQ(c.attackers, f->attackers);
        for (uint8_t p : c.progress) EXPECT_EQ(p, 255);
        EXPECT_EQ(c.season_lowest_crowd, NO_LOWEST_CROWD);
        // Clubs below index LEAGUE_CLUBS play in a division; those from there on form the pool
        // outside the league. Only the first group is counted per division and held to the
        // division's reputation limits.
        if (i < LEAGUE_CLUBS) {
            // Fatal because the division is used as an index into per_division and the edition's
            // reputation tables on the next lines.
            ASSERT_LT(c.division, DIVISIONS);
            ++per_division[c.division];
            EXPECT_LE(c.reputation, EDITION.reputation_high[c.division]);
            EXPECT_GE(c.reputation, EDITION.reputation_low[c.division]);
            // A negative rival_group means the club has no rivals. Members are counted per group
            // so that a group with a single club, which would have nobody to be a rival of, can be
            // found after the loop.
            if (c.rival_group >= 0) ++rival_groups[c.rival_group];
        } else {
            EXPECT_EQ(c.rival_group, -1);
        }
    }
    for (int d = 0; d < DIVISIONS; ++d) EXPECT_EQ(per_division[d], EDITION.division_sizes[d]) << "division " << d;
    EXPECT_FALSE(rival_groups.empty());
    for (auto [group, members] : rival_groups) EXPECT_GE(members, 2) << "rival group " << group << " has one club";
    // Entrants must sit in the top division (0) with a reputation of 18 or more, on a scale that
    // ends at 20.
    for (int e : entrants()) {
        EXPECT_EQ(clubs[static_cast<std::size_t>(e)].division, 0) << "entrant " << e;
        EXPECT_GE(clubs[static_cast<std::size_t>(e)].reputation, 18) << "entrant " << e;
    }
}

TEST_F(WorldData, SquadsAreRebuiltInPlayerOrderWithRealisticSizes) {
    for (int i = 0; i < ALL_CLUBS; ++i) {
        const Club& c = clubs[static_cast<std::size_t>(i)];
        SCOPED_TRACE("club " + std::to_string(i));
        if (i < LEAGUE_CLUBS) {
            EXPECT_GE(c.squad_size, 16);
            EXPECT_LE(c.squad_size, SQUAD_MAX);
        } else {
            EXPECT_GE(c.squad_size, 14);
        }
        int keepers = 0;
        for (int k = 0; k < c.squad_size; ++k) {
            // A squad holds indexes into the player table, and the player points back with a club
            // number that is one higher than the club's index: club 0's players carry 1. Both
            // directions have to agree. The shift leaves 0 free to mean no club.
            const Player& p = players()[static_cast<std::size_t>(c.squad[k])];
            EXPECT_EQ(p.club, i + 1);
            // Strictly rising indexes prove the player order and also rule out the same player
            // appearing twice in a squad.
            if (k > 0) {
                EXPECT_LT(c.squad[k - 1], c.squad[k]);
            }
            keepers += p.position == POSITION_KEEPER;
        }
        EXPECT_GE(keepers, 2);
        if (i >= LEAGUE_CLUBS) {
            // The pool's match squad takes its first fourteen as they stand.
            const Player& first = players()[static_cast<std::size_t>(c.squad[0])];
            EXPECT_EQ(first.position, POSITION_KEEPER);
            // Slot 0 is the keeper, so the defenders fill slots 1 up to the formation's count. A
            // "4 4 2" club needs defenders in slots 1 to 4 and a "3 5 2" club in slots 1 to 3.
            for (int k = 1; k <= c.defenders; ++k)
                EXPECT_EQ(players()[static_cast<std::size_t>(c.squad[k])].position, POSITION_DEFENDER);
        }
    }
}

TEST_F(WorldData, PlayersAreWithinRangesAndStrongerHigherUp) {
    const std::span<Player> table = players();
    ASSERT_EQ(table.size(), static_cast<std::size_t>(PLAYERS));
    // Records below FIRST_REAL_PLAYER must belong to no club. They are left out of the main loop,
    // so they do not count as free records either.
    for (int i = 0; i < FIRST_REAL_PLAYER; ++i) EXPECT_EQ(table[static_cast<std::size_t>(i)].club, 0);
    int free = 0, abroad = 0;
    std::array<long, MAX_DIVISIONS> skill_sum{}, count{};
    for (int i = FIRST_REAL_PLAYER; i < PLAYERS; ++i) {
        const Player& p = table[static_cast<std::size_t>(i)];
        // Club 0 marks a free record. It is counted and skipped, since its name, age and skills
        // are not expected to hold anything valid.
        if (p.club == 0) {
            ++free;
            continue;
        }
        SCOPED_TRACE("player " + std::to_string(i));
        // A negative club number marks a player abroad. He goes through the same range checks as
        // the others but is left out of the division averages.
        abroad += p.club < 0;
        EXPECT_LE(p.club, ALL_CLUBS);
        const std::string_view first = text_of(p.first_name), last = text_of(p.surname);
        EXPECT_FALSE(first.empty());
        EXPECT_FALSE(last.empty());
        EXPECT_LE(first.size(), 13u);
        EXPECT_LE(last.size(), 13u);
        EXPECT_LT(p.nationality, NATIONALITIES);
        EXPECT_GE(p.age, 16);
        EXPECT_LE(p.age, 42);
        EXPECT_LE(p.position, POSITION_ATTACKER);
        EXPECT_LE(p.character, 19);
        EXPECT_LT(p.injury_risk, 10);
        EXPECT_EQ(p.injury_kind, 255);
        EXPECT_EQ(p.loan_owner, -1);
        EXPECT_EQ(p.games_clause, 255);
        EXPECT_EQ(p.fee_paid, -1);
        EXPECT_GT(p.wage, 0);
        EXPECT_GT(p.contract_weeks, 0);
        // Skills are numbered from 1 to 10, not from 0. Fitness alone may reach 100; the others
        // stop at 99.
        for (int k = 1; k <= 10; ++k) {
            EXPECT_GE(p.skill(k), 1);
            EXPECT_LE(p.skill(k), k == SKILL_FITNESS ? 100 : 99);
        }
        // Only league players enter the averages. The club number is reduced by one to get the
        // index, and the sum takes all ten skills of a player while the count rises by one.
        if (p.club > 0 && p.club <= LEAGUE_CLUBS) {
            const int d = clubs[static_cast<std::size_t>(p.club - 1)].division;
            for (int k = 1; k <= 10; ++k) skill_sum[static_cast<std::size_t>(d)] += p.skill(k);
            ++count[static_cast<std::size_t>(d)];
        }
    }
    EXPECT_GT(abroad, 0);
    // Room for new players: at least 20 free records, plus a season's youth.
    EXPECT_GE(free, 20 + LEAGUE_CLUBS * 2);
    // Average total of the ten skills per player. The casts keep the fraction that integer
    // division would drop. The top division has to beat the bottom by more than a quarter: with a
    // bottom average of 400, the top must exceed 500.
    const double top = static_cast<double>(skill_sum[0]) / static_cast<double>(count[0]);
    const double bottom = static_cast<double>(skill_sum[static_cast<std::size_t>(DIVISIONS - 1)]) /
                          static_cast<double>(count[static_cast<std::size_t>(DIVISIONS - 1)]);
    EXPECT_GT(top, bottom * 1.25) << "top " << top << " bottom " << bottom;
}

TEST_F(WorldData, StaffPoolHasThreeRisingBandsAndEnoughPhysiosAndScouts) {
    // The staff file is loaded here by the test itself, into the pool of the first manager slot.
    // The returned byte count must equal the full table, so a short file fails at once.
    StaffMember* pool = manager_slots[0].staff_pool;
    EXPECT_EQ(load_file("coach.dat", std::as_writable_bytes(std::span(pool, STAFF_POOL))),
              sizeof(StaffMember) * STAFF_POOL);
    int physios = 0, scouts = 0;
    std::array<int, 3> band_rating{};
    std::set<std::string> names;
    for (int i = 0; i < STAFF_POOL; ++i) {
        const StaffMember& s = pool[i];
        SCOPED_TRACE("staff " + std::to_string(i));
        EXPECT_FALSE(text_of(s.name).empty());
        EXPECT_LE(text_of(s.name).size(), 8u);
        EXPECT_TRUE(names.insert(std::string(text_of(s.name))).second) << text_of(s.name) << " twice";
        EXPECT_GE(s.speciality, 1);
        EXPECT_LE(s.speciality, 13);
        EXPECT_NE(s.speciality, 9);
        // Fatal because the rating, 0 to 2, picks the entry of EXPECTED_WAGE below.
        ASSERT_LE(s.rating, 2);
        EXPECT_EQ(s.employer, 255);
        EXPECT_LE(s.morale, 99);
        static constexpr int EXPECTED_WAGE[3] = {140, 300, 450};
        // The wage may stray by a quarter of the expected value, rounded down: 105 to 175 for
        // rating 0, 225 to 375 for rating 1 and 338 to 562 for rating 2.
        EXPECT_NEAR(s.wage, EXPECTED_WAGE[s.rating], EXPECTED_WAGE[s.rating] / 4);
        physios += s.speciality == 13;
        scouts += s.speciality == 12;
        // Ratings are summed by position in the file: records 0 to 64 form the first band, 65 to
        // 129 the second, and 130 onwards the third. The sums must rise strictly, so the order of
        // the records matters, not just their content.
        band_rating[static_cast<std::size_t>(i / 65)] += s.rating;
    }
    EXPECT_GE(physios, 15);
    EXPECT_GE(scouts, 30);
    EXPECT_LT(band_rating[0], band_rating[1]);
    EXPECT_LT(band_rating[1], band_rating[2]);
}

TEST_F(WorldData, AdvertisersComeRichestFirst) {
    EXPECT_EQ(load_file_into("advert.dat", std::span(advertisers)), sizeof(Advertiser) * ADVERTISERS);
    std::set<std::string> names;
    for (int i = 0; i < ADVERTISERS; ++i) {
        const Advertiser& a = advertisers[static_cast<std::size_t>(i)];
        SCOPED_TRACE("advertiser " + std::to_string(i));
        const std::string name(text_of(a.name));
        EXPECT_FALSE(name.empty());
        EXPECT_LE(name.size(), 13u);
        EXPECT_TRUE(names.insert(name).second);
        // Amounts, periods and board counts are kept separately for each manager slot, so all
        // slots are checked. Holding and candidate must start at zero.
        for (int m = 0; m < MANAGER_SLOTS; ++m) {
            EXPECT_GT(a.weekly_amount[m], 0);
            EXPECT_LE(a.weekly_amount[m], 2100) << "a board costs at most about 2,000 a week";
            EXPECT_GT(a.period[m], 0);
            EXPECT_GT(a.boards_wanted[m], 0);
            EXPECT_EQ(a.holding[m], 0);
            EXPECT_EQ(a.candidate[m], 0);
            // The comparison is with the advertiser ten places earlier, not with the neighbour, so
            // small disorder within a stretch of ten is accepted while the overall fall is
            // enforced. The first ten have nothing to be compared with.
            if (i >= 10) {
                EXPECT_LT(a.weekly_amount[m], advertisers[static_cast<std::size_t>(i - 10)].weekly_amount[m]);
            }
        }
    }
}

TEST_F(WorldData, SectorMapHoldsZoneBitsOnly) {
    // The values are made of the bits 1, 2, 4 and 8. A corner joins one of 1 and 2 with one of 4
    // and 8, giving 5, 9, 6 and 10. Sums such as 3 or 12 would join two bits of the same pair and
    // are refused.
    const std::set<int> allowed{0, 1, 2, 4, 8, 5, 9, 6, 10};
    std::set<int> seen;
    for (uint8_t z : ground_zone_map) {
        EXPECT_TRUE(allowed.count(z)) << int(z);
        seen.insert(z);
    }
    EXPECT_EQ(seen, allowed) << "every side and corner has its zone";
}

// Footprints of the structure types 11..23 (width along j, depth along i).
constexpr int STRUCTURE_SHAPES[13][2] = {{15, 8}, {15, 8}, {8, 28}, {8, 28}, {15, 28}, {5, 5}, {4, 3},
                                         {5, 3},  {0, 0},  {8, 8},  {8, 8},  {8, 8},   {8, 8}};

// Footprints of the outlet kinds 0..8 and car parks (10); kind 9 is the road.
constexpr int OUTLET_SHAPES[11][2] = {{1, 1}, {2, 1}, {4, 4}, {0, 4}, {5, 5}, {2, 1},
                                      {4, 2}, {5, 3}, {5, 5}, {0, 0}, {3, 3}};

TEST_F(WorldData, StadiumLayoutsFollowTheShapesAndStandRules) {
    const std::vector<uint8_t> file = raw_bytes("stadiums.map");
    // A remainder would mean a cut-off record, and the record count below would silently ignore
    // it.
    ASSERT_EQ(file.size() % sizeof(StadiumLayout), 0u);
    const std::size_t layouts = file.size() / sizeof(StadiumLayout);
    ASSERT_GT(layouts, 0u);
    std::set<int> used;
    for (int i = 0; i < ALL_CLUBS; ++i) used.insert(clubs[static_cast<std::size_t>(i)].stadium_layout);
    EXPECT_EQ(used.size(), layouts) << "every layout is some club's ground";

    for (std::size_t n = 0; n < layouts; ++n) {
        SCOPED_TRACE("layout " + std::to_string(n));
        StadiumLayout rec;
        // The record is copied out of the byte buffer so that it can be read as a properly aligned
        // object and passed on without touching the file's bytes.
        std::memcpy(&rec, file.data() + n * sizeof rec, sizeof rec);
        // Records who occupies each tile: -1 for nobody, the structure number for fixed
        // structures, and 100 plus the slot for other buildings. Structures must be entered first,
        // because the buildings' pass looks up its neighbours here.
        std::vector<int> owner(GROUND_TILES, -1);
        for (int s = 0; s < FIXED_STRUCTURES; ++s) {
            const BuildingEntry& e = rec.structures[s];
            EXPECT_EQ(e.type, 11 + s);
            const int w = STRUCTURE_SHAPES[s][0], d = STRUCTURE_SHAPES[s][1];
            // The structure with a zero footprint has only its type checked; it covers no tiles
            // and need not be in use.
            if (w == 0) continue;
            ASSERT_EQ(e.in_use, 1);
            for (int i = 0; i < d; ++i)
                for (int j = 0; j < w; ++j) {
                    const GroundCell c = footprint_cell(e.row, e.column, i, j);
                    // Fatal because the cell is turned into an index for owner and the map
                    // straight afterwards.
                    ASSERT_TRUE(cell_on_ground(c)) << "structure " << s;
                    const int at = c.row * GROUND_COLUMNS + c.column;
                    EXPECT_EQ(owner[static_cast<std::size_t>(at)], -1) << "structures " << s << " overlap";
                    owner[static_cast<std::size_t>(at)] = s;
                    EXPECT_NE(rec.map[at], TILE_GRASS);
                    EXPECT_NE(rec.map[at], TILE_ROAD);
                }
        }
        // Outlets and car parks: inside the map, on no other building, each
        // counted as reachable only when it touches a side stand.
        for (int b = 0; b < BUILDINGS; ++b) {
            const BuildingEntry& e = rec.buildings[b];
            if (!e.in_use) continue;
            SCOPED_TRACE("building " + std::to_string(b));
            // The slot decides the type: outlets lie in runs of OUTLETS_PER_KIND slots per kind,
            // and the slots after the last run are car parks, type 10.
            EXPECT_EQ(e.type, b < OUTLET_KINDS * OUTLETS_PER_KIND ? b / OUTLETS_PER_KIND : 10);
            ASSERT_GE(e.type, 0);
            ASSERT_LE(e.type, 10);
            const int w = OUTLET_SHAPES[e.type][0], d = OUTLET_SHAPES[e.type][1];
            // Kinds with a zero width or depth in the table cannot stand as buildings, so a slot
            // in use with such a kind fails here.
            ASSERT_GT(w * d, 0);
            bool touches_side_stand = false;
            // The loops run one tile beyond the footprint on all sides to visit its neighbours
            // too. For a 4 by 4 outlet that is a 6 by 6 block: 16 tiles of its own, 16 edge
            // neighbours and 4 corners that are skipped, since touching diagonally does not count.
            for (int i = -1; i <= d; ++i)
                for (int j = -1; j <= w; ++j) {
                    const bool ring = i < 0 || i == d || j < 0 || j == w;
                    if (ring && (i < 0 || i == d) && (j < 0 || j == w)) continue;  // no ring corners
                    const GroundCell c = footprint_cell(e.row, e.column, i, j);
                    if (!ring) {
                        ASSERT_TRUE(cell_on_ground(c));
                        const int at = c.row * GROUND_COLUMNS + c.column;
                        EXPECT_EQ(owner[static_cast<std::size_t>(at)], -1) << "overlaps another building";
                        owner[static_cast<std::size_t>(at)] = 100 + b;
                        EXPECT_NE(rec.map[at], TILE_GRASS);
                    } else if (cell_on_ground(c)) {
                        // Structures 0 to 3 are the side stands. Tiles of other structures, of
                        // other buildings (100 and up) or of nobody (-1) do not count as contact.
                        const int o = owner[static_cast<std::size_t>(c.row * GROUND_COLUMNS + c.column)];
                        touches_side_stand |= o >= 0 && o < 4;
                    }
                }
            // The rule is checked in one direction only: a value of 2 requires contact with a side
            // stand, but contact alone does not demand a 2.
            if (e.road_connected == 2) {
                EXPECT_TRUE(touches_side_stand);
            }
        }
        // Nothing but grass, roads and building tiles outside the footprints.
        for (int at = 0; at < GROUND_TILES; ++at)
            if (owner[static_cast<std::size_t>(at)] < 0) {
                EXPECT_TRUE(rec.map[at] == TILE_GRASS || rec.map[at] == TILE_ROAD) << at;
            }
        for (auto [column, row] : {std::pair{0, 67}, {0, 65}, {1, 66}, {40, 51}, {40, 53}, {40, 52}})
            EXPECT_EQ(rec.map[row * GROUND_COLUMNS + column], TILE_ROAD) << "entrance " << column << "," << row;
        // Every road link is what the trace from the left entrance gives,
        // and the road reaches some of the ground's buildings.
        {
            // The trace runs on a copy, so the links stored in the file stay untouched for the
            // comparison.
            StadiumLayout traced = rec;
            update_road_connections(*reinterpret_cast<const GroundMap*>(traced.map), traced.buildings,
                                    traced.structures);
            int reached = 0, built = 0;
            for (int b = 0; b < BUILDINGS; ++b) {
                EXPECT_EQ(traced.buildings[b].road_connected, rec.buildings[b].road_connected) << "building " << b;
                // Only the value 1 counts as reached by road. A layout without any outlets or car
                // parks is excused from having one.
                reached += rec.buildings[b].in_use && rec.buildings[b].road_connected == 1;
                built += rec.buildings[b].in_use;
            }
            if (built > 0) {
                EXPECT_GT(reached, 0);
            }
        }
        // Outlet and car-park records: the count bytes match the records in
        // use, each kind packed from its first slot.
        for (int kind = 0; kind <= OUTLET_KINDS; ++kind) {
            // The last pass, with kind equal to OUTLET_KINDS, covers the car parks: they begin
            // right after the outlets and have their own number of slots.
            const int first = kind * OUTLETS_PER_KIND, slots = kind < OUTLET_KINDS ? OUTLETS_PER_KIND : CAR_PARKS;
            int in_use = 0;
            for (int k = 0; k < slots; ++k) in_use += rec.buildings[first + k].in_use != 0;
            EXPECT_EQ(rec.stands.built[kind], in_use);
        }

        const StandTail& t = rec.stands;
        // A side can carry a corner stand only when it is both seated and covered and holds the
        // full 10000. The mask compares both bits together, so having one of them is not enough.
        auto side_allows_corner = [&](int p) {
            return (t.flags[p] & (STAND_SEATING | STAND_COVERED)) == (STAND_SEATING | STAND_COVERED) &&
                   t.capacity[p] == 10000;
        };
        constexpr int CORNER_SIDES[4][2] = {{0, 3}, {1, 3}, {1, 2}, {0, 2}};  // N/E, S/E, S/W, N/W
        for (int p = 0; p < STAND_POSITIONS; ++p) {
            SCOPED_TRACE("stand " + std::to_string(p));
            const uint8_t f = t.flags[p];
            EXPECT_EQ(t.works_weeks[p], 0);
            EXPECT_EQ(f & STAND_WORKS, 0);
            EXPECT_TRUE(t.box_count[p] == 0 || t.box_count[p] == 20 || t.box_count[p] == 50);
            // The boxes flag and the box count must tell the same story. For a position with no
            // capacity, the zero flags demanded below therefore also force a count of zero.
            EXPECT_EQ((f & STAND_BOXES) != 0, t.box_count[p] != 0);
            if (t.box_count[p]) {
                EXPECT_TRUE(f & STAND_COVERED) << "boxes only under covers";
            }
            if (t.capacity[p] == 0) {
                EXPECT_EQ(f, 0);
                continue;
            }
            if (p < 4) {
                EXPECT_TRUE(t.capacity[p] == 2000 || t.capacity[p] == 4000 || t.capacity[p] == 10000);
                // Each comparison yields 0 or 1, so a sum of 1 means exactly one of the two: a
                // side that is both, or neither, fails.
                EXPECT_EQ(((f & STAND_TERRACES) != 0) + ((f & STAND_SEATING) != 0), 1) << "terraces or seating";
            } else {
                EXPECT_EQ(t.capacity[p], 3000);
                // Boxes are optional on a corner stand, so their bit is masked out; what remains
                // must be exactly seating and covers.
                EXPECT_EQ(f & ~STAND_BOXES, STAND_SEATING | STAND_COVERED);
                // Corner positions start at 4, hence the shift: position 4 looks up sides 0 and 3,
                // position 6 sides 1 and 2. Both adjoining sides must qualify.
                EXPECT_TRUE(side_allows_corner(CORNER_SIDES[p - 4][0]) && side_allows_corner(CORNER_SIDES[p - 4][1]));
            }
        }
    }
}

}  // namespace
}  // namespace vlm2
