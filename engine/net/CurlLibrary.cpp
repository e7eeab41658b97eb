/*
 * Finds libcurl's functions by name at run time and keeps one result per library name. `get` looks
 * up the current name under a lock and has `load` fill the entry the first time; `openInstead`
 * only changes the name that later calls use.
 */
#include "engine/net/CurlLibrary.h"

#include "engine/base/SharedLibrary.h"

#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace engine {
namespace {

std::optional<CurlLibrary> load(const char* soname) {
    const SharedLibrary library("HttpClient", soname);
    CurlLibrary curl;
    // Stops at the first function not found; the partly filled table is then discarded, so callers
    // need not test single pointers.
    const bool complete =
        library.find("curl_global_init", curl.globalInit) && library.find("curl_easy_init", curl.easyInit) &&
        library.find("curl_easy_setopt", curl.easySetopt) && library.find("curl_easy_getinfo", curl.easyGetinfo) &&
        library.find("curl_easy_perform", curl.easyPerform) && library.find("curl_easy_cleanup", curl.easyCleanup) &&
        library.find("curl_easy_strerror", curl.easyStrerror) && library.find("curl_slist_append", curl.slistAppend) &&
        library.find("curl_slist_free_all", curl.slistFreeAll) && library.find("curl_multi_init", curl.multiInit) &&
        library.find("curl_multi_cleanup", curl.multiCleanup) &&
        library.find("curl_multi_add_handle", curl.multiAddHandle) &&
        library.find("curl_multi_remove_handle", curl.multiRemoveHandle) &&
        library.find("curl_multi_perform", curl.multiPerform) &&
        library.find("curl_multi_info_read", curl.multiInfoRead) && library.find("curl_multi_poll", curl.multiPoll) &&
        library.find("curl_multi_wakeup", curl.multiWakeup) && library.find("curl_multi_strerror", curl.multiStrerror);
    if (!complete)
        return std::nullopt;
    // Not thread-safe in libcurl, so it runs here, under the caller's lock, before any handle exists.
    curl.globalInit(CURL_GLOBAL_DEFAULT);
    return curl;
}

struct Tables {
    std::mutex mutex;
    std::string soname = "libcurl.so.4";
    // By soname, each tried once; never erased, as transfers keep pointers to them.
    std::map<std::string, std::optional<CurlLibrary>> bySoname;
};

// A local static is built at the first call, and the language makes that safe from several
// threads.
Tables& tables() {
    static Tables instance;
    return instance;
}

} // namespace

const CurlLibrary* CurlLibrary::get() {
    Tables& all = tables();
    const std::lock_guard lock(all.mutex);
    // The entry is made empty before loading, so a failure stays recorded as empty and is not
    // tried again.
    auto [entry, isNew] = all.bySoname.try_emplace(all.soname);
    if (isNew)
        entry->second = load(all.soname.c_str());
    // Map entries do not move when others are added, so the pointer outlives the lock.
    return entry->second ? &*entry->second : nullptr;
}

void CurlLibrary::openInstead(const char* soname) {
    Tables& all = tables();
    const std::lock_guard lock(all.mutex);
    all.soname = soname;
}

} // namespace engine
