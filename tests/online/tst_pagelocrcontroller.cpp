#include "PageTestSupport.h"
#include "ZelkHttpServer.h"
#include "ZelkLabLocr.h"
#include "ZelkScriptedRequester.h"
#include "ZelkTest.h"
#include "ZelkTestShots.h"

#include "ETApplicationConfig.h"
#include "ETConfigGeneral.h"
#include "ETImage.h"
#include "ETImageList.h"
#include "ETImageListModel.h"
#include "ETItemRegistry.h"
#include "ETLocrAPI.h"
#include "ETLoginDialog.h"
#include "ETMetaData.h"
#include "ETOnlineServicePicturesImageListView.h"
#include "ETPageLocrControllerOnlineService.h"
#include "ETPageOnlineServicesTreeView.h"
#include "ETPlatformIndependent.h"
#include "ETSecretStore.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMessageBox>
#include <QSettings>
#include <QStandardItemModel>
#include <QStringListModel>

namespace {

// Writes the user name to the settings and the password to the secret store under a name derived
// from the user. With an empty user there is no such name, so the password store is left alone and
// just the stored user name is emptied.
void pageLocrTestStoreLogin(const QString& user, const QString& password)
{
    ETConfigGeneral* general = ETConfigGeneral::instance();
    general->openSettings();
    QSettings* settings = general->settings();
    settings->remove(QStringLiteral("locrService"));
    settings->setValue(QStringLiteral("locrService/username"), user);
    general->closeSettings();
    if (!user.isEmpty())
        ETSecretStore::instance()->setPassword(ETLocrAPI::passwordSecretName(user), password);
}

// Reads the name back from the settings instead of asking the API, so a test sees what was really
// saved and not what the API holds in memory.
QString pageLocrTestStoredUser()
{
    ETConfigGeneral* general = ETConfigGeneral::instance();
    general->openSettings();
    const QString user = general->settings()->value(QStringLiteral("locrService/username")).toString();
    general->closeSettings();
    return user;
}

} // namespace

// The locr page of the web-album panel against the local stand-in of the
// service: the log-in button, the album tree, the paging, the thumbnails
// and the uploads of dropped pictures.
class TestPageLocrController : public QObject
{
    Q_OBJECT

    // The routes outlive the server: its thread answers through them until
    // the server has stopped.
    std::unique_ptr<ZelkLabLocr> m_locr;
    ZelkHttpServer m_server;
    QString m_resources;
    QString m_pictures;
    // Borrowed from instance() in initTestCase; it outlives the pages, which init builds anew for
    // it before each test.
    ETPageLocrControllerOnlineService* m_controller = nullptr;
    PageTest::Page m_page;

    // Needs the started server, since the port comes from it. The configuration and the expected
    // picture addresses are both built from this root.
    QByteArray labRoot() const { return "http://127.0.0.1:" + QByteArray::number(m_server.port()); }

    // Returns the recorded requests for one path in the server's order, so first() and last() mean
    // the oldest and the newest since the last clearRequests().
    QList<ZelkHttpServer::Request> requestsTo(const char* path) const
    {
        QList<ZelkHttpServer::Request> found;
        for (const auto& request : m_server.requests()) {
            if (request.path == path)
                found << request;
        }
        return found;
    }

    void logInAnna()
    {
        pageLocrTestStoreLogin(QStringLiteral("anna"), QStringLiteral("geheim"));
        ETLocrAPI::instance()->loadSettings();
        QVERIFY(ETLocrAPI::hasCredentials());
        m_controller->updateLoginButton();
    }

