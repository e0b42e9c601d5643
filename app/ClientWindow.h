#pragma once
#include <memory>
#include <optional>
#include <string>

#include "app/ScreenSize.h"

namespace engine {
class InputSystem;
class Texture;
}  // namespace engine

namespace client {

// A desktop window showing the screen the client draws (--window): the frame the renderer drew
// into its framebuffer, read back and copied into the window, so the window shows exactly what a
// capture writes. The left mouse button is finger 0 of the touch screen, typed text goes to the
// keyboard queue a focused text field reads (with the editing keys), and Escape is the phone's
// back key. The window can be resized; its client area is the size the screen takes.
class ClientWindow {
  public:
    // A window of size, or with fitToDisplay of the largest size of its shape that fits the
    // display's usable area; none, with the reason in error, when there is no display or no window
    // can be made there.
    static std::unique_ptr<ClientWindow> Open(ScreenSize size, bool fitToDisplay, std::string& error);
    ~ClientWindow();
    ClientWindow(const ClientWindow&) = delete;
    ClientWindow& operator=(const ClientWindow&) = delete;

    // Hands the window's pending events to the input (when there is one); false once the window
    // has been closed.
    bool Pump(engine::InputSystem* input);
    // The client area's size in pixels.
    ScreenSize Size() const;
    // Its new size when the last Pump saw it change; none otherwise.
    std::optional<ScreenSize> Resized() const;
    // Shows a frame (RGBA rows, top first, as a capture stores them), scaled to the window when the
    // screen's size has changed since it opened.
    void Present(const engine::Texture& screen);

  private:
    struct Handles;
    explicit ClientWindow(std::unique_ptr<Handles> handles);
    std::unique_ptr<Handles> handles_;
};

}  // namespace client
