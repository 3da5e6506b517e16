/*
 * Drives the Flickr page of the panel as a user would, with clicks, index changes and drops, and
 * checks the page's widgets and models as well as the requests a local HTTP server recorded.
 * initTestCase writes a configuration that points the API at that server, so it has to run before
 * the controller is fetched. The controller and the API are shared instances that live through the
 * whole run, so init brings the server data, the login, the models and the paging back to a known
 * start before every test. Most tests then log in through stored settings and show an album with
 * showAlbum before they act.
 */
#include "PageTestSupport.h"
#include "ZelkHttpServer.h"
#include "ZelkLabFlickr.h"
#include "ZelkScriptedRequester.h"
#include "ZelkTest.h"

#include "ETApplicationConfig.h"
#include "ETConfigGeneral.h"
#include "ETFlickrAPI.h"
#include "ETImage.h"
#include "ETImageListModel.h"
#include "ETItemRegistry.h"
#include "ETMetaData.h"
#include "ETPageFlickrControllerOnlineService.h"
#include "ETPageOnlineServicesTreeView.h"
#include "ETPlatformIndependent.h"
#include "ETSecretStore.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardItemModel>

namespace {

constexpr const char* pageFlickrTestKey = "0123456789abcdef0123456789abcdef";
constexpr const char* pageFlickrTestSecret = "fedcba9876543210";

// A stored login whose token the stand-in accepts (or nothing).
void pageFlickrTestStoreLogin(bool stored)
{
    ETConfigGeneral* general = ETConfigGeneral::instance();
    general->openSettings();
    QSettings* settings = general->settings();
    // Removing the group first drops all its keys, so the logged-out case leaves nothing behind
    // and the stored case starts without values from an earlier login.
    settings->remove(QStringLiteral("flickrService"));
    if (stored) {
        settings->beginGroup(QStringLiteral("flickrService"));
        settings->setValue(QStringLiteral("fullname"), QStringLiteral("Anna Muster"));
        settings->setValue(QStringLiteral("username"), QStringLiteral("anna"));
        settings->setValue(QStringLiteral("frob"), QStringLiteral("72157-0-frob"));
        settings->setValue(QStringLiteral("nsid"), QStringLiteral("12345@N01"));
        settings->endGroup();
    }
    general->closeSettings();
    ETSecretStore::instance()->setPassword(QLatin1String(ETFlickrAPI::TokenSecretName),
                                           stored ? QStringLiteral("token-1") : QString());
}

} // namespace

// The Flickr page of the web-album panel against the local stand-in of the
// service: the log-in button, the photo sets as albums, the user's photos a
// page at a time, the thumbnails and the uploads of dropped pictures.
class TestPageFlickrController : public QObject
{
    Q_OBJECT

    // The routes outlive the server: its thread answers through them until
    // the server has stopped.
    std::unique_ptr<ZelkLabFlickr> m_flickr;
    ZelkHttpServer m_server;
    QString m_resources;
    QString m_pictures;
    // Fetched from instance() in initTestCase and not deleted here; the same object serves every
    // test, with whatever state the last one left.
    ETPageFlickrControllerOnlineService* m_controller = nullptr;
    PageTest::Page m_page;

    // Collects the recorded calls of one API method. The REST calls share a single path, so the
    // "method" query item has to tell them apart. The server's order is kept, which lets the tests
    // take last() as the newest call.
    QList<ZelkHttpServer::Request> restCalls(const QByteArray& method) const
    {
        QList<ZelkHttpServer::Request> found;
        for (const auto& request : m_server.requests()) {
            if (request.path == ZelkLabFlickr::RestPath && request.queryItem("method") == method)
                found << request;
        }
        return found;
    }

    int uploads() const
    {
        int count = 0;
        for (const auto& request : m_server.requests())
            count += request.path == ZelkLabFlickr::UploadPath ? 1 : 0;
        return count;
    }

    // Logs in behind the page's back: the login is stored, the API reads it, and the button is
    // refreshed by hand. The album tree is not filled by this; that takes a later
    // currentIndexChanged. A failing QVERIFY leaves this helper but not the test that called it.
    void logInAnna()
    {
        pageFlickrTestStoreLogin(true);
        ETFlickrAPI::instance()->loadSettings();
        QVERIFY(ETFlickrAPI::isLoggedIn());
        m_controller->updateLoginButton();
    }

