#include "engine/storage/KeyValueStore.h"

#include "engine/base/Handle.h"
#include "engine/base/Log.h"
#include "engine/base/Singleton.h"
#include "engine/base/Strings.h"
#include "engine/storage/FileUtils.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <utility>

namespace engine {
namespace {

using Statement = Handle<sqlite3_stmt, sqlite3_finalize>;
using Entries = std::map<std::string, std::string>;

constexpr int kBusyTimeoutMilliseconds = 2000;

std::string columnBytes(sqlite3_stmt* row, int column) {
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(row, column));
    return bytes ? std::string(bytes, sqlite3_column_bytes(row, column)) : std::string();
}

/// Failures that may pass, or that the player can mend: the file must stay as it is. Every other one means the file
/// is damaged or of a form this store cannot use, and would fail on every launch.
bool isTransient(int result) {
    switch (result & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_PROTOCOL:
    case SQLITE_IOERR:
    case SQLITE_NOLFS:
    case SQLITE_FULL:
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH:
    case SQLITE_CANTOPEN:
    case SQLITE_NOMEM:
    case SQLITE_INTERRUPT:
    case SQLITE_ABORT:
        return true;
    default:
        return false;
    }
}

/// What still reads of a damaged file. Columns are taken by position, as damage to the schema may have lost their
/// names.
void rescueEntries(const std::string& path, Entries& entries) {
    sqlite3* connection = nullptr;
    sqlite3_open_v2(path.c_str(), &connection, SQLITE_OPEN_READONLY, nullptr);
    const Handle<sqlite3, sqlite3_close> owner(connection);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(connection, "SELECT * FROM entries", -1, &statement, nullptr);
    const Statement select(statement);
    if (!select || sqlite3_column_count(statement) < 2)
        return;
    while (sqlite3_step(statement) == SQLITE_ROW)
        entries.try_emplace(columnBytes(statement, 0), columnBytes(statement, 1));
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
    /// Opens the file for writing and adds what can be read of it to `entries`. Returns SQLite's result code.
    int load(const std::string& path, Entries& entries) {
        sqlite3* connection = nullptr;
        int result = sqlite3_open(path.c_str(), &connection);
        m_connection.reset(connection);
        if (result != SQLITE_OK)
            return result;
        // SQLite falls back to reading a file it may not write, which would fail only at the first flush.
        if (sqlite3_db_readonly(connection, "main") == 1)
            return SQLITE_READONLY;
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

    /// Returns SQLite's result code; nothing of a failed save is kept.
    int save(const std::set<std::string>& keys, const Entries& entries) {
        const Statement upsert = prepare("INSERT OR REPLACE INTO entries VALUES (?, ?)");
        int result = upsert ? execute("BEGIN IMMEDIATE") : sqlite3_errcode(m_connection.get());
        for (auto key = keys.begin(); result == SQLITE_OK && key != keys.end(); ++key) {
            const std::string& value = entries.at(*key);
            sqlite3_bind_text(upsert.get(), 1, key->data(), static_cast<int>(key->size()), SQLITE_STATIC);
            sqlite3_bind_blob(upsert.get(), 2, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
            const int step = sqlite3_step(upsert.get());
            result = step == SQLITE_DONE ? SQLITE_OK : step;
            sqlite3_reset(upsert.get());
        }
        if (result == SQLITE_OK)
            result = execute("COMMIT");
        if (result == SQLITE_OK)
            return result;
        logWarningf("KeyValueStore", "flush failed: %s", sqlite3_errmsg(m_connection.get()));
        execute("ROLLBACK");
        return result;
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

KeyValueStore::KeyValueStore(const std::string& path) : m_path(path) {
    const int result = open();
    if (result == SQLITE_OK) {
        flush();
        return;
    }
    // Writing later would put first-run values over a record that merely could not be read just now.
    log("KeyValueStore: cannot open %s (%s); nothing will be saved", path.c_str(), sqlite3_errstr(result));
    noteFailure(result);
    m_database.reset();
}

int KeyValueStore::open() {
    m_database = std::make_unique<Database>();
    const int result = m_database->load(m_path, m_values);
    return result == SQLITE_OK || isTransient(result) ? result : replaceDamagedFile();
}

int KeyValueStore::replaceDamagedFile() {
    m_database.reset();
    rescueEntries(m_path, m_values);
    setAside(m_path);
    m_replacedDamagedFile = true;
    for (const auto& entry : m_values)
        m_pending.insert(entry.first);
    m_database = std::make_unique<Database>();
    return m_database->load(m_path, m_values);
}

void KeyValueStore::noteFailure(int result) {
    m_failure = format("%s: %s", m_path.c_str(), sqlite3_errstr(result));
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

KeyValueStore::Batch::Batch(KeyValueStore& store) : m_store(store) {
    ++m_store.m_openBatches;
}

KeyValueStore::Batch::~Batch() {
    if (--m_store.m_openBatches == 0 && std::exchange(m_store.m_flushHeld, false))
        m_store.flush();
}

bool KeyValueStore::saveNow() {
    const int open = std::exchange(m_openBatches, 0);
    const bool saved = flush();
    m_openBatches = open;
    return saved;
}

bool KeyValueStore::flush() {
    if (m_openBatches > 0) {
        m_flushHeld = true;
        return false;
    }
    if (m_pending.empty() || !m_database)
        return m_pending.empty();
    int result = m_database->save(m_pending, m_values);
    // A second damaged file in one run would point at something other than the file; it is not replaced again.
    if (result != SQLITE_OK && !isTransient(result) && !m_replacedDamagedFile) {
        result = replaceDamagedFile();
        if (result == SQLITE_OK)
            result = m_database->save(m_pending, m_values);
        else
            m_database.reset();
    }
    if (result != SQLITE_OK) {
        noteFailure(result);
        return false;
    }
    m_pending.clear();
    m_failure.clear();
    ++m_savesMade;
    return true;
}

} // namespace engine
