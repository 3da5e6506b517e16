// The main window on a desktop where no browser can be started: a script
// in place of xdg-open ends as xdg-open does there ("xdg-open: no method
// available", status 3). A help page chosen in the menu "Fenster" or on
// the start page, and Flickr's log-in on its page of the "Webalben" tab
// (the services of the demo lab), and the links of the picture search
// (GeoNames' article and its authors, a service's licence), tell the user
// that the browser could not be started and show the address to open by
// hand; the Flickr log-in is then finished with its question's button. Screenshots are kept when
// ZELK_SCREENSHOTS names a folder.
#include "AppTestSupport.h"
#include "DemoResources.h"
#include "OrderEndToEndSupport.h"
#include "ZelkLabDemo.h"
#include "ZelkScriptedRequester.h"
#include "ZelkTest.h"

#include "ETApplicationConfig.h"
#include "ETApplicationController.h"
#include "ETFactoryDialogOnlineServices.h"
#include "ETFlickrAPI.h"
#include "ETGeonamesAPI.h"
#include "ETLeftSideController.h"
#include "ETPlatformIndependent.h"
#include "ETProgramModeID.h"
#include "ETRoot.h"
#include "ETSearchImageController.h"
#include "zelk.h"

#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLayout>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QUrl>

#include <memory>

namespace {

// Answers as scripted, and first shows each box for a moment as the user
// would see it, for its screenshot "<prefix>-<n>".
class BrowserNotStartedShownBoxes : public ZelkScriptedRequester
{
public:
    QString prefix;
    int shown = 0;

    void execMessageBox(QMessageBox* box) override
    {
        if (!prefix.isEmpty()) {
            box->show();
            (void)QTest::qWaitForWindowExposed(box, 2000);
            AppTest::shot(box, QStringLiteral("%1-%2").arg(prefix).arg(++shown));
        }
        ZelkScriptedRequester::execMessageBox(box);
        box->hide();
    }
};

// A script that acts as xdg-open on a desktop without a browser.
QString browserNotStartedHandler()
{
    const QString path = ZelkTest::makeTempDir(QStringLiteral("desktop")) + QStringLiteral("/xdg-open");
    if (!ZelkTest::writeFile(path, "#!/bin/sh\necho \"xdg-open: no method available for opening '$1'\" >&2\nexit 3\n"))
        return QString();
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

} // namespace

class TestBrowserNotStarted : public QObject
{
    Q_OBJECT

    QString m_resources;
    std::unique_ptr<ZelkLabDemo> m_lab;

private slots:
    void initTestCase()
    {
        m_resources = DemoResources::useCopy();
        QVERIFY(!m_resources.isEmpty());
        QVERIFY(AppTest::useDemoAppearance(m_resources));
        const QString handler = browserNotStartedHandler();
        QVERIFY(!handler.isEmpty());
        ETPlatformIndependent::setBrowserProgram(handler);
        m_lab = OrderEndToEnd::startDemoLab(m_resources, ZelkTest::makeTempDir(QStringLiteral("lab-received")));
        if (m_lab) {
            // The photo services of the demo lab, as scripts/run starts the program.
            const QString services =
                ZelkTest::makeTempDir(QStringLiteral("services")) + QStringLiteral("/lab-services.xml");
            QVERIFY(m_lab->writeServicesSettings(services));
            QCOMPARE(readOptions({QStringLiteral("zelk"), QStringLiteral("-S"), m_lab->orderServerOption(),
                                  QStringLiteral("-Y"), QStringLiteral("-O"), services})
                         .outcome,
                     ZelkOptionResult::Continue);
            QVERIFY(ETApplicationConfig::instance()->useFlickrService());
        }
        QStringList errors;
        QVERIFY2(AppTest::startMainWindow(&errors), qPrintable(errors.join(QLatin1Char('\n'))));
    }

    void cleanupTestCase()
    {
        ETPlatformIndependent::setBrowserProgram(QString());
        m_lab.reset();
    }

