#include "engine/ui/document/LoadedLayout.h"

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/storage/FileUtils.h"
#include "engine/ui/document/LayoutDocument.h"

namespace engine::ui {

void LoadedLayout::fitTo(Size size) {
    setContentSize(size);
    for (const AlignedNode& aligned : m_aligned) {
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

LoadedLayout* loadScreenLayout(const std::string& file) {
    LoadedLayout* layout = loadLayout(file);
    if (layout)
        layout->fitToVisibleArea();
    return layout;
}

} // namespace engine::ui
