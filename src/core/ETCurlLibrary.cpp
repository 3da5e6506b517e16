#include "ETCurlLibrary.h"

#include <QLibrary>
#include <QtGlobal>

namespace {

// The file named by setFileName() and the reason of a failed load: written
// before or during the one load, which functions() makes under its static's
// guard, and read only after it.
QString& etCurlFileName()
{
    static QString name;
    return name;
}
QString& etCurlError()
{
    static QString error;
    return error;
}

// The entry point of that name into the slot; false when the library lacks it.
template <typename Function>
bool etCurlResolve(QLibrary& library, const char* name, Function& slot)
{
    slot = reinterpret_cast<Function>(library.resolve(name));
    if (!slot)
        qWarning("ETCurlLibrary: %s has no %s", qPrintable(library.fileName()), name);
    return slot != nullptr;
}

// libcurl's shared library by its ABI version (the name the build linked
// against before), once; never unloaded.
const ETCurlLibrary::Functions* etCurlLoad()
{
    static QLibrary library;
    if (etCurlFileName().isEmpty())
        library.setFileNameAndVersion(QStringLiteral("curl"), 4);
    else
        library.setFileName(etCurlFileName());
    if (!library.load()) {
        etCurlError() = QStringLiteral("libcurl cannot be loaded: %1").arg(library.errorString());
        qWarning("ETCurlLibrary: %s", qPrintable(etCurlError()));
        return nullptr;
    }
    static ETCurlLibrary::Functions functions;
    ETCurlLibrary::Functions& f = functions;
    const bool complete = etCurlResolve(library, "curl_global_init", f.globalInit)
        && etCurlResolve(library, "curl_version_info", f.versionInfo)
        && etCurlResolve(library, "curl_easy_init", f.easyInit)
        && etCurlResolve(library, "curl_easy_cleanup", f.easyCleanup)
        && etCurlResolve(library, "curl_easy_setopt", f.easySetopt)
        && etCurlResolve(library, "curl_easy_getinfo", f.easyGetinfo)
        && etCurlResolve(library, "curl_multi_init", f.multiInit)
        && etCurlResolve(library, "curl_multi_add_handle", f.multiAddHandle)
        && etCurlResolve(library, "curl_multi_perform", f.multiPerform)
        && etCurlResolve(library, "curl_multi_poll", f.multiPoll)
        && etCurlResolve(library, "curl_multi_info_read", f.multiInfoRead)
        && etCurlResolve(library, "curl_multi_remove_handle", f.multiRemoveHandle)
        && etCurlResolve(library, "curl_multi_cleanup", f.multiCleanup)
        && etCurlResolve(library, "curl_slist_append", f.slistAppend)
        && etCurlResolve(library, "curl_slist_free_all", f.slistFreeAll)
        && etCurlResolve(library, "curl_mime_init", f.mimeInit)
        && etCurlResolve(library, "curl_mime_addpart", f.mimeAddpart)
        && etCurlResolve(library, "curl_mime_name", f.mimeName)
        && etCurlResolve(library, "curl_mime_data", f.mimeData)
        && etCurlResolve(library, "curl_mime_filedata", f.mimeFiledata)
        && etCurlResolve(library, "curl_mime_type", f.mimeType)
        && etCurlResolve(library, "curl_mime_free", f.mimeFree);
    if (!complete)
        etCurlError() = QStringLiteral("libcurl cannot be used: %1 lacks an entry point").arg(library.fileName());
    return complete ? &functions : nullptr;
}

} // namespace

const ETCurlLibrary::Functions* ETCurlLibrary::functions()
{
    static const Functions* const loaded = etCurlLoad();
    return loaded;
}

QString ETCurlLibrary::version()
{
    const Functions* curl = functions();
    const curl_version_info_data* info = curl ? curl->versionInfo(CURLVERSION_NOW) : nullptr;
    return info && info->version ? QString::fromLatin1(info->version) : QString();
}

QString ETCurlLibrary::errorString()
{
    // The load writes the reason under the guard of functions()' static.
    functions();
    return etCurlError();
}

void ETCurlLibrary::setFileName(const QString& fileName)
{
    etCurlFileName() = fileName;
}
