/*
 * Answers display questions from tables that are filled once, when the single object is created.
 * The fill methods put in the built-in texts, and readDataFile() then adds the texts of the
 * edition's XML file, passing them through the same translation context. The public methods are
 * plain lookups that differ in what they answer for an unknown key: number tables give their
 * default text, start-screen and frame lookups give the key back, and decoration groups give an
 * empty string. Because the texts are translated while the tables are filled, the translator has
 * to be installed before the first call of instance().
 */
#include "ETHumanReadable.h"

#include "ETApplicationConfig.h"
#include "ETKeyAccountManager.h"
#include "ETPlatformIndependent.h"
#include "ETXMLFileReaders.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFileInfo>

namespace {

// A text of the edition's data file, through the translation of the class.
QString translated(const QString& text)
{
    // translate() takes a pointer to the bytes, so the UTF-8 copy is held in a named variable that
    // outlives the call. When no translation exists, the source text itself comes back.
    const QByteArray source = text.toUtf8();
    return QCoreApplication::translate("ETHumanReadable", source.constData());
}

} // namespace

// The reverse of text(), done as a linear scan with an exact, case-sensitive comparison. The
// tables hold translated texts, so the caller has to pass the text in the language in which the
// table was filled. Untranslated, "Hardcover" gives 2, while "Hardcover, Fotopapier" matches only
// its own entry and gives 2048.
int ETHumanReadable::NumberTable::key(const QString& text) const
{
    // Keys ascending: the smallest key with that text wins.
    for (auto entry = texts.cbegin(); entry != texts.cend(); ++entry) {
        if (entry.value() == text)
            return entry.key();
    }
    // Reached for an unknown text, and also for a default text that is not an entry of the table:
    // "unbekannter Bindungstyp" leads back to 0.
    return defaultKey;
}

ETHumanReadable* ETHumanReadable::instance()
{
    // The language makes the initialisation of a local static run once, even when several threads
    // arrive together. The object is held by a pointer and not deleted here, so it stays usable
    // while other static objects are destroyed at exit.
    static ETHumanReadable* const texts = new ETHumanReadable();
    return texts;
}

// The start-screen texts have to be filled before the data file is read: both write to one hash,
// and a later insert replaces an earlier one, so an article of the file wins over a built-in text
// with the same key. Nothing called from here may call instance(), because the static there is
// still being initialised.
ETHumanReadable::ETHumanReadable()
{
    fillBindingNames();
    fillBindingDescriptions();
    fillCalendarCellTypeNames();
    fillCalendarLayoutNames();
    fillProductGroupHeadings();
    fillStartScreenTexts();
    readDataFile();
    fillDecoGroupNames();
}

// Each key is a single bit, but the lookup compares the whole number. A combination such as 3
// therefore finds neither 1 nor 2 and gets the default text. The order of the inserts does not
// matter, as the map sorts by key.
void ETHumanReadable::fillBindingNames()
{
    QMap<int, QString>& t = myBindingNames.texts;
    t.insert(1, tr("Leinencover"));
    t.insert(4, tr("Softcover"));
    t.insert(2, tr("Hardcover"));
    t.insert(256, tr("Heft"));
    t.insert(8, tr("Klarsichtfolie"));
    t.insert(16, tr("Kalender einseitig"));
    t.insert(32, tr("Kalender doppelseitig"));
    t.insert(64, tr("1-Seiten-Kalender"));
    t.insert(512, tr("Premiumleinen"));
    t.insert(1024, tr("Kunstleder"));
    t.insert(2048, tr("Hardcover, Fotopapier"));
    myBindingNames.defaultKey = 0;
    myBindingNames.defaultText = tr("unbekannter Bindungstyp");
}

