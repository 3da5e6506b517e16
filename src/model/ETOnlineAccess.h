#pragma once

#include <QString>

// What the document asks of the online photo services: the download of a
// dropped online picture (with HTTP Basic authentication when a user is
// given), the scrambled form older project files give the locr credentials,
// the name the locr password is kept under in the secret store, and whether
// the pictures go to locr when the book is ordered. The online services
// install their access at the program start (tests through their shared
// set-up); until one is installed nothing is downloaded, no credential is
// read or written and nothing is uploaded.
class ETOnlineAccess
{
public:
    virtual ~ETOnlineAccess();

    // Downloads the address into the file; true when the file was written.
    virtual bool downloadFile(const QString& url, const QString& file) = 0;
    virtual bool downloadFile(const QString& url, const QString& file, const QString& user,
                              const QString& password) = 0;
    // The credential in the scrambled form, and back (empty when it cannot be read).
    virtual QString encodeCredential(const QString& plain) const = 0;
    virtual QString decodeCredential(const QString& scrambled) const = 0;
    // The secret-store name of the locr password of the user; empty without the service.
    virtual QString locrPasswordSecretName(const QString& user) const = 0;
    // Whether an order uploads its pictures to locr.
    virtual void setLocrUploadPhotos(bool on) = 0;

    // The installed access, or one without online services.
    static ETOnlineAccess* instance();
    // Installs the access (not owned; it must outlive its use); null
    // restores the one without services. May be called from any thread.
    static void install(ETOnlineAccess* access);
};
