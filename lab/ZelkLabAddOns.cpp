/*
 * Draws the demo pictures, packs them into two ZIP archives in memory and puts them on the server
 * with a small web catalogue. installDemo drives it all: pictures, archives, previews and the
 * package list are made once and stored as fixed replies, while the catalogue page is built for
 * each request from the package list its handler keeps. The package names from the header tie the
 * routes, the links and the folders inside the archives together, so a name is changed there and
 * nowhere else.
 */
#include "ZelkLabAddOns.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QString>
#include <QUrl>

#include <array>

namespace ZelkLabAddOns {

namespace {

// The CRC-32 of ZIP archives (polynomial 0xEDB88320).
quint32 addOnsCrc32(const QByteArray& data)
{
    // Built once, on the first call. Each entry is what eight shift steps make of one byte value,
    // so that the loop below handles a whole byte at a time: entry 0 stays 0, entry 1 ends as
    // 0x77073096.
    static const std::array<quint32, 256> table = [] {
        std::array<quint32, 256> values{};
        for (quint32 n = 0; n < 256; ++n) {
            quint32 c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            values[n] = c;
        }
        return values;
    }();
    // Starting from all ones makes leading zero bytes change the result. With the final inversion,
    // empty data gives 0.
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : data)
        crc = table[(crc ^ quint8(byte)) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

// Low byte first, as ZIP wants its numbers: 0x5821 is written as 21 58. Bits above the lowest 16
// are dropped.
void addOnsPut16(QByteArray& out, quint32 value)
{
    out.append(char(value & 0xFF));
    out.append(char((value >> 8) & 0xFF));
}

// The low half goes first, so the signature 0x04034b50 comes out as the bytes 50 4b 03 04, which
// begin with "PK".
void addOnsPut32(QByteArray& out, quint32 value)
{
    addOnsPut16(out, value & 0xFFFF);
    addOnsPut16(out, value >> 16);
}

// A quality of -1 leaves the choice to Qt; PNG pictures are written that way here.
QByteArray addOnsImageBytes(const QImage& image, const char* format, int quality = -1)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, quality);
    return bytes;
}

// The background: an evening sky over the sea, the sun on the horizon.
QImage addOnsBackground(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // With a height of 1000 the horizon lies at 620. The sky above and the sea below cover the
    // whole picture, which is why the new image, whose pixels are not yet set, is not filled
    // first.
    const double horizon = height * 0.62;
    QLinearGradient sky(0, 0, 0, horizon);
    sky.setColorAt(0, QColor(QStringLiteral("#27325e")));
    sky.setColorAt(0.55, QColor(QStringLiteral("#b4507a")));
    sky.setColorAt(1, QColor(QStringLiteral("#f7a35c")));
    painter.fillRect(QRectF(0, 0, width, horizon), sky);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(QStringLiteral("#ffd27a")));
    const double sun = height * 0.11;
    painter.drawEllipse(QPointF(width * 0.62, horizon), sun, sun);
    QLinearGradient sea(0, horizon, 0, height);
    sea.setColorAt(0, QColor(QStringLiteral("#c7617a")));
    sea.setColorAt(0.3, QColor(QStringLiteral("#4b3f72")));
    sea.setColorAt(1, QColor(QStringLiteral("#1b2347")));
    // Painted after the sun, so that the sea hides its lower half and leaves a half disc on the
    // horizon.
    painter.fillRect(QRectF(0, horizon, width, height - horizon), sea);
    // The sun's light on the waves.
    painter.setBrush(QColor(255, 214, 140, 150));
    for (int i = 0; i < 9; ++i) {
        // Nine strips on a grid of elevenths of the sea. With a height of 1000 they run from about
        // y 655 to 931, and their half width shrinks from 132 to about 62 as they come nearer.
        const double y = horizon + (i + 1) * (height - horizon) / 11.0;
        const double half = sun * (1.2 - i * 0.08);
        painter.drawRoundedRect(QRectF(width * 0.62 - half, y, 2 * half, height * 0.008 + i * 0.6), 3, 3);
    }
    painter.end();
    return image;
}

