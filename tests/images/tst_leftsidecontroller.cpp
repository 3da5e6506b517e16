/*
 * Drives the shared ETLeftSideController through a panel built by the dock factory and checks its
 * models, its list view and the action registries. Pictures travel from the clipboard model
 * through the view's selection to addSelectedItems, and end up in the added list of the recording
 * mode controller, where the tests look for them. The visibility and availability rules are
 * checked apart from the panel, by static methods that get a local list view and, where needed, a
 * local registry. The shown source, the loaded folder and the clipboard contents carry over from
 * one test to the next, so a test sets the source it depends on.
 */
#include "ImageListTestSupport.h"
#include "ZelkHttpServer.h"

#include "ETActionRegistry.h"
#include "ETConfigGeneral.h"
#include "ETDirView.h"
#include "ETDockWidgetFactoryImages.h"
#include "ETImageListModel.h"
#include "ETImageListView.h"
#include "ETImageLoader.h"
#include "ETItemUserInterface.h"
#include "ETLeftSideController.h"
#include "ETMetaData.h"
#include "ETPictureAccess.h"
#include "ETPlatformIndependent.h"
#include "ETProgressDisplay.h"

#include <QComboBox>
#include <QDir>
#include <QRegularExpression>
#include <QSignalSpy>

using namespace ImageListTestSupport;

namespace {

// Counts the progress displays opened and their steps.
struct ProgressLog
{
    // One entry per display opened, in order of opening, so an empty list proves that no display
    // came up.
    QStringList labels;
    // Sum over the displays opened since the last init, not the count of a single one.
    int steps = 0;
};

// Stands in for a real progress display and passes step counts on to a shared log. The log is
// borrowed, so it has to outlive the displays that the factory hands out.
class CountingProgress : public ETProgressDisplay
{
public:
    explicit CountingProgress(ProgressLog* log) : m_log(log) {}
    // Absolute positions are ignored; otherwise they would mix with the relative steps summed
    // below.
    void setProgress(int) override {}
    void increaseProgress(int steps) override { m_log->steps += steps; }
    // Reports no cancelling, so a run goes through its whole selection.
    bool wasCanceled() override { return false; }

private:
    ProgressLog* m_log;
};

// A picture access whose download writes the bytes and records the address.
class LeftSideDownloadAccess : public ETPictureAccess
{
public:
    // Written for whatever address is asked, so a test sets it before the download starts.
    QByteArray bytes;
    // The address is noted before the file is written, so a failed write still shows up here.
    QStringList asked;

    bool downloadFile(const QString& url, const QString& file) override
    {
        asked << url;
        return ZelkTest::writeFile(file, bytes);
    }
};

// Fetches the instance on each use instead of keeping a pointer in the test class.
ETLeftSideController* controller()
{
    return ETLeftSideController::instance();
}

} // namespace

// Qt Test runs the slots in the order of their declaration, and some of them build on that: the
// first one expects the home folder still to be loaded, and later ones use whatever folder an
// earlier test left in the directory model.
class TestLeftSideController : public QObject
{
    Q_OBJECT

private:
    // Its controller pointer is exchanged for a moment in dvdModeHidesThePanelGroups, which has to
    // put m_mode back.
    ModeContext m_context;
    // Collects the added items. It is built with the OffersAssistant flag, which is what makes
    // action 41 visible in DVD mode.
    RecordingModeController m_mode{ETController::OffersAssistant};
    ProgressLog m_progress;
    // Built once for the whole run and shared by the tests that go through view().
    std::unique_ptr<QWidget> m_panel;
    // Holds a single picture, which is why the first test expects one row.
    QString m_home;
    // Path of the picture in the home folder; its bytes serve as the content of the downloads.
    QString m_jpeg;

    ETImageListView* view() const { return controller()->panelView(); }

    // Clearing first makes selectAll a real change even if the rows were selected already, so that
    // a filled list reports its selection again.
    void selectAllOf(ETImageListView* list)
    {
        list->selectionModel()->clearSelection();
        list->selectAll();
    }

