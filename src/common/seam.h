// Seams: each place where game code asks the screens or another subsystem
// for something goes through a small interface and a Seam that holds the one
// in use. Every seam has a default from the program's first instruction (a
// silent or plain one, so no seam is ever empty); start-up installs the
// game's own over it, and a test installs its own with a ScopedSeam, which
// puts back what was there when the test ends.
#pragma once

namespace vlm2 {

template <class Interface>
class Seam {
public:
    explicit constexpr Seam(Interface& fallback) : fallback_(&fallback) {}
    Seam(const Seam&) = delete;
    Seam& operator=(const Seam&) = delete;

    Interface& get() const { return current_ != nullptr ? *current_ : *fallback_; }
    Interface* operator->() const { return &get(); }
    // Installs `replacement` (not owned; null puts the default back) and
    // returns what it replaces: null when that was the default.
    Interface* install(Interface* replacement) {
        Interface* previous = current_;
        current_ = replacement;
        return previous;
    }
    // True while nothing is installed, so the default answers. Installing
    // the default object itself counts as installed: start-up installs a
    // silent default on purpose, and a seam it forgot still reads as left
    // on its default (`verify_game_seams`).
    bool holds_default() const { return current_ == nullptr; }
    Interface& fallback() const { return *fallback_; }
    // What is installed, null for the default (for a guard to put back).
    Interface* installed() const { return current_; }

private:
    Interface* fallback_;
    Interface* current_ = nullptr;
};

// Installs an implementation for as long as the scope lasts.
template <class Interface>
class ScopedSeam {
public:
    ScopedSeam(Seam<Interface>& seam, Interface& replacement) : seam_(seam), previous_(seam.install(&replacement)) {}
    ~ScopedSeam() { seam_.install(previous_); }
    ScopedSeam(const ScopedSeam&) = delete;
    ScopedSeam& operator=(const ScopedSeam&) = delete;

private:
    Seam<Interface>& seam_;
    Interface* previous_;
};

// Puts back, when the scope ends, whatever the seam held when it began: for
// a test whose code under test installs something itself.
template <class Interface>
class SeamGuard {
public:
    explicit SeamGuard(Seam<Interface>& seam) : seam_(seam), kept_(seam.installed()) {}
    ~SeamGuard() { seam_.install(kept_); }
    SeamGuard(const SeamGuard&) = delete;
    SeamGuard& operator=(const SeamGuard&) = delete;

private:
    Seam<Interface>& seam_;
    Interface* kept_;
};

}  // namespace vlm2