// The clipart's drawing; the preview paints the same shapes.
const char* const addOnsSailboatSvg =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"200\" viewBox=\"0 0 200 200\">\n"
    "  <polygon points=\"30,140 170,140 150,168 50,168\" fill=\"#8b4a2b\"/>\n"
    "  <rect x=\"97\" y=\"30\" width=\"6\" height=\"110\" fill=\"#5a3a22\"/>\n"
    "  <polygon points=\"95,36 95,132 36,132\" fill=\"#ffffff\" stroke=\"#1d4f7a\" stroke-width=\"3\"/>\n"
    "  <polygon points=\"105,46 105,132 160,132\" fill=\"#f2c14e\" stroke=\"#1d4f7a\" stroke-width=\"3\"/>\n"
    "  <polygon points=\"103,30 126,37 103,44\" fill=\"#d9483b\"/>\n"
    "  <path d=\"M10 180 Q35 167 60 180 Q85 193 110 180 Q135 167 160 180 Q175 189 190 180\" fill=\"none\" "
    "stroke=\"#2f7fc1\" stroke-width=\"6\" stroke-linecap=\"round\"/>\n"
    "</svg>\n";

// Repeats the shapes of the SVG text by hand, in the same order and colours. A change to one
// drawing has to be made in the other as well, or the preview no longer shows what the package
// installs.
QImage addOnsSailboatPreview(int side)
{
    QImage image(side, side, QImage::Format_ARGB32);
    // A new image has undefined pixels, and the drawing leaves much of the square open.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // From here on the coordinates are those of the SVG's 200 by 200 view box. With a side of 160
    // the scale is 0.8, so x 170 lands on 136, and line widths shrink alike.
    painter.scale(side / 200.0, side / 200.0);
    const auto polygon = [&painter](std::initializer_list<QPointF> points, const QColor& fill, bool outline) {
        painter.setPen(outline ? QPen(QColor(QStringLiteral("#1d4f7a")), 3) : QPen(Qt::NoPen));
        painter.setBrush(fill);
        painter.drawPolygon(QPolygonF(QList<QPointF>(points)));
    };
    polygon({{30, 140}, {170, 140}, {150, 168}, {50, 168}}, QColor(QStringLiteral("#8b4a2b")), false);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(QStringLiteral("#5a3a22")));
    painter.drawRect(QRectF(97, 30, 6, 110));
    polygon({{95, 36}, {95, 132}, {36, 132}}, Qt::white, true);
    polygon({{105, 46}, {105, 132}, {160, 132}}, QColor(QStringLiteral("#f2c14e")), true);
    polygon({{103, 30}, {126, 37}, {103, 44}}, QColor(QStringLiteral("#d9483b")), false);
    QPainterPath wave(QPointF(10, 180));
    wave.quadTo(35, 167, 60, 180);
    wave.quadTo(85, 193, 110, 180);
    wave.quadTo(135, 167, 160, 180);
    wave.quadTo(175, 189, 190, 180);
    painter.setPen(QPen(QColor(QStringLiteral("#2f7fc1")), 6, Qt::SolidLine, Qt::RoundCap));
    // Without this the open wave would be filled with the red left over from the flag.
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(wave);
    painter.end();
    return image;
}

// The list names its picture relative to its own folder, here "pictures/abendrot_0901.jpg". The
// front part is cut off by its length without being compared, so BackgroundPicture has to begin
// with the package name and "/backgrounds/categories/".
QByteArray addOnsBackgroundList()
{
    // The picture's name relative to the list's folder.
    const QByteArray picture =
        QByteArray(BackgroundPicture).mid(qstrlen(BackgroundPackage) + qstrlen("/backgrounds/categories/"));
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!-- A background of the demo catalogue (zelk-lab), for every kind of page. -->\n"
           "<templates theme=\"normal\">\n"
           "  <template name=\""
        + QByteArray(BackgroundName) + "\" category=\"hintergrund\" autoThumb=\"background\" filename=\"" + picture
        + "\"\n            pagetype=\"all\" type=\"fotobook, calendar, card\" subcategory=\"" + QByteArray(BackgroundCategories)
        + "\" priceclass=\"00\"/>\n</templates>\n";
}

