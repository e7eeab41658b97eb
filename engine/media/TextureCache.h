#pragma once

#include "engine/base/RefPtr.h"
#include "engine/base/WeakPtr.h"
#include "engine/render/Texture2D.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace engine {

/// Loads each picture file once. Removing a texture only makes the cache forget it: nodes that show it keep it.
class TextureCache {
public:
    /// Receives null when the picture could not be loaded.
    using Callback = std::function<void(Texture2D*)>;

    static TextureCache* getInstance();
    TextureCache();
    ~TextureCache();

    /// Null, with one log line per name, for a file that is missing or no picture.
    Texture2D* addImage(const std::string& name);
    /// A sheet's page, known by the size its frame list gives: nothing is decoded until a frame of it is drawn or it is
    /// read ahead, so a page no screen shows costs nothing. Null, with the missing-picture line, for a file that is
    /// missing or no picture of that size; one that fails to decode later logs the same line and shows `fallback`.
    Texture2D* addPage(const std::string& name, Size size, std::function<Image()> fallback);
    /// When the worker decodes a picture asked for with `addImageAsync`.
    enum class Decoding {
        /// At once, while the pictures asked for before it wait to be handed over.
        Ahead,
        /// Only once every picture asked for before it has been handed over, so that a callback that copies its
        /// large picture for the renderer and lets its pixels go never meets this one's pixels too. Headless, with
        /// the next frame waiting for the worker, the pictures come in the same frame as they would decoded ahead.
        InTurn,
    };
    /// Decodes on a worker thread. Every request gets exactly one call, on the main thread, in the order of the
    /// requests and never in the frame of the request: also when the picture is cached or cannot be loaded.
    void addImageAsync(const std::string& name, Callback callback, Decoding decoding = Decoding::Ahead);
    /// A cached picture that holds neither its pixels nor a renderer's copy has them read again on the worker, so
    /// that showing it soon costs no decoding; the others, and pictures not cached, are left as they are.
    void readAhead(const std::string& name);
    /// `read`, when given, is called on the main thread once the pixels are back, as for a picture about to be copied.
    void readAhead(const Texture2D* texture, Callback read = {});
    /// The pictures read ahead that have not shown since let their pixels go again, as a screen they were read for
    /// is skipped; those still being read keep none when they come, and their callbacks are not called.
    void letGoOfReadAhead();
    /// From `beginSetAside` to `endSetAside`, the pictures read from files let their pixels go as soon as they are
    /// read, for a view made well before it shows, such as a shop made behind the start-up bar: `endSetAside` gives
    /// them, to be read ahead as its showing nears. Pictures cached before are left as they are, and so are those whose
    /// name `only`, when given, refuses, such as sheets the view shares with screens that show them sooner. Pairs may
    /// nest, a picture set aside only if every `only` takes it: the outermost end gives them all, an inner one none.
    void beginSetAside(std::function<bool(const std::string& name)> only = {}) {
        m_setAsideOnly.push_back(std::move(only));
    }
    [[nodiscard]] std::vector<WeakPtr<Texture2D>> endSetAside();
    /// A frame on `texture` was asked for: between `beginSetAside` and `endSetAside`, a sheet's page not read yet is
    /// given by `endSetAside` too, so the view reads ahead the pages it shows.
    void noteFrameAsked(Texture2D* texture);
    /// Makes the next frame wait for the worker, so that headless runs do not depend on its speed.
    void setWaitsForAsyncLoads(bool waits) { m_waitsForLoads = waits; }
    /// How many decodings the worker was given so far.
    [[nodiscard]] int decodesStarted() const { return m_decodesStarted; }

    /// Null unless it is cached.
    [[nodiscard]] Texture2D* getTextureForKey(const std::string& name) const;
    void removeTextureForKey(const std::string& name);
    /// Each picture of the sheet `plist`: its pages, or its one texture.
    void removeTexturesOfSheet(const std::string& plist);
    void removeUnusedTextures();

    /// Bytes of decoded pixels the cached pictures hold, and of all of them were they held.
    struct PixelBytes {
        std::int64_t held = 0;
        std::int64_t all = 0;
    };
    [[nodiscard]] PixelBytes pixelBytes() const;
    /// One cached picture, for a report of what holds memory.
    struct Holding {
        std::string path;
        std::int64_t bytes = 0;
        bool decoded = false;
        bool copied = false;
    };
    [[nodiscard]] std::vector<Holding> holdings() const;

    /// The picture that stands in for missing art: a framed tile that spells the name. Logs once per name.
    Texture2D* getPlaceholder(const std::string& name);
    /// The same tile at another size, drawn and not logged.
    [[nodiscard]] static Image drawPlaceholder(const std::string& name, int width, int height);
    /// The name a placeholder stands in for; empty for any other picture.
    [[nodiscard]] std::string placeholderName(const Texture2D* texture) const;

private:
    /// Blocks from this size on are mapped each on their own and given back when freed.
    static constexpr int kOwnMappingFrom = 256 * 1024;

    struct Request {
        std::string name;
        std::string path;
        Callback callback;
        std::uint64_t frame = 0;
        /// Holds the picture if it was cached when asked for; otherwise `decoded` will.
        RefPtr<Texture2D> cached;
        std::future<Image> decoded;
        /// Read ahead for this picture, which is cached already.
        RefPtr<Texture2D> refilled;
        /// Decoded only once it is the first request left.
        bool inTurn = false;
        /// A read ahead no longer wanted: its pixels are dropped as they come, without its callback.
        bool letGo = false;
        /// Asked for while an earlier request of the same file was on its way: it takes what that one cached.
        bool follows = false;
    };

    Texture2D* store(const std::string& name, const std::string& path, Image image);
    /// Whether a picture read now is set aside.
    [[nodiscard]] bool setsAside(const std::string& name) const;
    void reportMissing(const std::string& name);
    void deliverNextFrame();
    void deliverFinished();
    /// Starts a request's decoding unless it waits for its turn.
    void startDecoding(Request& request);
    std::future<Image> decodeInBackground(const std::string& path);
    void work();

    /// By resolved path, so a picture replaced by a hot update is a different one.
    std::unordered_map<std::string, RefPtr<Texture2D>> m_textures;
    std::unordered_map<std::string, RefPtr<Texture2D>> m_placeholders;
    /// The names sheets' pages were asked for by, by resolved path.
    std::unordered_map<std::string, std::string> m_pageNames;
    std::set<std::string> m_reported;
    std::vector<WeakPtr<Texture2D>> m_readAhead;
    std::vector<std::function<bool(const std::string&)>> m_setAsideOnly;
    std::vector<WeakPtr<Texture2D>> m_setAside;
    std::deque<Request> m_requests;
    bool m_deliveryQueued = false;
    bool m_waitsForLoads = false;
    int m_decodesStarted = 0;

    std::mutex m_jobsMutex;
    std::condition_variable m_jobsChanged;
    std::deque<std::packaged_task<Image()>> m_jobs;
    bool m_stopping = false;
    std::thread m_worker;
};

} // namespace engine
