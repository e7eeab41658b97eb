#pragma once

#include "engine/render/Renderer.h"

#include <memory>

struct SDL_Window;

namespace engine {

/// Draws with SDL onto a canvas of the design size. In a window the canvas is then stretched over it; offscreen the
/// same commands run on SDL's software renderer, which needs no display.
class SdlRenderer final : public Renderer {
public:
    /// Both give null, with a log line, when SDL refuses.
    static std::unique_ptr<SdlRenderer> createOffscreen(Size designSize);
    /// The window must outlive the renderer.
    static std::unique_ptr<SdlRenderer> createForWindow(SDL_Window* window, Size designSize);

    ~SdlRenderer() override;

    void render(const DrawList& list) override;
    [[nodiscard]] Image readPixels() override;
    void releaseUnshownPictures(std::function<void()> afterwards = {}) override;
    [[nodiscard]] std::vector<Texture2D*> takeLetGo() override;
    void copyAhead(Texture2D* picture) override;
    void copyNow(Texture2D* picture) override;
    [[nodiscard]] MemoryUse memoryUse() const override;

private:
    class Canvas;

    explicit SdlRenderer(std::unique_ptr<Canvas> canvas);
    static std::unique_ptr<SdlRenderer> create(SDL_Window* window, Size designSize);

    std::unique_ptr<Canvas> m_canvas;
};

} // namespace engine