// The file name is written out here and has to match the end of ClipartPicture, counted from the
// folder of ClipartList.
QByteArray addOnsClipartList()
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!-- A clipart of the demo catalogue (zelk-lab). -->\n"
           "<decorations>\n  <decoration type=\"clipart\">\n    <categories><category>"
        + QByteArray(ClipartCategory)
        + "</category></categories>\n    <clipart file=\"cliparts/segelboot.svg\"/>\n  </decoration>\n"
          "</decorations>\n";
}

// Escaping comes before the conversion to UTF-8; it covers angle brackets, ampersands and double
// quotes.
QByteArray addOnsEscaped(const QString& text)
{
    return text.toHtmlEscaped().toUtf8();
}

// One entry of the catalogue page. The texts are plain and are escaped only when the page is
// built.
struct AddOnsPackage
{
    // Compared with the "type" of the request to choose the packages shown.
    const char* kind;
    const char* name;
    QString title;
    QString text;
    // A file name relative to the catalogue page, so the picture has to be routed in the same
    // folder.
    const char* preview;
};

ZelkHttpServer::Reply addOnsHtml(const QByteArray& body)
{
    return ZelkHttpServer::Reply{200, body, 0, "text/html; charset=utf-8"};
}

// The title is escaped here, but the content is put in as ready HTML, so callers escape their own
// texts.
QByteArray addOnsPage(const QString& title, const QByteArray& content)
{
    return "<!DOCTYPE html>\n<html lang=\"de\"><head><meta charset=\"utf-8\"><title>" + addOnsEscaped(title)
        + "</title></head>\n<body style=\"font-family: sans-serif\">\n<h2>" + addOnsEscaped(title) + "</h2>\n"
        + content + "</body></html>\n";
}

} // namespace

// Writes each file as a local header followed by its data, and collects the matching directory
// entries on the side, because the directory must follow the last file. The format's plain fields
// hold counts in 16 bits and sizes in 32, so the archive has to stay below 65,535 files and 4 GiB.
QByteArray zipArchive(const QList<QPair<QByteArray, QByteArray>>& files)
{
    // DOS time and date of 2024-01-01 12:00.
    const quint32 time = 12u << 11;
    // The years count from 1980: 44 << 9, plus 1 << 5, plus 1 gives 0x5821. As the time is fixed,
    // the same files always give the same bytes.
    const quint32 date = ((2024u - 1980u) << 9) | (1u << 5) | 1u;
    QByteArray archive;
    QByteArray directory;
    for (const auto& [name, data] : files) {
        const quint32 crc = addOnsCrc32(data);
        // Taken before the header is added: the directory entry has to point at the start of this
        // file's header, which is 0 for the first file.
        const quint32 offset = quint32(archive.size());
        // The local header: version 2.0 needed to unpack, no flags, and method 0, which means
        // stored.
        addOnsPut32(archive, 0x04034b50u);
        addOnsPut16(archive, 20);
        addOnsPut16(archive, 0);
        addOnsPut16(archive, 0);
        addOnsPut16(archive, time);
        addOnsPut16(archive, date);
        addOnsPut32(archive, crc);
        // Packed and unpacked size, equal because the data is stored as it is.
        addOnsPut32(archive, quint32(data.size()));
        addOnsPut32(archive, quint32(data.size()));
        addOnsPut16(archive, quint32(name.size()));
        addOnsPut16(archive, 0);
        archive += name + data;

        // The directory entry repeats the header's values; they have to agree, since unpackers may
        // read either.
        addOnsPut32(directory, 0x02014b50u);
        // Made on Unix, so that the permissions below count.
        addOnsPut16(directory, (3u << 8) | 20u);
        addOnsPut16(directory, 20);
        addOnsPut16(directory, 0);
        addOnsPut16(directory, 0);
        addOnsPut16(directory, time);
        addOnsPut16(directory, date);
        addOnsPut32(directory, crc);
        addOnsPut32(directory, quint32(data.size()));
        addOnsPut32(directory, quint32(data.size()));
        addOnsPut16(directory, quint32(name.size()));
        // No extra field, no comment, first disk, no internal attributes.
        addOnsPut16(directory, 0);
        addOnsPut16(directory, 0);
        addOnsPut16(directory, 0);
        addOnsPut16(directory, 0);
        // The upper half holds the Unix mode in octal: a regular file that its owner may write and
        // everyone may read. Left at 0, some unpackers would create files without any permissions.
        addOnsPut32(directory, 0100644u << 16);
        addOnsPut32(directory, offset);
        directory += name;
    }
    // Read before the directory is appended, since this is where it will start.
    const quint32 directoryOffset = quint32(archive.size());
    archive += directory;
    // The closing record, by which unpackers find the directory. The count appears twice, for this
    // disk and for the whole archive. An empty list gives this record alone, which is a valid
    // empty archive.
    addOnsPut32(archive, 0x06054b50u);
    addOnsPut16(archive, 0);
    addOnsPut16(archive, 0);
    addOnsPut16(archive, quint32(files.size()));
    addOnsPut16(archive, quint32(files.size()));
    addOnsPut32(archive, quint32(directory.size()));
    addOnsPut32(archive, directoryOffset);
    addOnsPut16(archive, 0);
    return archive;
}

