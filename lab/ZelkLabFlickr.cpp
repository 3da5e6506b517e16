/*
 * Answers a web album client's requests from state the caller sets up beforehand, so its login,
 * search, photo set and upload paths can run against a local server. The constructor routes the
 * server's paths to rest(), authPage() and upload(); the setters change what these answer, and
 * m_mutex guards that shared state. In rest() a request passes the key and signature checks, then
 * goes to the login methods, to a fixed body or to generated(). A login needs getFrob, approval of
 * that frob and getToken, in this order. Photo ids are computed by the same formulas when the
 * files are routed and when the answers list them, so both sides must change together.
 */
#include "ZelkLabFlickr.h"

#include "ZelkLabServices.h"

#include <QCryptographicHash>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

ZelkLabFlickr::ZelkLabFlickr(ZelkHttpServer& server, const QByteArray& apiKey, const QByteArray& sharedSecret)
    : m_server(server)
    , m_apiKey(apiKey)
    , m_secret(sharedSecret)
{
    m_server.setRouteHandler(RestPath, [this](const ZelkHttpServer::Request& request) { return rest(request); });
    m_server.setRouteHandler(AuthPath, [this](const ZelkHttpServer::Request& request) { return authPage(request); });
    m_server.setRouteHandler(UploadPath, [this](const ZelkHttpServer::Request& request) { return upload(request); });
    m_server.setRoute(LogoutPath, ZelkHttpServer::Reply{200, "<html>logged out</html>", 0, "text/html"});
    // Until setUploadReply() or setFailingUploads() is called, each upload is answered with this
    // error.
    setUploadReply(errorReply(99, "Insufficient permissions"));
    // The string value holds an element of its own as escaped text, so a client has to unescape it
    // once after parsing the reply.
    m_server.setRoute(XmlRpcPath,
                      ZelkLabServices::xmlReply("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<methodResponse><params>"
                                                "<param><value><string>&lt;api_key&gt;</string></value></param>"
                                                "</params></methodResponse>\n"));
}

// The items come by value, so sorting them leaves the caller's list in request order. Secret "k"
// with b=2 and a=1 hashes "ka1b2", without any separators, and gives 32 lowercase hex digits.
QByteArray ZelkLabFlickr::signature(const QByteArray& sharedSecret, QList<QPair<QByteArray, QByteArray>> items)
{
    std::sort(items.begin(), items.end());
    QByteArray text = sharedSecret;
    for (const auto& item : std::as_const(items))
        text += item.first + item.second;
    return QCryptographicHash::hash(text, QCryptographicHash::Md5).toHex();
}

QByteArray ZelkLabFlickr::errorReply(int code, const QByteArray& message)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<rsp stat=\"fail\">\n\t<err code=\"" + QByteArray::number(code)
        + "\" msg=\"" + message + "\" />\n</rsp>\n";
}

// All four values change under one lock, so a request sees either the old user or the new one,
// never a mixture. It also makes a token valid again after revokeToken().
void ZelkLabFlickr::setUser(const QByteArray& token, const QByteArray& nsid, const QByteArray& userName,
                            const QByteArray& fullName)
{
    std::scoped_lock lock(m_mutex);
    m_token = token;
    m_nsid = nsid;
    m_userName = userName;
    m_fullName = fullName;
    m_tokenValid = true;
}

// Only the flag falls; the token's text stays, and setUser() or a successful getToken makes it
// valid again.
void ZelkLabFlickr::revokeToken()
{
    std::scoped_lock lock(m_mutex);
    m_tokenValid = false;
}

// A later body for the same method replaces the earlier one, and it goes before a generated
// answer. The three login methods are answered before these bodies are looked up, so a body set
// for them has no effect.
void ZelkLabFlickr::setMethodReply(const QByteArray& method, const QByteArray& body)
{
    std::scoped_lock lock(m_mutex);
    m_methodReplies.insert(method, body);
}

void ZelkLabFlickr::setMethodUnanswered(const QByteArray& method, bool unanswered)
{
    std::scoped_lock lock(m_mutex);
    if (unanswered)
        m_unanswered.insert(method);
    else
        m_unanswered.remove(method);
}

