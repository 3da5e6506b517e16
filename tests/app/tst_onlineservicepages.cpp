// The web-album pages as a user meets them in the program's main window, on
// a copy of the demo resources with locr, Flickr and the media center
// switched on, the media center answered by the local lab's store over TLS:
// a new book from the start page, the image dock's "Webalben" tab with the
// overview of the three services, a click on the media center's logo, the
// log-in through its button and the folder tree, a folder's pictures; a
// picture put into the book is fetched whole from the store. Screenshots are kept when ZELK_SCREENSHOTS names a folder.
#include "AppTestSupport.h"
#include "DemoResources.h"
#include "ZelkHttpServer.h"
#include "ZelkLab.h"
#include "ZelkLabMediacenter.h"
#include "ZelkScriptedRequester.h"
#include "ZelkTest.h"
#include "ZelkTestShots.h"

#include "ETActionRegistry.h"
#include "ETApplicationConfig.h"
#include "ETApplicationController.h"
#include "ETFotoBookPageBundle.h"
#include "ETImage.h"
#include "ETImageListModel.h"
#include "ETImageListView.h"
#include "ETItemRegistry.h"
#include "ETLeftSideController.h"
#include "ETLoginDialog.h"
#include "ETMediacenterAPI.h"
#include "ETOnlineServicePushButton.h"
#include "ETPageMediacenterControllerOnlineService.h"
#include "ETPageOnlineServicesTreeView.h"
#include "ETPhotoFunArea.h"
#include "ETPhotoFunController.h"
#include "ETPhotoFunModel.h"
#include "ETPhotoFunPage.h"
#include "ETPhotoFunPageListModel.h"
#include "ETPictureAccess.h"
#include "ETPlatformIndependent.h"
#include "ETProgramModeID.h"
#include "ETRoot.h"

#include <QBuffer>
#include <QComboBox>
#include <QDockWidget>
#include <QEnterEvent>
#include <QImage>
#include <QMainWindow>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QUrl>

namespace {

// The configuration without its media center element (a test names its own).
QByteArray onlineServicePagesWithoutMediacenter(QByteArray config)
{
    const qsizetype start = config.indexOf("<mediacenter ");
    if (start >= 0)
        config.remove(start, config.indexOf("/>", start) + 2 - start);
    return config;
}

// The page's "Anmelden" button (the last one so named); null without one.
QPushButton* onlineServicePagesLoginButton(QWidget* page)
{
    QPushButton* login = nullptr;
    for (QPushButton* button : page->findChildren<QPushButton*>()) {
        if (button->text() == QStringLiteral("Anmelden"))
            login = button;
    }
    return login;
}

// Clicks the login button and answers the login dialog as "anna" through
// the test's scripted requester; whether the requester saw nothing amiss.
bool onlineServicePagesLogIn(QPushButton* login, ZelkScriptedRequester& scripted)
{
    scripted << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("OK"));
    scripted.setOnDialog([](QDialog* dialog) {
        auto* form = qobject_cast<ETLoginDialog*>(dialog);
        QVERIFY(form);
        form->setUserName(QStringLiteral("anna"));
        form->setPassword(QStringLiteral("geheim"));
    });
    QTest::mouseClick(login, Qt::LeftButton);
    return scripted.errors().isEmpty();
}

QByteArray onlineServicePagesPhoto(const QColor& tone)
{
    QImage image(160, 120, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.fillRect(image.rect(), tone.lighter(150));
    painter.fillRect(QRect(0, 80, 160, 40), QColor(70, 140, 60));
    painter.setBrush(QColor(250, 220, 80));
    painter.drawEllipse(QPoint(120, 30), 14, 14);
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG");
    return bytes;
}

} // namespace

class TestOnlineServicePages : public QObject
{
    Q_OBJECT