// The keys are the binding numbers of fillBindingNames(). Adjacent literals form one string, and
// that whole string is the key of the translation: changing a word or a "\n" here loses the
// translation until the translation files follow.
void ETHumanReadable::fillBindingDescriptions()
{
    QMap<int, QString>& t = myBindingDescriptions.texts;
    t.insert(1, tr("Hochwertiger Leineneinband mit Klemmbindung – Das Cover trägt ein Foto und einen Titel Ihrer "
                   "Wahl."));
    t.insert(4, tr("Individuell gestaltbarer elastischer Einband mit Klebebindung.\nDas Cover ist vollständig "
                   "gestaltbar."));
    t.insert(2, tr("Stabiler und individuell gestaltbarer Festeinband mit Klebebindung.\nDas Cover ist "
                   "vollständig gestaltbar."));
    t.insert(8, tr("Die Ringbindung wird durch eine Klarsichtfolie abgeschlossen,\ndurch die man auf die erste "
                   "Seite des Booklets sehen kann."));
    t.insert(16, tr("Einseitig bedruckte Kalender eignen sich besonders zum Aufhängen,\nda die leere Seite zur "
                    "Wand zeigt, und daher nicht gesehen werden kann."));
    t.insert(32, tr("Doppelseitig bedruckte Kalender eignen sich besonders zum auf-den-Tisch-Legen."));
    t.insert(64, tr("Ein großformatiger Einseitig bedruckter Jahreskalender gibt Übersicht über das gesamte "
                    "Kalenderjahr.\nAlles auf einen Blick."));
    t.insert(512, tr("Der hochwertige Premiumleinen-Einband ist in verschiedenen Farben erhältlich.\nDas Cover "
                     "kann nicht gestaltet werden."));
    t.insert(1024, tr("Der hochwertige Kunstleder-Einband ist in verschiedenen Farben erhältlich.\nDas Cover "
                      "kann nicht gestaltet werden."));
    t.insert(256, tr("Individuell gestaltbarer flexibler Einband mit Rückstichbindung."));
    myBindingDescriptions.defaultKey = 0;
    myBindingDescriptions.defaultText = tr("unbekannter Bindungstyp");
}

// The numbers run from 1 to 16 without a gap; 0 and everything above 16 get the default text.
void ETHumanReadable::fillCalendarCellTypeNames()
{
    QMap<int, QString>& t = myCalendarCellTypeNames.texts;
    t.insert(1, tr("Titel"));
    t.insert(2, tr("Datum Mo-Fr"));
    t.insert(3, tr("Datum Sa"));
    t.insert(4, tr("Datum So"));
    t.insert(5, tr("Feiertage"));
    t.insert(6, tr("Kommentare"));
    t.insert(7, tr("Leere Zellen"));
    t.insert(8, tr("Weitere Informationen"));
    t.insert(9, tr("Wochentag Mo-Fr"));
    t.insert(10, tr("Wochentag Sa"));
    t.insert(11, tr("Wochentag So"));
    t.insert(12, tr("Leere Kopfzeile"));
    t.insert(13, tr("Wochentagsanzeige"));
    t.insert(14, tr("Kalenderwoche"));
    t.insert(15, tr("Monatsname"));
    t.insert(16, tr("Jahrname"));
    myCalendarCellTypeNames.defaultKey = 0;
    myCalendarCellTypeNames.defaultText = tr("unbekannter Zellentyp");
}

// Here 0 is a real entry, and the default text is the same word. The name alone therefore cannot
// tell layout 0 from an unknown number.
void ETHumanReadable::fillCalendarLayoutNames()
{
    QMap<int, QString>& t = myCalendarLayoutNames.texts;
    t.insert(0, tr("Kalendarium"));
    t.insert(1, tr("Tagesanzeige"));
    t.insert(2, tr("Zwei Wochen"));
    t.insert(3, tr("Nur Monatsangabe"));
    t.insert(4, tr("Ein-Tag-pro-Zeile Monat"));
    t.insert(5, tr("Eine-Woche-pro-Zeile Monat"));
    t.insert(6, tr("Jahres Kalendarium"));
    t.insert(7, tr("Deckblatt des Kalendarium"));
    t.insert(8, tr("Eine Zeile pro Monat"));
    myCalendarLayoutNames.defaultKey = 0;
    myCalendarLayoutNames.defaultText = tr("Kalendarium");
}

