#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace art {

/// Shows which names the game asks for resolve among the built resources: pictures as files or sheet frames,
/// armatures with the movements the game plays, fonts with their pages, sounds that decode. The covered rows of
/// the manifest are what the art claims to provide; the rest are reported so later work can see what is left.
class AssetCheck {
public:
    struct Entry {
        std::string group, kind, name, where;
        bool covered = false;
        /// Where the name came from, for the report.
        std::string source;
    };
    struct Finding {
        Entry entry;
        bool resolved = false;
        std::string reason;
    };

    explicit AssetCheck(std::string resourceRoot);

    /// Rows of `group<TAB>kind<TAB>name<TAB>where<TAB>now`; "now" in the fifth column marks a covered row.
    void readManifest(const std::string& text, const std::string& sourceName);
    /// The quoted resource names in a table header; format patterns and "null" are left out, and so is a name the
    /// manifest already lists, also under a folder the game puts it in at run time ("ui_common/", "LotteryFiend/",
    /// "grow/").
    void readTable(const std::string& text, const std::string& sourceName);
    /// The sheets, pictures, fonts and armatures a layout names.
    void readLayout(const std::string& text, const std::string& sourceName);

    [[nodiscard]] std::vector<Finding> run();
    [[nodiscard]] const std::vector<Entry>& entries() const { return m_entries; }

private:
    void add(Entry entry);
    [[nodiscard]] bool exists(const std::string& name) const;
    /// Empty when the file is no sprite sheet or its texture is missing.
    [[nodiscard]] const std::optional<std::set<std::string>>& sheet(const std::string& name);
    [[nodiscard]] bool inAnySheet(const std::string& frame);
    [[nodiscard]] std::string checkPicture(const Entry& entry);
    [[nodiscard]] std::string checkMovements(const Entry& entry) const;
    [[nodiscard]] std::string checkFont(const std::string& name) const;
    [[nodiscard]] std::string checkParticle(const std::string& name) const;
    [[nodiscard]] std::string checkSound(const std::string& name) const;
    [[nodiscard]] std::string checkArmature(const std::string& name) const;
    /// Every picture a figure shows must be a frame of the file's own sheets or a file beside it.
    [[nodiscard]] std::string checkArmaturePictures(const std::string& name);

    std::string m_root;
    std::vector<Entry> m_entries;
    std::set<std::string> m_names;
    std::map<std::string, std::optional<std::set<std::string>>> m_sheets;
    std::optional<std::set<std::string>> m_allFrames;
};

} // namespace art
