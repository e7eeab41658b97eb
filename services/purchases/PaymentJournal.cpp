#include "services/purchases/PaymentJournal.h"

#include "data/GlobalData.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/base/RestoreOnShutdown.h"
#include "engine/base/Strings.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/KeyValueStore.h"
#include "services/purchases/Purchases.h"
#include "services/server/JsonObject.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <mutex>
#include <random>
#include <set>
#include <sstream>
#include <vector>

using namespace engine;

namespace {

constexpr const char* kFileName = "payments.json";
/// The ids of the reports credited, among those still in the journal.
constexpr const char* kCreditedKey = "PAYMENTS_CREDITED";

struct Entry {
    std::string id;
    PaymentReport report;
};

struct Journal {
    /// Empty until `open`.
    std::string path;
    std::vector<Entry> entries;
};

std::mutex journalMutex;
Journal journal;
const RestoreOnShutdown restoreJournal{journal};

std::string newId() {
    static std::mutex mutex;
    static std::mt19937_64 generator{std::random_device()()};
    const std::lock_guard lock(mutex);
    return format("%016llx", static_cast<unsigned long long>(generator()));
}

std::string toText(const std::vector<Entry>& entries) {
    std::string items;
    for (const Entry& entry : entries) {
        JsonObject item;
        item.add("id", entry.id);
        if (entry.report.pack)
            item.add("pack", *entry.report.pack);
        else
            item.add("product", entry.report.productId);
        items += (items.empty() ? "" : ",") + item.toText();
    }
    return "{\"payments\":[" + items + "]}";
}

std::vector<Entry> fromText(const std::string& text, const std::string& path) {
    std::vector<Entry> entries;
    if (text.empty())
        return entries;
    const JsonDocument document(text);
    for (const JsonValue& item : document["payments"].items()) {
        const std::optional<std::string> id = item["id"].as<std::string>();
        const std::optional<int> pack = item["pack"].as<int>();
        const std::optional<std::string> product = item["product"].as<std::string>();
        if (id && !id->empty() && pack.has_value() != product.has_value())
            entries.push_back({*id, {pack, product.value_or("")}});
    }
    if (!document.isParsed() || entries.size() != static_cast<size_t>(document["payments"].size()))
        engine::logWarning("Purchases",
                           format("%s is damaged; kept the %zu payments it still names", path.c_str(), entries.size()));
    return entries;
}

bool writeDurably(const std::string& content, const std::string& path) {
    const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (file < 0)
        return false;
    bool written = ::write(file, content.data(), content.size()) == static_cast<ssize_t>(content.size());
    written = ::fsync(file) == 0 && written;
    return ::close(file) == 0 && written;
}

/// Replaces the file in one step, so a crash leaves the old list or the new one. Called under the lock.
void save() {
    if (journal.path.empty())
        return;
    const std::string draft = journal.path + ".tmp";
    bool saved = writeDurably(toText(journal.entries), draft) && std::rename(draft.c_str(), journal.path.c_str()) == 0;
    if (saved) {
        // The rename itself is durable only once the folder is.
        const int folder = ::open(FileUtils::siblingOf(journal.path, ".").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        saved = folder >= 0 && ::fsync(folder) == 0;
        if (folder >= 0)
            ::close(folder);
    }
    if (!saved) {
        std::remove(draft.c_str());
        engine::logWarning("Purchases",
                           "cannot write " + journal.path + "; a payment is kept in memory only until it is credited");
    }
}

std::set<std::string> split(const std::string& text) {
    std::istringstream words(text);
    return {std::istream_iterator<std::string>(words), std::istream_iterator<std::string>()};
}

/// Remembers `id` as credited, forgetting ids no longer in the journal, which can never come back.
void markCredited(const std::string& id) {
    KeyValueStore* store = KeyValueStore::getInstance();
    std::set<std::string> credited = split(store->getStringForKey(kCreditedKey));
    std::string kept = id;
    const std::lock_guard lock(journalMutex);
    for (const Entry& entry : journal.entries) {
        if (entry.id != id && credited.count(entry.id))
            kept += ' ' + entry.id;
    }
    store->setStringForKey(kCreditedKey, kept);
}

void credit(const PaymentReport& report) {
    GlobalData& data = *GlobalData::getInstance();
    if (report.pack) {
        data.isBuySuccessCallback(*report.pack);
        return;
    }
    const int heldBefore = data.getDiamond();
    data.SDKBuyCallBack(report.productId, "0");
    ShowGetDiamond(heldBefore);
}

} // namespace

void PaymentJournal::record(PaymentReport report) {
    const std::lock_guard lock(journalMutex);
    journal.entries.push_back({newId(), std::move(report)});
    save();
}

void PaymentJournal::open() {
    const std::string path = FileUtils::getInstance()->getWritablePath() + kFileName;
    const std::lock_guard lock(journalMutex);
    // The first folder counts: what is written there is credited from there.
    if (!journal.path.empty())
        return;
    journal.path = path;
    std::vector<Entry> entries = fromText(FileUtils::readFile(path), path);
    // Those reported before the folder was known came after those of earlier runs.
    std::move(journal.entries.begin(), journal.entries.end(), std::back_inserter(entries));
    journal.entries = std::move(entries);
    if (!journal.entries.empty())
        save();
}

void PaymentJournal::creditPending() {
    open();
    std::vector<Entry> pending;
    {
        const std::lock_guard lock(journalMutex);
        pending = journal.entries;
    }
    KeyValueStore* store = KeyValueStore::getInstance();
    std::set<std::string> done;
    for (const Entry& entry : pending) {
        done.insert(entry.id);
        if (split(store->getStringForKey(kCreditedKey)).count(entry.id))
            continue;
        // Marked before the credit, whose own flush then carries the mark: a crash cannot leave a credit unmarked.
        markCredited(entry.id);
        credit(entry.report);
    }
    // Only a saved credit may leave the journal; otherwise the next launch credits it again, from a store that
    // never held it.
    if (done.empty() || !store->flush())
        return;
    const std::lock_guard lock(journalMutex);
    auto& entries = journal.entries;
    entries.erase(
        std::remove_if(entries.begin(), entries.end(), [&](const Entry& entry) { return done.count(entry.id); }),
        entries.end());
    save();
}
