/*
 * Loads layout files as node trees and fits them to a size. Problems found in a file are logged,
 * and the caller then gets null instead of a partial layout. The alignment rules stay with the
 * layout, so fitTo can be called again for another size. Preloading walks the same JSON without
 * building nodes and starts loading the picture files it names.
 */
#include "engine/ui/document/LoadedLayout.h"

#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/media/TextureCache.h"
#include "engine/storage/FileUtils.h"
#include "engine/ui/document/LayoutDocument.h"

namespace engine::ui {

void LoadedLayout::fitTo(Size size) {
    // The layout's own size comes first, since its direct children are aligned against it.
    setContentSize(size);
    for (const AlignedNode& aligned : m_aligned) {
        // Aligning reads the node's parent, so a node that is no longer held here has to be
        // skipped.
        if (Node* node = aligned.node.get(); holds(node))
            aligned.alignment.apply(*node);
    }
}

void LoadedLayout::fitToVisibleArea() {
    fitTo(Director::getInstance()->getVisibleSize());
}

LoadedLayout* loadLayout(const std::string& file) {
    const FileUtils* files = FileUtils::getInstance();
    if (!files->isFileExist(file)) {
        log("Layout: \"%s\" is missing", file.c_str());
        return nullptr;
    }
    const LayoutDocument document(files->getStringFromFile(file));
    for (const std::string& problem : document.getProblems())
        log("Layout: \"%s\": %s", file.c_str(), problem.c_str());
    LoadedLayout* layout = document.build();
    if (layout)
        layout->setName(file); // so that a failed lookup names the file
    return layout;
}

namespace {

// Goes by the ending of a text, whatever member it belongs to. "frame:star.png" is collected too,
// and the caller's file check drops it unless such a file exists.
void collectPictures(const JsonValue& value, std::vector<std::string>& into) {
    if (value.isObject()) {
        for (const auto& [name, member] : value.members())
            collectPictures(member, into);
    } else if (value.isArray()) {
        for (const JsonValue& item : value.items())
            collectPictures(item, into);
    } else if (const auto text = value.as<std::string>()) {
        const auto endsWith = [&text](std::string_view end) {
            // The length test comes first, because the subtraction would wrap around for a shorter
            // text.
            return text->size() > end.size() && text->compare(text->size() - end.size(), end.size(), end) == 0;
        };
        if (endsWith(".png") || endsWith(".jpg"))
            into.push_back(*text);
    }
}

} // namespace

void preloadLayoutPictures(const std::string& file, const std::function<void(Texture2D*)>& read) {
    const FileUtils* files = FileUtils::getInstance();
    if (!files->isFileExist(file))
        return;
    const JsonDocument document(files->getStringFromFile(file));
    if (!document.isParsed())
        return;
    std::vector<std::string> pictures;
    collectPictures(document.root(), pictures);
    TextureCache* textures = TextureCache::getInstance();
    // A name without the frame prefix is a file, even where a sheet holds a frame of that name.
    for (const std::string& picture : pictures) {
        // A picture already in the cache is passed over, so read is not called for it.
        if (!textures->getTextureForKey(picture) && files->isFileExist(picture))
            textures->addImageAsync(picture, [read](Texture2D* texture) {
                // The lambda has its own copy of read, as loading can finish after the caller's
                // function object is gone.
                if (read)
                    read(texture);
            });
    }
}

LoadedLayout* loadScreenLayout(const std::string& file) {
    LoadedLayout* layout = loadLayout(file);
    // build has already fitted the layout to the size given in the file; this replaces that fit.
    if (layout)
        layout->fitToVisibleArea();
    return layout;
}

} // namespace engine::ui
