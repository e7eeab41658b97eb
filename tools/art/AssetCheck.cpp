/*
 * Checks that the assets named by the manifest, the tables and the layouts are present under one
 * resource folder and can be read for what they are meant to be. The read methods gather names
 * into one list of entries without repeats; run() then picks a check by the kind of each entry. A
 * check answers with the reason for failure, and an empty answer means it passed. The manifest has
 * to be read before the tables, because a table name already listed is not added again. Parsed
 * sheets are kept for the life of the object, so later changes on disk are not noticed.
 */
#include "tools/art/AssetCheck.h"
#include "tools/art/TextFile.h"

#include <rapidjson/document.h>
#include <tinyxml2.h>
#include <vorbis/vorbisfile.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace art {
namespace {

namespace fs = std::filesystem;

// Empty fields in the middle are kept, so later ones do not shift: "a", tab, tab, "b" gives three
// fields. A tab at the very end adds no empty field, so callers cannot count on a fixed number.
std::vector<std::string> fieldsOf(const std::string& line) {
    std::vector<std::string> fields;
    std::istringstream stream(line);
    for (std::string field; std::getline(stream, field, '\t');)
        fields.push_back(field);
    return fields;
}

// The length is compared first; for a shorter text the subtraction would wrap round and compare()
// would throw.
bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

/// The kind a bare name has by its ending; empty for a name that is no file of ours.
std::string kindByEnding(const std::string& name) {
    // Endings are matched with their case, so "A.PNG" has no kind. A .plist found this way is only
    // a "plist", which run() checks for existence; the stricter kinds "sheet" and "particle" have
    // to be given by the caller.
    static const std::pair<const char*, const char*> kEndings[] = {
        {".png", "picture"}, {".jpg", "picture"},         {".plist", "plist"}, {".fnt", "font"},
        {".ogg", "sound"},   {".ExportJson", "armature"}, {".csb", "layout"},  {".json", "data"}};
    for (const auto& [ending, kind] : kEndings) {
        if (endsWith(name, ending))
            return kind;
    }
    return {};
}

// In a property list a key and its value are neighbours, so the value is the element after the
// matching key. A null dict gives null, which lets lookups be chained without a test at each step.
const tinyxml2::XMLElement* valueOf(const tinyxml2::XMLElement* dict, const std::string& key) {
    for (const tinyxml2::XMLElement* item = dict ? dict->FirstChildElement("key") : nullptr; item;
         item = item->NextSiblingElement("key")) {
        if (item->GetText() && key == item->GetText())
            return item->NextSiblingElement();
    }
    return nullptr;
}

// Keeps the slash, so a file name can be joined on directly: "ui/a.plist" gives "ui/", and a name
// without a folder gives an empty string.
std::string folderOf(const std::string& name) {
    const size_t slash = name.rfind('/');
    return slash == name.npos ? "" : name.substr(0, slash + 1);
}

} // namespace

AssetCheck::AssetCheck(std::string resourceRoot) : m_root(std::move(resourceRoot)) {}

void AssetCheck::add(Entry entry) {
    // The same name with another kind or another place is a separate entry and gets its own check.
    // For a true repeat the first entry stays, with the source it was first seen in.
    if (entry.name.empty() || !m_names.insert(entry.kind + '\t' + entry.name + '\t' + entry.where).second)
        return;
    m_entries.push_back(std::move(entry));
}

void AssetCheck::readManifest(const std::string& text, const std::string& sourceName) {
    std::istringstream stream(text);
    int number = 0;
    for (std::string line; std::getline(stream, line);) {
        // Counted before comments and blank lines are skipped, so the number in the source matches
        // the line in the file.
        ++number;
        if (line.empty() || line[0] == '#')
            continue;
        std::vector<std::string> fields = fieldsOf(line);
        // Pads a short line to five fields, so the reads below stay in range; a line with three
        // fields gets an empty place and is not marked "now". Extra fields are kept but not read.
        fields.resize(std::max<size_t>(fields.size(), 5));
        add({fields[0], fields[1], fields[2], fields[3], fields[4] == "now",
             sourceName + ":" + std::to_string(number)});
    }
}

