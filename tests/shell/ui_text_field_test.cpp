// Scripted typing into the text field: free text and digits, Enter, Esc
// after deletions, Backspace, the cursor keys, a full field, a buffer smaller
// than the maximum, the click handler, the navigation bar, and a headless
// script that runs out inside the field.
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "shell/dos/fonts.h"
#include "shell/toolkit/nav_bar.h"
#include "shell/toolkit/text.h"
#include "shell/toolkit/text_field.h"
#include "shell_fixture.h"

namespace vlm2::test {
namespace {

// A navigation bar that counts what it is offered and acts on one code.
class CountingNavigation final : public TextFieldNavigation {
public:
    explicit CountingNavigation(int32_t acts_on) : acts_on_(acts_on) {}
    bool offer(int32_t code) override {
        ++offered;
        return acts_on_ < 0 || code == acts_on_;
    }
    int offered = 0;

private:
    int32_t acts_on_;  // -1: every code
};

class UiTextFieldTest : public ShellTest {
protected:
    // The commands a line each, two hundredths apart (Shift is read as it
    // stands when the key is polled, so it is held around its key).
    void begin(const std::string& keys) {
        std::string script = "wait 30\n";
        for (std::size_t pos = 0; pos < keys.size();) {
            const std::size_t end = std::min(keys.find('\n', pos), keys.size());
            script += keys.substr(pos, end - pos) + "\nwait 2\n";
            pos = end + 1;
        }
        start({.script = script});
        ASSERT_EQ(start_up(), 0);
        ASSERT_EQ(load_fonts(), nullptr);
        select_font(&newfont);
        set_draw_target(0);
        set_clip_rect(0, 0, SCREEN_W - 1, SCREEN_H - 1);
        set_colour(48);
    }
    uint8_t at(int x, int y) const { return screen_buffer(0)[y * SCREEN_W + x]; }
};

struct TypingCase {
    const char* name;
    const char* initial;
    int type;
    int32_t max_length;
    const char* keys;
    const char* expected;
    bool enter;
    bool esc;
};

TEST_F(UiTextFieldTest, ScriptedTypingGivesTheTextsAndFlags) {
    const TypingCase cases[] = {
        {"free text", "", TEXT_FIELD_ANY, 20, "down lshift\nkey h\nup lshift\ntype ello 1\nkey enter\n", "Hello 1",
         true, false},
        {"capitals typed in one go", "", TEXT_FIELD_ANY, 20, "type Partie Un\nkey enter\n", "Partie Un", true, false},
        {"digits only", "", TEXT_FIELD_DIGITS, 6, "type a1b2 3\nkey enter\n", "123", true, false},
        {"a lone zero is emptied", "0", TEXT_FIELD_DIGITS, 6, "type 5\nkey enter\n", "5", true, false},
        {"full digits end as Enter", "", TEXT_FIELD_DIGITS_FULL, 2, "type 12\n", "12", true, false},
        {"Esc after deletions", "Rovers", TEXT_FIELD_ANY, 20, "key backspace\nkey backspace\ntype x\nkey esc\n",
         "Rovers", false, true},
        {"backspace", "Rovers", TEXT_FIELD_ANY, 20, "key backspace\nkey backspace\nkey enter\n", "Rove", true, false},
        {"a full field takes no more", "", TEXT_FIELD_ANY, 4, "type abcdef\nkey enter\n", "abcd", true, false},
        {"cursor keys", "abc", TEXT_FIELD_ANY, 20, "key left\nkey left\ntype x\nkey right\nkey backspace\nkey enter\n",
         "axc", true, false},
        {"shift+left goes to the start", "abc", TEXT_FIELD_ANY, 20,
         "down lshift\nkey left\nup lshift\ntype z\ndown rshift\nkey right\nup rshift\ntype y\nkey enter\n", "zabcy",
         true, false},
        {"backspace at the start does nothing", "ab", TEXT_FIELD_ANY, 20,
         "down lshift\nkey left\nup lshift\nkey backspace\nkey enter\n", "ab", true, false},
        {"Esc at once after a deletion", "Rovers", TEXT_FIELD_ANY, 20, "key backspace\nkey esc\n", "Rovers", false,
         true},
    };
    for (const TypingCase& c : cases) {
        SCOPED_TRACE(c.name);
        begin(c.keys);
        std::array<char, 32> text{};
        std::strcpy(text.data(), c.initial);
        EXPECT_EQ(edit_text_field(text, c.max_length, 100, 100, 300, 120, 30, c.type, nullptr, false), 0);
        EXPECT_STREQ(text.data(), c.expected);
        EXPECT_EQ(text_field_flags().enter, c.enter);
        EXPECT_EQ(text_field_flags().esc, c.esc);
        EXPECT_FALSE(text_field_flags().navigation);
        TearDown();
        ShellTest::SetUp();
    }
}

TEST_F(UiTextFieldTest, TheTextNeverOutgrowsItsBuffer) {
    begin("type abcdefgh\nkey enter\n");
    std::array<char, 6> text{};
    text.fill('#');
    text[0] = '\0';
    // The field sees a 4-byte buffer inside a larger one: at most 3 characters.
    edit_text_field(std::span<char>(text.data(), 4), 20, 100, 100, 300, 120, 30, TEXT_FIELD_ANY, nullptr, false);
    EXPECT_STREQ(text.data(), "abc");
    EXPECT_EQ(text[4], '#');
    EXPECT_EQ(text[5], '#');
}

TEST_F(UiTextFieldTest, TheFinishedFieldShowsTheTextWithoutTheCursor) {
    begin("type Ab\nkey enter\n");
    std::array<char, 16> text{};
    edit_text_field(text, 10, 100, 100, 300, 120, 30, TEXT_FIELD_ANY, nullptr, false);
    int ink = 0;
    for (int y = 100; y <= 120; ++y)
        for (int x = 100; x <= 300; ++x) {
            ASSERT_NE(at(x, y), 30) << x << "," << y;
            ink += at(x, y) == 48;
        }
    EXPECT_GT(ink, 0);
}

TEST_F(UiTextFieldTest, AClickTheHandlerTakesEndsTheFieldWithResultOne) {
    begin("type ab\nmove 10 10\nclick left\n");
    static std::string seen;
    seen.clear();
    std::array<char, 16> text{};
    const auto handler = +[](const char* t) {
        seen = t;
        return true;
    };
    EXPECT_EQ(edit_text_field(text, 10, 100, 100, 300, 120, 30, TEXT_FIELD_ANY, handler, false), 1);
    EXPECT_EQ(seen, "ab");
    EXPECT_STREQ(text.data(), "ab");
    EXPECT_TRUE(text_field_flags().enter);
}

TEST_F(UiTextFieldTest, TheNavigationBarTakesFunctionKeysOnlyWhenAsked) {
    {
        CountingNavigation bar(1500);
        ScopedSeam<TextFieldNavigation> installed(text_field_navigation_seam, bar);
        begin("type ab\nkey alt+f1\n");
        std::array<char, 16> text{};
        EXPECT_EQ(edit_text_field(text, 10, 100, 100, 300, 120, 30, TEXT_FIELD_ANY, nullptr, true), 1);
        EXPECT_TRUE(text_field_flags().navigation);
        EXPECT_TRUE(text_field_flags().enter);
        EXPECT_STREQ(text.data(), "ab");
        EXPECT_GE(bar.offered, 1);
    }
    TearDown();
    ShellTest::SetUp();
    CountingNavigation bar(-1);
    ScopedSeam<TextFieldNavigation> installed(text_field_navigation_seam, bar);
    begin("key alt+f1\ntype c\nkey enter\n");
    std::array<char, 16> text{};
    EXPECT_EQ(edit_text_field(text, 10, 100, 100, 300, 120, 30, TEXT_FIELD_ANY, nullptr, false), 0);
    EXPECT_EQ(bar.offered, 0);
    EXPECT_STREQ(text.data(), "c");
    EXPECT_FALSE(text_field_flags().navigation);
}

// While the field waits for a key, the navigation bar is offered "no input"
// too, so that its tooltip follows the pointer onto an icon.
TEST_F(UiTextFieldTest, TheNavigationBarsTooltipFollowsThePointerWhileTheFieldWaits) {
    const int position = 5;
    begin("wait 20\nmove " + std::to_string(nav_icon_x(position) + 10) + " 30\nwait 20\nkey enter\n");
    // The bar's record of the tooltip it drew (its titles come from the game text).
    std::vector<int32_t> shown;
    class Watching final : public TextFieldNavigation {
    public:
        explicit Watching(std::vector<int32_t>& shown) : shown_(shown) {}
        bool offer(int32_t code) override {
            const bool acted = nav_bar_navigation().offer(code);
            if (shown_.empty() || shown_.back() != nav_bar_state().tooltip_shown)
                shown_.push_back(nav_bar_state().tooltip_shown);
            return acted;
        }

    private:
        std::vector<int32_t>& shown_;
    } watching(shown);
    ScopedSeam<TextFieldNavigation> installed(text_field_navigation_seam, watching);
    std::array<char, 16> text{};
    EXPECT_EQ(edit_text_field(text, 10, 100, 100, 300, 120, 30, TEXT_FIELD_ANY, nullptr, true), 0);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), NAV_ICONS_BY_POSITION[position - 1].id);
}

}  // namespace
}  // namespace vlm2::test
