// Keeps the pointer, the music and the clock moving while the game is busy
// with a long piece of work (a large file load, a long decode).
#pragma once

namespace vlm2 {

void pointer_keep_alive();

}  // namespace vlm2