void AssetCheck::readTable(const std::string& text, const std::string& sourceName) {
    // Takes the text between two quotes on one line. Escaped quotes are not understood, so names
    // in tables must not hold any.
    static const std::regex kQuoted("\"([^\"\n]*)\"");
    for (auto match = std::sregex_iterator(text.begin(), text.end(), kQuoted); match != std::sregex_iterator();
         ++match) {
        const std::string name = (*match)[1];
        // A pattern names no file; the manifest lists what it expands to. A bare ending is what code appends.
        if (name.find('%') != name.npos || name.rfind('.', 0) == 0)
            continue;
        const std::string kind = kindByEnding(name);
        // The game puts some table names under a folder when it loads them; the manifest lists those with it.
        static const char* const kRunTimeFolders[] = {"ui_common/", "LotteryFiend/", "grow/"};
        bool known = false;
        // Looks at the entries gathered so far, whatever their source. A table's "a.png" counts as
        // known when "ui_common/a.png" is listed, so it is not reported as missing under its bare
        // name.
        for (const Entry& entry : m_entries) {
            known = known || entry.name == name;
            for (const char* folder : kRunTimeFolders)
                known = known || entry.name == folder + name;
        }
        // The place is left empty because a table does not say where a picture comes from;
        // checkPicture() then accepts a file or a frame of any sheet.
        if (!kind.empty() && !known)
            add({"tables", kind, name, "", false, sourceName});
    }
}

void AssetCheck::readLayout(const std::string& text, const std::string& sourceName) {
    rapidjson::Document document;
    if (document.Parse(text.c_str()).HasParseError() || !document.IsObject()) {
        add({"layouts", "layout", sourceName, "", false, sourceName});
        return;
    }
    std::string sheets;
    if (document.HasMember("sheets") && document["sheets"].IsArray()) {
        for (const auto& sheetName : document["sheets"].GetArray()) {
            if (!sheetName.IsString())
                continue;
            add({"layouts", "sheet", sheetName.GetString(), "", false, sourceName});
            // The names are joined by spaces and end up in the entry's place, which checkPicture()
            // splits at spaces again. A sheet name with a space in it would come apart there.
            sheets += (sheets.empty() ? "" : " ") + std::string(sheetName.GetString());
        }
    }
    // Every string member that names a file of ours, anywhere in the tree.
    std::vector<const rapidjson::Value*> pending{&document};
    // Walks the tree with a list of pending values instead of recursion, so deep nesting costs no
    // call stack. The pointers stay good because the document is not changed meanwhile.
    while (!pending.empty()) {
        const rapidjson::Value* value = pending.back();
        pending.pop_back();
        if (value->IsObject()) {
            // The sheets were added above with their own kind; walking them again would add each a
            // second time as a mere "plist".
            for (const auto& member : value->GetObject())
                if (std::string_view(member.name.GetString()) != "sheets")
                    pending.push_back(&member.value);
        } else if (value->IsArray()) {
            for (const auto& item : value->GetArray())
                pending.push_back(&item);
        } else if (value->IsString()) {
            std::string name = value->GetString();
            // With the sheets a.plist and b.plist, "frame:btn.png" becomes the name "btn.png" in
            // the place "frame of a.plist b.plist". Without the prefix the picture has to be a
            // file.
            const bool frame = name.rfind("frame:", 0) == 0;
            if (frame)
                name = name.substr(6);
            // A string without a known ending is taken for ordinary text, such as a type or a
            // label.
            std::string kind = kindByEnding(name);
            if (kind.empty())
                continue;
            add({"layouts", kind, name,
                 frame ? "frame of " + (sheets.empty() ? std::string("any sheet") : sheets) : "file", false,
                 sourceName});
        }
    }
}

bool AssetCheck::exists(const std::string& name) const {
    // The overload with an error code answers false where the other would throw. A folder of that
    // name does not count as a file.
    std::error_code ignored;
    return fs::is_regular_file(fs::path(m_root) / name, ignored);
}

