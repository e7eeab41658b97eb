/*
 * Loads the bad words and the message texts from their files at construction, answers lookups on
 * them and turns head ids into frame names. Either init function can run again, since each empties
 * its old data before reading. News for the popup goes through m_friendView, which is null while
 * none is registered.
 */
#include "features/friends/FriendManager.h"

#include "engine/base/Log.h"
#include "engine/base/Strings.h"
#include "engine/storage/FileUtils.h"

#include <algorithm>

using namespace engine;

namespace {

constexpr const char* kTag = "Friends";
/// Five families of five heads, then thirteen single ones.
constexpr std::array<char, 5> kHeadFamilies{'g', 'c', 'j', 't', 'x'};
constexpr int kFamilyHeads = 25;

} // namespace

FriendManager::FriendManager() {
    initMaskWordCfg();
    initFriendCfg();
}

std::string FriendManager::getHeadPicNameByID(int id) {
    // Ids count from 1, so 1 is taken off before dividing: id 7 gives 6 / 5 = 1, family 'c', and 6
    // % 5 + 1 = 2, so "c_2.png". Id 25 is the last family head, "x_5.png"; id 26 starts the single
    // ones with "s_1.png" and id 38 ends them with "s_13.png".
    if (id >= 1 && id <= kFamilyHeads)
        return format("%c_%d.png", kHeadFamilies[static_cast<std::size_t>((id - 1) / 5)], (id - 1) % 5 + 1);
    if (id > kFamilyHeads && id <= kHeadPictureCount)
        return format("s_%d.png", id - kFamilyHeads);
    return {};
}

bool FriendManager::isMaskWord(const std::string& text) const {
    return std::any_of(m_maskWords.begin(), m_maskWords.end(), [&](const std::string& word) {
        // Blank lines of the file are stored as empty words. find() matches an empty word in any
        // text, so without the first test one blank line would mask everything.
        return !word.empty() && text.find(word) != std::string::npos;
    });
}

std::string FriendManager::getConfigString(const std::string& key) const {
    if (!m_document)
        return {};
    if (const auto text = (*m_document)[key].as<std::string>())
        return *text;
    return {};
}

// One word a line. Lines may end in LF or CR LF: a file saved either way must filter alike, so a CR left before the
// LF is dropped rather than kept as part of the word.
void FriendManager::initMaskWordCfg() {
    m_maskWords.clear();
    const std::string text = FileUtils::getInstance()->getStringFromFile(kMaskFile);
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string word = text.substr(start, end - start);
        if (!word.empty() && word.back() == '\r')
            word.pop_back();
        m_maskWords.push_back(std::move(word));
        start = end + 1;
    }
}

void FriendManager::initFriendCfg() {
    // Texts are emptied first, so a failed load or a missing key leaves an empty text and not one
    // from an earlier load.
    for (std::size_t index = 0; index < kTextKeys.size(); ++index)
        textAt(index).clear();
    auto document = std::make_unique<JsonDocument>(FileUtils::getInstance()->getStringFromFile(kConfigFile));
    if (!document->isParsed() || !document->root().isObject()) {
        log("%s has Error!!", kConfigFile);
        m_document.reset();
        return;
    }
    m_document = std::move(document);
    for (std::size_t index = 0; index < kTextKeys.size(); ++index) {
        if (const auto text = (*m_document)[kTextKeys[index]].as<std::string>())
            textAt(index) = *text;
        else
            logWarningf(kTag, "%s has no text \"%s\"", kConfigFile, kTextKeys[index]);
    }
}

// The pointers must stand in the order of kTextKeys, as the index alone pairs a key with its
// member. A new key needs its member at the same place; left out, the array would end in a null
// pointer.
std::string& FriendManager::textAt(std::size_t index) {
    std::array<std::string*, kTextKeys.size()> members{
        &maskStringHint, &stringLengthHint,    &stringMaxStrength, &stringNoNickname, &NicknameSuccess,
        &Nicknamejsonfail, &Nicknamealready,   &Nicknameupdateerror, &weblag,         &add_buddy1,
        &add_buddy2,     &add_buddy3,          &add_buddy4,        &add_buddy0,       &ReceiveMAX,
        &get_strengthfail, &send_strength1,    &send_strengthfail, &send_strengthSuccess, &delete_buddy};
    return *members[index];
}

void FriendManager::FriendUpdateTableView() {
    if (!m_friendView)
        return;
    m_friendView->updateTableView();
    m_friendView->updateStrength(now_can_strength, now_sum_strength);
}
