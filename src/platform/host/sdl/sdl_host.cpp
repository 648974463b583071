// The SDL2 host.
#include "platform/host/sdl/sdl_host.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "platform/keyboard.h"
#include "platform/platform.h"
#include "platform/png_writer.h"

namespace vlm2::platform {

namespace {

// SDL's scan codes (by position) as PC keys.
std::uint16_t pc_key_of(SDL_Scancode sc) {
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) {
        return pc_key_by_name(std::string(1, static_cast<char>('a' + (sc - SDL_SCANCODE_A))));
    }
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_0) return static_cast<std::uint16_t>(0x02 + (sc - SDL_SCANCODE_1));
    if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F10)
        return static_cast<std::uint16_t>(pc_key::F1 + (sc - SDL_SCANCODE_F1));
    switch (sc) {
        case SDL_SCANCODE_F11:
            return pc_key::F11;
        case SDL_SCANCODE_F12:
            return pc_key::F12;
        case SDL_SCANCODE_RETURN:
            return pc_key::ENTER;
        case SDL_SCANCODE_ESCAPE:
            return pc_key::ESC;
        case SDL_SCANCODE_BACKSPACE:
            return pc_key::BACKSPACE;
        case SDL_SCANCODE_TAB:
            return pc_key::TAB;
        case SDL_SCANCODE_SPACE:
            return pc_key::SPACE;
        case SDL_SCANCODE_MINUS:
            return 0x0C;
        case SDL_SCANCODE_EQUALS:
            return 0x0D;
        case SDL_SCANCODE_LEFTBRACKET:
            return 0x1A;
        case SDL_SCANCODE_RIGHTBRACKET:
            return 0x1B;
        case SDL_SCANCODE_BACKSLASH:
        case SDL_SCANCODE_NONUSHASH:
            return 0x2B;
        case SDL_SCANCODE_SEMICOLON:
            return 0x27;
        case SDL_SCANCODE_APOSTROPHE:
            return 0x28;
        case SDL_SCANCODE_GRAVE:
            return 0x29;
        case SDL_SCANCODE_COMMA:
            return 0x33;
        case SDL_SCANCODE_PERIOD:
            return 0x34;
        case SDL_SCANCODE_SLASH:
            return 0x35;
        case SDL_SCANCODE_NONUSBACKSLASH:
            return pc_key::EXTRA_BACKSLASH;
        case SDL_SCANCODE_CAPSLOCK:
            return pc_key::CAPS_LOCK;
        case SDL_SCANCODE_SCROLLLOCK:
            return pc_key::SCROLL_LOCK;
        case SDL_SCANCODE_NUMLOCKCLEAR:
            return pc_key::NUM_LOCK;
        case SDL_SCANCODE_INSERT:
            return pc_key::INSERT;
        case SDL_SCANCODE_DELETE:
            return pc_key::DELETE;
        case SDL_SCANCODE_HOME:
            return pc_key::HOME;
        case SDL_SCANCODE_END:
            return pc_key::END;
        case SDL_SCANCODE_PAGEUP:
            return pc_key::PAGE_UP;
        case SDL_SCANCODE_PAGEDOWN:
            return pc_key::PAGE_DOWN;
        case SDL_SCANCODE_UP:
            return pc_key::UP;
        case SDL_SCANCODE_DOWN:
            return pc_key::DOWN;
        case SDL_SCANCODE_LEFT:
            return pc_key::LEFT;
        case SDL_SCANCODE_RIGHT:
            return pc_key::RIGHT;
        case SDL_SCANCODE_KP_DIVIDE:
            return pc_key::GREY_SLASH;
        case SDL_SCANCODE_KP_MULTIPLY:
            return pc_key::KEYPAD_STAR;
        case SDL_SCANCODE_KP_MINUS:
            return pc_key::KEYPAD_MINUS;
        case SDL_SCANCODE_KP_PLUS:
            return pc_key::KEYPAD_PLUS;
        case SDL_SCANCODE_KP_ENTER:
            return pc_key::GREY_ENTER;
        case SDL_SCANCODE_KP_1:
            return pc_key::KEYPAD_1;
        case SDL_SCANCODE_KP_2:
            return pc_key::KEYPAD_2;
        case SDL_SCANCODE_KP_3:
            return pc_key::KEYPAD_3;
        case SDL_SCANCODE_KP_4:
            return pc_key::KEYPAD_4;
        case SDL_SCANCODE_KP_5:
            return pc_key::KEYPAD_5;
        case SDL_SCANCODE_KP_6:
            return pc_key::KEYPAD_6;
        case SDL_SCANCODE_KP_7:
            return pc_key::KEYPAD_7;
        case SDL_SCANCODE_KP_8:
            return pc_key::KEYPAD_8;
        case SDL_SCANCODE_KP_9:
            return pc_key::KEYPAD_9;
        case SDL_SCANCODE_KP_0:
            return pc_key::KEYPAD_0;
        case SDL_SCANCODE_KP_PERIOD:
            return pc_key::KEYPAD_PERIOD;
        case SDL_SCANCODE_LCTRL:
            return pc_key::LEFT_CTRL;
        case SDL_SCANCODE_RCTRL:
            return pc_key::RIGHT_CTRL;
        case SDL_SCANCODE_LSHIFT:
            return pc_key::LEFT_SHIFT;
        case SDL_SCANCODE_RSHIFT:
            return pc_key::RIGHT_SHIFT;
        case SDL_SCANCODE_LALT:
            return pc_key::LEFT_ALT;
        case SDL_SCANCODE_RALT:
            return pc_key::RIGHT_ALT;
        default:
            return 0;
    }
}

