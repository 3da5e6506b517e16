/*
 * Routes callers to the installed online access, with a fallback that reports failed downloads and
 * empty credentials, so that callers need no null check of their own.
 */
#include "ETOnlineAccess.h"

#include "ETInstalledService.h"

namespace {

class ETNoOnlineServices : public ETOnlineAccess
{
public:
    bool downloadFile(const QString&, const QString&) override { return false; }
    bool downloadFile(const QString&, const QString&, const QString&, const QString&) override { return false; }
    QString encodeCredential(const QString&) const override { return QString(); }
    QString decodeCredential(const QString&) const override { return QString(); }
    QString locrPasswordSecretName(const QString&) const override { return QString(); }
    // The choice is dropped, not remembered: an access installed later does not learn of a value
    // set before.
    void setLocrUploadPhotos(bool) override {}
};
} // namespace

ETOnlineAccess::~ETOnlineAccess() = default;

ETOnlineAccess* ETOnlineAccess::instance()
{
    return ETInstalledService<ETOnlineAccess, ETNoOnlineServices>::instance();
}

void ETOnlineAccess::install(ETOnlineAccess* access)
{
    ETInstalledService<ETOnlineAccess, ETNoOnlineServices>::install(access);
}
