// The local stand-in for the Flickr photo service: the REST interface
// answered by its "method" item, the browser's authorisation and logout
// pages, the upload, the XML-RPC probe and the photo files of each farm.
//
// The REST interface checks "api_key" and, when a request carries
// "api_sig", the signature over its other items with the shared secret
// (an error reply otherwise, as the service gives). The login runs as at the
// service: getFrob hands out a new frob, a GET of the authorisation page
// with that frob approves it, and getToken exchanges an approved frob for
// the token of the user set with setUser(); checkToken knows that token.
// Every other method answers with the body given by setMethodReply(), or,
// for the web-album page, with generated answers: the user's own photos a
// page at a time, the photo sets and their photos, each photo's sizes and
// files on farm 5, and uploads that succeed with a new id or fail for chosen
// file names (kept in a folder when one is set). The demo approves every
// frob as it hands it out: its account has nothing to protect, and the
// login then works without a browser.
//
//   ZelkLabFlickr flickr(server, "0123…", "89ab…");
//   flickr.setUser("tok", "12@N01", "anna", "Anna Muster");
//   flickr.setMethodReply("flickr.photos.search", photosXml);
//   … config: web/api host server.url("/"), static host server.url("/farm%1") …
#pragma once

#include "ZelkHttpServer.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QSet>
#include <QString>

#include <mutex>

class ZelkLabFlickr
{
public:
    static constexpr const char* RestPath = "/services/rest/";
    static constexpr const char* AuthPath = "/services/auth/";
    static constexpr const char* LogoutPath = "/logout.gne";
    static constexpr const char* UploadPath = "/services/upload/";
    static constexpr const char* XmlRpcPath = "/services/xmlrpc/";

    // Installs the routes on the server, which must outlive this object's
    // use (the routes refer to it).
    ZelkLabFlickr(ZelkHttpServer& server, const QByteArray& apiKey, const QByteArray& sharedSecret);

    // The service's signature of query items: MD5 of the secret followed by
    // every name and value, sorted by name, then value.
    static QByteArray signature(const QByteArray& sharedSecret, QList<QPair<QByteArray, QByteArray>> items);

    // The user whose token getToken hands out and checkToken accepts.
    void setUser(const QByteArray& token, const QByteArray& nsid, const QByteArray& userName,
                 const QByteArray& fullName);
    // A token that checkToken no longer accepts.
    void revokeToken();
    // The reply body of a method (a whole "rsp" document).
    void setMethodReply(const QByteArray& method, const QByteArray& body);
    // Requests of the method are read and left without an answer (the
    // connection closes): the client sees no reply. False answers again.
    void setMethodUnanswered(const QByteArray& method, bool unanswered = true);
    // The reply body of the upload.
    void setUploadReply(const QByteArray& body);
    // A photo file of a farm: "/farm<farm>/<server>/<name>".
    void setPhotoFile(int farm, const QByteArray& serverAndName, const QByteArray& data);
    // The frobs handed out, in order, and those approved in the browser.
    QList<QByteArray> frobs() const;
    bool isApproved(const QByteArray& frob) const;

    // count own photos "7001"… for "flickr.photos.search" ("page",
    // "per_page"), each with its thumbnail and original served as the JPEG;
    // 0 removes them.
    void setOwnPhotos(int count, const QByteArray& jpeg);
    // The same with the pictures in turn.
    void setOwnPhotos(int count, const QList<QByteArray>& jpegs);
    // The titles of the own photos in their order (UTF-8); a photo without
    // one is "Bild <id>". A search with "tags" or "text" finds the photos
    // with any of its words (in any case) among the words of their titles,
    // as the service's default tag mode "any" does ("tag_mode" "all": every
    // word); a search without words finds them all.
    void setOwnPhotoTitles(const QList<QByteArray>& titles);
    // The sets (id, title) of "flickr.photosets.getList", each holding
    // photosPerSet photos for "flickr.photosets.getPhotos".
    void setPhotoSets(const QList<QPair<QByteArray, QByteArray>>& sets, int photosPerSet, const QByteArray& jpeg);
    void setPhotoSets(const QList<QPair<QByteArray, QByteArray>>& sets, int photosPerSet,
                      const QList<QByteArray>& jpegs);
    // Uploads answer with a new id, but those of the file names fail.
    void setFailingUploads(const QList<QByteArray>& fileNames);
    // Where the generated uploads keep their files; empty: nowhere.
    void setUploadFolder(const QString& folder);
    // Every frob handed out from now on is approved at once.
    void setApproveEveryFrob(bool approve);
    // The generated answers off again.
    void clearGenerated();

    // A reply of the service's error form.
    static QByteArray errorReply(int code, const QByteArray& message);

private:
    // The title of own photo n (from 1); the lock is held.
    QByteArray ownTitle(int n) const;
    ZelkHttpServer::Reply generated(const QByteArray& method, const ZelkHttpServer::Request& request) const;
    ZelkHttpServer::Reply upload(const ZelkHttpServer::Request& request);
    void servePhoto(const QByteArray& id, const QByteArray& jpeg);
    static QByteArray pictureOf(const QList<QByteArray>& jpegs, int n);
    ZelkHttpServer::Reply rest(const ZelkHttpServer::Request& request);
    ZelkHttpServer::Reply authPage(const ZelkHttpServer::Request& request);

    ZelkHttpServer& m_server;
    const QByteArray m_apiKey;
    const QByteArray m_secret;
    mutable std::mutex m_mutex;
    QByteArray m_token;
    QByteArray m_nsid;
    QByteArray m_userName;
    QByteArray m_fullName;
    bool m_tokenValid = false;
    QList<QByteArray> m_frobs;
    QSet<QByteArray> m_approved;
    QHash<QByteArray, QByteArray> m_methodReplies;
    QSet<QByteArray> m_unanswered;
    QByteArray m_uploadReply;
    int m_ownPhotos = 0;
    QList<QByteArray> m_ownTitles;
    QList<QPair<QByteArray, QByteArray>> m_sets;
    int m_photosPerSet = 0;
    bool m_generatedUploads = false;
    QList<QByteArray> m_failingUploads;
    QString m_uploadFolder;
    bool m_approveEveryFrob = false;
    int m_uploads = 0;
};
