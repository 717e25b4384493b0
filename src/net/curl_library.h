#pragma once
// libcurl, opened at its first use rather than by the dynamic loader before main: it pulls in
// some thirty libraries (TLS, Kerberos, LDAP, SSH, ...) that the first window does not need.
// Only the headers are used at build time; every call goes through the entry points below.
#include <curl/curl.h>

struct CurlLibrary
{
    decltype(&::curl_easy_init) easy_init;
    decltype(&::curl_easy_setopt) easy_setopt;
    decltype(&::curl_easy_getinfo) easy_getinfo;
    decltype(&::curl_easy_cleanup) easy_cleanup;
    decltype(&::curl_easy_strerror) easy_strerror;
    decltype(&::curl_multi_init) multi_init;
    decltype(&::curl_multi_add_handle) multi_add_handle;
    decltype(&::curl_multi_remove_handle) multi_remove_handle;
    decltype(&::curl_multi_perform) multi_perform;
    decltype(&::curl_multi_poll) multi_poll;
    decltype(&::curl_multi_wakeup) multi_wakeup;
    decltype(&::curl_multi_info_read) multi_info_read;
    decltype(&::curl_multi_cleanup) multi_cleanup;
    decltype(&::curl_share_init) share_init;
    decltype(&::curl_share_setopt) share_setopt;
    decltype(&::curl_share_cleanup) share_cleanup;
    decltype(&::curl_slist_append) slist_append;
    decltype(&::curl_slist_free_all) slist_free_all;
};

// libcurl with its global state set up, opened on the first call (from any thread; later calls
// return the same). Null when it cannot be opened or lacks an entry point: the reason is logged
// once, and every exchange then fails as one that could not be started.
const CurlLibrary *curlLibrary();
