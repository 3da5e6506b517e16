// The photo services of the demo edition as a new user of scripts/run meets
// them: the lab library started as zelk-lab starts it (ZelkLabDemo), the
// program on a copy of the demo resources with the options scripts/run
// passes ("-S <lab> -Y -O <the lab's services file>"). In the main window's
// "Webalben" tab each service (locr, Flickr, the media center) is logged in
// to with the demo account, an album is listed, a picture of it is dropped
// onto the book's page and a picture is dropped onto the album to upload
// it, which the lab keeps; an album keeps listing the pictures dragged onto
// the book, marked as used; the media center's "Alle Bilder" pages through
// every folder; each service page's "Suchen" opens the search of that
// service, whose result pictures are shown, all results of the search
// marked (those of the other pages too) and added into a folder, the
// further pages asked for under the download's progress window, whose
// "Abbrechen" stops before them; Flickr's
// search finds the photos by the words of their titles; the
// search dialog offers Flickr (also from its page), checks which services
// answer and shows GeoNames' articles; an album of a service that stops
// answering shows the wait, which "Abbrechen" ends. Nothing is asked of a
// host other than 127.0.0.1. Screenshots are kept when ZELK_SCREENSHOTS
// names a folder.
#include "AppTestSupport.h"
#include "DemoResources.h"
#include "OrderEndToEndSupport.h"
#include "ZelkLabDemo.h"
#include "ZelkLabLocr.h"
#include "ZelkScriptedRequester.h"
#include "ZelkTest.h"

#include "ETActionRegistry.h"
#include "ETApplicationConfig.h"
#include "ETExpanderButton.h"
#include "ETFactoryDialogOnlineServices.h"
#include "ETFlickrAPI.h"
#include "ETGeonamesAPI.h"
#include "ETGeonamesItem.h"
#include "ETGraphicsBackground.h"
#include "ETGraphicsPagesView.h"
#include "ETImageFlickrControllerImageListModel.h"
#include "ETImage.h"
#include "ETImageList.h"
#include "ETImageListModel.h"
#include "ETImageListView.h"
#include "ETLeftSideController.h"
#include "ETLocrAPI.h"
#include "ETLoginDialog.h"
#include "ETMediacenterAPI.h"
#include "ETOnlineServicePushButton.h"
#include "ETPageControllerOnlineService.h"
#include "ETPageFlickrControllerOnlineService.h"
#include "ETPageLocrControllerOnlineService.h"
#include "ETPageMediacenterControllerOnlineService.h"
#include "ETPageOnlineServicesTreeView.h"
#include "ETPhotoFunArea.h"
#include "ETPhotoFunController.h"
#include "ETPhotoFunDoublePage.h"
#include "ETPhotoFunModel.h"
#include "ETPhotoFunPage.h"
#include "ETPhotoFunPageListModel.h"
#include "ETPushButton.h"
#include "ETRoot.h"
#include "ETSearchImageController.h"
#include "ZelkTestWidgets.h"
#include "zelk.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QDockWidget>
#include <QDomElement>
#include <QDomNamedNodeMap>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QMimeData>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QStringList>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

#include <functional>
#include <memory>

namespace {

// The visible tab widget of the image dock that has the "Webalben" tab.
QTabWidget* demoPhotoServicesTabs()
{
    for (QTabWidget* candidate : ETRoot::mainWindow()->findChildren<QTabWidget*>()) {
        for (int i = 0; i < candidate->count(); ++i) {
            if (candidate->tabText(i) == QStringLiteral("Webalben") && candidate->isVisible())
                return candidate;
        }
    }
    return nullptr;
}

// The visible button of the widget that shows the text.
QPushButton* demoPhotoServicesButton(QWidget* parent, const QString& text)
{
    for (QPushButton* button : parent->findChildren<QPushButton*>()) {
        if (button->text() == text && button->isVisible())
            return button;
    }
    return nullptr;
}

// The tree's item of the text below the root "Alle Bilder" (any depth).
QModelIndex demoPhotoServicesAlbum(const QAbstractItemModel* model, const QString& name,
                                   const QModelIndex& parent = QModelIndex())
{
    for (int row = 0; row < model->rowCount(parent); ++row) {
        const QModelIndex index = model->index(row, 0, parent);
        if (index.data().toString() == name)
            return index;
        const QModelIndex below = demoPhotoServicesAlbum(model, name, index);
        if (below.isValid())
            return below;
    }
    return QModelIndex();
}

// A drag of the data from outside onto the widget at the point: enter,
// move, drop.
void demoPhotoServicesDrop(QWidget* target, const QPoint& at, const QMimeData* data)
{
    ZelkTest::dropOnto(target, at, data);
    QCoreApplication::processEvents();
}

// The view's own drag of its selected pictures onto the widget at the
// point, as the window system runs it: the actions the view offers, the
// drop, then the view's handling of the drag's result. Whether the target
// took it.
bool demoPhotoServicesDragFromView(ETImageListView* view, QWidget* target, const QPoint& at)
{
    const ETImageList dragged = view->selectedImages();
    const std::unique_ptr<QMimeData> data(ETImageList::mimeData(dragged));
    const Qt::DropActions offered = view->dragActions(view->model()->supportedDragActions());
    QDragEnterEvent enter(at, offered, data.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    QDragMoveEvent move(at, offered, data.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &move);
    QDropEvent drop(QPointF(at), offered, data.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &drop);
    const bool taken = enter.isAccepted() && drop.isAccepted();
    view->dragFinished(dragged, taken ? drop.dropAction() : Qt::IgnoreAction);
    QCoreApplication::processEvents();
    return taken;
}

// The pictures of the book's pages that came from the online address's
// server (their online source).
int demoPhotoServicesOnlinePictures(quint16 port)
{
    int count = 0;
    ETPhotoFunModel* model = ETPhotoFunController::instance()->photoFunModel();
    if (!model)
        return 0;
    for (ETPhotoFunPage* page : model->pageListModel()->pages()) {
        for (ETPhotoFunArea* area : page->areas().filterByType(IMAGEAREA)) {
            const QUrl source = area->image() ? area->image()->sourceUrl() : QUrl();
            if (source.host() == QLatin1String("127.0.0.1") && source.port() == port)
                ++count;
        }
    }
    return count;
}

// The requests for a page of a search other than the first: Flickr's
// search method with a later page, locr's photo list from a later start.
int demoPhotoServicesLaterPagesAsked(const ZelkHttpServer& lab)
{
    int asked = 0;
    for (const ZelkHttpServer::Request& request : lab.requests()) {
        if ((request.queryItem("method") == "flickr.photos.search" && request.queryItem("page").toInt() > 1)
            || (request.path.endsWith("/get_photos_xml.php") && request.queryItem("start").toInt() > 0))
            ++asked;
    }
    return asked;
}

} // namespace

class TestDemoPhotoServices : public QObject
{
    Q_OBJECT

