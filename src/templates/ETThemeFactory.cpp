/*
 * Turns the theme files of one folder into a list of ETTheme values and answers look-ups on it.
 * Loading runs from init() through loadThemeList(), which reads one file after another, to
 * readTheme(), which converts a single child of the root; the finished list then replaces
 * myThemes. That list is the shared state, and the methods that touch it hold myMutex while they
 * do. Look-ups walk the list from the front and hand out copies, so a caller keeps nothing that a
 * later reload could invalidate.
 */
#include "ETThemeFactory.h"

#include "ETConfigGeneral.h"
#include "ETEnumRegistry.h"
#include "ETLogInfo.h"
#include "ETPlatformIndependent.h"
#include "ETProductType.h"
#include "ETXMLFileReaders.h"

#include <QDebug>
#include <QDir>
#include <QHash>

#include <utility>

namespace {

// The text of an element, or the value of any other node.
QString nodeText(const QDomNode& node)
{
    // nodeValue() is empty for an element, so its text has to be fetched through text(); bare text
    // nodes have it the other way round.
    return node.isElement() ? node.toElement().text() : node.nodeValue();
}

// "yes", "true", "1" and "no", "false", "0" in any case and spacing; anything
// else gives the default.
bool flag(const QString& text, bool fallback)
{
    const QString value = text.toLower().simplified();
    if (value == QLatin1String("yes") || value == QLatin1String("true") || value == QLatin1String("1"))
        return true;
    if (value == QLatin1String("no") || value == QLatin1String("false") || value == QLatin1String("0"))
        return false;
    // A missing attribute arrives here as an empty string, so absent and unknown words are treated
    // alike.
    return fallback;
}

// A picture named by a theme file, found in the resource folder.
QString resourceFile(const QString& name)
{
    return QDir::isAbsolutePath(name) ? name : ETPlatformIndependent::instance()->resourcePath(name);
}

} // namespace

ETThemeFactory* ETThemeFactory::instance()
{
    // Built by the first call, which therefore also pays for reading the files. Nothing reached
    // from the constructor may call instance(), because re-entering the initialisation of a local
    // static is undefined.
    static ETThemeFactory factory;
    return &factory;
}

ETThemeFactory::ETThemeFactory()
{
    init();
}

ETThemeFactory::~ETThemeFactory()
{
    // The lookup holds a plain pointer to this object. It is withdrawn only if it is still ours,
    // so that another lookup installed later stays in place.
    if (ETThemeLookup::instance() == this)
        ETThemeLookup::install(nullptr);
}

void ETThemeFactory::init()
{
    const QDir folder(themesDirectory());
    logInfo(QStringLiteral("ETThemeFactory::init() directory: %1").arg(folder.absolutePath()));
    // The files are parsed before the lock is taken, so readers wait only for the assignment. A
    // repeated call replaces the whole list, including themes that came in through addTheme().
    const QList<ETTheme> themes = loadThemeList(folder);
    std::scoped_lock lock(myMutex);
    myThemes = themes;
}

QString ETThemeFactory::themesDirectory()
{
    return ETConfigGeneral::instance()->photoFunRootPath() + QStringLiteral("/themes");
}

QList<ETTheme> ETThemeFactory::loadThemeList(const QDir& folder)
{
    QList<ETTheme> themes;
    // Sorting by name makes the order of the themes repeatable. It also decides which of two
    // themes with the same id is found, since loading keeps both and look-ups stop at the first.
    const QFileInfoList files = folder.entryInfoList({QStringLiteral("*.xml"), QStringLiteral("*.XML")}, QDir::Files,
                                                     QDir::Name);
    for (const QFileInfo& file : files) {
        bool parsed = false;
        const QDomElement root = readXmlFile(file, &parsed);
        // A file that does not parse completely is skipped whole: half a
        // theme list would offer themes without their later settings.
        if (!parsed || root.isNull() || root.tagName().toLower() != QLatin1String("themes")) {
            qWarning().noquote() << QStringLiteral("ETThemeFactory::loadThemeList Could not open config file: %2/%1")
                                        .arg(file.absoluteFilePath(), QDir::currentPath());
            continue;
        }
        for (QDomNode node = root.firstChild(); !node.isNull(); node = node.nextSibling())
            themes.append(readTheme(node));
    }
    return themes;
}

