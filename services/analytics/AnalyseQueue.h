#pragma once

#include <map>
#include <string>
#include <vector>

/// The map's order, ascending by key, is also the order of the file and of the signature.
using AnalyseRecord = std::map<std::string, std::string>;
using AnalyseRecords = std::vector<AnalyseRecord>;

/// A compact JSON array of objects.
std::string toJsonArray(const AnalyseRecords& records);

/// One file of records that wait for their upload: `{"data":[...]}`, oldest first.
class AnalyseQueue {
public:
    /// A stored record counts only when it has a text for each of `keys`.
    AnalyseQueue(std::string path, std::vector<std::string> keys) : m_path(std::move(path)), m_keys(std::move(keys)) {}

    [[nodiscard]] AnalyseRecords read() const;
    void append(AnalyseRecord record) const;
    /// Drops the records the server has accepted and keeps those queued since. An emptied queue has no file.
    void remove(const AnalyseRecords& sent) const;

private:
    void write(const AnalyseRecords& records) const;

    std::string m_path;
    std::vector<std::string> m_keys;
};
