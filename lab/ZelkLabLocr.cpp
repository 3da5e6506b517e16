/*
 * Plays a photo service on the HTTP server it is given. Setters store the account, canned replies
 * and the material for generated answers; route handlers read that state for each request, so a
 * setter takes effect on the next one. The XML endpoints run through answer(), which checks the
 * token, prefers a canned reply and otherwise turns to generated(). Picture files are plain server
 * routes instead, and the photo counts tell generated() which of them to list. exportPictures()
 * adds to the same albums, counts and checksums. Setters and handlers may run on different
 * threads, so m_mutex guards the shared members.
 */
#include "ZelkLabLocr.h"

#include "ZelkLabServices.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QImage>

ZelkLabLocr::ZelkLabLocr(ZelkHttpServer& server)
    : m_server(server)
{
    // The signature is read when a request comes, not when the route is installed, so a later
    // setSignature() needs no new route.
    m_server.setRouteHandler(SignaturePath, [this](const ZelkHttpServer::Request&) {
        std::scoped_lock lock(m_mutex);
        return ZelkHttpServer::Reply{200, m_signature, 0, "text/plain"};
    });
    // One answer() serves all these endpoints and tells them apart by the path. Each handler
    // therefore keeps its own copy of the route; a reference to the loop's variable would dangle
    // once the constructor is done.
    for (const char* path : {UserPath, PhotosPath, UploadPath, AlbumsPath, SpecialKeyPath}) {
        const QByteArray route(path);
        m_server.setRouteHandler(route, [this, route](const ZelkHttpServer::Request& request) {
            return answer(route, request);
        });
    }
}

// The outer hash takes the inner digest as 32 lowercase hex characters, not as its 16 raw bytes.
// With the signature "S1" it runs over 34 characters. A client that hashes the raw bytes or uses
// uppercase hex gets another token, and answer() turns it down.
QByteArray ZelkLabLocr::token(const QByteArray& password, const QByteArray& signature)
{
    const QByteArray digest = QCryptographicHash::hash(password, QCryptographicHash::Md5).toHex();
    return QCryptographicHash::hash(digest + signature, QCryptographicHash::Md5).toHex();
}

// answer() builds the expected token from the signature held at that moment, so tokens made with
// an earlier signature stop fitting.
void ZelkLabLocr::setSignature(const QByteArray& signature)
{
    std::scoped_lock lock(m_mutex);
    m_signature = signature;
}

// Both values change under one lock, so that no request is checked against the new user with the
// old password. With an empty user no request counts as signed.
void ZelkLabLocr::setUser(const QByteArray& user, const QByteArray& password)
{
    std::scoped_lock lock(m_mutex);
    m_user = user;
    m_password = password;
}

