// The screens' state in the world's register (season/world.h).
#pragma once

namespace vlm2 {

// Adds the screens' tables to the register, once however often it is called:
// the program before its first reset_world(), a test of screens before it
// resets or compares the world.
void register_screen_tables();

}  // namespace vlm2