    // An online picture: a local preview whose origin is the address.
    ETImage* onlinePicture(const QString& name, const QUrl& url)
    {
        // The preview may come back null; the null is then passed on and no address is set.
        ETImage* preview = picture(ZelkTest::makeTempDir(QStringLiteral("previews")), name);
        if (preview)
            preview->metaData()->setValue(ETMetaData::OnlineUrl, url);
        return preview;
    }

    // Puts the pictures on the clipboard, selects them and adds them.
    void addThroughTheClipboard(const ETImageList& images)
    {
        // The order matters: the model is filled and shown before anything is selected, because a
        // selection belongs to the rows of the model the view shows. The view is activated before
        // the selection is made, and the adding comes last. setImages replaces the earlier
        // contents, so pictures from previous tests are not added again.
        ETImageListModel* clipboard = controller()->clipboardModel();
        clipboard->setImages(images, false);
        controller()->showModel(clipboard, false, false);
        controller()->imageListViewActivated(view());
        selectAllOf(view());
        controller()->addSelectedItems();
    }

private slots:
    void initTestCase()
    {
        // The context has to be in place before the panel is created, and it carries m_mode as the
        // receiver of added items.
        QVERIFY(prepare(&m_context, &m_mode));
        // The factory captures this test object, so cleanupTestCase has to take it out again
        // before the object goes away.
        ETItemUserInterface::setProgressFactory([this](const QString& label, int) -> ETProgressDisplay* {
            m_progress.labels << label;
            return new CountingProgress(&m_progress);
        });
        m_home = ZelkTest::makeTempDir(QStringLiteral("home"));
        // The picture is made before the folder becomes the pictures home, and both come before
        // the panel, which is expected to open on that folder.
        QVERIFY(picture(m_home, QStringLiteral("h0.jpg")));
        ETConfigGeneral::instance()->setPicturesHome(m_home);
        m_panel.reset(ETDockWidgetFactoryImages().createWidget(nullptr));
        m_panel->resize(300, 600);
        m_jpeg = m_home + QStringLiteral("/h0.jpg");
    }

    void cleanupTestCase()
    {
        // The panel goes first, while the factory and the context are still installed. Both of
        // those refer to members of this object and are withdrawn afterwards, so nothing global is
        // left pointing at it.
        m_panel.reset();
        ETItemUserInterface::setProgressFactory(nullptr);
        ETActionContext::install(nullptr);
    }

    // Runs before each test and each data row. It resets the two recordings but not the
    // controller, whose source, folder, selection and program mode stay as the previous test left
    // them.
    void init()
    {
        m_progress = ProgressLog();
        m_mode.added.clear();
    }

    // Checks the state right after the panel was built, so it has to stay the first test: a later
    // one would find another folder and perhaps another source.
    void theDockWiresThePanel()
    {
        QComboBox* chooser = controller()->sourceChooser();
        QVERIFY(chooser);
        QStringList names;
        for (int i = 0; i < chooser->count(); ++i)
            names << chooser->itemText(i);
        // The comparison covers the order as well as the names. The other tests choose their
        // sources by these exact texts.
        QCOMPARE(names, (QStringList{QStringLiteral("Aktuelles Verzeichnis"), QStringLiteral("Suchergebnisse"),
                                     QStringLiteral("Zwischenablage")}));
        QVERIFY(view());
        QVERIFY(controller()->dirView());
        // The controller reports native separators, so the expected path is converted too; on
        // Windows the plain Qt path would differ.
        QCOMPARE(controller()->currentDirectory(), QDir::toNativeSeparators(QDir(m_home).absolutePath()));
        // The folder is loaded in the background, so the row is waited for rather than expected at
        // once.
        QTRY_COMPARE(controller()->directoryModel()->rowCount(), 1);
        QCOMPARE(controller()->shownModel(), controller()->directoryModel());
        // Choosing a source in the box shows it.
        emit chooser->textActivated(QStringLiteral("Zwischenablage"));
        // The signal was emitted by hand and does not move the box itself, so this checks the
        // connection alone.
        QCOMPARE(controller()->shownModel(), controller()->clipboardModel());
        // Goes back to the folder source, so that the next test does not start on the clipboard.
        controller()->setImageListModel(QStringLiteral("Aktuelles Verzeichnis"));
    }

