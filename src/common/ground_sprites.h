// The ground sprite set's binding that the season engine asks for after it
// builds or loads a game: the screens bind the 247 ground headers over the
// loaded ground sheet. The default does nothing (a run without screens).
#pragma once

#include "common/seam.h"

namespace vlm2 {

class GroundSprites {
public:
    virtual ~GroundSprites() = default;
    virtual void bind() = 0;
};

class NoGroundSprites final : public GroundSprites {
public:
    void bind() override {}
};

inline NoGroundSprites no_ground_sprites;
inline constinit Seam<GroundSprites> ground_sprites_seam{no_ground_sprites};

}  // namespace vlm2
