/*
 * Maps resolved file paths to shared textures whose pixels are decoded on the calling thread, on
 * one worker thread, or only once they are needed. Asynchronous loads and read-aheads share one
 * queue: the worker fulfils their futures, while `deliverFinished`, run on the main thread, hands
 * them over strictly from the front and queues itself again while any remain. The job queue and
 * the stop flag are shared with the worker under `m_jobsMutex`; the maps and the request queue
 * have no lock, so the worker must not touch them.
 */
#include "engine/media/TextureCache.h"

#include "engine/base/Log.h"
#include "engine/base/Singleton.h"
#include "engine/core/Director.h"
#include "engine/core/MainThread.h"
#include "engine/media/FontCache.h"
#include "engine/media/SpriteSheet.h"
#include "engine/media/TextLayout.h"
#include "engine/storage/FileUtils.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <malloc.h>
#include <utility>

namespace engine {
namespace {

// Lookups and removals by name come through here, so once a name resolves to another file, the
// entry made under the earlier path is no longer found by it.
std::string resolve(const std::string& name) {
    return FileUtils::getInstance()->fullPathForFilename(name);
}

// Needs nothing but the path, so the worker and the textures' own later reads can call it without
// the cache's maps.
Image load(const std::string& path) {
    return Image::decode(FileUtils::readFile(path));
}

/// The size a PNG file's header gives, without decoding it.
Size pngSizeOf(const std::string& path) {
    // Reaches just past the height: 8 bytes of signature, 4 of chunk length, 4 of chunk type, then
    // width and height of 4 bytes each. A shorter file fails the read and gives a default size.
    std::array<unsigned char, 24> header{};
    std::ifstream file(path, std::ios::binary);
    if (!file.read(reinterpret_cast<char*>(header.data()), header.size()))
        return {};
    // PNG requires IHDR, 13 bytes long, as the first chunk, which is why the two numbers can be
    // read at fixed offsets.
    constexpr std::array<unsigned char, 16> start{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13,
                                                  'I',  'H', 'D', 'R'};
    if (!std::equal(start.begin(), start.end(), header.begin()))
        return {};
    // PNG numbers are big-endian: the bytes 0, 0, 4, 0 give 4 << 8 = 1024. Each byte is widened to
    // unsigned first, as a shift by 24 in a signed int could run into the sign bit.
    const auto number = [&header](size_t at) {
        return static_cast<float>(std::uint32_t{header[at]} << 24 | std::uint32_t{header[at + 1]} << 16 |
                                  std::uint32_t{header[at + 2]} << 8 | std::uint32_t{header[at + 3]});
    };
    return {number(16), number(20)};
}

} // namespace

TextureCache* TextureCache::getInstance() {
    return Singleton<TextureCache>::get();
}

TextureCache::TextureCache() {
    // Pictures are large and come and go with the screens. The allocator would otherwise raise its threshold for
    // mapping a block on its own after the first large one is freed, and later pictures, taken from the heap, would
    // leave holes that the process never gives back: memory would climb with every level.
    mallopt(M_MMAP_THRESHOLD, kOwnMappingFrom);
}

// The worker exists only once something was decoded in the background. Jobs still queued are
// dropped, but one already running is finished before `join` returns.
TextureCache::~TextureCache() {
    if (!m_worker.joinable())
        return;
    {
        // Set under the lock, so the worker cannot miss it between testing its condition and going
        // to sleep. The block ends before the join, as the worker needs the mutex to wake.
        const std::lock_guard lock(m_jobsMutex);
        m_stopping = true;
    }
    m_jobsChanged.notify_one();
    m_worker.join();
}

Texture2D* TextureCache::addImage(const std::string& name) {
    if (Texture2D* cached = getTextureForKey(name))
        return cached;
    const std::string path = resolve(name);
    if (!setsAside(name))
        return store(name, path, load(path));
    // Only its size and opacity are wanted now: read a row at a time, a large sheet is never whole in memory.
    const Image::Outline outline = Image::outline(FileUtils::readFile(path));
    if (outline.width < 1) {
        reportMissing(name);
        return nullptr;
    }
    const Size size(static_cast<float>(outline.width), static_cast<float>(outline.height));
    // The lookup above found nothing under this path, so this makes a new entry. The set-aside
    // list holds it weakly and does not keep it alive once the cache and its users drop it.
    RefPtr<Texture2D>& entry = m_textures[path];
    entry = Texture2D::createUnread(size, outline.opaque, [path] { return load(path); });
    m_setAside.emplace_back(entry.get());
    return entry;
}

bool TextureCache::setsAside(const std::string& name) const {
    const auto takes = [&name](const auto& only) { return !only || only(name); };
    // The emptiness test is needed because `all_of` is true for an empty range: without it,
    // pictures would be set aside with no `beginSetAside` open.
    return !m_setAsideOnly.empty() && std::all_of(m_setAsideOnly.begin(), m_setAsideOnly.end(), takes);
}

Texture2D* TextureCache::addPage(const std::string& name, Size size, std::function<Image()> fallback) {
    if (Texture2D* cached = getTextureForKey(name))
        return cached;
    const std::string path = resolve(name);
    if (path.empty() || !(pngSizeOf(path) == size)) {
        reportMissing(name);
        return nullptr;
    }
    // A page keeps clear pixels between its frames, so it never hides what lies beneath.
    Texture2D* page = Texture2D::createUnread(size, false, [name, path, size, fallback = std::move(fallback)] {
        // Only the header was read so far, so the decoded size is compared again: a file that is
        // damaged or was replaced since gives the fallback, which fits the frames already cut from
        // the page.
        if (Image image = load(path); image.getSize() == size)
            return image;
        getInstance()->reportMissing(name);
        return fallback();
    });
    // Textures are keyed by path but the set-aside filters judge names, so `noteFrameAsked` needs
    // the way back.
    m_pageNames[path] = name;
    return m_textures.try_emplace(path, page).first->second;
}

void TextureCache::addImageAsync(const std::string& name, Callback callback, Decoding decoding) {
    Request request{name, resolve(name), std::move(callback), Director::getInstance()->getTotalFrames(),
                    getTextureForKey(name), {}, {}, decoding == Decoding::InTurn, false};
    // Two screens read ahead for one frame may both name a file: it is decoded once, and the later request, handed
    // over after the earlier, takes what that one cached.
    const auto sameFile = [&request](const Request& earlier) {
        // A read-ahead does not count: it refills a texture without putting anything in the cache,
        // so a request following it could find nothing there.
        return earlier.path == request.path && !earlier.refilled;
    };
    request.follows = !request.cached && std::any_of(m_requests.begin(), m_requests.end(), sameFile);
    // Queued before decoding starts, as `startDecoding` tells by address whether a request is the
    // first. An in-turn request added to an empty queue thus starts at once, while one behind
    // another waits.
    m_requests.push_back(std::move(request));
    startDecoding(m_requests.back());
    deliverNextFrame();
}

void TextureCache::startDecoding(Request& request) {
    // Called again for the front request at every delivery, so a valid future marks a decoding
    // that must not be started twice.
    const bool started = request.cached || request.follows || request.decoded.valid();
    if (!started && (!request.inTurn || &request == &m_requests.front()))
        request.decoded = decodeInBackground(request.path);
}

void TextureCache::readAhead(const std::string& name) {
    readAhead(getTextureForKey(name));
}

void TextureCache::readAhead(const Texture2D* texture, Callback read) {
    // On this and the next early return `read` is not called, so a caller cannot count on it for a
    // picture that needs no reading or is already on its way.
    if (!texture || texture->holdsPixels() || texture->isCopied() || !texture->canReadAgain())
        return;
    const auto cached = std::find_if(m_textures.begin(), m_textures.end(),
                                     [texture](const auto& entry) { return entry.second.get() == texture; });
    const auto pending = [texture](const Request& request) {
        // A read-ahead that was let go will drop its pixels, so it does not stand in for a new
        // one.
        return request.refilled.get() == texture && !request.letGo;
    };
    if (cached == m_textures.end() || std::any_of(m_requests.begin(), m_requests.end(), pending))
        return;
    const std::string& path = cached->first;
    Request request{path, path, std::move(read), Director::getInstance()->getTotalFrames(), {}, {}, cached->second,
                    false, false};
    request.decoded = decodeInBackground(path);
    m_requests.push_back(std::move(request));
    deliverNextFrame();
}

void TextureCache::letGoOfReadAhead() {
    for (const WeakPtr<Texture2D>& picture : m_readAhead) {
        if (!picture.isDestroyed() && !picture.get()->isCopied())
            picture.get()->releasePixels();
    }
    m_readAhead.clear();
    // Those still on their way would otherwise arrive after this and stay: the pre-level popup made as a level
    // opens at launch reads the board's elements ahead in the very frame its start lets them go.
    for (Request& request : m_requests)
        request.letGo = request.letGo || request.refilled;
}

std::vector<WeakPtr<Texture2D>> TextureCache::endSetAside() {
    if (!m_setAsideOnly.empty())
        m_setAsideOnly.pop_back();
    // An inner end leaves the list growing for the outermost one, which takes it and leaves it
    // empty for the next pair.
    if (!m_setAsideOnly.empty())
        return {};
    return std::exchange(m_setAside, {});
}

void TextureCache::noteFrameAsked(Texture2D* texture) {
    if (m_setAsideOnly.empty() || !texture || texture->holdsPixels() || texture->isCopied() ||
        !texture->canReadAgain())
        return;
    // A page is asked for once per frame cut from it, but is listed once.
    const auto isIt = [texture](const WeakPtr<Texture2D>& picture) { return picture.get() == texture; };
    if (std::any_of(m_setAside.begin(), m_setAside.end(), isIt))
        return;
    const auto cached = std::find_if(m_textures.begin(), m_textures.end(),
                                     [texture](const auto& entry) { return entry.second.get() == texture; });
    // Only textures added by `addPage` have a name here; any other ends up at `end()` and is
    // ignored.
    const auto named = cached == m_textures.end() ? m_pageNames.end() : m_pageNames.find(cached->first);
    if (named != m_pageNames.end() && setsAside(named->second))
        m_setAside.emplace_back(texture);
}

Texture2D* TextureCache::getTextureForKey(const std::string& name) const {
    const auto found = m_textures.find(resolve(name));
    return found == m_textures.end() ? nullptr : found->second.get();
}

void TextureCache::removeTextureForKey(const std::string& name) {
    m_textures.erase(resolve(name));
}

void TextureCache::removeTexturesOfSheet(const std::string& plist) {
    for (const std::string& picture : spriteSheetTextures(plist))
        removeTextureForKey(picture);
}

void TextureCache::removeUnusedTextures() {
    // A count of one is the cache's own reference. Queued requests hold references too, so a
    // picture waiting to be handed over survives. `erase` gives the next entry, which keeps the
    // loop valid.
    for (auto entry = m_textures.begin(); entry != m_textures.end();)
        entry = entry->second->getReferenceCount() == 1 ? m_textures.erase(entry) : std::next(entry);
}

TextureCache::PixelBytes TextureCache::pixelBytes() const {
    PixelBytes bytes;
    for (const Holding& holding : holdings()) {
        bytes.all += holding.bytes;
        bytes.held += holding.decoded ? holding.bytes : 0;
    }
    return bytes;
}

std::vector<TextureCache::Holding> TextureCache::holdings() const {
    std::vector<Holding> holdings;
    for (const auto& [path, texture] : m_textures) {
        const Size size = texture->getContentSize();
        // Four bytes a pixel, whether or not the pixels are held now: 1024 by 512 counts as
        // 2097152.
        holdings.push_back({path, static_cast<std::int64_t>(size.width * size.height) * 4, texture->holdsPixels(),
                            texture->isCopied()});
    }
    return holdings;
}

Texture2D* TextureCache::getPlaceholder(const std::string& name) {
    reportMissing(name);
    // Kept apart from `m_textures`, so a lookup of the name still gives null and a later
    // `addImage` tries the file again.
    RefPtr<Texture2D>& placeholder = m_placeholders[name];
    if (!placeholder) {
        constexpr int side = 88; // small enough for a tile or an icon
        placeholder = Texture2D::create(drawPlaceholder(name, side, side));
    }
    return placeholder;
}

Image TextureCache::drawPlaceholder(const std::string& name, int width, int height) {
    constexpr int border = 3;
    // A picture narrower than its two borders, below 6 pixels, gets an inner width of 0 instead of
    // a negative one.
    const int innerWidth = std::max(width - 2 * border, 0);
    const int innerHeight = std::max(height - 2 * border, 0);
    // Its own shade per name tells neighbours apart; the scene shows through, in case it stands for a backdrop.
    const size_t hash = std::hash<std::string>()(name);
    // Gives 30 to 159, so no channel is near black or white: a shifted hash of 200 leaves 70 and
    // gives 100.
    const auto shade = [hash](int shift) { return static_cast<std::uint8_t>(30 + (hash >> shift) % 130); };
    Image image(width, height, {255, 0, 255, 255});
    image.fillRect(border, border, innerWidth, innerHeight, {shade(0), shade(8), shade(16), 200});

    // Spells only the part after the last slash. Without a slash `rfind` gives `npos`, and adding
    // 1 wraps to 0, which keeps the whole name.
    const TextLayout text = layOutText(
        *FontCache::getInstance()->getSystemFont("Arial", 16), name.substr(name.rfind('/') + 1),
        {{static_cast<float>(innerWidth), static_cast<float>(innerHeight)}, TextHAlignment::Center,
         TextVAlignment::Center});
    for (const PlacedGlyph& placed : text.glyphs) {
        // The layout measures upwards from the bottom of the box, the image downwards from its
        // top. In a tile 88 high, with 82 inside the border, a glyph whose top is at 50 starts at
        // row 3 + 82 - 50 = 35.
        image.drawImage(placed.glyph->texture->getImage(), border + static_cast<int>(placed.area.getMinX()),
                        border + innerHeight - static_cast<int>(placed.area.getMaxY()));
    }
    return image;
}

std::string TextureCache::placeholderName(const Texture2D* texture) const {
    for (const auto& [name, placeholder] : m_placeholders) {
        if (placeholder.get() == texture)
            return name;
    }
    return {};
}

Texture2D* TextureCache::store(const std::string& name, const std::string& path, Image image) {
    // Nothing is cached for a failure, so the next request tries the file again.
    if (image.isEmpty()) {
        reportMissing(name);
        return nullptr;
    }
    // Once drawn, the pixels live in the renderer's copy; a later read decodes the file again.
    const auto [entry, added] =
        m_textures.try_emplace(path, Texture2D::create(std::move(image), [path] { return load(path); }));
    if (added && setsAside(name)) {
        entry->second->releasePixels();
        m_setAside.emplace_back(entry->second.get());
    }
    return entry->second;
}

void TextureCache::reportMissing(const std::string& name) {
    if (m_reported.insert(name).second)
        log("missing picture: %s", name.c_str());
}

void TextureCache::deliverNextFrame() {
    // The flag is set only when requests are waiting, so at most one delivery is queued however
    // many requests a frame makes.
    if (!m_requests.empty() && !std::exchange(m_deliveryQueued, true))
        runOnMainThread([] { getInstance()->deliverFinished(); });
}

void TextureCache::deliverFinished() {
    // Cleared first, so that a request made by a callback below can queue the next delivery; the
    // call at the end then adds no second one.
    m_deliveryQueued = false;
    const auto isDue = [this](const Request& request) {
        // The strict comparison keeps a request from being answered in its own frame. Cached and
        // following requests have no future, so they must be recognised before `wait_for`. When
        // loads are waited for, the test passes at once and `get` blocks until the worker is done.
        return request.frame < Director::getInstance()->getTotalFrames() &&
               (request.cached || request.follows || m_waitsForLoads ||
                request.decoded.wait_for(std::chrono::seconds(0)) == std::future_status::ready);
    };
    while (!m_requests.empty()) {
        // What waited for its turn is decoded as it comes first.
        startDecoding(m_requests.front());
        if (!isDue(m_requests.front()))
            break;
        // Taken out of the queue before its callback runs, as the callback may ask for more
        // pictures and an in-turn one must be able to become the first.
        Request request = std::move(m_requests.front());
        m_requests.pop_front();
        if (request.letGo)
            continue;
        if (request.refilled) {
            request.refilled->restorePixels(request.decoded.get());
            m_readAhead.emplace_back(request.refilled.get());
            if (request.callback)
                request.callback(request.refilled.get());
            continue;
        }
        Texture2D* texture = nullptr;
        // The earlier request has been handed over by now, so the cache holds its texture, or
        // nothing if it failed. A request that found its picture cached puts it back if it was
        // removed meanwhile.
        if (request.follows)
            texture = getTextureForKey(request.name);
        else if (request.cached)
            texture = m_textures.try_emplace(request.path, request.cached).first->second.get();
        else
            texture = store(request.name, request.path, request.decoded.get());
        if (request.callback)
            request.callback(texture);
    }
    deliverNextFrame();
}

std::future<Image> TextureCache::decodeInBackground(const std::string& path) {
    if (!m_worker.joinable())
        m_worker = std::thread(&TextureCache::work, this);
    ++m_decodesStarted;
    const std::lock_guard lock(m_jobsMutex);
    // Notifying before the job is added is sound: the lock is held until the future is returned,
    // so the worker cannot test the queue before the job is in it.
    m_jobsChanged.notify_one();
    return m_jobs.emplace_back([path] { return load(path); }).get_future();
}

void TextureCache::work() {
    while (true) {
        std::unique_lock lock(m_jobsMutex);
        m_jobsChanged.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
        // Tested before the queue is used, so stopping does not wait for the jobs left in it.
        if (m_stopping)
            return;
        auto job = std::move(m_jobs.front());
        m_jobs.pop_front();
        // Released before the decoding, so the main thread can queue more jobs meanwhile.
        lock.unlock();
        job();
    }
}

} // namespace engine
