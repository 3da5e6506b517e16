/*
 * Answers the program's questions about its edition from the XML tree that ETXMLConfig reads from
 * "default.xml". Many getters read that tree at each call and carry their own fallback value.
 * Others return members: some are filled at construction, some hold command-line values, and some
 * are filled by their first getter call, where an empty string means "not read yet". A reload
 * clears three of these members and lays the services file, if one is set, over the new tree.
 */
#include "ETApplicationConfig.h"

#include "ETKeyAccountTexts.h"
#include "ETLogInfo.h"
#include "ETPlatformIndependent.h"
#include "ETProductType.h"
#include "ETXMLFileReaders.h"

#include <QCoreApplication>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace {

// The country numbers that the editions' "default.xml" files carry: the
// country codes of the toolkit the editions were first written for. The
// toolkit renumbered its territories since, so the numbers are mapped here
// and compared by enum, never by number.
struct CountryCode
{
    int code;
    QLocale::Territory territory;
};

constexpr CountryCode kCountryCodes[] = {
    {13, QLocale::Australia},      {14, QLocale::Austria},
    {21, QLocale::Belgium},        {38, QLocale::Canada},
    {54, QLocale::Croatia},        {57, QLocale::CzechRepublic},
    {58, QLocale::Denmark},        {73, QLocale::Finland},
    {74, QLocale::France},         {82, QLocale::Germany},
    {85, QLocale::Greece},         {98, QLocale::Hungary},
    {104, QLocale::Ireland},       {106, QLocale::Italy},
    {123, QLocale::Liechtenstein}, {125, QLocale::Luxembourg},
    {151, QLocale::Netherlands},   {154, QLocale::NewZealand},
    {161, QLocale::Norway},        {172, QLocale::Poland},
    {173, QLocale::Portugal},      {177, QLocale::Romania},
    {191, QLocale::Slovakia},      {192, QLocale::Slovenia},
    {197, QLocale::Spain},         {205, QLocale::Sweden},
    {206, QLocale::Switzerland},   {217, QLocale::Turkey},
    {224, QLocale::UnitedKingdom}, {225, QLocale::UnitedStates},
    // The British edition's own code (the old toolkit's Anguilla, which no
    // edition ever meant): dates and numbers as in the United Kingdom.
    {7, QLocale::UnitedKingdom},
};

// Reverse lookup, used for a log text only. The first match wins: the United Kingdom stands in the
// table under 224 and 7 and gives 224, because that entry comes first. A territory outside the
// table gives 0.
int countryCodeForTerritory(QLocale::Territory territory)
{
    for (const CountryCode& entry : kCountryCodes) {
        if (entry.territory == territory)
            return entry.code;
    }
    return 0;
}

// The edition's own code of the British edition.
constexpr int kGreatBritainCode = 7;

} // namespace

// The object is created at the first call and never deleted, so pointers to it stay valid until
// the process ends. That first call also changes the process's default locale, since the
// constructor ends in setLocale().
ETApplicationConfig* ETApplicationConfig::instance()
{
    static ETApplicationConfig* config = new ETApplicationConfig();
    return config;
}

ETApplicationConfig::ETApplicationConfig()
    : ETXMLConfig(QStringLiteral("default.xml"), true)
{
    // These members are read once, here. load() does not touch them, so a client id set later on
    // the command line survives a reload, and the locale stays as it was even if the file then
    // names another language.
    m_exifOrientation = getBoolAttribute(QStringLiteral("exifOrientation"), QStringLiteral("enabled"), true);
    m_clientID = getAttribute(QStringLiteral("client"), QStringLiteral("id_mac"), QStringLiteral("37"));
    m_locale = QLocale::system();
    setLocale(buildLocale(getText(QStringLiteral("language")), getText(QStringLiteral("country"))));
}