    // Three loads are requested without returning to the event loop. The switch to the folder
    // source has to be immediate, while the loading itself may happen once, for the last folder.
    void quickFolderClicksLoadOnlyTheLast()
    {
        QStringList folders;
        // The folders get one, two and three pictures, so a row count of 3 can come from the last
        // one alone.
        for (int n = 1; n <= 3; ++n) {
            folders << ZelkTest::makeTempDir(QStringLiteral("click%1").arg(n));
            for (int i = 0; i < n; ++i)
                QVERIFY(picture(folders.last(), QStringLiteral("c%1_%2.jpg").arg(n).arg(i)));
        }
        // Leaves the folder source first; otherwise the check that loadDirectory brings it back
        // would prove nothing.
        controller()->showSearchResults(false);
        ETImageListModel* directory = controller()->directoryModel();
        for (const QString& folder : folders)
            controller()->loadDirectory(folder);
        // Set up after the requests but before the event loop runs again, so it catches the resets
        // made by the delayed loading.
        QSignalSpy resets(directory, &QAbstractItemModel::modelReset);
        QCOMPARE(controller()->shownModel(), directory);
        QCOMPARE(controller()->sourceChooser()->currentText(), QStringLiteral("Aktuelles Verzeichnis"));
        QTRY_COMPARE(directory->lastLoadedDirectory(), folders.last());
        QCOMPARE(directory->rowCount(), 3);
        // Gives loads of the first two folders time to arrive late. A single reset after that
        // shows that they were dropped rather than overwritten.
        QTest::qWait(250);
        QCOMPARE(resets.count(), 1);
        QCOMPARE(controller()->shownModel(), directory);
    }

    // The icon size moves along when the source changes, but a later change reaches the shown
    // source alone: after 90 on the folder and 60 on the clipboard, the folder model still has 90.
    void clipboardKeepsTheIconSize()
    {
        controller()->setImageListModel(QStringLiteral("Aktuelles Verzeichnis"));
        // resizeIcons is a signal of the controller, so emitting it runs whatever is connected to
        // it, down to the view.
        emit controller()->resizeIcons(90);
        QCOMPARE(view()->iconSize(), QSize(90, 90));
        controller()->setImageListModel(QStringLiteral("Zwischenablage"));
        QCOMPARE(controller()->clipboardModel()->iconSize(), QSize(90, 90));
        QCOMPARE(view()->iconSize(), QSize(90, 90));
        QCOMPARE(controller()->sourceChooser()->currentText(), QStringLiteral("Zwischenablage"));
        // The folder source no longer follows the icon size.
        emit controller()->resizeIcons(60);
        QCOMPARE(controller()->directoryModel()->iconSize(), QSize(90, 90));
        QCOMPARE(controller()->clipboardModel()->iconSize(), QSize(60, 60));
        QCOMPARE(view()->iconSize(), QSize(60, 60));
        // Drops on the panel follow the shown source's flag.
        QVERIFY(view()->acceptsDrops());
        // The folder source takes no drops, so the same view has to refuse them as soon as this
        // source is shown.
        controller()->setImageListModel(QStringLiteral("Aktuelles Verzeichnis"));
        QVERIFY(!view()->acceptsDrops());
    }

    // A name that is not among the sources must leave the shown one alone. The second name belongs
    // to a source this panel does not have, and the third differs from a valid one in its first
    // letter's case, so names are matched exactly.
    void unknownSourcesAreIgnored()
    {
        controller()->setImageListModel(QStringLiteral("Suchergebnisse"));
        controller()->setImageListModel(QStringLiteral("Inhalt des Fotobuchs"));
        controller()->setImageListModel(QStringLiteral("suchergebnisse"));
        QCOMPARE(controller()->shownModel(), controller()->searchResultsModel());
        // This panel has no source for book contents. The accessor returns null, and
        // setBookContents must neither fail on that nor create the model, which the count of 3
        // names confirms.
        QVERIFY(!controller()->bookContentsModel());
        controller()->setBookContents(ETImageList{controller()->directoryModel()->imageAt(0)});
        QVERIFY(!controller()->bookContentsModel());
        QCOMPARE(controller()->modelNames().size(), 3);
    }

