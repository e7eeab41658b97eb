#pragma once

#include <curl/curl.h>

namespace engine {

/// The libcurl functions the network code calls, found in the library when the first transfer needs them: a run that
/// never sends anything never maps libcurl nor the TLS, Kerberos and LDAP libraries it pulls in. The headers still
/// give the types and constants. Private to this folder.
struct CurlLibrary {
    /// Why a request fails when the library cannot be used; the reason itself is logged once, as it is opened.
    static constexpr const char* kMissing = "the network library cannot be opened";

    /// Opened and set up at the first call, from any thread; null when libcurl cannot be opened or lacks one of the
    /// functions. A table, once made, lasts for the life of the process.
    static const CurlLibrary* get();
    /// Makes later calls of `get` open `soname` instead, so a test can see a missing library. The tables handed out
    /// before stay valid.
    static void openInstead(const char* soname);

    decltype(&curl_global_init) globalInit = nullptr;
    decltype(&curl_easy_init) easyInit = nullptr;
    decltype(&curl_easy_setopt) easySetopt = nullptr;
    decltype(&curl_easy_getinfo) easyGetinfo = nullptr;
    decltype(&curl_easy_perform) easyPerform = nullptr;
    decltype(&curl_easy_cleanup) easyCleanup = nullptr;
    decltype(&curl_easy_strerror) easyStrerror = nullptr;
    decltype(&curl_slist_append) slistAppend = nullptr;
    decltype(&curl_slist_free_all) slistFreeAll = nullptr;
    decltype(&curl_multi_init) multiInit = nullptr;
    decltype(&curl_multi_cleanup) multiCleanup = nullptr;
    decltype(&curl_multi_add_handle) multiAddHandle = nullptr;
    decltype(&curl_multi_remove_handle) multiRemoveHandle = nullptr;
    decltype(&curl_multi_perform) multiPerform = nullptr;
    decltype(&curl_multi_info_read) multiInfoRead = nullptr;
    decltype(&curl_multi_poll) multiPoll = nullptr;
    decltype(&curl_multi_wakeup) multiWakeup = nullptr;
    decltype(&curl_multi_strerror) multiStrerror = nullptr;
};

} // namespace engine