void ETApplicationConfig::load()
{
    // Emptied members make the next protocol() and programName() call read the new tree. server()
    // has no such fallback: after a reload it is empty until setServer() is called again.
    m_protocol.clear();
    m_server.clear();
    m_programName.clear();
    ETXMLConfig::load();
    // This comes after the reading, since the elements are replaced in the tree just built. The
    // result is not needed here: if the file cannot be read, a warning is logged, the values of
    // "default.xml" stay, and the file name is kept for the next reload.
    if (!m_servicesFile.isEmpty())
        applyServicesFile();
}

const QStringList& ETApplicationConfig::serviceElementNames()
{
    static const QStringList names{QStringLiteral("useFlickrService"), QStringLiteral("useLocrService"),
                                   QStringLiteral("useQuandisService"), QStringLiteral("useGeonamesService"),
                                   QStringLiteral("geonames"),          QStringLiteral("flickr"),
                                   QStringLiteral("locr"),              QStringLiteral("mediacenter"),
                                   QStringLiteral("addoncatalogue")};
    return names;
}

bool ETApplicationConfig::setServicesFile(const QString& file)
{
    // The name is stored first because applyServicesFile() reads it from the member. If that fails
    // it is dropped again, so later reloads do not try the file. An empty name returns early and
    // leaves elements already taken in the tree until load() builds a new one.
    m_servicesFile = file;
    if (file.isEmpty())
        return true;
    if (applyServicesFile())
        return true;
    m_servicesFile.clear();
    return false;
}

bool ETApplicationConfig::applyServicesFile()
{
    bool parsed = false;
    const QDomElement services = readXmlFile(QFileInfo(m_servicesFile), &parsed);
    if (!parsed || services.isNull()) {
        qWarning().noquote() << QStringLiteral("ETApplicationConfig: the services file %1 cannot be read")
                                    .arg(QDir::toNativeSeparators(m_servicesFile));
        return false;
    }
    QDomElement root = rootElement();
    if (root.isNull())
        return false;
    QDomDocument document = root.ownerDocument();
    QStringList taken;
    for (QDomElement element = services.firstChildElement(); !element.isNull(); element = element.nextSiblingElement()) {
        const QString name = element.tagName();
        if (!serviceElementNames().contains(name)) {
            qWarning().noquote() << QStringLiteral("ETApplicationConfig: the services file may not set \"%1\"").arg(name);
            continue;
        }
        // A node belongs to the document that created it, so the element is first copied, with its
        // whole subtree, into the configuration's document. The copy also leaves the services tree
        // unchanged while the loop walks along its siblings.
        const QDomNode copy = document.importNode(element, true);
        // Looked up anew for each element: if the services file names "flickr" twice, the second
        // finds the copy of the first and replaces it, so the last one counts. An element that
        // "default.xml" lacks is appended.
        const QDomElement old = root.firstChildElement(name);
        if (old.isNull())
            root.appendChild(copy);
        else
            root.replaceChild(copy, old);
        taken << name;
    }
    logInfo(QStringLiteral("ETApplicationConfig: online services from %1 (%2)")
                .arg(QDir::toNativeSeparators(m_servicesFile), taken.join(QStringLiteral(", "))));
    return true;
}

// A code occurs once in the table, but a territory may occur twice: 7 and 224 both give the United
// Kingdom. buildLocale() relies on AnyTerritory for an unknown code to reach its fallback.
QLocale::Territory ETApplicationConfig::territoryForCountryCode(int code)
{
    for (const CountryCode& entry : kCountryCodes) {
        if (entry.code == code)
            return entry.territory;
    }
    return QLocale::AnyTerritory;
}

