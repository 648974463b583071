// The invented names of the world's data: the rules a name keeps, and every
// name the data kit generated for this edition checked against them - names
// distinct, pronounceable, fitting their fields, German spelt one way, none
// a well-known real person's however accented - and
// the kit's sample of names for reading them over.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "common/fixed_text.h"
#include "editions/edition.h"
#include "name_rules.h"
#include "records/club_records.h"
#include "records/manager_slot.h"
#include "records/nationalities.h"
#include "records/world.h"
#include "setup/file_access.h"
#include "setup/load_file.h"
#include "setup/world_loading.h"

namespace vlm2 {
namespace {

namespace fs = std::filesystem;
using datakit::drawable_text;
using datakit::folded_name;
using datakit::german_spelling_fault;
using datakit::known_person_fault;
using datakit::pronunciation_fault;

// Holds an edition's generated names to the datakit name rules. Fixed examples first pin down the
// rule functions themselves, then the fixture loads the generated world and its tests read the
// global club, player, staff and advertiser records against the same rules. The last two tests
// need no loaded world: one looks at the source name lists, the other runs the datakit tool and
// counts the lines it prints. The build directory comes from VLM2_BUILD_DIR, or is the current
// directory when that is unset.
fs::path env_dir(const char* name) {
    const char* dir = std::getenv(name);
    return fs::path(dir ? dir : ".");
}
fs::path game_dir() { return env_dir("VLM2_BUILD_DIR") / "game" / std::string(1, EDITION_LETTER); }
fs::path source_data_dir() { return fs::path(VLM2_SOURCE_ROOT) / "data"; }

TEST(NameRules, RejectTheMachineMadeAndAcceptPlainNames) {
    struct Case {
        const char* name;
        bool fine;
    };
    const Case cases[] = {
        {"Villeville", false},  // one syllable twice
        {"Villeelle", false},   // "lle" twice
        {"Kawakawa", false},
        {"Pellillon", false},    // a doubled letter twice
        {"Brandtstedt", false},  // n, d, t, s ... four consonants
        {"Mülllheim", false},
        {"Beauieu", false},   // four vowels
        {"Bergel 2", false},  // no letter
        {"", false},
        {"Schwarzbach", true},  // "sch" is one sound
        {"Hirschfeld", true},
        {"Ambelbury", true},
        {"Saint-Aurelmont", true},
        {"van der Kampman", true},
        {"Gr\x81nler-Stadion", true},
        {"Olympique Fauvon", true},
    };
    // The rule functions return the fault as text and an empty string for a good name, so `fine`
    // is compared with empty().
    for (const Case& c : cases) EXPECT_EQ(pronunciation_fault(c.name).empty(), c.fine) << c.name;
}

TEST(NameRules, GermanUmlautsAreLettersOfTheCodePage) {
    EXPECT_FALSE(german_spelling_fault("Gruenau").empty());
    EXPECT_FALSE(german_spelling_fault("SV Moersdorf").empty());
    EXPECT_FALSE(german_spelling_fault("Kraemer").empty());
    EXPECT_FALSE(german_spelling_fault("Mueller").empty());
    EXPECT_TRUE(german_spelling_fault("Gr\x81nau").empty());
    // A letter pair alone is no fault: the "ae" of Michael and the "ue" of Manuel and Hagbauer are
    // not umlauts written out, unlike those in Kraemer and Mueller.
    EXPECT_TRUE(german_spelling_fault("Michael").empty());
    EXPECT_TRUE(german_spelling_fault("Manuel").empty());
    EXPECT_TRUE(german_spelling_fault("Hagbauer").empty());
    EXPECT_TRUE(drawable_text("Gr\x81nau"));
    EXPECT_FALSE(drawable_text("Gr\xFFnau"));
    // One letter changes length between the two encodings: ü is the single byte 0x81 in game text
    // and the two bytes C3 BC in UTF-8.
    EXPECT_EQ(datakit::game_text_to_utf8("M\x81hl"), "M\xC3\xBChl");
    EXPECT_EQ(datakit::utf8_to_game_text("M\xC3\xBChl"), "M\x81hl");
    EXPECT_EQ(datakit::utf8_to_game_text("\xC3\xB1"), "");  // no such letter in the fonts
}

TEST(NameRules, WellKnownPeopleAreRefusedHoweverTheirNamesAreAccented) {
    struct Case {
        const char* name;
        bool refused;
    };
    // Sharing a first name or most of a surname with a refused name is not enough, as the last
    // three rows show.
    const Case cases[] = {
        {"J\x81rgen Kohler", true},     // the footballer as he writes his name
        {"J\x81rgen K\x94hler", true},  // with an umlaut he does not have
        {"Jurgen Kohler", true},
        {"JURGEN KOHLER", true},
        {"Karl Heinz Riedle", true},  // a blank for his hyphen
        {"Uli Hoeness", true},        // the sharp s spelt out
        {"J\x81rgen K\x94hlbauer", false},
        {"J\x81rgen Kohl", false},
        {"Andreas K\x94hler", false},
    };
    for (const Case& c : cases) EXPECT_EQ(known_person_fault(c.name).empty(), !c.refused) << c.name;
    // Folding lowers the case, drops the umlaut, spells the sharp s (0xE1) as "ss" and turns the
    // hyphen into a blank. The "e" is written \x65 because a plain "e" after \xE1 would be read as
    // another digit of the escape.
    EXPECT_EQ(folded_name("M\x81ller-Stra\xE1\x65"), "muller strasse");
    EXPECT_EQ(folded_name("C\x82\x64ric"), "cedric");
}

class WorldNames : public ::testing::Test {
protected:
    // The opener goes in before load_world so that the world is read from the game directory, and
    // it stays for the test body, which may load more files. Without generated data the assertion
    // ends SetUp early and the test body is not run.
    void SetUp() override {
        ASSERT_TRUE(fs::exists(game_dir() / std::string(EDITION.club_file))) << "no generated data in " << game_dir();
        opener_ = std::make_unique<ScopedFileOpener>(directory_opener(game_dir()));
        reset_world();
        load_world();
    }
    // Runs even when SetUp stopped early; resetting an empty opener_ does nothing.
    void TearDown() override {
        reset_world();
        opener_.reset();
    }

