/*
 * Plays a WebDAV store with an upload on the given HTTP server. Listings and files both go through
 * route(), which gives a path its login and a handler that returns a fixed reply to a GET. A POST
 * to the root is taken as an upload. The login is copied when a route is made, so setUser() has to
 * come first, while the upload's reply and folder are read for each request under m_mutex.
 */
#include "ZelkLabMediacenter.h"

#include "ZelkLabServices.h"

ZelkLabMediacenter::ZelkLabMediacenter(ZelkHttpServer& server)
    : m_server(server)
{
}

QByteArray ZelkLabMediacenter::multistatus(const QList<Entry>& entries, const QByteArray& prefix)
{
    // The prefix "d" gives tags like "d:response" and the declaration "xmlns:d"; an empty prefix
    // gives bare tags and a default "xmlns". Both name the same namespace, so a client that reads
    // namespaces properly treats the two alike.
    const QByteArray p = prefix.isEmpty() ? QByteArray() : prefix + ':';
    QByteArray body = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<" + p + "multistatus xmlns" + (prefix.isEmpty() ? "" : ":" + prefix)
        + "=\"DAV:\">\n";
    for (const Entry& entry : entries) {
        // Addresses go in unescaped, so callers pass them already percent-encoded, like
        // "/Urlaub%20Rom/".
        body += " <" + p + "response>\n  <" + p + "href>" + entry.href + "</" + p + "href>\n";
        if (entry.propstat) {
            body += "  <" + p + "propstat>\n   <" + p + "prop>\n";
            if (!entry.thumbnail.isEmpty())
                body += "    <thumbnailuri>" + entry.thumbnail + "</thumbnailuri>\n";
            body += "   </" + p + "prop>\n   <" + p + "status>HTTP/1.1 200 OK</" + p + "status>\n  </" + p + "propstat>\n";
        }
        body += " </" + p + "response>\n";
    }
    body += "</" + p + "multistatus>\n";
    return body;
}

void ZelkLabMediacenter::setUser(const QByteArray& user, const QByteArray& password)
{
    std::scoped_lock lock(m_mutex);
    m_login = user + ':' + password;
}

// The lock covers only the copy of the login and is released before the server is called. The
// handler owns its copy of the reply, so the caller's may go away.
void ZelkLabMediacenter::route(const QByteArray& path, const ZelkHttpServer::Reply& getReply)
{
    QByteArray login;
    {
        std::scoped_lock lock(m_mutex);
        login = m_login;
    }
    m_server.setRouteLogin(path, login);
    m_server.setRouteHandler(path, [this, getReply, path](const ZelkHttpServer::Request& request) {
        // The root accepts uploads only once it has a route of its own, for instance through
        // setListing("/").
        if (request.method == "POST" && path == "/") {
            std::scoped_lock lock(m_mutex);
            if (!m_uploadFolder.isEmpty()) {
                // The client sends the query's items as form fields.
                const ZelkHttpServer::Request::Part file = request.part("file");
                QByteArray album = request.queryItem("add_to_album_name");
                if (album.isEmpty())
                    album = request.part("add_to_album_name").data;
                // A picture that could not be kept answers with an error, even when an upload
                // reply is set.
                if (ZelkLabServices::keepUpload(m_uploadFolder, album, file.fileName, file.data).isEmpty())
                    return ZelkHttpServer::Reply{200, "<post_photo><info><error code=\"500\"/></info></post_photo>", 0,
                                                 "text/xml"};
            }
            // The counter rises only when an id is really handed out: the first is 9001, and
            // uploads answered with the set reply do not count.
            const QByteArray body = m_uploadReply.isEmpty()
                ? "<post_photo><photo><id>" + QByteArray::number(9000 + ++m_uploads) + "</id></photo></post_photo>"
                : m_uploadReply;
            return ZelkHttpServer::Reply{200, body, 0, "text/xml"};
        }
        // Whatever is left and no GET is refused, a POST to any path but the root included.
        if (request.method != "GET")
            return ZelkHttpServer::Reply{405, "method not allowed", 0, "text/plain"};
        return getReply;
    });
}

void ZelkLabMediacenter::setListing(const QByteArray& path, const QByteArray& listing)
{
    route(path, ZelkHttpServer::Reply{207, listing, 0, "application/xml; charset=utf-8"});
}

void ZelkLabMediacenter::setFile(const QByteArray& path, const QByteArray& bytes, const QByteArray& contentType)
{
    route(path, ZelkHttpServer::Reply{200, bytes, 0, contentType});
}

void ZelkLabMediacenter::setUploadReply(const QByteArray& body)
{
    std::scoped_lock lock(m_mutex);
    m_uploadReply = body;
}

void ZelkLabMediacenter::setUploadFolder(const QString& folder)
{
    std::scoped_lock lock(m_mutex);
    m_uploadFolder = folder;
}

void ZelkLabMediacenter::setDemoStore(const QList<QByteArray>& jpegs)
{
    struct Folder
    {
        QByteArray path;
        QList<QByteArray> subfolders;
        int pictures;
    };
    // Each subfolder named here needs a row of its own; otherwise the listing would show an
    // address that has no route.
    const QList<Folder> folders = {
        {"/", {"/Urlaub%20Rom/", "/Familie/", "/Berge/"}, 0},
        {"/Urlaub%20Rom/", {}, 3},
        {"/Familie/", {"/Familie/Geburtstag/"}, 2},
        {"/Familie/Geburtstag/", {}, 2},
        {"/Berge/", {}, 1},
    };
    // Runs on across the folders. With three JPEGs, "Urlaub Rom" takes the first, second and
    // third, and "Familie" begins with the first again.
    int next = 0;
    for (const Folder& folder : folders) {
        // A folder's listing starts with the folder itself, as WebDAV listings do, so a client has
        // to tell it from the content by its address.
        QList<Entry> entries{{folder.path, QByteArray(), true}};
        for (const QByteArray& sub : folder.subfolders)
            entries.append({sub, QByteArray(), true});
        for (int i = 1; i <= folder.pictures; ++i) {
            const QByteArray name = "bild" + QByteArray::number(i) + ".jpg";
            const QByteArray file = folder.path + name;
            const QByteArray thumbnail = folder.path + ".thumbs/" + name;
            entries.append({file, thumbnail, true});
            // Without JPEGs the files are still routed, but empty; the test also avoids a
            // remainder by zero.
            const QByteArray jpeg = jpegs.isEmpty() ? QByteArray() : jpegs.at(next++ % jpegs.size());
            setFile(file, jpeg);
            setFile(thumbnail, jpeg);
        }
        setListing(folder.path, multistatus(entries));
    }
}