    std::unique_ptr<ZelkLabMediacenter> m_routes;
    ZelkHttpServer m_store;
    bool m_started = false;
    QList<QByteArray> m_demoPhotos;

private slots:
    void initTestCase()
    {
        const QString resources = DemoResources::useCopy();
        QVERIFY(!resources.isEmpty());
        QByteArray certificate;
        QByteArray key;
        m_started = ZelkLab::makeTestCertificate(ZelkTest::makeTempDir(QStringLiteral("tls")), &certificate, &key)
            && m_store.startTls(certificate, key);
        if (!m_started)
            QSKIP("no openssl command or no TLS backend");
        m_routes = std::make_unique<ZelkLabMediacenter>(m_store);
        m_routes->setUser("anna", "geheim");
        // Four tones: the first picture of "Familie" is unlike every picture
        // of "Urlaub Rom" although both are named "bild1.jpg".
        m_demoPhotos = {onlineServicePagesPhoto(QColor(40, 90, 200)), onlineServicePagesPhoto(QColor(200, 120, 40)),
                        onlineServicePagesPhoto(QColor(120, 60, 160)), onlineServicePagesPhoto(QColor(30, 160, 150))};
        m_routes->setDemoStore(m_demoPhotos);
        // The store's authority beside the shipped ones.
        const QString bundle = resources + QStringLiteral("/ca-bundle.crt");
        QVERIFY(ZelkTest::writeFile(bundle, ZelkTest::readFile(bundle) + '\n' + certificate));
        QByteArray config = ZelkTest::readFile(resources + QStringLiteral("/default.xml"));
        for (const char* service : {"useFlickrService", "useLocrService", "useQuandisService"}) {
            const QByteArray off = QByteArray("<") + service + ">false</" + service + ">";
            QVERIFY(config.contains(off));
            config.replace(off, QByteArray("<") + service + ">true</" + service + ">");
        }
        config = onlineServicePagesWithoutMediacenter(config);
        config.replace("</config>", "<locr root=\"https://www.locr.invalid\"/>\n<mediacenter store=\"https://127.0.0.1:"
                                        + QByteArray::number(m_store.port())
                                        + "\" web=\"https://www.morvel.invalid\" portal=\"https://portal.morvel.invalid\"/>\n"
                                          "</config>");
        QVERIFY(ZelkTest::writeFile(resources + QStringLiteral("/default.xml"), config));
        ETApplicationConfig::instance()->load();
        QVERIFY(!ETMediacenterAPI::storeRoot().isEmpty());
        // The program's start installs the picture access that fetches the
        // pictures: the one of the tests' shared set-up is taken away first.
        ETPictureAccess::install(nullptr);
        QStringList errors;
        QVERIFY2(AppTest::startMainWindow(&errors), qPrintable(errors.join(QLatin1Char('\n'))));
    }

    void mediaCenterFromTheOverview()
    {
        QVERIFY(AppTest::startProduct(QStringLiteral("BKQ6")));
        QMainWindow* window = ETRoot::mainWindow();
        // The image dock's "Webalben" tab.
        QTabWidget* tabs = nullptr;
        for (QTabWidget* candidate : window->findChildren<QTabWidget*>()) {
            for (int i = 0; i < candidate->count(); ++i) {
                if (candidate->tabText(i) == QStringLiteral("Webalben") && candidate->isVisible())
                    tabs = candidate;
            }
        }
        QVERIFY(tabs);
        int webalben = 0;
        while (tabs->tabText(webalben) != QStringLiteral("Webalben"))
            ++webalben;
        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(webalben).center());
        QCOMPARE(tabs->currentIndex(), webalben);
        QComboBox* services = ETLeftSideController::instance()->serviceBox();
        QVERIFY(services && services->isVisible());
        QCOMPARE(services->count(), 4);
        QCOMPARE(services->itemText(0), QStringLiteral("Verfügbare Services"));
        QCOMPARE(services->itemText(3), QStringLiteral("Meine Bilder bei der Morvel (Mediencenter)"));
        auto* pages = tabs->currentWidget()->findChild<QStackedWidget*>();
        QVERIFY(pages);
        QCOMPARE(pages->currentIndex(), 0);
        QList<ETOnlineServicePushButton*> logos;
        for (ETOnlineServicePushButton* logo : pages->currentWidget()->findChildren<ETOnlineServicePushButton*>()) {
            if (logo->isVisible())
                logos << logo;
        }
        QCOMPARE(logos.size(), 3);
        QDockWidget* dock = nullptr;
        for (QWidget* parent = tabs; parent && !dock; parent = parent->parentWidget())
            dock = qobject_cast<QDockWidget*>(parent);
        QVERIFY(dock);
        AppTest::shot(dock, QStringLiteral("webalben-overview"));

