#include "ZelkLabServices.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>
#include <QUrl>

namespace ZelkLabServices {

namespace {

// A name from a client kept in a safe form: its last path part, letters,
// digits, blanks and ".-_()" only, at most 100 characters; empty when
// nothing usable is left.
QString servicesSafeName(const QByteArray& raw)
{
    QString name = QString::fromUtf8(raw);
    // Backslashes become slashes first, so a Windows path such as "C:\bilder\rom.jpg" is also cut
    // down to "rom.jpg" on systems where a backslash is an ordinary character.
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    name = name.mid(name.lastIndexOf(QLatin1Char('/')) + 1);
    QString safe;
    for (const QChar c : std::as_const(name)) {
        const bool allowed = c.isLetterOrNumber() || c == QLatin1Char(' ') || c == QLatin1Char('.')
            || c == QLatin1Char('-') || c == QLatin1Char('_') || c == QLatin1Char('(') || c == QLatin1Char(')');
        // A character that is not allowed becomes an underscore and is not dropped: "a:b.jpg"
        // turns into "a_b.jpg". Umlauts count as letters and stay.
        safe += allowed ? c : QLatin1Char('_');
    }
    safe = safe.trimmed().left(100);
    // Both dot names consist of allowed characters, but they would mean the folder itself or its
    // parent, so they count as no name.
    if (safe.isEmpty() || safe == QLatin1String(".") || safe == QLatin1String(".."))
        return QString();
    return safe;
}

struct ServicesPlace
{
    const char* name;
    const char* summary;
    int population;
    int elevation;
    double lat;
    double lng;
};

// The texts are UTF-8 bytes written as escapes and must be read with fromUtf8(). A hex escape
// swallows every hex digit that follows, so a text with a letter from a to f or a digit right
// after one has to be split into two literals there.
constexpr ServicesPlace servicesPlaces[] = {
    {"K\xc3\xb6ln", "K\xc3\xb6ln ist mit rund einer Million Einwohnern die gr\xc3\xb6\xc3\x9fte Stadt Nordrhein-Westfalens, "
                    "bekannt f\xc3\xbcr ihren Dom am Rhein.",
     1084000, 53, 50.9375, 6.9603},
    {"Berlin", "Berlin ist die Hauptstadt Deutschlands, mit dem Brandenburger Tor und der Museumsinsel an der Spree.",
     3645000, 34, 52.5200, 13.4050},
    {"Hamburg", "Hamburg ist eine Hafenstadt an der Elbe mit der Speicherstadt und der Elbphilharmonie.", 1841000, 6,
     53.5511, 9.9937},
    {"M\xc3\xbcnchen", "M\xc3\xbcnchen ist die Hauptstadt Bayerns, mit dem Marienplatz und dem Englischen Garten an "
                       "der Isar.",
     1472000, 519, 48.1351, 11.5820},
    {"Rom", "Rom ist die Hauptstadt Italiens, mit dem Kolosseum, dem Forum Romanum und dem Petersdom.", 2873000, 21,
     41.9028, 12.4964},
    {"Wien", "Wien ist die Hauptstadt \xc3\x96sterreichs, mit dem Stephansdom und Schloss Sch\xc3\xb6nbrunn an der Donau.",
     1897000, 151, 48.2082, 16.3738},
};

QByteArray servicesEscaped(const QString& text)
{
    return text.toHtmlEscaped().toUtf8();
}

} // namespace

ZelkHttpServer::Reply xmlReply(const QByteArray& body, int status)
{
    ZelkHttpServer::Reply reply;
    reply.status = status;
    reply.body = body;
    reply.contentType = "text/xml; charset=UTF-8";
    return reply;
}

ZelkHttpServer::Reply htmlPage(const QString& title, const QString& text)
{
    ZelkHttpServer::Reply reply;
    reply.contentType = "text/html; charset=UTF-8";
    reply.body = "<!DOCTYPE html>\n<html lang=\"de\"><head><meta charset=\"utf-8\"><title>" + servicesEscaped(title)
        + "</title></head>\n<body style=\"font-family: sans-serif; margin: 2em\"><h1>" + servicesEscaped(title)
        + "</h1>\n<p>" + servicesEscaped(text) + "</p>\n</body></html>\n";
    return reply;
}

// The reply is fixed: the search word of a request has no influence on it.
void setGeonames(ZelkHttpServer& server, const QByteArray& reply)
{
    server.setRoute(GeonamesSearchPath, xmlReply(reply));
}

// Makes entries that can be told apart by their number: the third has population 3000, elevation 3
// and latitude 50.93. The number is appended as text, so the twelfth has 50.912, which lies
// between the first and the second. A count of 0 gives a valid document without entries.
QByteArray geonamesReply(int count)
{
    QByteArray body = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<geonames>\n";
    for (int i = 1; i <= count; ++i) {
        const QByteArray n = QByteArray::number(i);
        body += "<entry><lang>de</lang><title>Ort " + n + "</title><summary>Zusammenfassung " + n
            + "</summary><population>" + QByteArray::number(i * 1000) + "</population><elevation>" + n
            + "</elevation><lat>50.9" + n + "</lat><lng>6.9" + n + "</lng><wikipediaUrl>de.wikipedia.invalid/wiki/Ort_"
            + n + "</wikipediaUrl></entry>\n";
    }
    return body + "</geonames>\n";
}

void setGeonamesDemo(ZelkHttpServer& server)
{
    for (const ServicesPlace& place : servicesPlaces) {
        const QString name = QString::fromUtf8(place.name);
        // The route and the link in the search reply encode the name with the same call, so that
        // the link leads to this page. The two have to change together.
        server.setRoute("/wiki/" + QUrl::toPercentEncoding(name),
                        htmlPage(name, QString::fromUtf8(place.summary)
                                           + QStringLiteral(" (Ein Artikel des Demo-Labors.)")));
    }
    // The port is read once and copied into the handler, so the server must have its final port
    // before this call; otherwise the article links point elsewhere.
    const QByteArray host = "127.0.0.1:" + QByteArray::number(server.port());
    server.setRouteHandler(GeonamesSearchPath, [host](const ZelkHttpServer::Request& request) {
        const QString word = QString::fromUtf8(request.queryItem("q")).trimmed();
        QByteArray body = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<geonames>\n";
        for (const ServicesPlace& place : servicesPlaces) {
            const QString name = QString::fromUtf8(place.name);
            const QString summary = QString::fromUtf8(place.summary);
            // The word may stand in the name or in the summary: "hauptstadt" finds Berlin,
            // München, Rom and Wien. An empty word lists every place.
            if (!word.isEmpty() && !name.contains(word, Qt::CaseInsensitive)
                && !summary.contains(word, Qt::CaseInsensitive))
                continue;
            body += "<entry><lang>de</lang><title>" + servicesEscaped(name) + "</title><summary>"
                + servicesEscaped(summary) + "</summary><population>" + QByteArray::number(place.population)
                + "</population><elevation>" + QByteArray::number(place.elevation) + "</elevation><lat>"
                + QByteArray::number(place.lat, 'f', 4) + "</lat><lng>" + QByteArray::number(place.lng, 'f', 4)
                + "</lng><wikipediaUrl>" + host + "/wiki/" + QUrl::toPercentEncoding(name)
                + "</wikipediaUrl></entry>\n";
        }
        return xmlReply(body + "</geonames>\n");
    });
}

// Stores the data under a free name and returns the path, or an empty string when nothing was
// kept. Callers tell success from failure by that alone.
QString keepUpload(const QString& folder, const QByteArray& album, const QByteArray& fileName, const QByteArray& data)
{
    const QString name = servicesSafeName(fileName);
    if (folder.isEmpty() || name.isEmpty())
        return QString();
    QDir target(folder);
    const QString albumName = servicesSafeName(album);
    // An album name with nothing usable is no error: the file then goes straight into the folder.
    if (!albumName.isEmpty())
        target.setPath(target.filePath(albumName));
    if (!QDir().mkpath(target.path()))
        return QString();
    const QFileInfo plain(name);
    QString path = target.filePath(name);
    // Existing files are never chosen as the target. When "rom.jpg" and "rom (2).jpg" exist, the
    // next is "rom (3).jpg". The number goes before the last suffix only, so "rom.alt.jpg" becomes
    // "rom.alt (2).jpg".
    for (int n = 2; QFileInfo::exists(path); ++n) {
        const QString suffix = plain.suffix().isEmpty() ? QString() : QLatin1Char('.') + plain.suffix();
        path = target.filePath(QStringLiteral("%1 (%2)%3").arg(plain.completeBaseName()).arg(n).arg(suffix));
    }
    // QSaveFile writes to a temporary file and gives it the final name in commit(). A failure at
    // any step returns before that, so no half-written picture appears under the path. The
    // permissions are set before commit(), so the file has them from the moment it shows up.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size()
        || !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                | QFileDevice::ReadOther)
        || !file.commit())
        return QString();
    return path;
}

} // namespace ZelkLabServices
