#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

namespace engine {

/// The player's saved state: text keys and values in "store.db" in the writable folder.
/// A set is readable at once but reaches the disk only with the next `flush`, which writes all pending sets in one
/// durable transaction: whenever the process dies, the store holds the last flushed state.
///
/// A file that fails for good (damaged, or of a form the store cannot read or write) is kept aside as
/// "store.db.damaged" and replaced by a new file holding what still read and everything set since. A failure that may
/// pass (busy, locked, I/O, full, read-only, permission, memory) leaves the file alone and the sets pending.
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

    /// After a failure (logged) the sets stay pending for the next flush. While a `Batch` is open nothing is written
    /// yet, and the answer is false.
    bool flush();

    /// Holds back the flushes asked for while it lives and makes them one when the last open batch goes: sets that
    /// belong together, such as a price and what it bought, reach the disk together or not at all.
    class Batch {
    public:
        explicit Batch(KeyValueStore& store = *getInstance());
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        KeyValueStore& m_store;
    };

    /// Writes what is pending even while a batch is open, for when the process may end before the batch closes: as
    /// the game goes to the background, when only a batch left open across frames can be open.
    bool saveNow();

    /// How many flushes have written something since the store opened: each is a durable commit of its own.
    [[nodiscard]] int savesMade() const { return m_savesMade; }

    /// Whether sets reach the disk: false when the file could not be opened for writing, or the last flush failed.
    [[nodiscard]] bool isWritable() const { return m_failure.empty(); }
    /// Why not, in words fit for a log line; empty while writable.
    [[nodiscard]] const std::string& failure() const { return m_failure; }

private:
    class Database;

    /// Opens `m_path`, replacing it when it is damaged. Returns SQLite's result code.
    int open();
    /// Keeps the damaged file aside and starts a new one that will receive every entry held.
    int replaceDamagedFile();
    void noteFailure(int result);

    std::string m_path;
    std::unique_ptr<Database> m_database;
    std::map<std::string, std::string> m_values;
    std::set<std::string> m_pending;
    std::string m_failure;
    bool m_replacedDamagedFile = false;
    int m_openBatches = 0;
    bool m_flushHeld = false;
    int m_savesMade = 0;
};

} // namespace engine