        // The media center's logo opens its page.
        QTest::mouseClick(logos.at(2), Qt::LeftButton);
        QCOMPARE(services->currentIndex(), 3);
        QCOMPARE(pages->currentWidget()->objectName(), ETMediacenterAPI::instance()->name());
        QPushButton* login = onlineServicePagesLoginButton(pages->currentWidget());
        QVERIFY(login && login->isVisible());

        ZelkScriptedRequester scripted;
        QVERIFY(onlineServicePagesLogIn(login, scripted));
        QCOMPARE(login->text(), QStringLiteral("\"anna\" abmelden"));

        auto* tree = pages->currentWidget()->findChild<ETPageOnlineServicesTreeView*>();
        QVERIFY(tree && tree->isVisible());
        const QAbstractItemModel* albums = tree->model();
        const QModelIndex root = albums->index(0, 0);
        QCOMPARE(root.data().toString(), QStringLiteral("Alle Bilder"));
        QCOMPARE(albums->rowCount(root), 3);
        QVERIFY(tree->isExpanded(root));
        const QModelIndex familie = albums->index(1, 0, root);
        QCOMPARE(familie.data().toString(), QStringLiteral("Familie"));
        tree->expand(familie);

        // A click on a folder shows its pictures.
        const QModelIndex urlaub = albums->index(0, 0, root);
        QCOMPARE(urlaub.data().toString(), QStringLiteral("Urlaub Rom"));
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(urlaub).center());
        QTRY_COMPARE(ETPageMediacenterControllerOnlineService::instance()->picturesModel()->rowCount(), 3);
        QCOMPARE(tree->currentIndex(), urlaub);
        AppTest::shot(dock, QStringLiteral("webalben-mediacenter"));

        // Logging out empties the page.
        QTest::mouseClick(login, Qt::LeftButton);
        QCOMPARE(login->text(), QStringLiteral("Anmelden"));
        QCOMPARE(albums->rowCount(), 0);
    }

    // A picture of a folder put into the book with the page's "add" button
    // is fetched whole from the store (with the login) into the download
    // folder; the book holds that file.
    void aStorePictureIsFetchedWholeForTheBook()
    {
        if (!m_started)
            QSKIP("no store");
        QCOMPARE(ETApplicationController::instance()->currentModeID(), ProgramModeEditor);
        ETPageMediacenterControllerOnlineService* page = ETPageMediacenterControllerOnlineService::instance();
        // The media center's page, still shown.
        QWidget* shown = ETRoot::mainWindow()->findChild<QWidget*>(ETMediacenterAPI::instance()->name());
        QVERIFY(shown && shown->isVisible());
        QPushButton* login = onlineServicePagesLoginButton(shown);
        QVERIFY(login && login->isVisible());
        {
            ZelkScriptedRequester scripted;
            QVERIFY(onlineServicePagesLogIn(login, scripted));
        }
        auto* tree = shown->findChild<ETPageOnlineServicesTreeView*>();
        QVERIFY(tree && tree->isVisible());
        const QModelIndex urlaub = tree->model()->index(0, 0, tree->model()->index(0, 0));
        QCOMPARE(urlaub.data().toString(), QStringLiteral("Urlaub Rom"));
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(urlaub).center());
        ETImageListModel* pictures = page->picturesModel();
        QTRY_COMPARE(pictures->rowCount(), 3);

        // The first picture chosen with a click, then "add".
        ETImageListView* view = page->picturesView();
        QVERIFY(view && view->isVisible());
        const QModelIndex first = pictures->index(0, 0);
        const QUrl whole = pictures->imageAt(first)->sourceUrl();
        QVERIFY(whole.isValid());
        QCOMPARE(whole.path(), QStringLiteral("/Urlaub Rom/bild1.jpg"));
        // The pointer enters the list (which makes it the one "add" takes
        // from), then a click.
        const QPoint at = view->visualRect(first).center();
        QEnterEvent enter(at, at, view->viewport()->mapToGlobal(at));
        QCoreApplication::sendEvent(view, &enter);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
        QAction* add = ETActionRegistry::instance()->getAction(73);
        QTRY_VERIFY(add->isEnabled());
        QToolButton* addButton = nullptr;
        for (QToolButton* button : shown->findChildren<QToolButton*>()) {
            if (button->defaultAction() == add && button->isVisible())
                addButton = button;
        }
        QVERIFY(addButton);
        // The book's first inner spread takes it.
        QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Ansicht"), QStringLiteral("zur nächsten Seite wechseln")));
        QTRY_VERIFY(ETPhotoFunController::instance()->activeBundle());
        m_store.clearRequests();
        {
            ZelkScriptedRequester scripted;
            QTest::mouseClick(addButton, Qt::LeftButton);
            QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        }
        QStringList fetched;
        for (const ZelkHttpServer::Request& request : m_store.requests())
            fetched << QString::fromUtf8(request.path);
        QVERIFY2(fetched.contains(QStringLiteral("/Urlaub%20Rom/bild1.jpg")), qPrintable(fetched.join(QLatin1Char(' '))));
        ETImage* taken = ETItemRegistry::instance()->imageForUrl(whole);
        QVERIFY(taken);
        QCOMPARE(taken->fileInfo().absolutePath(), ETPlatformIndependent::instance()->downloadFolder().absolutePath());
        QCOMPARE(ZelkTest::readFile(taken->absoluteFilePath()), m_demoPhotos.first());
        bool inTheBook = false;
        for (ETPhotoFunPage* bookPage : ETPhotoFunController::instance()->photoFunModel()->pageListModel()->pages()) {
            for (ETPhotoFunArea* area : bookPage->areas())
                inTheBook = inTheBook || area->image() == taken;
        }
        QVERIFY(inTheBook);
        // For the screenshot the page draws the fetched picture first.
        if (!ZelkTest::screenshotFolder().isEmpty())
            QTest::qWait(1500);
        AppTest::shot(ETRoot::mainWindow(), QStringLiteral("webalben-picture-in-the-book"));
    }

    // Two folders each hold a "bild1.jpg": after the first folder, the
    // second shows its own thumbnail, and that thumbnail stands for its own
    // picture (the one put into the book); going back shows the first one's.
    void sameNamedPicturesOfTwoFoldersStayApart()
    {
        if (!m_started)
            QSKIP("no store");
        ETPageMediacenterControllerOnlineService* page = ETPageMediacenterControllerOnlineService::instance();
        QWidget* shown = ETRoot::mainWindow()->findChild<QWidget*>(ETMediacenterAPI::instance()->name());
        QVERIFY(shown && shown->isVisible());
        if (QPushButton* login = onlineServicePagesLoginButton(shown)) {
            ZelkScriptedRequester scripted;
            QVERIFY(onlineServicePagesLogIn(login, scripted));
        }
        auto* tree = shown->findChild<ETPageOnlineServicesTreeView*>();
        QVERIFY(tree && tree->isVisible());
        const QModelIndex root = tree->model()->index(0, 0);
        const QModelIndex urlaub = tree->model()->index(0, 0, root);
        const QModelIndex familie = tree->model()->index(1, 0, root);
        QCOMPARE(familie.data().toString(), QStringLiteral("Familie"));
        ETImageListModel* pictures = page->picturesModel();
        struct Shown
        {
            QModelIndex folder;
            int count;
            QString source;
            QByteArray bytes;
        };
        const QList<Shown> steps = {
            {urlaub, 3, QStringLiteral("/Urlaub Rom/bild1.jpg"), m_demoPhotos.at(0)},
            {familie, 2, QStringLiteral("/Familie/bild1.jpg"), m_demoPhotos.at(3)},
            {urlaub, 3, QStringLiteral("/Urlaub Rom/bild1.jpg"), m_demoPhotos.at(0)},
        };
        QList<QPair<ETImage*, QString>> seen;
        for (const Shown& step : steps) {
            QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(step.folder).center());
            QTRY_COMPARE(pictures->rowCount(), step.count);
            ETImage* first = pictures->imageAt(pictures->index(0, 0));
            QVERIFY(first);
            QCOMPARE(first->sourceUrl().path(), step.source);
            QCOMPARE(ZelkTest::readFile(first->absoluteFilePath()), step.bytes);
            // The full picture fetched for it takes this thumbnail as master.
            QCOMPARE(ETItemRegistry::instance()->masterForUrl(first->sourceUrl()), first);
            seen.append({first, step.source});
        }
        // Each thumbnail shown stays the picture of its own folder (what a
        // drag from it places, what its mark of use counts).
        QVERIFY(seen.at(0).first != seen.at(1).first);
        for (const auto& [picture, source] : std::as_const(seen))
            QCOMPARE(picture->sourceUrl().path(), source);
    }
};

ZELK_TEST_MAIN(TestOnlineServicePages)
#include "tst_onlineservicepages.moc"