const std::optional<std::set<std::string>>& AssetCheck::sheet(const std::string& name) {
    // The answer is kept for failures too, so a broken sheet named by many entries is parsed once.
    if (const auto known = m_sheets.find(name); known != m_sheets.end())
        return known->second;
    // Creates the empty answer before parsing, so every early return below leaves "unusable" on
    // record. Callers hold on to references and pointers into this map while other sheets are
    // added, so its container must not move its elements.
    std::optional<std::set<std::string>>& frames = m_sheets[name];
    tinyxml2::XMLDocument xml;
    const std::string text = readText(fs::path(m_root) / name);
    if (text.empty() || xml.Parse(text.c_str()) != tinyxml2::XML_SUCCESS || !xml.FirstChildElement("plist"))
        return frames;
    const tinyxml2::XMLElement* top = xml.FirstChildElement("plist")->FirstChildElement("dict");
    const tinyxml2::XMLElement* list = valueOf(top, "frames");
    if (!list || std::string_view(list->Name()) != "dict")
        return frames;
    const tinyxml2::XMLElement* metadata = valueOf(top, "metadata");
    // A sheet in pages resolves only with every page there.
    if (const tinyxml2::XMLElement* pages = valueOf(metadata, "pages")) {
        const tinyxml2::XMLElement* page = pages->FirstChildElement("dict");
        // A list of pages with nothing in it makes the sheet unusable, rather than passing because
        // no page was found missing.
        if (!page)
            return frames;
        for (; page; page = page->NextSiblingElement("dict")) {
            const tinyxml2::XMLElement* texture = valueOf(page, "textureFileName");
            if (!texture || !texture->GetText() || !exists(folderOf(name) + texture->GetText()))
                return frames;
        }
    } else {
        // A texture's name is relative to the sheet's folder. When the metadata gives none, the
        // sheet's own name is used with another ending: "ui/a.plist" looks for "ui/a.png".
        const tinyxml2::XMLElement* texture = valueOf(metadata, "textureFileName");
        const std::string textureName = texture && texture->GetText() ? folderOf(name) + texture->GetText()
                                                                      : name.substr(0, name.rfind('.')) + ".png";
        if (!exists(textureName))
            return frames;
    }
    // Filled in only once the textures are known to exist. No value means the sheet cannot be
    // used, while an empty set means a sheet that has no frames.
    frames.emplace();
    // Only the direct children are walked, so these keys are frame names and not the keys inside
    // each frame's description.
    for (const tinyxml2::XMLElement* key = list->FirstChildElement("key"); key; key = key->NextSiblingElement("key"))
        frames->insert(key->GetText() ? key->GetText() : "");
    return frames;
}

bool AssetCheck::inAnySheet(const std::string& frame) {
    // Built on the first question and kept, because it walks the whole resource folder and parses
    // each property list there.
    if (!m_allFrames) {
        m_allFrames.emplace();
        std::error_code ignored;
        for (auto it =
                 fs::recursive_directory_iterator(m_root, fs::directory_options::follow_directory_symlink, ignored);
             it != fs::recursive_directory_iterator(); it.increment(ignored)) {
            if (it->path().extension() != ".plist")
                continue;
            // The path is made relative to the root, as sheet() expects. Property lists that are
            // not sheets, such as particles, have no value and are left out.
            if (const auto& frames = sheet(fs::relative(it->path(), m_root).string()))
                m_allFrames->insert(frames->begin(), frames->end());
        }
    }
    return m_allFrames->count(frame) > 0;
}

