// Fuzzes the headless host's input script reader with any text: a script is
// read or refused with a line number, never crashes; the events of one that
// is read lie in time order from the start, and a host takes it as well.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/host/headless/headless_host.h"
#include "platform/host/headless/input_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<vlm2::platform::ScriptEvent> events;
    std::string error;
    if (!vlm2::platform::parse_input_script(text, 0, events, error)) {
        if (error.rfind("line ", 0) != 0 || !events.empty()) std::abort();
        return 0;
    }
    std::int64_t last = 0;
    for (const vlm2::platform::ScriptEvent& e : events) {
        if (e.at_us < last) std::abort();
        last = e.at_us;
    }
    // A host over the same script, with the time-0 keys held back, takes
    // it as the reader did.
    vlm2::platform::HeadlessConfig config;
    config.script = text;
    config.hold_first_keys = (size & 1) != 0;
    vlm2::platform::HeadlessHost host(config);
    if (!host.script_error().empty()) std::abort();
    return 0;
}