    // Logged in, the tree filled and "Alle Bilder" (or the album row)
    // shown.
    void showAlbum(int row)
    {
        logInAnna();
        // 1 is the index initTestCase gives the locr service; the controller fills the tree for
        // that index alone.
        m_controller->currentIndexChanged(1);
        const QModelIndex root = m_controller->albumModel()->index(0, 0);
        const QModelIndex item = row < 0 ? root : m_controller->albumModel()->index(row, 0, root);
        QVERIFY(item.isValid());
        // Drops on the picture view go into the tree's current album, so the current item has to
        // be set along with the call to the handler.
        m_page.tree->setCurrentIndex(item);
        m_controller->itemTreeModelTabActivated(item);
    }

private slots:
    void initTestCase()
    {
        m_resources = ZelkTest::makeTempDir(QStringLiteral("resources"));
        // The tests check that the tree's entries have icons, so real picture files are copied
        // into the otherwise empty resource folder before the page is built.
        for (const char* icon : {"icons/sorter/accept.png", "icons/shared/folder_closed.PNG",
                                 "icons/editor/icon_firstpage.png", "icons/editor/icon_backward.png",
                                 "icons/editor/icon_forward.png", "icons/editor/icon_lastpage.png"}) {
            const QString target = m_resources + QLatin1Char('/') + QLatin1String(icon);
            // QFile::copy does not create folders, so the icon's folder has to exist first.
            QVERIFY(QDir().mkpath(QFileInfo(target).absolutePath()));
            QVERIFY(QFile::copy(ZelkTest::sourceResourcesDir() + QLatin1Char('/') + QLatin1String(icon), target));
        }
        QVERIFY(ETPlatformIndependent::setResourceDir(m_resources));
        QVERIFY(m_server.start());
        m_locr = std::make_unique<ZelkLabLocr>(m_server);
        const QByteArray config = "<config><keyaccountname>Test</keyaccountname><language>de</language>"
                                  "<country>82</country><currency>EUR</currency>"
                                  "<useLocrService>true</useLocrService><locr root=\""
            + labRoot() + "\"/></config>";
        QVERIFY(ZelkTest::writeFile(m_resources + QStringLiteral("/default.xml"), config));
        ETApplicationConfig::instance()->load();
        // Makes sure the API took over the local address before any test sends a request.
        QCOMPARE(ETLocrAPI::serviceRoot().toString(), QString::fromLatin1(labRoot()));
        ETLocrAPI::instance()->setIndex(1);
        m_controller = ETPageLocrControllerOnlineService::instance();
        m_pictures = ZelkTest::makeTempDir(QStringLiteral("pictures"));
        QVERIFY(ZelkTest::writeFile(m_pictures + QStringLiteral("/a.jpg"), PageTest::jpeg(Qt::red)));
        QVERIFY(ZelkTest::writeFile(m_pictures + QStringLiteral("/b.jpg"), PageTest::jpeg(Qt::green)));
        QVERIFY(ZelkTest::writeFile(m_pictures + QStringLiteral("/c.jpg"), PageTest::jpeg(Qt::blue)));
        // A file that is no picture, for the test of refused drops.
        QVERIFY(ZelkTest::writeFile(m_pictures + QStringLiteral("/notiz.txt"), "kein Bild"));
    }

    void init()
    {
        // Clears the login in the API's memory; the next line clears the stored one. Both are
        // needed, or a later loadSettings() could bring the old user back.
        ETLocrAPI::instance()->logout(false);
        pageLocrTestStoreLogin(QString(), QString());
        m_locr->clearGenerated();
        // A fixed reply set by one test, such as the photo list in
        // unsafeNamesStayInTheThumbnailFolder, must not reach the next one.
        for (const char* path : {ZelkLabLocr::UserPath, ZelkLabLocr::PhotosPath, ZelkLabLocr::UploadPath,
                                 ZelkLabLocr::AlbumsPath})
            m_locr->setReply(path, QByteArray());
        m_locr->setUser("anna", "geheim");
        m_locr->setAlbums({{"11", "Urlaub"}, {"12", "Berge"}});
        // The list without an album stands for "Alle Bilder" and has 14 photos, three pages of up
        // to six. Album 11 gets 12, exactly two pages, so the captions tell the two apart.
        m_locr->setPhotos(QByteArray(), 14, PageTest::jpeg(QColor(60, 120, 220)));
        m_locr->setPhotos("11", 12, PageTest::jpeg(QColor(220, 140, 40)));
        m_server.clearFaults();
        m_page = PageTest::makePage(m_controller, m_resources);
        // The button's log-out empties what an earlier test left.
        m_page.login->setText(QStringLiteral("\"anna\" abmelden"));
        QTest::mouseClick(m_page.login, Qt::LeftButton);
        QCOMPARE(m_page.login->text(), QStringLiteral("Anmelden"));
        QCOMPARE(m_controller->albumModel()->rowCount(), 0);
        QCOMPARE(m_controller->picturesModel()->rowCount(), 0);
        // Has to stay the last step, so that a test finds only its own requests.
        m_server.clearRequests();
    }

    void cleanup()
    {
        m_page = PageTest::Page();
    }

