// Help pages open from the resources the program was started with. Here, as
// in the build, the resource folder "Resources" is a link to a folder of
// another place (the build's leads to the source tree): the help chosen in
// the menu "Fenster" and the pages of the start page ("Ideen für
// Geschenke", "Tipps zum Fotobuch") open "Resources/help/…", and where no
// browser starts, the notice names that same file.
#include "AppTestSupport.h"
#include "DemoResources.h"
#include "ZelkScriptedRequester.h"
#include "ZelkTest.h"

#include "ETActionRegistry.h"
#include "ETApplicationFactory.h"
#include "ETPlatformIndependent.h"
#include "ETRoot.h"

#include <QDir>
#include <QFile>
#include <QAction>
#include <QMenuBar>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTextDocument>
#include <QUrl>

class TestHelpPagesInUse : public QObject
{
    Q_OBJECT

    QString m_resources;
    QList<QUrl> m_opened;
    bool m_browserStarts = true;

private slots:
    void initTestCase()
    {
        const QString copy = DemoResources::useCopy();
        QVERIFY(!copy.isEmpty());
        QVERIFY(AppTest::useDemoAppearance(copy));
        // The program folder: "bin" and the link "Resources" beside it.
        const QString program = ZelkTest::makeTempDir(QStringLiteral("program"));
        m_resources = program + QStringLiteral("/Resources");
        QVERIFY(QFile::link(copy, m_resources));
        QVERIFY(ETPlatformIndependent::setResourceDir(m_resources));
        ETPlatformIndependent::setUrlOpener([this](const QUrl& url) {
            m_opened << url;
            return m_browserStarts;
        });
        QStringList errors;
        QVERIFY2(AppTest::startMainWindow(&errors), qPrintable(errors.join(QLatin1Char('\n'))));
    }

    void cleanupTestCase() { ETPlatformIndependent::setUrlOpener({}); }

    void helpPageFromTheResourcesInUse_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("page");
        QTest::addColumn<bool>("browserStarts");
        for (const bool starts : {true, false}) {
            const QByteArray browser = starts ? "" : ", no browser";
            QTest::newRow("menu Fenster, Hilfe..." + browser) << "menu" << "help/hilfe_und_tour/index.html" << starts;
            QTest::newRow("start page, Ideen für Geschenke" + browser) << "gifts" << "help/geschenke.html" << starts;
            QTest::newRow("start page, Tipps zum Fotobuch" + browser) << "books" << "help/fotobuch.html" << starts;
        }
    }
    void helpPageFromTheResourcesInUse()
    {
        QFETCH(QString, way);
        QFETCH(QString, page);
        QFETCH(bool, browserStarts);
        m_opened.clear();
        m_browserStarts = browserStarts;
        ZelkScriptedRequester scripted;
        if (!browserStarts)
            scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Ok);
        if (way == QLatin1String("menu")) {
            QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Fenster"), QStringLiteral("Hilfe...")));
        } else if (way == QLatin1String("gifts")) {
            QVERIFY(AppTest::showStartTab(1, 1));
            QVERIFY(AppTest::clickShownTile(QStringLiteral("geschenke.html")));
        } else {
            QVERIFY(AppTest::showStartTab(0, 1));
            QVERIFY(AppTest::clickShownTile(QStringLiteral("fotobuch.html")));
        }
        const QUrl inUse = QUrl::fromLocalFile(m_resources + QLatin1Char('/') + page);
        QTRY_COMPARE(m_opened, QList<QUrl>{inUse});
        if (browserStarts) {
            QCOMPARE(scripted.count(), 0);
            return;
        }
        QTRY_COMPARE(scripted.count(), 1);
        QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        QCOMPARE(scripted.lastRequest().text,
                 QStringLiteral("Ihr Internetbrowser konnte nicht gestartet werden.\n"
                                "Bitte starten Sie Ihren Browser und geben Sie folgende Adresse ein:\n")
                     + inUse.toString());
    }

    // The help chosen in the menu edition's "Fenster" names the ways of this
    // window: every "Menü „…“ → „…“" it names is an entry of the menu bar,
    // and the start page, the projects, the cart, the price list, the
    // options and the update are all named by their menu entries (the
    // header buttons are named only for the edition that shows them).
    void helpPageNamesTheEntriesOfTheMenuBar()
    {
        QVERIFY(ETRoot::applicationFactory()->menuBar());
        m_opened.clear();
        m_browserStarts = true;
        QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Fenster"), QStringLiteral("Hilfe...")));
        QTRY_COMPARE(m_opened.size(), 1);
        QTextDocument page;
        page.setHtml(QString::fromUtf8(ZelkTest::readFile(m_opened.constFirst().toLocalFile())));
        const QString text = page.toPlainText();

        QStringList named;
        static const QRegularExpression menuPath(QStringLiteral("Menü „([^“]+)“ → „([^“]+)“"));
        for (auto match = menuPath.globalMatch(text); match.hasNext();) {
            const QRegularExpressionMatch entry = match.next();
            QAction* action = AppTest::menuEntry(entry.captured(1), entry.captured(2));
            QVERIFY2(action && action->isVisible(), qPrintable(entry.captured(0)));
            named << entry.captured(2);
        }
        const QList<int> ways = {38, 112, 39, 158, 156, 157};
        for (const int type : ways) {
            const QString entry = ETActionRegistry::instance()->getAction(type)->text().remove(QLatin1Char('&'));
            QVERIFY2(named.contains(entry), qPrintable(QStringLiteral("not named: %1 in\n%2").arg(entry, text)));
        }
    }
};

ZELK_TEST_MAIN(TestHelpPagesInUse)
#include "tst_helppagesinuse.moc"
