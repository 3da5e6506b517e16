/*
 * Checks the texts ETHumanReadable gives for numeric codes and for keys: bindings, calendar parts,
 * product groups, start screen, frames and decoration groups. initTestCase sets up the family
 * resources, and the tests then ask the one shared instance. The lookups differ in what they do
 * with unknown input, and much of the data is there to pin that down: some give a default text,
 * some an empty string, and some hand the key back.
 */
#include "FamilyTestSupport.h"

#include "ETHumanReadable.h"
#include "ETProductTypeConfig.h"
#include "ZelkTest.h"

// Display names of an edition whose "default.xml" switches the branding of
// the photo-book and poster headings off and has no element for calendars.
class TestHumanReadable : public QObject
{
    Q_OBJECT
private slots:
    // Must run before the first call of instance(), because the headings are fixed at that moment
    // from the files then in place.
    void initTestCase() { QVERIFY(!FamilyTestSupport::useFamilyResources().isEmpty()); }

    // Bindings are single bits. The third column tells whether a description of its own exists,
    // which is independent of the name: 2048 has a name but no description.
    void bindingNames_data()
    {
        QTest::addColumn<int>("binding");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("hasDescription");
        QTest::newRow("clamp") << 1 << QStringLiteral("Leinencover") << true;
        QTest::newRow("hardcover") << 2 << QStringLiteral("Hardcover") << true;
        QTest::newRow("softcover") << 4 << QStringLiteral("Softcover") << true;
        QTest::newRow("foil") << 8 << QStringLiteral("Klarsichtfolie") << true;
        QTest::newRow("simplex") << 16 << QStringLiteral("Kalender einseitig") << true;
        QTest::newRow("duplex") << 32 << QStringLiteral("Kalender doppelseitig") << true;
        QTest::newRow("one page") << 64 << QStringLiteral("1-Seiten-Kalender") << true;
        // A gift is a known binding without a text, so it reads the same as the unknown value 0.
        QTest::newRow("gift") << 128 << QStringLiteral("unbekannter Bindungstyp") << false;
        QTest::newRow("booklet") << 256 << QStringLiteral("Heft") << true;
        QTest::newRow("premium linen") << 512 << QStringLiteral("Premiumleinen") << true;
        QTest::newRow("leather") << 1024 << QStringLiteral("Kunstleder") << true;
        QTest::newRow("photo paper") << 2048 << QStringLiteral("Hardcover, Fotopapier") << false;
        QTest::newRow("none") << 0 << QStringLiteral("unbekannter Bindungstyp") << false;
    }
    void bindingNames()
    {
        QFETCH(int, binding);
        QFETCH(QString, name);
        QFETCH(bool, hasDescription);
        const ETHumanReadable* texts = ETHumanReadable::instance();
        QCOMPARE(texts->bindingName(binding), name);
        const QString description = texts->bindingDescription(binding);
        // A missing description is not reported as an empty string but as the default text, so the
        // comparison with that text is what tells the two cases apart.
        QCOMPARE(description != QStringLiteral("unbekannter Bindungstyp"), hasDescription);
        QVERIFY(!description.isEmpty());
    }

    // The file text spans two lines, and the break must survive as a newline and not be folded
    // into a blank.
    void bindingDescriptionsKeepTheirLineBreaks()
    {
        QCOMPARE(ETHumanReadable::instance()->bindingDescription(4),
                 QStringLiteral("Individuell gestaltbarer elastischer Einband mit Klebebindung.\n"
                                "Das Cover ist vollständig gestaltbar."));
    }

