// The data kit's reader of the authored messages: headers, text joining,
// edition selection, the argument check and the game.txt layout, on small
// sources written here.
#include "message_source.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace vlm2::datakit {
namespace {

// Feeds small literal sources through parse_message_source and select_edition and checks what
// comes out, ending with the bytes that lay_out_game_text makes of a selection. Parsing reports
// faults of form, such as a bad header; misfitting arguments, duplicate numbers and text over the
// limits are reported by the later selection. A selection reaches its entries through pointers, so
// the Parsed it was made from is kept alive while it is used.
struct Parsed {
    std::vector<MessageEntry> entries;
    std::vector<std::string> errors;
};

Parsed parse(const std::string& source) {
    Parsed p;
    p.entries.reserve(16);
    parse_message_source(source, "test.txt", p.entries, p.errors);
    return p;
}

TEST(MessageSource, HeadersTextsAndComments) {
    const Parsed p = parse(
        "# a comment\n"
        "@7 tn : a story; club, number\n"
        "\n"
        "^T won ^n\n"
        "# not part of the text\n"
        "second line  \n"
        "\n"
        "@8/fg - : French and German only\n"
        "Bonjour\n");
    // front() runs only when the assertion fails, so it is not called on an empty vector.
    ASSERT_TRUE(p.errors.empty()) << p.errors.front();
    ASSERT_EQ(p.entries.size(), 2u);
    EXPECT_EQ(p.entries[0].number, 7);
    EXPECT_EQ(p.entries[0].arguments, "tn");
    // The comment line between the two lines of text vanishes, the trailing spaces and the blank
    // line before the next header are cut, and the rest is joined by one newline.
    EXPECT_EQ(p.entries[0].text, "^T won ^n\nsecond line");
    EXPECT_EQ(p.entries[1].editions, "fg");
    EXPECT_EQ(p.entries[1].arguments, "");
}

TEST(MessageSource, MalformedHeadersAreRefused) {
    const char* bad[] = {
        "@12 t\nno note\n",            // no " : "
        "@x1 t : bad number\ntext\n",  // not a number
        "@3/h t : bad edition\ntext\n",
        "@4 t q : two words of codes\ntext\n",
        "@5 ty : y takes no argument\ntext\n",
        "stray text before any entry\n",
    };
    for (const char* source : bad) EXPECT_FALSE(parse(source).errors.empty()) << source;
}

TEST(MessageSource, ArgumentsMustFitTheText) {
    struct Case {
        const char* source;
        bool fits;
    } cases[] = {
        {"@1 tn : x\n^t and ^n\n", true},
        {"@1 tnp : x\n^g, ^f\n", true},            // ground and ordinal print the same
                                                   // values; p left unused
        {"@1 tn : x\n^n and ^t\n", false},         // order swapped
        {"@1 t : x\n^t beat ^t\n", false},         // one argument used twice
        {"@1 - : x\n^y said ^- nothing\n", true},  // codes without arguments
        {"@1 jp : x\n^p and ^j\n", true},
        {"@1 d : x\n^e\n", true},
        {"@1 $ : x\n^n\n", false},
    };
    for (const Case& c : cases) {
        Parsed p = parse(c.source);
        // The source has to parse first, so that an error below can come only from select_edition.
        ASSERT_TRUE(p.errors.empty()) << c.source;
        std::vector<std::string> errors;
        select_edition(p.entries, 'e', errors);
        EXPECT_EQ(errors.empty(), c.fits) << c.source;
    }
}

TEST(MessageSource, EditionsPickTheirOwnEntriesAndNumbersAreUnique) {
    Parsed p = parse("@1/e - : x\nEnglish\n@1/fg - : x\nOther\n@2 - : x\nAll\n");
    std::vector<std::string> errors;
    const auto e = select_edition(p.entries, 'e', errors);
    const auto g = select_edition(p.entries, 'g', errors);
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(e.at(1)->text, "English");
    EXPECT_EQ(g.at(1)->text, "Other");
    EXPECT_EQ(g.at(2)->text, "All");

    // Number 1 is given once for all editions and once for e, so edition e would get two entries
    // for it.
    Parsed twice = parse("@1 - : x\nOne\n@1/e - : x\nAgain\n");
    select_edition(twice.entries, 'e', errors);
    EXPECT_FALSE(errors.empty());
}

TEST(MessageSource, RawTextAndBytesAreLimited) {
    std::vector<std::string> errors;
    Parsed long_one = parse("@1 - : x\n" + std::string(999, 'a') + "\n");
    select_edition(long_one.entries, 'e', errors);
    EXPECT_TRUE(errors.empty()) << "999 bytes and the NUL fill the 1,000-byte area exactly";
    Parsed too_long = parse("@1 - : x\n" + std::string(1000, 'a') + "\n");
    select_edition(too_long.entries, 'e', errors);
    EXPECT_EQ(errors.size(), 1u);
    Parsed accented = parse("@1 - : x\nCaf\xc3\xa9\n");
    select_edition(accented.entries, 'e', errors);
    // The three selections share one list, so 2 is the error of the 1,000-byte text plus one for
    // the accented letter, whose two bytes lie above 0x7F.
    EXPECT_EQ(errors.size(), 2u);
}

TEST(MessageSource, LayoutHasTheOffsetTableThenNulEndedTexts) {
    Parsed p = parse("@0 - : x\nAB\n@2 - : x\nC\n");
    std::vector<std::string> errors;
    const std::vector<uint8_t> file = lay_out_game_text(select_edition(p.entries, 'e', errors));
    auto at = [&](size_t i) {
        uint32_t v;
        std::memcpy(&v, file.data() + 4 * i, 4);
        return v;
    };
    // Messages 0..2 and the end entry: 16 bytes of table, then "AB\0", "\0", "C\0".
    ASSERT_EQ(file.size(), 16u + 3 + 1 + 2);
    EXPECT_EQ(at(0), 16u);
    EXPECT_EQ(at(1), 19u);
    EXPECT_EQ(at(2), 20u);
    // The end entry equals the file's size, so neighbouring offsets give a message's length with
    // its NUL: message 1, which has no entry, takes 20 - 19 = 1 byte.
    EXPECT_EQ(at(3), 22u);
    // The length 6 is passed because a plain literal would be cut at its first NUL.
    EXPECT_EQ(std::string(file.begin() + 16, file.end()), std::string("AB\0\0C\0", 6));
}

}  // namespace
}  // namespace vlm2::datakit