// The entry's place decides where to look. Empty allows a file or any sheet, "file" a file alone,
// "frame of a.plist b.plist" those sheets, "frame of any sheet" all of them, and "file + " in
// front of a frame also allows a file.
std::string AssetCheck::checkPicture(const Entry& entry) {
    const std::string& where = entry.where;
    std::vector<std::string> sheets;
    bool mayBeFile = where.empty() || where == "file" || where.rfind("file + ", 0) == 0;
    const size_t of = where.find("frame of ");
    if (of != where.npos) {
        // Skips the nine characters of "frame of " and splits the rest at spaces. The phrase "any
        // sheet" therefore arrives as the two names "any" and "sheet", which is why only the first
        // is tested below.
        std::istringstream names(where.substr(of + 9));
        for (std::string sheetName; names >> sheetName;)
            sheets.push_back(sheetName);
    }
    if (mayBeFile && exists(entry.name))
        return {};
    if (where == "file")
        return "no such file";
    if (sheets.empty() || sheets.front() == "any") {
        // A name with a folder in it is looked up among the frames only when the place is empty.
        // Where a place was given, the slash marks it as a path, and it fails without a search.
        return (entry.name.find('/') == entry.name.npos || where.empty()) && inAnySheet(entry.name)
                   ? ""
                   : (mayBeFile ? "neither a file nor a frame of any sheet" : "not a frame of any sheet");
    }
    // One sheet with the frame is enough, even if another in the list is missing. The second loop
    // runs only after all have failed, to name a missing sheet as the likelier cause.
    for (const std::string& sheetName : sheets) {
        if (const auto& frames = sheet(sheetName); frames && frames->count(entry.name))
            return {};
    }
    for (const std::string& sheetName : sheets) {
        if (!sheet(sheetName))
            return "the sheet " + sheetName + " is missing";
    }
    return "not a frame of " + where.substr(of + 9);
}

// Makes sure that "armatures" is there and is an array. The two methods below index it without
// asking again, which RapidJSON does not allow for a member that is absent, so they must run only
// after this has passed.
std::string AssetCheck::checkArmature(const std::string& name) const {
    rapidjson::Document document;
    const std::string text = readText(fs::path(m_root) / name);
    if (text.empty())
        return "no such file";
    if (document.Parse(text.c_str()).HasParseError() || !document.IsObject() || !document.HasMember("armatures") ||
        !document["armatures"].IsArray())
        return "not an armature file";
    return {};
}

// Expects a file that checkArmature() has accepted. Pictures are named in the parts and again in
// the keys of each movement's tracks, so both are walked.
std::string AssetCheck::checkArmaturePictures(const std::string& name) {
    rapidjson::Document document;
    document.Parse(readText(fs::path(m_root) / name).c_str());
    std::vector<const std::set<std::string>*> pages;
    if (document.HasMember("sheets") && document["sheets"].IsArray()) {
        for (const auto& sheetName : document["sheets"].GetArray()) {
            if (!sheetName.IsString())
                continue;
            // Sheets are named relative to the armature's folder: "good/good.ExportJson" with
            // "p.plist" needs "good/p.plist".
            const auto& frames = sheet(folderOf(name) + sheetName.GetString());
            if (!frames)
                return std::string("its sheet ") + folderOf(name) + sheetName.GetString() + " is missing";
            pages.push_back(&*frames);
        }
    }
    // A set, since the same picture can appear in many keys; each is reported once and in a steady
    // order.
    std::set<std::string> missing;
    // A pose without an image, or with an empty one, shows nothing and is no fault. Otherwise the
    // picture may be a file beside the armature or a frame of one of its sheets.
    const auto look = [&](const rapidjson::Value& pose) {
        if (!pose.IsObject() || !pose.HasMember("image") || !pose["image"].IsString())
            return;
        const std::string image = pose["image"].GetString();
        if (image.empty() || exists(folderOf(name) + image))
            return;
        for (const std::set<std::string>* frames : pages) {
            if (frames->count(image))
                return;
        }
        missing.insert(image);
    };
    for (const auto& figure : document["armatures"].GetArray()) {
        if (!figure.IsObject())
            continue;
        if (figure.HasMember("parts") && figure["parts"].IsArray()) {
            for (const auto& part : figure["parts"].GetArray())
                look(part);
        }
        if (!figure.HasMember("movements") || !figure["movements"].IsArray())
            continue;
        for (const auto& movement : figure["movements"].GetArray()) {
            if (!movement.IsObject() || !movement.HasMember("tracks") || !movement["tracks"].IsArray())
                continue;
            for (const auto& track : movement["tracks"].GetArray()) {
                if (!track.IsObject() || !track.HasMember("keys") || !track["keys"].IsArray())
                    continue;
                for (const auto& key : track["keys"].GetArray())
                    look(key);
            }
        }
    }
    std::string reason;
    for (const std::string& image : missing)
        reason += (reason.empty() ? "it shows missing pictures: " : " ") + image;
    return reason;
}

