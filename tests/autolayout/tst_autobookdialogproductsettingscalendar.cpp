// The calendar's product settings: the places of the chosen month layouts,
// the filling degree and the text about missing or left-out pictures.
#include "AutoBookDialogTestSupport.h"
#include "ZelkTest.h"

#include "ETAutoBookDialogProductSettingsCalendar.h"
#include "ETAutoBookSettings.h"

#include <QLabel>
#include <QSignalSpy>

#include <memory>

// Checks how the chosen month layouts become picture places and how the picture count is weighed
// against them. Each test builds its own settings object, hands it layouts, a picture count or
// both, and then reads the getters, the last signal a spy has caught or a filled-in settings
// record. The layouts are made once and shared, so a test must leave them unchanged.
class TestAutoBookDialogProductSettingsCalendar : public QObject
{
    Q_OBJECT

    std::unique_ptr<ETTemplate> m_one;
    // Owned here and lent out as raw pointers; the settings objects are locals of the tests and
    // are gone before the layouts.
    std::unique_ptr<ETTemplate> m_two;
    std::unique_ptr<ETTemplate> m_four;

private slots:
    void initTestCase()
    {
        QVERIFY(AutoBookDialogTest::useResources());
        // The argument is the number of places in the layout: 1 and 2 add up to the 3 places a
        // month expected below, 4 gives 48 a year.
        m_one.reset(AutoBookDialogTest::looseLayout(1));
        m_two.reset(AutoBookDialogTest::looseLayout(2));
        m_four.reset(AutoBookDialogTest::looseLayout(4));
    }

    void twoPagesPerMonth()
    {
        QVERIFY(ETAutoBookDialogProductSettingsCalendar::hasTwoPagesPerMonth(AutoBookDialogTest::twoPageCalendar()));
        QVERIFY(!ETAutoBookDialogProductSettingsCalendar::hasTwoPagesPerMonth(AutoBookDialogTest::onePageCalendar()));
        ETAutoBookDialogProductSettingsCalendar settings(nullptr, nullptr, AutoBookDialogTest::twoPageCalendar());
        settings.upperTemplateChanged(m_one.get());
        settings.lowerTemplateChanged(m_two.get());
        // Both layouts count in each of the twelve months: (1 + 2) × 12 = 36.
        QCOMPARE(settings.imageCapacity(), 36);
        QCOMPARE(settings.pageCount(), 24);
        // Not the average over all 24 pages, which would be 1.5: the 36 places are divided by the
        // two pages of a month. The one-page calendar below likewise gives 48 / 1.
        QCOMPARE(settings.imagesPerPage(), 18.0);
        QVERIFY2(settings.infoText().endsWith(QStringLiteral("Auf diesen befinden sich derzeit pro Monat 3 Plätze für "
                                                             "Bilder.")),
                 qPrintable(settings.infoText()));
        QVERIFY(settings.infoText().contains(QStringLiteral("href=\"goto-fixed-layout\"")));
        ETAutoBookSettings record;
        settings.completeSettings(record);
        QCOMPARE(record.calendarTemplates, ETTemplateList({m_one.get(), m_two.get()}));
    }

    void picturesAgainstPlaces_data()
    {
        QTest::addColumn<int>("pictures");
        QTest::addColumn<QString>("text");
        QTest::newRow("left out") << 50
                                  << QStringLiteral("<font color=\"green\">48</font> von 50 Bildern werden durch die <a "
                                                    "href=\"goto-grouping\">automatische Bildauswahl</a> ausgewählt, "
                                                    "<font color=\"red\">2</font> nicht.");
        QTest::newRow("exact") << 48 << QStringLiteral("Die Bilder füllen den Kalender exakt.");
        QTest::newRow("missing") << 40
                                 << QStringLiteral("Sie haben 40 Bilder für 48 freie Plätze gewählt. Bitte wählen Sie "
                                                   "mindestens 8 Bilder mehr.");
        QTest::newRow("empty") << 0 << QStringLiteral("Der Kalender ist leer.");
    }
    void picturesAgainstPlaces()
    {
        QFETCH(int, pictures);
        QFETCH(QString, text);
        ETAutoBookDialogProductSettingsCalendar settings(nullptr, nullptr, AutoBookDialogTest::onePageCalendar());
        QSignalSpy degree(&settings, &ETAutoBookDialogProductSettingsCalendar::fillingDegreeChanged);
        QSignalSpy texts(&settings, &ETAutoBookDialogProductSettingsCalendar::textualDescriptionOfContentChanged);
        // With one page a month the lower layout alone supplies the places, 4 × 12 = 48; the rows
        // lie around that number.
        settings.lowerTemplateChanged(m_four.get());
        settings.countImagesChanged(pictures);
        QCOMPARE(settings.imageCapacity(), 48);
        QCOMPARE(settings.pageCount(), 12);
        QCOMPARE(settings.imagesPerPage(), 48.0);
        // The spies also watch the layout change, so only the last signal, which knows the picture
        // count, is compared.
        QCOMPARE(texts.constLast().constFirst().toString(), text);
        // The degree is not capped at a full calendar: 50 pictures give 50 / 48, about 1.04.
        QCOMPARE(degree.constLast().constFirst().toDouble(), pictures / 48.0);
    }

    // Until a layout arrives there are no places: no degree, and a pool
    // counts as left out entirely.
    void noLayoutYet()
    {
        ETAutoBookDialogProductSettingsCalendar settings(nullptr, nullptr, AutoBookDialogTest::onePageCalendar());
        QSignalSpy degree(&settings, &ETAutoBookDialogProductSettingsCalendar::fillingDegreeChanged);
        QSignalSpy texts(&settings, &ETAutoBookDialogProductSettingsCalendar::textualDescriptionOfContentChanged);
        settings.countImagesChanged(5);
        // With zero places a share of them has no value, so no degree may be sent, while the text
        // still is.
        QCOMPARE(degree.count(), 0);
        QVERIFY(texts.constLast().constFirst().toString().startsWith(
            QStringLiteral("<font color=\"green\">0</font> von 5 Bildern")));
        ETAutoBookSettings record;
        settings.completeSettings(record);
        QVERIFY(record.calendarTemplates.isEmpty());
    }
};

ZELK_TEST_MAIN(TestAutoBookDialogProductSettingsCalendar)
#include "tst_autobookdialogproductsettingscalendar.moc"
