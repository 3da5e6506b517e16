// The local stand-in for the locr photo service: the signature as plain
// text, the XML endpoints (user check, photos, albums, special key), which
// check a request's "auth_token" against MD5(MD5(password) + signature) for
// the user set with setUser(), and the multipart upload.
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

private:
    ZelkHttpServer::Reply answer(const QByteArray& path, const ZelkHttpServer::Request& request);

    ZelkHttpServer& m_server;
    mutable std::mutex m_mutex;
    QByteArray m_signature = "S1";
    QByteArray m_user;
    QByteArray m_password;
    QByteArray m_specialKey;
    QHash<QByteArray, QByteArray> m_replies;
};
