// The local stand-in for the partner's media center, a WebDAV store: every
// folder path answers a GET with its multistatus listing (HTTP 207), files
// (thumbnails, pictures) answer with their bytes, and a multipart POST to
// the root is the upload, answered like the locr upload ("post_photo" with
// a new id, or the reply set; the picture kept in a folder when one is set).
// Every route asks for the user's Basic login
// (401 otherwise). Run it on the TLS twin of the core with the per-run test
// certificate authority: the client talks to the store over https only.
//
//   ZelkLabMediacenter store(server);
//   store.setUser("anna", "geheim");
//   store.setListing("/", ZelkLabMediacenter::multistatus({{"/", ""}, {"/Urlaub/", ""}}));
//   store.setFile("/Urlaub/a.jpg", jpeg);
//   … config: <mediacenter store="https://127.0.0.1:port"/> …
#pragma once

#include "ZelkHttpServer.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <mutex>

class ZelkLabMediacenter
{
public:
    // One entry of a listing: its address, its thumbnail address ("" : no
    // "thumbnailuri") and whether it has a "d:propstat".
    struct Entry
    {
        QByteArray href;
        QByteArray thumbnail;
        bool propstat = true;
    };

    // Installs no route yet; the server must outlive this object's use.
    explicit ZelkLabMediacenter(ZelkHttpServer& server);

    // A multistatus listing of the entries, its WebDAV elements with the
    // prefix (the store's own: "d").
    static QByteArray multistatus(const QList<Entry>& entries, const QByteArray& prefix = "d");

    // The login every route asks for (set it before the routes).
    void setUser(const QByteArray& user, const QByteArray& password);
    // A GET of the path answers the listing with 207.
    void setListing(const QByteArray& path, const QByteArray& listing);
    // A GET of the path answers the bytes.
    void setFile(const QByteArray& path, const QByteArray& bytes, const QByteArray& contentType = "image/jpeg");
    // The upload's answer; empty: "post_photo" with a new id.
    void setUploadReply(const QByteArray& body);
    // Where uploads keep their pictures (in the sub-folder of the album they
    // name); empty: nowhere.
    void setUploadFolder(const QString& folder);
    // A small store for the demo and the screenshots: the root with the
    // folders "Urlaub Rom" (three pictures), "Familie" with "Geburtstag"
    // inside (two pictures each) and "Berge" (one), thumbnails and full
    // files made of the given JPEGs in turn.
    void setDemoStore(const QList<QByteArray>& jpegs);

private:
    void route(const QByteArray& path, const ZelkHttpServer::Reply& getReply);

    ZelkHttpServer& m_server;
    std::mutex m_mutex;
    QByteArray m_login;
    QByteArray m_uploadReply;
    QString m_uploadFolder;
    int m_uploads = 0;
};
