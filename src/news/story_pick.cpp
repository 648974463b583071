// The weighted pick of a newspaper story.
#include "news/story_pick.h"

#include <algorithm>

#include "records/random.h"

namespace vlm2 {

// Subtracts marked weights from the draw until one exceeds the remainder. With marked weights 3, 0
// and 5, a draw of 4 becomes 1 after the first, and story 3 is returned.
int pick_weighted_story(std::span<const uint8_t> weights, std::span<const bool> marked) {
    const std::size_t n = std::min(weights.size(), marked.size());
    int32_t sum = 0;
    for (std::size_t k = 0; k < n; ++k)
        if (marked[k]) sum += weights[k];
    if (sum == 0) return 0;
    int32_t r = random_below(sum);
    for (std::size_t k = 0; k < n; ++k) {
        if (!marked[k]) continue;
        if (weights[k] > r) return static_cast<int>(k) + 1;
        r -= weights[k];
    }
    return 0;
}

}  // namespace vlm2
