// The local stand-in for the locr photo service: the signature as plain
// text, the XML endpoints (user check, photos, albums, special key), which
// check a request's "auth_token" against MD5(MD5(password) + signature) for
// the user set with setUser(), and the multipart upload.
//
// For the web-album page and the picture search it can also generate its
// answers: the user's albums, the photos of an album or of all the user's
// photos a page at a time ("start", "count") with their picture files (each
// record names its thumbnail's whole address, as a search shows it), and
// uploads that succeed with a new id or fail for chosen file names (kept in
// a folder when one is set). A reply set with setReply() comes first.
//
// Pictures that an order publishes (exportPictures(): the lab's order side
// hands them over with the user and the user's special key) join the user's
// album of the name the order gives, made when the user has none of it, and
// the user's photos, and are kept in the upload folder like uploads.
//
// A public search (a request with "search_tag" or the four bounds of an
// area, without "album_id") answers as the service does: of the user's
// photos ("Alle Bilder") those whose caption or place holds every word of
// the term and whose position lies in the area; a term that fits nothing
// gives an empty list with total 0. The words and positions come from
// setPhotoInfo(); a photo without them is "Bild <n>" and has no place.
//
// A request whose token does not fit gets an "error" document; one without
// a token gets the endpoint's reply unchecked (public photo pages). The
// special key answers with the key set by setSpecialKey() for a signed
// request, or a reply without "key".
//
//   ZelkLabLocr locr(server);
//   locr.setUser("anna", "geheim");
//   locr.setReply(ZelkLabLocr::PhotosPath, photoListXml);
//   … config: <locr root="http://127.0.0.1:port"/> …
#pragma once

#include "ZelkHttpServer.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QSet>
#include <QString>

#include <mutex>

class ZelkLabLocr
{
public:
    static constexpr const char* SignaturePath = "/api/get_api_signature.php";
    static constexpr const char* UserPath = "/api/get_user_xml.php";
    static constexpr const char* PhotosPath = "/api/get_photos_xml.php";
    static constexpr const char* UploadPath = "/api/post_photo_xml.php";
    static constexpr const char* AlbumsPath = "/api/get_albums_xml.php";
    static constexpr const char* SpecialKeyPath = "/api/get_special_api_key_xml.php";

    // Installs the routes on the server, which must outlive this object's use.
    explicit ZelkLabLocr(ZelkHttpServer& server);

    // The token the service expects for a password and a signature.
    static QByteArray token(const QByteArray& password, const QByteArray& signature);

    // The signature handed out (empty: an empty reply).
    void setSignature(const QByteArray& signature);
    void setUser(const QByteArray& user, const QByteArray& password);
    // The reply body of an XML endpoint (the upload's too); empty: the
    // endpoint's own answer again.
    void setReply(const QByteArray& path, const QByteArray& body);
    // The key of the special-key endpoint; empty: a reply without "key".
    void setSpecialKey(const QByteArray& key);

    // The album list: (id, name) in order.
    void setAlbums(const QList<QPair<QByteArray, QByteArray>>& albums);
    // count photos of the album ("" : the user's photos without an album
    // id), named "bild<n>" under "p/<album or all>/", each served as the JPEG
    // in its thumbnail ("…_T.jpg") and full size ("….jpg"); 0 removes them.
    void setPhotos(const QByteArray& albumId, int count, const QByteArray& jpeg);
    // The same with the pictures in turn.
    void setPhotos(const QByteArray& albumId, int count, const QList<QByteArray>& jpegs);
    // What the service knows of a photo besides its picture.
    struct PhotoInfo
    {
        QByteArray caption;
        QByteArray location;
        double latitude = 0;
        double longitude = 0;
        bool hasPosition = false;
    };
    // The captions and places of the album's photos ("" : the user's
    // photos), in the order of setPhotos(); shown in the photo records and
    // searched by a public search.
    void setPhotoInfo(const QByteArray& albumId, const QList<PhotoInfo>& infos);

    // Uploads answer with a new id, but those of the file names fail: with
    // the error code, or without one when it is empty.
    void setFailingUploads(const QHash<QByteArray, QByteArray>& codeByFileName);
    // Where the generated uploads keep their files (ZelkLabServices::
    // keepUpload: in the album's sub-folder); empty: nowhere.
    void setUploadFolder(const QString& folder);
    // The generated answers off again.
    void clearGenerated();

    // Publishes the picture files in the user's album of that name and among
    // the user's photos ("Alle Bilder"), each served in full and as a small
    // thumbnail; for the user set with setUser() and the special key set with
    // setSpecialKey() only. A picture the account holds already (the same
    // file, from an earlier order or among the user's photos) is not
    // published again. False when the user or the key does not fit or no
    // file is a picture.
    bool exportPictures(const QByteArray& user, const QByteArray& specialKey, const QString& album,
                        const QStringList& files);

private:
    // Whether a public search of the request (its term, its area) finds
    // the photo of the user's photos with that number; true for a request
    // that is no search.
    static bool publicSearchFinds(const ZelkHttpServer::Request& request, const PhotoInfo& info, int number);
    ZelkHttpServer::Reply generated(const QByteArray& path, const ZelkHttpServer::Request& request) const;
    ZelkHttpServer::Reply answer(const QByteArray& path, const ZelkHttpServer::Request& request);
    // Serves the picture as the next photo of the album ("" : the user's
    // photos without an album); the caller holds the lock.
    void appendPhoto(const QByteArray& albumId, const QByteArray& jpeg, const QByteArray& thumbnail);
    // The checksum that tells one photo file from another.
    static QByteArray photoChecksum(const QByteArray& data);

    ZelkHttpServer& m_server;
    mutable std::mutex m_mutex;
    QByteArray m_signature = "S1";
    QByteArray m_user;
    QByteArray m_password;
    QByteArray m_specialKey;
    QHash<QByteArray, QByteArray> m_replies;
    QList<QPair<QByteArray, QByteArray>> m_albums;
    bool m_albumsSet = false;
    QHash<QByteArray, int> m_photoCounts;
    // The checksums of the files among the user's photos.
    QSet<QByteArray> m_accountPhotos;
    QHash<QByteArray, QList<PhotoInfo>> m_photoInfos;
    bool m_generatedUploads = false;
    QHash<QByteArray, QByteArray> m_failingUploads;
    QString m_uploadFolder;
    int m_uploads = 0;
};