    // Logged in, the tree filled and the item (-1: "Alle Bilder") shown.
    void showAlbum(int row)
    {
        logInAnna();
        // 2 is the index initTestCase gives the Flickr service; with another index the tree would
        // stay empty and the item below would be invalid.
        m_controller->currentIndexChanged(2);
        const QModelIndex root = m_controller->albumModel()->index(0, 0);
        const QModelIndex item = row < 0 ? root : m_controller->albumModel()->index(row, 0, root);
        QVERIFY(item.isValid());
        // No click is simulated, so the view's current item and the controller's handler are both
        // set off by hand.
        m_page.tree->setCurrentIndex(item);
        m_controller->itemTreeModelTabActivated(item);
    }

private slots:
    // The steps depend on each other: the server must be running before its port can go into the
    // configuration, and the file must be written before load() reads it.
    void initTestCase()
    {
        m_resources = ZelkTest::makeTempDir(QStringLiteral("resources"));
        QVERIFY(ETPlatformIndependent::setResourceDir(m_resources));
        QVERIFY(m_server.start());
        m_flickr = std::make_unique<ZelkLabFlickr>(m_server, pageFlickrTestKey, pageFlickrTestSecret);
        // Pretends that the browser was opened, so the log-in test can run without starting one.
        // cleanupTestCase takes the function out again.
        ETPlatformIndependent::setUrlOpener([](const QUrl&) { return true; });
        const QByteArray root = "http://127.0.0.1:" + QByteArray::number(m_server.port());
        // The web, api and static addresses lead to the local server, while the www address uses
        // the reserved domain "invalid", which does not resolve. In the static address %1 takes
        // the farm number: farm 5 gives "/farm5", the start of the path
        // thumbnailsAreNumberedForTheWholeRun expects.
        const QByteArray config = "<config><keyaccountname>Test</keyaccountname><language>de</language>"
                                  "<country>82</country><currency>EUR</currency>"
                                  "<useFlickrService>true</useFlickrService><flickr apikey=\""
            + QByteArray(pageFlickrTestKey) + "\" sharedsecret=\"" + pageFlickrTestSecret + "\" web=\"" + root
            + "\" api=\"" + root + "\" www=\"https://www.flickr.invalid\" static=\"" + root + "/farm%1\"/></config>";
        QVERIFY(ZelkTest::writeFile(m_resources + QStringLiteral("/default.xml"), config));
        ETApplicationConfig::instance()->load();
        // Stops here if the configuration was not taken over, before a test could send requests to
        // some other address.
        QCOMPARE(ETFlickrAPI::webRoot().port(), m_server.port());
        ETFlickrAPI::instance()->setIndex(2);
        m_controller = ETPageFlickrControllerOnlineService::instance();
        m_pictures = ZelkTest::makeTempDir(QStringLiteral("pictures"));
        QVERIFY(ZelkTest::writeFile(m_pictures + QStringLiteral("/a.jpg"), PageTest::jpeg(Qt::red)));
        QVERIFY(ZelkTest::writeFile(m_pictures + QStringLiteral("/b.jpg"), PageTest::jpeg(Qt::green)));
    }

    void cleanupTestCase()
    {
        ETPlatformIndependent::setUrlOpener({});
    }

    void init()
    {
        m_flickr->clearGenerated();
        m_flickr->setUser("token-1", "12345@N01", "anna", "Anna Muster");
        // thumbnailsAreNumberedForTheWholeRun switches this answer off and does not switch it on
        // again.
        m_flickr->setMethodUnanswered("flickr.photos.getSizes", false);
        // With six pictures on a page, 14 photos give pages of 6, 6 and 2: a first, a middle and a
        // short last page.
        m_flickr->setOwnPhotos(14, PageTest::jpeg(QColor(60, 120, 220)));
        m_flickr->setPhotoSets({{"72157-1", "Urlaub 2024"}, {"72157-2", "Berge"}}, 2, PageTest::jpeg(Qt::yellow));
        m_server.clearFaults();
        m_page = PageTest::makePage(m_controller, m_resources);
        // The button's log-out empties what an earlier test left; the paging
        // starts on the first page.
        ETFlickrAPI::instance()->logout(false);
        pageFlickrTestStoreLogin(false);
        // The API is already logged out here, so the label is set by hand to make the click a
        // log-out. The checks below confirm that it emptied both models.
        m_page.login->setText(QStringLiteral("\"anna\" abmelden"));
        QTest::mouseClick(m_page.login, Qt::LeftButton);
        QCOMPARE(m_page.login->text(), QStringLiteral("Anmelden"));
        QCOMPARE(m_controller->albumModel()->rowCount(), 0);
        QCOMPARE(m_controller->picturesModel()->rowCount(), 0);
        m_controller->navigateFirst();
        // Comes last, so that requests from the preparation are not counted by the tests.
        m_server.clearRequests();
    }