    void clipboardAndSearchResults()
    {
        const QString folder = ZelkTest::makeTempDir(QStringLiteral("results"));
        ETImage* a = picture(folder, QStringLiteral("r0.jpg"));
        ETImage* b = picture(folder, QStringLiteral("r1.jpg"));
        // Empties what earlier tests left, so that the comparison below sees just a and b.
        controller()->clipboardModel()->setImages({}, false);
        controller()->addToClipboard(a);
        controller()->addToClipboard(b);
        controller()->removeFromClipboard(ETImageList{a});
        QCOMPARE(controller()->clipboardModel()->images(), ETImageList{b});
        controller()->setImageListModel(QStringLiteral("Zwischenablage"));
        // Starts from the clipboard to show that setSearchResults changes the source by itself.
        // The repeated a is dropped and the first occurrence keeps its place: a, b, a becomes a,
        // b.
        controller()->setSearchResults(ETImageList{a, b, a});
        QCOMPARE(controller()->searchResultsModel()->images(), (ETImageList{a, b}));
        QCOMPARE(controller()->shownModel(), controller()->searchResultsModel());
        controller()->setImageListModel(QStringLiteral("Zwischenablage"));
        // With both flags false, adding results leaves the clipboard shown, unlike
        // setSearchResults above.
        controller()->addSearchResults(ETImageList{a}, false, false);
        QCOMPARE(controller()->shownModel(), controller()->clipboardModel());
        // An empty list is a valid result and clears the earlier hits.
        controller()->setSearchResults({});
        QCOMPARE(controller()->searchResultsModel()->rowCount(), 0);
    }

    // Covers both ways of showImage: a picture of the loaded folder is selected directly, while
    // one from another folder first needs that folder loaded and gets its selection later.
    void showImageOfAnotherFolder()
    {
        const QString here = ZelkTest::makeTempDir(QStringLiteral("here"));
        const QString there = ZelkTest::makeTempDir(QStringLiteral("there"));
        ETImage* local = picture(here, QStringLiteral("s0.jpg"));
        QVERIFY(picture(there, QStringLiteral("t0.jpg")));
        QVERIFY(picture(there, QStringLiteral("t1.jpg")));
        ETImage* wanted = picture(there, QStringLiteral("t2.jpg"));
        ETImageListModel* directory = controller()->directoryModel();
        // Loaded synchronously, so that the first picture has a valid index without waiting.
        directory->loadDirectoryImmediately(here);
        // Puts another source in front, so that showImage has to bring the folder source back.
        controller()->setImageListModel(QStringLiteral("Zwischenablage"));

        // A picture of the shown folder is selected at once.
        controller()->showImage(local);
        QCOMPARE(controller()->shownModel(), directory);
        QCOMPARE(view()->selectionModel()->selectedIndexes(), QModelIndexList{directory->indexOfImage(local)});

        controller()->showImage(wanted);
        QCOMPARE(controller()->currentDirectory(), QDir::toNativeSeparators(QDir(there).absolutePath()));
        // Compared without waiting: the other folder is loaded within showImage, and just the
        // selection is delayed.
        QCOMPARE(directory->lastLoadedDirectory(), there);
        // The row to select is remembered: t0, t1 and t2 give rows 0 to 2, so the wanted picture
        // is row 2. The value returns to -1 once nothing is waiting.
        QCOMPARE(controller()->pendingSelection(), 2);
        QVERIFY(view()->selectionModel()->selectedIndexes().isEmpty()
                || view()->selectionModel()->selectedIndexes().first() != directory->indexOfImage(wanted));
        // The selection must still be waiting after 300 ms. The retrying comparison below then
        // lets the event loop run until it has been made.
        QTest::qWait(300);
        QCOMPARE(controller()->pendingSelection(), 2);
        QTRY_COMPARE(controller()->pendingSelection(), -1);
        QCOMPARE(view()->selectionModel()->selectedIndexes(), QModelIndexList{directory->indexOfImage(wanted)});
    }

