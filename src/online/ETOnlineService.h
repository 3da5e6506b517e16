// Base of the online photo services. For now: the blocking download of one
// address into a file that the item lists use for dropped online pictures.
#pragma once

#include <QObject>
#include <QString>

class ETOnlineService : public QObject
{
    Q_OBJECT

public:
    explicit ETOnlineService(QObject* parent = nullptr);
    ~ETOnlineService() override;

    // The service's name as the user knows it.
    virtual QString name() const;
    // The position the web-album panel gave the service in its services box
    // (0: not offered there).
    int index() const { return m_index; }
    void setIndex(int index) { m_index = index; }

    // Downloads the address into the file; true when the whole body arrived
    // and the file was written. Only http and https are fetched (also on
    // redirects), certificates are verified, an HTTP status of 400 or more
    // fails. The file is replaced only on success: a failed or truncated
    // transfer leaves no partial file and keeps an earlier one.
    static bool downloadFile(const QString& url, const QString& file);
    // The same with HTTP Basic authentication. The password serves this one
    // request: it is neither kept nor logged, and not sent on to another host
    // after a redirect. User and password inside the address are used when
    // the arguments are empty.
    static bool downloadFile(const QString& url, const QString& file, const QString& user, const QString& password);

    // The scrambled form of a credential as older project files hold it: a
    // string of decimal digits (two digits of field width, then per byte of
    // the percent-encoded text, padded with random bytes to 20, a random
    // number r and the byte xor r, each that wide, then three digits of the
    // unpadded length). Only a format: it protects nothing.
    static QString encodeCredential(const QString& plain);
    // The plain text of a scrambled credential; empty when it is malformed.
    static QString decodeCredential(const QString& scrambled);

    // Whether pictures are sent on to the service when an order is made.
    virtual void setUploadPhotosToService(bool on);
    bool uploadPhotosToService() const { return m_uploadPhotos; }

private:
    int m_index = 0;
    bool m_uploadPhotos = false;
};