// UTF-8 as Unicode characters; a malformed sequence is skipped.
std::u32string utf32_of(const char* utf8) {
    std::u32string out;
    const auto* p = reinterpret_cast<const unsigned char*>(utf8);
    while (*p) {
        const unsigned char lead = *p++;
        int more = 0;
        char32_t c = 0;
        if (lead < 0x80) {
            c = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            c = lead & 0x1F;
            more = 1;
        } else if ((lead & 0xF0) == 0xE0) {
            c = lead & 0x0F;
            more = 2;
        } else if ((lead & 0xF8) == 0xF0) {
            c = lead & 0x07;
            more = 3;
        } else {
            continue;
        }
        bool whole = true;
        for (; more > 0; --more) {
            if ((*p & 0xC0) != 0x80) {
                whole = false;
                break;
            }
            c = c << 6 | (*p++ & 0x3F);
        }
        if (whole) out.push_back(c);
    }
    return out;
}

// What the keyboard layout typed for the key press just taken from the
// queue: SDL queues a press's text right behind it (a dead key's accent
// comes with the next press); empty when the press typed nothing.
std::u32string text_of_press() {
    SDL_Event next;
    if (SDL_PeepEvents(&next, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) != 1 || next.type != SDL_TEXTINPUT) {
        return {};
    }
    SDL_PeepEvents(&next, 1, SDL_GETEVENT, SDL_TEXTINPUT, SDL_TEXTINPUT);
    return utf32_of(next.text.text);
}

void audio_callback(void*, Uint8* stream, int len) { host_mix_audio(reinterpret_cast<std::int16_t*>(stream), len / 2); }

class SdlHost : public Host {
public:
    ~SdlHost() override {
        close_audio();
        if (texture_) SDL_DestroyTexture(texture_);
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (window_) SDL_DestroyWindow(window_);
        SDL_Quit();
    }

