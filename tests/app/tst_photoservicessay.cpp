// The photo services of the demo edition say what happens, as a user of
// scripts/run meets them: the lab library started as zelk-lab starts it
// (ZelkLabDemo), the program on a copy of the demo resources with the
// options scripts/run passes, a new photo book open. In the "Webalben" tab
// an album of a service that does not answer is asked for under the wait
// cursor and the page says that the service does not answer; Flickr's
// log-in broken off by the user is not called a failure; a log-in that
// fails leaves the page logged out and says whether the password was wrong
// or the service did not answer; a log-in to a frozen service says that
// it waits, shows nobody logged in meanwhile and can be cancelled; a search of a
// service that does not answer says so too; the picture search opened again
// after its window was closed starts afresh and its buttons work.
// Screenshots of the pages in their error states are kept when
// ZELK_SCREENSHOTS names a folder.
#include "AppTestSupport.h"
#include "DemoResources.h"
#include "OrderEndToEndSupport.h"
#include "ZelkLabDemo.h"
#include "ZelkLabFlickr.h"
#include "ZelkLabLocr.h"
#include "ZelkLabServices.h"
#include "ZelkScriptedRequester.h"
#include "ZelkTest.h"

#include "ETApplicationConfig.h"
#include "ETFactoryDialogOnlineServices.h"
#include "ETFlickrAPI.h"
#include "ETGeonamesAPI.h"
#include "ETImageListModel.h"
#include "ETImageListView.h"
#include "ETLeftSideController.h"
#include "ETLocrAPI.h"
#include "ETMediacenterAPI.h"
#include "ETOnlineServicePushButton.h"
#include "ETPageControllerOnlineService.h"
#include "ETPageFlickrControllerOnlineService.h"
#include "ETPageLocrControllerOnlineService.h"
#include "ETPageMediacenterControllerOnlineService.h"
#include "ETPageOnlineServicesTreeView.h"
#include "ETPlatformIndependent.h"
#include "ETRoot.h"
#include "ETSearchImageController.h"
#include "ETWaitCursor.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDockWidget>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

namespace {

// Watches from a thread of its own whether a wait cursor shows while the
// GUI thread waits for a service.
class PhotoServicesSayCursorWatch
{
public:
    PhotoServicesSayCursorWatch()
        : m_thread([this] {
            while (!m_stop.load()) {
                if (ETWaitCursor::shownCount() > 0)
                    m_seen.store(true);
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        })
    {
    }
    ~PhotoServicesSayCursorWatch()
    {
        m_stop.store(true);
        m_thread.join();
    }
    bool seen() const { return m_seen.load(); }

private:
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_seen{false};
    std::thread m_thread;
};

// The message of a service that does not answer.
QString photoServicesSayNoAnswer(const QString& service)
{
    return QStringLiteral("<qt>Zur Zeit antwortet der Dienst \"%1\" nicht. Bitte versuchen Sie es später noch "
                          "einmal.</qt>")
        .arg(service);
}

// While it lives, the service breaks every connection to the path (after a
// moment of its own) and the transfer's pauses between its tries are cut
// short; the scripted requester answers one box and notes whether the wait
// cursor was still on when the box came.
class PhotoServicesSaySilence
{
public:
    PhotoServicesSaySilence(ZelkHttpServer& lab, const QByteArray& path, int delayMs)
        : m_lab(lab)
    {
        m_lab.clearRequests();
        ZelkHttpServer::Reply broken = ZelkHttpServer::Reply::resetUnanswered();
        broken.delayMs = delayMs;
        m_lab.setFault(path, broken, 1, 100);
        ETPlatformIndependent::setSleepOverride([](unsigned int) { QThread::msleep(20); });
        scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Ok);
        scripted.setOnRequest([this](const ZelkScriptedRequester::Request&) {
            cursorWhileTold = QApplication::overrideCursor() != nullptr;
        });
    }
    ~PhotoServicesSaySilence()
    {
        m_lab.clearFaults();
        ETPlatformIndependent::setSleepOverride({});
    }

    ZelkScriptedRequester scripted;
    bool cursorWhileTold = true;

private:
    ZelkHttpServer& m_lab;
};

} // namespace