    // The names are given as l2, l0, l1, so sorting by name anywhere on the way would be noticed.
    // Local files need no download, hence no progress display.
    void localPicturesAreAddedInOrder()
    {
        const QString folder = ZelkTest::makeTempDir(QStringLiteral("local"));
        const ETImageList local{picture(folder, QStringLiteral("l2.jpg")), picture(folder, QStringLiteral("l0.jpg")),
                                picture(folder, QStringLiteral("l1.jpg"))};
        addThroughTheClipboard(local);
        QCOMPARE(m_progress.labels, QStringList());
        QCOMPARE(ETImageList(m_mode.added), local);
    }

    void onlinePicturesAreFetched()
    {
        ZelkHttpServer server;
        QVERIFY(server.start());
        const QByteArray jpeg = ZelkTest::readFile(m_jpeg);
        // Two of the three addresses get a route; the one in the middle is left out, so a failure
        // in between must not stop the pictures after it.
        server.setRoute("/one.jpg", {200, jpeg});
        server.setRoute("/two.jpg", {200, jpeg});
        ETImage* one = onlinePicture(QStringLiteral("p1.jpg"), server.url(QStringLiteral("/one.jpg")));
        ETImage* missing = onlinePicture(QStringLiteral("p2.jpg"), server.url(QStringLiteral("/missing.jpg")));
        ETImage* two = onlinePicture(QStringLiteral("p3.jpg"), server.url(QStringLiteral("/two.jpg")));
        const QDir downloads = ETPlatformIndependent::instance()->downloadFolder();
        // The folder can hold files of other tests, so the check below counts the difference and
        // not the total.
        const QStringList before = downloads.entryList(QDir::Files);
        addThroughTheClipboard(ETImageList{one, missing, two});
        QCOMPARE(m_progress.labels, QStringList{QStringLiteral("Bilder in hoher Auflösung laden.")});
        // The failed download counts as a step too: three steps, but two pictures added.
        QCOMPARE(m_progress.steps, 3);
        QCOMPARE(m_mode.added.size(), 2);
        // Expected addresses in the order of the selection with the failed one left out, so index
        // i matches the i-th added picture.
        const QList<QUrl> urls{server.url(QStringLiteral("/one.jpg")), server.url(QStringLiteral("/two.jpg"))};
        for (int i = 0; i < 2; ++i) {
            auto* fetched = static_cast<ETImage*>(m_mode.added.at(i));
            QCOMPARE(fetched->sourceUrl(), urls.at(i));
            // The very object that was added has to be the one registered for its address. The
            // second half of this test relies on that lookup.
            QCOMPARE(ETItemRegistry::instance()->imageForUrl(urls.at(i)), fetched);
            QCOMPARE(fetched->fileInfo().absolutePath(), downloads.absolutePath());
            QCOMPARE(ZelkTest::readFile(fetched->absoluteFilePath()), jpeg);
        }
        // The 404 left no file.
        QCOMPARE(downloads.entryList(QDir::Files).size(), before.size() + 2);
        QVERIFY(!downloads.exists(QStringLiteral("missing.jpg")));
        const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
            | QFile::WriteOther | QFile::ExeOther;
        // Masks out the owner's bits and expects nothing to remain, so the folder is open to its
        // owner alone. With mode 0700 the result is empty; with 0755 the read and execute bits of
        // group and others would remain.
        QCOMPARE(QFileInfo(downloads.absolutePath()).permissions() & others, QFile::Permissions());

        // Registered now: taken without a second download.
        server.clearRequests();
        // Cleared by hand, because init runs between tests and not in the middle of one.
        m_mode.added.clear();
        // A new preview object with the address of the first picture. No request may reach the
        // server, and the added picture has to be the registered one, not the preview.
        ETImage* again = onlinePicture(QStringLiteral("p4.jpg"), urls.at(0));
        addThroughTheClipboard(ETImageList{again});
        QCOMPARE(server.requests().size(), 0);
        QCOMPARE(m_mode.added.size(), 1);
        QCOMPARE(static_cast<ETImage*>(m_mode.added.first()), ETItemRegistry::instance()->imageForUrl(urls.at(0)));
    }

