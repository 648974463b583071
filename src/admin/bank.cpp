// The bank and its money dialogs (see bank.h).
#include "admin/bank.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <span>
#include <string_view>

#include "admin/accounts_screens.h"
#include "club/game_text.h"
#include "club/valuation.h"
#include "records/calendar.h"
#include "records/ledger.h"
#include "records/manager_slot.h"
#include "records/number_text.h"
#include "records/random.h"
#include "season/bank_account.h"
#include "season/weekly_update.h"
#include "setup/load_file.h"
#include "setup/world_loading.h"
#include "shell/dos/fonts.h"
#include "shell/dos/input.h"
#include "shell/dos/palette.h"
#include "shell/dos/pointer.h"
#include "shell/dos/screen.h"
#include "shell/dos/sound.h"
#include "shell/dos/sprites.h"
#include "shell/dos/startup.h"
#include "shell/toolkit/desk_state.h"
#include "shell/toolkit/layout.h"
#include "shell/toolkit/nav_bar.h"
#include "shell/toolkit/number_entry.h"
#include "shell/toolkit/room_art.h"
#include "shell/toolkit/rooms.h"
#include "shell/toolkit/screen_codes.h"
#include "shell/toolkit/text.h"
#include "shell/toolkit/text_field.h"
#include "shell/toolkit/widgets.h"