void ZelkLabLocr::setReply(const QByteArray& path, const QByteArray& body)
{
    std::scoped_lock lock(m_mutex);
    // answer() asks whether the path has an entry, not whether the entry is empty. An empty body
    // must therefore remove the entry; stored, it would be sent as an empty reply and keep the
    // generated answers from showing.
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

// The flag tells an empty album list from none set: after a call with an empty list the endpoint
// sends a list without albums, before any call its "empty" document.
void ZelkLabLocr::setAlbums(const QList<QPair<QByteArray, QByteArray>>& albums)
{
    std::scoped_lock lock(m_mutex);
    m_albums = albums;
    m_albumsSet = true;
}

void ZelkLabLocr::setPhotos(const QByteArray& albumId, int count, const QByteArray& jpeg)
{
    setPhotos(albumId, count, QList<QByteArray>{jpeg});
}

void ZelkLabLocr::setPhotos(const QByteArray& albumId, int count, const QList<QByteArray>& jpegs)
{
    const QByteArray folder = "/p/" + (albumId.isEmpty() ? QByteArray("all") : albumId) + "/bild";
    // The pictures repeat in turn: with two pictures and a count of 5, bild1, bild3 and bild5 get
    // the first, bild2 and bild4 the second. The test for an empty list also keeps the remainder
    // from dividing by zero.
    for (int n = 1; n <= count && !jpegs.isEmpty(); ++n) {
        const QByteArray& jpeg = jpegs.at((n - 1) % jpegs.size());
        m_server.setRoute(folder + QByteArray::number(n) + "_T.jpg", ZelkHttpServer::Reply{200, jpeg, 0, "image/jpeg"});
        m_server.setRoute(folder + QByteArray::number(n) + ".jpg", ZelkHttpServer::Reply{200, jpeg, 0, "image/jpeg"});
    }
    std::scoped_lock lock(m_mutex);
    // Only the photos without an album id make up the account's stock. Their checksums are built
    // anew, by the same turn as the routes above, so that exportPictures() recognises these files
    // and does not publish them again.
    if (albumId.isEmpty()) {
        m_accountPhotos.clear();
        for (int n = 1; n <= count && !jpegs.isEmpty(); ++n)
            m_accountPhotos.insert(photoChecksum(jpegs.at((n - 1) % jpegs.size())));
    }
    // An album without photos has no entry at all, since answer() takes the mere presence of one
    // as the sign to generate a list.
    if (count > 0)
        m_photoCounts.insert(albumId, count);
    else
        m_photoCounts.remove(albumId);
}

// The entries are matched by position: the first belongs to bild1. When there are fewer entries
// than photos, the rest get a default PhotoInfo, and with it the caption "Bild <n>" and no place.
void ZelkLabLocr::setPhotoInfo(const QByteArray& albumId, const QList<PhotoInfo>& infos)
{
    std::scoped_lock lock(m_mutex);
    m_photoInfos.insert(albumId, infos);
}

// The call itself turns generated uploads on, so an empty hash means that no upload is made to
// fail by its name.
void ZelkLabLocr::setFailingUploads(const QHash<QByteArray, QByteArray>& codeByFileName)
{
    std::scoped_lock lock(m_mutex);
    m_generatedUploads = true;
    m_failingUploads = codeByFileName;
}

void ZelkLabLocr::setUploadFolder(const QString& folder)
{
    std::scoped_lock lock(m_mutex);
    m_uploadFolder = folder;
}

// Takes back what the album, photo and failing-upload setters stored, as well as what
// exportPictures() added to the lists. The user, signature, special key, canned replies and upload
// folder stay, and the upload counter runs on, so new ids do not repeat earlier ones.
void ZelkLabLocr::clearGenerated()
{
    std::scoped_lock lock(m_mutex);
    m_albums.clear();
    m_albumsSet = false;
    m_photoCounts.clear();
    m_accountPhotos.clear();
    m_photoInfos.clear();
    m_generatedUploads = false;
    m_failingUploads.clear();
}

// The stored count doubles as the number of the last photo. An album with 3 photos gets bild4; an
// unknown album counts as 0 and starts with bild1. The entry written here is also what makes
// answer() generate a list for a new album.
void ZelkLabLocr::appendPhoto(const QByteArray& albumId, const QByteArray& jpeg, const QByteArray& thumbnail)
{
    const int n = m_photoCounts.value(albumId) + 1;
    const QByteArray file = "/p/" + (albumId.isEmpty() ? QByteArray("all") : albumId) + "/bild" + QByteArray::number(n);
    m_server.setRoute(file + "_T.jpg", ZelkHttpServer::Reply{200, thumbnail, 0, "image/jpeg"});
    m_server.setRoute(file + ".jpg", ZelkHttpServer::Reply{200, jpeg, 0, "image/jpeg"});
    m_photoCounts.insert(albumId, n);
    if (albumId.isEmpty())
        m_accountPhotos.insert(photoChecksum(jpeg));
}

// The sum covers the bytes of the file, not its pixels, so the same picture saved again with other
// settings counts as a different one.
QByteArray ZelkLabLocr::photoChecksum(const QByteArray& data)
{
    return QCryptographicHash::hash(data, QCryptographicHash::Sha256);
}

bool ZelkLabLocr::exportPictures(const QByteArray& user, const QByteArray& specialKey, const QString& album,
                                 const QStringList& files)
{
    std::scoped_lock lock(m_mutex);
    // An unset user or key refuses every order; without these tests an order with empty values
    // would match the empty members.
    if (m_user.isEmpty() || user != m_user || m_specialKey.isEmpty() || specialKey != m_specialKey)
        return false;
    // The pictures first: an order of none makes no album.
    struct Picture
    {
        QString fileName;
        QByteArray data;
        QImage image;
    };
    QList<Picture> pictures;
    // A file that cannot be opened yields no data, and no data yields a null image, so unreadable
    // files and files that are no pictures drop out by the same test. The rest of the order goes
    // on.
    for (const QString& path : files) {
        QFile file(path);
        const QByteArray data = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        const QImage image = QImage::fromData(data);
        if (!image.isNull())
            pictures.append({QFileInfo(path).fileName(), data, image});
    }
    if (pictures.isEmpty())
        return false;
    // What the account holds already stays as it is: the same book ordered
    // again fills the album once.
    QSet<QByteArray> seen = m_accountPhotos;
    // The set starts with the account's files and grows with each picture kept, so a file named
    // twice in one order is also published once. The first of the two stays, and the order of the
    // others does not change.
    pictures.removeIf([&seen](const Picture& picture) {
        const QByteArray sum = photoChecksum(picture.data);
        if (seen.contains(sum))
            return true;
        seen.insert(sum);
        return false;
    });
    // Nothing new to publish still counts as success, and it returns before an album is looked up
    // or made.
    if (pictures.isEmpty())
        return true;
    const QByteArray name = album.toUtf8();
    QByteArray albumId;
    // New ids go above all existing ones and start at 101: albums 7 and 205 lead to 206, while an
    // empty list or ids that are no numbers lead to 101.
    int highest = 100;
    for (const auto& [id, albumName] : std::as_const(m_albums)) {
        if (albumName == name)
            albumId = id;
        highest = qMax(highest, id.toInt());
    }
    if (albumId.isEmpty()) {
        albumId = QByteArray::number(highest + 1);
        m_albums.append({albumId, name});
    }
    // Needed when setAlbums() was never called: without the flag the album endpoint would not list
    // the album just filled.
    m_albumsSet = true;
    for (const Picture& picture : std::as_const(pictures)) {
        // A thumbnail as the service makes one: small, whatever the print
        // size of the picture.
        QByteArray thumbnail;
        QBuffer buffer(&thumbnail);
        buffer.open(QIODevice::WriteOnly);
        // The picture is fitted into a square of 240 pixels with its proportions kept: 1200 x 800
        // becomes 240 x 160.
        picture.image.scaled(240, 240, Qt::KeepAspectRatio, Qt::SmoothTransformation).save(&buffer, "JPEG", 85);
        // Each picture is entered twice, under the album and under the empty id. The second entry
        // puts it within reach of a public search and records its checksum for the next order.
        appendPhoto(albumId, picture.data, thumbnail);
        appendPhoto(QByteArray(), picture.data, thumbnail);
        if (!m_uploadFolder.isEmpty())
            ZelkLabServices::keepUpload(m_uploadFolder, name, picture.fileName.toUtf8(), picture.data);
    }
    return true;
}

bool ZelkLabLocr::publicSearchFinds(const ZelkHttpServer::Request& request, const PhotoInfo& info, int number)
{
    // simplified() trims the term and turns runs of blanks into one, so the split below yields no
    // empty words.
    const QString term = QString::fromUtf8(request.queryItem("search_tag")).simplified();
    if (!term.isEmpty()) {
        const QString text = QString::fromUtf8(info.caption.isEmpty() ? "Bild " + QByteArray::number(number)
                                                                       : info.caption)
            + QLatin1Char(' ') + QString::fromUtf8(info.location);
        for (const QString& word : term.split(QLatin1Char(' '))) {
            if (!text.contains(word, Qt::CaseInsensitive))
                return false;
        }
    }
    bool ok[4] = {false, false, false, false};
    const double bounds[4] = {request.queryItem("latitudemin").toDouble(&ok[0]),
                              request.queryItem("latitudemax").toDouble(&ok[1]),
                              request.queryItem("longitudemin").toDouble(&ok[2]),
                              request.queryItem("longitudemax").toDouble(&ok[3])};
    // The area counts only when all four bounds are present and are numbers; otherwise the search
    // goes by its words alone. A photo exactly on a bound is inside, one without a position is
    // outside every area.
    if (ok[0] && ok[1] && ok[2] && ok[3]) {
        if (!info.hasPosition)
            return false;
        if (info.latitude < bounds[0] || info.latitude > bounds[1] || info.longitude < bounds[2]
            || info.longitude > bounds[3])
            return false;
    }
    return true;
}

// Builds the answer for the album list, the photo list or, for any other path, the upload. It
// takes no lock of its own: answer() already holds m_mutex, which is not recursive, and locking it
// again here would hang.
ZelkHttpServer::Reply ZelkLabLocr::generated(const QByteArray& path, const ZelkHttpServer::Request& request) const
{
    static const QByteArray header = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";
    if (path == AlbumsPath) {
        QByteArray albums;
        // Album names are free text, so they are escaped; an ampersand in one would otherwise
        // break the document. The ids go in as they are.
        for (const auto& [id, name] : m_albums)
            albums += "<album><id>" + id + "</id><name>" + QString::fromUtf8(name).toHtmlEscaped().toUtf8()
                + "</name></album>";
        return ZelkLabServices::xmlReply(header + "<album_list><albums>" + albums + "</albums></album_list>\n");
    }
    if (path == PhotosPath) {
        const QByteArray album = request.queryItem("album_id");
        const int total = m_photoCounts.value(album);
        const QList<PhotoInfo> infos = m_photoInfos.value(album);
        const int start = request.queryItem("start").toInt();
        const int count = request.queryItem("count").toInt();
        // Which photos the request asks for: all of the album, or those that
        // a public search finds.
        QList<int> numbers;
        // The list holds photo numbers, which start at 1, while the infos start at 0. The search
        // applies only without an album id; an album's own list is never filtered.
        for (int n = 1; n <= total; ++n) {
            if (album.isEmpty() && !publicSearchFinds(request, infos.value(n - 1), n))
                continue;
            numbers.append(n);
        }
        const QByteArray folder = "p/" + (album.isEmpty() ? QByteArray("all") : album) + "/";
        QByteArray photos;
        // The page is cut from the photos found, and start counts from 0. With 25 found, start 20
        // and count 10 give the last five. A negative start, one past the end or a missing count
        // gives no records, yet the total still tells how many were found.
        for (int i = start; i >= 0 && i < numbers.size() && i < start + count; ++i) {
            const int n = numbers.at(i);
            const PhotoInfo info = infos.value(n - 1);
            // The thumbnail's whole address, as a search shows it; the
            // photo's page is the channel's.
            const QByteArray name = "bild" + QByteArray::number(n);
            const QByteArray page = m_server.url(QStringLiteral("/channels/zelk/")).toEncoded();
            // The folder has no leading slash in the record, so one is added here. The result must
            // equal the route made by setPhotos() or appendPhoto(), such as "/p/101/bild3_T.jpg".
            const QByteArray thumbnail =
                m_server.url(QLatin1Char('/') + QString::fromLatin1(folder + name) + QStringLiteral("_T.jpg")).toEncoded();
            const QByteArray caption = info.caption.isEmpty() ? "Bild " + QByteArray::number(n) : info.caption;
            QByteArray place;
            if (info.hasPosition)
                place = "<latitude>" + QByteArray::number(info.latitude, 'f', 5) + "</latitude><longitude>"
                    + QByteArray::number(info.longitude, 'f', 5) + "</longitude>";
            if (!info.location.isEmpty())
                place += "<location_name>" + QString::fromUtf8(info.location).toHtmlEscaped().toUtf8()
                    + "</location_name>";
            photos += "<photo path=\"" + folder + "\" name=\"" + name + "\" ext=\"jpg\"><photo_id>"
                + QByteArray::number(n) + "</photo_id><photo_url>" + page + "</photo_url><photo_file_url>" + thumbnail
                + "</photo_file_url>" + place + "<caption>" + QString::fromUtf8(caption).toHtmlEscaped().toUtf8()
                + "</caption></photo>";
        }
        return ZelkLabServices::xmlReply(header + "<photo_list><photos total_counts=\""
                                         + QByteArray::number(numbers.size()) + "\">" + photos
                                         + "</photos></photo_list>\n");
    }
    // The upload.
    const QByteArray file = request.part("file").fileName;
    // A listed file name fails even before the folder is looked at, so nothing is kept for it. An
    // empty code gives a reply with neither an error nor an id.
    if (m_failingUploads.contains(file)) {
        const QByteArray code = m_failingUploads.value(file);
        return ZelkLabServices::xmlReply(header + "<post_photo><info>"
                                         + (code.isEmpty() ? QByteArray() : "<error code=\"" + code + "\"/>")
                                         + "</info></post_photo>\n");
    }
    if (!m_uploadFolder.isEmpty()) {
        // The album name is taken from the query first and from the form field only when the query
        // has none.
        QByteArray album = request.queryItem("add_to_album_name");
        if (album.isEmpty())
            album = request.part("add_to_album_name").data;
        // keepUpload() returns an empty path both when writing fails and when the file name has
        // nothing usable, so either one ends as error 500.
        if (ZelkLabServices::keepUpload(m_uploadFolder, album, file, request.part("file").data).isEmpty())
            return ZelkLabServices::xmlReply(header + "<post_photo><info><error code=\"500\"/></info></post_photo>\n");
    }
    return ZelkLabServices::xmlReply(header + "<post_photo><photo><id>" + QByteArray::number(9000 + m_uploads)
                                     + "</id></photo></post_photo>\n");
}

// Order matters here: a token that does not fit ends the request first, then come the special key
// and the user check, then canned replies, then generated ones. The lock is held to the end, so
// each reply comes from one consistent state.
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
    // The request's own signature must fit as well as the token, so a token made with the right
    // password but an outdated signature is refused.
    const bool signedRight = hasToken && !m_user.isEmpty() && user == m_user && signature == m_signature
        && givenToken == token(m_password, m_signature);
    // Only a token that was sent can be wrong. A request without one goes on unsigned and still
    // reaches the photo and album lists.
    if (hasToken && !signedRight)
        return ZelkLabServices::xmlReply(header + "<error code=\"401\">authentication failed</error>\n");
    if (path == SpecialKeyPath) {
        if (!signedRight || m_specialKey.isEmpty())
            return ZelkLabServices::xmlReply(header + "<special_api_key><status>none</status></special_api_key>\n");
        return ZelkLabServices::xmlReply(header + "<special_api_key><key>" + m_specialKey + "</key></special_api_key>\n");
    }
    // The user check succeeds only for a signed request that searches for the very user who signed
    // it; an unsigned one gets "fail".
    if (path == UserPath && !m_replies.contains(path)) {
        const bool known = signedRight && request.queryItem("search_name") == m_user;
        return ZelkLabServices::xmlReply(header + "<user_list status=\"" + (known ? "ok" : "fail") + "\"/>\n");
    }
    if (!m_replies.contains(path)) {
        if (path == UploadPath && m_generatedUploads) {
            // Counted here because generated() is const. The first upload thus gets the id 9001,
            // and an upload that then fails uses up its number too.
            ++m_uploads;
            return generated(path, request);
        }
        // Photos are generated only for an album id that has a count. Any other id falls through
        // to the "empty" document below, not to a list with total 0.
        if ((path == AlbumsPath && m_albumsSet)
            || (path == PhotosPath && m_photoCounts.contains(request.queryItem("album_id"))))
            return generated(path, request);
    }
    return ZelkLabServices::xmlReply(m_replies.value(path, header + "<empty/>\n"));
}