// The place reads like "fly_1:idle fight>=46", the figure before the colon and its wanted
// movements after it. Without a colon only the figure itself has to exist.
std::string AssetCheck::checkMovements(const Entry& entry) const {
    if (const std::string problem = checkArmature(entry.name); !problem.empty())
        return problem;
    rapidjson::Document document;
    document.Parse(readText(fs::path(m_root) / entry.name).c_str());
    const size_t colon = entry.where.find(':');
    const std::string figureName = entry.where.substr(0, colon);
    const rapidjson::Value* figure = nullptr;
    // Does not stop at the first match, so the last figure of that name is the one examined.
    for (const auto& candidate : document["armatures"].GetArray()) {
        if (candidate.IsObject() && candidate.HasMember("name") && candidate["name"].IsString() &&
            figureName == candidate["name"].GetString())
            figure = &candidate;
    }
    if (!figure)
        return "no figure " + figureName;
    // Durations are in seconds, and the rate turns them into frames; 60 is assumed when the file
    // gives no number.
    const double frameRate =
        figure->HasMember("frameRate") && (*figure)["frameRate"].IsNumber() ? (*figure)["frameRate"].GetDouble() : 60;
    std::string missing;
    std::istringstream wanted(colon == entry.where.npos ? "" : entry.where.substr(colon + 1));
    for (std::string movement; wanted >> movement;) {
        // "fight>=46": the movement must last at least 46 frames.
        const size_t bound = movement.find(">=");
        // Reads the number after the two characters of the sign. Without a bound the least is 0,
        // so a movement of no length passes too.
        const double leastFrames = bound == movement.npos ? 0 : std::atof(movement.c_str() + bound + 2);
        movement = movement.substr(0, bound);
        bool found = false;
        if (figure->HasMember("movements") && (*figure)["movements"].IsArray()) {
            for (const auto& candidate : (*figure)["movements"].GetArray()) {
                if (!candidate.IsObject() || !candidate.HasMember("name") || !candidate["name"].IsString() ||
                    movement != candidate["name"].GetString())
                    continue;
                const double duration = candidate.HasMember("duration") && candidate["duration"].IsNumber()
                                            ? candidate["duration"].GetDouble()
                                            : 0;
                // At 60 frames a second, 0.8 seconds make 48 frames and satisfy a bound of 46,
                // while 0.75 make 45 and do not. The small addition forgives rounding, as 46/60
                // times 60 could come out a hair under 46.
                found = duration * frameRate + 1e-6 >= leastFrames;
                if (!found)
                    missing +=
                        " " + movement + " (shorter than " + std::to_string(static_cast<int>(leastFrames)) + " frames)";
            }
        }
        // A movement that is too short has been noted already with its bound in brackets; without
        // this test it would be listed a second time as absent.
        if (!found && missing.find(" " + movement + " (") == missing.npos)
            missing += " " + movement;
    }
    return missing.empty() ? "" : figureName + " lacks the movements" + missing;
}

std::string AssetCheck::checkFont(const std::string& name) const {
    const std::string text = readText(fs::path(m_root) / name);
    if (text.empty())
        return "no such file";
    std::istringstream lines(text);
    int pages = 0, characters = 0;
    for (std::string line; std::getline(lines, line);) {
        // The space matters: it keeps the "chars count=" line from being counted as a character.
        if (line.rfind("char ", 0) == 0)
            ++characters;
        if (line.rfind("page ", 0) != 0)
            continue;
        ++pages;
        const size_t at = line.find("file=\"");
        // For file="a.png" the name starts six characters after the match and runs to the next
        // quote. A page line without a file gives an empty name, which is reported as unnamed.
        const std::string page = at == line.npos ? "" : line.substr(at + 6, line.find('"', at + 6) - at - 6);
        if (page.empty() || !exists(folderOf(name) + page))
            return "its page " + (page.empty() ? std::string("(unnamed)") : folderOf(name) + page) + " is missing";
    }
    if (pages == 0)
        return "no page";
    return characters == 0 ? "no characters" : "";
}