namespace vlm2 {

namespace {

// Runs the bank room: it shows the balances, waits for a hot area, and opens the loan, overdraft
// or transfer dialog or leaves for the accounts. bank_setup has to come before bank_loop, since it
// loads the art and picks the greeting and the manner of speech. The dialogs share one
// DialogState, made new whenever one opens, while BankState outlives them and tells the loop when
// the navigation bar ended a dialog. Money moves through set_overdraft, take_loan, repay_loan,
// deposit and withdraw; the code here turns their results into a sentence and repaints the panel
// from the manager's slot.
struct AnswerWords {
    const char* before;
    const char* after;  // null: the answer takes no amount
};
// Indexed by answer code, then by manner, so the rows must stay in the order of the ANSWER_ codes.
// Both wordings of an answer should agree on whether they take an amount, since the caller passes
// one without knowing the manner.
constexpr std::array<std::array<AnswerWords, 2>, BANK_ANSWERS> ANSWERS{{
    {{{"Sorry, an overdraft is currently out of the question.", nullptr},
      {"I'm sorry. I cannot allow an overdraft on your account at present.", nullptr}}},
    {{{"I will sanction a maximum overdraft of ", ". How much do you require?"},
      {"You may apply for an overdraft upto ", ". What would you like?"}}},
    {{{"You cannot reduce your limit below the level of your existing overdraft.", nullptr},
      {"If I allow that reduction, your overdraft would be greater than your limit.", nullptr}}},
    {{{"That's fine, the new limit applies from today.", nullptr}, {"No problem. Consider it done, Sir.", nullptr}}},
    {{{"I am afraid that is more than I'm prepared to allow.", nullptr},
      {"Sorry, I cannot sanction the increase.", nullptr}}},
    {{{"Your current income suggests that a loan is not advisable at present.", nullptr},
      {"I'm afraid I cannot sanction a loan application on your current income.", nullptr}}},
    {{{"I can allow repayments upto ", ". What would you like to borrow?"},
      {"Please ensure your repayment is no greater than ", ". How much would you like?"}}},
    {{{"Thank you", nullptr}, {"Ok, that's fine.", nullptr}}},
    {{{"You don't have enough cash in your current account.", nullptr},
      {"You don't have the cash available to repay the loan.", nullptr}}},
    {{{"The monthly repayment is too high.", nullptr},
      {"Please try again with a smaller monthly repayment.", nullptr}}},
    {{{"How much would you like to transfer?", nullptr}, {"What would you like to transfer?", nullptr}}},
    {{{"The cash is now in your Deposit Account.", nullptr}, {"The transfer will be made today.", nullptr}}},
    {{{"There isn't enough cash in your account to make the transfer.", nullptr},
      {"You don't have the cash to transfer.", nullptr}}},
    {{{"The cash is now in your Current Account.", nullptr}, {"The transfer will be made today.", nullptr}}},
    {{{"There isn't enough cash in your Deposit Account to make the transfer.", nullptr},
      {"You don't have the cash in your Deposit Account to transfer.", nullptr}}},
}};

// ------------------------------------------------------------------ state

constexpr int32_t BANK_MUSIC = 4;
constexpr int BANK_PALETTE = 0;
constexpr int32_t EFFECT_PAPER = 23, EFFECT_TILL = 18;
constexpr int32_t TEXT_COLOUR = 48, RED = 17, GREEN = 60;
constexpr int32_t CURSOR_COLOUR = 11;
constexpr int32_t TITLE_GREETING = 48, TITLE_ANYTHING_ELSE = 50;
// The hot areas' hover titles.
constexpr int32_t TITLE_LOAN = 6, TITLE_OVERDRAFT = 8, TITLE_ACCOUNTS = 9, TITLE_DEPOSIT = 11, NO_TITLE = -1;
constexpr int32_t NO_SOUND = -1;
constexpr int32_t FIRST_GREETING = 589, FIRST_GREETING_SAMPLE = 15;
constexpr int32_t MOST_MONEY = BANK_MOST_MONEY;
constexpr int32_t WRAP_MODE_CENTRED_LINES = 1;

std::array<SpriteFrameHeader, 4> bank_headers() {
    std::array<SpriteFrameHeader, 4> h{};
    for (std::size_t g = 0; g < h.size(); ++g)
        h[g] = {BANK_SHEET[g].width, BANK_SHEET[g].height, BANK_SHEET[g].frames, BANK_SHEET[g].flags, 0, 0, nullptr, 0};
    return h;
}
// Built once from BANK_SHEET, with no image data yet. bank_setup passes these headers to
// load_sprite_sheet on arrival and selects them on every set-up, so they must live as long as the
// program.
std::array<SpriteFrameHeader, 4> sheet_headers = bank_headers();

// The hot areas' ids in BANK_BUTTONS; the whole screen's shows the greeting
// title and opens nothing.
enum BankHotspot : int32_t {
    HOTSPOT_LOAN = 1,
    HOTSPOT_OVERDRAFT = 3,
    HOTSPOT_ACCOUNTS = 4,
    HOTSPOT_DEPOSIT = 5,
    // The highest id also sets the length of bank_hotspots, so ids 2, 6 and 7, which have no area,
    // need empty rows there.
    HOTSPOT_WHOLE_SCREEN = 8,
};
// The same id picks a button and a row of bank_hotspots. This stops the build if the buttons are
// reordered or renumbered without the enum.
static_assert(BANK_BUTTONS[0].id == HOTSPOT_LOAN && BANK_BUTTONS[1].id == HOTSPOT_OVERDRAFT &&
              BANK_BUTTONS[2].id == HOTSPOT_ACCOUNTS && BANK_BUTTONS[3].id == HOTSPOT_DEPOSIT &&
              BANK_BUTTONS[4].id == HOTSPOT_WHOLE_SCREEN);
// Ids count from 1 and rows from 0: HOTSPOT_DEPOSIT, 5, is row 4.
constexpr std::size_t hotspot_row(BankHotspot id) { return static_cast<std::size_t>(id - 1); }

// Each hot area's animation, hover title and sound, by id - 1; the last is
// the whole screen's.
std::array<RoomHotspot, HOTSPOT_WHOLE_SCREEN> bank_hotspots{{
    {BANK_LOAN_SCRIPT.data(), TITLE_LOAN, EFFECT_PAPER},
    {nullptr, NO_TITLE, NO_SOUND},
    {BANK_OVERDRAFT_SCRIPT.data(), TITLE_OVERDRAFT, EFFECT_PAPER},
    {BANK_ACCOUNTS_SCRIPT.data(), TITLE_ACCOUNTS, EFFECT_PAPER},
    {BANK_DEPOSIT_SCRIPT.data(), TITLE_DEPOSIT, EFFECT_PAPER},
    {nullptr, NO_TITLE, NO_SOUND},
    {nullptr, NO_TITLE, NO_SOUND},
    {nullptr, TITLE_GREETING, NO_SOUND},
}};

struct BankState {
    // Picks the column of ANSWERS. It is drawn on arrival from another room and then kept, so the
    // wording stays consistent through a visit.
    int manner = 0;
    // Set on arrival and cleared once the greeting is on screen, so coming back from the accounts
    // does not repeat it.
    bool greeting_pending = false;
    int32_t greeting_title = TITLE_GREETING;
    bool left_by_bar = false;  // the last dialog ended through the navigation bar
};
BankState bank;

enum class LoanField { None, Borrow, Repay, Years };
enum class TransferDirection { None, ToDeposit, ToCurrent };
// A money field's text: nine digits at most.
using FieldText = std::array<char, 12>;
// The working values of whichever dialog is open. In the loan dialog `editing` is the field being
// typed into, while `next` is the one loan_click has chosen; the loop moves `next` into `editing`
// only after the old field has closed.
struct DialogState {
    // How far one press of an arrow moves an amount: `step` for the transfer and the borrowing,
    // `repay_step` for the repayment. Each dialog works them out from the sums at hand.
    int32_t step = 1, repay_step = 1;
    int32_t amount = 0;  // the transfer's amount
    int32_t borrow = 0, repay = 0, years = 1;
    LoanField editing = LoanField::None, next = LoanField::None;
    TransferDirection direction = TransferDirection::None;  // the transfer's button pressed while typing
    bool ok = false;
    bool clicked = false;  // a click ended the loan field and took its text
    FieldText text{};
};
DialogState dialog;

// Null or empty text counts as 0. The 64-bit result lets callers cap it at MOST_MONEY before they
// narrow it.
int64_t value_of(const char* text) { return text ? std::atoll(text) : 0; }

// ------------------------------------------------------------------ drawing

constexpr ScreenRect PANEL{0, 320, SCREEN_W - 1, SCREEN_H - 1};
void present_panel() { present_rect(PANEL.x1, PANEL.y1, PANEL.x2, PANEL.y2); }

// The strip is shaded again before the words go on, so that a new sentence does not lie over the
// last one. Without `wait` the sentence stays up while the player works in the dialog; with it the
// bank pauses for an input or the timeout, under a different pointer.
void draw_answer(int answer, int32_t amount, bool wait) {
    set_draw_target(0);
    shade_rect_from_b(2, 325, 637, 340);
    select_font(&newfont);
    set_colour(TEXT_COLOUR);
    draw_text_centred(bank_answer_text(answer, bank.manner, amount), 320, 325);
    present_rect(2, 325, 637, 340);
    if (!wait) return;
    set_pointer_shape2();
    wait_for_input_timeout(250);
    set_pointer_arrow();
}
void answer(int a, int32_t amount = 0) { draw_answer(a, amount, true); }

void draw_money(int64_t value, int32_t x, int32_t y, int32_t colour) {
    set_colour(colour);
    draw_text_right(grouped_text(value), x, y);
}

// Uses the same slot lists as the totals of the accounts screens, so the panel and the accounts
// are built from the same figures. A new ledger slot belongs in one of those lists, or it is
// missing from both.
int64_t ledger_profit(bool season) {
    const ManagerSlot& ms = current_slot();
    int64_t p = 0;
    for (int s : INCOME_SLOTS) p += season ? ms.ledger[s].season : ms.ledger[s].week;
    for (int s : EXPENDITURE_SLOTS) p -= season ? ms.ledger[s].season : ms.ledger[s].week;
    return p;
}

constexpr std::array<LayoutRecord, 4> PANEL_LAYOUT{{
    layout_record(1, 320, 638, 478, LayoutKind::Panel),
    layout_record(1, 341, 638, 0, LayoutKind::HRule),
    layout_record(1, 476, 638, 478, LayoutKind::Fill, 79),
    LAYOUT_END,
}};

// Kept apart from draw_panel because the transfer dialog shades just these two rows and must put
// them back. It sets its own font and colour, so it can be called at any point.
void draw_balances() {
    const ManagerSlot& ms = current_slot();
    select_font(&newfont);
    set_colour(TEXT_COLOUR);
    draw_text("Current", 21, 386);
    draw_text("Deposit", 21, 407);
    draw_money(ms.cash, 181, 386, ms.cash < 0 ? RED : GREEN);
    draw_money(ms.deposit, 181, 407, GREEN);
}

// Reads everything afresh from the manager's slot, so it is called again after a successful money
// move to bring all the figures up to date. It covers the whole panel area, including whatever a
// dialog drew there.
void draw_panel() {
    const ManagerSlot& ms = current_slot();
    set_draw_target(0);
    set_clip_rect(0, 0, SCREEN_W - 1, SCREEN_H - 1);
    draw_layout(PANEL_LAYOUT);
    select_font(&newfont);
    set_colour(TEXT_COLOUR);
    draw_text_centred("ACCOUNT BALANCES", 102, 360);
    draw_text_centred("INTEREST RATES", 302, 360);
    draw_text_centred("PROFIT/LOSS", 509, 360);
    draw_text("Loan", 21, 428);
    draw_text("OD Limit", 21, 451);
    draw_text_centred("OD", 228, 386);
    draw_text_centred("Loan", 285, 386);
    draw_text_centred("Deposit", 352, 386);
    draw_text("This Week", 414, 386);
    draw_text("This Season", 414, 407);
    draw_text("Cash Available", 414, 451);
    draw_balances();
    draw_money(ms.overdraft_limit, 181, 451, GREEN);
    // Widening the cash first makes the whole sum 64 bits. Cash of -2,000, a deposit of 500 and a
    // limit of 5,000 leave 3,500 available.
    draw_money(int64_t{ms.cash} + ms.deposit + ms.overdraft_limit, 608, 451, GREEN);
    draw_money(ms.loan, 181, 428, ms.loan != 0 ? RED : GREEN);
    set_colour(GREEN);
    // All three rates hang on one base: at 8 the overdraft costs 10%, a loan 8%, and a deposit
    // earns 3%.
    const int32_t r = base_interest_rate;
    draw_text_centred(std::to_string(r + 2) + "%", 229, 407);
    draw_text_centred(std::to_string(r) + "%", 286, 407);
    draw_text_centred(std::to_string(r - 5) + "%", 353, 407);
    draw_money(ledger_profit(false), 608, 386, GREEN);
    draw_money(ledger_profit(true), 608, 407, GREEN);
    set_colour(7);
    draw_frame_rect(408, 447, 615, 467);
    set_colour(3);
    draw_frame_rect(407, 446, 614, 466);
}

// The picture back under the dialog and the bar over it.
void close_dialog() {
    // The panel is not redrawn here; bank_loop does that at the top of its next pass. Without a
    // picture in memory only the bar is repainted.
    set_draw_target(0);
    if (const uint8_t* picture = picture_buffer()) copy_image_to_buffer(picture);
    draw_top_bar();
}

// The navigation bar's turn at a code while a dialog waits; true when it
// acted, and the bank loop then ends.
bool bar_takes(int32_t code) {
    // A code the bar does not want is left for the dialog to handle.
    if (!icon_bar(code)) return false;
    bank.left_by_bar = true;
    return true;
}

// A field edited over its box, with the room's field colours.
bool edit_field(int32_t max_length, int32_t x1, int32_t y1, int32_t x2, int32_t y2, TextFieldClickHandler on_click) {
    // The caller puts the starting text in dialog.text and reads the result from there. False
    // means the navigation bar ended the typing: the caller must then return at once and apply
    // nothing.
    select_font(&newfont);
    set_colour(TEXT_COLOUR);
    edit_text_field(dialog.text, max_length, x1, y1, x2, y2, CURSOR_COLOUR, TEXT_FIELD_DIGITS, on_click, true);
    if (text_field_flags().navigation) {
        bank.left_by_bar = true;
        return false;
    }
    return true;
}

}  // namespace

std::string bank_answer_text(int answer, int manner, int32_t amount) {
    // An unknown answer code gives an empty sentence instead of reading past the table.
    if (answer < 0 || answer >= BANK_ANSWERS) return "";
    // Any manner other than 1 falls back to the first wording.
    const AnswerWords& w = ANSWERS[static_cast<std::size_t>(answer)][manner == 1 ? 1 : 0];
    if (!w.after) return w.before;
    return std::string(w.before) + money_text(amount) + w.after;
}

int bank_manner() { return bank.manner; }

void reset_bank() {
    bank = BankState{};
    dialog = DialogState{};
    // The hot area table is not part of BankState, so the title that the set-up and the loop write
    // into it has to be put back separately.
    bank_hotspots[hotspot_row(HOTSPOT_WHOLE_SCREEN)].title = TITLE_GREETING;
}

// ------------------------------------------------------------------ set-up and loop

void bank_setup() {
    DeskState& desk = desk_state();
    // True when the bank is already the drawn room, as on the way back from the accounts. The art
    // is then not loaded again, which relies on the picture and work buffers still holding it.
    const bool here = desk.drawn_room == ROOM_BANK;
    if (!here) {
        fade_to_black();
        start_music(BANK_MUSIC);
        select_palette(BANK_PALETTE);
        if (uint8_t* picture = picture_buffer())
            load_picture("bankscr.pic",
                         std::span<std::byte, PICTURE_BYTES>(reinterpret_cast<std::byte*>(picture), PICTURE_BYTES));
        load_sprite_sheet("bankicon.anm", sheet_headers, work_buffer());
        set_text_wrap(2, 637, WRAP_MODE_CENTRED_LINES);
        bank.greeting_pending = true;
        // Picks one of two neighbouring titles, 48 or 49. This draw and the next happen only on
        // arrival, so a return to the bank uses up no random numbers here.
        bank.greeting_title = TITLE_GREETING + random_below(2);
        bank.manner = random_below(2);
    } else {
        bank.greeting_title = TITLE_ANYTHING_ELSE;
    }
    select_sprite_set(sheet_headers);
    set_room_title_strip(2, 325, 637, 340, TEXT_COLOUR);
    bank_hotspots[hotspot_row(HOTSPOT_WHOLE_SCREEN)].title = bank.greeting_title;
    const bool accounts = desk.hotspot == SCREEN_CODES.weekly_accounts || desk.hotspot == SCREEN_CODES.yearly_accounts;
    // The accounts are drawn over the bank picture already on the screen, so repainting the room
    // at this point would only wipe it. On arrival from another room the painting below is still
    // needed.
    if (here && accounts) return;
    set_draw_target(0);
    if (const uint8_t* picture = picture_buffer()) copy_image_to_buffer(picture);
    draw_top_bar();
    desk.drawn_room = ROOM_BANK;
    // Buffer B must be filled while the target holds just the picture and the bar. Copied any
    // later, it would also carry the panel or a dialog's text into the areas that
    // shade_rect_from_b restores.
    copy_target_to_buffer_b();
}

void bank_loop() {
    DeskState& desk = desk_state();
    desk.hotspot = 0;
    const ManagerSlot& ms = current_slot();
    int32_t draw3 = 0;
    // A random number is drawn only when the manager's finances lead to a choice of greetings;
    // otherwise draw3 stays 0 and the random sequence is left alone.
    if (bank_greeting_draws(ms.cash, ms.overdraft_limit, ms.loan, price_level)) draw3 = random_below(3);
    const int32_t greeting = bank_greeting(ms.cash, ms.overdraft_limit, ms.loan, price_level, draw3);

    for (;;) {
        draw_panel();
        // Remembered for the whole pass, because the text goes on before the screen is shown and
        // the speech follows after it.
        const bool greet = bank.greeting_pending;
        if (greet) {
            set_colour(TEXT_COLOUR);
            select_font(&newfont);
            set_text_wrap(2, 637, WRAP_MODE_CENTRED_LINES);
            const GameTextArg club{ms.club};
            // Centred lines stand around their y: one line's top on the strip.
            render_screen_text(320, 325 + CENTRED_LINE_HEIGHT / 2, greeting, GameTextArgs(&club, 1));
        }
        show_room_screen();
        if (greet) {
            bank.greeting_pending = false;
            set_pointer_shape2();
            // Samples run in step with the greeting texts: greeting 591 plays sample 15 + 591 -
            // 589 = 17. New greetings therefore need their samples in the same order.
            play_speech(FIRST_GREETING_SAMPLE + greeting - FIRST_GREETING);
            wait_for_input_timeout(200);
            set_pointer_arrow();
        }

        // The input until a hot area's action runs.
        bool ended = false;
        int32_t id = 0;
        while (!ended && id == 0) {
            int32_t code = poll_input();
            // The bar is called with the main room set, and the bank is put back only when the bar
            // declines the code. If it acts, the loop must end without touching the room again, or
            // the player's choice would be overwritten.
            desk.room = ROOM_MAIN;
            if (icon_bar(code)) {
                ended = true;
                break;
            }
            desk.room = ROOM_BANK;
            if (code == KEY_ESC) {
                desk.room = ROOM_MAIN;
                ended = true;
                break;
            }
            // A hot key is turned into a left press, so that keys and clicks share the path below.
            if (code > 0 && find_button_by_key(code, BANK_BUTTONS.data()) > 0) code = INPUT_LEFT_PRESS;
            if (code == INPUT_NONE) {
                update_room_hotspots(bank_hotspots.data(), BANK_BUTTONS.data());
            } else if (code == INPUT_LEFT_PRESS) {
                const int32_t hit = hit_button_table(BANK_BUTTONS.data());
                // The whole-screen area lies behind the others just to carry the title, so a press
                // on it counts as no choice and the wait goes on.
                if (hit > 0 && hit != HOTSPOT_WHOLE_SCREEN) id = hit;
            }
        }
        if (ended) break;

        play_hotspot_animation(bank_hotspots.data(), BANK_BUTTONS.data(), id);
        // Cleared before a dialog opens, so that only this dialog can end the loop through the
        // bar.
        bank.left_by_bar = false;
        if (id == HOTSPOT_ACCOUNTS) {
            // The accounts are not called from here: the loop ends and leaves their code in the
            // hotspot, which bank_setup also checks.
            desk.hotspot = SCREEN_CODES.weekly_accounts;
            break;
        }
        if (id == HOTSPOT_LOAN) loan_dialog();
        if (id == HOTSPOT_OVERDRAFT) overdraft_dialog();
        if (id == HOTSPOT_DEPOSIT) transfer_dialog();
        if (bank.left_by_bar) break;
        // Once a dialog has closed, the greeting title gives way to the follow-up one for the rest
        // of the visit.
        bank_hotspots[hotspot_row(HOTSPOT_WHOLE_SCREEN)].title = TITLE_ANYTHING_ELSE;
        set_room_title_strip(2, 325, 637, 340, TEXT_COLOUR);
    }
    // Choosing to exit overrides whatever the loop decided, including a request for the accounts.
    if (nav_exit_chosen()) {
        desk.room = ROOM_MAIN;
        desk.hotspot = 0;
    }
}

// ------------------------------------------------------------------ overdraft

void overdraft_dialog() {
    const ManagerSlot& ms = current_slot();
    dialog = DialogState{};
    // An offer of 0 or less ends the dialog with a refusal before any field is shown.
    const int32_t offer = current_overdraft_offer();
    if (offer <= 0) {
        answer(ANSWER_NO_OVERDRAFT);
        close_dialog();
        return;
    }
    draw_answer(ANSWER_OVERDRAFT_OFFER, offer, false);
    select_font(&newfont);
    set_colour(TEXT_COLOUR);
    draw_text_centred("New Overdraft Limit", 302, 430);
    // The entry's maximum is MOST_MONEY and not the offer, so a player can ask for too much;
    // set_overdraft then judges it and the answer says so. The offer only sets the size of an
    // arrow's step.
    const NumberEntry entry{
        .box_x1 = 252,
        .box_y1 = 450,
        .box_x2 = 352,
        .box_y2 = 466,
        .down_x = 238,
        .up_x = 354,
        .arrow_y = 452,
        .digits = 9,
        .buttons = {},
        .step = bank_arrow_step(offer),
        .max = MOST_MONEY,
        .down_hit = {232, 449, 249, 468},
        .up_hit = {353, 449, 369, 468},
        .field = {252, 451, 352, 465},
        .text_colour = TEXT_COLOUR,
        .shown = PANEL,
        .arrow_pointer = false,
    };
    const NumberEntryResult r = run_number_entry(entry, std::min<int64_t>(ms.overdraft_limit, MOST_MONEY));
    // The bar has already acted, so the typed limit is dropped and nothing is repainted.
    if (r.navigated) {
        bank.left_by_bar = true;
        return;
    }
    // Esc keeps the limit as it was, whatever the arrows did.
    const int64_t limit =
        r.esc ? std::max<int64_t>(std::min<int64_t>(ms.overdraft_limit, MOST_MONEY), 0) : value_of(r.text.data());

    // set_overdraft decides and this switch just reports. A granted limit repaints the panel
    // before the answer, because the answer waits and the new figure should be visible meanwhile.
    // The last two cases close the dialog without a word.
    switch (set_overdraft(limit).answer) {
        case OverdraftAnswer::BelowOverdraft:
            answer(ANSWER_BELOW_OVERDRAFT);
            break;
        case OverdraftAnswer::Granted:
            draw_panel();
            present_panel();
            play_effect(EFFECT_TILL, 0);
            answer(ANSWER_LIMIT_GRANTED);
            break;
        case OverdraftAnswer::AboveOffer:
            answer(ANSWER_ABOVE_OFFER);
            break;
        case OverdraftAnswer::NoOverdraft:
        case OverdraftAnswer::Unchanged:
            break;
    }
    close_dialog();
}

// ------------------------------------------------------------------ loan

namespace {

// A snapshot taken when the loan dialog opens. The drawing and loan_click both go by its
// term_open, so what is shown and what can be clicked stay in step.
LoanAccount loan_view;

// The arrows beside the amount to borrow, the amount to repay and the years.
constexpr NumberArrows BORROW_ARROWS{276, 392, 392, {271, 390, 287, 405}, {391, 390, 406, 405}};
constexpr NumberArrows REPAY_ARROWS{276, 392, 417, {271, 416, 287, 431}, {391, 416, 406, 431}};
constexpr NumberArrows YEARS_ARROWS{541, 583, 392, {537, 390, 554, 405}, {581, 390, 597, 405}};

// Returns a reference, so one call serves both reading and storing. LoanField::None would land on
// the borrowing, so callers test for it first.
int32_t& field_value(LoanField f) {
    return f == LoanField::Repay ? dialog.repay : f == LoanField::Years ? dialog.years : dialog.borrow;
}

void clamp_loan_fields() {
    dialog.borrow = std::clamp(dialog.borrow, 0, MOST_MONEY);
    dialog.repay = std::clamp(dialog.repay, 0, MOST_MONEY);
    dialog.years = std::clamp(dialog.years, 0, LONGEST_LOAN_YEARS);
}

void draw_loan_dialog() {
    const ManagerSlot& ms = current_slot();
    set_draw_target(0);
    shade_rect_from_b(197, 351, 623, 474);
    // A negative capacity is spoken as 0.
    draw_answer(ANSWER_LOAN_OFFER, std::max(loan_view.capacity, 0), false);
    select_font(&newfont);
    set_colour(TEXT_COLOUR);
    draw_text_centred("LOAN ACCOUNT", 409, 360);
    // The labels in the small font, so that each ends before its field.
    select_font(&newfont8);
    draw_text("Borrow", 214, 394);
    draw_text("Repay", 214, 419);
    draw_text("New Total", 214, 444);
    draw_text("Repayment Period", 421, 394);
    draw_text("Monthly Payment", 421, 419);
    draw_text("Yrs", 604, 394);
    select_font(&newfont);
    draw_framed_box(289, 390, 389, 406);
    draw_number_arrows(BORROW_ARROWS);
    draw_money(dialog.borrow, 387, 392, GREEN);
    // Without a loan there is nothing to repay, so the box and its arrows are left out; loan_click
    // ignores their area under the same condition.
    if (ms.loan != 0) {
        draw_framed_box(289, 415, 389, 431);
        draw_number_arrows(REPAY_ARROWS);
        draw_money(dialog.repay, 387, 417, GREEN);
    }
    // The new total cannot fall below zero: a loan of 50,000 with 20,000 repaid shows 30,000, and
    // with 80,000 repaid shows 0.
    const int64_t total = std::max<int64_t>(0, int64_t{ms.loan} + dialog.borrow - dialog.repay);
    draw_money(total, 387, 442, GREEN);
    int64_t payment = 0;
    // When the term is not open to choice, the remaining weeks of the existing loan set the
    // payment, and the years shown are rounded down to whole ones. Otherwise the years in the box
    // set it.
    if (!loan_view.term_open) {
        set_colour(GREEN);
        draw_text(std::to_string(ms.loan_term / BANK_WEEKS_PER_YEAR), 554, 392);
        payment = loan_monthly_payment(total, ms.loan_term, base_interest_rate);
    } else {
        draw_framed_box(556, 390, 580, 406);
        draw_number_arrows(YEARS_ARROWS);
        set_colour(TEXT_COLOUR);
        draw_text_right(std::to_string(dialog.years), 578, 392);
        // Zero years can be entered, but the payment is worked out as for one year, so the term
        // passed on is never zero.
        payment = loan_monthly_payment(total, std::max(dialog.years, 1) * BANK_WEEKS_PER_YEAR, base_interest_rate);
    }
    set_colour(GREEN);
    draw_text(grouped_text(std::max<int64_t>(payment, 0)), 556, 417);
    set_colour(TEXT_COLOUR);
    draw_text_button_centred(DIALOG_BUTTONS, "OK", 605, 448);
    present_panel();
}

// The loan's OK: one repayment or one borrowing, then the dialog ends.
void loan_ok() {
    set_colour(TEXT_COLOUR);
    press_text_button_centred(DIALOG_BUTTONS, "OK", 605, 448);
    // A repayment wins whenever one is entered, and two zeros also go to repay_loan. Borrowing
    // 10,000 with no repayment is what leads to take_loan.
    const bool repaying = dialog.borrow == 0 || dialog.repay != 0;
    const LoanMove move = repaying ? repay_loan(dialog.repay) : take_loan(dialog.borrow, dialog.years);
    // The refusals return before the repaint, as they leave no new balance to show. Borrowing
    // succeeds with just the till sound, while a repayment also gets a sentence.
    switch (move.answer) {
        case LoanAnswer::RepaymentNotCovered:
            answer(ANSWER_REPAYMENT_NOT_COVERED);
            return;
        case LoanAnswer::PaymentTooHigh:
            answer(ANSWER_PAYMENT_TOO_HIGH);
            return;
        case LoanAnswer::Refused:
            answer(ANSWER_NO_LOAN);
            return;
        case LoanAnswer::Nothing:
            return;
        case LoanAnswer::Repaid:
        case LoanAnswer::Borrowed:
            break;
    }
    draw_panel();
    present_panel();
    play_effect(EFFECT_TILL, 0);
    if (move.answer == LoanAnswer::Repaid) answer(ANSWER_REPAYMENT_MADE);
}

}  // namespace

// Serves as the click handler while a field is edited and as a plain call from loan_dialog, which
// passes null because there is no text to take. The true it returns ends the field.
bool loan_click(const char* text) {
    // Every press ends the field being edited, one on the navigation bar
    // too: the bar takes the next press, once the field is closed.
    const PointerState& p = pointer_state();
    if (text && dialog.editing != LoanField::None) {
        // The typed number is stored before the arrows are tested, so an arrow steps from what the
        // player typed. `clicked` then keeps loan_dialog from writing the old text over the
        // stepped value.
        field_value(dialog.editing) = static_cast<int32_t>(std::min<int64_t>(value_of(text), MOST_MONEY));
        dialog.clicked = true;
    }
    const bool loan = current_slot().loan != 0;
    // A press on none of the places below leaves this at None, which closes the field without
    // opening another.
    dialog.next = LoanField::None;
    auto in = [&](int32_t x1, int32_t y1, int32_t x2, int32_t y2) { return point_in_rect(p.x, p.y, x1, y1, x2, y2); };
    // Gives 0 both for a miss and for arrows that are not shown, so the chain below moves on to
    // its next test.
    const auto arrow = [&](const NumberArrows& a, bool open) { return open ? number_arrow_at(a, p.x, p.y) : 0; };
    if (in(588, 442, 620, 465)) {
        dialog.ok = true;
    } else if (const int32_t d = arrow(BORROW_ARROWS, true)) {
        dialog.borrow = static_cast<int32_t>(step_number(dialog.borrow, d, dialog.step, 0, MOST_MONEY));
        // Borrowing and repaying exclude each other: changing one clears the other, since loan_ok
        // carries out a single move.
        dialog.repay = 0;
        press_number_arrow(BORROW_ARROWS, d);
    } else if (in(289, 390, 389, 406)) {
        dialog.next = LoanField::Borrow;
    } else if (const int32_t d = arrow(YEARS_ARROWS, loan_view.term_open)) {
        dialog.years = static_cast<int32_t>(step_number(dialog.years, d, 1, 0, LONGEST_LOAN_YEARS));
        press_number_arrow(YEARS_ARROWS, d);
    } else if (loan_view.term_open && in(556, 390, 580, 406)) {
        dialog.next = LoanField::Years;
    } else if (const int32_t d = arrow(REPAY_ARROWS, loan)) {
        dialog.repay = static_cast<int32_t>(step_number(dialog.repay, d, dialog.repay_step, 0, MOST_MONEY));
        dialog.borrow = 0;
        press_number_arrow(REPAY_ARROWS, d);
    } else if (loan && in(289, 415, 389, 431)) {
        dialog.next = LoanField::Repay;
    }
    // Typed text is capped only at MOST_MONEY above, which is far too high for the years, so the
    // limits are applied once more here.
    clamp_loan_fields();
    return true;
}

void loan_dialog() {
    const ManagerSlot& ms = current_slot();
    dialog = DialogState{};
    loan_view = open_loan_account();
    if (!loan_view.open) {
        answer(ANSWER_NO_LOAN);
        close_dialog();
        return;
    }
    dialog.step = bank_arrow_step(loan_view.capacity);
    dialog.repay_step = bank_arrow_step(ms.loan);
    // The dialog opens with the borrowing ready for typing. From then on the loop switches between
    // editing one field and waiting for a press.
    dialog.editing = LoanField::Borrow;
    draw_loan_dialog();

    for (;;) {
        if (dialog.editing != LoanField::None) {
            const LoanField f = dialog.editing;
            // Opening one amount clears the other before the redraw, so the new total on screen
            // matches what OK would do.
            if (f == LoanField::Borrow) dialog.repay = 0;
            if (f == LoanField::Repay) dialog.borrow = 0;
            draw_loan_dialog();
            // The copy below writes no terminator, so the old text must be wiped first: 120 copied
            // over 45000 would otherwise read 12000.
            dialog.text.fill('\0');
            const std::string t = std::to_string(field_value(f));
            std::copy(t.begin(), t.end(), dialog.text.begin());
            // These three are reset for each edit, because typing that ends by a key may never
            // reach loan_click and would leave the last click's results standing.
            dialog.next = LoanField::None;
            dialog.ok = false;
            dialog.clicked = false;
            const bool years = f == LoanField::Years;
            const int32_t y1 = f == LoanField::Repay ? 416 : 391;
            const int32_t x1 = years ? 556 : 289, x2 = years ? 580 : 389;
            // The years take one digit, the amounts nine. On false the bar is in charge, so the
            // dialog returns without closing itself.
            if (!edit_field(years ? 1 : 9, x1, y1, x2, y1 + 14, loan_click)) return;
            // A click has read the text already and may have stepped a value since.
            if (!dialog.clicked && !text_field_flags().esc) {
                // Reached when a key other than Esc ended the field. After Esc the value from
                // before the typing stands.
                field_value(f) = static_cast<int32_t>(std::min<int64_t>(value_of(dialog.text.data()), MOST_MONEY));
                clamp_loan_fields();
            }
            dialog.editing = dialog.next;
            if (dialog.ok) break;
            // Only needed when no field follows, because the next edit redraws the dialog itself.
            if (dialog.editing == LoanField::None) draw_loan_dialog();
            continue;
        }
        const int32_t code = poll_input();
        if (bar_takes(code)) return;
        // With no field open, Esc gives up the whole dialog and nothing is borrowed or repaid.
        if (code == KEY_ESC) {
            close_dialog();
            return;
        }
        if (code != INPUT_LEFT_PRESS) continue;
        loan_click(nullptr);
        dialog.editing = dialog.next;
        if (dialog.ok) break;
        draw_loan_dialog();
    }
    // Only OK breaks out of the loop; Esc and the bar have returned above.
    loan_ok();
    close_dialog();
}

// ------------------------------------------------------------------ transfers

namespace {

// The amount's box: the dialog draws it, the number entry edits it; any
// click away from it ends the typing.
constexpr NumberEntry transfer_entry(int32_t step) {
    return {
        .box_x1 = 252,
        .box_y1 = 364,
        .box_x2 = 352,
        .box_y2 = 380,
        .down_x = 238,
        .up_x = 355,
        .arrow_y = 366,
        .digits = 9,
        .buttons = {},
        .step = step,
        .max = MOST_MONEY,
        .down_hit = {233, 364, 247, 379},
        .up_hit = {354, 364, 369, 379},
        .field = {252, 365, 352, 379},
        .text_colour = TEXT_COLOUR,
        .drawn = true,
        .click_away_ends = true,
    };
}
// NumberArrows holds positions and no step, so the 1 passed here has no effect on it.
constexpr NumberArrows TRANSFER_ARROWS = transfer_entry(1).arrows();

void draw_transfer_dialog() {
    set_draw_target(0);
    shade_rect_from_b(202, 352, 393, 423);
    // This shading covers the two balance rows, which is why draw_balances has to follow it.
    shade_rect_from_b(21, 386, 182, 427);
    draw_balances();
    set_colour(TEXT_COLOUR);
    draw_text_button(DIALOG_BUTTONS, "Transfer To Current", 242, 406);
    draw_text_button(DIALOG_BUTTONS, "Transfer To Deposit", 242, 440);
    draw_framed_box(252, 364, 352, 380);
    // An amount of 0 leaves the box empty instead of showing a zero.
    if (dialog.amount != 0) {
        select_font(&newfont);
        set_colour(TEXT_COLOUR);
        draw_text(std::to_string(dialog.amount), 254, 366);
    }
    draw_number_arrows(TRANSFER_ARROWS);
    present_panel();
}

// These rectangles surround the button labels placed by draw_transfer_dialog; moving a label means
// moving its rectangle and the matching press call as well.
bool on_to_deposit(int32_t x, int32_t y) { return point_in_rect(x, y, 236, 434, 370, 456); }
bool on_to_current(int32_t x, int32_t y) { return point_in_rect(x, y, 236, 400, 370, 422); }
bool on_amount(int32_t x, int32_t y) { return point_in_rect(x, y, 252, 364, 352, 380); }

void transfer_to_deposit() {
    set_colour(TEXT_COLOUR);
    press_text_button(DIALOG_BUTTONS, "Transfer To Deposit", 242, 440);
    // deposit() decides whether the cash is enough. Only a completed transfer repaints the panel
    // and rings the till, and it does so before the answer, which waits.
    if (deposit(dialog.amount).done) {
        draw_panel();
        present_panel();
        play_effect(EFFECT_TILL, 0);
        answer(ANSWER_TO_DEPOSIT);
    } else {
        answer(ANSWER_DEPOSIT_REFUSED);
    }
}

void transfer_to_current() {
    set_colour(TEXT_COLOUR);
    press_text_button(DIALOG_BUTTONS, "Transfer To Current", 242, 406);
    if (!withdraw(dialog.amount).done) {
        answer(ANSWER_CURRENT_REFUSED);
        return;
    }
    draw_panel();
    present_panel();
    play_effect(EFFECT_TILL, 0);
    answer(ANSWER_TO_CURRENT);
}

}  // namespace

void transfer_dialog() {
    const ManagerSlot& ms = current_slot();
    dialog = DialogState{};
    // The step is scaled to everything the manager holds in both accounts, as the direction is not
    // known yet.
    dialog.step = bank_arrow_step(int64_t{ms.cash} + ms.deposit);
    draw_transfer_dialog();
    // Typing starts at once. Each round of typing clears the flag, so afterwards the loop waits
    // for a press until the amount box is clicked again.
    bool editing = true;
    for (;;) {
        if (editing) {
            editing = false;
            draw_answer(ANSWER_TRANSFER_PROMPT, 0, false);
            select_font(&newfont);
            const NumberEntryResult r = run_number_entry(transfer_entry(dialog.step), dialog.amount);
            if (r.navigated) {
                bank.left_by_bar = true;
                return;
            }
            // Stored before the click is looked at, so pressing a transfer button straight from
            // the field moves the amount just typed.
            dialog.amount = static_cast<int32_t>(std::min<int64_t>(value_of(r.text.data()), MOST_MONEY));
            // A click on a transfer button ends the typing and makes the transfer.
            dialog.direction = TransferDirection::None;
            if (r.clicked_away) {
                const PointerState& p = pointer_state();
                dialog.direction = on_to_deposit(p.x, p.y)   ? TransferDirection::ToDeposit
                                   : on_to_current(p.x, p.y) ? TransferDirection::ToCurrent
                                                             : TransferDirection::None;
            }
            // A transfer ends the dialog whether it went through or was refused; another try means
            // opening it again.
            if (dialog.direction == TransferDirection::ToDeposit) {
                transfer_to_deposit();
                break;
            }
            if (dialog.direction == TransferDirection::ToCurrent) {
                transfer_to_current();
                break;
            }
            // No button was hit, so the amount is kept and shown, and the loop goes on to wait for
            // a press.
            draw_transfer_dialog();
            continue;
        }
        const int32_t code = poll_input();
        if (bar_takes(code)) return;
        if (code == KEY_ESC) break;
        if (code != INPUT_LEFT_PRESS) continue;
        const PointerState& p = pointer_state();
        if (on_to_deposit(p.x, p.y)) {
            transfer_to_deposit();
            break;
        }
        if (on_to_current(p.x, p.y)) {
            transfer_to_current();
            break;
        }
        // Tested before the wider arrow area below, which surrounds the box and would otherwise
        // take its clicks.
        if (on_amount(p.x, p.y)) {
            editing = true;
            continue;
        }
        if (point_in_rect(p.x, p.y, 232, 361, 371, 383)) {
            // Out of the field an arrow steps from nothing, not from the amount shown.
            const int32_t direction = take_number_arrow(TRANSFER_ARROWS, p.x, p.y);
            // An up arrow therefore sets the amount to a single step and a down arrow leaves 0. A
            // press that falls between the arrows changes nothing.
            if (direction != 0)
                dialog.amount = static_cast<int32_t>(step_number(0, direction, dialog.step, 0, MOST_MONEY));
            draw_transfer_dialog();
        }
    }
    // Reached after a transfer or Esc, but not after the bar, whose paths return earlier.
    close_dialog();
}

}  // namespace vlm2