// Stores one heading per group, chosen between a plain and a branded form. No default text is set,
// so a group without entry, such as 64, yields an empty heading. Without a key account for product
// type 128, an unbranded group 1 is headed "FOTOS"; with one it becomes "PREMIUM-FOTOS", to stand
// apart from the "STANDARD-FOTOS" of group 128.
void ETHumanReadable::fillProductGroupHeadings()
{
    // Premium prints are called plain "photos" unless the edition also sells
    // standard prints.
    const bool hasStandardPrints = ETKeyAccountManager::instance()->keyAccountForProductType(128) != 0;
    struct Heading
    {
        int group;
        QString plain;
        QString branded;
    };
    const Heading headings[] = {
        {1, hasStandardPrints ? tr("PREMIUM-FOTOS") : tr("FOTOS"),
         hasStandardPrints ? tr("ZELK PREMIUM-FOTOS") : tr("ZELK FOTOS")},
        {2, tr("GESCHENKE"), tr("ZELK GESCHENKE")},
        {256, tr("LEINWÄNDE/DEKO-POSTER"), tr("ZELK LEINWÄNDE")},
        {4, tr("KALENDER"), tr("ZELK KALENDER")},
        {8, tr("FOTOBÜCHER"), tr("ZELK FOTOBÜCHER")},
        {16, tr("GUTSCHEINE"), tr("ZELK GUTSCHEINE")},
        {32, tr("POSTER"), tr("ZELK POSTER")},
        {128, tr("STANDARD-FOTOS"), tr("ZELK STANDARD-FOTOS")},
    };
    const ETApplicationConfig* config = ETApplicationConfig::instance();
    // The branding is asked for each group separately, so branded and plain headings can stand
    // side by side.
    for (const Heading& heading : headings)
        myProductGroupHeadings.texts.insert(heading.group,
                                            config->isGroupBranded(heading.group) ? heading.branded : heading.plain);
}

// The keys are identifiers compared exactly, including case. The four photo identifiers share one
// string, so they cannot drift apart in a translation.
void ETHumanReadable::fillStartScreenTexts()
{
    QHash<QString, QString>& t = myStartScreenTexts;
    const QString photos = tr("Fotos & Poster");
    t.insert(QStringLiteral("PHOTO_BUTTON"), photos);
    t.insert(QStringLiteral("PHOTOPREMIUM_TAB"), photos);
    t.insert(QStringLiteral("PHOTOBUDGET_TAB"), photos);
    t.insert(QStringLiteral("PHOTOPREMIUMANDBUDGET_TAB"), photos);
    t.insert(QStringLiteral("PHOTO_ORDER"), tr("Bilder jetzt bestellen"));
    t.insert(QStringLiteral("SORVANI_DVD"), tr("TODO: Tooltip für Sorvani anfordern."));
    t.insert(QStringLiteral("PHOTOBOOK_BUTTON"), tr("Fotobücher"));
    t.insert(QStringLiteral("PHOTOBOOK_TAB_ZELK"), tr("Mein Zelk Fotobuch"));
    t.insert(QStringLiteral("PHOTOBOOK_TAB_LARGE"), tr("große Fotobücher"));
    t.insert(QStringLiteral("PHOTOBOOK_TAB_SMALL"), tr("kleine Fotobücher"));
    t.insert(QStringLiteral("PHOTOBOOK_TAB_TRAVEL"), tr("Reise-Fotobücher"));
    t.insert(QStringLiteral("PHOTOBOOK_TAB_CHRON"), tr("Chronik-Fotobücher"));
    t.insert(QStringLiteral("PHOTOBOOK_TAB_THEME"), tr("Themenbuch"));
    t.insert(QStringLiteral("FUNPROD_BUTTON"), tr("Funprodukte"));
    t.insert(QStringLiteral("TOPSELLER_TAB"), tr("Topseller"));
    t.insert(QStringLiteral("CANVAS_TAB"), tr("Leinwände"));
    t.insert(QStringLiteral("CUPS_TAB"), tr("Tassen"));
    t.insert(QStringLiteral("CARDS_TAB"), tr("Grußkarten"));
    t.insert(QStringLiteral("CALENDAR_TAB"), tr("Kalender"));
    t.insert(QStringLiteral("LIFESTYLE_TAB"), tr("Lifestyle"));
    t.insert(QStringLiteral("GAMES_TAB"), tr("Spiele"));
    t.insert(QStringLiteral("TEXTILE_TAB"), tr("Textilien"));
}

