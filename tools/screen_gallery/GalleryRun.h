#pragma once

#include <string>
#include <vector>

/// What the review step and the tests ask of the gallery.
struct GalleryOptions {
    std::string projectRoot;
    /// docs/screens.md, or a fixture table.
    std::string table;
    /// Where the pictures, node lists, findings and contact sheet go.
    std::string outFolder;
    /// The built resources: art, sounds, layouts and levels.
    std::string builtResources;
    /// Known findings that do not fail the run; empty for none.
    std::string baseline;
    /// Only these screens; the rows they continue run first, unseen.
    std::vector<std::string> screens;
    /// Only the screens of the launch that begins with this row.
    std::string chain;
    bool check = true;
};

/// Runs the gallery. 0 when every screen was reached and no finding is new; 1 otherwise; 2 for bad options or table.
int runGallery(const GalleryOptions& options);