    // An online picture is downloaded through the installed picture access.
    void onlinePicturesAreDownloadedThroughThePictureAccess()
    {
        // Lives on the stack of this test, so it may stay installed no longer than the function
        // runs.
        LeftSideDownloadAccess access;
        access.bytes = ZelkTest::readFile(m_jpeg);
        ETPictureAccess* program = ETPictureAccess::instance();
        ETPictureAccess::install(&access);
        const QUrl url(QStringLiteral("http://127.0.0.1:9/zugang/foto.jpg"));
        addThroughTheClipboard(ETImageList {onlinePicture(QStringLiteral("z.jpg"), url)});
        // The former access comes back before the first comparison. A failing QCOMPARE leaves the
        // function at once and would otherwise leave a pointer to a destroyed object installed.
        ETPictureAccess::install(program);
        // One request with the fully encoded form of the address. The test starts no server, so
        // the picture's bytes can come from the access alone.
        QCOMPARE(access.asked, QStringList {url.toString(QUrl::FullyEncoded)});
        QCOMPARE(m_mode.added.size(), 1);
        auto* fetched = static_cast<ETImage*>(m_mode.added.first());
        QCOMPARE(fetched->sourceUrl(), url);
        QCOMPARE(ZelkTest::readFile(fetched->absoluteFilePath()), access.bytes);
    }

    // The paths are percent-encoded as in a request: %2F decodes to a slash, so the first one
    // turns into ../../x.jpg, and %3F is a question mark that belongs to the name. The second row
    // offers neither a name nor a suffix, and the last has a name of 296 + 4 = 300 characters.
    void downloadNamesStayInTheFolder_data()
    {
        QTest::addColumn<QByteArray>("path");
        QTest::newRow("dots") << QByteArray("/..%2F..%2Fx.jpg");
        QTest::newRow("empty") << QByteArray("/");
        QTest::newRow("blank and question mark") << QByteArray("/a%20b%3F.JPG");
        QTest::newRow("300 characters") << QByteArray("/" + QByteArray(296, 'n') + ".jpg");
    }

    void downloadNamesStayInTheFolder()
    {
        QFETCH(QByteArray, path);
        ZelkHttpServer server;
        QVERIFY(server.start());
        const QByteArray jpeg = ZelkTest::readFile(m_jpeg);
        // The route uses the encoded path, the same text from which the address is made.
        server.setRoute(path, {200, jpeg});
        const QUrl url = server.url(QString::fromLatin1(path));
        QVERIFY(url.isValid());
        addThroughTheClipboard(ETImageList{onlinePicture(QStringLiteral("n.jpg"), url)});
        QCOMPARE(m_mode.added.size(), 1);
        const QFileInfo file = static_cast<ETImage*>(m_mode.added.first())->fileInfo();
        QCOMPARE(file.absolutePath(), ETPlatformIndependent::instance()->downloadFolder().absolutePath());
        // The first character may not be a dot, which rules out .. and hidden files, and a slash
        // is not allowed anywhere. The pattern is static, so it is built once for the four rows.
        static const QRegularExpression safe(QStringLiteral("^[A-Za-z0-9_ -][A-Za-z0-9._ -]*$"));
        QVERIFY2(safe.match(file.fileName()).hasMatch(), qPrintable(file.fileName()));
        // The limit includes the suffix: the 300-character name has to be shortened and still end
        // in jpg, as the next check demands.
        QVERIFY(file.fileName().size() <= 100);
        // Compared in lower case, since the name in the third row ends in JPG. The row without a
        // name has to get this suffix as well.
        QCOMPARE(file.suffix().toLower(), QStringLiteral("jpg"));
        QCOMPARE(ZelkTest::readFile(file.absoluteFilePath()), jpeg);
    }

    // ----- action visibility and availability

