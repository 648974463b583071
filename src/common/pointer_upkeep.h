// The pointer upkeep that long pieces of work outside the shell (file loads,
// decoders, saves, slot copies, history passes) ask for, so the pointer, the
// busy animation, the music and the clock keep moving while they run. The
// default does nothing (a run without screens, the data kit); start-up
// installs the shell's `pointer_keep_alive`.
#pragma once

#include "common/seam.h"

namespace vlm2 {

class PointerUpkeep {
public:
    virtual ~PointerUpkeep() = default;
    // One round of the upkeep inside a long loop.
    virtual void keep_alive() = 0;
    // The arrow pointer again after a busy piece of work.
    virtual void show_arrow() = 0;
};

class NoPointerUpkeep final : public PointerUpkeep {
public:
    void keep_alive() override {}
    void show_arrow() override {}
};

inline NoPointerUpkeep no_pointer_upkeep;
inline constinit Seam<PointerUpkeep> pointer_upkeep_seam{no_pointer_upkeep};

}  // namespace vlm2