// This body is used only while generated uploads are off, that is before setFailingUploads() or
// after clearGenerated().
void ZelkLabFlickr::setUploadReply(const QByteArray& body)
{
    std::scoped_lock lock(m_mutex);
    m_uploadReply = body;
}

// The file names repeat the farm, server and secrets that generated() writes: photo 7001 is served
// as /farm5/65/7001_s7001_t.jpg and /farm5/65/7001_o7001_o.jpg.
void ZelkLabFlickr::servePhoto(const QByteArray& id, const QByteArray& jpeg)
{
    setPhotoFile(5, "65/" + id + "_s" + id + "_t.jpg", jpeg);
    setPhotoFile(5, "65/" + id + "_o" + id + "_o.jpg", jpeg);
}

// n counts from 0 and wraps around: with three pictures, n = 4 gives the second one. The check for
// an empty list keeps the remainder from dividing by zero.
QByteArray ZelkLabFlickr::pictureOf(const QList<QByteArray>& jpegs, int n)
{
    return jpegs.isEmpty() ? QByteArray() : jpegs.at(n % jpegs.size());
}

void ZelkLabFlickr::setOwnPhotos(int count, const QByteArray& jpeg)
{
    setOwnPhotos(count, QList<QByteArray>{jpeg});
}

void ZelkLabFlickr::setOwnPhotos(int count, const QList<QByteArray>& jpegs)
{
    // The files are routed before the count is set, so a search does not list a photo whose files
    // are still to come.
    for (int n = 1; n <= count; ++n)
        servePhoto(QByteArray::number(7000 + n), pictureOf(jpegs, n - 1));
    std::scoped_lock lock(m_mutex);
    m_ownPhotos = count;
}

void ZelkLabFlickr::setOwnPhotoTitles(const QList<QByteArray>& titles)
{
    std::scoped_lock lock(m_mutex);
    m_ownTitles = titles;
}

void ZelkLabFlickr::setPhotoSets(const QList<QPair<QByteArray, QByteArray>>& sets, int photosPerSet,
                                 const QByteArray& jpeg)
{
    setPhotoSets(sets, photosPerSet, QList<QByteArray>{jpeg});
}

void ZelkLabFlickr::setPhotoSets(const QList<QPair<QByteArray, QByteArray>>& sets, int photosPerSet,
                                 const QList<QByteArray>& jpegs)
{
    // The counter runs on across the sets: three pictures with two photos per set give set 1 the
    // first and second, set 2 the third and the first.
    int picture = 0;
    for (int set = 1; set <= sets.size(); ++set) {
        // Set 2, photo 3 gets id 8203. Up to 100 photos per set keep the ids of neighbouring sets
        // apart; photo 101 of set 1 would have the id of set 2's first photo.
        for (int n = 1; n <= photosPerSet; ++n)
            servePhoto(QByteArray::number(8000 + set * 100 + n), pictureOf(jpegs, picture++));
    }
    std::scoped_lock lock(m_mutex);
    m_sets = sets;
    m_photosPerSet = photosPerSet;
}

// The call itself switches uploads to generated answers, so an empty list means that no file name
// is made to fail.
void ZelkLabFlickr::setFailingUploads(const QList<QByteArray>& fileNames)
{
    std::scoped_lock lock(m_mutex);
    m_generatedUploads = true;
    m_failingUploads = fileNames;
}

void ZelkLabFlickr::setUploadFolder(const QString& folder)
{
    std::scoped_lock lock(m_mutex);
    m_uploadFolder = folder;
}

// Frobs handed out earlier are not approved by this, and switching it off withdraws no approval
// already given.
void ZelkLabFlickr::setApproveEveryFrob(bool approve)
{
    std::scoped_lock lock(m_mutex);
    m_approveEveryFrob = approve;
}

// Titles, upload folder, fixed method replies and the upload counter stay, so ids continue where
// they stopped when generated uploads are switched on again. The routed photo files are not
// touched either.
void ZelkLabFlickr::clearGenerated()
{
    std::scoped_lock lock(m_mutex);
    m_ownPhotos = 0;
    m_sets.clear();
    m_photosPerSet = 0;
    m_generatedUploads = false;
    m_failingUploads.clear();
}