class TestPhotoServicesSay : public QObject
{
    Q_OBJECT

    std::unique_ptr<ZelkLabDemo> m_lab;
    QTabWidget* m_tabs = nullptr;
    QStackedWidget* m_pages = nullptr;

    // The "Webalben" tab on the overview, then a click on the service's
    // logo; whether the service's page shows.
    bool openServicePage(ETOnlineService* service)
    {
        int webalben = 0;
        while (webalben < m_tabs->count() && m_tabs->tabText(webalben) != QStringLiteral("Webalben"))
            ++webalben;
        if (m_tabs->currentIndex() != webalben)
            QTest::mouseClick(m_tabs->tabBar(), Qt::LeftButton, {}, m_tabs->tabBar()->tabRect(webalben).center());
        QComboBox* services = ETLeftSideController::instance()->serviceBox();
        if (!services || !services->isVisible())
            return false;
        services->setFocus();
        QTest::keyClick(services, Qt::Key_Home);
        if (m_pages->currentIndex() != 0)
            return false;
        for (ETOnlineServicePushButton* button : m_pages->currentWidget()->findChildren<ETOnlineServicePushButton*>()) {
            if (button->isVisible() && button->service() == service) {
                QTest::mouseClick(button, Qt::LeftButton);
                return m_pages->currentWidget()->objectName() == service->name();
            }
        }
        return false;
    }

    QPushButton* pageButton(const QString& text) const
    {
        for (QPushButton* button : m_pages->currentWidget()->findChildren<QPushButton*>()) {
            if (button->isVisible() && button->text() == text)
                return button;
        }
        return nullptr;
    }

    // The service's page with nobody logged in (a log-in of an earlier row
    // logged out with the page's button); its "Anmelden" button.
    QPushButton* loggedOutPage(ETOnlinePhotoService* service)
    {
        if (!openServicePage(service))
            return nullptr;
        if (service->isUserLoggedIn()) {
            QPushButton* logout = pageButton(QStringLiteral("\"demo\" abmelden"));
            if (!logout)
                return nullptr;
            ZelkScriptedRequester quiet;
            QTest::mouseClick(logout, Qt::LeftButton);
        }
        return pageButton(QStringLiteral("Anmelden"));
    }

    // Logs in with the page's button (the demo account, or Flickr's
    // approval in the browser, which the demo lab gives at once).
    bool logIn(ETOnlinePhotoService* service)
    {
        if (service->isUserLoggedIn())
            return true;
        QPushButton* login = pageButton(QStringLiteral("Anmelden"));
        if (!login)
            return false;
        ZelkScriptedRequester scripted;
        if (service == ETFlickrAPI::instance()) {
            scripted << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("Anmelden"))
                     << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("Anmeldung abschließen"));
        } else {
            AppTest::scriptLogin(scripted, QString::fromLatin1(ZelkLabDemo::DemoUser),
                                 QString::fromLatin1(ZelkLabDemo::DemoPassword));
        }
        QTest::mouseClick(login, Qt::LeftButton);
        // The log-in's last answer may be taken a turn after the click on a
        // busy machine.
        return scripted.errors().isEmpty() && QTest::qWaitFor([service] { return service->isUserLoggedIn(); }, 10000);
    }

    ETPageOnlineServicesTreeView* tree() const
    {
        return m_pages->currentWidget()->findChild<ETPageOnlineServicesTreeView*>();
    }

    void shotOfPanel(const QString& name) const
    {
        for (QWidget* parent = m_tabs; parent; parent = parent->parentWidget()) {
            if (auto* dock = qobject_cast<QDockWidget*>(parent)) {
                AppTest::shot(dock, name);
                return;
            }
        }
    }

    // The page's service by the rows' number: 0 locr, 1 Flickr, 2 the media
    // center.
    static ETOnlinePhotoService* serviceAt(int service)
    {
        const QList<ETOnlinePhotoService*> services{ETLocrAPI::instance(), ETFlickrAPI::instance(),
                                                    ETMediacenterAPI::instance()};
        return services.at(service);
    }

    static ETPageControllerOnlineService* controllerOf(ETOnlineService* service)
    {
        if (service == ETLocrAPI::instance())
            return ETPageLocrControllerOnlineService::instance();
        if (service == ETFlickrAPI::instance())
            return ETPageFlickrControllerOnlineService::instance();
        return ETPageMediacenterControllerOnlineService::instance();
    }

