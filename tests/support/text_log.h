// A text observer for screen tests: every text the screens draw and every
// message they render, with its arguments, kept in order while installed.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "shell/toolkit/text.h"

namespace vlm2::test {

class TextLog final : public TextObserver {
public:
    struct Drawn {
        std::string text;
        int32_t x, y, colour;
    };
    struct Rendered {
        int32_t number;
        std::vector<int32_t> values;
        std::vector<std::string> texts;  // "" where the argument is a number
        int32_t x, y;
        std::size_t drawn_before;  // how many texts had been drawn when it was rendered
    };

    TextLog() : scope_(text_observer_seam, *this) {}

    void text_drawn(std::string_view text, int32_t x, int32_t y, int32_t colour) override {
        if (!text.empty()) drawn.push_back({std::string(text), x, y, colour});
    }
    void game_text_rendered(int32_t number, GameTextArgs args, int32_t x, int32_t y) override {
        Rendered r{number, {}, {}, x, y, drawn.size()};
        for (const GameTextArg& a : args) {
            r.values.push_back(a.value);
            r.texts.emplace_back(a.text ? std::string(a.text, a.text_size) : std::string());
        }
        rendered.push_back(std::move(r));
    }

    // The first drawn text containing `part`, or null.
    const Drawn* find(std::string_view part) const {
        for (const Drawn& d : drawn)
            if (d.text.find(part) != std::string::npos) return &d;
        return nullptr;
    }
    bool has(std::string_view part) const { return find(part) != nullptr; }
    bool has_exact(std::string_view text) const {
        for (const Drawn& d : drawn)
            if (d.text == text) return true;
        return false;
    }
    int count_exact(std::string_view text) const {
        int n = 0;
        for (const Drawn& d : drawn) n += d.text == text;
        return n;
    }
    // The drawn texts joined by "|", for failure messages.
    std::string all() const {
        std::string s;
        for (const Drawn& d : drawn) s += d.text + "|";
        return s;
    }
    void clear() {
        drawn.clear();
        rendered.clear();
    }

    std::vector<Drawn> drawn;
    std::vector<Rendered> rendered;

private:
    ScopedSeam<TextObserver> scope_;
};

}  // namespace vlm2::test