QLocale ETApplicationConfig::buildLocale(const QString& language, const QString& country)
{
    // A full locale name such as "de_AT" is taken as it stands, and the country is ignored.
    if (language.contains(QLatin1Char('_')))
        return QLocale(language);
    bool isNumber = false;
    const int code = country.toInt(&isNumber, 10);
    // Without a usable number the language doubles as the country: "de" gives "de_DE".
    if (country.isEmpty() || !isNumber)
        return QLocale(language.toLower() + QLatin1Char('_') + language.toUpper());

    const QLocale::Language lang = QLocale(language.toLower()).language();
    const QLocale::Territory wanted = territoryForCountryCode(code);
    QLocale result(lang, wanted);
    // QLocale replaces a pair it has no data for by one with another territory, so comparing the
    // territory shows whether the wish was met. "de" with 14 gives German in Austria at once. With
    // the unknown code 999 the wish is AnyTerritory, the result names a real country, the two
    // differ, and the system's territory is tried: on a Swiss system that gives German in
    // Switzerland.
    if (result.territory() != wanted) {
        qWarning().noquote() << QStringLiteral(
                                    "ETApplicationConfig: keine passende Kombination gefunden für Language=%1, "
                                    "Country=%2 code=%3")
                                    .arg(QLocale::languageToString(lang), QLocale::territoryToString(wanted), country);
        const QLocale::Territory systemTerritory = QLocale::system().territory();
        result = QLocale(lang, systemTerritory);
        if (result.territory() != systemTerritory) {
            qWarning().noquote() << QStringLiteral(
                                        "ETApplicationConfig: auch keine passende Kombination gefunden für "
                                        "Language=%1, Country=%2 code=%3")
                                        .arg(QLocale::languageToString(lang),
                                             QLocale::territoryToString(systemTerritory))
                                        .arg(countryCodeForTerritory(systemTerritory));
        }
    }
    return result;
}

void ETApplicationConfig::setProtocol(const QString& protocol)
{
    m_protocol = protocol;
}

void ETApplicationConfig::setServer(const QString& server)
{
    m_server = server;
}

void ETApplicationConfig::setProgramName(const QString& name)
{
    m_programName = name;
}

void ETApplicationConfig::setClientID(const QString& id)
{
    m_clientID = id;
}

void ETApplicationConfig::setKeyAccountName(const QString& name)
{
    m_keyAccountName = name;
}

void ETApplicationConfig::setPrintResolution(int dpi)
{
    m_printResolution = dpi > 0 ? dpi : 300;
}

void ETApplicationConfig::setValidateServerCertificate(bool validate)
{
    m_validateServerCertificate = validate;
}

QString ETApplicationConfig::cachedText(QString& field, const QString& tag)
{
    // Reads the file only while the field is empty, so a value from a setter wins and a text once
    // read is kept. An empty text is looked up again at each call. The getters that use this are
    // not const because they fill the member.
    if (field.isEmpty())
        field = getText(tag);
    return field;
}

QString ETApplicationConfig::protocol()
{
    if (m_protocol.isEmpty())
        m_protocol = getText(QStringLiteral("protocol"), QStringLiteral("2.1"));
    return m_protocol;
}

QString ETApplicationConfig::server() const
{
    return m_server;
}

QString ETApplicationConfig::programName()
{
    if (m_programName.isEmpty()) {
        // The file's text is the key for the translation, in the context "ETTranslate"; without a
        // translation it comes back unchanged. The bytes stay in a named variable because
        // translate() gets a plain pointer into them. The result is cached in the language of the
        // first call, and a name from setProgramName() is not translated.
        const QByteArray source = getText(QStringLiteral("programname")).toUtf8();
        m_programName = QCoreApplication::translate("ETTranslate", source.constData());
    }
    return m_programName;
}

QString ETApplicationConfig::keyAccountName()
{
    return cachedText(m_keyAccountName, QStringLiteral("keyaccountname"));
}

QString ETApplicationConfig::supportMail()
{
    return cachedText(m_supportMail, QStringLiteral("supportmail"));
}

QString ETApplicationConfig::supportMailPhotoBook()
{
    return cachedText(m_supportMailPhotoBook, QStringLiteral("supportmail-photobook"));
}

