// The chairman's office, room 3 of the desk: the office in the club's
// colours with the trophies the manager has won and the shirt sponsor's
// name, the chairman's talk on every visit (a summons answered, the
// season's first words, a piece of advice or a general remark, spoken with
// its sample), and the hot areas that lead to the honours list, the sponsor,
// the ticket prices and the advertising boards.
#pragma once

#include <array>
#include <cstdint>

namespace vlm2 {

// Eight kit colours, four shades each from light to dark, as red, green,
// blue in per cent.
struct KitColourShade {
    uint8_t red, green, blue;
};
extern const std::array<std::array<KitColourShade, 4>, 8> KIT_COLOUR_SHADES;
// The palette entries the club's first colour and its second colour set take.
inline constexpr int CHAIRMAN_FIRST_COLOUR_ENTRY = 144;
inline constexpr int CHAIRMAN_SECOND_COLOUR_ENTRY = 128;

// A trophy of the office: the honours word whose club won it.
struct TrophyIcon {
    int honours_word;
};
// The six trophies in the order of their frames (TROPHY_FRAME): the top
// division, the Cup Winners Cup, the UEFA Cup, the Champions Cup, the
// national cup and the league cup.
extern const std::array<TrophyIcon, 6> TROPHY_ICONS;

// The speech sample of each of the chairman's messages.
struct ChairmanSpeech {
    int32_t sample;
    int32_t message;
};
extern const std::array<ChairmanSpeech, 84> CHAIRMAN_SPEECH_TABLE;

// Writes the club's two colours into entries 144..147 and 128..131 of the
// working palette (each per cent x 63 / 100) and rebuilds the shade table.
void tint_chairman_palette(int32_t club);

// Which of the six trophies the club has won in the honours table's
// completed seasons (each shown once, however often it was won).
std::array<bool, 6> trophies_won(int32_t club);

// The room set-up: the office's files when it is not on the screen already
// (and the chairman's talk made due), then the picture, the top bar, the
// sponsor's name and the trophies; walking in answers a summons.
void chairman_office_setup();
// The room loop: the talk when it is due, then the hot areas until one is
// chosen (the desk's hotspot set), Esc (the main screen) or the bar.
void chairman_office_loop();
// The chairman's talk for the current manager, each line in a panel at the
// foot of the office, spoken, until a key or click or its time-out.
void chairman_advice();
// Plays the message's speech sample (nothing when it has none); the
// time-out of the wait that follows, 300.
int32_t play_chairman_speech(int32_t message);

// Forgets a talk made due (a new game's desk).
void reset_chairman_office();

}  // namespace vlm2
