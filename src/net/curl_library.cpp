/*
 * Loads libcurl at run time and fills a table with its functions, once per process. curlLibrary
 * runs openCurl on its first call and hands out the same pointer afterwards. openCurl resolves the
 * names, checks that the library is usable and only then sets up libcurl's global state.
 */
#include "net/curl_library.h"

#include "platform/shared_library.h"

namespace {

const CurlLibrary *openCurl()
{
    SharedLibrary library(QStringLiteral("curl"), 4); // the ABI of libcurl 7 and 8
    CurlLibrary api{};
    library.resolve(api.easy_init, "curl_easy_init");
    library.resolve(api.easy_setopt, "curl_easy_setopt");
    library.resolve(api.easy_getinfo, "curl_easy_getinfo");
    library.resolve(api.easy_cleanup, "curl_easy_cleanup");
    library.resolve(api.easy_strerror, "curl_easy_strerror");
    library.resolve(api.multi_init, "curl_multi_init");
    library.resolve(api.multi_add_handle, "curl_multi_add_handle");
    library.resolve(api.multi_remove_handle, "curl_multi_remove_handle");
    library.resolve(api.multi_perform, "curl_multi_perform");
    library.resolve(api.multi_poll, "curl_multi_poll");
    library.resolve(api.multi_wakeup, "curl_multi_wakeup");
    library.resolve(api.multi_info_read, "curl_multi_info_read");
    library.resolve(api.multi_cleanup, "curl_multi_cleanup");
    library.resolve(api.share_init, "curl_share_init");
    library.resolve(api.share_setopt, "curl_share_setopt");
    library.resolve(api.share_cleanup, "curl_share_cleanup");
    library.resolve(api.slist_append, "curl_slist_append");
    library.resolve(api.slist_free_all, "curl_slist_free_all");
    // Needed just once, below, so it is not part of the table.
    decltype(&::curl_global_init) globalInit = nullptr;
    library.resolve(globalInit, "curl_global_init");
    // Has to come before the call through globalInit, which starts out null.
    if (!library.usable("no request can be sent"))
        return nullptr;
    if (globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        qWarning("libcurl could not be initialised, no request can be sent");
        return nullptr;
    }
    // Never freed, so callers may keep the pointer until the process ends.
    return new CurlLibrary(api);
}

} // namespace

const CurlLibrary *curlLibrary()
{
    // A null result is kept as well, so a failed load is not tried again.
    static const CurlLibrary *const library = openCurl();
    return library;
}