QString ETApplicationConfig::supportMailPhotos()
{
    return cachedText(m_supportMailPhotos, QStringLiteral("supportmail-photos"));
}

QString ETApplicationConfig::clientID() const
{
    return m_clientID;
}

QString ETApplicationConfig::windowTitle() const
{
    return getText(QStringLiteral("windowtitle"));
}

bool ETApplicationConfig::checkCertificates() const
{
    return m_validateServerCertificate;
}

int ETApplicationConfig::printResolution(int productTypeId) const
{
    // Checked before the configured value, so these types ignore the command line: after
    // setPrintResolution(600), type 40 gives 300 and type 42 gives 600.
    if (productTypeId >= 39 && productTypeId <= 41)
        return 300;
    return m_printResolution;
}

int ETApplicationConfig::printResolution(const ETProductType& type) const
{
    return printResolution(type.id());
}

bool ETApplicationConfig::exifOrientation() const
{
    return m_exifOrientation;
}

QLocale ETApplicationConfig::locale() const
{
    return m_locale;
}

void ETApplicationConfig::setLocale(const QLocale& locale)
{
    m_locale = locale;
    // Locale objects built without arguments from now on use this locale, which also reaches code
    // that does not ask this class; those that exist already keep theirs.
    QLocale::setDefault(locale);
    qCDebug(zelkLog).noquote() << QStringLiteral("ETApplicationConfig::setLocale setting locale %1").arg(locale.name());
}

QString ETApplicationConfig::language() const
{
    return getText(QStringLiteral("language"), QStringLiteral("de")).toLower();
}

int ETApplicationConfig::country() const
{
    return getText(QStringLiteral("country"), QStringLiteral("0")).toInt(nullptr, 10);
}

bool ETApplicationConfig::isGreatBritain() const
{
    // Compares the edition's number, not the territory: code 224 also formats as in the United
    // Kingdom but is not the British edition.
    return country() == kGreatBritainCode;
}

QString ETApplicationConfig::currency() const
{
    return getText(QStringLiteral("currency"), QStringLiteral("EUR"));
}

QString ETApplicationConfig::affiliateID() const
{
    const QString path = ETPlatformIndependent::instance()->resourcePath(QStringLiteral("services.xml"), false);
    const QString absolutePath = QFileInfo(path).absoluteFilePath();
    QString id;
    // Kept apart from the id, so an entry with an empty text counts as found and ends the search
    // without the warning.
    bool found = false;
    QFile file(path);
    QDomDocument document;
    // Read by its size: a read allocates what it is asked for, and the
    // limit's 64 MiB at every session request cost more than the request.
    if (file.open(QIODevice::ReadOnly) && file.size() <= kXmlMaximumFileSize
        && setXmlContentWithinLimits(document, file.readAll())) {
        // The tag is searched at any depth, and the first "service" with the name "d" wins. The
        // file is read again at each call, as nothing is cached. A file that cannot be opened, is
        // too large or is malformed ends in the same warning and an empty id.
        const QDomNodeList services = document.elementsByTagName(QStringLiteral("service"));
        for (int i = 0; i < services.count(); ++i) {
            const QDomElement service = services.at(i).toElement();
            if (service.attribute(QStringLiteral("name")) == QLatin1String("d")) {
                id = service.text();
                found = true;
                break;
            }
        }
    }
    if (!found) {
        qWarning().noquote()
            << QStringLiteral("ETApplicationConfig::affiliateID() no affiliate id found in file services.xml file: %1")
                   .arg(absolutePath);
    } else {
        qCDebug(zelkLog).noquote()
            << QStringLiteral("ETApplicationConfig::affiliateID() affiliate id %1 found in file services.xml file: %2")
                   .arg(id, absolutePath);
    }
    return id;
}