ZelkHttpServer::Reply ZelkLabFlickr::upload(const ZelkHttpServer::Request& request)
{
    // Held until the reply is built, also while the file is written, so uploads running at the
    // same time get different ids.
    std::scoped_lock lock(m_mutex);
    if (!m_generatedUploads)
        return ZelkLabServices::xmlReply(m_uploadReply);
    const ZelkHttpServer::Request::Part photo = request.part("photo");
    // Tested before anything is stored, so an upload chosen to fail leaves no file.
    if (m_failingUploads.contains(photo.fileName))
        return ZelkLabServices::xmlReply(errorReply(3, "General upload failure"));
    // Without a folder keepUpload() is not called; with one, its empty result counts as a failed
    // upload.
    if (!m_uploadFolder.isEmpty()
        && ZelkLabServices::keepUpload(m_uploadFolder, QByteArray(), photo.fileName, photo.data).isEmpty())
        return ZelkLabServices::xmlReply(errorReply(3, "General upload failure"));
    // Counted only on success: the first successful upload gets 9001, and failed ones use up no
    // number.
    ++m_uploads;
    return ZelkLabServices::xmlReply("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<rsp stat=\"ok\">\n<photoid>"
                                     + QByteArray::number(9000 + m_uploads) + "</photoid>\n</rsp>\n");
}

QByteArray ZelkLabFlickr::ownTitle(int n) const
{
    // value() gives an empty title past the end of the list, so with two titles photo 3 becomes
    // "Bild 7003".
    const QByteArray title = m_ownTitles.value(n - 1);
    return title.isEmpty() ? "Bild " + QByteArray::number(7000 + n) : title;
}