    // The help pages: the notice names the page's place on this computer.
    void helpPageWithoutABrowser_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("page");
        QTest::newRow("menu Fenster, Hilfe...") << "menu" << "help/hilfe_und_tour/index.html";
        QTest::newRow("start page, Tipps zum Fotobuch") << "tile" << "help/fotobuch.html";
    }
    void helpPageWithoutABrowser()
    {
        QFETCH(QString, way);
        QFETCH(QString, page);
        BrowserNotStartedShownBoxes scripted;
        scripted.prefix = QStringLiteral("no-browser-") + way;
        scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Ok);
        if (way == QLatin1String("menu")) {
            QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Fenster"), QStringLiteral("Hilfe...")));
        } else {
            QVERIFY(AppTest::showStartTab(0, 1));
            QVERIFY(AppTest::clickShownTile(QStringLiteral("fotobuch.html")));
        }
        QTRY_COMPARE_WITH_TIMEOUT(scripted.count(), 1, 20000);
        const ZelkScriptedRequester::Request told = scripted.lastRequest();
        QCOMPARE(told.title, QStringLiteral("Hinweis"));
        QCOMPARE(told.text, QStringLiteral("Ihr Internetbrowser konnte nicht gestartet werden.\n"
                                           "Bitte starten Sie Ihren Browser und geben Sie folgende Adresse ein:\n")
                                + QUrl::fromLocalFile(m_resources + QLatin1Char('/') + page).toString());
        QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        QTest::qWait(300);
        QCOMPARE(scripted.count(), 1);
    }

    // The picture search's links: GeoNames' article and its authors on an
    // article's card, and a service's licence above the results, each
    // tells the address to open by hand.
    void searchLinksWithoutABrowser_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("query");
        QTest::newRow("Zum Artikel") << "Zum Artikel" << "/wiki/" << "";
        QTest::newRow("Autoren") << "Autoren" << "/wiki/" << "action=history";
        QTest::newRow("Lizenz") << "Lizenz" << "" << "";
    }
    void searchLinksWithoutABrowser()
    {
        QFETCH(QString, link);
        QFETCH(QString, path);
        QFETCH(QString, query);
        if (!m_lab)
            QSKIP("the lab could not start (no openssl command?)");
        if (ETApplicationController::instance()->currentModeID() != ProgramModeEditor)
            QVERIFY(AppTest::startProduct(QStringLiteral("BKQ6")));
        QToolButton* button = AppTest::onlineSearchButton();
        QVERIFY(button && button->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton);
        QDialog* dialog = ETFactoryDialogOnlineServices::searchDialog();
        QVERIFY(dialog && dialog->isVisible());
        QVERIFY(AppTest::chooseSearchService(dialog, ETGeonamesAPI::instance()));
        const int geonames = int(ETSearchImageController::instance()->shownServices().indexOf(ETGeonamesAPI::instance()));
        AppTest::searchFor(dialog, QStringLiteral("Köln"));
        QTRY_COMPARE(AppTest::geonamesCardCount(), 1);

        QLabel* label = nullptr;
        if (link == QLatin1String("Lizenz")) {
            label = dialog->findChild<QLabel*>(QStringLiteral("licence%1").arg(geonames));
        } else {
            QWidget* card = ETGeonamesAPI::instance()->resultLayout()->itemAt(0)->widget();
            QVERIFY(card);
            for (QLabel* candidate : card->findChildren<QLabel*>()) {
                if (candidate->text().contains(QStringLiteral(">") + link + QStringLiteral("</a>")))
                    label = candidate;
            }
        }
        QVERIFY2(label, qPrintable(link));
        // A card shows once the event loop ran after it was laid out.
        QTRY_VERIFY(label->isVisible());
        BrowserNotStartedShownBoxes scripted;
        scripted.prefix = QStringLiteral("geonames-no-browser-") + QString::fromLatin1(QTest::currentDataTag());
        scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Ok);
        // On the link's first letters.
        QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(label->contentsRect().left() + 6, label->height() / 2));
        QTRY_COMPARE_WITH_TIMEOUT(scripted.count(), 1, 20000);
        QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        const ZelkScriptedRequester::Request told = scripted.lastRequest();
        QCOMPARE(told.title, QStringLiteral("Hinweis"));
        const QStringList lines = told.text.split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines.at(0), QStringLiteral("Ihr Internetbrowser konnte nicht gestartet werden."));
        QCOMPARE(lines.at(1), QStringLiteral("Bitte starten Sie Ihren Browser und geben Sie folgende Adresse ein:"));
        const QUrl address(lines.at(2));
        if (path.isEmpty()) {
            QCOMPARE(address, QUrl(ETGeonamesAPI::instance()->licenseUrl()));
        } else {
            QCOMPARE(address.host(), QStringLiteral("127.0.0.1"));
            QVERIFY2(address.path().startsWith(path), qPrintable(lines.at(2)));
            QCOMPARE(address.query(), query);
        }
        dialog->close();
        QTRY_VERIFY(!ETFactoryDialogOnlineServices::searchDialog());
    }

    // Flickr's log-in from its page: the first question, then the second
    // one, over which the notice shows the authorisation address; the
    // question's button then finishes the log-in (the demo lab approves at
    // once).
    void flickrLogInWithoutABrowser()
    {
        if (!m_lab)
            QSKIP("the lab could not start (no openssl command?)");
        QVERIFY(AppTest::startProduct(QStringLiteral("BKQ6")));
        QTabWidget* tabs = nullptr;
        for (QTabWidget* candidate : ETRoot::mainWindow()->findChildren<QTabWidget*>()) {
            for (int i = 0; i < candidate->count(); ++i) {
                if (candidate->isVisible() && candidate->tabText(i) == QStringLiteral("Webalben")) {
                    tabs = candidate;
                    QTabBar* bar = candidate->tabBar();
                    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(i).center());
                }
            }
        }
        QVERIFY(tabs && tabs->tabText(tabs->currentIndex()) == QStringLiteral("Webalben"));
        // Flickr's entry of the services box, by keyboard.
        QComboBox* services = ETLeftSideController::instance()->serviceBox();
        QVERIFY(services && services->isVisible());
        services->setFocus();
        QTest::keyClick(services, Qt::Key_Home);
        const QString flickr = QStringLiteral("Meine Bilder bei Flickr");
        for (int i = 0; i < services->count() && services->currentText() != flickr; ++i)
            QTest::keyClick(services, Qt::Key_Down);
        QCOMPARE(services->currentText(), flickr);
        auto* pages = tabs->currentWidget()->findChild<QStackedWidget*>();
        QVERIFY(pages);
        QPushButton* login = nullptr;
        for (QPushButton* button : pages->currentWidget()->findChildren<QPushButton*>()) {
            if (button->isVisible() && button->text() == QStringLiteral("Anmelden"))
                login = button;
        }
        QVERIFY(login);

        BrowserNotStartedShownBoxes scripted;
        scripted.prefix = QStringLiteral("flickr-no-browser");
        scripted << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("Anmelden"))
                 << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("Anmeldung abschließen"))
                 << ZelkScriptedRequester::Answer::button(QMessageBox::Ok);
        // The second question stays open until the notice was shown over it.
        scripted.setOnRequest([&scripted](const ZelkScriptedRequester::Request& request) {
            if (request.text.contains(QStringLiteral("Nach erfolgreicher Autorisierung")))
                QTRY_COMPARE_WITH_TIMEOUT(scripted.count(), 3, 20000);
        });
        QTest::mouseClick(login, Qt::LeftButton);
        QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        QCOMPARE(scripted.count(), 3);
        const ZelkScriptedRequester::Request told = scripted.requests().at(2);
        QCOMPARE(told.title, QStringLiteral("Flickr Anmeldung"));
        const QStringList lines = told.text.split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), 5);
        QCOMPARE(lines.at(0), QStringLiteral("Ihr Internetbrowser konnte nicht gestartet werden."));
        QCOMPARE(lines.at(1), QStringLiteral("Bitte starten Sie Ihren Browser und geben Sie folgende Adresse ein:"));
        const QUrl address(lines.at(2));
        QCOMPARE(address.host(), QStringLiteral("127.0.0.1"));
        QCOMPARE(address.path(), QStringLiteral("/services/auth/"));
        QVERIFY2(address.query().contains(QStringLiteral("perms=write&frob="))
                     && address.query().contains(QStringLiteral("api_sig=")),
                 qPrintable(lines.at(2)));
        QCOMPARE(lines.at(4),
                 QStringLiteral("Erlauben Sie dort den Zugriff und betätigen Sie danach den Button "
                                "\"Anmeldung abschließen\"."));
        QVERIFY(ETFlickrAPI::isLoggedIn());
        QCOMPARE(login->text(), QStringLiteral("\"demo\" abmelden"));
    }
};

ZELK_TEST_MAIN(TestBrowserNotStarted)
#include "tst_browsernotstarted.moc"
