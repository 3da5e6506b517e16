/*
 * Loads libcurl at run time and hands out its entry points as one table of function pointers. The
 * first call of functions(), version() or errorString() triggers the load, and its outcome, table
 * or null, holds for the rest of the run. setFileName() only passes a name to the shared library
 * object, so it has to come before them.
 */
#include "ETCurlLibrary.h"

#include "ETLoadedLibrary.h"

namespace {

// The one library object behind loading, error text and file name, built on first use.
ETLoadedLibrary& etCurlLibrary()
{
    static ETLoadedLibrary library("ETCurlLibrary", "libcurl", "curl", 4);
    return library;
}

// libcurl's shared library by its ABI version (the name the build linked
// against before), once; never unloaded.
const ETCurlLibrary::Functions* etCurlLoad()
{
    ETLoadedLibrary& library = etCurlLibrary();
    if (!library.load())
        return nullptr;
    // Outlives this function, since the returned pointer refers to it.
    static ETCurlLibrary::Functions functions;
    ETCurlLibrary::Functions& f = functions;
    // Each name must be the function its field is declared from, which the compiler cannot check.
    // The setopt and getinfo functions are variadic, so a call through these pointers must pass
    // exactly the type the option expects, such as a long rather than an int. One unresolved name
    // ends the chain and makes the whole table unavailable.
    const bool complete = library.resolve("curl_global_init", f.globalInit)
        && library.resolve("curl_version_info", f.versionInfo)
        && library.resolve("curl_easy_init", f.easyInit)
        && library.resolve("curl_easy_cleanup", f.easyCleanup)
        && library.resolve("curl_easy_setopt", f.easySetopt)
        && library.resolve("curl_easy_getinfo", f.easyGetinfo)
        && library.resolve("curl_multi_init", f.multiInit)
        && library.resolve("curl_multi_add_handle", f.multiAddHandle)
        && library.resolve("curl_multi_perform", f.multiPerform)
        && library.resolve("curl_multi_poll", f.multiPoll)
        && library.resolve("curl_multi_info_read", f.multiInfoRead)
        && library.resolve("curl_multi_remove_handle", f.multiRemoveHandle)
        && library.resolve("curl_multi_cleanup", f.multiCleanup)
        && library.resolve("curl_slist_append", f.slistAppend)
        && library.resolve("curl_slist_free_all", f.slistFreeAll)
        && library.resolve("curl_mime_init", f.mimeInit)
        && library.resolve("curl_mime_addpart", f.mimeAddpart)
        && library.resolve("curl_mime_name", f.mimeName)
        && library.resolve("curl_mime_data", f.mimeData)
        && library.resolve("curl_mime_filedata", f.mimeFiledata)
        && library.resolve("curl_mime_type", f.mimeType)
        && library.resolve("curl_mime_free", f.mimeFree);
    if (!complete)
        library.markIncomplete();
    return complete ? &functions : nullptr;
}

} // namespace

const ETCurlLibrary::Functions* ETCurlLibrary::functions()
{
    // Initialised once even when several threads arrive together; the others wait for the result.
    static const Functions* const loaded = etCurlLoad();
    return loaded;
}

QString ETCurlLibrary::version()
{
    const Functions* curl = functions();
    // The returned structure is libcurl's own static data, so nothing is freed here.
    const curl_version_info_data* info = curl ? curl->versionInfo(CURLVERSION_NOW) : nullptr;
    return info && info->version ? QString::fromLatin1(info->version) : QString();
}

QString ETCurlLibrary::errorString()
{
    // The load writes the reason under the guard of functions()' static.
    functions();
    return etCurlLibrary().errorString();
}

void ETCurlLibrary::setFileName(const QString& fileName)
{
    etCurlLibrary().setFileName(fileName);
}
