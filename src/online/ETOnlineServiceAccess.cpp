/*
 * Lets the document reach the online services through the ETOnlineAccess interface. The calls are
 * passed straight on to ETOnlineService's static functions or to ETLocrAPI, so the rules for
 * replaced files, logins and malformed input are those of the functions called.
 */
#include "ETOnlineServiceAccess.h"

#include "ETLocrAPI.h"
#include "ETOnlineService.h"

bool ETOnlineServiceAccess::downloadFile(const QString& url, const QString& file)
{
    return ETOnlineService::downloadFile(url, file);
}

bool ETOnlineServiceAccess::downloadFile(const QString& url, const QString& file, const QString& user,
                                         const QString& password)
{
    return ETOnlineService::downloadFile(url, file, user, password);
}

QString ETOnlineServiceAccess::encodeCredential(const QString& plain) const
{
    return ETOnlineService::encodeCredential(plain);
}

QString ETOnlineServiceAccess::decodeCredential(const QString& scrambled) const
{
    return ETOnlineService::decodeCredential(scrambled);
}

QString ETOnlineServiceAccess::locrPasswordSecretName(const QString& user) const
{
    return ETLocrAPI::passwordSecretName(user);
}

void ETOnlineServiceAccess::setLocrUploadPhotos(bool on)
{
    ETLocrAPI::instance()->setUploadAfterOrderChecked(on);
}

// The static object is made on the first call and lasts until the process ends, so the pointer
// handed over stays valid; a repeated call hands over the same object.
void ETOnlineServiceAccess::install()
{
    static ETOnlineServiceAccess access;
    ETOnlineAccess::install(&access);
}
