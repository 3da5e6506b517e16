/*
 * Runs the whole demo on two local servers, one for orders and one for the photo services, the
 * add-on catalogue and their web pages. ZelkLabDemo::start brings both servers up first and then
 * fills them from one shared set of drawn pictures. The order server reaches back into the locr
 * service when an order exports its pictures. The option text and the settings file are made from
 * the running servers' addresses and this run's Flickr key, so they are to be asked for only after
 * a successful start.
 */
#include "ZelkLabDemo.h"

#include "ZelkLab.h"
#include "ZelkLabAddOns.h"
#include "ZelkLabFlickr.h"
#include "ZelkLabLocr.h"
#include "ZelkLabMediacenter.h"
#include "ZelkLabServices.h"
#include "ZelkLabXtci.h"

#include <QBuffer>
#include <QColor>
#include <QCryptographicHash>
#include <QDir>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>
#include <QSaveFile>

namespace {

// A random text of hex digits for this run's Flickr key and secret.
QByteArray labDemoRandomHex(int bytes)
{
    // Each byte becomes two digits, so 16 bytes give a text of 32.
    QByteArray raw(bytes, '\0');
    for (char& c : raw)
        c = char(QRandomGenerator::system()->bounded(256));
    return raw.toHex();
}

// Double quotes are escaped too, so the text cannot end the XML attribute it is put into.
QByteArray labDemoAttribute(const QByteArray& text)
{
    return QString::fromUtf8(text).toHtmlEscaped().toUtf8();
}

} // namespace

ZelkLabDemo::ZelkLabDemo() = default;

// Defined here because destroying the services held by unique_ptr needs their complete types,
// which the includes above bring in.
ZelkLabDemo::~ZelkLabDemo() = default;

// Draws a landscape that depends on nothing but the index and the size, so the same call gives the
// same picture in each run. The index has to be zero or more, as the remainders below choose
// colours and places.
QByteArray ZelkLabDemo::demoPicture(int index, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    // Steps of 47 degrees keep neighbours apart: index 0 gives 200, index 1 gives 247 and index 4
    // gives 28. As 47 and 360 share no divisor, a hue comes back only after 360 pictures.
    const int hue = (index * 47 + 200) % 360;
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Sky, from the day's colour down to a pale horizon.
    QLinearGradient sky(0, 0, 0, height * 0.65);
    sky.setColorAt(0, QColor::fromHsv(hue, 150, 230));
    sky.setColorAt(1, QColor::fromHsv(hue, 40, 250));
    // Fills the whole picture, not just the sky: below its end the gradient goes on in its last
    // colour, so no pixel stays undefined.
    painter.fillRect(image.rect(), sky);
    // A sun or moon.
    painter.setPen(Qt::NoPen);
    // The opposite side of the colour wheel, so that the disc stands out from the sky.
    painter.setBrush(QColor::fromHsv((hue + 180) % 360, 90, 255));
    // Whole-number arithmetic with three sizes: a height of 900 gives a radius of 100, 122 or 145.
    const int sun = height / 9 + (index % 3) * height / 40;
    painter.drawEllipse(QPointF(width * (0.2 + 0.12 * (index % 6)), height * (0.18 + 0.04 * (index % 4))), sun, sun);
    // Two rows of hills.
    for (int row = 0; row < 2; ++row) {
        QPainterPath hills;
        // The second row starts lower and is painted over the first, so it looks nearer.
        const double base = height * (0.55 + 0.12 * row);
        hills.moveTo(0, height);
        hills.lineTo(0, base);
        // Three to five hills, each ending where the next begins.
        const int waves = 3 + (index + row) % 3;
        for (int i = 0; i < waves; ++i) {
            const double x0 = width * double(i) / waves;
            const double x1 = width * (i + 0.5) / waves;
            const double x2 = width * double(i + 1) / waves;
            // Both control points lie at this height, which the curve itself does not reach: it
            // climbs three quarters of the way from the base.
            const double top = base - height * (0.08 + 0.05 * ((index + i + row) % 3));
            hills.cubicTo(x0 + (x1 - x0) / 2, top, x1 + (x2 - x1) / 2, top, x2, base);
        }
        // Down to the lower right corner; closing the path then runs along the bottom edge, so all
        // the ground below the hills is filled.
        hills.lineTo(width, height);
        hills.closeSubpath();
        // The nearer row is darker and stronger in colour: saturation 180 and value 120 against
        // 140 and 170.
        painter.setBrush(QColor::fromHsv((hue + 90 + row * 25) % 360, 140 + row * 40, 170 - row * 50));
        painter.drawPath(hills);
    }
    // A lake on every other picture.
    if (index % 2 == 0) {
        painter.setBrush(QColor::fromHsv(hue, 120, 200));
        painter.drawEllipse(QRectF(width * 0.35, height * 0.8, width * 0.5, height * 0.12));
    }
    // The painter has to finish before the image is encoded.
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 85);
    return bytes;
}