private slots:
    void initTestCase()
    {
        const QString resources = DemoResources::useCopy();
        QVERIFY(!resources.isEmpty());
        m_lab = OrderEndToEnd::startDemoEdition(resources, ZelkTest::makeTempDir(QStringLiteral("lab-received")));
        if (!m_lab)
            QSKIP("the lab could not start (no openssl command?)");
        QStringList errors;
        QVERIFY2(AppTest::startMainWindow(&errors), qPrintable(errors.join(QLatin1Char('\n'))));
        QVERIFY(AppTest::startProduct(QStringLiteral("BKQ6")));
        for (QTabWidget* candidate : ETRoot::mainWindow()->findChildren<QTabWidget*>()) {
            for (int i = 0; i < candidate->count(); ++i) {
                if (candidate->tabText(i) == QStringLiteral("Webalben") && candidate->isVisible())
                    m_tabs = candidate;
            }
        }
        QVERIFY(m_tabs);
        int webalben = 0;
        while (m_tabs->tabText(webalben) != QStringLiteral("Webalben"))
            ++webalben;
        QTest::mouseClick(m_tabs->tabBar(), Qt::LeftButton, {}, m_tabs->tabBar()->tabRect(webalben).center());
        m_pages = m_tabs->currentWidget()->findChild<QStackedWidget*>();
        QVERIFY(m_pages);
    }

    void cleanupTestCase()
    {
        m_lab.reset();
    }

    // Flickr's log-in broken off at either question: nothing is called a
    // failure, from the page's button as from the search.
    void flickrLogInBrokenOffSaysNoFailure_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<int>("question");
        QTest::newRow("page, first question") << "page" << 1;
        QTest::newRow("page, second question") << "page" << 2;
        QTest::newRow("search, first question") << "search" << 1;
        QTest::newRow("search, second question") << "search" << 2;
    }
    void flickrLogInBrokenOffSaysNoFailure()
    {
        QFETCH(QString, way);
        QFETCH(int, question);
        ETFlickrAPI* flickr = ETFlickrAPI::instance();
        QVERIFY(openServicePage(flickr));
        QVERIFY(!flickr->isUserLoggedIn());
        ZelkScriptedRequester scripted;
        if (question == 2)
            scripted << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("Anmelden"));
        scripted << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("Abbrechen"));
        if (way == QLatin1String("page")) {
            QPushButton* login = pageButton(QStringLiteral("Anmelden"));
            QVERIFY(login);
            QTest::mouseClick(login, Qt::LeftButton);
            QCOMPARE(login->text(), QStringLiteral("Anmelden"));
        } else {
            QPushButton* search = m_pages->currentWidget()->findChild<QPushButton*>(QStringLiteral("serviceSearch"));
            QVERIFY(search && search->isVisible());
            QTest::mouseClick(search, Qt::LeftButton);
            QDialog* dialog = ETFactoryDialogOnlineServices::searchDialog();
            QVERIFY(dialog && dialog->isVisible());
            QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("searchButton")), Qt::LeftButton);
            QVERIFY(!QApplication::overrideCursor());
            dialog->close();
            QTRY_VERIFY(!ETFactoryDialogOnlineServices::searchDialog());
        }
        QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        QStringList asked;
        for (const ZelkScriptedRequester::Request& request : scripted.requests())
            asked << request.title;
        QCOMPARE(asked, QStringList(question, QStringLiteral("Flickr Anmeldung")));
        QVERIFY(!flickr->isUserLoggedIn());
    }

    // A service that does not answer when an album is asked for: the wait
    // cursor while the page waits, then the page says so; the album's
    // pictures are not there.
    void albumOfAServiceThatDoesNotAnswer_data()
    {
        QTest::addColumn<int>("service");
        QTest::addColumn<QString>("album");
        QTest::addColumn<QByteArray>("path");
        QTest::newRow("locr") << 0 << "Wanderung" << QByteArray(ZelkLabLocr::PhotosPath);
        QTest::newRow("Flickr") << 1 << "Sommer" << QByteArray("/services/rest/");
        QTest::newRow("media center") << 2 << "Berge" << QByteArray("/Berge/");
    }
    void albumOfAServiceThatDoesNotAnswer()
    {
        QFETCH(int, service);
        QFETCH(QString, album);
        QFETCH(QByteArray, path);
        ETOnlinePhotoService* shown = serviceAt(service);
        QVERIFY(openServicePage(shown));
        QVERIFY(logIn(shown));
        ETPageOnlineServicesTreeView* albums = tree();
        QVERIFY(albums);
        const QModelIndex item = AppTest::treeItem(albums->model(), album);
        QVERIFY2(item.isValid(), qPrintable(album));
        ETPageControllerOnlineService* controller = controllerOf(shown);

        // The service takes a moment, then breaks the connection, every
        // time the transfer tries again.
        ZelkScriptedRequester::Request told;
        bool waited = false;
        {
            PhotoServicesSaySilence silence(m_lab->serviceServer(), path, 60);
            {
                PhotoServicesSayCursorWatch watch;
                albums->scrollTo(item);
                QTest::mouseClick(albums->viewport(), Qt::LeftButton, {}, albums->visualRect(item).center());
                waited = watch.seen();
            }
            QVERIFY2(silence.scripted.errors().isEmpty(), qPrintable(silence.scripted.errors().join(QLatin1Char('\n'))));
            QCOMPARE(silence.scripted.count(), 1);
            QVERIFY(!silence.cursorWhileTold);
            told = silence.scripted.lastRequest();
        }
        QVERIFY(waited);
        QCOMPARE(told.title, shown->name());
        QCOMPARE(told.text, photoServicesSayNoAnswer(shown->name()));
        QVERIFY(!QApplication::overrideCursor());
        QCOMPARE(controller->picturesModel()->rowCount(), 0);
        QVERIFY(!controller->pagingLabel()->isVisible());
        shotOfPanel(QStringLiteral("photo-service-no-answer-") + QString::fromLatin1(QTest::currentDataTag()));
        OrderEndToEnd::shotOfMessage(told, QStringLiteral("photo-service-no-answer-message-")
                                               + QString::fromLatin1(QTest::currentDataTag()));

        // Answering again, the album shows.
        QTest::mouseClick(albums->viewport(), Qt::LeftButton, {}, albums->visualRect(item).center());
        QTRY_VERIFY(controller->picturesModel()->rowCount() > 0);
    }

    // A service chosen in the panel that does not answer when its albums
    // are asked for: its own page shows while the panel says so, and
    // afterwards; not the page that showed before.
    void serviceThatDoesNotAnswerShowsItsOwnPage_data()
    {
        QTest::addColumn<int>("service");
        QTest::addColumn<QByteArray>("path");
        QTest::newRow("locr") << 0 << QByteArray(ZelkLabLocr::AlbumsPath);
        QTest::newRow("media center") << 2 << QByteArray("/");
    }
    void serviceThatDoesNotAnswerShowsItsOwnPage()
    {
        QFETCH(int, service);
        QFETCH(QByteArray, path);
        ETOnlinePhotoService* chosen = serviceAt(service);
        QVERIFY(openServicePage(chosen));
        QVERIFY(logIn(chosen));
        // Back on the overview; then the service's logo there.
        QComboBox* box = ETLeftSideController::instance()->serviceBox();
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Home);
        QCOMPARE(m_pages->currentIndex(), 0);
        QString shownWhileTold;
        {
            PhotoServicesSaySilence silence(m_lab->serviceServer(), path, 0);
            silence.scripted.setOnRequest([this, &shownWhileTold](const ZelkScriptedRequester::Request&) {
                shownWhileTold = m_pages->currentWidget()->objectName();
                shotOfPanel(QStringLiteral("photo-service-chosen-no-answer-") + QString::fromLatin1(QTest::currentDataTag()));
            });
            ETOnlineServicePushButton* logo = nullptr;
            for (ETOnlineServicePushButton* button : m_pages->currentWidget()->findChildren<ETOnlineServicePushButton*>()) {
                if (button->isVisible() && button->service() == chosen)
                    logo = button;
            }
            QVERIFY(logo);
            QTest::mouseClick(logo, Qt::LeftButton);
            QVERIFY2(silence.scripted.errors().isEmpty(), qPrintable(silence.scripted.errors().join(QLatin1Char('\n'))));
            QCOMPARE(silence.scripted.count(), 1);
            QCOMPARE(silence.scripted.lastRequest().text, photoServicesSayNoAnswer(chosen->name()));
        }
        QCOMPARE(box->currentIndex(), chosen->index());
        QCOMPARE(shownWhileTold, chosen->name());
        QCOMPARE(m_pages->currentWidget()->objectName(), chosen->name());
    }

    // A log-in that fails leaves the page logged out, also after a restart;
    // a wrong password and a service that does not answer say different
    // things.
    void failedLogInLeavesThePageLoggedOut_data()
    {
        QTest::addColumn<int>("service");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QByteArray>("silentPath");
        QTest::addColumn<bool>("refused");
        QTest::newRow("locr, wrong password") << 0 << "falsch" << QByteArray() << true;
        QTest::newRow("media center, wrong password") << 2 << "falsch" << QByteArray() << true;
        QTest::newRow("locr, no answer") << 0 << "demo" << QByteArray(ZelkLabLocr::SignaturePath) << false;
        QTest::newRow("media center, no answer") << 2 << "demo" << QByteArray("/") << false;
        QTest::newRow("Flickr, no answer") << 1 << "" << QByteArray(ZelkLabFlickr::RestPath) << false;
    }
    void failedLogInLeavesThePageLoggedOut()
    {
        QFETCH(int, service);
        QFETCH(QString, password);
        QFETCH(QByteArray, silentPath);
        QFETCH(bool, refused);
        ETOnlinePhotoService* shown = serviceAt(service);
        QPushButton* login = loggedOutPage(shown);
        QVERIFY(login);

        ZelkHttpServer& lab = m_lab->serviceServer();
        if (!silentPath.isEmpty()) {
            lab.setFault(silentPath, ZelkHttpServer::Reply::resetUnanswered(), 1, 100);
            ETPlatformIndependent::setSleepOverride([](unsigned int) { QThread::msleep(20); });
        }
        ZelkScriptedRequester scripted;
        if (shown == ETFlickrAPI::instance())
            scripted << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("Anmelden"));
        else
            AppTest::scriptLogin(scripted, QString::fromLatin1(ZelkLabDemo::DemoUser), password);
        scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Ok);
        QTest::mouseClick(login, Qt::LeftButton);
        lab.clearFaults();
        ETPlatformIndependent::setSleepOverride({});
        QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        const ZelkScriptedRequester::Request told = scripted.lastRequest();
        if (refused) {
            QCOMPARE(told.title, QStringLiteral("Information"));
            QCOMPARE(told.text, QStringLiteral("Die Anmeldung konnte nicht durchgeführt werden."));
        } else {
            QCOMPARE(told.title, shown->name());
            QCOMPARE(told.text, photoServicesSayNoAnswer(shown->name()));
        }
        QCOMPARE(login->text(), QStringLiteral("Anmelden"));
        QVERIFY(!shown->isUserLoggedIn());
        QCOMPARE(tree()->model()->rowCount(), 0);
        shotOfPanel(QStringLiteral("photo-service-login-failed-") + QString::fromLatin1(QTest::currentDataTag()));
        OrderEndToEnd::shotOfMessage(told, QStringLiteral("photo-service-login-failed-message-")
                                               + QString::fromLatin1(QTest::currentDataTag()));

        // What is stored logs nobody in at the next start.
        shown->loadSettings();
        QVERIFY(!shown->isUserLoggedIn());
        shown->logout(false);

        // The right login afterwards works.
        QVERIFY(logIn(shown));
        QCOMPARE(login->text(), QStringLiteral("\"demo\" abmelden"));
    }

    // A log-in while the service is frozen (it takes the connection and
    // says nothing, as a stopped process does): while the program waits a
    // window says so and the page does not show the user as logged in; the
    // window's "Abbrechen" ends the wait and leaves the page logged out,
    // without calling it a failure.
    void logInToAFrozenServiceCanBeCancelled_data()
    {
        QTest::addColumn<int>("service");
        QTest::addColumn<QByteArray>("path");
        QTest::newRow("locr") << 0 << QByteArray(ZelkLabLocr::SignaturePath);
        QTest::newRow("Flickr") << 1 << QByteArray(ZelkLabFlickr::RestPath);
        QTest::newRow("media center") << 2 << QByteArray("/");
    }
    void logInToAFrozenServiceCanBeCancelled()
    {
        QFETCH(int, service);
        QFETCH(QByteArray, path);
        ETOnlinePhotoService* shown = serviceAt(service);
        QPushButton* login = loggedOutPage(shown);
        QVERIFY(login);

        ZelkHttpServer& lab = m_lab->serviceServer();
        ZelkHttpServer::Reply frozen;
        frozen.silent = true;
        lab.setFault(path, frozen, 1, 100);
        ZelkScriptedRequester scripted;
        if (shown == ETFlickrAPI::instance())
            scripted << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("Anmelden"));
        else
            AppTest::scriptLogin(scripted, QString::fromLatin1(ZelkLabDemo::DemoUser),
                                 QString::fromLatin1(ZelkLabDemo::DemoPassword));
        // While the program waits: the window that says so, the page's
        // button as it reads then; the window's cancel button clicked. A
        // wait without a window is stopped after a while all the same.
        QString waitText;
        QString buttonWhileWaiting;
        QElapsedTimer waited;
        waited.start();
        QTimer watch;
        watch.setInterval(50);
        connect(&watch, &QTimer::timeout, this, [&] {
            for (QWidget* window : QApplication::topLevelWidgets()) {
                auto* wait = qobject_cast<QProgressDialog*>(window);
                if (!wait || !wait->isVisible() || !waitText.isEmpty())
                    continue;
                waitText = wait->labelText();
                buttonWhileWaiting = login->text();
                for (QPushButton* cancel : wait->findChildren<QPushButton*>()) {
                    if (cancel->isVisible() && cancel->text() == QStringLiteral("Abbrechen"))
                        QTest::mouseClick(cancel, Qt::LeftButton);
                }
                return;
            }
            if (waitText.isEmpty() && waited.elapsed() > 10000) {
                buttonWhileWaiting = login->text();
                ETOnlineService::cancelGuiRequests();
            }
        });
        watch.start();
        QTest::mouseClick(login, Qt::LeftButton);
        watch.stop();
        lab.clearFaults();
        QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        QVERIFY2(waitText.contains(shown->name()), qPrintable(waitText));
        QCOMPARE(buttonWhileWaiting, QStringLiteral("Anmelden"));
        // Cancelled by the user: nothing more was said.
        QCOMPARE(scripted.count(), 1);
        QCOMPARE(login->text(), QStringLiteral("Anmelden"));
        QVERIFY(!shown->isUserLoggedIn());
        QCOMPARE(tree()->model()->rowCount(), 0);
        // Nor is anybody logged in at the next start.
        shown->loadSettings();
        QVERIFY(!shown->isUserLoggedIn());
        shown->logout(false);

        // Answering again, the log-in works.
        QVERIFY(logIn(shown));
        QCOMPARE(login->text(), QStringLiteral("\"demo\" abmelden"));
    }

    // The picture search of a service that stops answering once the dialog
    // is open: the search ends without results and says so.
    void searchOfAServiceThatDoesNotAnswer_data()
    {
        QTest::addColumn<QString>("service");
        QTest::addColumn<QByteArray>("path");
        QTest::newRow("locr") << "locr" << QByteArray(ZelkLabLocr::PhotosPath);
        QTest::newRow("Geonames") << "Geonames" << QByteArray(ZelkLabServices::GeonamesSearchPath);
    }
    void searchOfAServiceThatDoesNotAnswer()
    {
        QFETCH(QString, service);
        QFETCH(QByteArray, path);
        QToolButton* button = AppTest::onlineSearchButton();
        QVERIFY(button && button->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton);
        QDialog* dialog = ETFactoryDialogOnlineServices::searchDialog();
        QVERIFY(dialog && dialog->isVisible());
        ETOnlineService* searched = nullptr;
        for (ETOnlineService* offered : ETSearchImageController::instance()->shownServices()) {
            if (offered->name() == service)
                searched = offered;
        }
        QVERIFY(searched && AppTest::chooseSearchService(dialog, searched));

        ZelkScriptedRequester::Request told;
        {
            PhotoServicesSaySilence silence(m_lab->serviceServer(), path, 0);
            QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("searchButton")), Qt::LeftButton);
            QTRY_COMPARE(silence.scripted.count(), 1);
            QTRY_VERIFY(!ETSearchImageController::instance()->runningJob());
            QVERIFY2(silence.scripted.errors().isEmpty(), qPrintable(silence.scripted.errors().join(QLatin1Char('\n'))));
            QVERIFY(!silence.cursorWhileTold);
            told = silence.scripted.lastRequest();
        }
        QCOMPARE(told.title, service);
        QCOMPARE(told.text, photoServicesSayNoAnswer(service));
        QVERIFY(!QApplication::overrideCursor());
        QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("paging"))->text(), QStringLiteral("Suchergebnisse"));
        QVERIFY(dialog->findChild<QPushButton*>(QStringLiteral("searchButton"))->isEnabled());
        AppTest::shot(dialog, QStringLiteral("photo-service-search-no-answer-") + QString::fromLatin1(QTest::currentDataTag()));
        dialog->close();
        QTRY_VERIFY(!ETFactoryDialogOnlineServices::searchDialog());
    }

    // The search window of a service page stays in front of the main
    // window as its dialog (a window of its own went behind it at the first
    // click into the main window, out of reach where the main window fills
    // the screen), offers no minimise button, and minimised all the same it
    // comes back with the page's "Suchen".
    void searchWindowStaysInFrontAndComesBack()
    {
        QVERIFY(openServicePage(ETLocrAPI::instance()));
        auto* search = m_pages->currentWidget()->findChild<QPushButton*>(QStringLiteral("serviceSearch"));
        QVERIFY(search && search->isVisible());
        QTest::mouseClick(search, Qt::LeftButton);
        QDialog* dialog = ETFactoryDialogOnlineServices::searchDialog();
        QVERIFY(dialog && dialog->isVisible());
        QCOMPARE(dialog->windowType(), Qt::Dialog);
        QVERIFY(dialog->windowHandle());
        QCOMPARE(dialog->windowHandle()->transientParent(), ETRoot::mainWindow()->windowHandle());
        // Minimised (a dialog goes with its main window), it would take the
        // main window along.
        QVERIFY(!dialog->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(dialog->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));

        // Minimised all the same (a window manager's key): "Suchen" brings
        // it back.
        dialog->showMinimized();
        QTRY_VERIFY(dialog->isMinimized());
        QTest::mouseClick(search, Qt::LeftButton);
        QCOMPARE(ETFactoryDialogOnlineServices::searchDialog(), dialog);
        QVERIFY(!dialog->isMinimized());
        QVERIFY(dialog->isVisible());
        QTRY_COMPARE(QApplication::activeWindow(), dialog);
        dialog->close();
        QTRY_VERIFY(!ETFactoryDialogOnlineServices::searchDialog());
    }

    // The picture search closed with its window and opened again: no
    // results of the closed one, and a new search shows its results with
    // working buttons.
    void searchOpenedAgainStartsAfresh()
    {
        QVERIFY(openServicePage(ETLocrAPI::instance()));
        QToolButton* button = AppTest::onlineSearchButton();
        QVERIFY(button && button->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton);
        QDialog* dialog = ETFactoryDialogOnlineServices::searchDialog();
        QVERIFY(dialog && dialog->isVisible());
        QCOMPARE(ETSearchImageController::instance()->currentService(), ETLocrAPI::instance());
        AppTest::searchFor(dialog, QStringLiteral("Meer"));
        ETImageListView* results = ETLocrAPI::instance()->resultListView();
        QVERIFY(results);
        QTRY_COMPARE(results->model()->rowCount(), 6);
        QTRY_COMPARE(dialog->findChild<QLabel*>(QStringLiteral("paging"))->text(), QStringLiteral("Bilder 1-6 von 7"));
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("next")), Qt::LeftButton);
        QTRY_COMPARE(dialog->findChild<QLabel*>(QStringLiteral("paging"))->text(), QStringLiteral("Bilder 7-7 von 7"));
        dialog->close();
        QTRY_VERIFY(!ETFactoryDialogOnlineServices::searchDialog());

        QTest::mouseClick(button, Qt::LeftButton);
        dialog = ETFactoryDialogOnlineServices::searchDialog();
        QVERIFY(dialog && dialog->isVisible());
        results = ETLocrAPI::instance()->resultListView();
        QVERIFY(results && results->isVisible());
        QCOMPARE(results->model()->rowCount(), 0);
        auto* paging = dialog->findChild<QLabel*>(QStringLiteral("paging"));
        QCOMPARE(paging->text(), QStringLiteral("Suchergebnisse"));
        auto* selectAll = dialog->findChild<QPushButton*>(QStringLiteral("selectAll"));
        auto* addTo = dialog->findChild<QPushButton*>(QStringLiteral("addTo"));
        auto* next = dialog->findChild<QPushButton*>(QStringLiteral("next"));
        QVERIFY(!selectAll->isEnabled() && !addTo->isEnabled() && !next->isEnabled());
        AppTest::shot(dialog, QStringLiteral("photo-service-search-again"));

        // A new search from its first page.
        QCOMPARE(dialog->findChild<QLineEdit*>(QStringLiteral("keyword"))->text(), QStringLiteral("Meer"));
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("searchButton")), Qt::LeftButton);
        QTRY_COMPARE(results->model()->rowCount(), 6);
        QTRY_COMPARE(paging->text(), QStringLiteral("Bilder 1-6 von 7"));
        QTRY_VERIFY(selectAll->isEnabled());
        QTest::mouseClick(selectAll, Qt::LeftButton);
        QCOMPARE(results->selectedImages().size(), 6);
        QVERIFY(addTo->isEnabled());
        QVERIFY(next->isEnabled());
        QTest::mouseClick(next, Qt::LeftButton);
        QTRY_COMPARE(paging->text(), QStringLiteral("Bilder 7-7 von 7"));
        dialog->close();
        QTRY_VERIFY(!ETFactoryDialogOnlineServices::searchDialog());
    }

    // The same for GeoNames' articles: the cards of a closed search are
    // not counted in the new dialog.
    void articleSearchOpenedAgainStartsAfresh()
    {
        QToolButton* button = AppTest::onlineSearchButton();
        QVERIFY(button && button->isEnabled());
        const auto openWithArticles = [button]() -> QDialog* {
            QTest::mouseClick(button, Qt::LeftButton);
            QDialog* dialog = ETFactoryDialogOnlineServices::searchDialog();
            return dialog && AppTest::chooseSearchService(dialog, ETGeonamesAPI::instance()) ? dialog : nullptr;
        };
        QDialog* dialog = openWithArticles();
        QVERIFY(dialog);
        AppTest::searchFor(dialog, QStringLiteral("Köln"));
        QTRY_COMPARE(AppTest::geonamesCardCount(), 1);
        QTRY_COMPARE(dialog->findChild<QLabel*>(QStringLiteral("paging"))->text(), QStringLiteral("Bilder 1-1 von 1"));
        dialog->close();
        QTRY_VERIFY(!ETFactoryDialogOnlineServices::searchDialog());

        dialog = openWithArticles();
        QVERIFY(dialog);
        QCOMPARE(AppTest::geonamesCardCount(), 0);
        QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("paging"))->text(), QStringLiteral("Suchergebnisse"));
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("searchButton")), Qt::LeftButton);
        QTRY_COMPARE(AppTest::geonamesCardCount(), 1);
        QTRY_COMPARE(dialog->findChild<QLabel*>(QStringLiteral("paging"))->text(), QStringLiteral("Bilder 1-1 von 1"));
        dialog->close();
        QTRY_VERIFY(!ETFactoryDialogOnlineServices::searchDialog());
    }
};

ZELK_TEST_MAIN(TestPhotoServicesSay)
#include "tst_photoservicessay.moc"
