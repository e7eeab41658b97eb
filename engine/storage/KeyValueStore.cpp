#include "engine/storage/KeyValueStore.h"

#include "engine/base/Handle.h"
#include "engine/base/Log.h"
#include "engine/base/Singleton.h"
#include "engine/base/Strings.h"
#include "engine/storage/FileUtils.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>

namespace engine {
namespace {

using Statement = Handle<sqlite3_stmt, sqlite3_finalize>;
using Entries = std::map<std::string, std::string>;

constexpr int kBusyTimeoutMilliseconds = 2000;

std::string columnBytes(sqlite3_stmt* row, int column) {
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(row, column));
    return bytes ? std::string(bytes, sqlite3_column_bytes(row, column)) : std::string();
}

// Kept under a new name, never deleted: somebody may still recover the player's progress from it.
void setAside(const std::string& path) {
    std::string target = path + ".damaged";
    for (int number = 2; access(target.c_str(), F_OK) == 0; ++number)
        target = format("%s.damaged%d", path.c_str(), number);
    for (const char* suffix : {"", "-wal", "-shm"})
        std::rename((path + suffix).c_str(), (target + suffix).c_str());
    log("KeyValueStore: %s is damaged; kept as %s", path.c_str(), target.c_str());
}

template <class T>
std::string shortestText(T number) {
    char text[32];
    return {text, std::to_chars(text, text + sizeof text, number).ptr};
}

} // namespace

class KeyValueStore::Database {
public:
    /// Opens the file and adds what can be read of it to `entries`. Returns SQLite's result code.
    int load(const std::string& path, Entries& entries) {
        sqlite3* connection = nullptr;
        int result = sqlite3_open(path.c_str(), &connection);
        m_connection.reset(connection);
        if (result != SQLITE_OK)
            return result;
        sqlite3_busy_timeout(connection, kBusyTimeoutMilliseconds);
        result = execute("PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
                         "CREATE TABLE IF NOT EXISTS entries (key TEXT PRIMARY KEY, value BLOB) WITHOUT ROWID");
        if (result != SQLITE_OK)
            return result;

        const Statement select = prepare("SELECT key, value FROM entries");
        if (!select)
            return sqlite3_errcode(connection);
        while ((result = sqlite3_step(select.get())) == SQLITE_ROW)
            entries[columnBytes(select.get(), 0)] = columnBytes(select.get(), 1);
        return result == SQLITE_DONE ? SQLITE_OK : result;
    }

    bool save(const std::set<std::string>& keys, const Entries& entries) {
        const Statement upsert = prepare("INSERT OR REPLACE INTO entries VALUES (?, ?)");
        bool saved = upsert && execute("BEGIN IMMEDIATE") == SQLITE_OK;
        for (auto key = keys.begin(); saved && key != keys.end(); ++key) {
            const std::string& value = entries.at(*key);
            sqlite3_bind_text(upsert.get(), 1, key->data(), static_cast<int>(key->size()), SQLITE_STATIC);
            sqlite3_bind_blob(upsert.get(), 2, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
            saved = sqlite3_step(upsert.get()) == SQLITE_DONE;
            sqlite3_reset(upsert.get());
        }
        if (saved && execute("COMMIT") == SQLITE_OK)
            return true;
        logWarningf("KeyValueStore", "flush failed: %s", sqlite3_errmsg(m_connection.get()));
        execute("ROLLBACK");
        return false;
    }

private:
    int execute(const char* sql) { return sqlite3_exec(m_connection.get(), sql, nullptr, nullptr, nullptr); }

    Statement prepare(const char* sql) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(m_connection.get(), sql, -1, &statement, nullptr);
        return Statement(statement);
    }

    Handle<sqlite3, sqlite3_close> m_connection;
};

KeyValueStore* KeyValueStore::getInstance() {
    return Singleton<KeyValueStore>::get();
}

KeyValueStore::KeyValueStore() : KeyValueStore(FileUtils::getInstance()->getWritablePath() + "store.db") {}

KeyValueStore::KeyValueStore(const std::string& path) : m_database(std::make_unique<Database>()) {
    int result = m_database->load(path, m_values);
    if (result == SQLITE_CORRUPT || result == SQLITE_NOTADB) {
        m_database = std::make_unique<Database>();
        setAside(path);
        for (const auto& rescued : m_values)
            m_pending.insert(rescued.first);
        result = m_database->load(path, m_values);
    }
    if (result == SQLITE_OK) {
        flush();
    } else {
        // Writing later would put first-run values over a record that merely could not be read just now.
        log("KeyValueStore: cannot open %s (%s); nothing will be saved", path.c_str(), sqlite3_errstr(result));
        m_database.reset();
    }
}

KeyValueStore::~KeyValueStore() = default;

bool KeyValueStore::getBoolForKey(const std::string& key, bool fallback) const {
    const std::string text = getStringForKey(key);
    return text == "true" || (text != "false" && fallback);
}

int KeyValueStore::getIntegerForKey(const std::string& key, int fallback) const {
    return parseNumber<int>(getStringForKey(key)).value_or(fallback);
}

float KeyValueStore::getFloatForKey(const std::string& key, float fallback) const {
    return parseNumber<float>(getStringForKey(key)).value_or(fallback);
}

double KeyValueStore::getDoubleForKey(const std::string& key, double fallback) const {
    return parseNumber<double>(getStringForKey(key)).value_or(fallback);
}

std::string KeyValueStore::getStringForKey(const std::string& key, const std::string& fallback) const {
    const auto entry = m_values.find(key);
    return entry == m_values.end() ? fallback : entry->second;
}

void KeyValueStore::setBoolForKey(const std::string& key, bool value) {
    setStringForKey(key, value ? "true" : "false");
}

void KeyValueStore::setIntegerForKey(const std::string& key, int value) {
    setStringForKey(key, std::to_string(value));
}

void KeyValueStore::setFloatForKey(const std::string& key, float value) {
    setStringForKey(key, shortestText(value));
}

void KeyValueStore::setDoubleForKey(const std::string& key, double value) {
    setStringForKey(key, shortestText(value));
}

void KeyValueStore::setStringForKey(const std::string& key, const std::string& value) {
    const auto [entry, added] = m_values.try_emplace(key, value);
    if (added || entry->second != value) {
        entry->second = value;
        m_pending.insert(key);
    }
}

bool KeyValueStore::flush() {
    if (m_pending.empty())
        return true;
    if (!m_database || !m_database->save(m_pending, m_values))
        return false;
    m_pending.clear();
    return true;
}

} // namespace engine
