#pragma once

#include "ETOnlineAccess.h"

// The online services' answers to the document: downloads and the credential
// form are ETOnlineService's, the locr password name and upload switch
// ETLocrAPI's.
class ETOnlineServiceAccess : public ETOnlineAccess
{
public:
    bool downloadFile(const QString& url, const QString& file) override;
    bool downloadFile(const QString& url, const QString& file, const QString& user,
                      const QString& password) override;
    QString encodeCredential(const QString& plain) const override;
    QString decodeCredential(const QString& scrambled) const override;
    QString locrPasswordSecretName(const QString& user) const override;
    void setLocrUploadPhotos(bool on) override;

    // Installs the online services' access for the document (one for the process).
    static void install();
};
