/*
 * Opens the options dialog and two smaller dialogs, checks for expected German texts on the
 * options pages and in the tip, and takes a picture of each window. The data rows drive one shared
 * options dialog, so each run reads the settings of all pages again, selects its page, compares it
 * with the page stack and hides the dialog. Each test passes its window to the same picture check,
 * which rejects a nearly uniform area before anything is saved. Resources and the emptied store
 * are set up once, before the first window.
 */
#include "PreferencesTestSupport.h"
#include "ZelkTest.h"
#include "ZelkTestShots.h"

#include "ETPreferencesDialog.h"
#include "ETPreferencesTab.h"
#include "ETSelectBookTypeDialog.h"
#include "ETShowTipOfTheDayDialog.h"

#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QSet>
#include <QStackedWidget>

using namespace PreferencesTestSupport;

// The options pages, the tip of the day and the book type dialog as the
// user sees them: every window is drawn with its German texts. With
// ZELK_SCREENSHOTS naming a folder, the pictures are saved there.
class TestPreferencesScreens : public QObject
{
    Q_OBJECT

    // Whether the picture shows more than a plain area.
    static int colourCount(const QImage& picture)
    {
        // Every third pixel in both directions is read, so a 900 x 700 window costs 300 x 234 =
        // 70200 lookups. The set keeps a colour once, however often it occurs.
        QSet<QRgb> colours;
        for (int y = 0; y < picture.height(); y += 3) {
            for (int x = 0; x < picture.width(); x += 3)
                colours.insert(picture.pixel(x, y));
        }
        return colours.size();
    }

    static void keep(QWidget* widget, const QString& name)
    {
        const QImage picture = widget->grab().toImage();
        // Up to 8 sampled colours count as an empty window. A failing check returns from this
        // helper alone: the failure is recorded, but the calling test goes on, so pages() still
        // reaches its hide().
        QVERIFY2(colourCount(picture) > 8, qPrintable(name));
        const QString folder = ZelkTest::screenshotFolder();
        if (!folder.isEmpty())
            QVERIFY(picture.save(folder + QLatin1Char('/') + name + QStringLiteral(".png")));
    }

    static QStringList groupTitles(QWidget* page)
    {
        QStringList titles;
        for (QGroupBox* group : page->findChildren<QGroupBox*>())
            titles << group->title();
        return titles;
    }

private slots:
    void initTestCase()
    {
        // When this check fails, Qt Test runs none of the test functions.
        QVERIFY(!useDemoResources().isEmpty());
        emptyStore();
    }

    void pages_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("group");
        QTest::newRow("Fenster") << 2 << QStringLiteral("fenster") << QStringLiteral("Abdockbare Bereiche");
        QTest::newRow("Verzeichnisse") << 7 << QStringLiteral("verzeichnisse") << QStringLiteral("Temporäre Dateien");
        QTest::newRow("Editor") << 6 << QStringLiteral("editor") << QStringLiteral("Hilfsraster");
        QTest::newRow("Rahmen und Schatten") << 8 << QStringLiteral("rahmenundschatten")
                                             << QStringLiteral("Eigenschaften des Schattens");
        QTest::newRow("Assistenten") << 1 << QStringLiteral("assistenten") << QStringLiteral("Automatische Auswahl");
        QTest::newRow("Geschwindigkeit") << 4 << QStringLiteral("geschwindigkeit") << QStringLiteral("Bildercache");
        QTest::newRow("Bilder") << 0 << QStringLiteral("bilder") << QStringLiteral("Automatische Bildkorrektur (ABK)");
        QTest::newRow("Netzwerk") << 5 << QStringLiteral("netzwerk") << QStringLiteral("Proxy Einstellungen");
        QTest::newRow("Über") << 3 << QStringLiteral("ueber") << QStringLiteral("Copyright Hinweise");
    }
    void pages()
    {
        QFETCH(int, id);
        QFETCH(QString, name);
        QFETCH(QString, group);
        ETPreferencesDialog* dialog = ETPreferencesDialog::instance();
        // The dialog outlives a single row, so all pages load the stored values again before the
        // window is shown.
        for (ETPreferencesTab* page : dialog->findChildren<ETPreferencesTab*>())
            page->readSettings();
        dialog->resize(900, 700);
        dialog->show();
        dialog->showTab(id);
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        QWidget* page = dialog->pageStack()->currentWidget();
        // The id need not match the order of the rows; what counts is that the stack shows the
        // very widget that page(id) returns.
        QCOMPARE(page, static_cast<QWidget*>(dialog->page(id)));
        // On a failure the message lists the titles that were found, joined with '|'.
        QVERIFY2(groupTitles(page).contains(group), qPrintable(groupTitles(page).join(QLatin1Char('|'))));
        keep(dialog, QStringLiteral("optionen-") + name);
        dialog->hide();
    }

    void tipOfTheDay()
    {
        ETShowTipOfTheDayDialog dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QVERIFY(dialog.width() >= 500);
        QVERIFY(dialog.height() >= 300);
        // findChild returns the first label it meets, so the heading has to be in that one.
        QVERIFY(dialog.findChild<QLabel*>()->text().contains(QStringLiteral("Wussten Sie schon, dass ...")));
        keep(&dialog, QStringLiteral("tipp-des-tages"));
    }

    void bookType()
    {
        ETSelectBookTypeDialog dialog{ETProductType(7)};
        QVERIFY(dialog.hasChoice());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        keep(&dialog, QStringLiteral("buchtyp"));
    }
};

ZELK_TEST_MAIN(TestPreferencesScreens)
#include "tst_preferencesscreens.moc"
