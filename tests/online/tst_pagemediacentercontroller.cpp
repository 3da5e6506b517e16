/*
 * Drives the controller through a test page's login button, folder tree and models, while two
 * local HTTP servers record what is asked of them: one is the store, the other stands for another
 * origin. Before each test, init logs out, resets the store's replies and faults, and gives the
 * one shared controller a new page. A test then publishes its folder listing and files, calls
 * showFolder to log in and select the folder, and checks both the models and the recorded
 * requests. Routes must be in place before showFolder, because selecting the folder is what
 * fetches the thumbnails.
 */
#include "MediacenterTestSupport.h"
#include "PageTestSupport.h"
#include "ZelkScriptedRequester.h"
#include "ZelkTest.h"

#include "ETConfigGeneral.h"
#include "ETImage.h"
#include "ETImageList.h"
#include "ETImageListModel.h"
#include "ETItemRegistry.h"
#include "ETLoginDialog.h"
#include "ETMediacenterAPI.h"
#include "ETMetaData.h"
#include "ETOnlineServiceAccess.h"
#include "ETPageMediacenterControllerOnlineService.h"
#include "ETSecretStore.h"

#include <QMimeData>
#include <QSettings>
#include <QStandardItemModel>

namespace {

// The user name goes to the settings, the password to the secret store under a name derived from
// the user. An empty user leaves an empty username entry and writes no secret; a secret stored
// earlier is not removed here.
void pageMediacenterTestStoreLogin(const QString& user, const QString& password)
{
    ETConfigGeneral* general = ETConfigGeneral::instance();
    general->openSettings();
    QSettings* settings = general->settings();
    // Removing the group name drops every key below it, so a password key left there by an earlier
    // run cannot disturb the check in loginFillsTheFolderTree.
    settings->remove(QStringLiteral("MediacenterService"));
    settings->setValue(QStringLiteral("MediacenterService/username"), user);
    general->closeSettings();
    if (!user.isEmpty())
        ETSecretStore::instance()->setPassword(ETMediacenterAPI::passwordSecretName(user), password);
}

// Finds the login only as plain text. The Base64 form in an Authorization header does not match,
// which is why the tests check that header separately.
bool pageMediacenterTestHasSecret(const QByteArray& text)
{
    return text.contains("anna") || text.contains("geheim");
}

} // namespace

// The media center page of the web-album panel against the local stand-in
// of the store: the folder tree after the log-in, the files of a folder with
// their thumbnails fetched with the login (and the login only for the
// store), the full-size addresses without it, and uploads of dropped
// pictures.
class TestPageMediacenterController : public QObject
{
    Q_OBJECT

    MediacenterTest::Store m_store;
    // Result of starting the servers. While it is false, init skips each test instead of letting
    // it fail.
    bool m_started = false;
    // Comes from instance() and is shared by all tests, so its state carries over from one test to
    // the next unless init resets it.
    ETPageMediacenterControllerOnlineService* m_controller = nullptr;
    PageTest::Page m_page;
    // Temporary directory holding a.jpg and b.jpg, the two pictures the upload test drops.
    QString m_pictures;

    // Logs in without the dialog: the login is stored first, loadSettings then reads it, and the
    // button is updated last so that its caption follows the new state. A click on the button
    // afterwards logs out.
    void logInAnna()
    {
        pageMediacenterTestStoreLogin(QStringLiteral("anna"), QStringLiteral("geheim"));
        ETMediacenterAPI::instance()->loadSettings();
        QVERIFY(ETMediacenterAPI::hasCredentials());
        m_controller->updateLoginButton();
    }

