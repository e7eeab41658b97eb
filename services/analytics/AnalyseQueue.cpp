/*
 * Keeps records in a JSON file that is read and rewritten whole on every change. append and remove
 * both start from read, so a stored record that is incomplete disappears from the file with the
 * next write. The object itself holds no records: two queues with the same path and keys see the
 * same data.
 */
#include "services/analytics/AnalyseQueue.h"

#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"
#include "services/server/JsonObject.h"

#include <algorithm>

using namespace engine;

std::string toJsonArray(const AnalyseRecords& records) {
    std::string text = "[";
    for (const AnalyseRecord& record : records) {
        JsonObject object;
        for (const auto& [key, value] : record)
            object.add(key, value);
        // Before the first object the text is just "[", so a size above 1 means that a comma is
        // due.
        text += (text.size() > 1 ? "," : "") + object.toText();
    }
    return text + ']';
}

AnalyseRecords AnalyseQueue::read() const {
    if (!FileUtils::getInstance()->isFileExist(m_path))
        return {};
    const JsonDocument document(FileUtils::readFile(m_path));
    AnalyseRecords records;
    for (const JsonValue& stored : document["data"].requireItems()) {
        AnalyseRecord record;
        for (const std::string& key : m_keys) {
            if (std::optional<std::string> value = stored[key].as<std::string>())
                record.emplace(key, std::move(*value));
        }
        // The sizes match only when every key had a text. This relies on m_keys having no
        // duplicates, since the map holds each key once.
        if (record.size() == m_keys.size())
            records.push_back(std::move(record));
        else
            stored.reject("is incomplete");
    }
    if (!document.isValid())
        log("get %s json data err!", m_path.c_str());
    return records;
}

void AnalyseQueue::append(AnalyseRecord record) const {
    AnalyseRecords records = read();
    records.push_back(std::move(record));
    write(records);
}

void AnalyseQueue::remove(const AnalyseRecords& sent) const {
    AnalyseRecords records = read();
    // Finds the part that both lists share from the front. With A, B, C in the file and A, B sent,
    // C stays; if the file no longer begins with A, nothing is removed.
    const auto firstUnsent = std::mismatch(records.begin(), records.end(), sent.begin(), sent.end()).first;
    records.erase(records.begin(), firstUnsent);
    write(records);
}

void AnalyseQueue::write(const AnalyseRecords& records) const {
    FileUtils* files = FileUtils::getInstance();
    if (records.empty())
        files->removeFile(m_path);
    else
        files->writeStringToFile("{\"data\":" + toJsonArray(records) + '}', m_path);
}
