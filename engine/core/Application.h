#pragma once

namespace engine {

/// Bits per pixel the game wants of its drawing surface.
struct SurfaceAttributes {
    int red = 8;
    int green = 8;
    int blue = 8;
    int alpha = 8;
    int depth = 0;
    int stencil = 0;
};

/// What a front end drives: the game derives its delegate from this, and the one that exists is the application.
class Application {
public:
    Application() { s_current = this; }
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;
    virtual ~Application() {
        if (s_current == this)
            s_current = nullptr;
    }

    /// Null before the start-up hook has made the delegate.
    static Application* getInstance() { return s_current; }

    [[nodiscard]] virtual SurfaceAttributes getSurfaceAttributes() const { return {}; }
    /// Sets up the view and starts the scene; false ends the program.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

private:
    static inline Application* s_current = nullptr;
};

} // namespace engine