int ETApplicationConfig::orderWays() const
{
    // Folded to lower case, so "CD" counts as "cd". Any other word, "both" included, gives 2.
    const QString ways = getText(QStringLiteral("orderways"), QStringLiteral("both")).toLower();
    if (ways == QLatin1String("cd"))
        return 0;
    if (ways == QLatin1String("net"))
        return 1;
    return 2;
}

int ETApplicationConfig::outlets() const
{
    const QString outlets = getText(QStringLiteral("outlets"), QStringLiteral("many"));
    if (outlets == QLatin1String("one"))
        return 1;
    if (outlets == QLatin1String("few"))
        return 2;
    return 3;
}

QString ETApplicationConfig::orderCDValue(const QString& name, const QString& defaultValue) const
{
    // A null node has no children, so an absent "ordercd" needs no check of its own and ends in
    // the default value. A child that is present but empty also gives the default, unless the
    // default itself is empty.
    const QDomNode orderCD = namedElement(QStringLiteral("ordercd"));
    const QDomElement child = orderCD.firstChildElement(name);
    if (child.isNull())
        return defaultValue;
    const QString text = child.text();
    if (text.isEmpty() && !defaultValue.isEmpty())
        return defaultValue;
    return text;
}

QString ETApplicationConfig::orderCDVolumeName() const
{
    return orderCDValue(QStringLiteral("volumename"), QStringLiteral("Order CD"));
}

QString ETApplicationConfig::orderCDApplication() const
{
    return orderCDValue(QStringLiteral("application"), QStringLiteral("Zelk Offline Client"));
}

QString ETApplicationConfig::orderCDPublisher() const
{
    return orderCDValue(QStringLiteral("publisher"), QStringLiteral("Zelk Digital"));
}

QString ETApplicationConfig::orderCDImageName(const QString& platform) const
{
    if (platform == QLatin1String("windows") || platform == QLatin1String("linux"))
        return orderCDValue(QStringLiteral("isoimage"), ETKeyAccountTexts::instance()->isoFileName());
    return orderCDValue(QStringLiteral("dmgimage"), QStringLiteral("order.dmg"));
}

QString ETApplicationConfig::orderCDImageName() const
{
    return orderCDImageName(ETPlatformIndependent::platformWord());
}

QList<int> ETApplicationConfig::paperTypes() const
{
    QList<int> types;
    const QDomNode paperTypes = namedElement(QStringLiteral("papertypes"));
    for (QDomElement child = paperTypes.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        // The children count by their "type", whatever their tag name is. A type that is absent or
        // not a number converts to 0 and is dropped. The order of the file is kept, duplicates
        // included, and if nothing is left the list holds type 1, so callers get at least one
        // entry.
        const int type = child.attribute(QStringLiteral("type")).toInt(nullptr, 10);
        const QString enabledText =
            child.hasAttribute(QStringLiteral("enabled")) ? child.attribute(QStringLiteral("enabled")) : QString();
        if (type != 0 && toBool(enabledText, true))
            types << type;
    }
    if (types.isEmpty())
        types << 1;
    return types;
}

bool ETApplicationConfig::hidePricesForCDOrders() const
{
    return getBoolAttribute(QStringLiteral("hidepricesforcdorders"), QStringLiteral("enabled"), true);
}

bool ETApplicationConfig::allowFormBasedPaymentRetry() const
{
    return getBoolAttribute(QStringLiteral("allowFormBasedPaymentRetry"), QStringLiteral("enabled"), true);
}

bool ETApplicationConfig::bankAccountOwnerHasToBeCustomer() const
{
    return getBoolAttribute(QStringLiteral("bankaccountOwnerHasToBeCustomer"), QStringLiteral("enabled"), false);
}

bool ETApplicationConfig::enableCoupons() const
{
    return getBoolAttribute(QStringLiteral("order"), QStringLiteral("enableCoupons"), true);
}

QString ETApplicationConfig::acceptNewsLetterURL() const
{
    return getAttribute(QStringLiteral("acceptNewsLetter"), QStringLiteral("url"));
}