    void modeVisibility_data()
    {
        // The four flags fill the ModeFacts; the lists hold action types expected visible or
        // hidden in the panel's registry and in the global one. A type in neither list is not
        // checked.
        QTest::addColumn<bool>("editor");
        QTest::addColumn<bool>("hasPageList");
        QTest::addColumn<bool>("book");
        QTest::addColumn<bool>("sideBySide");
        QTest::addColumn<QList<int>>("panelShown");
        QTest::addColumn<QList<int>>("panelHidden");
        QTest::addColumn<QList<int>>("globalShown");
        QTest::addColumn<QList<int>>("globalHidden");
        // Members only in the named group: 17 {52, 85, 58}, 18 {53, 88, 59},
        // 19 {86, 50, 56}, 20 {51, 87, 57}, 21 and 22/23 as the panel shows them.
        QTest::newRow("dvd mode") << false << false << false << false << QList<int>{}
                                  << QList<int>{52, 58, 53, 59, 86, 50, 56, 51, 87, 57, 55, 61, 93, 94, 84}
                                  << QList<int>{} << QList<int>{52, 58, 53, 59, 50, 56, 51, 57, 55};
        // Differs from the next row in sideBySide alone, although both set the book flag. That
        // flag swaps the two sets: 52, 58, 53 and 59 show here, while 50, 56, 51 and 57 show side
        // by side.
        QTest::newRow("calendar above each other")
            << true << true << true << false << QList<int>{52, 58, 53, 59, 93, 94, 84}
            << QList<int>{50, 56, 51, 57} << QList<int>{52, 58, 53, 59} << QList<int>{50, 56, 51, 57};
        QTest::newRow("book side by side") << true << true << true << true << QList<int>{50, 56, 51, 57, 55, 61}
                                           << QList<int>{52, 58, 53, 59} << QList<int>{50, 56, 51, 57, 55, 61}
                                           << QList<int>{52, 58, 53, 59};
        // Without a page list the editor still offers 50 and 56 and hides 52 and 58, as in the
        // side by side case.
        QTest::newRow("editor without document") << true << false << false << false << QList<int>{50, 56, 51, 57}
                                                 << QList<int>{52, 58} << QList<int>{50, 56} << QList<int>{52, 58};
    }

    void modeVisibility()
    {
        QFETCH(bool, editor);
        QFETCH(bool, hasPageList);
        QFETCH(bool, book);
        QFETCH(bool, sideBySide);
        QFETCH(QList<int>, panelShown);
        QFETCH(QList<int>, panelHidden);
        QFETCH(QList<int>, globalShown);
        QFETCH(QList<int>, globalHidden);
        ETImageListView list;
        ETActionRegistry global;
        ETLeftSideController::ModeFacts facts;
        facts.editor = editor;
        facts.hasPageList = hasPageList;
        facts.book = book;
        facts.sideBySide = sideBySide;
        // The method is static and works on the local list and registry, so neither the shared
        // panel nor the global registry changes.
        ETLeftSideController::applyModeVisibility(list.actions(), &global, facts);
        // The type is put into the failure message, because one row checks many types in a loop.
        // An empty list checks nothing.
        for (int type : panelShown)
            QVERIFY2(list.actions()->getAction(type)->isVisible(), qPrintable(QString::number(type)));
        for (int type : panelHidden)
            QVERIFY2(!list.actions()->getAction(type)->isVisible(), qPrintable(QString::number(type)));
        for (int type : globalShown)
            QVERIFY2(global.getAction(type)->isVisible(), qPrintable(QString::number(type)));
        for (int type : globalHidden)
            QVERIFY2(!global.getAction(type)->isVisible(), qPrintable(QString::number(type)));
    }

    // The slot applies the rules to the panel's registry for the new mode,
    // and the assistant entry follows the mode controller's flag 2.
    void dvdModeHidesThePanelGroups()
    {
        controller()->checkActionVisibilityAfterProgramModeChange(ProgramModeDVD);
        QCOMPARE(controller()->currentProgramMode(), int(ProgramModeDVD));
        // Goes through the groups themselves rather than a fixed list, so a type added to one of
        // them is covered too.
        for (int group = 17; group <= 23; ++group) {
            for (int type : view()->actions()->actionTypes(group)) {
                if (type > 0)
                    QVERIFY2(!view()->actions()->getAction(type)->isVisible(), qPrintable(QString::number(type)));
            }
        }
        // Still visible, because m_mode was built with the OffersAssistant flag.
        QVERIFY(view()->actions()->getAction(41)->isVisible());
        RecordingModeController plain;
        // Visibility is worked out inside the slot, so the slot is called again after the
        // exchange.
        m_context.controller = &plain;
        controller()->checkActionVisibilityAfterProgramModeChange(ProgramModeDVD);
        // Put back before the check, since a failing QVERIFY returns and the local controller
        // would be gone while the context still pointed to it.
        m_context.controller = &m_mode;
        QVERIFY(!view()->actions()->getAction(41)->isVisible());
    }