    QString m_received;
    QString m_pictures;
    std::unique_ptr<ZelkLabDemo> m_lab;
    QTabWidget* m_tabs = nullptr;
    QStackedWidget* m_pages = nullptr;

    // Shows the overview of the "Webalben" tab and clicks the logo of the
    // service; the service's page is shown then.
    bool openServicePage(int logo, ETOnlineService* service)
    {
        // The "Webalben" tab again (adding pictures shows their folder).
        int webalben = 0;
        while (webalben < m_tabs->count() && m_tabs->tabText(webalben) != QStringLiteral("Webalben"))
            ++webalben;
        if (m_tabs->currentIndex() != webalben)
            QTest::mouseClick(m_tabs->tabBar(), Qt::LeftButton, {}, m_tabs->tabBar()->tabRect(webalben).center());
        QComboBox* services = ETLeftSideController::instance()->serviceBox();
        if (!services || !services->isVisible())
            return false;
        // The services box back on its first entry, by keyboard.
        services->setFocus();
        QTest::keyClick(services, Qt::Key_Home);
        if (services->currentIndex() != 0 || m_pages->currentIndex() != 0)
            return false;
        QList<ETOnlineServicePushButton*> logos;
        for (ETOnlineServicePushButton* button : m_pages->currentWidget()->findChildren<ETOnlineServicePushButton*>()) {
            if (button->isVisible())
                logos << button;
        }
        if (logos.size() != 3)
            return false;
        QTest::mouseClick(logos.at(logo), Qt::LeftButton);
        return m_pages->currentWidget()->objectName() == service->name();
    }

    // Logs in with the page's button: the demo account in the login dialog,
    // or Flickr's browser approval (the demo lab approves at once).
    bool logIn(bool browserLogin)
    {
        QPushButton* login = demoPhotoServicesButton(m_pages->currentWidget(), QStringLiteral("Anmelden"));
        if (!login)
            return false;
        ZelkScriptedRequester scripted;
        if (browserLogin) {
            scripted << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("Anmelden"))
                     << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("Anmeldung abschließen"));
        } else {
            scripted << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("OK"));
            scripted.setOnDialog([](QDialog* dialog) {
                if (auto* form = qobject_cast<ETLoginDialog*>(dialog)) {
                    form->setUserName(QString::fromLatin1(ZelkLabDemo::DemoUser));
                    form->setPassword(QString::fromLatin1(ZelkLabDemo::DemoPassword));
                }
            });
        }
        QTest::mouseClick(login, Qt::LeftButton);
        if (!scripted.errors().isEmpty()) {
            qWarning().noquote() << scripted.errors().join(QLatin1Char('\n'));
            return false;
        }
        return login->text() == QStringLiteral("\"demo\" abmelden");
    }

    // The service's page, logged in, its "Suchen" and "Meer" searched for;
    // the search dialog once it shows the six results of the first page;
    // null otherwise.
    QDialog* searchForMeer(int logo, ETOnlinePhotoService* service)
    {
        if (!openServicePage(logo, service) || (!service->isUserLoggedIn() && !logIn(service == ETFlickrAPI::instance())))
            return nullptr;
        auto* search = m_pages->currentWidget()->findChild<QPushButton*>(QStringLiteral("serviceSearch"));
        if (!search || !search->isVisible())
            return nullptr;
        QTest::mouseClick(search, Qt::LeftButton);
        QDialog* dialog = nullptr;
        if (!QTest::qWaitFor([&] {
                dialog = ETFactoryDialogOnlineServices::searchDialog();
                return dialog && dialog->isVisible();
            }))
            return nullptr;
        auto* keyword = dialog->findChild<QLineEdit*>(QStringLiteral("keyword"));
        if (!keyword || !keyword->isEnabled())
            return nullptr;
        keyword->selectAll();
        QTest::keyClick(keyword, Qt::Key_Delete);
        AppTest::typeText(keyword, QStringLiteral("Meer"));
        QTest::keyClick(keyword, Qt::Key_Return);
        ETImageListView* results = service->resultListView();
        if (!results || !QTest::qWaitFor([results] { return results->model()->rowCount() == 6; }))
            return nullptr;
        return dialog;
    }

    ETPageOnlineServicesTreeView* tree() const
    {
        return m_pages->currentWidget()->findChild<ETPageOnlineServicesTreeView*>();
    }

    // A normal page of the spread of the book, shown in the editor.
    static ETPhotoFunPage* bookPage(int spread)
    {
        ETPhotoFunController* editor = ETPhotoFunController::instance();
        editor->gotoDoublePage(spread);
        QCoreApplication::processEvents();
        for (ETPhotoFunPage* page : editor->currentDoublePage().pages()) {
            if (page->isNormalPage())
                return page;
        }
        return nullptr;
    }