    // A name of the game's data: drawable, within its field, read as a name.
    static void expect_name(std::string_view name, std::size_t longest, bool german) {
        EXPECT_FALSE(name.empty());
        // Sizes are in bytes, which are letters here because game text has one byte a letter.
        EXPECT_LE(name.size(), longest) << name;
        EXPECT_TRUE(drawable_text(name)) << name;
        // Compared with "" instead of tested for emptiness, so that a failure prints which fault
        // was found.
        EXPECT_EQ(pronunciation_fault(name), "") << name;
        if (german) {
            EXPECT_EQ(german_spelling_fault(name), "") << name;
        }
    }
    // The nationality is used as an index unchecked, so it must lie within NATIONALITY_TABLE.
    // Austrians are held to German spelling too, whatever the edition.
    static bool german_person(int nationality) {
        const std::string_view code = NATIONALITY_TABLE[static_cast<std::size_t>(nationality)].code;
        return code == "GER" || code == "AUT";
    }
    std::unique_ptr<ScopedFileOpener> opener_;
};

TEST_F(WorldNames, ClubsTownsAndGroundsAreDistinctAndReadAsNames) {
    const bool german = EDITION.id == EditionId::German;
    std::set<std::string> names, towns;
    for (int i = 0; i < ALL_CLUBS; ++i) {
        const Club& c = clubs[static_cast<std::size_t>(i)];
        SCOPED_TRACE("club " + std::to_string(i));
        const std::string name(text_of(c.name)), town(text_of(c.third_name));
        // insert().second is false when the name is already in the set, which is how a repeat
        // shows up.
        EXPECT_TRUE(names.insert(name).second) << name << " twice";
        EXPECT_TRUE(towns.insert(town).second) << town << " twice";
        EXPECT_NE(name.find(town), std::string::npos) << name << " is not named for its town";
        EXPECT_TRUE(drawable_text(name)) << name;
        EXPECT_LE(name.size(), 19u);
        // League clubs fill the first LEAGUE_CLUBS records. Only they are held to German spelling,
        // and only in the German edition.
        const bool league = i < LEAGUE_CLUBS;
        expect_name(town, 16, german && league);
        expect_name(text_of(c.ground_name), 18, german && league);
        if (german && league) {
            EXPECT_EQ(german_spelling_fault(name), "") << name;
        }
    }
}

TEST_F(WorldNames, NoTwoPeopleShareAFullNameAndSurnamesReadAsNames) {
    // Full names by their folded form: "M\x81ller" and "Muller" are one name.
    std::map<std::string, int> people;
    for (int i = 0; i < ALL_CLUBS; ++i) {
        const std::string manager(text_of(clubs[static_cast<std::size_t>(i)].manager_name));
        EXPECT_LE(manager.size(), 19u);
        EXPECT_TRUE(drawable_text(manager)) << manager;
        EXPECT_EQ(known_person_fault(manager), "");
        // Managers and players are counted in one map, so a player who shares a manager's name
        // fails as well.
        ++people[folded_name(manager)];
    }
    int named = 0;
    for (const Player& p : players()) {
        // Club numbers in a player's record start at 1, so 0 means no club and the record is
        // passed over.
        if (p.club == 0) continue;
        ++named;
        const std::string_view first = text_of(p.first_name), last = text_of(p.surname);
        EXPECT_TRUE(drawable_text(first)) << first;
        expect_name(last, 13, german_person(p.nationality));
        if (german_person(p.nationality)) {
            EXPECT_EQ(german_spelling_fault(first), "") << first;
        }
        const std::string full = std::string(first) + " " + std::string(last);
        EXPECT_EQ(known_person_fault(full), "");
        ++people[folded_name(full)];
    }
    // Keeps the test from passing on an empty world, where the loop above would check nobody.
    EXPECT_GT(named, 1000);
    for (const auto& [name, count] : people) EXPECT_EQ(count, 1) << name << " is borne by " << count << " people";
}

TEST_F(WorldNames, StaffAndCompaniesReadAsNames) {
    const bool german = EDITION.id == EditionId::German;
    // The first manager's staff pool serves only as room to load the file into; TearDown resets
    // the world afterwards.
    StaffMember* pool = manager_slots[0].staff_pool;
    // A short read ends the test here, before half-filled records are taken for names.
    ASSERT_EQ(load_file("coach.dat", std::as_writable_bytes(std::span(pool, STAFF_POOL))),
              sizeof(StaffMember) * STAFF_POOL);
    // Staff come of every country (a Dutch "-broek" is no German umlaut).
    for (int i = 0; i < STAFF_POOL; ++i) expect_name(text_of(pool[i].name), 8, false);
    ASSERT_EQ(load_file_into("advert.dat", std::span(advertisers)), sizeof(Advertiser) * ADVERTISERS);
    std::set<std::string> firms;
    for (const Advertiser& a : advertisers) {
        expect_name(text_of(a.name), 13, german);
        // Each firm once, whatever its trade.
        const std::string name(text_of(a.name));
        const std::size_t space = name.find(' ');
        // The firm is the first word, unless that word is one of the French trades, which stand in
        // front: then it is all that follows the blank. With no blank, find gives npos and either
        // branch yields the whole name, since npos + 1 wraps to 0.
        const std::string firm = name.substr(0, space) == "Banque" || name.substr(0, space) == "Caf\x82s" ||
                                         name.substr(0, space) == "Jouets" || name.substr(0, space) == "Eaux" ||
                                         name.substr(0, space) == "Bi\x8Ares"
                                     ? name.substr(space + 1)
                                     : name.substr(0, space);
        EXPECT_TRUE(firms.insert(firm).second) << firm << " twice";
    }
}

TEST(WorldNameSources, HoldFirstNamesAndNamePartsOnly) {
    const fs::path names = source_data_dir() / "world" / "names";
    ASSERT_TRUE(fs::is_directory(names)) << names;
    std::set<std::string> firsts, parts;
    for (const auto& item : fs::directory_iterator(names)) {
        const std::string stem = item.path().stem().string(), ext = item.path().extension().string();
        EXPECT_TRUE(ext == ".first" || ext == ".parts")
            << item.path().filename() << " is no list of first names or parts";
        (ext == ".first" ? firsts : parts).insert(stem);
    }
    // The sets hold file names without extension, so a group with only one of its two lists makes
    // them differ.
    EXPECT_EQ(firsts, parts) << "every group has first names and surname parts";
}

TEST(WorldNameSample, PrintsFiftyPlayersTwentyClubsAndTenCompanies) {
    const fs::path tool = env_dir("VLM2_BUILD_DIR") / "bin" / "datakit";
    ASSERT_TRUE(fs::exists(tool)) << tool;
    // The paths are in single quotes because popen hands the command to a shell, which would split
    // them at blanks.
    const std::string command = "'" + tool.string() + "' --sample " + std::string(1, EDITION_LETTER) + " --data '" +
                                source_data_dir().string() + "'";
    // The deleter closes the pipe on every way out, a failed assertion included.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    ASSERT_TRUE(pipe);
    std::vector<std::string> headings;
    std::map<std::string, int> rows;
    char line[512];
    while (std::fgets(line, sizeof line, pipe.get())) {
        const std::string l(line);
        // A line starting with "== " opens a section, and each later line counts as a row of the
        // latest one. Lines before the first heading are not counted, but a blank line within a
        // section would be.
        if (l.rfind("== ", 0) == 0)
            headings.push_back(l);
        else if (!headings.empty())
            ++rows[headings.back()];
        EXPECT_EQ(l.find('?'), std::string::npos) << "a letter lost on the way to UTF-8: " << l;
    }
    // Must be fatal, because the checks below index three headings. They also fix the order:
    // players, clubs, companies.
    ASSERT_EQ(headings.size(), 3u);
    EXPECT_EQ(rows[headings[0]], 50);
    EXPECT_EQ(rows[headings[1]], 20);
    EXPECT_EQ(rows[headings[2]], 10);
}

}  // namespace
}  // namespace vlm2
