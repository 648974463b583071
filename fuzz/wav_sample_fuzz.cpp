// Fuzz target for WAV files (effects and speech): the input is the file.
// With bit 0 of the first byte clear it is given straight to the sound
// library as a sample image in a buffer of exactly its length (so ASan sees
// any read past it) and played; with it set the game plays it as an effect
// on a channel, or as speech, through the whole-file loader. Either way a
// fifth of a second of virtual time is mixed, so the sample's data is read.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>

#include "fuzz_support.h"
#include "platform/ail.h"
#include "platform/host/headless/headless_host.h"
#include "setup/file_access.h"
#include "shell/dos/sound.h"

namespace {

using namespace vlm2;

struct Sound {
    platform::HeadlessHost* host = nullptr;
    platform::DigitalDriver* driver = nullptr;
    platform::Sample* sample = nullptr;
    Sound() {
        host = &platform::start_headless(std::filesystem::temp_directory_path());
        sound_init();
        effects_on = speech_on = 1;
        // A second driver handle of the same device for the direct samples.
        driver = nullptr;
        platform::AIL_install_DIG_INI(&driver);
        sample = driver ? platform::AIL_allocate_sample_handle(driver) : nullptr;
    }
};

void mix(Sound& s) {
    s.host->advance_us(200'000);
    s.host->clear_audio();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static Sound sound;
    if (size == 0) return 0;
    const std::span<const uint8_t> file(data + 1, size - 1);
    if ((data[0] & 1) == 0) {
        if (!sound.sample) return 0;
        const std::unique_ptr<uint8_t[]> image(new uint8_t[std::max<std::size_t>(file.size(), 1)]);
        std::copy(file.begin(), file.end(), image.get());
        platform::AIL_init_sample(sound.sample);
        if (platform::AIL_set_sample_file(sound.sample, image.get(), 0, static_cast<uint32_t>(file.size()))) {
            platform::AIL_start_sample(sound.sample);
            mix(sound);
        }
        platform::AIL_end_sample(sound.sample);
        return 0;
    }
    ScopedFileOpener opener([&](std::string_view) { return fuzz::memory_file(file); });
    const int pick = data[0] >> 1;
    if (pick & 1) {
        play_speech(1 + (pick >> 1) % SPEECH_SAMPLES);
    } else {
        play_effect((pick >> 2) % EFFECT_COUNT, (pick >> 1) & 1);
    }
    mix(sound);
    stop_channel(0);
    stop_channel(1);
    return 0;
}