std::string AssetCheck::checkParticle(const std::string& name) const {
    tinyxml2::XMLDocument xml;
    const std::string text = readText(fs::path(m_root) / name);
    if (text.empty())
        return "no such file";
    if (xml.Parse(text.c_str()) != tinyxml2::XML_SUCCESS || !xml.FirstChildElement("plist"))
        return "not a property list";
    const tinyxml2::XMLElement* top = xml.FirstChildElement("plist")->FirstChildElement("dict");
    // This key tells a particle from other property lists. The lookup also covers a list without a
    // dict, since valueOf() takes null.
    if (!valueOf(top, "maxParticles"))
        return "no maxParticles";
    const tinyxml2::XMLElement* data = valueOf(top, "textureImageData");
    // A picture embedded in the list takes the place of a file, so none is looked for. The data
    // itself is not decoded here.
    if (data && data->GetText() && *data->GetText())
        return {};
    const tinyxml2::XMLElement* texture = valueOf(top, "textureFileName");
    if (!texture || !texture->GetText() || !exists(folderOf(name) + texture->GetText()))
        return "its picture is missing";
    return {};
}

std::string AssetCheck::checkSound(const std::string& name) const {
    // Tested apart from opening, so that a missing file and a file of another format get different
    // reasons.
    if (!exists(name))
        return "no such file";
    OggVorbis_File file;
    if (ov_fopen((fs::path(m_root) / name).c_str(), &file) != 0)
        return "not an Ogg Vorbis file";
    char buffer[4096];
    long total = 0;
    int section = 0;
    // Decodes the whole file, because damage further in would not show on opening. The call gives
    // 0 at the end, a negative number for an error and otherwise the bytes written; the samples
    // are thrown away and only their total is kept.
    for (long read; (read = ov_read(&file, buffer, sizeof buffer, 0, 2, 1, &section)) != 0;) {
        if (read < 0) {
            // Once the file is open, both ways out have to call ov_clear(), which also closes it.
            ov_clear(&file);
            return "does not decode";
        }
        total += read;
    }
    ov_clear(&file);
    return total > 0 ? "" : "holds no sound";
}

// Findings come in the order the entries were added, passes included. Call it after the reading is
// done, as it sees only the entries gathered by then.
std::vector<AssetCheck::Finding> AssetCheck::run() {
    std::vector<Finding> findings;
    for (const Entry& entry : m_entries) {
        std::string reason;
        const std::string& kind = entry.kind;
        // Entries of this kind are left out altogether and get no finding, not even a pass.
        if (kind == "written")
            continue;
        if (kind == "picture") {
            reason = checkPicture(entry);
        } else if (kind == "sheet") {
            // Existence is asked first to give a plainer reason, since sheet() has the same empty
            // answer for a missing file and a broken one.
            reason = !exists(entry.name) ? "no such file"
                     : sheet(entry.name) ? ""
                                         : "not a sheet, or its texture is missing";
        } else if (kind == "armature") {
            reason = checkArmature(entry.name);
            // The pictures are looked at only when the file has the right shape, which
            // checkArmaturePictures() depends on.
            if (reason.empty())
                reason = checkArmaturePictures(entry.name);
        } else if (kind == "movement") {
            reason = checkMovements(entry);
        } else if (kind == "font") {
            reason = checkFont(entry.name);
        } else if (kind == "particle") {
            reason = checkParticle(entry.name);
        } else if (kind == "sound" || kind == "music") {
            reason = checkSound(entry.name);
        } else if (kind == "plist") {
            reason = exists(entry.name) ? "" : "no such file";
        } else {
            reason = exists(entry.name) ? "" : "no such file";
        }
        findings.push_back({entry, reason.empty(), reason});
    }
    return findings;
}

} // namespace art