// Runs with the lock already held by rest(). The mutex is not recursive, so neither this nor
// ownTitle() may lock it.
ZelkHttpServer::Reply ZelkLabFlickr::generated(const QByteArray& method, const ZelkHttpServer::Request& request) const
{
    static const QByteArray header = "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<rsp stat=\"ok\">\n";
    // Titles are free text and are escaped to keep quotes and angle brackets from breaking the
    // attribute. The two secrets must match the names in servePhoto().
    const auto photoElement = [](const QByteArray& id, const QByteArray& title) {
        return "<photo id=\"" + id + "\" owner=\"" + "12345@N01" + "\" secret=\"s" + id + "\" server=\"65\" farm=\"5\" title=\""
            + QString::fromUtf8(title).toHtmlEscaped().toUtf8() + "\" originalsecret=\"o" + id
            + "\" originalformat=\"jpg\" />\n";
    };
    if (method == "flickr.photos.search") {
        // toInt() gives 0 for text that is no number, and the lower bound makes it 1, so page and
        // size are at least 1 below.
        const int perPage = std::max(1, request.queryItem("per_page").toInt());
        const int page = std::max(1, request.queryItem("page").toInt());
        // The words asked for, split as the service splits tags.
        static const QRegularExpression separators(QStringLiteral("[,\\s]+"));
        // Both items feed one word list; the space between them keeps the last tag from joining
        // the first word of the text.
        const QStringList words =
            QString::fromUtf8(request.queryItem("tags") + ' ' + request.queryItem("text"))
                .toLower()
                .split(separators, Qt::SkipEmptyParts);
        const bool every = request.queryItem("tag_mode") == "all";
        QList<int> found;
        for (int n = 1; n <= m_ownPhotos; ++n) {
            const QStringList titleWords = QString::fromUtf8(ownTitle(n)).toLower().split(separators, Qt::SkipEmptyParts);
            int matched = 0;
            for (const QString& word : words)
                matched += titleWords.contains(word) ? 1 : 0;
            // Whole words are compared: for "see berg", the title "Berg im Herbst" matches one of
            // two, enough for any but not for all. A word asked for twice counts twice on both
            // sides.
            if (words.isEmpty() || (every ? matched == words.size() : matched > 0))
                found << n;
        }
        QByteArray photos;
        // The widening to qsizetype comes before the multiplication, so large page numbers do not
        // overflow an int. With 25 found and 10 per page, page 3 covers indexes 20 to 24; a page
        // past the end is empty but still reports the total.
        for (qsizetype i = qsizetype(page - 1) * perPage; i < found.size() && i < qsizetype(page) * perPage; ++i)
            photos += photoElement(QByteArray::number(7000 + found.at(i)), ownTitle(found.at(i)));
        return ZelkLabServices::xmlReply(header + "<photos page=\"" + QByteArray::number(page) + "\" perpage=\""
                                         + QByteArray::number(perPage) + "\" total=\""
                                         + QByteArray::number(found.size()) + "\">\n" + photos + "</photos>\n</rsp>\n");
    }
    if (method == "flickr.photosets.getList") {
        QByteArray sets;
        for (const auto& [id, title] : m_sets)
            sets += "<photoset id=\"" + id + "\" primary=\"1\" secret=\"x\" server=\"65\" photos=\""
                + QByteArray::number(m_photosPerSet) + "\" farm=\"5\"><title>" + title + "</title></photoset>\n";
        return ZelkLabServices::xmlReply(header + "<photosets>\n" + sets + "</photosets>\n</rsp>\n");
    }
    if (method == "flickr.photosets.getPhotos") {
        const QByteArray id = request.queryItem("photoset_id");
        // Sets count from 1 as in setPhotoSets(), which leaves 0 to mean not found. If two sets
        // share an id, the last one counts.
        int set = 0;
        for (int i = 0; i < m_sets.size(); ++i) {
            if (m_sets.at(i).first == id)
                set = i + 1;
        }
        if (set == 0)
            return ZelkLabServices::xmlReply(errorReply(1, "Photoset not found"));
        QByteArray photos;
        for (int n = 1; n <= m_photosPerSet; ++n)
            photos += photoElement(QByteArray::number(8000 + set * 100 + n), "Bild " + QByteArray::number(8000 + set * 100 + n));
        return ZelkLabServices::xmlReply(header + "<photoset id=\"" + id + "\" owner=\"12345@N01\" page=\"1\" total=\""
                                         + QByteArray::number(m_photosPerSet) + "\">\n" + photos + "</photoset>\n</rsp>\n");
    }
    // The sizes of a generated photo.
    const QByteArray id = request.queryItem("photo_id");
    // Built from the server's own address, so the links fit whichever port it runs on.
    const QByteArray folder = m_server.url(QStringLiteral("/farm5/65/")).toEncoded();
    return ZelkLabServices::xmlReply(header + "<sizes>\n<size label=\"Thumbnail\" width=\"100\" height=\"75\" source=\""
                                     + folder + id + "_s" + id + "_t.jpg\" />\n<size label=\"Original\" width=\"24\" height=\"18\" source=\""
                                     + folder + id + "_o" + id + "_o.jpg\" />\n</sizes>\n</rsp>\n");
}

void ZelkLabFlickr::setPhotoFile(int farm, const QByteArray& serverAndName, const QByteArray& data)
{
    m_server.setRoute("/farm" + QByteArray::number(farm) + '/' + serverAndName,
                      ZelkHttpServer::Reply{200, data, 0, "image/jpeg"});
}

QList<QByteArray> ZelkLabFlickr::frobs() const
{
    std::scoped_lock lock(m_mutex);
    return m_frobs;
}

bool ZelkLabFlickr::isApproved(const QByteArray& frob) const
{
    std::scoped_lock lock(m_mutex);
    return m_approved.contains(frob);
}

ZelkHttpServer::Reply ZelkLabFlickr::authPage(const ZelkHttpServer::Request& request)
{
    const QByteArray frob = request.queryItem("frob");
    QList<QPair<QByteArray, QByteArray>> signedItems;
    for (const auto& item : request.queryItems) {
        // The signature cannot cover itself, so its item is left out before the hash is computed
        // again.
        if (item.first != "api_sig")
            signedItems << item;
    }
    std::scoped_lock lock(m_mutex);
    // The frob must be one that getFrob handed out. A bad key, frob or signature gets the same
    // page, and the frob stays unapproved.
    if (request.method != "GET" || request.queryItem("api_key") != m_apiKey || !m_frobs.contains(frob)
        || request.queryItem("api_sig") != signature(m_secret, signedItems))
        return ZelkHttpServer::Reply{403, "<html>Oops! Flickr can't find a valid callback.</html>", 0, "text/html"};
    m_approved.insert(frob);
    return ZelkHttpServer::Reply{200, "<html>You have successfully authorized the application.</html>", 0,
                                 "text/html"};
}

