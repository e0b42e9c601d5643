#pragma once
#include <memory>
#include <string>

namespace engine {
class InputSystem;
class Texture;
}  // namespace engine

namespace client {

// A desktop window showing the screen the client draws (--window): the frame the renderer drew
// into its framebuffer, read back and copied into the window, so the window shows exactly what a
// capture writes. The left mouse button is finger 0 of the touch screen, typed text goes to the
// keyboard queue a focused text field reads (with the editing keys), and Escape is the phone's
// back key.
class ClientWindow {
  public:
    // The window at the screen's size; none, with the reason in error, when there is no display
    // or no window can be made there.
    static std::unique_ptr<ClientWindow> Open(int width, int height, std::string& error);
    ~ClientWindow();
    ClientWindow(const ClientWindow&) = delete;
    ClientWindow& operator=(const ClientWindow&) = delete;

    // Hands the window's pending events to the input (when there is one); false once the window
    // has been closed.
    bool Pump(engine::InputSystem* input);
    // Shows a frame (RGBA rows, top first, as a capture stores them), scaled to the window when the
    // screen's size has changed since it opened.
    void Present(const engine::Texture& screen);

  private:
    struct Handles;
    explicit ClientWindow(std::unique_ptr<Handles> handles);
    std::unique_ptr<Handles> handles_;
};

}  // namespace client
