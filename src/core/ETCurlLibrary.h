// libcurl, loaded when the first transfer needs it. The program does not
// link libcurl: linked, every start would map and relocate it together with
// the libraries it brings (TLS, SSH, LDAP, IDN, HTTP/2), a good part of the
// loader's work before the first window, for transfers that come later or
// never. functions() loads it once, from any thread, and hands out the entry
// points the program uses; when the library or one of them is missing it
// logs why, once, and gives nothing (the caller's transfer then fails as one
// whose handle could not be made).
#pragma once

#include <curl/curl.h>

#include <QString>

class ETCurlLibrary
{
public:
    struct Functions
    {
        decltype(&curl_global_init) globalInit = nullptr;
        decltype(&curl_version_info) versionInfo = nullptr;
        decltype(&curl_easy_init) easyInit = nullptr;
        decltype(&curl_easy_cleanup) easyCleanup = nullptr;
        decltype(&curl_easy_setopt) easySetopt = nullptr;
        decltype(&curl_easy_getinfo) easyGetinfo = nullptr;
        decltype(&curl_multi_init) multiInit = nullptr;
        decltype(&curl_multi_add_handle) multiAddHandle = nullptr;
        decltype(&curl_multi_perform) multiPerform = nullptr;
        decltype(&curl_multi_poll) multiPoll = nullptr;
        decltype(&curl_multi_info_read) multiInfoRead = nullptr;
        decltype(&curl_multi_remove_handle) multiRemoveHandle = nullptr;
        decltype(&curl_multi_cleanup) multiCleanup = nullptr;
        decltype(&curl_slist_append) slistAppend = nullptr;
        decltype(&curl_slist_free_all) slistFreeAll = nullptr;
        decltype(&curl_mime_init) mimeInit = nullptr;
        decltype(&curl_mime_addpart) mimeAddpart = nullptr;
        decltype(&curl_mime_name) mimeName = nullptr;
        decltype(&curl_mime_data) mimeData = nullptr;
        decltype(&curl_mime_filedata) mimeFiledata = nullptr;
        decltype(&curl_mime_type) mimeType = nullptr;
        decltype(&curl_mime_free) mimeFree = nullptr;
    };

    // The entry points, loaded on the first call; null when libcurl cannot
    // be loaded.
    static const Functions* functions();
    // The version libcurl reports ("7.88.1"); empty when it cannot be loaded.
    static QString version();
    // Why libcurl cannot be used ("libcurl cannot be loaded: ..."), loading it
    // if nobody has asked yet; empty when it is loaded.
    static QString errorString();
    // The file loaded in place of the system's libcurl; only before the
    // first load (tests name one that cannot be loaded).
    static void setFileName(const QString& fileName);
};
