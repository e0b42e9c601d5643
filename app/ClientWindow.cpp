#include "app/ClientWindow.h"

#include <SDL.h>

#include <cstdlib>
#include <utility>

#include "engine/assets/Texture.h"
#include "engine/input/InputSystem.h"
#include "engine/input/KeyEvent.h"
#include "engine/math/Vector2.h"

namespace client {

struct ClientWindow::Handles {
    SDL_Window* window = nullptr;
    // The pixels of the frame shown, which the mouse's positions are mapped to: a lower resolution
    // the quality settings choose is shown scaled up to the window, as a phone's display does.
    int width = 0, height = 0;
    ScreenSize client;
    std::optional<ScreenSize> resized;
    bool fingerDown = false;
};

namespace {

// The editing keys a text field reads beside the typed text; 0 for other keys.
int EditingKey(SDL_Keycode key) {
    switch (key) {
        case SDLK_BACKSPACE:
            return engine::KeyEvent::Backspace;
        case SDLK_DELETE:
            return engine::KeyEvent::Delete;
        case SDLK_RETURN:
            return engine::KeyEvent::Return;
        case SDLK_KP_ENTER:
            return engine::KeyEvent::KeypadEnter;
        case SDLK_TAB:
            return engine::KeyEvent::Tab;
        case SDLK_LEFT:
            return engine::KeyEvent::LeftArrow;
        case SDLK_RIGHT:
            return engine::KeyEvent::RightArrow;
        case SDLK_UP:
            return engine::KeyEvent::UpArrow;
        case SDLK_DOWN:
            return engine::KeyEvent::DownArrow;
        case SDLK_HOME:
            return engine::KeyEvent::Home;
        case SDLK_END:
            return engine::KeyEvent::End;
        default:
            return 0;
    }
}

}  // namespace

std::unique_ptr<ClientWindow> ClientWindow::Open(ScreenSize size, bool fitToDisplay, std::string& error) {
    // The client takes its interrupts on a thread of its own; SDL must not install handlers.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // The window's own framebuffer (no GL context of SDL's beside the renderer's).
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // SDL falls back on drivers that show nothing on a desktop (the console's, offscreen ones):
    // only a desktop's display counts.
    auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value && *value;
    };
    if (!set("DISPLAY") && !set("WAYLAND_DISPLAY")) {
        error = "there is no display to open a window on (DISPLAY and WAYLAND_DISPLAY are not set)";
        return nullptr;
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        error = std::string("there is no display to open a window on (") + SDL_GetError() + ")";
        return nullptr;
    }
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (driver != "x11" && driver != "wayland") {
        error =
            "there is no display to open a window on (the display cannot be reached; SDL found only its '" +
            driver + "' video driver)";
        SDL_Quit();
        return nullptr;
    }
    // The display the centred window opens on, less what the desktop keeps for its panels.
    SDL_Rect usable;
    if (fitToDisplay && SDL_GetDisplayUsableBounds(0, &usable) == 0)
        size = FitInside(size, {usable.w, usable.h});
    SDL_Window* window = SDL_CreateWindow("gameclient", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          size.width, size.height, SDL_WINDOW_RESIZABLE);
    if (!window) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        SDL_Quit();
        return nullptr;
    }
    auto handles = std::make_unique<Handles>();
    handles->window = window;
    SDL_GetWindowSize(window, &handles->client.width, &handles->client.height);
    handles->width = handles->client.width;
    handles->height = handles->client.height;
    SDL_StartTextInput();
    return std::unique_ptr<ClientWindow>(new ClientWindow(std::move(handles)));
}

ClientWindow::ClientWindow(std::unique_ptr<Handles> handles) : handles_(std::move(handles)) {}

ClientWindow::~ClientWindow() {
    SDL_StopTextInput();
    SDL_DestroyWindow(handles_->window);
    SDL_Quit();
}