ZelkHttpServer::Reply ZelkLabFlickr::rest(const ZelkHttpServer::Request& request)
{
    const QByteArray method = request.queryItem("method");
    QList<QPair<QByteArray, QByteArray>> signedItems;
    bool hasSignature = false;
    for (const auto& item : request.queryItems) {
        if (item.first == "api_sig")
            hasSignature = true;
        else
            signedItems << item;
    }
    static const QByteArray header = "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n";
    std::scoped_lock lock(m_mutex);
    // Comes before the key and signature checks, so a silenced method stays silent for every
    // request.
    if (m_unanswered.contains(method)) {
        ZelkHttpServer::Reply silence;
        silence.closeUnanswered = true;
        return silence;
    }
    if (request.queryItem("api_key") != m_apiKey)
        return ZelkLabServices::xmlReply(errorReply(100, "Invalid API Key (Key not found)"));
    // Login methods must be signed; others may come unsigned, but a signature that is present has
    // to be right.
    if (method.startsWith("flickr.auth.") && !hasSignature)
        return ZelkLabServices::xmlReply(errorReply(97, "Missing signature"));
    if (hasSignature && request.queryItem("api_sig") != signature(m_secret, signedItems))
        return ZelkLabServices::xmlReply(errorReply(96, "Invalid signature"));
    const QByteArray userElement = "<user nsid=\"" + m_nsid + "\" username=\"" + m_userName + "\" fullname=\""
        + m_fullName + "\" />";
    if (method == "flickr.auth.getFrob") {
        // Frobs are never removed from the list, so its size gives each a new number, starting
        // with 72157-1-frob.
        const QByteArray frob = "72157-" + QByteArray::number(m_frobs.size() + 1) + "-frob";
        m_frobs << frob;
        if (m_approveEveryFrob)
            m_approved.insert(frob);
        return ZelkLabServices::xmlReply(header + "<rsp stat=\"ok\">\n<frob>" + frob + "</frob>\n</rsp>\n");
    }
    if (method == "flickr.auth.getToken") {
        if (!m_approved.contains(request.queryItem("frob")))
            return ZelkLabServices::xmlReply(errorReply(108, "Invalid frob"));
        m_tokenValid = true;
        return ZelkLabServices::xmlReply(header + "<rsp stat=\"ok\">\n<auth>\n<token>" + m_token
                                         + "</token>\n<perms>write</perms>\n" + userElement + "\n</auth>\n</rsp>\n");
    }
    if (method == "flickr.auth.checkToken") {
        // The test for an empty token matters before setUser(): an empty auth_token would
        // otherwise equal the empty m_token once getToken has set the flag.
        if (!m_tokenValid || m_token.isEmpty() || request.queryItem("auth_token") != m_token)
            return ZelkLabServices::xmlReply(errorReply(98, "Invalid auth token"));
        return ZelkLabServices::xmlReply(header + "<rsp stat=\"ok\">\n<auth>\n<token>" + m_token
                                         + "</token>\n<perms>write</perms>\n" + userElement + "\n</auth>\n</rsp>\n");
    }
    if (!m_methodReplies.contains(method)) {
        // Generated answers need something to show: with no own photos and no sets, these methods
        // get error 112 like an unknown one. Sizes are answered as soon as either kind of photo
        // exists.
        const bool generatedMethod = (method == "flickr.photos.search" && m_ownPhotos > 0)
            || ((method == "flickr.photosets.getList" || method == "flickr.photosets.getPhotos") && !m_sets.isEmpty())
            || (method == "flickr.photos.getSizes" && (m_ownPhotos > 0 || !m_sets.isEmpty()));
        if (generatedMethod)
            return generated(method, request);
        return ZelkLabServices::xmlReply(errorReply(112, "Method \"" + method + "\" not found"));
    }
    return ZelkLabServices::xmlReply(m_methodReplies.value(method));
}
