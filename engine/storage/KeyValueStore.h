#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

namespace engine {

/// The player's saved state: text keys and values in "store.db" in the writable folder.
/// A set is readable at once but reaches the disk only with the next `flush`, which writes all pending sets in one
/// durable transaction: whenever the process dies, the store holds the last flushed state.
class KeyValueStore {
public:
    static KeyValueStore* getInstance();

    KeyValueStore();
    explicit KeyValueStore(const std::string& path);
    ~KeyValueStore();

    /// A missing key, or a value that is not of the type asked for, gives `fallback`.
    [[nodiscard]] bool getBoolForKey(const std::string& key, bool fallback = false) const;
    [[nodiscard]] int getIntegerForKey(const std::string& key, int fallback = 0) const;
    [[nodiscard]] float getFloatForKey(const std::string& key, float fallback = 0) const;
    [[nodiscard]] double getDoubleForKey(const std::string& key, double fallback = 0) const;
    [[nodiscard]] std::string getStringForKey(const std::string& key, const std::string& fallback = {}) const;
    [[nodiscard]] bool hasKey(const std::string& key) const { return m_values.count(key) > 0; }

    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    void setFloatForKey(const std::string& key, float value);
    void setDoubleForKey(const std::string& key, double value);
    void setStringForKey(const std::string& key, const std::string& value);

    /// After a failure (logged) the sets stay pending for the next flush.
    bool flush();

private:
    class Database;

    std::unique_ptr<Database> m_database;
    std::map<std::string, std::string> m_values;
    std::set<std::string> m_pending;
};

} // namespace engine