bool ETApplicationConfig::acceptNewsLetter() const
{
    return getBoolAttribute(QStringLiteral("acceptNewsLetter"), QStringLiteral("on"), false);
}

bool ETApplicationConfig::offerNewsLetter() const
{
    return getBoolAttribute(QStringLiteral("offerNewsLetter"), QStringLiteral("on"), true);
}

int ETApplicationConfig::defaultImageSize() const
{
    return getText(QStringLiteral("defaultImageSize"), QStringLiteral("9011")).toInt(nullptr, 10);
}

int ETApplicationConfig::defaultImageSizePremium() const
{
    return getText(QStringLiteral("defaultImageSizePremium"), QStringLiteral("9397")).toInt(nullptr, 10);
}

QList<int> ETApplicationConfig::keyAccountNumbersByType() const
{
    static const char* const kTypes[] = {"foto", "fun", "printfun", "poster", "book", "card", "premiumfoto", "canvas"};
    QList<int> numbers;
    // Each word adds exactly one number, so the position tells the type and the list has eight
    // entries. If only "fun" is set, with the text 12, the result is 0, 12, 0, 0, 0, 0, 0, 0. A
    // text that is not a number also gives 0.
    for (const char* type : kTypes) {
        const QDomNode child = findChildByAttribute(rootElement(), QStringLiteral("type"), QLatin1String(type));
        numbers << (child.isNull() ? 0 : child.toElement().text().toInt(nullptr, 10));
    }
    return numbers;
}

bool ETApplicationConfig::exactTrue(const QString& tag) const
{
    // Only the exact word "true" switches a service on; "TRUE", "1" and an absent element leave it
    // off. The value is read at each call, so a services file takes effect at once.
    return getText(tag, QStringLiteral("false")) == QLatin1String("true");
}

bool ETApplicationConfig::useFlickrService() const
{
    return exactTrue(QStringLiteral("useFlickrService"));
}

bool ETApplicationConfig::useLocrService() const
{
    return exactTrue(QStringLiteral("useLocrService"));
}

bool ETApplicationConfig::useQuandisService() const
{
    return exactTrue(QStringLiteral("useQuandisService"));
}

bool ETApplicationConfig::useGeonamesService() const
{
    return exactTrue(QStringLiteral("useGeonamesService"));
}

bool ETApplicationConfig::useDockWindowForTwoLinePolitics() const
{
    return getBoolAttribute(QStringLiteral("twoLinePolitics"), QStringLiteral("useDockWindow"), true);
}

bool ETApplicationConfig::webAlbumEnabled() const
{
    return getBoolAttribute(QStringLiteral("webalbum"), QStringLiteral("enabled"), true);
}

bool ETApplicationConfig::webAlbumDefault() const
{
    return getBoolAttribute(QStringLiteral("webalbum"), QStringLiteral("default"), false);
}

bool ETApplicationConfig::warnTiger() const
{
    return getBoolAttribute(QStringLiteral("mac"), QStringLiteral("warn_tiger"), true);
}

int ETApplicationConfig::fotoModeEnterDialogDefault() const
{
    return getIntAttribute(QStringLiteral("fotoModeEnterDialog"), QStringLiteral("default"), 0);
}

bool ETApplicationConfig::showFotoModeEnterDialog() const
{
    return getBoolAttribute(QStringLiteral("fotoModeEnterDialog"), QStringLiteral("show"), true);
}

bool ETApplicationConfig::abkDefault() const
{
    return getBoolAttribute(QStringLiteral("abk"), QStringLiteral("on"), true);
}

bool ETApplicationConfig::helpLinesDefault() const
{
    return getBoolAttribute(QStringLiteral("helplines"), QStringLiteral("on"), false);
}

bool ETApplicationConfig::imageDVDEnabled() const
{
    return getBoolAttribute(QStringLiteral("imageordering"), QStringLiteral("imagedvd"), true);
}