ETTheme ETThemeFactory::readTheme(const QDomNode& node)
{
    // For a node that is no element this is a null element. Its attributes read as empty and its
    // children as null, so the code below runs through with the defaults and needs no checks.
    const QDomElement element = node.toElement();
    const auto attribute = [&element](const char* name) { return element.attribute(QLatin1String(name)); };
    const auto child = [&node](const char* name) { return node.firstChildElement(QLatin1String(name)); };
    ETTheme theme;

    const QString id = attribute("id");
    // Themes without an id share this substitute, so a look-up by it finds just the first of them.
    theme.setId(id.isEmpty() ? QStringLiteral("unbekannt") : id, productKindOf(attribute("producttype")));
    QString expiry = attribute("expiry");
    if (expiry.isEmpty())
        expiry = QStringLiteral("197612302359");
    // A missing expiry has become a fixed moment in the past by now. Text that does not fit the
    // twelve-digit pattern gives an invalid QDateTime instead.
    theme.setExpiry(QDateTime::fromString(expiry, QStringLiteral("yyyyMMddHHmm")));
    // Lower-casing means that the picture's file name has to be in lower case wherever the file
    // system tells cases apart.
    const QString thumbnail = attribute("thumbnail").toLower();
    if (!thumbnail.isEmpty())
        theme.setThumbnail(QImage(resourceFile(thumbnail)));
    const QDomElement description = child("description");
    if (!description.isNull())
        theme.setDescription(description.text());

    QList<int> keyAccounts;
    // An entry that is not a number counts as account 0; it is not dropped.
    for (QDomNode account = child("keyaccounts").firstChild(); !account.isNull(); account = account.nextSibling())
        keyAccounts.append(nodeText(account).trimmed().toInt());
    theme.setKeyAccounts(keyAccounts);

    int bindings = 0;
    // The entries are merged bit by bit: if two of them answered 1 and 4, the mask would be 5.
    // "clampcover" is replaced by "clamp" before the registry is asked, and only in exactly this
    // spelling.
    for (QDomNode binding = child("bindings").firstChild(); !binding.isNull(); binding = binding.nextSibling()) {
        QString text = nodeText(binding);
        if (text == QLatin1String("clampcover"))
            text = QStringLiteral("clamp");
        bindings |= ETEnumRegistry::instance()->bindingsFromString(text);
    }
    theme.setBindings(bindings);

    theme.setBackgroundDownloadUrl(QUrl(child("backgrounddownload").text()));
    theme.setBackgroundDownloadCardsUrl(QUrl(child("backgrounddownloadcards").text()));
    theme.setContentDownloadUrl(QUrl(child("contentdownload").text()));
    // Without the element or its attribute the colour is invalid, and it is set all the same.
    const QColor titlePage(child("titlepage").attribute(QStringLiteral("bgcolor")));
    theme.setTitlePageColor(titlePage);

    for (QDomNode logo = child("logos").firstChild(); !logo.isNull(); logo = logo.nextSibling()) {
        const QDomElement entry = logo.toElement();
        // The fallback covers only a missing or empty attribute: width="" gives 1140, while
        // width="abc" gives 0, because toInt() answers 0 on failure.
        const auto number = [&entry](const char* name, int fallback) {
            const QString text = entry.attribute(QLatin1String(name));
            return text.isEmpty() ? fallback : text.toInt();
        };
        ETTheme::Logo value;
        const QString fileName = entry.attribute(QStringLiteral("filename")).toLower();
        if (!fileName.isEmpty())
            value.image = QImage(resourceFile(fileName));
        value.size = QSize(number("width", 1140), number("height", 160));
        theme.setLogo(ETProductType(entry.attribute(QStringLiteral("booktype")).toUpper()).id(), value);
    }

    const QDomElement spine = child("spinetext");
    theme.setUseSpineText(flag(spine.attribute(QStringLiteral("use")), false));
    const QDomElement content = child("content");
    theme.setMovable(flag(content.attribute(QStringLiteral("movable")), false));
    theme.setNoCoverAtStartup(flag(content.attribute(QStringLiteral("noCoverAtStartup")), false));
    // The one switch here that is on by default: a theme without a "content" element gets normal
    // backgrounds, but no custom ones.
    theme.setNormalBackgrounds(flag(content.attribute(QStringLiteral("normalBackgrounds")), true));
    theme.setCustomBackgrounds(flag(content.attribute(QStringLiteral("customBackgrounds")), false));

    for (QDomNode entry = child("contentdownloadlist").firstChild(); !entry.isNull(); entry = entry.nextSibling()) {
        // These addresses belong to a single product type each, beside the general content address
        // set further up.
        const ETProductType type(entry.toElement().attribute(QStringLiteral("product")).toUpper());
        theme.setContentDownloadUrl(type, QUrl(nodeText(entry)));
    }

    const QDomElement categories = child("defaultcategories");
    const std::pair<const char*, int> kinds[] = {
        {"background", ETTheme::ChooserBackground}, {"clipart", ETTheme::ChooserClipart},
        {"fading", ETTheme::ChooserFading},         {"content", ETTheme::ChooserContent},
        {"frame", ETTheme::ChooserFrame},           {"layout", ETTheme::ChooserLayout}};
    // Each chooser is set even if its attribute is missing; its category is then made from an
    // empty string.
    for (const auto& [name, kind] : kinds)
        theme.setDefaultCategory(kind, ETThematicCategory(categories.attribute(QLatin1String(name))));
    return theme;
}