    // An album count of -1 marks a login that must not succeed. The boxes are a flat list of title
    // and text in turn, so two entries mean one box. The cancelled row uses the right password to
    // show that the button decides and not the input.
    void loginButtonLogsIn_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("albums");
        QTest::addColumn<QStringList>("boxes");
        QTest::newRow("accepted") << QStringLiteral("geheim") << QStringLiteral("OK")
                                  << QStringLiteral("\"anna\" abmelden") << 2 << QStringList();
        QTest::newRow("refused") << QStringLiteral("falsch") << QStringLiteral("OK") << QStringLiteral("Anmelden") << -1
                                 << QStringList{QStringLiteral("Information"),
                                                QStringLiteral("Die Anmeldung konnte nicht durchgeführt werden.")};
        QTest::newRow("cancelled") << QStringLiteral("geheim") << QStringLiteral("Abbruch")
                                   << QStringLiteral("Anmelden") << -1 << QStringList();
    }
    void loginButtonLogsIn()
    {
        QFETCH(QString, password);
        QFETCH(QString, button);
        QFETCH(QString, shown);
        QFETCH(int, albums);
        QFETCH(QStringList, boxes);
        ZelkScriptedRequester scripted;
        // Answers the login dialog. When the row expects the failure's box, its OK has to be
        // queued behind this answer.
        scripted << ZelkScriptedRequester::Answer::buttonText(button);
        if (!boxes.isEmpty())
            scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Ok);
        // Plays the user's typing into the login dialog. The QVERIFY inside ends just this
        // function if another dialog turns up; the test itself goes on.
        scripted.setOnDialog([&](QDialog* dialog) {
            auto* login = qobject_cast<ETLoginDialog*>(dialog);
            QVERIFY(login);
            login->setUserName(QStringLiteral("anna"));
            login->setPassword(password);
        });
        QTest::mouseClick(m_page.login, Qt::LeftButton);
        QCOMPARE(m_page.login->text(), shown);
        QStringList asked;
        // The first request is the login dialog itself; mid(1) skips it, so that only the boxes
        // after it are compared.
        for (const auto& request : scripted.requests().mid(1))
            asked << request.title << request.text;
        QCOMPARE(asked, boxes);
        QVERIFY(scripted.errors().isEmpty());
        const QStandardItemModel* tree = m_controller->albumModel();
        if (albums < 0) {
            QCOMPARE(tree->rowCount(), 0);
            QVERIFY(!ETLocrAPI::hasCredentials());
            // Without a login there is nothing to log out from, so the refused and the cancelled
            // row end here.
            return;
        }
        // The click saved the login at once.
        QCOMPARE(pageLocrTestStoredUser(), QStringLiteral("anna"));
        QCOMPARE(tree->rowCount(), 1);
        QCOMPARE(tree->rowCount(tree->index(0, 0)), albums);

        // Logging out empties tree and pictures; the files stay.
        m_controller->itemTreeModelTabActivated(tree->index(0, 0));
        QCOMPARE(m_controller->picturesModel()->rowCount(), 6);
        // The pointer is kept across the log-out to show below that the registry still returns the
        // same object for the file after the model has been emptied.
        ETImage* first = m_controller->picturesModel()->imageAt(0);
        const QString file = first->fileInfo().absoluteFilePath();
        QTest::mouseClick(m_page.login, Qt::LeftButton);
        QCOMPARE(m_page.login->text(), QStringLiteral("Anmelden"));
        QCOMPARE(tree->rowCount(), 0);
        QCOMPARE(m_controller->picturesModel()->rowCount(), 0);
        QVERIFY(QFileInfo::exists(file));
        QCOMPARE(ETItemRegistry::instance()->imageForFile(QFileInfo(file)), first);
        QVERIFY(!ETLocrAPI::hasCredentials());
        // The log-out reaches the settings as well, so the user would not be logged in again from
        // stored data.
        QCOMPARE(pageLocrTestStoredUser(), QString());
    }

    // Follows the tree through its states: not filled for another page's index, filled for its
    // own, reduced to the root when the service fails, and left as it is once the user has logged
    // out.
    void albumTreeFillsForItsOwnIndex()
    {
        logInAnna();
        // Neither 2 nor 0 is this page's index. The user is logged in, so the empty tree and the
        // absence of an album request are owed to the index.
        m_controller->currentIndexChanged(2);
        m_controller->currentIndexChanged(0);
        QCOMPARE(m_controller->albumModel()->rowCount(), 0);
        QVERIFY(requestsTo(ZelkLabLocr::AlbumsPath).isEmpty());
        m_controller->currentIndexChanged(1);
        const QStandardItemModel* tree = m_controller->albumModel();
        QCOMPARE(tree->rowCount(), 1);
        const QModelIndex root = tree->index(0, 0);
        QCOMPARE(root.data().toString(), QStringLiteral("Alle Bilder"));
        QVERIFY(!root.data(Qt::DecorationRole).value<QIcon>().isNull());
        // value() gives a null pointer for a variant of the wrong type too, so the type name has
        // to be checked before the null pointer says anything about the root.
        QCOMPARE(root.data(33).metaType().name(), "ETLocrAlbum*");
        QCOMPARE(root.data(33).value<ETLocrAlbum*>(), nullptr);
        QVERIFY(!(tree->flags(root) & Qt::ItemIsEditable));
        QVERIFY(m_page.tree->isExpanded(root));
        QStringList names;
        for (int row = 0; row < tree->rowCount(root); ++row) {
            const QModelIndex album = tree->index(row, 0, root);
            names << album.data().toString();
            QVERIFY(!(tree->flags(album) & Qt::ItemIsEditable));
            QVERIFY(!album.data(Qt::DecorationRole).value<QIcon>().isNull());
            // The entry's pointer must belong to the album it is labelled with; a mix-up would
            // open the wrong album or upload into it.
            QCOMPARE(album.data(33).value<ETLocrAlbum*>()->name, names.last());
        }
        QCOMPARE(names, (QStringList{QStringLiteral("Urlaub"), QStringLiteral("Berge")}));

        // A failing album list leaves only the root, and the page says that
        // the service does not answer.
        m_server.setFault(ZelkLabLocr::AlbumsPath, ZelkHttpServer::Reply{500, "kaputt"}, 1, 100);
        m_server.clearRequests();
        {
            ZelkScriptedRequester scripted;
            scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Ok);
            // Loads the tree a second time. The two albums from the first load must go, since the
            // check below expects a root without children.
            m_controller->currentIndexChanged(1);
            QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
            QCOMPARE(scripted.count(), 1);
            QCOMPARE(scripted.lastRequest().title, QStringLiteral("locr"));
            QCOMPARE(scripted.lastRequest().text, QStringLiteral("<qt>Zur Zeit antwortet der Dienst \"locr\" nicht. "
                                                                 "Bitte versuchen Sie es später noch einmal.</qt>"));
        }
        QCOMPARE(tree->rowCount(), 1);
        QCOMPARE(tree->rowCount(tree->index(0, 0)), 0);

        // Logged out, the index changes nothing.
        ETLocrAPI::instance()->logout(false);
        m_server.clearFaults();
        m_controller->currentIndexChanged(1);
        QCOMPARE(tree->rowCount(), 1);
        QCOMPARE(tree->rowCount(tree->index(0, 0)), 0);
    }

    // Each row lists, page by page, the four enabled flags and the caption. The row of 12 covers a
    // total that fills its last page exactly, where the next button must be off although the page
    // holds six pictures.
    void pagingFollowsTheNextRule_data()
    {
        QTest::addColumn<int>("total");
        QTest::addColumn<QList<QList<bool>>>("states");
        QTest::addColumn<QStringList>("captions");
        QTest::newRow("12") << 12 << QList<QList<bool>>{{false, false, true, true}, {true, true, false, false}}
                            << QStringList{QStringLiteral("Bilder 1-6 von 12"), QStringLiteral("Bilder 7-12 von 12")};
        QTest::newRow("14") << 14
                            << QList<QList<bool>>{{false, false, true, true},
                                                  {true, true, true, true},
                                                  {true, true, false, false}}
                            << QStringList{QStringLiteral("Bilder 1-6 von 14"), QStringLiteral("Bilder 7-12 von 14"),
                                           QStringLiteral("Bilder 13-14 von 14")};
    }
    void pagingFollowsTheNextRule()
    {
        QFETCH(int, total);
        QFETCH(QList<QList<bool>>, states);
        QFETCH(QStringList, captions);
        // Replaces the 14 photos from init before the album is shown, since the total comes from
        // the service's reply.
        m_locr->setPhotos(QByteArray(), total, PageTest::jpeg(Qt::cyan));
        showAlbum(-1);
        for (int page = 0; page < states.size(); ++page) {
            if (page > 0)
                QTest::mouseClick(m_page.next, Qt::LeftButton);
            QCOMPARE(m_controller->paging().page, page);
            QCOMPARE(m_page.navigation(), states.at(page));
            QCOMPARE(m_page.paging->text(), captions.at(page));
            // The page is not shown on screen in this test, so isVisible() would be false for any
            // of its widgets; isHidden() asks just whether the label itself was hidden.
            QVERIFY(!m_page.paging->isHidden());
            // With 14 photos the pages hold 6, 6 and min(6, 14 - 12) = 2 pictures.
            QCOMPARE(m_controller->picturesModel()->rowCount(), std::min(6, total - 6 * page));
        }
        // The page's request: the user's own photos of the page.
        const auto requests = requestsTo(ZelkLabLocr::PhotosPath);
        // The service is asked by photo offset and not by page number: the third page of 14 photos
        // starts at 6 * 2 = 12, the second page of 12 photos at 6.
        QCOMPARE(requests.last().queryItem("start"), QByteArray::number(6 * (states.size() - 1)));
        QCOMPARE(requests.last().queryItem("count"), QByteArray("6"));
        QCOMPARE(requests.last().queryItem("user_name"), QByteArray("anna"));
        // For "Alle Bilder" the request carries no album number; the user name alone chooses the
        // photos.
        QCOMPARE(requests.last().queryItem("album_id"), QByteArray());
        QTest::mouseClick(m_page.first, Qt::LeftButton);
        QCOMPARE(m_controller->paging().page, 0);
        QTest::mouseClick(m_page.last, Qt::LeftButton);
        QCOMPARE(m_controller->paging().page, states.size() - 1);
        // From the last page one step back: page 1 for 14 photos, page 0 for 12.
        QTest::mouseClick(m_page.previous, Qt::LeftButton);
        QCOMPARE(m_controller->paging().page, states.size() - 2);
    }

    // The page number belongs to the item shown: activating the same item again keeps it, while a
    // change to another item in either direction starts at 0.
    void anotherAlbumStartsOnTheFirstPage()
    {
        showAlbum(-1);
        QTest::mouseClick(m_page.next, Qt::LeftButton);
        QCOMPARE(m_controller->paging().page, 1);
        const QModelIndex root = m_controller->albumModel()->index(0, 0);
        // The same item again keeps the page.
        m_controller->itemTreeModelTabActivated(root);
        QCOMPARE(m_controller->paging().page, 1);
        QCOMPARE(m_page.paging->text(), QStringLiteral("Bilder 7-12 von 14"));
        const QModelIndex album = m_controller->albumModel()->index(0, 0, root);
        m_page.tree->setCurrentIndex(album);
        m_controller->itemTreeModelTabActivated(album);
        QCOMPARE(m_controller->paging().page, 0);
        QCOMPARE(m_page.paging->text(), QStringLiteral("Bilder 1-6 von 12"));
        QCOMPARE(requestsTo(ZelkLabLocr::PhotosPath).last().queryItem("album_id"), QByteArray("11"));
        // The album's own first picture, in a file of its own: the first
        // album's picture of that name keeps its file.
        const ETImage* first = m_controller->picturesModel()->imageAt(0);
        QVERIFY(first && first->metaData());
        QCOMPARE(first->metaData()->value(ETMetaData::OnlineUrl).toUrl(),
                 QUrl(QString::fromLatin1(labRoot() + "/p/11/bild1.jpg")));
        // "Alle Bilder" has already loaded a locr_bild1.jpg into the same folder, so the file here
        // must get a different name; the test relies on the beginning alone.
        QVERIFY(PageTest::fileNames(m_controller->picturesModel()).first().startsWith(QStringLiteral("locr_bild1")));
        QTest::mouseClick(m_page.next, Qt::LeftButton);
        QCOMPARE(m_controller->paging().page, 1);
        // "Alle Bilder" had been left on page 1 and the album is on page 1 too, so the 0 below
        // shows that neither number is carried over or remembered.
        m_controller->itemTreeModelTabActivated(root);
        QCOMPARE(m_controller->paging().page, 0);
    }

    void thumbnailsKnowTheirFullSizeFile()
    {
        // The second thumbnail cannot be fetched: it is left out.
        m_server.setFault("/p/all/bild2_T.jpg", ZelkHttpServer::Reply{404, "weg"}, 1, 100);
        showAlbum(-1);
        const ETImageListModel* model = m_controller->picturesModel();
        // Five names and not six: the gap left by the second photo is not filled with one from the
        // next page, and the others keep their order.
        QCOMPARE(PageTest::fileNames(model),
                 (QStringList{QStringLiteral("locr_bild1.jpg"), QStringLiteral("locr_bild3.jpg"),
                              QStringLiteral("locr_bild4.jpg"), QStringLiteral("locr_bild5.jpg"),
                              QStringLiteral("locr_bild6.jpg")}));
        const QString folder = QDir(ETLocrAPI::instance()->thumbnailFolder()).absolutePath();
        ETImage* thumbnail = model->imageAt(0);
        QCOMPARE(thumbnail->fileInfo().absolutePath(), folder);
        const QUrl fullSize(QString::fromLatin1(labRoot() + "/p/all/bild1.jpg"));
        QCOMPARE(thumbnail->metaData()->value(ETMetaData::OnlineUrl).toUrl(), fullSize);
        // The registry must find the thumbnail by its full-size address, because that is the link
        // between the small picture on the page and the file a product needs.
        QCOMPARE(ETItemRegistry::instance()->masterForUrl(fullSize), thumbnail);

        // Dropping the thumbnail into a product fetches the full-size file.
        m_server.clearRequests();
        // The caller owns the mime data, hence the unique_ptr.
        const std::unique_ptr<QMimeData> drag(ETImageList::mimeData({thumbnail}));
        const ETImageList dropped = ETImageList::fromMimeData(drag.get());
        QCOMPARE(dropped.size(), 1);
        // The drop yields a new image for the full-size file and leaves the thumbnail as it was;
        // masterImage() leads back from one to the other.
        QVERIFY(dropped.first() != thumbnail);
        QCOMPARE(dropped.first()->masterImage(), thumbnail);
        // The requests were cleared before the drag, so this one was caused by the drop: showing
        // the thumbnails does not load the full-size file.
        QCOMPARE(requestsTo("/p/all/bild1.jpg").size(), 1);
    }

    // A name and an ending from the service's reply may contain path steps. The picture must still
    // be loaded and its file must still land directly in the thumbnail folder.
    void unsafeNamesStayInTheThumbnailFolder()
    {
        m_locr->setReply(ZelkLabLocr::PhotosPath,
                         "<photo_list><photos total_counts=\"1\"><photo path=\"p/\" name=\"../../../boese\" "
                         "ext=\"sh/../x\"/></photos></photo_list>");
        // The thumbnail's address is built from path, name and "_T.jpg". In
        // "/p/../../../boese_T.jpg" the first step back removes "p" and the others stop at the
        // root, so the server is asked for "/boese_T.jpg".
        m_server.setRoute("/boese_T.jpg", ZelkHttpServer::Reply{200, PageTest::jpeg(Qt::gray), 0, "image/jpeg"});
        showAlbum(-1);
        QCOMPARE(m_controller->picturesModel()->rowCount(), 1);
        const QFileInfo file = m_controller->picturesModel()->imageAt(0)->fileInfo();
        QCOMPARE(file.absolutePath(), QDir(ETLocrAPI::instance()->thumbnailFolder()).absolutePath());
        QVERIFY(!file.fileName().contains(QLatin1Char('/')));
    }

    void cancellingKeepsTheThumbnailsLoaded()
    {
        ZelkScriptedRequester scripted;
        const QByteArray picture = PageTest::jpeg(Qt::magenta);
        // The user cancels while the third thumbnail arrives.
        m_server.setRouteHandler("/p/all/bild3_T.jpg", [&scripted, picture](const ZelkHttpServer::Request&) {
            scripted.setProgressCanceled(true);
            return ZelkHttpServer::Reply{200, picture, 0, "image/jpeg"};
        });
        showAlbum(-1);
        // Takes the handler out while the requester it refers to still exists.
        m_server.setRouteHandler("/p/all/bild3_T.jpg", {});
        // The third picture is still kept, since its reply arrives in full after the cancel was
        // set. The cancel takes effect before the fourth, which is not requested.
        QCOMPARE(PageTest::fileNames(m_controller->picturesModel()),
                 (QStringList{QStringLiteral("locr_bild1.jpg"), QStringLiteral("locr_bild2.jpg"),
                              QStringLiteral("locr_bild3.jpg")}));
        QVERIFY(requestsTo("/p/all/bild4_T.jpg").isEmpty());
        QVERIFY(scripted.errors().isEmpty());
    }

    // Tells two kinds of refused drops apart: files without a picture on a valid album bring up a
    // box, while a drop without a valid target is ignored silently.
    void treeDropsWithoutPicturesUploadNothing()
    {
        showAlbum(-1);
        m_server.clearRequests();
        ZelkScriptedRequester scripted;
        const QModelIndex root = m_controller->albumModel()->index(0, 0);
        const auto text = PageTest::filesDrop({m_pictures + QStringLiteral("/notiz.txt")});
        QVERIFY(!m_page.tree->dropOnIndex(text.get(), root));
        QCOMPARE(scripted.count(), 1);
        QCOMPARE(scripted.lastRequest().title, QStringLiteral("Fehler beim hinzufügen"));
        QCOMPARE(scripted.lastRequest().text, QStringLiteral("Das Objekt ist kein Bild!"));
        // Empty space, or an index of another model: nothing at all.
        const auto pictures = PageTest::filesDrop({m_pictures + QStringLiteral("/a.jpg")});
        QVERIFY(!m_page.tree->dropOnIndex(pictures.get(), QModelIndex()));
        QStringListModel other({QStringLiteral("x")});
        // The index is valid, but it belongs to another model, so the controller must not take its
        // row for an album.
        QVERIFY(!m_page.tree->dropOnIndex(pictures.get(), other.index(0, 0)));
        // Still the one box from the text file: neither of the two drops without a target added
        // another.
        QCOMPARE(scripted.count(), 1);
        QVERIFY(requestsTo(ZelkLabLocr::UploadPath).isEmpty());
        // The picture view takes no drop without pictures either.
        QVERIFY(!m_page.pictures->dropImages(text.get(), QPoint(), nullptr));
        QCOMPARE(scripted.count(), 1);
    }

    void dropUploadsAndCollectsTheFailures()
    {
        // Makes "Urlaub" the current album, while the first drop goes to "Berge". This shows that
        // a drop on the tree follows the entry under it and not the current one.
        showAlbum(0);
        // b.jpg is refused with a code and c.jpg without one, which covers both ways to word a
        // failure.
        m_locr->setFailingUploads({{"b.jpg", "211"}, {"c.jpg", QByteArray()}});
        m_server.clearRequests();
        ZelkScriptedRequester scripted;
        const auto drop = PageTest::filesDrop({m_pictures + QStringLiteral("/a.jpg"), m_pictures + QStringLiteral("/b.jpg"),
                                               m_pictures + QStringLiteral("/c.jpg")});
        const QModelIndex root = m_controller->albumModel()->index(0, 0);
        const QModelIndex mountains = m_controller->albumModel()->index(1, 0, root);
        // True although two of the three uploads fail: the result says that the drop was taken,
        // and the failures are reported in the box.
        QVERIFY(m_page.tree->dropOnIndex(drop.get(), mountains));
        const auto uploads = requestsTo(ZelkLabLocr::UploadPath);
        // All three were sent, so the failure of b.jpg did not stop c.jpg.
        QCOMPARE(uploads.size(), 3);
        for (const auto& upload : uploads)
            QCOMPARE(upload.part("add_to_album_name").data, QByteArray("Berge"));
        QCOMPARE(uploads.at(1).part("file").fileName, QByteArray("b.jpg"));
        QCOMPARE(scripted.count(), 1);
        QCOMPARE(scripted.lastRequest().title, QStringLiteral("Fehler beim hochladen"));
        // Two failures share one box with a line for each. Code 211 has a text of its own that
        // does not name the file; the failure without a code gets the general text with the file
        // name.
        QCOMPARE(scripted.lastRequest().text,
                 QStringLiteral("Foto wurde schon hochgeladen\nDas Bild c.jpg konnte nicht hinzugefügt werden!"));

        // Onto the picture view: into the tree's current album ("Urlaub"),
        // without a box when all went well.
        m_server.clearRequests();
        // Forgets the box of the first drop, so that the count of 0 below speaks for the second
        // drop alone.
        scripted.clear();
        const auto one = PageTest::filesDrop({m_pictures + QStringLiteral("/a.jpg")});
        QVERIFY(m_page.pictures->dropImages(one.get(), QPoint(), nullptr));
        QCOMPARE(requestsTo(ZelkLabLocr::UploadPath).size(), 1);
        QCOMPARE(requestsTo(ZelkLabLocr::UploadPath).first().part("add_to_album_name").data, QByteArray("Urlaub"));
        QCOMPARE(scripted.count(), 0);
        // A thumbnail dragged out of the view and let go on it again.
        m_server.clearRequests();
        // The last argument is the source of the drag. When it is the picture view itself, the
        // drop is refused; without this a thumbnail let go by accident would be uploaded again.
        QVERIFY(!m_page.pictures->dropImages(one.get(), QPoint(), m_page.pictures));
        QVERIFY(requestsTo(ZelkLabLocr::UploadPath).isEmpty());

        // Onto "Alle Bilder": no album named.
        m_server.clearRequests();
        QVERIFY(m_page.tree->dropOnIndex(one.get(), root));
        QCOMPARE(requestsTo(ZelkLabLocr::UploadPath).size(), 1);
        // A part with an empty name stands for one that was not sent: the upload leaves the album
        // out altogether.
        QVERIFY(requestsTo(ZelkLabLocr::UploadPath).first().part("add_to_album_name").name.isEmpty());
    }

    void cancelStopsTheUploadsAfterTheCurrentOne()
    {
        showAlbum(-1);
        // No upload may fail here, since a failure's box would upset the count of 0 at the end.
        m_locr->setFailingUploads({});
        ZelkScriptedRequester scripted;
        // The progress answers "cancelled" at its first question, after the
        // first picture.
        scripted.setProgressCanceled(true);
        const auto drop = PageTest::filesDrop({m_pictures + QStringLiteral("/a.jpg"), m_pictures + QStringLiteral("/b.jpg"),
                                               m_pictures + QStringLiteral("/c.jpg")});
        m_server.clearRequests();
        // The cancelled drop still counts as taken, and the cancel does not bring up a box.
        QVERIFY(m_page.tree->dropOnIndex(drop.get(), m_controller->albumModel()->index(0, 0)));
        QCOMPARE(requestsTo(ZelkLabLocr::UploadPath).size(), 1);
        QCOMPARE(requestsTo(ZelkLabLocr::UploadPath).first().part("file").fileName, QByteArray("a.jpg"));
        // Asked once, after a.jpg. A question before the first upload would have left no request
        // at all, and one after every file would have given three.
        QCOMPARE(scripted.progressQueries(), 1);
        QCOMPARE(scripted.count(), 0);
    }

    // The other tests call the drop functions directly; here real drag events are sent, to show
    // that the views are connected to them and accept the drag.
    void dropEventsReachTheHandlers()
    {
        ZelkScriptedRequester scripted;
        showAlbum(-1);
        m_locr->setFailingUploads({});
        m_page.widget->resize(320, 560);
        m_page.widget->show();
        // The root's rectangle is used as the target below, so the window has to be on screen and
        // laid out first.
        QVERIFY(QTest::qWaitForWindowExposed(m_page.widget.get()));
        m_server.clearRequests();
        const auto drop = PageTest::filesDrop({m_pictures + QStringLiteral("/a.jpg")});
        // A drop reaches the view that accepted the drag's entry.
        const QPoint onRoot = m_page.tree->visualRect(m_controller->albumModel()->index(0, 0)).center();
        // The events follow the order of a real drag: enter, move, drop. Each must be accepted
        // before the next has a meaning.
        QDragEnterEvent enterTree(onRoot, Qt::CopyAction, drop.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(m_page.tree->viewport(), &enterTree);
        QVERIFY(enterTree.isAccepted());
        QDragMoveEvent moveTree(onRoot, Qt::CopyAction, drop.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(m_page.tree->viewport(), &moveTree);
        QVERIFY(moveTree.isAccepted());
        QDropEvent onTree(QPointF(onRoot), Qt::CopyAction, drop.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(m_page.tree->viewport(), &onTree);
        QCOMPARE(requestsTo(ZelkLabLocr::UploadPath).size(), 1);
        QDragEnterEvent enterPictures(QPoint(5, 5), Qt::CopyAction, drop.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(m_page.pictures->viewport(), &enterPictures);
        QVERIFY(enterPictures.isAccepted());
        QDropEvent onPictures(QPointF(5, 5), Qt::CopyAction, drop.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(m_page.pictures->viewport(), &onPictures);
        // The requests are not cleared between the two drops, so 2 stands for one upload from each
        // view.
        QCOMPARE(requestsTo(ZelkLabLocr::UploadPath).size(), 2);
        QVERIFY(onPictures.isAccepted());
        // The dropped pictures stay out of the album's thumbnails.
        QCOMPARE(m_controller->picturesModel()->rowCount(), 6);
        QCOMPARE(scripted.count(), 0);
    }

    // Checks the finished page on screen in its usual state, logged in with the first page of
    // "Alle Bilder", and saves a picture of it.
    void pageShowsAlbumsThumbnailsAndPaging()
    {
        ZelkScriptedRequester scripted;
        showAlbum(-1);
        m_page.widget->resize(300, 560);
        m_page.widget->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_page.widget.get()));
        QCOMPARE(m_page.login->text(), QStringLiteral("\"anna\" abmelden"));
        QCOMPARE(m_controller->albumModel()->rowCount(m_controller->albumModel()->index(0, 0)), 2);
        QCOMPARE(m_controller->picturesModel()->rowCount(), 6);
        QCOMPARE(m_page.paging->text(), QStringLiteral("Bilder 1-6 von 14"));
        // The window is shown here, so isVisible() can be used; it also covers the widgets around
        // the label.
        QVERIFY(m_page.paging->isVisible());
        const QImage shot = m_page.widget->grab().toImage();
        QVERIFY(!shot.isNull());
        QString folder = ZelkTest::screenshotFolder();
        // Without a configured folder the picture goes to a temporary one, so that grabbing and
        // saving are tested in every run.
        if (folder.isEmpty())
            folder = ZelkTest::makeTempDir(QStringLiteral("shot"));
        QVERIFY(shot.save(folder + QStringLiteral("/locr.png")));
    }
};

// This source file defines a class with Q_OBJECT, so the moc output is included below; the slots
// above are found as tests through it.
ZELK_TEST_MAIN(TestPageLocrController)
#include "tst_pagelocrcontroller.moc"
