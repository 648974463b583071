// The staff pool (coach.dat) and the advertisers (advert.dat).
#include <algorithm>
#include <set>
#include <stdexcept>

#include "common/fixed_text.h"
#include "world_kit.h"

namespace vlm2::datakit {

namespace {

constexpr int STAFF_BAND = 65;
constexpr int PHYSIOS_PER_BAND = 6;
constexpr int SCOUTS_PER_BAND = 11;
constexpr int STAFF_SCOUT = 12;
constexpr int STAFF_PHYSIO = 13;
// Weekly wages the staff expect by rating: average, good, superb.
constexpr int STAFF_WAGES[3] = {140, 300, 450};
// Coaches' specialities: a skill 1..10 (not inspiration, which is no
// coach's trade) or 11, a general coach.
constexpr int COACH_SPECIALITIES[] = {1, 2, 3, 4, 5, 6, 7, 8, 10, 11};

}  // namespace

void build_staff(const EditionSettings& ed, const std::filesystem::path& data, World& world) {
    KitRandom rng(0x57AFF000u + static_cast<uint32_t>(ed.letter));
    const NameSource names(data);
    const int home = home_nationality(ed);
    // Distinct names of at most 8 characters: the country's surnames first,
    // then other countries', then initial and surname.
    std::vector<std::string> pool;
    std::set<std::string> seen;
    auto take = [&](const std::string& n) {
        if (n.size() <= 8 && seen.insert(n).second) pool.push_back(n);
    };
    std::vector<std::string> home_names = names.for_nationality(home).surnames;
    rng.shuffle(home_names);
    for (const auto& n : home_names) take(n);
    for (int other : {1, 5, 6, 7, 39, 28, 56, 52})
        for (const auto& n : names.for_nationality(other).surnames) take(n);
    for (char initial = 'A'; initial <= 'Z' && static_cast<int>(pool.size()) < STAFF_RECORDS; ++initial)
        for (const auto& n : home_names)
            if (static_cast<int>(pool.size()) < STAFF_RECORDS) take(std::string(1, initial) + "." + n);
    if (static_cast<int>(pool.size()) < STAFF_RECORDS) throw std::runtime_error("too few staff names");
    rng.shuffle(pool);

    world.staff.assign(STAFF_RECORDS, StaffMember{});
    for (int band = 0; band < 3; ++band) {
        for (int k = 0; k < STAFF_BAND; ++k) {
            StaffMember& s = world.staff[static_cast<std::size_t>(band * STAFF_BAND + k)];
            set_text(s.name, pool[static_cast<std::size_t>(band * STAFF_BAND + k)]);
            if (k < PHYSIOS_PER_BAND)
                s.speciality = STAFF_PHYSIO;
            else if (k < PHYSIOS_PER_BAND + SCOUTS_PER_BAND)
                s.speciality = STAFF_SCOUT;
            else
                s.speciality = static_cast<uint8_t>(COACH_SPECIALITIES[(k - PHYSIOS_PER_BAND - SCOUTS_PER_BAND) % 10]);
            // Each band is better than the one before; within a band most
            // share its rating and a few stand a step apart.
            int rating = band;
            const int r = rng.below(10);
            if (r == 0 && rating > 0)
                --rating;
            else if (r == 9 && rating < 2)
                ++rating;
            s.rating = static_cast<uint8_t>(rating);
            s.age = static_cast<uint8_t>(rng.between(32, 60));
            s.wage = STAFF_WAGES[rating] * rng.between(90, 115) / 100;
            s.employer = 255;
            s.morale = static_cast<uint8_t>(rng.between(50, 99));
            s.contract_weeks = rng.between(1, 3) * 52;
        }
    }
}

void build_advertisers(const EditionSettings& ed, const std::filesystem::path& data, World& world) {
    KitRandom rng(0xAD000000u + static_cast<uint32_t>(ed.letter));
    // Companies of the edition's country: a made-up firm's name and its trade.
    const char* file = ed.id == EditionId::French   ? "companies_french.txt"
                       : ed.id == EditionId::German ? "companies_german.txt"
                                                    : "companies_english.txt";
    const NameParts parts = read_parts(data / "world" / file);
    if (parts.trades.empty()) throw std::runtime_error(std::string(file) + " lacks its trades");
    std::vector<std::string> firms = compose_names(parts, 10);
    rng.shuffle(firms);
    std::vector<std::string> names;
    for (const std::string& firm : firms) {
        // Each firm once, in one of the trades that leave it room.
        for (int tries = 0; tries < 8; ++tries) {
            std::string trade = rng.pick(parts.trades);
            const auto at = trade.find('%');
            if (at == std::string::npos) throw std::runtime_error(std::string(file) + ": a trade without '%'");
            trade.replace(at, 1, firm);
            if (trade.size() <= 13) {
                names.push_back(trade);
                break;
            }
        }
        if (static_cast<int>(names.size()) == ADVERTISER_RECORDS) break;
    }
    if (static_cast<int>(names.size()) < ADVERTISER_RECORDS) throw std::runtime_error("too few company names");

    world.advertisers.assign(ADVERTISER_RECORDS, Advertiser{});
    for (int i = 0; i < ADVERTISER_RECORDS; ++i) {
        Advertiser& a = world.advertisers[static_cast<std::size_t>(i)];
        set_text(a.name, names[static_cast<std::size_t>(i)]);
        // The richest first: from about 2,000 a board a week down to about
        // 100. A full ground of 24 boards then earns a top club about a sixth
        // of its wage bill, and the int16 field has room for many seasons of
        // rises.
        const int base = 2000 - i * 19;
        for (int m = 0; m < MANAGER_SLOTS; ++m) {
            a.weekly_amount[m] = static_cast<int16_t>(std::max(100, base * rng.between(98, 102) / 100) / 10 * 10);
            a.period[m] = static_cast<uint8_t>(rng.between(2, 10) * 5);
            a.boards_wanted[m] = static_cast<uint8_t>(rng.between(1, 3 + (ADVERTISER_RECORDS - i) / 30));
            a.holding[m] = 0;
            a.candidate[m] = 0;
        }
    }
}

}  // namespace vlm2::datakit