    void cleanup()
    {
        m_page = PageTest::Page();
    }

    void loginButtonLogsIn()
    {
        // A stored login the service accepts logs in without a question.
        pageFlickrTestStoreLogin(true);
        // No answers are queued, and the count of 0 below proves that the click opened no dialog.
        ZelkScriptedRequester scripted;
        QTest::mouseClick(m_page.login, Qt::LeftButton);
        QCOMPARE(scripted.count(), 0);
        QCOMPARE(m_page.login->text(), QStringLiteral("\"anna\" abmelden"));
        const QStandardItemModel* tree = m_controller->albumModel();
        QCOMPARE(tree->rowCount(), 1);
        // The click has filled the tree by itself, without a currentIndexChanged: one root with
        // the two photo sets below it.
        QCOMPARE(tree->rowCount(tree->index(0, 0)), 2);
        QTest::mouseClick(m_page.login, Qt::LeftButton);
        QCOMPARE(m_page.login->text(), QStringLiteral("Anmelden"));
        QCOMPARE(tree->rowCount(), 0);
        QVERIFY(!ETFlickrAPI::isLoggedIn());
    }

    // The browser log-in declined at its first question ends without a
    // word; one the browser did not allow shows the failure's box.
    void refusedLoginShowsItsBox_data()
    {
        // The answers are the captions of the buttons to press, one for each question in turn;
        // "told" says whether the failure's box follows them.
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<bool>("told");
        QTest::newRow("declined") << QStringList{QStringLiteral("Abbrechen")} << false;
        QTest::newRow("not allowed in the browser")
            << QStringList{QStringLiteral("Anmelden"), QStringLiteral("Anmeldung abschließen")} << true;
    }
    void refusedLoginShowsItsBox()
    {
        QFETCH(QStringList, answers);
        QFETCH(bool, told);
        ZelkScriptedRequester scripted;
        for (const QString& answer : answers)
            scripted << ZelkScriptedRequester::Answer::buttonText(answer);
        // The failure's box is a request too and needs an answer of its own, queued behind the
        // log-in questions.
        if (told)
            scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Ok);
        QTest::mouseClick(m_page.login, Qt::LeftButton);
        // Declined: one question and no box, so 1. Not allowed in the browser: two questions and
        // the box, so 3.
        QCOMPARE(scripted.count(), int(answers.size()) + (told ? 1 : 0));
        if (told) {
            QCOMPARE(scripted.lastRequest().title, QStringLiteral("Information"));
            QCOMPARE(scripted.lastRequest().text, QStringLiteral("Die Anmeldung konnte nicht durchgeführt werden."));
        } else {
            QCOMPARE(scripted.lastRequest().title, QStringLiteral("Flickr Anmeldung"));
        }
        QCOMPARE(m_page.login->text(), QStringLiteral("Anmelden"));
        QCOMPARE(m_controller->albumModel()->rowCount(), 0);
        QVERIFY(scripted.errors().isEmpty());
    }

    // Shows what each entry of the tree carries and that the token is checked again whenever the
    // page is selected, not just at log-in.
    void setsAreListedWhileTheTokenHolds()
    {
        logInAnna();
        // Index 1 is not the Flickr page's own, so the tree must stay empty even though the user
        // is logged in.
        m_controller->currentIndexChanged(1);
        QCOMPARE(m_controller->albumModel()->rowCount(), 0);
        m_controller->currentIndexChanged(2);
        const QStandardItemModel* tree = m_controller->albumModel();
        const QModelIndex root = tree->index(0, 0);
        QCOMPARE(root.data().toString(), QStringLiteral("Alle Bilder"));
        // The type is checked by name because value() also returns a null pointer for a variant of
        // another type; the null check below would pass for the wrong data as well.
        QCOMPARE(root.data(33).metaType().name(), "ETFlickrPhotoSet*");
        QCOMPARE(root.data(33).value<ETFlickrPhotoSet*>(), nullptr);
        QCOMPARE(tree->index(0, 0, root).data().toString(), QStringLiteral("Urlaub 2024"));
        QCOMPARE(tree->index(1, 0, root).data().toString(), QStringLiteral("Berge"));
        QCOMPARE(tree->index(1, 0, root).data(33).value<ETFlickrPhotoSet*>()->id, QStringLiteral("72157-2"));
        QVERIFY(m_page.tree->isExpanded(root));
        // A token the service no longer accepts: only the root.
        m_flickr->revokeToken();
        m_controller->currentIndexChanged(2);
        QCOMPARE(tree->rowCount(), 1);
        QCOMPARE(tree->rowCount(tree->index(0, 0)), 0);
        // The one call stems from the first visit to index 2. After the token was revoked, the
        // sets were not even asked for.
        QVERIFY(restCalls("flickr.photosets.getList").size() == 1);
    }

    // Each inner list holds the four enabled flags navigation() must return for one page. 12
    // photos fill exactly two pages and must not open an empty third; 14 need a third page.
    void allPicturesPageByTheNextRule_data()
    {
        QTest::addColumn<int>("total");
        QTest::addColumn<QList<QList<bool>>>("states");
        QTest::newRow("12") << 12 << QList<QList<bool>>{{false, false, true, true}, {true, true, false, false}};
        QTest::newRow("14") << 14
                            << QList<QList<bool>>{{false, false, true, true},
                                                  {true, true, true, true},
                                                  {true, true, false, false}};
    }
    void allPicturesPageByTheNextRule()
    {
        QFETCH(int, total);
        QFETCH(QList<QList<bool>>, states);
        m_flickr->setOwnPhotos(total, PageTest::jpeg(Qt::cyan));
        showAlbum(-1);
        for (int page = 0; page < states.size(); ++page) {
            if (page > 0)
                QTest::mouseClick(m_page.next, Qt::LeftButton);
            QCOMPARE(m_controller->paging().page, page);
            QCOMPARE(m_page.navigation(), states.at(page));
            QVERIFY(!m_page.paging->isHidden());
            // For 14 photos the last page is 2, and min(6, 14 - 12) leaves 2 pictures; for 12
            // photos page 1 still shows min(6, 12 - 6) = 6.
            QCOMPARE(m_controller->picturesModel()->rowCount(), std::min(6, total - 6 * page));
        }
        if (total == 14)
            QCOMPARE(m_page.paging->text(), QStringLiteral("Bilder 13-14 von 14"));
        const ZelkHttpServer::Request search = restCalls("flickr.photos.search").last();
        QList<QByteArray> names;
        for (const auto& item : search.queryItems)
            names << item.first;
        // Compares the order of the query items as well as their names; the signature comes last.
        QCOMPARE(names, (QList<QByteArray>{"method", "user_id", "per_page", "page", "extras", "sort", "api_key",
                                           "auth_token", "api_sig"}));
        QCOMPARE(search.queryItem("user_id"), QByteArray("me"));
        // The service counts pages from 1 and the controller from 0: with 14 photos the last
        // request asks for page 3 while paging().page is 2.
        QCOMPARE(search.queryItem("page"), QByteArray::number(states.size()));
        QCOMPARE(search.queryItem("per_page"), QByteArray("6"));
        QCOMPARE(search.queryItem("auth_token"), QByteArray("token-1"));
        // Showing "Alle Bilder" again keeps the page.
        m_controller->itemTreeModelTabActivated(m_controller->albumModel()->index(0, 0));
        QCOMPARE(m_controller->paging().page, states.size() - 1);
    }

    // Starts on "Alle Bilder", where the next button is enabled, so that the disabled buttons
    // afterwards must come from the change to the set.
    void setShowsItsPhotosWithoutPaging()
    {
        showAlbum(-1);
        QVERIFY(m_page.next->isEnabled());
        const QModelIndex root = m_controller->albumModel()->index(0, 0);
        m_controller->itemTreeModelTabActivated(m_controller->albumModel()->index(1, 0, root));
        QCOMPARE(m_page.navigation(), (QList<bool>{false, false, false, false}));
        QVERIFY(m_page.paging->isHidden());
        QCOMPARE(m_controller->picturesModel()->rowCount(), 2);
        QCOMPARE(restCalls("flickr.photosets.getPhotos").last().queryItem("photoset_id"), QByteArray("72157-2"));
    }

    void thumbnailsAreNumberedForTheWholeRun()
    {
        // Asking for the number uses it up, so the first thumbnail gets the one after it. If this
        // returns 10, the first page holds 11_thumb.jpg to 16_thumb.jpg and the second starts with
        // 17_thumb.jpg.
        const int before = ETFlickrAPI::nextThumbnailNumber();
        showAlbum(-1);
        QStringList expected;
        for (int n = 1; n <= 6; ++n)
            expected << QStringLiteral("%1_thumb.jpg").arg(before + n);
        QCOMPARE(PageTest::fileNames(m_controller->picturesModel()), expected);
        QTest::mouseClick(m_page.next, Qt::LeftButton);
        QCOMPARE(PageTest::fileNames(m_controller->picturesModel()).first(), QStringLiteral("%1_thumb.jpg").arg(before + 7));
        ETImage* thumbnail = m_controller->picturesModel()->imageAt(0);
        QCOMPARE(thumbnail->fileInfo().absolutePath(), QDir(ETFlickrAPI::instance()->thumbnailFolder()).absolutePath());
        // The full-size file from the photo's sizes: its original.
        const QUrl original = m_server.url(QStringLiteral("/farm5/65/7007_o7007_o.jpg"));
        QCOMPARE(thumbnail->metaData()->value(ETMetaData::OnlineUrl).toUrl(), original);
        // The registry must lead from the full-size address back to this very thumbnail object.
        QCOMPARE(ETItemRegistry::instance()->masterForUrl(original), thumbnail);
        // Without an answer on the sizes, no full-size address.
        m_flickr->setMethodUnanswered("flickr.photos.getSizes");
        QTest::mouseClick(m_page.next, Qt::LeftButton);
        // The third page still shows its two remaining photos: a thumbnail does not depend on the
        // answer about the sizes.
        QCOMPARE(m_controller->picturesModel()->rowCount(), 2);
        QVERIFY(!m_controller->picturesModel()->imageAt(0)->metaData()->value(ETMetaData::OnlineUrl).toUrl().isValid());
    }

    // "added" counts the addPhoto calls and not the uploads. The root takes pictures without
    // adding them to a set; when a.jpg fails, only b.jpg is added and the box appears.
    void dropsUploadIntoTheSet_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QList<QByteArray>>("failing");
        QTest::addColumn<int>("added");
        QTest::addColumn<bool>("box");
        QTest::newRow("Alle Bilder") << -1 << QList<QByteArray>() << 0 << false;
        QTest::newRow("set") << 0 << QList<QByteArray>() << 2 << false;
        QTest::newRow("set, one failing") << 0 << QList<QByteArray>{"a.jpg"} << 1 << true;
    }
    void dropsUploadIntoTheSet()
    {
        QFETCH(int, row);
        QFETCH(QList<QByteArray>, failing);
        QFETCH(int, added);
        QFETCH(bool, box);
        showAlbum(-1);
        m_flickr->setFailingUploads(failing);
        m_server.clearRequests();
        ZelkScriptedRequester scripted;
        const QModelIndex root = m_controller->albumModel()->index(0, 0);
        const QModelIndex target = row < 0 ? root : m_controller->albumModel()->index(row, 0, root);
        const auto drop = PageTest::filesDrop({m_pictures + QStringLiteral("/a.jpg"), m_pictures + QStringLiteral("/b.jpg")});
        // The drop counts as handled even in the row where one upload fails.
        QVERIFY(m_page.tree->dropOnIndex(drop.get(), target));
        // Both files are sent in every row, so a failure of a.jpg does not keep b.jpg from being
        // uploaded.
        QCOMPARE(uploads(), 2);
        const auto adds = restCalls("flickr.photosets.addPhoto");
        // Joining a set is a second call after the upload, made just for pictures the service
        // took.
        QCOMPARE(adds.size(), added);
        for (const auto& add : adds) {
            QCOMPARE(add.queryItem("photoset_id"), QByteArray("72157-1"));
            QVERIFY(!add.queryItem("photo_id").isEmpty());
        }
        QCOMPARE(scripted.count(), box ? 1 : 0);
        if (box) {
            QCOMPARE(scripted.lastRequest().title, QStringLiteral("Fehler beim hochladen"));
            QCOMPARE(scripted.lastRequest().text, QStringLiteral("Das Bild konnte nicht hinzugefügt werden!"));
        }
    }

    // Unlike the tree, the picture view of this page is a source of drags only: thumbnails can be
    // dragged out, but nothing can be dropped on it.
    void pictureViewTakesNoDrop()
    {
        QVERIFY(m_page.pictures);
        QVERIFY(!m_page.pictures->acceptDrops());
        QCOMPARE(m_page.pictures->dragDropMode(), QAbstractItemView::DragOnly);
    }
};

// The class with Q_OBJECT is defined in this source file, so its generated moc code has to be
// included below; without it the test would not link.
ZELK_TEST_MAIN(TestPageFlickrController)
#include "tst_pageflickrcontroller.moc"