    // A folder "/f<count>/" with count pictures and their thumbnails.
    QByteArray makeFolder(int count, const QByteArray& thumbnailRoot = QByteArray())
    {
        // The count is part of the path, so makeFolder(2) gives "/f2/" with "/f2/bild0.jpg" and
        // its thumbnail "/f2/t_bild0.jpg". The upload test relies on this when it expects the
        // album name "f0".
        const QByteArray folder = "/f" + QByteArray::number(count) + '/';
        // The listing starts with the folder itself, as a WebDAV reply does. It must not count as
        // a picture: a folder made with count 0 has to give an empty model.
        QList<ZelkLabMediacenter::Entry> entries{{folder, ""}};
        for (int i = 0; i < count; ++i) {
            const QByteArray name = "bild" + QByteArray::number(i) + ".jpg";
            const QByteArray thumbnail = folder + "t_" + name;
            // The root is put only into the listing, not into the route below. Left empty, the
            // thumbnail address is a plain path on the store.
            entries.append({folder + name, thumbnailRoot + thumbnail});
            // The green part runs through 0, 40, 80, 120 and 160 and then repeats, so it stays in
            // the colour range for any count. Picture 0 is QColor(200, 0, 80), which the full-size
            // test compares byte for byte.
            m_store.routes->setFile(folder + name, PageTest::jpeg(QColor(200, 40 * (i % 5), 80)));
            // Other colours and a smaller size keep the thumbnail's bytes different from the full
            // picture's, so a test can tell which of the two was fetched.
            m_store.routes->setFile(thumbnail, PageTest::jpeg(QColor(40, 40 * (i % 5), 200), 32, 24));
        }
        m_store.routes->setListing(folder, ZelkLabMediacenter::multistatus(entries));
        return folder;
    }

    // Logged in, the tree filled from the root listing naming the folders,
    // and the folder at row shown.
    void showFolder(const QList<QByteArray>& folders, int row)
    {
        // The login has to be there before the folder is selected, since the thumbnail requests
        // that follow are expected to carry it.
        logInAnna();
        QList<ZelkLabMediacenter::Entry> entries{{"/", ""}};
        for (const QByteArray& folder : folders)
            entries.append({folder, ""});
        ETMediacenterAPI::instance()->setCurrentListing(ZelkLabMediacenter::multistatus(entries));
        // The same number as given to setIndex in initTestCase; change the two together.
        m_controller->currentIndexChanged(3);
        // The tree has one top row, and the folders are its children. The count below therefore
        // holds only for folders directly under the root; a nested one would sit beneath its
        // parent.
        const QModelIndex root = m_controller->albumModel()->index(0, 0);
        QCOMPARE(m_controller->albumModel()->rowCount(root), folders.size());
        const QModelIndex item = m_controller->albumModel()->index(row, 0, root);
        // The current index stays set for later use, as the upload test passes it on as the drop
        // target. The controller is then told of the same item by a direct call.
        m_page.tree->setCurrentIndex(item);
        m_controller->itemTreeModelTabActivated(item);
    }

private slots:
    void initTestCase()
    {
        m_started = m_store.start({QStringLiteral("icons/sorter/accept.png"),
                                   QStringLiteral("icons/shared/folder_closed.PNG"),
                                   QStringLiteral("icons/editor/icon_firstpage.png")});
        ETOnlineServiceAccess::install();
        ETMediacenterAPI::instance()->setIndex(3);
        m_controller = ETPageMediacenterControllerOnlineService::instance();
        m_pictures = ZelkTest::makeTempDir(QStringLiteral("pictures"));
        QVERIFY(ZelkTest::writeFile(m_pictures + QStringLiteral("/a.jpg"), PageTest::jpeg(Qt::red)));
        QVERIFY(ZelkTest::writeFile(m_pictures + QStringLiteral("/b.jpg"), PageTest::jpeg(Qt::green)));
    }

    // Runs before every test function and every data row, so nothing a row changes, such as an
    // upload reply or a redirect fault, reaches the next one.
    void init()
    {
        if (!m_started)
            QSKIP("no openssl command or no TLS backend");
        ETMediacenterAPI::instance()->logout(false);
        pageMediacenterTestStoreLogin(QString(), QString());
        m_store.routes->setUser("anna", "geheim");
        m_store.routes->setUploadReply(QByteArray());
        m_store.server.clearFaults();
        m_page = PageTest::makePage(m_controller, m_store.resources);
        // The caption is set to the logged-in form so that the click takes the log-out path. With
        // "Anmelden" on the button, a click opens the login dialog, as loginFillsTheFolderTree
        // shows.
        m_page.login->setText(QStringLiteral("\"anna\" abmelden"));
        QTest::mouseClick(m_page.login, Qt::LeftButton);
        QCOMPARE(m_page.login->text(), QStringLiteral("Anmelden"));
        // Cleared last, so that requests caused by the reset itself are not taken for those of the
        // test.
        m_store.server.clearRequests();
        m_store.other.clearRequests();
    }

    void cleanup()
    {
        m_page = PageTest::Page();
    }