// Call it once the server is started: the package list stores full addresses taken from the server
// now, and a free port is known only then.
void installDemo(ZelkHttpServer& server)
{
    const QImage background = addOnsBackground(1500, 1000);
    const QByteArray backgroundZip = zipArchive({
        {BackgroundList, addOnsBackgroundList()},
        {BackgroundPicture, addOnsImageBytes(background, "JPEG", 88)},
    });
    const QByteArray clipartZip = zipArchive({
        {ClipartList, addOnsClipartList()},
        {ClipartPicture, QByteArray(addOnsSailboatSvg)},
    });
    // Used for the routes and for the links alike, so that they cannot drift apart:
    // "zelk-demo-segelboot" gives "/packages/zelk-demo-segelboot.zip".
    const auto packagePath = [](const char* name) { return "/packages/" + QByteArray(name) + ".zip"; };
    server.setRoute(packagePath(BackgroundPackage), ZelkHttpServer::Reply{200, backgroundZip, 0, "application/zip"});
    server.setRoute(packagePath(ClipartPackage), ZelkHttpServer::Reply{200, clipartZip, 0, "application/zip"});
    // 240 by 160 has the same 3:2 shape as the 1500 by 1000 picture, so ignoring the aspect ratio
    // distorts nothing.
    server.setRoute("/layout/default/vorschau_abendrot.png",
                    ZelkHttpServer::Reply{200,
                                          addOnsImageBytes(background.scaled(240, 160, Qt::IgnoreAspectRatio,
                                                                             Qt::SmoothTransformation),
                                                           "PNG"),
                                          0, "image/png"});
    server.setRoute("/layout/default/vorschau_segelboot.png",
                    ZelkHttpServer::Reply{200, addOnsImageBytes(addOnsSailboatPreview(160), "PNG"), 0, "image/png"});
    const auto packageUrl = [&server, &packagePath](const char* name) {
        return server.url(QString::fromLatin1(packagePath(name))).toEncoded();
    };
    // One address a line, each ended by a line feed.
    server.setRoute("/sessions/" + QByteArray(AllSession) + ".ses",
                    ZelkHttpServer::Reply{200, packageUrl(BackgroundPackage) + '\n' + packageUrl(ClipartPackage) + '\n',
                                          0, "text/plain; charset=utf-8"});
    server.setRoute(InfoPath,
                    addOnsHtml(addOnsPage(
                        QStringLiteral("\u00dcber die Zusatzpakete"),
                        "<p>" + addOnsEscaped(QStringLiteral("Die Zusatzpakete dieses Katalogs kommen vom Demo-Labor auf "
                                                             "diesem Computer. Ein installiertes Paket erscheint gleich "
                                                             "im Bereich \u201eDesign\u201c des Editors: ein Hintergrund "
                                                             "unter \u201eHintergrund\u201c, ein Clipart unter "
                                                             "\u201eClipart\u201c."))
                            + "</p>\n")));

    const QList<AddOnsPackage> packages = {
        {"backgrounds", BackgroundPackage, QString::fromUtf8(BackgroundName),
         QStringLiteral("Ein Hintergrund: der Himmel am Abend \u00fcber dem Meer."), "vorschau_abendrot.png"},
        {"cliparts", ClipartPackage, QStringLiteral("Segelboot"),
         QStringLiteral("Ein Clipart f\u00fcr Ihre Urlaubsseiten."), "vorschau_segelboot.png"},
    };
    // The handler runs long after this function has returned, so it keeps its own copies of the
    // list and of the path helper. Only the server is held by reference.
    server.setRouteHandler(CataloguePath, [&server, packages, packagePath](const ZelkHttpServer::Request& request) {
        const QByteArray type = request.queryItem("type");
        // Any type other than the three named here gets the last title; it matches no package
        // either and ends on the page that says so.
        const QString title = type == "backgrounds" ? QStringLiteral("Hintergr\u00fcnde")
            : type == "cliparts"                    ? QStringLiteral("Cliparts")
            : type == "contents"                    ? QStringLiteral("Inhalte")
                                                    : QStringLiteral("Passepartouts");
        QByteArray content;
        for (const AddOnsPackage& package : packages) {
            if (type != package.kind)
                continue;
            const QByteArray address = server.url(QString::fromLatin1(packagePath(package.name))).toEncoded();
            // The type can go into the link as it came, because here it equals the package's own
            // kind.
            content += "<table cellpadding=\"6\"><tr><td><img src=\"" + QByteArray(package.preview)
                + "\"></td>\n<td><b>" + addOnsEscaped(package.title) + "</b><br>" + addOnsEscaped(package.text)
                + "<br><br><a href=\"install.php?type=" + type + "&amp;MAGICWORD&amp;file1="
                + QUrl::toPercentEncoding(QString::fromLatin1(address)) + "\">"
                + addOnsEscaped(QStringLiteral("Installieren")) + "</a></td></tr></table>\n";
        }
        // Still empty means that no package has the requested kind.
        if (content.isEmpty()) {
            content = "<p>" + addOnsEscaped(QStringLiteral("F\u00fcr diese Auswahl hat der Demo-Katalog keine Pakete."))
                + "</p>\n";
        } else {
            // The right side is put together from the old content before it is assigned, so the
            // tables end up between the introduction and the link for all packages. That link
            // names the session list stored above, which holds both packages whatever the type.
            content = "<p>" + addOnsEscaped(QStringLiteral("Klicken Sie auf \u201eInstallieren\u201c: das Paket wird "
                                                           "geladen und gleich eingerichtet."))
                + "</p>\n" + content + "<p><a href=\"install.php?type=" + type + "&amp;MAGICWORD&amp;SESSION="
                + AllSession + "\">" + addOnsEscaped(QStringLiteral("Alle Demo-Pakete installieren")) + "</a></p>\n";
        }
        content += "<p><a href=\"info.php\" target=\"_blank\">"
            + addOnsEscaped(QStringLiteral("\u00dcber die Zusatzpakete")) + "</a></p>\n";
        return addOnsHtml(addOnsPage(QStringLiteral("Zusatzpakete: ") + title, content));
    });
}

} // namespace ZelkLabAddOns