    void availability_data()
    {
        QTest::addColumn<bool>("left");
        QTest::addColumn<bool>("right");
        QTest::addColumn<bool>("selection");
        // The four rows take away one condition at a time, so a type that ignores its condition
        // fails in at least one row.
        QTest::newRow("both pages, selection") << true << true << true;
        QTest::newRow("left page, selection") << true << false << true;
        QTest::newRow("right page, selection") << false << true << true;
        QTest::newRow("both pages, nothing selected") << true << true << false;
    }

    void availability()
    {
        QFETCH(bool, left);
        QFETCH(bool, right);
        QFETCH(bool, selection);
        ETImageListView list;
        ETActionRegistry global;
        ETLeftSideController::applyAvailability(list.actions(), &global, left, right, selection);
        ETActionRegistry* actions = list.actions();
        // The types fall into three sets: those that need the left page, those that need the right
        // one, and those that need both. Each set needs a selection besides. With the left page
        // alone, 52 is enabled while 53 and 55 are not.
        for (int type : {52, 85, 86, 50})
            QCOMPARE(actions->getAction(type)->isEnabled(), left && selection);
        for (int type : {53, 88, 87, 51})
            QCOMPARE(actions->getAction(type)->isEnabled(), right && selection);
        for (int type : {55, 61, 89, 82})
            QCOMPARE(actions->getAction(type)->isEnabled(), left && right && selection);
        // Adding the selection depends on the selection alone, whatever pages there are.
        QCOMPARE(global.getAction(73)->isEnabled(), selection);
    }

    // Uses the global registry, not a local one, to check that a change of selection in the
    // activated view reaches action 73. It needs at least one row in the folder source, since
    // selectAll on an empty list selects nothing.
    void selectionDrivesAddSelected()
    {
        controller()->setImageListModel(QStringLiteral("Aktuelles Verzeichnis"));
        controller()->imageListViewActivated(view());
        view()->selectionModel()->clearSelection();
        QVERIFY(!ETActionRegistry::instance()->getAction(73)->isEnabled());
        view()->selectAll();
        QVERIFY(ETActionRegistry::instance()->getAction(73)->isEnabled());
        view()->selectionModel()->clearSelection();
        QVERIFY(!ETActionRegistry::instance()->getAction(73)->isEnabled());
    }

    void productVisibility_data()
    {
        // Product type numbers as ETProductType takes them. Whether a row counts as a book is
        // worked out in the test from productKind.
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("assistant");
        QTest::newRow("book, assistant") << 6 << true;
        QTest::newRow("book, no assistant") << 6 << false;
        QTest::newRow("calendar") << 112 << true;
        QTest::newRow("gift") << 200 << true;
    }

    void productVisibility()
    {
        QFETCH(int, type);
        QFETCH(bool, assistant);
        const ETProductType product(type);
        const bool book = product.productKind() == 1;
        ETImageListView list;
        ETLeftSideController::applyProductVisibility(list.actions(), product, assistant);
        ETActionRegistry* actions = list.actions();
        // 54 only in group 15; 84 only in 14 (of 14 to 16); 52 in 16 alone.
        QCOMPARE(actions->getAction(54)->isVisible(), book && !product.isSingleSided());
        QCOMPARE(actions->getAction(84)->isVisible(), product.isSingleSided() && !book);
        QCOMPARE(actions->getAction(52)->isVisible(), !product.hasOnlyOnePage() && !book);
        QCOMPARE(actions->getAction(41)->isVisible(), book && assistant);
        // Ties one row to a fixed result. The other checks follow ETProductType, so if type 6 were
        // no longer a book, they would shift along with it and still pass.
        if (type == 6) {
            QVERIFY(book);
            QVERIFY(actions->getAction(54)->isVisible());
        }
    }
};

// The moc file is included below because the class with Q_OBJECT is declared in a source file and
// not in a header.
ZELK_TEST_MAIN(TestLeftSideController)
#include "tst_leftsidecontroller.moc"