private slots:
    void initTestCase()
    {
        const QString resources = DemoResources::useCopy();
        QVERIFY(!resources.isEmpty());
        m_received = ZelkTest::makeTempDir(QStringLiteral("lab-received"));
        m_lab = OrderEndToEnd::startDemoLab(resources, m_received);
        if (!m_lab)
            QSKIP("the lab could not start (no openssl command?)");
        const QString services = ZelkTest::makeTempDir(QStringLiteral("services")) + QStringLiteral("/lab-services.xml");
        QVERIFY(m_lab->writeServicesSettings(services));
        // The demo's own configuration switches the services off.
        QVERIFY(!ETApplicationConfig::instance()->useLocrService());
        const ZelkOptionResult started = readOptions({QStringLiteral("zelk"), QStringLiteral("-S"),
                                                      m_lab->orderServerOption(), QStringLiteral("-Y"),
                                                      QStringLiteral("-O"), services});
        QCOMPARE(started.outcome, ZelkOptionResult::Continue);
        QVERIFY(ETApplicationConfig::instance()->useLocrService() && ETApplicationConfig::instance()->useFlickrService()
                && ETApplicationConfig::instance()->useQuandisService()
                && ETApplicationConfig::instance()->useGeonamesService());
        // Every address of the services is the lab's on 127.0.0.1, the
        // shipped ones (another host) are all replaced.
        const QStringList addresses{QStringLiteral("geonames/webservice"), QStringLiteral("geonames/www"),
                                    QStringLiteral("flickr/web"),          QStringLiteral("flickr/api"),
                                    QStringLiteral("flickr/www"),          QStringLiteral("flickr/static"),
                                    QStringLiteral("locr/root"),           QStringLiteral("mediacenter/store"),
                                    QStringLiteral("mediacenter/web"),     QStringLiteral("mediacenter/portal"),
                                    QStringLiteral("addoncatalogue/url")};
        for (const QString& address : addresses) {
            const QUrl url(ETApplicationConfig::instance()->getAttribute(address.section(QLatin1Char('/'), 0, 0),
                                                                         address.section(QLatin1Char('/'), 1)));
            QVERIFY2(url.host() == QLatin1String("127.0.0.1") && url.port() == m_lab->serviceServer().port(),
                     qPrintable(address + QStringLiteral(": ") + url.toString()));
        }
        for (const QString& element : ETApplicationConfig::serviceElementNames()) {
            const QDomNamedNodeMap attributes = ETApplicationConfig::instance()->rootElement().firstChildElement(element).attributes();
            for (int i = 0; i < attributes.count(); ++i) {
                const QString value = attributes.item(i).nodeValue();
                QVERIFY2(!value.contains(QStringLiteral("://")) || addresses.contains(element + QLatin1Char('/') + attributes.item(i).nodeName()),
                         qPrintable(element + QStringLiteral(": ") + value));
            }
        }
        // The shipped file is as it was.
        QVERIFY(ZelkTest::readFile(resources + QStringLiteral("/default.xml")).contains(
            "<useLocrService>false</useLocrService>"));
        m_pictures = AppTest::writeHolidayPhotos();
        QVERIFY(!m_pictures.isEmpty());

        QStringList errors;
        QVERIFY2(AppTest::startMainWindow(&errors), qPrintable(errors.join(QLatin1Char('\n'))));
        QVERIFY(AppTest::startProduct(QStringLiteral("BKQ6")));
        m_tabs = demoPhotoServicesTabs();
        QVERIFY(m_tabs);
        int webalben = 0;
        while (m_tabs->tabText(webalben) != QStringLiteral("Webalben"))
            ++webalben;
        QTest::mouseClick(m_tabs->tabBar(), Qt::LeftButton, {}, m_tabs->tabBar()->tabRect(webalben).center());
        QCOMPARE(m_tabs->currentIndex(), webalben);
        m_pages = m_tabs->currentWidget()->findChild<QStackedWidget*>();
        QVERIFY(m_pages);
    }

    void cleanupTestCase()
    {
        m_lab.reset();
    }

    // Each service: logged in with the demo account, an album listed, one of
    // its pictures dropped onto the book's page, a picture of this computer
    // dropped onto the album, which the lab keeps.
    void albumToTheBookAndUploadToTheAlbum_data()
    {
        QTest::addColumn<int>("logo");
        QTest::addColumn<QString>("album");
        QTest::addColumn<int>("pictures");
        QTest::addColumn<QString>("paging");
        QTest::addColumn<QString>("kept");
        QTest::newRow("locr") << 0 << "Urlaub am Meer" << 6 << "Bilder 1-6 von 7" << "locr/Urlaub am Meer";
        QTest::newRow("Flickr") << 1 << "Sommer" << 5 << "" << "flickr";
        QTest::newRow("media center") << 2 << "Urlaub Rom" << 3 << "Bilder 1-3 von 3" << "mediacenter/Urlaub Rom";
    }
    void albumToTheBookAndUploadToTheAlbum()
    {
        QFETCH(int, logo);
        QFETCH(QString, album);
        QFETCH(int, pictures);
        QFETCH(QString, paging);
        QFETCH(QString, kept);
        const QList<ETOnlineService*> services{ETLocrAPI::instance(), ETFlickrAPI::instance(),
                                               ETMediacenterAPI::instance()};
        const QList<ETPageControllerOnlineService*> controllers{
            ETPageLocrControllerOnlineService::instance(), ETPageFlickrControllerOnlineService::instance(),
            ETPageMediacenterControllerOnlineService::instance()};
        ETOnlineService* service = services.at(logo);
        ETPageControllerOnlineService* controller = controllers.at(logo);
        QVERIFY(openServicePage(logo, service));
        QVERIFY(logIn(service == ETFlickrAPI::instance()));

        // The album's pictures.
        ETPageOnlineServicesTreeView* albums = tree();
        QVERIFY(albums && albums->isVisible());
        QCOMPARE(albums->model()->index(0, 0).data().toString(), QStringLiteral("Alle Bilder"));
        const QModelIndex item = demoPhotoServicesAlbum(albums->model(), album);
        QVERIFY2(item.isValid(), qPrintable(album));
        albums->scrollTo(item);
        QTest::mouseClick(albums->viewport(), Qt::LeftButton, {}, albums->visualRect(item).center());
        QTRY_COMPARE(controller->picturesModel()->rowCount(), pictures);
        if (!paging.isEmpty())
            QCOMPARE(controller->pagingLabel()->text(), paging);
        QDockWidget* dock = nullptr;
        for (QWidget* parent = m_tabs; parent && !dock; parent = parent->parentWidget())
            dock = qobject_cast<QDockWidget*>(parent);
        if (dock)
            AppTest::shot(dock, QStringLiteral("demo-webalbum-") + QString::fromLatin1(QTest::currentDataTag()));

        // The first picture dragged onto a page of the book (a page of its
        // own for each service).
        ETPhotoFunPage* page = bookPage(2 + logo);
        QVERIFY(page);
        auto* view = ETRoot::mainWindow()->findChild<ETGraphicsPagesView*>();
        QVERIFY(view);
        ETGraphicsBackground* target = AppTest::dropTarget(view, page);
        QVERIFY(target);
        const int before = demoPhotoServicesOnlinePictures(m_lab->serviceServer().port());
        const std::unique_ptr<QMimeData> dragged(controller->picturesModel()->mimeData({controller->picturesModel()->index(0)}));
        QVERIFY(dragged && dragged->hasUrls());
        QCOMPARE(dragged->urls().first().host(), QStringLiteral("127.0.0.1"));
        const QRectF bounds = target->sceneBoundingRect();
        demoPhotoServicesDrop(view->viewport(), view->mapFromScene(bounds.center()), dragged.get());
        QTRY_COMPARE(demoPhotoServicesOnlinePictures(m_lab->serviceServer().port()), before + 1);

        // A picture of this computer dropped onto the album goes up.
        QMimeData local;
        local.setUrls({QUrl::fromLocalFile(m_pictures + QStringLiteral("/urlaub1.jpg"))});
        {
            ZelkScriptedRequester scripted;
            demoPhotoServicesDrop(albums->viewport(), albums->visualRect(item).center(), &local);
            QVERIFY2(scripted.count() == 0, qPrintable(scripted.count() ? scripted.lastRequest().text : QString()));
        }
        const QString uploaded = m_received + QStringLiteral("/uploads/") + kept + QStringLiteral("/urlaub1.jpg");
        QVERIFY2(QFileInfo::exists(uploaded), qPrintable(uploaded));
        QCOMPARE(ZelkTest::readFile(uploaded), ZelkTest::readFile(m_pictures + QStringLiteral("/urlaub1.jpg")));
    }

    // Two pictures of an album dragged onto the book by the album's own
    // view: the album still lists all its pictures, those two marked as
    // used, and its counter stays.
    void albumKeepsItsPicturesAfterADrag_data()
    {
        QTest::addColumn<int>("logo");
        QTest::addColumn<QString>("album");
        QTest::addColumn<int>("pictures");
        QTest::addColumn<QString>("paging");
        QTest::newRow("locr") << 0 << "Urlaub am Meer" << 6 << "Bilder 1-6 von 7";
        QTest::newRow("Flickr") << 1 << "Winter" << 5 << "";
        QTest::newRow("media center") << 2 << "Urlaub Rom" << 3 << "Bilder 1-3 von 3";
    }
    void albumKeepsItsPicturesAfterADrag()
    {
        QFETCH(int, logo);
        QFETCH(QString, album);
        QFETCH(int, pictures);
        QFETCH(QString, paging);
        const QList<ETOnlinePhotoService*> services{ETLocrAPI::instance(), ETFlickrAPI::instance(),
                                                    ETMediacenterAPI::instance()};
        const QList<ETPageControllerOnlineService*> controllers{
            ETPageLocrControllerOnlineService::instance(), ETPageFlickrControllerOnlineService::instance(),
            ETPageMediacenterControllerOnlineService::instance()};
        ETOnlinePhotoService* service = services.at(logo);
        ETPageControllerOnlineService* controller = controllers.at(logo);
        QVERIFY(openServicePage(logo, service));
        if (!service->isUserLoggedIn())
            QVERIFY(logIn(service == ETFlickrAPI::instance()));
        ETPageOnlineServicesTreeView* albums = tree();
        QVERIFY(albums);
        const QModelIndex item = demoPhotoServicesAlbum(albums->model(), album);
        QVERIFY2(item.isValid(), qPrintable(album));
        albums->scrollTo(item);
        QTest::mouseClick(albums->viewport(), Qt::LeftButton, {}, albums->visualRect(item).center());
        ETImageListModel* model = controller->picturesModel();
        QTRY_COMPARE(model->rowCount(), pictures);
        ETImageListView* view = controller->picturesView();
        QVERIFY(view && view->isVisible());
        const QString counter = controller->pagingLabel()->text();
        if (!paging.isEmpty())
            QCOMPARE(counter, paging);

        // The first two pictures, one after the other, onto a page of the book.
        auto* canvas = ETRoot::mainWindow()->findChild<ETGraphicsPagesView*>();
        QVERIFY(canvas);
        QList<ETImage*> used;
        for (int row = 0; row < 2; ++row) {
            ETPhotoFunPage* page = bookPage(2 + row);
            QVERIFY(page);
            ETGraphicsBackground* target = AppTest::dropTarget(canvas, page);
            QVERIFY(target);
            const QModelIndex index = model->index(row);
            view->scrollTo(index);
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
            QCOMPARE(view->selectedImages().size(), 1);
            used << view->selectedImages().first();
            QVERIFY(demoPhotoServicesDragFromView(view, canvas->viewport(),
                                                  canvas->mapFromScene(target->sceneBoundingRect().center())));
            QCOMPARE(model->rowCount(), pictures);
        }
        QCOMPARE(controller->pagingLabel()->text(), counter);
        for (ETImage* image : std::as_const(used)) {
            QVERIFY(model->indexOfImage(image).isValid());
            QVERIFY(model->isImageMarked(image));
        }
        QVERIFY(!model->isImageMarked(model->imageAt(model->index(2))));
        QDockWidget* dock = nullptr;
        for (QWidget* parent = m_tabs; parent && !dock; parent = parent->parentWidget())
            dock = qobject_cast<QDockWidget*>(parent);
        if (dock)
            AppTest::shot(dock, QStringLiteral("demo-webalbum-used-") + QString::fromLatin1(QTest::currentDataTag()));
    }

    // A service page's "Suchen": the search dialog of that service alone,
    // with its logo (also when another page's dialog was only hidden), a
    // keyword and Return, the result pictures shown, "Alles Markieren"
    // marks every result found (the caption says so, also of those on the
    // next pages), and "Hinzufügen" adds them all into a folder of this
    // computer.
    void serviceSearchShowsAndAddsPictures_data()
    {
        QTest::addColumn<int>("logo");
        QTest::addColumn<QString>("paging");
        QTest::addColumn<int>("found");
        // A result the user unmarks after "Alles Markieren": only the marked
        // ones of the page are meant then.
        QTest::addColumn<bool>("unmarkOne");
        QTest::addColumn<int>("added");
        QTest::addColumn<QString>("file");
        QTest::newRow("locr") << 0 << "Bilder 1-6 von 7" << 7 << false << 7 << "locr_bild1.jpg";
        QTest::newRow("locr, one unmarked") << 0 << "Bilder 1-6 von 7" << 7 << true << 5 << "locr_bild1.jpg";
        // Flickr finds the user's photos whose titles have the word.
        QTest::newRow("Flickr") << 1 << "Bilder 1-6 von 7" << 7 << false << 7 << "flickr_o.jpg";
    }
    void serviceSearchShowsAndAddsPictures()
    {
        QFETCH(int, logo);
        QFETCH(QString, paging);
        QFETCH(int, found);
        QFETCH(bool, unmarkOne);
        QFETCH(int, added);
        QFETCH(QString, file);
        ETOnlinePhotoService* service =
            logo == 0 ? static_cast<ETOnlinePhotoService*>(ETLocrAPI::instance()) : ETFlickrAPI::instance();
        QVERIFY(openServicePage(logo, service));
        if (!service->isUserLoggedIn())
            QVERIFY(logIn(service == ETFlickrAPI::instance()));
        auto* search = m_pages->currentWidget()->findChild<QPushButton*>(QStringLiteral("serviceSearch"));
        QVERIFY(search && search->isVisible() && search->text() == QStringLiteral("Suchen"));
        QTest::mouseClick(search, Qt::LeftButton);
        QDialog* dialog = nullptr;
        QVERIFY(QTest::qWaitFor([&] {
            dialog = ETFactoryDialogOnlineServices::searchDialog();
            return dialog && dialog->isVisible();
        }));
        QCOMPARE(dialog->windowTitle(), service->name() + QStringLiteral(" Webalbum"));
        QCOMPARE(ETSearchImageController::instance()->shownServices(), QList<ETOnlineService*>{service});
        QCOMPARE(ETSearchImageController::instance()->currentService(), service);
        // The service's own logo.
        QStringList logos;
        for (ETPushButton* button : dialog->findChildren<ETPushButton*>()) {
            if (button->isVisible() && !button->toolTip().isEmpty())
                logos << button->toolTip();
        }
        QCOMPARE(logos, QStringList{service->description()});

        auto* keyword = dialog->findChild<QLineEdit*>(QStringLiteral("keyword"));
        QVERIFY(keyword && keyword->isEnabled());
        keyword->selectAll();
        QTest::keyClick(keyword, Qt::Key_Delete);
        AppTest::typeText(keyword, QStringLiteral("Meer"));
        QTest::keyClick(keyword, Qt::Key_Return);
        auto* pagingLabel = dialog->findChild<QLabel*>(QStringLiteral("paging"));
        QVERIFY(pagingLabel);
        ETImageListView* results = service->resultListView();
        QVERIFY(results);
        QTRY_COMPARE(results->model()->rowCount(), 6);
        QTRY_COMPARE(pagingLabel->text(), paging);
        QVERIFY(results->isVisible());
        QCOMPARE(results->window(), dialog);
        for (int row = 0; row < 6; ++row) {
            const QImage thumbnail = results->model()->index(row, 0).data(Qt::DecorationRole).value<QImage>();
            QVERIFY2(!thumbnail.isNull(), qPrintable(QString::number(row)));
        }
        auto* selectAll = dialog->findChild<QPushButton*>(QStringLiteral("selectAll"));
        auto* addTo = dialog->findChild<QPushButton*>(QStringLiteral("addTo"));
        QVERIFY(selectAll && addTo && selectAll->isVisible() && addTo->isVisible());
        QTRY_VERIFY(selectAll->isEnabled());
        QVERIFY(!addTo->isEnabled());
        AppTest::shot(dialog, QStringLiteral("demo-search-") + QString::fromLatin1(QTest::currentDataTag()));

        QTest::mouseClick(selectAll, Qt::LeftButton);
        QCOMPARE(results->selectedImages().size(), 6);
        QCOMPARE(pagingLabel->text(), paging + QStringLiteral(" (alle %1 markiert)").arg(found));
        if (unmarkOne) {
            const QModelIndex last = results->model()->index(5, 0);
            QTest::mouseClick(results->viewport(), Qt::LeftButton, Qt::ControlModifier,
                              results->visualRect(last).center());
            QCOMPARE(results->selectedImages().size(), 5);
            QCOMPARE(pagingLabel->text(), paging);
        }
        QVERIFY(addTo->isEnabled());
        const QString folder = ZelkTest::makeTempDir(QStringLiteral("search-") + service->name());
        {
            ZelkScriptedRequester scripted;
            scripted << ZelkScriptedRequester::Answer::file(folder);
            QTest::mouseClick(addTo, Qt::LeftButton);
            QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
            QCOMPARE(scripted.count(), 1);
        }
        // Every picture found in full size in the folder, the page's and
        // the others.
        const QFileInfoList addedFiles = QDir(folder).entryInfoList(QDir::Files);
        QCOMPARE(addedFiles.size(), added);
        QVERIFY(QFileInfo::exists(folder + QLatin1Char('/') + file));
        for (const QFileInfo& picture : addedFiles)
            QCOMPARE(QImage(picture.filePath()).size(), QSize(800, 600));

        // "Schließen" only hides the dialog.
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("close")), Qt::LeftButton);
        QVERIFY(!dialog->isVisible());
        QCOMPARE(ETFactoryDialogOnlineServices::searchDialog(), dialog);
    }

    // After "Alles Markieren", "Hinzufügen" asks for the search's further
    // pages while the download's progress window shows, after the page's
    // results: its "Abbrechen" stops before them, and without it every
    // result comes.
    void furtherPagesComeUnderTheDownloadsWindow_data()
    {
        QTest::addColumn<int>("logo");
        QTest::addColumn<bool>("cancel");
        QTest::newRow("locr") << 0 << false;
        QTest::newRow("locr, Abbrechen") << 0 << true;
        QTest::newRow("Flickr") << 1 << false;
        QTest::newRow("Flickr, Abbrechen") << 1 << true;
    }
    void furtherPagesComeUnderTheDownloadsWindow()
    {
        QFETCH(int, logo);
        QFETCH(bool, cancel);
        ETOnlinePhotoService* service =
            logo == 0 ? static_cast<ETOnlinePhotoService*>(ETLocrAPI::instance()) : ETFlickrAPI::instance();
        QDialog* dialog = searchForMeer(logo, service);
        QVERIFY(dialog);
        auto* selectAll = dialog->findChild<QPushButton*>(QStringLiteral("selectAll"));
        QTRY_VERIFY(selectAll->isEnabled());
        QTest::mouseClick(selectAll, Qt::LeftButton);
        QVERIFY(dialog->findChild<QLabel*>(QStringLiteral("paging"))->text().endsWith(QStringLiteral("(alle 7 markiert)")));

        // The user gives up ("Abbrechen", as scripted) as soon as the
        // window shows.
        ZelkHttpServer& lab = m_lab->serviceServer();
        lab.clearRequests();
        const QString folder = ZelkTest::makeTempDir(QStringLiteral("pages-") + service->name());
        ZelkScriptedRequester scripted;
        scripted << ZelkScriptedRequester::Answer::file(folder);
        bool cancelled = false;
        QTimer watch;
        watch.setInterval(0);
        QObject::connect(&watch, &QTimer::timeout, &watch, [&] {
            for (QWidget* window : QApplication::topLevelWidgets()) {
                auto* progress = qobject_cast<QProgressDialog*>(window);
                if (progress && progress->isVisible() && progress->labelText() == QStringLiteral("Bilder übertragen")) {
                    cancelled = true;
                    scripted.setProgressCanceled(true);
                }
            }
        });
        if (cancel)
            watch.start();
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("addTo")), Qt::LeftButton);
        QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        watch.stop();
        QCOMPARE(cancelled, cancel);
        const qsizetype added = QDir(folder).entryInfoList(QDir::Files).size();
        if (cancel) {
            QVERIFY2(added < 6, qPrintable(QString::number(added)));
            QCOMPARE(demoPhotoServicesLaterPagesAsked(lab), 0);
        } else {
            QCOMPARE(added, 7);
            // The next page was asked for after the page's six pictures.
            const QList<ZelkHttpServer::Request> asked = lab.requests();
            qsizetype pictures = 0;
            for (const ZelkHttpServer::Request& request : asked) {
                if (demoPhotoServicesLaterPagesAsked(lab) > 0 && (request.queryItem("page").toInt() > 1
                                                                 || request.queryItem("start").toInt() > 0))
                    break;
                pictures += request.path.endsWith(".jpg") ? 1 : 0;
            }
            QCOMPARE(pictures, 6);
        }
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("close")), Qt::LeftButton);
    }

    // The locr search finds what its words and its area say: the demo's
    // holiday photos by "Meer", every word of a term (in any case), the
    // photos around a position with the extended options open, and nothing
    // for a word that no photo has, which leaves the paging line at
    // "Suchergebnisse".
    void locrSearchFindsWhatItsWordsSay_data()
    {
        QTest::addColumn<QString>("term");
        QTest::addColumn<QStringList>("position");
        QTest::addColumn<int>("shown");
        QTest::addColumn<QString>("paging");
        QTest::addColumn<QString>("firstCaption");
        QTest::newRow("Meer") << "Meer" << QStringList() << 6 << "Bilder 1-6 von 7" << "Strand am Meer";
        QTest::newRow("two words") << "köln FEST" << QStringList() << 1 << "Bilder 1-1 von 1" << "Festtafel";
        QTest::newRow("place") << "Zugspitze" << QStringList() << 1 << "Bilder 1-1 von 1" << "Gipfelkreuz";
        QTest::newRow("nonsense word") << "xyzqqq" << QStringList() << 0 << "Suchergebnisse" << "";
        QTest::newRow("around Cologne") << "" << QStringList{"50", "56", "6", "57", "20"} << 5 << "Bilder 1-5 von 5"
                                        << "Geburtstagskuchen";
        QTest::newRow("word and area apart") << "Meer" << QStringList{"50", "56", "6", "57", "20"} << 0
                                             << "Suchergebnisse" << "";
    }
    void locrSearchFindsWhatItsWordsSay()
    {
        QFETCH(QString, term);
        QFETCH(QStringList, position);
        QFETCH(int, shown);
        QFETCH(QString, paging);
        QFETCH(QString, firstCaption);
        ETLocrAPI* service = ETLocrAPI::instance();
        QVERIFY(openServicePage(0, service));
        auto* search = m_pages->currentWidget()->findChild<QPushButton*>(QStringLiteral("serviceSearch"));
        QVERIFY(search && search->isVisible());
        QTest::mouseClick(search, Qt::LeftButton);
        QDialog* dialog = nullptr;
        QVERIFY(QTest::qWaitFor([&] {
            dialog = ETFactoryDialogOnlineServices::searchDialog();
            return dialog && dialog->isVisible();
        }));
        const auto retype = [](QLineEdit* field, const QString& text) {
            field->selectAll();
            QTest::keyClick(field, Qt::Key_Delete);
            if (!text.isEmpty())
                AppTest::typeText(field, text);
        };
        auto* expander = dialog->findChild<ETExpanderButton*>(QStringLiteral("expander"));
        QVERIFY(expander);
        if (expander->isShown() != !position.isEmpty())
            QTest::mouseClick(expander, Qt::LeftButton);
        QCOMPARE(expander->isShown(), !position.isEmpty());
        if (!position.isEmpty()) {
            const QStringList names{"latitude", "latitudeMin", "longitude", "longitudeMin", "radius"};
            for (int i = 0; i < names.size(); ++i) {
                auto* field = dialog->findChild<QLineEdit*>(names.at(i));
                QVERIFY2(field && field->isVisible() && field->isEnabled(), qPrintable(names.at(i)));
                retype(field, position.at(i));
            }
        }
        auto* keyword = dialog->findChild<QLineEdit*>(QStringLiteral("keyword"));
        auto* searchButton = dialog->findChild<QPushButton*>(QStringLiteral("searchButton"));
        auto* pagingLabel = dialog->findChild<QLabel*>(QStringLiteral("paging"));
        QVERIFY(keyword && searchButton && pagingLabel);
        retype(keyword, term);
        QTest::mouseClick(searchButton, Qt::LeftButton);
        QVERIFY(!searchButton->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(searchButton->isEnabled(), 20000);
        ETImageListView* results = service->resultListView();
        QVERIFY(results);
        QTRY_COMPARE(results->model()->rowCount(), shown);
        QCOMPARE(pagingLabel->text(), paging);
        if (shown > 0)
            QCOMPARE(results->model()->index(0, 0).data(Qt::DisplayRole).toString(), firstCaption);
        AppTest::shot(dialog, QStringLiteral("demo-locr-search-") + QString::fromLatin1(QTest::currentDataTag()));
        if (expander->isShown())
            QTest::mouseClick(expander, Qt::LeftButton);
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("close")), Qt::LeftButton);
        QVERIFY(!dialog->isVisible());
    }

    // "Alle Bilder" of the media center: the files of every folder, a page
    // of six at a time, with the page buttons.
    void mediaCenterAllPicturesInPages()
    {
        ETPageMediacenterControllerOnlineService* controller = ETPageMediacenterControllerOnlineService::instance();
        QVERIFY(openServicePage(2, ETMediacenterAPI::instance()));
        if (!ETMediacenterAPI::hasCredentials())
            QVERIFY(logIn(false));
        ETPageOnlineServicesTreeView* albums = tree();
        QVERIFY(albums);
        const QModelIndex all = albums->model()->index(0, 0);
        QCOMPARE(all.data().toString(), QStringLiteral("Alle Bilder"));
        // The page shown again after a folder was browsed: the store's
        // folders, not the last folder's listing.
        QCOMPARE(albums->model()->rowCount(all), 3);
        albums->scrollTo(all);
        QTest::mouseClick(albums->viewport(), Qt::LeftButton, {}, albums->visualRect(all).center());
        // Three, two, two and one pictures in the demo's folders.
        QTRY_COMPARE(controller->picturesModel()->rowCount(), 6);
        QCOMPARE(controller->pagingLabel()->text(), QStringLiteral("Bilder 1-6 von 8"));
        QPushButton* next = nullptr;
        for (QPushButton* button : m_pages->currentWidget()->findChildren<QPushButton*>()) {
            if (button->toolTip() == QStringLiteral("Zur nächsten Ergebnisseite gehen"))
                next = button;
        }
        QVERIFY(next && next->isEnabled());
        QTest::mouseClick(next, Qt::LeftButton);
        QTRY_COMPARE(controller->picturesModel()->rowCount(), 2);
        QCOMPARE(controller->pagingLabel()->text(), QStringLiteral("Bilder 7-8 von 8"));
        QVERIFY(!next->isEnabled());
    }

    // The Flickr page's own search: the dialog for Flickr alone, the user's
    // photos a page at a time: all of them without a word, those whose
    // titles have one of the words with words.
    void flickrSearchFromItsPage_data()
    {
        QTest::addColumn<QString>("term");
        QTest::addColumn<QString>("paging");
        QTest::addColumn<int>("shown");
        QTest::addColumn<QString>("firstTitle");
        QTest::newRow("one word") << "Feuerwerk" << "Bilder 1-1 von 1" << 1 << "Feuerwerk";
        QTest::newRow("either word") << "bergsee, FESTTAFEL" << "Bilder 1-2 von 2" << 2 << "Festtafel";
        QTest::newRow("no photo has it") << "xyzqqq" << "Suchergebnisse" << 0 << "";
        // Last: the dialog keeps its words for the next search.
        QTest::newRow("no word") << "" << "Bilder 1-6 von 14" << 6 << "Strand am Meer";
    }
    void flickrSearchFromItsPage()
    {
        QFETCH(QString, term);
        QFETCH(QString, paging);
        QFETCH(int, shown);
        QFETCH(QString, firstTitle);
        QVERIFY(openServicePage(1, ETFlickrAPI::instance()));
        if (!ETFlickrAPI::isLoggedIn())
            QVERIFY(logIn(true));
        QPushButton* search = demoPhotoServicesButton(m_pages->currentWidget(), QStringLiteral("Suchen"));
        QVERIFY(search);
        QTest::mouseClick(search, Qt::LeftButton);
        QDialog* dialog = ETFactoryDialogOnlineServices::searchDialog();
        QVERIFY(dialog && dialog->isVisible());
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Flickr Webalbum"));
        auto* keyword = dialog->findChild<QLineEdit*>(QStringLiteral("keyword"));
        QVERIFY(keyword && keyword->isEnabled());
        keyword->selectAll();
        QTest::keyClick(keyword, Qt::Key_Delete);
        if (!term.isEmpty())
            AppTest::typeText(keyword, term);
        auto* searchButton = dialog->findChild<QPushButton*>(QStringLiteral("searchButton"));
        QTest::mouseClick(searchButton, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(searchButton->isEnabled(), 20000);
        QTRY_COMPARE(dialog->findChild<QLabel*>(QStringLiteral("paging"))->text(), paging);
        QTRY_COMPARE(ETFlickrAPI::instance()->model()->rowCount(), shown);
        if (shown > 0)
            QCOMPARE(ETFlickrAPI::instance()->model()->index(0, 0).data(Qt::DisplayRole).toString(), firstTitle);
        AppTest::shot(dialog, QStringLiteral("demo-flickr-search-") + QString::fromLatin1(QTest::currentDataTag()));
        dialog->close();
        QTRY_VERIFY(!ETFactoryDialogOnlineServices::searchDialog());
    }

    // Logged in to Flickr in its search window, the Flickr page shows the
    // login too: its button offers to log out and its albums are listed,
    // without a second question.
    void flickrLoginInTheSearchReachesThePage()
    {
        ETFlickrAPI::instance()->logout(true);
        QVERIFY(!ETFlickrAPI::isLoggedIn());
        QVERIFY(openServicePage(1, ETFlickrAPI::instance()));
        QPushButton* login = demoPhotoServicesButton(m_pages->currentWidget(), QStringLiteral("Anmelden"));
        QVERIFY(login);
        QPushButton* search = demoPhotoServicesButton(m_pages->currentWidget(), QStringLiteral("Suchen"));
        QVERIFY(search);
        QTest::mouseClick(search, Qt::LeftButton);
        QDialog* dialog = ETFactoryDialogOnlineServices::searchDialog();
        QVERIFY(dialog && dialog->isVisible());
        {
            ZelkScriptedRequester scripted;
            scripted << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("Anmelden"))
                     << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("Anmeldung abschließen"));
            QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("searchButton")), Qt::LeftButton);
            QTRY_COMPARE(ETFlickrAPI::instance()->model()->rowCount(), 6);
            QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
            QCOMPARE(scripted.count(), 2);
        }
        dialog->close();
        QTRY_VERIFY(!ETFactoryDialogOnlineServices::searchDialog());
        QCOMPARE(login->text(), QStringLiteral("\"demo\" abmelden"));
        QTRY_VERIFY(demoPhotoServicesAlbum(tree()->model(), QStringLiteral("Sommer")).isValid());
        AppTest::windowShot(QStringLiteral("demo-flickr-page-after-search-login"));
        // The page's button now logs out, it asks nothing.
        ZelkScriptedRequester none;
        QVERIFY(openServicePage(1, ETFlickrAPI::instance()));
        QCOMPARE(login->text(), QStringLiteral("\"demo\" abmelden"));
        QCOMPARE(none.count(), 0);
    }

    // The search of the image panel: a check which services answer first
    // (one that does not is named, not offered), then GeoNames' articles.
    void searchDialogChecksTheServicesAndShowsArticles()
    {
        QAction* searchAction = ETActionRegistry::instance()->getAction(95);
        QVERIFY(searchAction);
        QToolButton* button = nullptr;
        for (QToolButton* candidate : ETRoot::mainWindow()->findChildren<QToolButton*>()) {
            if (candidate->defaultAction() == searchAction && candidate->isVisible())
                button = candidate;
        }
        QVERIFY(button && button->isEnabled());

        // locr does not answer.
        ZelkHttpServer& services = m_lab->serviceServer();
        services.clearRequests();
        services.setFault(ZelkLabLocr::PhotosPath, ZelkHttpServer::Reply::resetUnanswered(), 1, 100);
        QTest::mouseClick(button, Qt::LeftButton);
        services.clearFaults();
        QDialog* dialog = ETFactoryDialogOnlineServices::searchDialog();
        QVERIFY(dialog && dialog->isVisible());
        auto* unavailable = dialog->findChild<QLabel*>(QStringLiteral("unavailableServices"));
        QVERIFY(unavailable && unavailable->isVisible());
        QVERIFY2(unavailable->text().contains(QStringLiteral("nicht Verfügbar</font>: \"locr\"")),
                 qPrintable(unavailable->text()));
        // Flickr and GeoNames are offered.
        const QList<ETOnlineService*> offered = ETSearchImageController::instance()->shownServices();
        QCOMPARE(offered, (QList<ETOnlineService*>{ETFlickrAPI::instance(), ETGeonamesAPI::instance()}));
        auto* geonames = dialog->findChild<QRadioButton*>(QStringLiteral("serviceRadio1"));
        QVERIFY(geonames && geonames->isVisible());
        QTest::mouseClick(geonames, Qt::LeftButton, {}, QPoint(5, geonames->height() / 2));
        QCOMPARE(ETSearchImageController::instance()->currentService(), ETGeonamesAPI::instance());

        auto* keyword = dialog->findChild<QLineEdit*>(QStringLiteral("keyword"));
        QVERIFY(keyword && keyword->isEnabled());
        keyword->selectAll();
        QTest::keyClick(keyword, Qt::Key_Delete);
        AppTest::typeText(keyword, QStringLiteral("Köln"));
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("searchButton")), Qt::LeftButton);
        QTRY_COMPARE(AppTest::geonamesCardCount(), 1);
        QTRY_COMPARE(dialog->findChild<QLabel*>(QStringLiteral("paging"))->text(), QStringLiteral("Bilder 1-1 von 1"));
        auto* card = qobject_cast<ETGeonamesItem*>(ETGeonamesAPI::instance()->resultLayout()->itemAt(0)->widget());
        QVERIFY(card);
        QVERIFY(card->findChildren<QLabel*>().size() > 0);
        bool names = false;
        for (QLabel* label : card->findChildren<QLabel*>())
            names = names || label->text().contains(QStringLiteral("Köln"));
        QVERIFY(names);
        AppTest::shot(dialog, QStringLiteral("demo-geonames"));
        dialog->close();
        QTRY_VERIFY(!ETFactoryDialogOnlineServices::searchDialog());
    }

    // A service that takes the request and then says nothing (a frozen
    // lab): an album clicked shows at once a window that names the service
    // waited for; its "Abbrechen" ends the wait at once, without a message,
    // and the album comes when the service answers again.
    void frozenServiceShowsItsWaitAndStops_data()
    {
        QTest::addColumn<int>("logo");
        QTest::addColumn<QString>("album");
        QTest::addColumn<int>("pictures");
        QTest::newRow("locr") << 0 << "Urlaub am Meer" << 6;
        QTest::newRow("Flickr") << 1 << "Sommer" << 5;
        QTest::newRow("media center") << 2 << "Urlaub Rom" << 3;
    }
    void frozenServiceShowsItsWaitAndStops()
    {
        QFETCH(int, logo);
        QFETCH(QString, album);
        QFETCH(int, pictures);
        const QList<ETOnlineService*> services{ETLocrAPI::instance(), ETFlickrAPI::instance(),
                                               ETMediacenterAPI::instance()};
        const QList<ETPageControllerOnlineService*> controllers{
            ETPageLocrControllerOnlineService::instance(), ETPageFlickrControllerOnlineService::instance(),
            ETPageMediacenterControllerOnlineService::instance()};
        ETOnlineService* service = services.at(logo);
        ETPageControllerOnlineService* controller = controllers.at(logo);
        QVERIFY(openServicePage(logo, service));
        if (controller->loginButton()->text() == QStringLiteral("Anmelden"))
            QVERIFY(logIn(service == ETFlickrAPI::instance()));
        ETPageOnlineServicesTreeView* albums = tree();
        QVERIFY(albums && albums->isVisible());
        const QModelIndex item = demoPhotoServicesAlbum(albums->model(), album);
        QVERIFY2(item.isValid(), qPrintable(album));
        albums->scrollTo(item);
        const QPoint at = albums->visualRect(item).center();

        // The request the album asks first, answered.
        ZelkHttpServer& lab = m_lab->serviceServer();
        lab.clearRequests();
        QTest::mouseClick(albums->viewport(), Qt::LeftButton, {}, at);
        QTRY_COMPARE(controller->picturesModel()->rowCount(), pictures);
        QVERIFY(!lab.requests().isEmpty());
        const QByteArray listing = lab.requests().constFirst().path;

        // The same request taken and never answered.
        lab.clearRequests();
        ZelkHttpServer::Reply silence;
        silence.silent = true;
        // (A media center folder may be asked for twice: neither answer
        // comes.)
        lab.setFault(listing, silence, 1, 2);
        const auto unfreeze = qScopeGuard([&lab] { lab.clearFaults(); });
        QString waitText;
        qint64 shownAfter = -1;
        QElapsedTimer clock;
        QTimer watch;
        watch.setInterval(50);
        QObject::connect(&watch, &QTimer::timeout, &watch, [&] {
            for (QWidget* window : QApplication::topLevelWidgets()) {
                auto* waiting = qobject_cast<QProgressDialog*>(window);
                if (!waiting || !waiting->isVisible())
                    continue;
                if (shownAfter < 0) {
                    shownAfter = clock.elapsed();
                    waitText = waiting->labelText();
                    AppTest::shot(waiting, QStringLiteral("demo-webalbum-waiting-")
                                               + QString::fromLatin1(QTest::currentDataTag()));
                }
                // Seen a moment: then the user gives up.
                if (clock.elapsed() - shownAfter < 500)
                    return;
                if (auto* cancel = waiting->findChild<QPushButton*>()) {
                    watch.stop();
                    QTest::mouseClick(cancel, Qt::LeftButton);
                }
                return;
            }
        });
        ZelkScriptedRequester scripted;
        clock.start();
        watch.start();
        QTest::mouseClick(albums->viewport(), Qt::LeftButton, {}, at);
        const qint64 ended = clock.elapsed();
        watch.stop();
        QVERIFY2(shownAfter >= 0 && shownAfter < 2000, qPrintable(QString::number(shownAfter)));
        QCOMPARE(waitText, QStringLiteral("Warte auf Antwort von %1 ...").arg(service->name()));
        QVERIFY2(ended < shownAfter + 5000, qPrintable(QString::number(ended)));
        // Stopped by the user: no message about a silent service.
        QVERIFY2(scripted.count() == 0, qPrintable(scripted.count() ? scripted.lastRequest().text : QString()));
        // The album's request was not sent again, and nothing of the album
        // came.
        int asked = 0;
        for (const ZelkHttpServer::Request& request : lab.requests())
            asked += request.path == listing ? 1 : 0;
        QVERIFY2(asked >= 1 && asked <= 2, qPrintable(QString::number(asked)));
        QCOMPARE(controller->picturesModel()->rowCount(), 0);

        // The service answers again: the album comes.
        lab.clearFaults();
        QTest::mouseClick(albums->viewport(), Qt::LeftButton, {}, at);
        QTRY_COMPARE(controller->picturesModel()->rowCount(), pictures);
    }
};

ZELK_TEST_MAIN(TestDemoPhotoServices)
#include "tst_demophotoservices.moc"