    // The one test that logs in through the dialog; the others store the login with logInAnna.
    void loginFillsTheFolderTree()
    {
        m_store.routes->setDemoStore({PageTest::jpeg(Qt::yellow)});
        // Must exist before the click, because the dialog is answered while the click is being
        // handled. The callback fills in the name and password, and the scripted answer presses
        // OK.
        ZelkScriptedRequester scripted;
        scripted << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("OK"));
        scripted.setOnDialog([](QDialog* dialog) {
            auto* login = qobject_cast<ETLoginDialog*>(dialog);
            QVERIFY(login);
            login->setUserName(QStringLiteral("anna"));
            login->setPassword(QStringLiteral("geheim"));
        });
        QTest::mouseClick(m_page.login, Qt::LeftButton);
        QVERIFY(scripted.errors().isEmpty());
        QCOMPARE(m_page.login->text(), QStringLiteral("\"anna\" abmelden"));
        const QStandardItemModel* tree = m_controller->albumModel();
        QCOMPARE(tree->rowCount(), 1);
        const QModelIndex root = tree->index(0, 0);
        QCOMPARE(root.data().toString(), QStringLiteral("Alle Bilder"));
        // The album pointer is recognised by its type name as text, so renaming the class or
        // adding a namespace needs a change here too.
        QCOMPARE(root.data(33).metaType().name(), "ETMediacenterAlbum*");
        QStringList names;
        for (int row = 0; row < tree->rowCount(root); ++row)
            names << tree->index(row, 0, root).data().toString();
        // Compares the order as well. "Geburtstag" is missing from this list because it belongs
        // under "Familie", in row 1.
        QCOMPARE(names, (QStringList{"Urlaub Rom", "Familie", "Berge"}));
        const QModelIndex familie = tree->index(1, 0, root);
        QCOMPARE(tree->rowCount(familie), 1);
        QCOMPARE(tree->index(0, 0, familie).data().toString(), QStringLiteral("Geburtstag"));
        QVERIFY(m_page.tree->isExpanded(root));
        // The settings keep the user only.
        ETConfigGeneral* general = ETConfigGeneral::instance();
        general->openSettings();
        QCOMPARE(general->settings()->value(QStringLiteral("MediacenterService/username")).toString(),
                 QStringLiteral("anna"));
        QVERIFY(!general->settings()->contains(QStringLiteral("MediacenterService/password")));
        general->closeSettings();
    }

    // At six to a page, 13 pictures would need three pages; here all 13 must be in the model at
    // once.
    void navigationStaysOff_data()
    {
        QTest::addColumn<int>("count");
        for (int count : {0, 1, 6, 13})
            QTest::newRow(qPrintable(QString::number(count))) << count;
    }
    void navigationStaysOff()
    {
        QFETCH(int, count);
        showFolder({makeFolder(count)}, 0);
        QCOMPARE(m_controller->picturesModel()->rowCount(), count);
        // All four navigation entries stay off even with 13 pictures, while the paging area itself
        // is not hidden. isHidden also works for a page that was never shown, where isVisible
        // would be false.
        QCOMPARE(m_page.navigation(), (QList<bool>{false, false, false, false}));
        QVERIFY(!m_page.paging->isHidden());
    }

    void thumbnailsCarryTheLoginOnlyToTheStore()
    {
        const QByteArray folder = makeFolder(2);
        // A third picture whose thumbnail lies on another origin, a fourth
        // whose thumbnail is redirected there.
        const QByteArray elsewhere = "https://127.0.0.1:" + QByteArray::number(m_store.other.port());
        // Same host but another port, which already makes it another origin.
        m_store.other.setRoute("/fremd.jpg", ZelkHttpServer::Reply{200, PageTest::jpeg(Qt::cyan), 0, "image/jpeg"});
        m_store.other.setRoute("/weiter.jpg", ZelkHttpServer::Reply{200, PageTest::jpeg(Qt::magenta), 0, "image/jpeg"});
        ZelkHttpServer::Reply redirect{302, QByteArray(), 0, "text/plain"};
        // The store answers first and may get the login; the request that follows to the other
        // server must go without it.
        redirect.headers.append({"Location", elsewhere + "/weiter.jpg"});
        m_store.routes->setFile(folder + "umleitung.jpg", QByteArray());
        m_store.server.setFault(folder + "umleitung.jpg", redirect, 1, 100);
        // This listing replaces the one from makeFolder but reuses its two pictures, giving four
        // rows: two from the store, one direct to the other origin and one redirected there.
        QList<ZelkLabMediacenter::Entry> entries{{folder, ""}};
        for (int i = 0; i < 2; ++i)
            entries.append({folder + "bild" + QByteArray::number(i) + ".jpg",
                            folder + "t_bild" + QByteArray::number(i) + ".jpg"});
        entries.append({folder + "c.jpg", elsewhere + "/fremd.jpg"});
        entries.append({folder + "d.jpg", folder + "umleitung.jpg"});
        m_store.routes->setListing(folder, ZelkLabMediacenter::multistatus(entries));

        showFolder({folder}, 0);
        QCOMPARE(m_controller->picturesModel()->rowCount(), 4);
        for (int i = 0; i < 2; ++i) {
            // Only the last request is looked at, so an earlier one without the header would not
            // fail the test.
            const auto asked = m_store.requestsTo(folder + "t_bild" + QByteArray::number(i) + ".jpg");
            QVERIFY(!asked.isEmpty());
            QCOMPARE(asked.last().headers.value("authorization"), "Basic " + QByteArray("anna:geheim").toBase64());
        }
        // Without this check the loop below would pass even if the other server had never been
        // asked.
        QVERIFY(!m_store.other.requests().isEmpty());
        for (const ZelkHttpServer::Request& request : m_store.other.requests()) {
            QVERIFY2(!request.headers.contains("authorization"), request.path.constData());
            QVERIFY(!pageMediacenterTestHasSecret(request.target));
        }
        // The files are named after the store's file names, made safe.
        const QStringList files = QDir(ETMediacenterAPI::instance()->thumbnailFolder()).entryList(QDir::Files);
        // The name follows the picture and not its thumbnail: t_bild0.jpg is saved with bild0.jpg
        // in its name, and fremd.jpg with c.jpg.
        QVERIFY(files.contains(QStringLiteral("Mediacenter_bild0.jpg")));
        QVERIFY(files.contains(QStringLiteral("Mediacenter_c.jpg")));
    }

    // %2F is an encoded slash, so the last part of the path decodes to "../../weg.jpg", which used
    // as it is would lead two directories up.
    void unsafeNamesStayInTheThumbnailFolder_data()
    {
        QTest::addColumn<QByteArray>("href");
        QTest::addColumn<bool>("keepsPrefix");
        // A name without a picture suffix gets a generated one.
        QTest::newRow("picture") << QByteArray("/boese/..%2F..%2Fweg.jpg") << true;
        QTest::newRow("no suffix") << QByteArray("/boese/..%2F..%2Fweg") << false;
    }
    void unsafeNamesStayInTheThumbnailFolder()
    {
        QFETCH(QByteArray, href);
        QFETCH(bool, keepsPrefix);
        const QByteArray folder = "/boese/";
        m_store.routes->setFile("/boese/t.jpg", PageTest::jpeg(Qt::gray, 32, 24));
        m_store.routes->setListing(folder, ZelkLabMediacenter::multistatus({{folder, ""}, {href, "/boese/t.jpg"}}));
        showFolder({folder}, 0);
        QCOMPARE(m_controller->picturesModel()->rowCount(), 1);
        const QFileInfo file = m_controller->picturesModel()->imageAt(0)->fileInfo();
        // Comparing the whole directory path means the file must lie directly in the thumbnail
        // folder; a subdirectory would fail as well.
        QCOMPARE(file.absolutePath() + QLatin1Char('/'),
                 QDir(ETMediacenterAPI::instance()->thumbnailFolder()).absolutePath() + QLatin1Char('/'));
        QCOMPARE(file.fileName().startsWith(QLatin1String("Mediacenter_")), keepsPrefix);
    }

    // Follows one picture from its thumbnail through a drag to the downloaded file, then logs out
    // and asks for the same address again.
    void fullSizeAddressHasNoLoginAndDropFetchesWithIt()
    {
        const QByteArray folder = makeFolder(1);
        showFolder({folder}, 0);
        QCOMPARE(m_controller->picturesModel()->rowCount(), 1);
        ETImage* thumbnail = m_controller->picturesModel()->imageAt(0);
        const QUrl online = thumbnail->metaData()->value(ETMetaData::OnlineUrl).toUrl();
        QCOMPARE(online.toString(), QString::fromLatin1(m_store.root() + folder + "bild0.jpg"));
        QVERIFY(online.userInfo().isEmpty());
        // The registry finds the thumbnail by its online address. After the drop, imageForUrl
        // gives the downloaded picture for that same address.
        QCOMPARE(ETItemRegistry::instance()->masterForUrl(online), thumbnail);
        std::unique_ptr<QMimeData> drag(ETImageList::mimeData(ETImageList({thumbnail})));
        for (const QUrl& url : drag->urls())
            QVERIFY(!pageMediacenterTestHasSecret(url.toEncoded()));
        QVERIFY(!pageMediacenterTestHasSecret(drag->text().toUtf8()));

        // From here on, a request for bild0.jpg can only come from the drop.
        m_store.server.clearRequests();
        const ETImageList dropped = ETImageList::fromMimeData(drag.get());
        QCOMPARE(dropped.size(), 1);
        QVERIFY(dropped.first() != thumbnail);
        QCOMPARE(ETItemRegistry::instance()->imageForUrl(online), dropped.first());
        const auto full = m_store.requestsTo(folder + "bild0.jpg");
        QVERIFY(!full.isEmpty());
        QCOMPARE(full.last().headers.value("authorization"), "Basic " + QByteArray("anna:geheim").toBase64());
        // The bytes are those of the full picture 0 from makeFolder, so a copy of the 32 by 24
        // thumbnail would not pass.
        QCOMPARE(ZelkTest::readFile(dropped.first()->fileInfo().absoluteFilePath()),
                 PageTest::jpeg(QColor(200, 0, 80)));

        // Logged out, the store's pictures get no login any more.
        QTest::mouseClick(m_page.login, Qt::LeftButton);
        QCOMPARE(m_page.login->text(), QStringLiteral("Anmelden"));
        const QString target = ZelkTest::makeTempDir(QStringLiteral("out")) + QStringLiteral("/x.jpg");
        QVERIFY(!ETOnlineService::downloadFile(online.toString(), target));
    }

    // Each row pairs the store's upload reply with the expected message box, given as title and
    // then text. Both pictures get the same reply, so the refusal appears twice in one box, on two
    // lines.
    void dropUploadsAndReportsFailures_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QStringList>("boxes");
        QTest::newRow("uploaded") << QByteArray() << QStringList();
        QTest::newRow("already there")
            << MediacenterTest::listing(QStringLiteral("post_photo_211.xml"))
            << QStringList{QStringLiteral("Fehler beim hochladen"),
                           QStringLiteral("Foto wurde schon hochgeladen\nFoto wurde schon hochgeladen")};
    }
    void dropUploadsAndReportsFailures()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QStringList, boxes);
        const QByteArray folder = makeFolder(0);
        showFolder({folder}, 0);
        m_store.routes->setUploadReply(reply);
        m_store.server.clearRequests();
        ZelkScriptedRequester scripted;
        if (!boxes.isEmpty())
            scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Ok);
        // The temporary drop data lives until the end of this statement, so the image list has to
        // be built within it.
        const ETImageList images = ETImageList::fromMimeData(
            PageTest::filesDrop({m_pictures + QStringLiteral("/a.jpg"), m_pictures + QStringLiteral("/b.jpg")}).get());
        QCOMPARE(images.size(), 2);
        m_controller->dropOnTreeItem(nullptr, images, m_page.tree->currentIndex());
        // Title and text of every box go into one flat list; an empty list therefore means that no
        // box appeared.
        QStringList asked;
        for (const auto& request : scripted.requests())
            asked << request.title << request.text;
        QCOMPARE(asked, boxes);
        QStringList albums;
        // Uploads are posted to the root, and the target folder is named in a form field. Only
        // posts with a login are counted, and two are expected in both rows, so a refused first
        // picture must not stop the second.
        for (const ZelkHttpServer::Request& request : m_store.requestsTo("/")) {
            if (request.method == "POST" && request.headers.contains("authorization"))
                albums << QString::fromUtf8(request.part("add_to_album_name").data);
        }
        QCOMPARE(albums, (QStringList{"f0", "f0"}));
    }
};

ZELK_TEST_MAIN(TestPageMediacenterController)
#include "tst_pagemediacentercontroller.moc"