QString ETApplicationConfig::imageDVDURL() const
{
    // No built-in address: an edition that shows the DVD information names it.
    return getAttribute(QStringLiteral("imageordering"), QStringLiteral("imagedvdurl"));
}

QString ETApplicationConfig::addOnCatalogueURL() const
{
    return getAttribute(QStringLiteral("addoncatalogue"), QStringLiteral("url"));
}

QString ETApplicationConfig::labDomain() const
{
    return getText(QStringLiteral("labdomain")).trimmed();
}

QStringList ETApplicationConfig::probeAddresses() const
{
    QStringList addresses;
    for (const QString& address : getChildTexts(QStringLiteral("probeaddresses"))) {
        if (!address.trimmed().isEmpty())
            addresses << address.trimmed();
    }
    return addresses;
}

bool ETApplicationConfig::croppingEnabled() const
{
    return getBoolAttribute(QStringLiteral("imageordering"), QStringLiteral("cropping"), true);
}

int ETApplicationConfig::defaultCropping() const
{
    const QString cropping =
        getAttribute(QStringLiteral("imageordering"), QStringLiteral("defaultCropping"), QStringLiteral("normal"));
    return cropping == QLatin1String("2:3") ? 2 : 1;
}

bool ETApplicationConfig::premiumIndexTitle() const
{
    return getBoolAttribute(QStringLiteral("premiumIndexTitle"), QStringLiteral("enabled"), true);
}

bool ETApplicationConfig::productLineEnabled(int group) const
{
    // The line switch and the brand share one attribute, so turning off the brand of a group also
    // turns its line off here.
    return isGroupBranded(group);
}

bool ETApplicationConfig::isGroupBranded(int group) const
{
    QString element;
    // The argument is one flag, not a combination: 1 and 2 have elements, but 3 matches no case
    // and gives true.
    switch (group) {
    case 1: element = QStringLiteral("zelkPremiumFotos"); break;
    case 128: element = QStringLiteral("zelkBudgetFotos"); break;
    case 2: element = QStringLiteral("zelkGifts"); break;
    case 256: element = QStringLiteral("zelkCanvas"); break;
    case 4: element = QStringLiteral("zelkCalendar"); break;
    case 8: element = QStringLiteral("zelkFotobook"); break;
    case 32: element = QStringLiteral("zelkPoster"); break;
    case 16: element = QStringLiteral("zelkCoupon"); break;
    default: return true;
    }
    return getBoolAttribute(element, QStringLiteral("enabled"), true);
}

bool ETApplicationConfig::showTipOfTheDay() const
{
    return getBoolAttribute(QStringLiteral("showTipOfTheDay"), QStringLiteral("enabled"), true);
}

bool ETApplicationConfig::forcePriceUpdate() const
{
    return getBoolAttribute(QStringLiteral("update"), QStringLiteral("forcepriceupdate"), false);
}

bool ETApplicationConfig::forceUpdate() const
{
    return getBoolAttribute(QStringLiteral("update"), QStringLiteral("force"), false);
}

bool ETApplicationConfig::hunspellEnabled() const
{
    // The switch is tested first, so the folder is searched only when it is on. A folder without
    // dictionaries gives false even then.
    return getBoolAttribute(QStringLiteral("hunspell"), QStringLiteral("enabled"), true) && !dictionaries().isEmpty();
}

QStringList ETApplicationConfig::dictionaries() const
{
    // Listed anew at each call and sorted by name. Only the last suffix is cut: "de_DE.dic" gives
    // "de_DE", and "de.DE.dic" gives "de.DE".
    const QString folder = ETPlatformIndependent::instance()->resourcePath(QStringLiteral("international/"), false);
    const QStringList files =
        QDir(folder).entryList(QStringList{QStringLiteral("*.dic")}, QDir::Files, QDir::Name);
    QStringList names;
    for (const QString& file : files)
        names << QFileInfo(file).completeBaseName();
    return names;
}