    bool open(std::string& error) {
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");  // nearest
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            error = std::string("no display to open a window on (") + SDL_GetError() +
                    "); set VLM2_HOST=headless to run without one";
            return false;
        }
        // With no display SDL falls back on drivers that show nothing;
        // those count only when asked for by name.
        const char* driver = SDL_GetCurrentVideoDriver();
        const char* asked = std::getenv("SDL_VIDEODRIVER");
        if (driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) &&
            !(asked && std::strcmp(asked, driver) == 0)) {
            error =
                "no display to open a window on (DISPLAY and WAYLAND_DISPLAY name none); "
                "set VLM2_HOST=headless to run without one";
            return false;
        }
        int scale = 1;
        SDL_Rect usable;
        if (SDL_GetDisplayUsableBounds(0, &usable) == 0) {
            scale = std::max(1, std::min((usable.w * 9 / 10) / SCREEN_WIDTH, (usable.h * 9 / 10) / SCREEN_HEIGHT));
        }
        window_ = SDL_CreateWindow("vlm2", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, SCREEN_WIDTH * scale,
                                   SCREEN_HEIGHT * scale, SDL_WINDOW_RESIZABLE);
        if (window_) renderer_ = SDL_CreateRenderer(window_, -1, 0);
        // Where OpenGL is drawn by the processor (a virtual display, a
        // machine with no graphics driver) it costs far more of a core than
        // drawing into the window's own surface, where a frame's changed rows
        // alone are converted and sent: use that (or SDL's software renderer
        // over the surface when its pixels are not 32-bit).
        if (renderer_ && !std::getenv("SDL_RENDER_DRIVER") && renders_on_processor()) {
            SDL_DestroyRenderer(renderer_);
            renderer_ = nullptr;
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
            if (SDL_Surface* surface = SDL_GetWindowSurface(window_); surface && surface->format->BytesPerPixel == 4) {
                on_surface_ = true;
            } else {
                renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
            }
        }
        if (renderer_) {
            texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, SCREEN_WIDTH,
                                         SCREEN_HEIGHT);
        }
        if (!texture_ && !on_surface_) {
            error = std::string("cannot open a window (") + SDL_GetError() + ")";
            return false;
        }
        wake_event_ = SDL_RegisterEvents(1);
        SDL_SetWindowMinimumSize(window_, SCREEN_WIDTH / 2, SCREEN_HEIGHT / 2);
        SDL_ShowCursor(SDL_DISABLE);
        const std::time_t t = std::time(nullptr);
        std::tm tm{};
        localtime_r(&t, &tm);
        start_time_of_day_us_ = ((tm.tm_hour * 60LL + tm.tm_min) * 60 + tm.tm_sec) * 1'000'000;
        start_ = std::chrono::steady_clock::now();
        return true;
    }

    const char* name() const override { return "sdl"; }
    bool virtual_time() const override { return false; }
    std::int64_t now_us() override {
        return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start_).count();
    }
    std::int64_t time_of_day_at_start_us() const override { return start_time_of_day_us_; }
    void idle() override { SDL_Delay(1); }

    // SDL's event wait: returns at the first event (left in the queue for
    // pump) or the wake event, else at the deadline, rounded up to the
    // millisecond so that it is never cut short before it. The wait reads
    // the window's events as it begins and sleeps on them, so one that ends
    // at the deadline with none has left none to pump.
    bool wait_until(std::int64_t deadline_us) override {
        const std::int64_t left = deadline_us - now_us();
        if (left <= 0) return true;
        return SDL_WaitEventTimeout(nullptr, static_cast<int>(std::min<std::int64_t>((left + 999) / 1000, 1000))) != 0;
    }

    void wake() override {
        if (wake_event_ == static_cast<Uint32>(-1)) return;
        SDL_Event e{};
        e.type = wake_event_;
        SDL_PushEvent(&e);
    }

    void pump() override {
        if (!locks_synced_) {
            const SDL_Keymod mod = SDL_GetModState();
            host_set_lock_keys(mod & KMOD_CAPS, mod & KMOD_NUM, false);
            locks_synced_ = true;
        }
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
                case SDL_QUIT:
                    // The window was closed: end the program as a DOS machine switched off would.
                    stop_platform();
                    std::exit(0);
                case SDL_KEYDOWN:
                case SDL_KEYUP: {
                    const bool down = e.type == SDL_KEYDOWN;
                    if (down && e.key.keysym.scancode == SDL_SCANCODE_RETURN && (e.key.keysym.mod & KMOD_ALT)) {
                        if (!e.key.repeat) toggle_full_screen();
                        break;
                    }
                    const std::uint16_t k = pc_key_of(e.key.keysym.scancode);
                    if (!k) break;
                    // The key by its position, its character as the player's
                    // layout types it (as a national keyboard driver gives it).
                    if (down && SDL_IsTextInputActive()) {
                        host_key_typed(k, text_of_press(), e.key.repeat != 0);
                    } else {
                        host_key(k, down, e.key.repeat != 0);
                    }
                    break;
                }
                case SDL_MOUSEMOTION:
                    move_to(e.motion.x, e.motion.y);
                    break;
                case SDL_MOUSEBUTTONDOWN:
                case SDL_MOUSEBUTTONUP: {
                    move_to(e.button.x, e.button.y);
                    const int b = e.button.button == SDL_BUTTON_LEFT     ? 0
                                  : e.button.button == SDL_BUTTON_RIGHT  ? 1
                                  : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                                         : -1;
                    if (b >= 0) host_mouse_button(b, e.type == SDL_MOUSEBUTTONDOWN);
                    break;
                }
                case SDL_WINDOWEVENT:
                    if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) host_release_all();
                    if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                        draw();
                    }
                    break;
                default:
                    break;
            }
        }
    }

    void present(const DisplayFrame& frame) override {
        // Only the rows that changed since the last picture are converted and
        // uploaded (a new palette changes them all); the window already shows
        // an unchanged picture and is drawn again on an expose. The rows
        // outside the frame's own changed span are not compared again.
        int first = 0, last = SCREEN_HEIGHT - 1;
        if (shown_valid_ && std::memcmp(shown_dac_, frame.dac, sizeof shown_dac_) == 0) {
            first = std::clamp(frame.first_row, 0, SCREEN_HEIGHT - 1);
            last = std::clamp(frame.last_row, first, SCREEN_HEIGHT - 1);
            while (first <= last && same_row(frame, first)) ++first;
            if (first > last) return;
            while (last > first && same_row(frame, last)) --last;
        }
        std::memcpy(shown_dac_, frame.dac, sizeof shown_dac_);
        std::memcpy(shown_.data() + first * SCREEN_WIDTH, frame.pixels + first * SCREEN_WIDTH,
                    static_cast<std::size_t>(last - first + 1) * SCREEN_WIDTH);
        shown_valid_ = true;
        if (on_surface_) {
            if (surface_) {
                draw_rows_on_surface(first, last);
            } else {
                draw_on_surface();
            }
            return;
        }
        std::uint32_t lut[256];
        for (int i = 0; i < 256; ++i) {
            lut[i] = 0xFF000000u | (std::uint32_t{dac_to_8bit(frame.dac[i * 3])} << 16) |
                     (std::uint32_t{dac_to_8bit(frame.dac[i * 3 + 1])} << 8) | dac_to_8bit(frame.dac[i * 3 + 2]);
        }
        const SDL_Rect rows{0, first, SCREEN_WIDTH, last - first + 1};
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(texture_, &rows, &pixels, &pitch) != 0) {
            shown_valid_ = false;
            return;
        }
        for (int y = first; y <= last; ++y) {
            auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(pixels) + (y - first) * pitch);
            const std::uint8_t* src = frame.pixels + y * SCREEN_WIDTH;
            for (int x = 0; x < SCREEN_WIDTH; ++x) row[x] = lut[src[x]];
        }
        SDL_UnlockTexture(texture_);
        draw();
    }

    bool open_audio(int rate) override {
        if (audio_) return true;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
        SDL_AudioSpec want{};
        want.freq = rate;
        want.format = AUDIO_S16SYS;
        want.channels = 1;
        want.samples = 512;
        want.callback = audio_callback;
        SDL_AudioSpec have{};
        audio_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);  // SDL converts for the device
        if (audio_ == 0) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        SDL_PauseAudioDevice(audio_, 0);
        return true;
    }

    void close_audio() override {
        if (audio_ == 0) return;
        SDL_CloseAudioDevice(audio_);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        audio_ = 0;
    }

    void warp_pointer(int x, int y) override {
        last_x_ = x;
        last_y_ = y;
        if (SDL_GetMouseFocus() != window_) return;  // never move the pointer of another window
        const SDL_Rect r = target_rect();
        SDL_WarpMouseInWindow(window_, r.x + (x * r.w + r.w / 2) / SCREEN_WIDTH,
                              r.y + (y * r.h + r.h / 2) / SCREEN_HEIGHT);
    }

