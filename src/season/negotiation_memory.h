// The current manager's memory of the players he has tried to sign: each
// refusal lasts some weeks, after which his approaches start again.
#pragma once

namespace vlm2 {

// One week passes for the current manager's refusals.
void age_negotiation_memory();

}  // namespace vlm2
