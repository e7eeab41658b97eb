/*
 * Gives each tunable its storage and fills it from the JSON file. Each pass over the header's list
 * hands it a different macro: one defines the globals with their built-in values, the other
 * assigns them by member name. Until loadTunables() has run with a usable file, the globals hold
 * their built-in values. The values are plain globals with no locking, so code that runs before
 * the load, or keeps a copy of a value, does not see what the file says.
 */
#include "data/Tunables.h"

#include "data/ConfigFile.h"
#include "engine/base/RestoreOnShutdown.h"

// Each entry becomes two objects: the global itself and a file-local guard bound to it, whose name
// is pasted together so that no two entries collide. The order of the two lines matters. Objects
// of one source file are initialised from top to bottom, so the guard is built when the global
// already holds its built-in value, and it is destroyed first, while a std::string tunable is
// still alive.
#define DEFINE_TUNABLE(type, name, builtIn)                                                                            \
    type name = builtIn;                                                                                               \
    static const engine::RestoreOnShutdown restore##name{name};
// Has to stay at global scope, outside the unnamed namespace below, because these are the
// definitions behind the extern declarations in the header. The entry FIGHT_INTERVAL, for example,
// becomes a float set to 0.1f and a guard called restoreFIGHT_INTERVAL.
TUNABLES(DEFINE_TUNABLE)

namespace {

// T is deduced from the global passed in, so the type in the tunable's list entry also decides
// which JSON type is asked for. The global is taken by reference and written in place.
template <class T>
void readTunable(const engine::JsonValue& member, T& tunable) {
    // The argument to require is the fallback, and it is chosen by whether the member is there at
    // all. With ENEMY_POSY_PEPE at 90, a file without that member sets it to 0, while a member of
    // the wrong type leaves it at 90. The value kept is the current one, not the built-in one, so
    // after an earlier load that set 95 a wrong type would keep 95.
    tunable = member.require<T>(member.exists() ? tunable : T{});
}

} // namespace

// A member of the wrong type falls back inside readTunable and the loop over the list goes on, so
// one bad entry does not stop those after it from being read.
bool loadTunables() {
    const ConfigFile file("debugrariable.json");
    // This guard is what leaves the tunables untouched when the file is unusable. Without it each
    // member would count as absent, and the built-in values would be overwritten with 0 or an
    // empty string.
    if (file.isUsable()) {
// The # operator turns the entry's name into the JSON key, so key and variable are spelled the
// same, including case. The built-in value is ignored here: it plays no part in a load, apart from
// being what the global holds before the first one.
#define READ_TUNABLE(type, name, builtIn) readTunable(file[#name], name);
        TUNABLES(READ_TUNABLE)
    }
    // Stands outside the if, so it runs for an unusable file as well as for one whose members have
    // just been read.
    file.check(kJsonDataError);
    return file.isUsable();
}