int ETThemeFactory::productKindOf(const QString& word)
{
    // Each value is a single bit of its own, so kinds can be combined in a mask; a new one needs
    // an unused bit. The keys are in capitals to match the upper-cased word: "product_gift" gives
    // 2.
    static const QHash<QString, int> kinds = {
        {QStringLiteral("PRODUCT_FOTO"), 1},     {QStringLiteral("PRODUCT_GIFT"), 2},
        {QStringLiteral("PRODUCT_CALENDAR"), 4}, {QStringLiteral("PRODUCT_FOTOBOOK"), 8},
        {QStringLiteral("PRODUCT_COUPON"), 16},  {QStringLiteral("PRODUCT_POSTER"), 32},
        {QStringLiteral("PRODUCT_CANVAS"), 256}};
    return kinds.value(word.toUpper(), 0);
}

ETTheme ETThemeFactory::themeById(const QString& id) const
{
    std::scoped_lock lock(myMutex);
    // Ids are compared exactly, including case. Calling hasTheme() first does not guarantee a hit
    // here, because each call takes the lock for itself and the list may change in between.
    for (const ETTheme& theme : myThemes) {
        if (theme.id() == id)
            return theme;
    }
    return ETTheme();
}

bool ETThemeFactory::hasTheme(const QString& id) const
{
    std::scoped_lock lock(myMutex);
    for (const ETTheme& theme : myThemes) {
        if (theme.id() == id)
            return true;
    }
    return false;
}

QStringList ETThemeFactory::themeIds() const
{
    std::scoped_lock lock(myMutex);
    QStringList ids;
    for (const ETTheme& theme : myThemes)
        ids << theme.id();
    return ids;
}

QStringList ETThemeFactory::themeDescriptions() const
{
    std::scoped_lock lock(myMutex);
    // The order is that of themeIds(), but the two lists match index by index only if nothing
    // changes between the calls; themes() collects both values under one lock.
    QStringList descriptions;
    for (const ETTheme& theme : myThemes)
        descriptions << theme.description();
    return descriptions;
}

QList<ETThemeLookup::Theme> ETThemeFactory::themes() const
{
    std::scoped_lock lock(myMutex);
    QList<ETThemeLookup::Theme> result;
    for (const ETTheme& theme : myThemes)
        result.append({theme.id(), theme.description()});
    return result;
}

void ETThemeFactory::addTheme(const ETTheme& theme)
{
    std::scoped_lock lock(myMutex);
    // A replaced theme keeps its place in the list, so the order seen by themeIds() does not
    // change.
    for (ETTheme& known : myThemes) {
        if (known.id() == theme.id()) {
            known = theme;
            return;
        }
    }
    myThemes.append(theme);
}

void ETThemeFactory::removeAllThemes()
{
    std::scoped_lock lock(myMutex);
    myThemes.clear();
}
