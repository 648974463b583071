// Screens driven in the test process by an input script: once the script is
// used up the headless host ends the run (throws platform::RunEnded) inside
// whatever screen is waiting, as it ends a program's. A test drives the
// screen through `ends_run` and then checks what the screen left.
#pragma once

#include "platform/host.h"

namespace vlm2::test {

// Runs `screen` (a callable) until it returns or the run ends; true when the
// run ended inside it.
template <class Screen>
bool ends_run(Screen&& screen) {
    try {
        screen();
    } catch (const platform::RunEnded&) {
        return true;
    }
    return false;
}

}  // namespace vlm2::test