// False when the certificate could not be made or one of the servers did not start; the photo
// services are then not set up.
bool ZelkLabDemo::start(const Options& options)
{
    QByteArray certificate;
    QByteArray key;
    // Plain HTTP skips this step and so needs no openssl command.
    if (options.tls && !ZelkLab::makeTestCertificate(options.certificateFolder, &certificate, &key))
        return false;
    m_orders.setXtciFallback([](const QByteArray& root) { return ZelkLab::xtciReply(root); });
    // A browser opens connections ahead that it may never use (the payment
    // form's); one that stays silent is given up soon, so that it holds no
    // place among the connections served at once. The program's requests
    // and uploads come without pauses on this computer.
    m_orders.setIdleTimeout(3000);
    m_services.setIdleTimeout(3000);
    // Both servers use the same certificate, so a program that trusts it reaches either. The
    // second is started only if the first was.
    const bool started = options.tls ? m_orders.startTls(certificate, key, options.port)
            && m_services.startTls(certificate, key, options.servicesPort)
                                     : m_orders.start(options.port) && m_services.start(options.servicesPort);
    if (!started)
        return false;

    // The photo services.
    QList<QByteArray> pictures;
    // Sixteen pictures are drawn once and shared by the three photo services below.
    for (int i = 0; i < 16; ++i)
        pictures << demoPicture(i);
    // Without a folder for received files this stays empty, and so do the upload folders handed to
    // the services.
    const QString uploads =
        options.receivedFolder.isEmpty() ? QString() : QDir(options.receivedFolder).filePath(QStringLiteral("uploads"));
    const auto uploadFolder = [&uploads](const char* service) {
        return uploads.isEmpty() ? QString() : QDir(uploads).filePath(QLatin1String(service));
    };

    m_locr = std::make_unique<ZelkLabLocr>(m_services);
    m_locr->setUser(DemoUser, DemoPassword);
    // The account's key stays the same from run to run, as the service's
    // does: a product put into the cart before a restart of the lab still
    // publishes its pictures.
    m_locr->setSpecialKey(
        "demo-"
        + QCryptographicHash::hash(QByteArray(DemoUser) + ':' + DemoPassword, QCryptographicHash::Md5).toHex().left(16));
    m_locr->setAlbums({{"101", "Urlaub am Meer"}, {"102", "Familienfest"}, {"103", "Wanderung"}});
    // The albums split the sixteen pictures without overlap: 0 to 6, 7 to 11 and 12 to 15. The
    // empty album id takes them all.
    m_locr->setPhotos("101", 7, pictures.mid(0, 7));
    m_locr->setPhotos("102", 5, pictures.mid(7, 5));
    m_locr->setPhotos("103", 4, pictures.mid(12, 4));
    m_locr->setPhotos("", 16, pictures);
    // What a search finds them by: their captions and places.
    using Info = ZelkLabLocr::PhotoInfo;
    // Entries belong to pictures by position, so each list needs as many as its album has photos:
    // seven, five and four.
    const QList<Info> holiday = {
        {"Strand am Meer", "List auf Sylt", 55.01783, 8.43501, true},
        {"Dünen am Meer", "Kampen auf Sylt", 54.95880, 8.33130, true},
        {"Sonnenuntergang am Meer", "Westerland auf Sylt", 54.90790, 8.30340, true},
        {"Leuchtturm am Meer", "Hörnum auf Sylt", 54.75790, 8.29400, true},
        {"Segelboote auf dem Meer", "Hafen von List", 55.01600, 8.44000, true},
        {"Muscheln am Meer", "Rantum auf Sylt", 54.85000, 8.29500, true},
        {"Wattwanderung am Meer", "Keitum auf Sylt", 54.89300, 8.37000, true}};
    const QList<Info> party = {{"Geburtstagskuchen", "Köln", 50.93830, 6.95990, true},
                               {"Familienfoto im Garten", "Köln", 50.94100, 6.95800, true},
                               {"Kinder beim Spielen", "Köln", 50.93500, 6.96200, true},
                               {"Festtafel", "Köln", 50.93900, 6.95500, true},
                               {"Feuerwerk", "Köln", 50.94200, 6.96500, true}};
    const QList<Info> hike = {{"Gipfelkreuz", "Zugspitze", 47.42110, 10.98530, true},
                              {"Bergsee", "Eibsee", 47.45700, 10.97300, true},
                              {"Almhütte", "Garmisch-Partenkirchen", 47.49200, 11.09500, true},
                              {"Wanderweg im Wald", "Partnachklamm", 47.46600, 11.11900, true}};
    m_locr->setPhotoInfo("101", holiday);
    m_locr->setPhotoInfo("102", party);
    m_locr->setPhotoInfo("103", hike);
    // Joined in the order of the albums, which is the order of the full picture list.
    m_locr->setPhotoInfo("", holiday + party + hike);
    m_locr->setFailingUploads({});
    m_locr->setUploadFolder(uploadFolder("locr"));

    // Kept as members because servicesSettings has to give the program the very values that the
    // Flickr service was set up with.
    m_flickrKey = labDemoRandomHex(16);
    m_flickrSecret = labDemoRandomHex(8);
    m_flickr = std::make_unique<ZelkLabFlickr>(m_services, m_flickrKey, m_flickrSecret);
    m_flickr->setUser("demo-" + labDemoRandomHex(12), "12345@N01", DemoUser, "Demo Kunde");
    m_flickr->setApproveEveryFrob(true);
    m_flickr->setOwnPhotos(14, pictures);
    // The same pictures as the user's locr photos, with their captions: a
    // search finds them by the words of their titles.
    QList<QByteArray> flickrTitles;
    for (const Info& info : holiday + party + hike)
        flickrTitles << info.caption;
    // Cut to the fourteen photos set above: the seven holiday captions, the five of the party and
    // the first two of the hike.
    m_flickr->setOwnPhotoTitles(flickrTitles.mid(0, 14));
    // The same sixteen pictures turned by five places, so that the sets begin with a different
    // picture than the user's own photos.
    m_flickr->setPhotoSets({{"72157001", "Sommer"}, {"72157002", "Winter"}}, 5, pictures.mid(5) + pictures.mid(0, 5));
    m_flickr->setFailingUploads({});
    m_flickr->setUploadFolder(uploadFolder("flickr"));

    m_mediacenter = std::make_unique<ZelkLabMediacenter>(m_services);
    m_mediacenter->setUser(DemoUser, DemoPassword);
    // Leaves out the first three, so thirteen pictures remain.
    m_mediacenter->setDemoStore(pictures.mid(3));
    m_mediacenter->setUploadFolder(uploadFolder("mediacenter"));

    ZelkLabServices::setGeonamesDemo(m_services);

    // The order lab and its payment form; the pictures of an order go to
    // the locr album it names.
    ZelkLabXtci::DemoOrderLab::Options orders;
    orders.resourceFolder = options.resourceFolder;
    orders.receivedFolder = options.receivedFolder;
    orders.formPayMethods = {FormPayMethod, ZelkLabXtci::DemoOrderLab::DebitPayMethod};
    // The callback keeps a bare pointer to the locr service, so m_locr must not be replaced or
    // released while the order server can still call it. Inside, "pictures" is the export request
    // and not the list drawn above.
    orders.pictureExport = [locr = m_locr.get()](const ZelkLabXtci::DemoOrderLab::PictureExport& pictures) {
        // An export of another type is answered with false and never reaches the locr service.
        return pictures.type == QLatin1String("locr")
            && locr->exportPictures(pictures.login.toUtf8(), pictures.sessionId.toUtf8(), pictures.album,
                                    pictures.files);
    };
    ZelkLabXtci::DemoOrderLab::install(m_orders, orders);

    // The add-on catalogue with its packages.
    ZelkLabAddOns::installDemo(m_services);

    // The services' own pages that the program links to.
    const QList<QPair<QByteArray, QString>> pages = {
        {"/flickr", QStringLiteral("Flickr (Demo)")},
        {"/flickr/help/terms/", QStringLiteral("Nutzungsbedingungen (Demo)")},
        {"/flickr/about/", QStringLiteral("\u00dcber Flickr (Demo)")},
        {"/geonames/", QStringLiteral("GeoNames (Demo)")},
        {"/channels/zelk/", QStringLiteral("locr (Demo)")},
        {"/locr/terms_de.php", QStringLiteral("locr Nutzungsbedingungen (Demo)")},
        {"/morvel/service/redir/fotoservice_mc_anmeldung.htm", QStringLiteral("Mediencenter (Demo)")},
        {"/morvel/service/kundencenter/index_208_book_mediencenter.html", QStringLiteral("Kundencenter (Demo)")},
        {"/morvel-portal/Uebersicht/Willkommen.html", QStringLiteral("Willkommen (Demo)")},
    };
    // One text serves all these pages; only the title differs. Both values go into a single arg
    // call, so a percent sign in the first is not taken for a placeholder.
    for (const auto& page : pages)
        m_services.setRoute(page.first,
                            ZelkLabServices::htmlPage(page.second,
                                                      QStringLiteral("Diese Seite geh\u00f6rt zum Demo-Labor auf diesem "
                                                                     "Computer. Das Demo-Konto: Benutzer \"%1\", "
                                                                     "Passwort \"%2\".")
                                                          .arg(QLatin1String(DemoUser), QLatin1String(DemoPassword))));
    return true;
}