bool ClientWindow::Pump(engine::InputSystem* input) {
    Handles& h = *handles_;
    // Window pixels to screen pixels from the bottom left, at the pixel's centre.
    auto toScreen = [&h](int x, int y) {
        int w = h.width, ht = h.height;
        SDL_GetWindowSize(h.window, &w, &ht);
        const float sx = w > 0 ? static_cast<float>(h.width) / static_cast<float>(w) : 1.0f;
        const float sy = ht > 0 ? static_cast<float>(h.height) / static_cast<float>(ht) : 1.0f;
        return engine::Vector2((static_cast<float>(x) + 0.5f) * sx,
                               static_cast<float>(h.height) - (static_cast<float>(y) + 0.5f) * sy);
    };
    bool open = true;
    h.resized.reset();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                open = false;
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_CLOSE) open = false;
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && e.window.data1 > 0 &&
                    e.window.data2 > 0 && ScreenSize{e.window.data1, e.window.data2} != h.client) {
                    h.client = {e.window.data1, e.window.data2};
                    h.resized = h.client;
                    // The next frame is drawn at the new size: the touches that follow land on it.
                    h.width = h.client.width;
                    h.height = h.client.height;
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (input && e.button.button == SDL_BUTTON_LEFT && !h.fingerDown) {
                    h.fingerDown = true;
                    input->TouchDown(0, toScreen(e.button.x, e.button.y));
                }
                break;
            case SDL_MOUSEMOTION:
                if (input && h.fingerDown) input->TouchMove(0, toScreen(e.motion.x, e.motion.y));
                break;
            case SDL_MOUSEBUTTONUP:
                if (input && e.button.button == SDL_BUTTON_LEFT && h.fingerDown) {
                    h.fingerDown = false;
                    input->TouchUp(0);
                }
                break;
            case SDL_TEXTINPUT:
                if (input) input->TypeText(e.text.text);
                break;
            case SDL_KEYDOWN:
                if (!input) break;
                if (e.key.keysym.sym == SDLK_ESCAPE) {
                    if (!e.key.repeat) input->KeyDown(engine::KeyCode::Escape);
                } else if (int key = EditingKey(e.key.keysym.sym)) {
                    engine::KeyEvent k;
                    k.keyCode = key;
                    k.shift = (e.key.keysym.mod & KMOD_SHIFT) != 0;
                    k.control = (e.key.keysym.mod & KMOD_CTRL) != 0;
                    k.alt = (e.key.keysym.mod & KMOD_ALT) != 0;
                    input->TypeKey(k);
                }
                break;
            case SDL_KEYUP:
                if (input && e.key.keysym.sym == SDLK_ESCAPE) input->KeyUp(engine::KeyCode::Escape);
                break;
            default:
                break;
        }
    }
    return open;
}

ScreenSize ClientWindow::Size() const {
    return handles_->client;
}

std::optional<ScreenSize> ClientWindow::Resized() const {
    return handles_->resized;
}

void ClientWindow::Present(const engine::Texture& screen) {
    if (screen.Channels() != 4 || screen.Width() <= 0 || screen.Height() <= 0) return;
    SDL_Surface* target = SDL_GetWindowSurface(handles_->window);
    if (!target) return;
    // The pixels are only read through the surface; SDL's signature wants them mutable.
    SDL_Surface* frame =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(screen.Pixels().data()), screen.Width(),
                                           screen.Height(), 32, screen.Width() * 4, SDL_PIXELFORMAT_RGBA32);
    if (!frame) return;
    handles_->width = frame->w;
    handles_->height = frame->h;
    SDL_SetSurfaceBlendMode(frame, SDL_BLENDMODE_NONE);
    if (frame->w == target->w && frame->h == target->h)
        SDL_BlitSurface(frame, nullptr, target, nullptr);
    else
        SDL_BlitScaled(frame, nullptr, target, nullptr);
    SDL_FreeSurface(frame);
    SDL_UpdateWindowSurface(handles_->window);
}

}  // namespace client
