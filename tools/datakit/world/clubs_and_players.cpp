// The club and player tables of an edition.
#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>

#include "common/fixed_text.h"
#include "name_rules.h"
#include "records/nationalities.h"
#include "world_kit.h"

namespace vlm2::datakit {

namespace {

struct Formation {
    const char* name;
    uint8_t defenders, midfielders, attackers;
};
constexpr std::array<Formation, 10> FORMATIONS{{{"4 4 2", 4, 4, 2},
                                                {"4 3 3", 4, 3, 3},
                                                {"4 2 4", 4, 2, 4},
                                                {"5 3 2", 5, 3, 2},
                                                {"3 5 2", 3, 5, 2},
                                                {"5 2 3", 5, 2, 3},
                                                {"4 5 1", 4, 5, 1},
                                                {"3 4 3", 3, 4, 3},
                                                {"5 4 1", 5, 4, 1},
                                                {"3 6 1", 3, 6, 1}}};

constexpr int POOL_SQUAD = 15;
constexpr int PLAYERS_ABROAD = 80;

// Club-name patterns of each league country; "%" stands for the town.
const std::vector<std::string> ENGLISH_PATTERNS{"% United", "% Town",      "% City",   "% Rovers",  "% Athletic",
                                                "% Albion", "% Wanderers", "% County", "% Borough", "% FC"};
const std::vector<std::string> FRENCH_PATTERNS{"AS %", "FC %", "Olympique %", "Stade %",
                                               "US %", "SC %", "RC %",        "AJ %"};
const std::vector<std::string> GERMAN_PATTERNS{"FC %",       "SV %",        "VfB %",   "TSV %",     "SpVgg %",
                                               "Borussia %", "Eintracht %", "1. FC %", "Fortuna %", "SC %"};

std::string fill(const std::string& pattern, const std::string& town) {
    std::string s = pattern;
    const auto at = s.find('%');
    return s.replace(at, 1, town);
}

struct ClubDraft {
    std::string name, town;
    int nationality = 0;
    int division = 0;
    int reputation = 1;
    bool pool = false;
};

// A particle before a name: "Saint-" joins straight on, "Bad" or "van" with
// a space.
std::string with_prefix(const std::string& prefix, const std::string& name) {
    return !prefix.empty() && prefix.back() == '-' ? prefix + name : prefix + " " + name;
}

// At most this many towns of a country share a beginning, so a league does
// not read as a dozen variations on one name.
constexpr int TOWNS_PER_BEGINNING = 3;

std::vector<std::string> make_towns(const NameParts& parts, int count, KitRandom& rng, std::set<std::string>& used) {
    std::vector<std::size_t> starts;
    const std::vector<std::string> all = compose_names(parts, 13, &starts);
    std::vector<std::size_t> order(all.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    rng.shuffle(order);
    std::vector<int> per_start(parts.starts.size(), 0);
    std::vector<std::string> towns;
    for (std::size_t i : order) {
        if (static_cast<int>(towns.size()) == count) break;
        if (per_start[starts[i]] == TOWNS_PER_BEGINNING) continue;
        std::string t = all[i];
        // Now and then a town takes one of the country's particles.
        const int particle = rng.below(7);
        if (particle == 0 && !parts.prefixes.empty()) {
            const std::string& prefix = rng.pick(parts.prefixes);
            const std::string longer = with_prefix(prefix, t);
            if (longer.size() <= 14) t = longer;
        }
        if (used.count(t)) continue;
        used.insert(t);
        ++per_start[starts[i]];
        towns.push_back(t);
    }
    if (static_cast<int>(towns.size()) < count) throw std::runtime_error("too few town names");
    return towns;
}

std::vector<std::string> split(const std::string& s, char sep) {
    std::vector<std::string> out;
    std::stringstream in(s);
    std::string item;
    while (std::getline(in, item, sep)) out.push_back(item);
    return out;
}

void set_common_club_fields(Club& c, const ClubDraft& d, const EditionSettings& ed, KitRandom& rng) {
    set_text(c.name, d.name);
    set_text(c.third_name, d.town);
    c.reputation = static_cast<uint8_t>(d.reputation);
    c.division = static_cast<uint8_t>(d.pool ? 0 : d.division);
    c.rival_group = -1;
    const int home = rng.below(8);
    int change = rng.below(7);
    if (change >= home) ++change;
    int home2 = rng.below(7);
    if (home2 >= home) ++home2;
    int change2 = rng.below(7);
    if (change2 >= change) ++change2;
    c.kit_colours = static_cast<uint8_t>(home | change << 4);
    c.second_kit_colours = static_cast<uint8_t>(home2 | change2 << 4);
    c.team_training = static_cast<uint8_t>(rng.between(40, 70));
    const Formation& f = FORMATIONS[static_cast<std::size_t>(rng.below(static_cast<int>(FORMATIONS.size())))];
    set_text(c.formation_name, f.name);
    c.defenders = f.defenders;
    c.midfielders = f.midfielders;
    c.attackers = f.attackers;
    c.team_style = static_cast<uint8_t>(rng.below(3));
    c.offside_trap = static_cast<uint8_t>(rng.below(2));
    c.passing_style = static_cast<uint8_t>(rng.below(2));
    c.tackling_style = static_cast<uint8_t>(rng.below(3));
    c.captain = static_cast<uint8_t>(rng.between(1, 10));
    std::fill(std::begin(c.progress), std::end(c.progress), uint8_t{255});
    const int size = d.pool ? 1 : ed.division_sizes[static_cast<std::size_t>(d.division)];
    c.best_place_season = static_cast<uint8_t>(size - 1);
    c.best_position = static_cast<uint8_t>(rng.below(size));
    c.best_division = c.division;
    c.season_lowest_crowd = NO_LOWEST_CROWD;
    c.record_lowest_crowd = NO_LOWEST_CROWD;
    c.season_biggest_win = c.season_heaviest_defeat = NO_SCORE_WORD;
    c.record_win = c.record_defeat = NO_SCORE_WORD;
}

std::string ground_name(const EditionSettings& ed, const NameSource& names, int nationality, bool pool,
                        KitRandom& rng) {
    static const std::vector<std::string> english{"% Park", "% Road", "% Lane", "% Ground", "% Meadow"};
    static const std::vector<std::string> french{"Stade %", "Parc %"};
    static const std::vector<std::string> german{"%-Stadion", "Stadion %", "Sportpark %"};
    std::string pattern;
    if (pool) {
        const std::string_view code = NATIONALITY_TABLE[static_cast<std::size_t>(nationality)].code;
        pattern = code == "ITA"                    ? "Stadio %"
                  : code == "ESP" || code == "POR" ? "Estadio %"
                  : code == "SCO"                  ? "% Park"
                                                   : "Stadion %";
    } else {
        pattern = rng.pick(ed.id == EditionId::French ? french : ed.id == EditionId::German ? german : english);
    }
    // A surname short enough for the field's 18 characters.
    const NameGroup& group = names.for_nationality(nationality);
    for (;;) {
        const std::string g = fill(pattern, rng.pick(group.surnames));
        if (g.size() <= 18) return g;
    }
}

// Takes the full name "First Last" for one person: false when it is a
// well-known real person's or someone in the world bears it already, accents
// folded either way (`full_names` holds the folded names given so far).
bool take_full_name(const std::string& name, std::set<std::string>& full_names) {
    return known_person_fault(name).empty() && full_names.insert(folded_name(name)).second;
}

// "First Last" of the nationality's names, at most `longest` characters and
// borne by no one else in the world.
std::string person_name(const NameSource& names, int nationality, KitRandom& rng, std::size_t longest,
                        std::set<std::string>& full_names) {
    const NameGroup& g = names.for_nationality(nationality);
    for (int tries = 0; tries < 10000; ++tries) {
        const std::string first = rng.pick(g.first);
        const std::string last = draw_surname(g, rng);
        const std::string n = first + " " + last;
        if (n.size() <= longest && take_full_name(n, full_names)) return n;
    }
    throw std::runtime_error("too few names for a manager");
}

// A foreign nationality for a player of a club whose home is `home`.
int foreign_nationality(int home, KitRandom& rng) {
    for (;;) {
        const int n = rng.below(NATIONALITIES);
        if (n != home) return n;
    }
}

int draw_nationality(const EditionSettings& ed, int home, bool pool, KitRandom& rng) {
    const int r = rng.below(100);
    if (pool) return r < 85 ? home : foreign_nationality(home, rng);
    if (ed.id == EditionId::English) {
        if (r < 72) return 0;
        if (r < 80) return 1;
        if (r < 84) return 2;
        if (r < 87) return 3;
        if (r < 91) return 4;
        return foreign_nationality(0, rng);
    }
    return r < 82 ? home : foreign_nationality(home, rng);
}

// Skill of a player: his quality with a spread, strongest where his
// position needs it.
uint8_t skill_value(int quality, int bias, KitRandom& rng) {
    const int v = quality + bias + rng.between(-9, 9);
    return static_cast<uint8_t>(std::clamp(v, 1, 99));
}

Player make_player(int club_field, int position, int quality, int nationality, int division, const NameSource& names,
                   std::set<std::string>& full_names, KitRandom& rng) {
    Player p{};
    const NameGroup& g = names.for_nationality(nationality);
    // A name nobody else in the world has.
    std::string first, last;
    for (int tries = 0;; ++tries) {
        if (tries == 10000) throw std::runtime_error("too few names for a player");
        first = rng.pick(g.first);
        last = draw_surname(g, rng);
        if (first.size() > 13 || last.size() > 13) continue;
        if (take_full_name(first + " " + last, full_names)) break;
    }
    set_text(p.first_name, first);
    set_text(p.surname, last);
    p.nationality = static_cast<uint8_t>(nationality);
    p.club = static_cast<int16_t>(club_field);
    p.loan_owner = -1;
    p.insured = 1;
    p.games_clause = 255;
    p.injury_kind = 255;
    p.available = 1;
    p.injury_risk = static_cast<uint8_t>(rng.below(5));
    p.morale = 75;
    p.fee_paid = -1;
    std::fill(std::begin(p.assessment), std::end(p.assessment), uint8_t{255});
    p.weeks_to_assessment = static_cast<uint8_t>(rng.between(1, 8));
    p.position = static_cast<uint8_t>(position);
    p.character = static_cast<uint8_t>(rng.below(20));
    p.personality = static_cast<uint8_t>(rng.below(256));

    // Age: mostly 18..33, keepers last longer.
    int age = rng.between(18, 31) + rng.below(4) - (rng.below(10) == 0 ? 2 : 0);
    if (position == POSITION_KEEPER && rng.below(4) == 0) age += rng.between(2, 6);
    p.age = static_cast<uint8_t>(std::clamp(age, 16, 40));

    // Biases by position: keeping, tackling, passing, shooting, pace, fitness,
    // throwing, stamina, inspiration, ball control.
    static constexpr int BIAS[4][10] = {
        {+8, -35, -20, -45, -15, 0, +2, -5, -5, -25},
        {-60, +8, -4, -15, +0, 0, -10, +2, -4, -6},
        {-60, -4, +8, -3, -2, 0, -10, +4, +0, +6},
        {-60, -20, -4, +8, +5, 0, -15, -2, +0, +4},
    };
    for (int k = 0; k < 10; ++k) p.skills[k] = skill_value(quality, BIAS[position][k], rng);
    // Fitness is a condition, not a talent: near full at the start of a season.
    p.skills[SKILL_FITNESS - 1] = static_cast<uint8_t>(rng.between(88, 100));
    // Past his peak a player loses pace; the youngest have not filled out yet.
    if (p.age > 31)
        p.skills[SKILL_PACE - 1] = static_cast<uint8_t>(std::max(1, p.skills[SKILL_PACE - 1] - 3 * (p.age - 31)));

    // Wage rises steeply with quality; lower divisions pay less for the same.
    const int64_t q = std::max(quality, 10);
    int64_t wage = q * q * q / 55;
    static constexpr int DIVISION_PAY[MAX_DIVISIONS] = {100, 55, 35, 25, 18, 15};
    wage = wage * DIVISION_PAY[std::clamp(division, 0, MAX_DIVISIONS - 1)] / 100;
    wage = wage * rng.between(80, 125) / 100;
    wage = std::max<int64_t>(wage, 100) / 10 * 10;
    p.wage = static_cast<int32_t>(wage);
    p.contract_weeks = static_cast<int16_t>(rng.between(2, 20) * 10);
    p.kept_contract_weeks = p.contract_weeks;
    p.day_joined = 0;
    p.seasons_at_club = static_cast<uint8_t>(rng.below(std::max(1, p.age - 17)) / 3);
    return p;
}

}  // namespace

void build_clubs_and_players(const EditionSettings& ed, const std::filesystem::path& data, World& world) {
    KitRandom rng(0x5EED0000u + static_cast<uint32_t>(ed.letter));
    const NameSource names(data);
    std::set<std::string> used_towns;

    // League clubs: a town each, in the country's flavour.
    const char* town_file = ed.id == EditionId::French   ? "towns_french.txt"
                            : ed.id == EditionId::German ? "towns_german.txt"
                                                         : "towns_english.txt";
    const auto& patterns = ed.id == EditionId::French   ? FRENCH_PATTERNS
                           : ed.id == EditionId::German ? GERMAN_PATTERNS
                                                        : ENGLISH_PATTERNS;
    const std::vector<std::string> towns =
        make_towns(read_parts(data / "world" / town_file), ed.league_clubs, rng, used_towns);
    const int home = home_nationality(ed);

    std::vector<ClubDraft> league;
    std::set<std::string> used_names;
    int next = 0;
    for (int d = 0; d < ed.divisions; ++d) {
        const int size = ed.division_sizes[static_cast<std::size_t>(d)];
        for (int k = 0; k < size; ++k) {
            ClubDraft c;
            c.town = towns[static_cast<std::size_t>(next++)];
            for (int tries = 0;; ++tries) {
                c.name = fill(rng.pick(patterns), c.town);
                if (c.name.size() <= 19 && !used_names.count(c.name)) break;
                if (tries > 50) throw std::runtime_error("cannot name a club for " + c.town);
            }
            used_names.insert(c.name);
            c.division = d;
            c.nationality = home;
            // Reputation falls from the division's upper to its lower bound.
            const int hi = ed.reputation_high[static_cast<std::size_t>(d)];
            const int lo = ed.reputation_low[static_cast<std::size_t>(d)];
            c.reputation = hi - (hi - lo) * k / std::max(1, size - 1);
            league.push_back(c);
        }
    }
    // The file lists the league clubs alphabetically, whatever their division.
    std::sort(league.begin(), league.end(), [](const ClubDraft& a, const ClubDraft& b) { return a.name < b.name; });
    // The first season's European entrants must be top-division clubs of the
    // right class: the strongest where the champion stands, and so on.
    {
        std::vector<int> top;
        for (int i = 0; i < ed.league_clubs; ++i)
            if (league[static_cast<std::size_t>(i)].division == 0) top.push_back(i);
        std::stable_sort(top.begin(), top.end(), [&](int a, int b) {
            return league[static_cast<std::size_t>(a)].reputation > league[static_cast<std::size_t>(b)].reputation;
        });
        const EuropeanEntrants e = first_season_entrants(ed);
        const int want[5] = {e.champion, e.cup_winner, e.uefa[0], e.uefa[1], e.uefa[2]};
        for (int k = 0; k < 5; ++k) {
            // Find where the k-th strongest club now stands and swap it in.
            const std::string name = league[static_cast<std::size_t>(top[static_cast<std::size_t>(k)])].name;
            int at = 0;
            while (league[static_cast<std::size_t>(at)].name != name) ++at;
            std::swap(league[static_cast<std::size_t>(at)], league[static_cast<std::size_t>(want[k])]);
        }
    }

    // The European pool: the strongest first, as the draws take the
    // Champions Cup from its start.
    std::vector<ClubDraft> pool;
    {
        struct Country {
            int nationality;
            std::string pattern;
            std::vector<std::string> towns;
        };
        std::vector<Country> countries;
        for (const std::string& line : read_lines(data / "world" / "pool.txt")) {
            const auto f = split(line, '|');
            if (f.size() != 4) throw std::runtime_error("bad pool line: " + line);
            Country c;
            c.nationality = nationality_of_code(f[0]);
            if (c.nationality < 0) throw std::runtime_error("unknown country code " + f[0]);
            c.pattern = f[1];
            NameParts parts;
            for (const auto& a : split(f[2], ',')) parts.starts.push_back(to_game_text(a));
            for (const auto& b : split(f[3], ',')) parts.ends.push_back(to_game_text(b));
            for (const std::string& t : compose_names(parts, 13))
                if (!used_towns.count(t)) c.towns.push_back(t);
            rng.shuffle(c.towns);
            countries.push_back(std::move(c));
        }
        std::size_t round = 0;
        while (static_cast<int>(pool.size()) < EUROPEAN_POOL_CLUBS) {
            bool any = false;
            for (auto& c : countries) {
                if (static_cast<int>(pool.size()) == EUROPEAN_POOL_CLUBS) break;
                if (round >= c.towns.size()) continue;
                ClubDraft d;
                d.town = c.towns[round];
                d.name = fill(c.pattern, d.town);
                if (d.name.size() > 19 || used_names.count(d.name) || used_towns.count(d.town)) continue;
                used_towns.insert(d.town);
                used_names.insert(d.name);
                d.nationality = c.nationality;
                d.pool = true;
                pool.push_back(d);
                any = true;
            }
            if (!any) throw std::runtime_error("too few European pool names");
            ++round;
        }
        for (std::size_t i = 0; i < pool.size(); ++i) {
            // Offsets 0..15 are drawn for the Champions Cup, the next 32 for
            // the Cup Winners Cup, the rest for the UEFA Cup.
            const int k = static_cast<int>(i);
            pool[i].reputation = k < 16 ? 20 - k / 4 : k < 48 ? 17 - (k - 16) / 6 : 14 - (k - 48) / 11;
        }
    }

    // Club records.
    std::vector<ClubDraft> drafts = league;
    drafts.insert(drafts.end(), pool.begin(), pool.end());
    world.clubs.assign(static_cast<std::size_t>(ed.all_clubs), Club{});
    // Managers and players: no two people of the world share a full name, and
    // none bears a well-known real one.
    std::set<std::string> full_names;
    for (int i = 0; i < ed.all_clubs; ++i) {
        const ClubDraft& d = drafts[static_cast<std::size_t>(i)];
        Club& c = world.clubs[static_cast<std::size_t>(i)];
        set_common_club_fields(c, d, ed, rng);
        set_text(c.manager_name, person_name(names, d.nationality, rng, 19, full_names));
        set_text(c.ground_name, ground_name(ed, names, d.nationality, d.pool, rng));
        // Grounds grow with the club: layout 0 the smallest, 5 the largest.
        c.stadium_layout =
            static_cast<uint8_t>(std::clamp((d.reputation - 1) * STADIUM_LAYOUTS / 20, 0, STADIUM_LAYOUTS - 1));
    }
    // Local rivals: about a third of the league clubs share an area with one
    // or two others, mostly of their own division.
    {
        int group = 0;
        for (int d = 0; d < ed.divisions; ++d) {
            std::vector<int> members;
            for (int i = 0; i < ed.league_clubs; ++i)
                if (world.clubs[static_cast<std::size_t>(i)].division == d) members.push_back(i);
            rng.shuffle(members);
            const std::size_t pairs = members.size() / 6;
            for (std::size_t p = 0; p < pairs && group < 127; ++p, ++group) {
                world.clubs[static_cast<std::size_t>(members[2 * p])].rival_group = static_cast<int8_t>(group);
                world.clubs[static_cast<std::size_t>(members[2 * p + 1])].rival_group = static_cast<int8_t>(group);
                if (p % 3 == 0)
                    world.clubs[static_cast<std::size_t>(members[2 * pairs + p])].rival_group =
                        static_cast<int8_t>(group);
            }
        }
    }

    // Players: records 0..27 stay empty; then every club's squad in turn, a
    // few players abroad, and the rest free for youth players and signings.
    world.players.assign(static_cast<std::size_t>(ed.players), Player{});
    int at = FIRST_REAL_PLAYER;
    auto add = [&](const Player& p) {
        if (at >= ed.players) throw std::runtime_error("player table full");
        world.players[static_cast<std::size_t>(at++)] = p;
    };
    for (int i = 0; i < ed.all_clubs; ++i) {
        const ClubDraft& d = drafts[static_cast<std::size_t>(i)];
        const Club& c = world.clubs[static_cast<std::size_t>(i)];
        // Squad quality follows the club's standing.
        const int quality = 30 + d.reputation * 27 / 10;
        std::vector<int> positions;
        if (d.pool) {
            // The first fourteen in the order the pool's match squad takes
            // them: keeper, the formation's lines, then a keeper, a defender
            // and an attacker.
            positions.push_back(POSITION_KEEPER);
            positions.insert(positions.end(), c.defenders, POSITION_DEFENDER);
            positions.insert(positions.end(), c.midfielders, POSITION_MIDFIELDER);
            positions.insert(positions.end(), c.attackers, POSITION_ATTACKER);
            positions.insert(positions.end(), {POSITION_KEEPER, POSITION_DEFENDER, POSITION_ATTACKER});
            while (static_cast<int>(positions.size()) < POOL_SQUAD) positions.push_back(POSITION_MIDFIELDER);
        } else {
            // Bigger squads in the higher divisions: 22..24 at the top,
            // 17..19 at the bottom.
            const int size =
                std::clamp(24 - d.division * 5 / std::max(1, ed.divisions - 1) - rng.below(3), 16, SQUAD_MAX);
            positions.assign(static_cast<std::size_t>(size >= 22 ? 3 : 2), POSITION_KEEPER);
            const int outfield = size - static_cast<int>(positions.size());
            const int defenders = outfield * 35 / 100 + rng.below(2);
            const int attackers = outfield * 25 / 100;
            positions.insert(positions.end(), static_cast<std::size_t>(defenders), POSITION_DEFENDER);
            positions.insert(positions.end(), static_cast<std::size_t>(outfield - defenders - attackers),
                             POSITION_MIDFIELDER);
            positions.insert(positions.end(), static_cast<std::size_t>(attackers), POSITION_ATTACKER);
        }
        for (std::size_t k = 0; k < positions.size(); ++k) {
            // The first choices are a little better than the reserves.
            const int q = quality + (k < 14 ? 3 : -4) + rng.between(-6, 6);
            add(make_player(i + 1, positions[k], q, draw_nationality(ed, d.nationality, d.pool, rng),
                            d.pool ? 0 : d.division, names, full_names, rng));
        }
    }
    for (int k = 0; k < PLAYERS_ABROAD; ++k) {
        const int nationality = draw_nationality(ed, home, false, rng);
        add(make_player(-1, rng.below(4), rng.between(55, 85), nationality, 0, names, full_names, rng));
    }
}

}  // namespace vlm2::datakit