// The path begins with a slash, so the one at the end of the address is removed first. It is added
// as text, because QUrl may rewrite a lone percent sign.
QString ZelkLabDemo::orderServerOption() const
{
    // "%p" stays as it is: the program puts the protocol version there.
    return m_orders.url(QString()).toString(QUrl::StripTrailingSlash) + QStringLiteral("/xtci%p/controller");
}

// The account's name and password stand inside an XML comment, so neither may contain two hyphens
// in a row. The "%1" in the static address is written to the file literally, since the text is
// joined without any arg call.
QByteArray ZelkLabDemo::servicesSettings() const
{
    const QByteArray root = m_services.url(QString()).toString(QUrl::StripTrailingSlash).toUtf8();
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!-- The photo services and the add-on catalogue of the demo lab of this run (zelk-lab):\n"
           "     switched on and answered on this computer. The demo account: user \""
        + QByteArray(DemoUser) + "\", password \"" + QByteArray(DemoPassword)
        + "\". -->\n<config>\n"
          " <useFlickrService>true</useFlickrService>\n"
          " <useLocrService>true</useLocrService>\n"
          " <useQuandisService>true</useQuandisService>\n"
          " <useGeonamesService>true</useGeonamesService>\n"
          " <geonames webservice=\""
        + root + "\" www=\"" + root + "/geonames/\"/>\n <flickr apikey=\"" + labDemoAttribute(m_flickrKey)
        + "\" sharedsecret=\"" + labDemoAttribute(m_flickrSecret) + "\"\n         web=\"" + root + "\" api=\"" + root
        + "\" www=\"" + root + "/flickr\" static=\"" + root + "/farm%1\"/>\n <locr root=\"" + root
        + "\"/>\n <mediacenter store=\"" + root + "\" web=\"" + root + "/morvel\" portal=\"" + root
        + "/morvel-portal\"/>\n <addoncatalogue url=\"" + root + "\"/>\n</config>\n";
}

// QSaveFile writes to a temporary file and replaces the target only on commit. If any step fails,
// the chain stops before that and an earlier settings file stays as it was.
bool ZelkLabDemo::writeServicesSettings(const QString& file) const
{
    QSaveFile settings(file);
    // The permissions are narrowed to the owner before anything is written, because the text holds
    // the Flickr secret and the demo password.
    return settings.open(QIODevice::WriteOnly)
        && settings.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)
        && settings.write(servicesSettings()) >= 0 && settings.commit();
}