private:
    // Whether the renderer's OpenGL is a software rasteriser.
    bool renders_on_processor() const {
        SDL_RendererInfo info{};
        if (SDL_GetRendererInfo(renderer_, &info) != 0 || !info.name) return false;
        if (std::strncmp(info.name, "opengl", 6) != 0) return false;
        using GetString = const unsigned char* (*)(unsigned);
        constexpr unsigned GL_RENDERER_NAME = 0x1F01;
        const auto get_string = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
        if (!get_string) return false;
        const auto* name = reinterpret_cast<const char*>(get_string(GL_RENDERER_NAME));
        if (!name) return false;
        for (const char* soft : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"}) {
            if (std::strstr(name, soft)) return true;
        }
        return false;
    }

    bool same_row(const DisplayFrame& frame, int y) const {
        return std::memcmp(shown_.data() + y * SCREEN_WIDTH, frame.pixels + y * SCREEN_WIDTH, SCREEN_WIDTH) == 0;
    }

    // The window's size in pixels, as the picture is drawn.
    void output_size(int& w, int& h) const {
        w = SCREEN_WIDTH;
        h = SCREEN_HEIGHT;
        if (on_surface_) {
            SDL_GetWindowSizeInPixels(window_, &w, &h);
        } else {
            SDL_GetRendererOutputSize(renderer_, &w, &h);
        }
    }

    // Where the 640 x 480 picture goes in the window: the largest whole
    // multiple that fits, else the largest 4:3 rectangle, centred.
    SDL_Rect target_rect() const {
        int w = SCREEN_WIDTH, h = SCREEN_HEIGHT;
        output_size(w, h);
        const int whole = std::min(w / SCREEN_WIDTH, h / SCREEN_HEIGHT);
        int tw, th;
        if (whole >= 1) {
            tw = SCREEN_WIDTH * whole;
            th = SCREEN_HEIGHT * whole;
        } else if (w * 3 <= h * 4) {
            tw = w;
            th = w * 3 / 4;
        } else {
            th = h;
            tw = h * 4 / 3;
        }
        return SDL_Rect{(w - tw) / 2, (h - th) / 2, tw, th};
    }

    void draw() {
        if (on_surface_) {
            draw_on_surface();
            return;
        }
        const SDL_Rect r = target_rect();
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        SDL_RenderCopy(renderer_, texture_, nullptr, &r);
        SDL_RenderPresent(renderer_);
    }

    // A window position as motion of the 640 x 480 screen, in mickeys.
    void move_to(int wx, int wy) {
        // Window coordinates may differ from renderer pixels on scaled desktops.
        int ww = 1, wh = 1, ow = 1, oh = 1;
        SDL_GetWindowSize(window_, &ww, &wh);
        output_size(ow, oh);
        const int px = wx * ow / std::max(ww, 1), py = wy * oh / std::max(wh, 1);
        const SDL_Rect r = target_rect();
        const int x = std::clamp((px - r.x) * SCREEN_WIDTH / std::max(r.w, 1), 0, SCREEN_WIDTH - 1);
        const int y = std::clamp((py - r.y) * SCREEN_HEIGHT / std::max(r.h, 1), 0, SCREEN_HEIGHT - 1);
        if (x != last_x_ || y != last_y_) host_mouse_motion(x - last_x_, y - last_y_);
        last_x_ = x;
        last_y_ = y;
    }

    // The whole window on its surface: black around the picture, the
    // picture scaled, all of it sent. The surface is fetched again each
    // time, as a change of the window's size replaces it.
    void draw_on_surface() {
        surface_ = SDL_GetWindowSurface(window_);
        if (!surface_ || surface_->format->BytesPerPixel != 4) return;
        SDL_FillRect(surface_, nullptr, SDL_MapRGB(surface_->format, 0, 0, 0));
        if (shown_valid_) draw_rows_on_surface(0, SCREEN_HEIGHT - 1, false);
        SDL_UpdateWindowSurface(window_);
    }

    // Rows first..last of the picture converted and scaled into the
    // surface, nearest pixel; sent to the window unless told otherwise.
    void draw_rows_on_surface(int first, int last, bool send = true) {
        if (!surface_) return;
        const SDL_Rect r = target_rect();
        if (r.w <= 0 || r.h <= 0 || r.x + r.w > surface_->w || r.y + r.h > surface_->h) {
            if (send) draw_on_surface();  // the window changed size since the surface was fetched
            return;
        }
        std::uint32_t lut[256];
        for (int i = 0; i < 256; ++i) {
            lut[i] = SDL_MapRGB(surface_->format, dac_to_8bit(shown_dac_[i * 3]), dac_to_8bit(shown_dac_[i * 3 + 1]),
                                dac_to_8bit(shown_dac_[i * 3 + 2]));
        }
        if (static_cast<int>(columns_.size()) != r.w) columns_.assign(static_cast<std::size_t>(r.w), 0);
        for (int x = 0; x < r.w; ++x) columns_[static_cast<std::size_t>(x)] = x * SCREEN_WIDTH / r.w;
        // The window's rows whose picture row lies in first..last.
        const int top = (first * r.h + SCREEN_HEIGHT - 1) / SCREEN_HEIGHT;
        const int bottom = ((last + 1) * r.h + SCREEN_HEIGHT - 1) / SCREEN_HEIGHT;
        if (SDL_MUSTLOCK(surface_) && SDL_LockSurface(surface_) != 0) return;
        for (int y = top; y < bottom; ++y) {
            const std::uint8_t* src = shown_.data() + (y * SCREEN_HEIGHT / r.h) * SCREEN_WIDTH;
            auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface_->pixels) +
                                                         static_cast<std::ptrdiff_t>(r.y + y) * surface_->pitch) +
                        r.x;
            if (r.w == SCREEN_WIDTH) {
                for (int x = 0; x < SCREEN_WIDTH; ++x) row[x] = lut[src[x]];
            } else {
                for (int x = 0; x < r.w; ++x) row[x] = lut[src[columns_[static_cast<std::size_t>(x)]]];
            }
        }
        if (SDL_MUSTLOCK(surface_)) SDL_UnlockSurface(surface_);
        if (!send) return;
        const SDL_Rect rows{r.x, r.y + top, r.w, bottom - top};
        // Refused when the window changed size since the surface was fetched.
        if (SDL_UpdateWindowSurfaceRects(window_, &rows, 1) != 0) draw_on_surface();
    }

    void toggle_full_screen() {
        const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
        SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        draw();
    }

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    // Drawing straight into the window's surface instead of a renderer (see open).
    bool on_surface_ = false;
    SDL_Surface* surface_ = nullptr;
    std::vector<int> columns_;  // the picture's column of each column of the target
    SDL_AudioDeviceID audio_ = 0;
    std::chrono::steady_clock::time_point start_;
    std::int64_t start_time_of_day_us_ = 0;
    int last_x_ = SCREEN_WIDTH / 2, last_y_ = SCREEN_HEIGHT / 2;
    bool locks_synced_ = false;
    // The picture in the texture, so that an unchanged frame is not uploaded again.
    std::vector<std::uint8_t> shown_ = std::vector<std::uint8_t>(SCREEN_WIDTH * SCREEN_HEIGHT);
    std::uint8_t shown_dac_[768] = {};
    bool shown_valid_ = false;
    Uint32 wake_event_ = static_cast<Uint32>(-1);
};

}  // namespace

std::unique_ptr<Host> create_sdl_host(std::string& error) {
    auto host = std::make_unique<SdlHost>();
    if (!host->open(error)) return nullptr;
    return host;
}

}  // namespace vlm2::platform
