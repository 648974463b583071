// Entry point of an edition program. The program takes no arguments.
#include "editions/edition.h"
#include "season/world.h"

int main() {
    vlm2::reset_world();
    return 0;
}