// Adds to tables that already have content. A missing file is no error: the lookups then return
// the article codes and frame names they were asked for.
void ETHumanReadable::readDataFile()
{
    const QFileInfo file(ETPlatformIndependent::instance()->resourcePath(dataFileName()));
    if (!file.exists()) {
        qWarning().noquote() << QStringLiteral("ETHumanReadable: %1 fehlt, die Artikel- und Rahmennamen bleiben "
                                               "unübersetzt.").arg(dataFileName());
        return;
    }
    const QDomElement root = readXmlFile(file);
    // Only direct children of the root are visited, and elements with other tags are passed over.
    // A null root has no children, so the loop then ends at once.
    for (QDomElement entry = root.firstChildElement(); !entry.isNull(); entry = entry.nextSiblingElement()) {
        const QString tag = entry.tagName();
        if (tag == QLatin1String("article")) {
            const QString code = entry.attribute(QStringLiteral("code"));
            // Without a code the three parts would be stored under the keys "", "_HEAD" and
            // "_DESC", which belong to no article.
            if (code.isEmpty())
                continue;
            // The code BKQ6 gives the keys "BKQ6", "BKQ6_HEAD" and "BKQ6_DESC".
            const struct
            {
                const char* child;
                QString key;
            } parts[] = {{"name", code},
                         {"head", code + QStringLiteral("_HEAD")},
                         {"desc", code + QStringLiteral("_DESC")}};
            for (const auto& part : parts) {
                const QDomElement child = entry.firstChildElement(QLatin1String(part.child));
                // An absent child adds no entry, so a lookup of that key still returns the key or
                // a built-in text.
                if (!child.isNull())
                    myStartScreenTexts.insert(part.key, translated(child.text()));
            }
        } else if (tag == QLatin1String("frame")) {
            // A name that occurs twice keeps the text of its last entry.
            myFrameNames.insert(entry.attribute(QStringLiteral("name")), translated(entry.text()));
        } else if (tag == QLatin1String("frameseries")) {
            myFrameSeriesNames.insert(entry.attribute(QStringLiteral("name")), translated(entry.text()));
        }
    }
}

// "Poster" and "Deko-Poster" are two keys with one display name, so the display name cannot be
// turned back into a key.
void ETHumanReadable::fillDecoGroupNames()
{
    myDecoGroupNames.insert(QStringLiteral("Poster"), tr("Deko-Poster"));
    myDecoGroupNames.insert(QStringLiteral("Deko-Poster"), tr("Deko-Poster"));
    myDecoGroupNames.insert(QStringLiteral("Leinwand"), tr("Leinwand"));
    myDecoGroupNames.insert(QStringLiteral("Bild im Rahmen"), tr("Bild im Rahmen"));
}

QString ETHumanReadable::bindingName(int binding) const
{
    return myBindingNames.text(binding);
}

QString ETHumanReadable::bindingDescription(int binding) const
{
    return myBindingDescriptions.text(binding);
}

int ETHumanReadable::bindingFromName(const QString& name) const
{
    return myBindingNames.key(name);
}

QString ETHumanReadable::calendarCellTypeName(int type) const
{
    return myCalendarCellTypeNames.text(type);
}

QString ETHumanReadable::calendarLayoutName(int type) const
{
    return myCalendarLayoutNames.text(type);
}

QString ETHumanReadable::productGroupHeading(int group) const
{
    return myProductGroupHeadings.text(group);
}

// Unlike the product-group headings, this text is chosen and translated at each call, so it
// follows the current translator and branding.
QString ETHumanReadable::dvdHeading(int group) const
{
    return ETApplicationConfig::instance()->isGroupBranded(group) ? tr("ZELK BILDER-DVD") : tr("BILDER-DVD");
}

// An unknown group gives an empty string, not its own name as the frame lookups do; callers can
// use that to detect it.
QString ETHumanReadable::decoGroupName(const QString& name) const
{
    return myDecoGroupNames.value(name);
}

QString ETHumanReadable::startScreenText(const QString& key) const
{
    return myStartScreenTexts.value(key, key);
}

QString ETHumanReadable::frameName(const QString& name) const
{
    return myFrameNames.value(name, name);
}

QString ETHumanReadable::frameSeriesName(const QString& name) const
{
    return myFrameSeriesNames.value(name, name);
}