    // The reverse lookup wants the exact name: another case or a trailing blank gives 0, the value
    // for no binding.
    void bindingFromName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("binding");
        QTest::newRow("leather") << QStringLiteral("Kunstleder") << 1024;
        QTest::newRow("other case") << QStringLiteral("kunstleder") << 0;
        QTest::newRow("padded") << QStringLiteral("Kunstleder ") << 0;
        // The whole name is compared. "Hardcover" is the beginning of this one, yet the two must
        // lead to different bindings, 2048 and 2.
        QTest::newRow("photo paper") << QStringLiteral("Hardcover, Fotopapier") << 2048;
        QTest::newRow("hardcover") << QStringLiteral("Hardcover") << 2;
        // The default text is not a name. So 128 does not survive the round trip: it gives this
        // text, and the text gives 0.
        QTest::newRow("default text") << QStringLiteral("unbekannter Bindungstyp") << 0;
        QTest::newRow("empty") << QString() << 0;
    }
    void bindingFromName()
    {
        QFETCH(QString, name);
        QFETCH(int, binding);
        QCOMPARE(ETHumanReadable::instance()->bindingFromName(name), binding);
        // The static function of the configuration must agree with the display names, since both
        // turn the same text into a binding.
        QCOMPARE(ETProductTypeConfig::bindingFromName(name), binding);
    }

    void calendarNames()
    {
        const ETHumanReadable* texts = ETHumanReadable::instance();
        QCOMPARE(texts->calendarCellTypeName(14), QStringLiteral("Kalenderwoche"));
        // 0 and 17 have no cell type and get the default text, while 14 is a known one.
        QCOMPARE(texts->calendarCellTypeName(0), QStringLiteral("unbekannter Zellentyp"));
        QCOMPARE(texts->calendarCellTypeName(17), QStringLiteral("unbekannter Zellentyp"));
        QCOMPARE(texts->calendarLayoutName(8), QStringLiteral("Eine Zeile pro Monat"));
        QCOMPARE(texts->calendarLayoutName(9), QStringLiteral("Kalendarium"));
    }

    // The branding word stands in front of a heading unless "default.xml" disables it for that
    // group. A group without an element counts as enabled, so a missing line in the file never
    // removes the word.
    void productGroupHeadings_data()
    {
        QTest::addColumn<int>("group");
        QTest::addColumn<QString>("heading");
        // No key account sells standard photos: premium photos are "FOTOS".
        QTest::newRow("photos, no element") << 1 << QStringLiteral("ZELK FOTOS");
        QTest::newRow("gifts, enabled") << 2 << QStringLiteral("ZELK GESCHENKE");
        QTest::newRow("calendars, no element") << 4 << QStringLiteral("ZELK KALENDER");
        QTest::newRow("books, disabled") << 8 << QStringLiteral("FOTOBÜCHER");
        QTest::newRow("posters, disabled") << 32 << QStringLiteral("POSTER");
        QTest::newRow("canvas, no element") << 256 << QStringLiteral("ZELK LEINWÄNDE");
        // A value that is no group has an empty heading, not a default text.
        QTest::newRow("no group") << 64 << QString();
        // 9 is 1 + 8, photos and books together. Combined values are not split up, so the heading
        // is empty.
        QTest::newRow("two groups") << 9 << QString();
    }
    void productGroupHeadings()
    {
        QFETCH(int, group);
        QFETCH(QString, heading);
        QCOMPARE(ETHumanReadable::instance()->productGroupHeading(group), heading);
    }

    // A key that is not found is returned as it came. That lets a caller pass finished text
    // through the same method, as the "literal text" row does.
    void startScreenTexts_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");
        QTest::newRow("button") << QStringLiteral("PHOTOBOOK_BUTTON") << QStringLiteral("Fotobücher");
        QTest::newRow("shared text") << QStringLiteral("PHOTOPREMIUMANDBUDGET_TAB") << QStringLiteral("Fotos & Poster");
        QTest::newRow("article") << QStringLiteral("BKQ6") << QStringLiteral("Fotobuch quer");
        QTest::newRow("headline") << QStringLiteral("BKQ6_HEAD") << QStringLiteral("Das große Querformat");
        QTest::newRow("description") << QStringLiteral("BKQ6_DESC")
                                     << QStringLiteral("Hardcover mit 24 bis 40 Seiten.");
        QTest::newRow("generic calendar") << QStringLiteral("YRQ?") << QStringLiteral("Kalender");
        // "YRQ?" itself has a text, but its headline is missing. The whole key comes back, without
        // falling back to the article's text.
        QTest::newRow("part the file lacks") << QStringLiteral("YRQ?_HEAD") << QStringLiteral("YRQ?_HEAD");
        QTest::newRow("literal text") << QStringLiteral("Meine Bücher") << QStringLiteral("Meine Bücher");
        // Keys are case-sensitive, so this one counts as literal text.
        QTest::newRow("other case") << QStringLiteral("photobook_button") << QStringLiteral("photobook_button");
    }
    void startScreenTexts()
    {
        QFETCH(QString, key);
        QFETCH(QString, text);
        QCOMPARE(ETHumanReadable::instance()->startScreenText(key), text);
    }

    // Frame names are translated one by one and not by a spelling rule: "Classic Weiss" becomes
    // "Classic Weiß", while the unlisted "Modern Weiss" keeps its "ss". Unlisted frames and series
    // come back unchanged.
    void frameAndSeriesNames()
    {
        const ETHumanReadable* texts = ETHumanReadable::instance();
        QCOMPARE(texts->frameName(QStringLiteral("Classic Weiss")), QStringLiteral("Classic Weiß"));
        QCOMPARE(texts->frameName(QStringLiteral("Classic Gruen")), QStringLiteral("Classic Grün"));
        QCOMPARE(texts->frameName(QStringLiteral("Ohne Rahmen")), QStringLiteral("Ohne Rahmen"));
        QCOMPARE(texts->frameName(QStringLiteral("Modern Weiss")), QStringLiteral("Modern Weiss"));
        QCOMPARE(texts->frameSeriesName(QStringLiteral("Classic")), QStringLiteral("Classic"));
        QCOMPARE(texts->frameSeriesName(QStringLiteral("Modern")), QStringLiteral("Modern"));
    }

    // Two group identifiers lead to the same name, "Deko-Poster". Unlike the start-screen texts,
    // an unknown group or one in another case gives an empty string, so a caller can tell that the
    // group is not known.
    void decoGroupNames_data()
    {
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("name");
        QTest::newRow("poster") << QStringLiteral("Poster") << QStringLiteral("Deko-Poster");
        QTest::newRow("deko-poster") << QStringLiteral("Deko-Poster") << QStringLiteral("Deko-Poster");
        QTest::newRow("canvas") << QStringLiteral("Leinwand") << QStringLiteral("Leinwand");
        QTest::newRow("framed picture") << QStringLiteral("Bild im Rahmen") << QStringLiteral("Bild im Rahmen");
        QTest::newRow("lower case") << QStringLiteral("poster") << QString();
        QTest::newRow("unknown") << QStringLiteral("Rahmen") << QString();
        QTest::newRow("empty") << QString() << QString();
    }
    void decoGroupNames()
    {
        QFETCH(QString, group);
        QFETCH(QString, name);
        QCOMPARE(ETHumanReadable::instance()->decoGroupName(group), name);
    }
};

ZELK_TEST_MAIN(TestHumanReadable)
#include "tst_humanreadable.moc"
