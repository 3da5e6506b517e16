#include "ZelkLabLocr.h"

#include "ZelkLabServices.h"

#include <QCryptographicHash>

ZelkLabLocr::ZelkLabLocr(ZelkHttpServer& server)
    : m_server(server)
{
    m_server.setRouteHandler(SignaturePath, [this](const ZelkHttpServer::Request&) {
        std::scoped_lock lock(m_mutex);
        return ZelkHttpServer::Reply{200, m_signature, 0, "text/plain"};
    });
    for (const char* path : {UserPath, PhotosPath, UploadPath, AlbumsPath, SpecialKeyPath}) {
        const QByteArray route(path);
        m_server.setRouteHandler(route, [this, route](const ZelkHttpServer::Request& request) {
            return answer(route, request);
        });
    }
}

QByteArray ZelkLabLocr::token(const QByteArray& password, const QByteArray& signature)
{
    const QByteArray digest = QCryptographicHash::hash(password, QCryptographicHash::Md5).toHex();
    return QCryptographicHash::hash(digest + signature, QCryptographicHash::Md5).toHex();
}

void ZelkLabLocr::setSignature(const QByteArray& signature)
{
    std::scoped_lock lock(m_mutex);
    m_signature = signature;
}

void ZelkLabLocr::setUser(const QByteArray& user, const QByteArray& password)
{
    std::scoped_lock lock(m_mutex);
    m_user = user;
    m_password = password;
}

void ZelkLabLocr::setReply(const QByteArray& path, const QByteArray& body)
{
    std::scoped_lock lock(m_mutex);
    if (body.isEmpty())
        m_replies.remove(path);
    else
        m_replies.insert(path, body);
}

void ZelkLabLocr::setSpecialKey(const QByteArray& key)
{
    std::scoped_lock lock(m_mutex);
    m_specialKey = key;
}

ZelkHttpServer::Reply ZelkLabLocr::answer(const QByteArray& path, const ZelkHttpServer::Request& request)
{
    static const QByteArray header = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";
    std::scoped_lock lock(m_mutex);
    // The upload carries its items as form fields, the others in the query.
    QByteArray user;
    QByteArray givenToken;
    QByteArray signature;
    bool hasToken = false;
    if (path == UploadPath) {
        for (const auto& part : request.parts) {
            if (part.name == "auth_token") {
                hasToken = true;
                givenToken = part.data;
            } else if (part.name == "api_signature") {
                signature = part.data;
            } else if (part.name == "user_name") {
                user = part.data;
            }
        }
    } else {
        for (const auto& item : request.queryItems) {
            if (item.first == "auth_token") {
                hasToken = true;
                givenToken = item.second;
            }
        }
        signature = request.queryItem("api_signature");
        user = request.queryItem("user_name");
    }
    const bool signedRight = hasToken && !m_user.isEmpty() && user == m_user && signature == m_signature
        && givenToken == token(m_password, m_signature);
    if (hasToken && !signedRight)
        return ZelkLabServices::xmlReply(header + "<error code=\"401\">authentication failed</error>\n");
    if (path == SpecialKeyPath) {
        if (!signedRight || m_specialKey.isEmpty())
            return ZelkLabServices::xmlReply(header + "<special_api_key><status>none</status></special_api_key>\n");
        return ZelkLabServices::xmlReply(header + "<special_api_key><key>" + m_specialKey + "</key></special_api_key>\n");
    }
    if (path == UserPath && !m_replies.contains(path)) {
        const bool known = signedRight && request.queryItem("search_name") == m_user;
        return ZelkLabServices::xmlReply(header + "<user_list status=\"" + (known ? "ok" : "fail") + "\"/>\n");
    }
    return ZelkLabServices::xmlReply(m_replies.value(path, header + "<empty/>\n"));
}
