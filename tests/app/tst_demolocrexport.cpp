// The demo edition's publishing of ordered pictures at locr as a new user of
// scripts/run meets it: the lab library started as zelk-lab starts it
// (ZelkLabDemo), the program on a copy of the demo resources with the
// options scripts/run passes. While a new photo book is open, the overview
// of the "Webalben" tab's "Nach der Bestellung zu 'locr' hochladen" is
// ticked (logging in with the demo account), the book is filled (its
// pictures with the shadow the options give new pictures) and ordered by a
// new customer; afterwards the book's pictures, and nothing else of the
// order (no shadow), are in the demo's locr account, in the album named
// after the program and the day, listed on the locr page and kept in the
// lab's folder. A book started while the box stays ticked is ordered with
// the upload as well, without the pictures published before a second
// time. Screenshots of the album are kept when
// ZELK_SCREENSHOTS names a folder.
#include "AppTestSupport.h"
#include "OrderEndToEndSupport.h"
#include "PreferencesDialogSupport.h"

#include "ZelkLabDemo.h"
#include "ZelkScriptedRequester.h"
#include "ZelkTest.h"

#include "ETGraphicsPagesView.h"
#include "ETImageListModel.h"
#include "ETKeyAccountTexts.h"
#include "ETLeftSideController.h"
#include "ETLocrAPI.h"
#include "ETOnlineServicePushButton.h"
#include "ETPageLocrControllerOnlineService.h"
#include "ETPageOnlineServicesTreeView.h"
#include "ETPhotoFunController.h"
#include "ETPhotoFunDoublePage.h"
#include "ETPhotoFunPage.h"
#include "ETPreferencesBorderAndShadow.h"
#include "ETRoot.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDate>
#include <QDir>
#include <QDockWidget>
#include <QDomDocument>
#include <QDomElement>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLabel>
#include <QLocale>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <memory>

namespace {

// The visible tab widget with the "Webalben" tab, that tab shown; null
// without one.
QTabWidget* demoLocrExportWebAlbums()
{
    for (QTabWidget* tabs : ETRoot::mainWindow()->findChildren<QTabWidget*>()) {
        for (int i = 0; i < tabs->count(); ++i) {
            if (tabs->isVisible() && tabs->tabText(i) == QStringLiteral("Webalben")) {
                QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(i).center());
                return tabs->currentIndex() == i ? tabs : nullptr;
            }
        }
    }
    return nullptr;
}

// The pages of the "Webalben" tab with its services box on the overview
// (its first entry, chosen by keyboard); null when it does not show.
QStackedWidget* demoLocrExportOverview()
{
    QTabWidget* tabs = demoLocrExportWebAlbums();
    auto* pages = tabs ? tabs->currentWidget()->findChild<QStackedWidget*>() : nullptr;
    QComboBox* services = ETLeftSideController::instance()->serviceBox();
    if (!pages || !services || !services->isVisible())
        return nullptr;
    services->setFocus();
    QTest::keyClick(services, Qt::Key_Home);
    return services->currentIndex() == 0 && pages->currentIndex() == 0 ? pages : nullptr;
}

// The "meta_data" value of the name below the element.
QString demoLocrExportMeta(const QDomElement& exportElement, const QString& name)
{
    for (QDomElement meta = exportElement.firstChildElement(QStringLiteral("meta_data")); !meta.isNull();
         meta = meta.nextSiblingElement(QStringLiteral("meta_data"))) {
        if (meta.attribute(QStringLiteral("name")) == name)
            return meta.attribute(QStringLiteral("value"));
    }
    return QString();
}

// The names (without folder) of the "file" parts below the element.
QStringList demoLocrExportPictureParts(const QDomElement& element)
{
    QStringList names;
    if (element.tagName() == QLatin1String("part") && element.attribute(QStringLiteral("type")) == QLatin1String("file"))
        names << QFileInfo(element.attribute(QStringLiteral("filename"))).fileName();
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        names << demoLocrExportPictureParts(child);
    return names;
}

} // namespace

class TestDemoLocrExport : public QObject
{
    Q_OBJECT

    std::unique_ptr<ZelkLabDemo> m_lab;
    QString m_received;
    QStringList m_pictures;

    // The book in the editor goes into the cart and is ordered online to
    // the end; the lab got one declaration, which asks for the upload under
    // the demo's locr login. Its root element.
    void orderTheBookAsTheLocrUser(QDomElement* root)
    {
        QVERIFY(OrderEndToEnd::openBookIntoCart());
        QVERIFY(OrderEndToEnd::chooseOrderSource(0, 1));
        ZelkHttpServer& lab = m_lab->orderServer();
        lab.clearRequests();
        const QString ordered = OrderEndToEnd::orderToTheEnd(240000);
        QVERIFY2(ordered.isEmpty(), qPrintable(ordered));
        const QList<QDomDocument> declarations = OrderEndToEnd::receivedDeclarations(lab);
        QCOMPARE(declarations.size(), 1);
        *root = declarations.first().documentElement();
        QCOMPARE(demoLocrExportMeta(root->firstChildElement(QStringLiteral("image_export")), QStringLiteral("login")),
                 QString::fromLatin1(ZelkLabDemo::DemoUser));
    }

private slots:
    void initTestCase()
    {
        m_received = ZelkTest::makeTempDir(QStringLiteral("lab-received"));
        QStringList errors;
        m_pictures = OrderEndToEnd::startDemoEditionForOrders(m_received, &m_lab, &errors);
        if (!m_lab && errors.isEmpty())
            QSKIP("the lab could not start (no openssl command?)");
        QVERIFY2(!m_pictures.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
    }

    void cleanupTestCase()
    {
        m_lab.reset();
    }

    void orderedBookPicturesAppearInTheLocrAlbum()
    {
        // New pictures cast a shadow.
        const QString options =
            PreferencesDialogTest::run(QStringLiteral("Rahmen und Schatten"), [](QWidget* widget) {
                auto* page = qobject_cast<ETPreferencesBorderAndShadow*>(widget);
                if (page && !page->shadowBox()->isChecked())
                    PreferencesDialogTest::clickIndicator(page->shadowBox());
            });
        QVERIFY2(options.isEmpty(), qPrintable(options));
        QVERIFY(AppTest::startProduct(QStringLiteral("BKQ6")));

        // The overview's check box, with the demo account's login.
        QStackedWidget* pages = demoLocrExportOverview();
        QVERIFY(pages);
        QCheckBox* publish = nullptr;
        for (QCheckBox* box : pages->currentWidget()->findChildren<QCheckBox*>()) {
            if (box->isVisible() && box->text() == QStringLiteral("Nach der Bestellung zu 'locr' hochladen"))
                publish = box;
        }
        QVERIFY(publish && !publish->isChecked());
        {
            ZelkScriptedRequester scripted;
            AppTest::scriptLogin(scripted, QString::fromLatin1(ZelkLabDemo::DemoUser),
                                 QString::fromLatin1(ZelkLabDemo::DemoPassword));
            QTest::mouseClick(publish, Qt::LeftButton, {}, QPoint(8, publish->height() / 2));
            QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
            QCOMPARE(scripted.count(), 1);
        }
        QVERIFY(publish->isChecked());

        // The book: three pictures a page, into the cart, ordered.
        auto* view = ETRoot::mainWindow()->findChild<ETGraphicsPagesView*>();
        QVERIFY(view);
        ETPhotoFunController* editor = ETPhotoFunController::instance();
        qsizetype next = 0;
        for (int spread = 1; next < m_pictures.size(); ++spread) {
            editor->gotoDoublePage(spread);
            QCoreApplication::processEvents();
            const ETPhotoFunPageList spreadPages = editor->currentDoublePage().pages();
            QVERIFY(!spreadPages.isEmpty());
            for (ETPhotoFunPage* page : spreadPages) {
                if (next >= m_pictures.size() || !page->isNormalPage())
                    continue;
                QVERIFY(OrderEndToEnd::dropPictures(view, page, m_pictures.mid(next, 3)));
                next += 3;
            }
        }
        QCOMPARE(OrderEndToEnd::picturesInBook().size(), m_pictures.size());
        // The order asked for it: the login and its key once, the album with
        // the book's position.
        QDomElement root;
        orderTheBookAsTheLocrUser(&root);
        if (QTest::currentTestFailed())
            return;
        const QDomElement position = root.firstChildElement(QStringLiteral("orderposition"));
        const QString album =
            demoLocrExportMeta(position.firstChildElement(QStringLiteral("image_export")), QStringLiteral("album_name"));
        QCOMPARE(album, ETKeyAccountTexts::instance()->text(2) + QLatin1Char(' ')
                            + QLocale(QLocale::German).toString(QDate::currentDate(), QStringLiteral("dd.MMMM.yyyy")));
        // Each picture went with its shadow.
        const QStringList parts = demoLocrExportPictureParts(position);
        QCOMPARE(parts.filter(QStringLiteral("I_SB")).size(), m_pictures.size());
        const int published = int(m_pictures.size());

        // The lab keeps the pictures in the account's album: no shadow
        // (black shapes among the photos).
        const QStringList kept = QDir(m_received + QStringLiteral("/uploads/locr/") + album).entryList(QDir::Files);
        QCOMPARE(kept.size(), published);
        QVERIFY2(kept.filter(QStringLiteral("I_SB")).isEmpty(), qPrintable(kept.join(QLatin1Char(' '))));

        // The locr page lists the album with the pictures (the picture
        // panel shows with the next book).
        QVERIFY(AppTest::startProduct(QStringLiteral("BKQ6")));
        pages = demoLocrExportOverview();
        QVERIFY(pages);
        QList<ETOnlineServicePushButton*> logos;
        for (ETOnlineServicePushButton* button : pages->currentWidget()->findChildren<ETOnlineServicePushButton*>()) {
            if (button->isVisible() && button->service() == ETLocrAPI::instance())
                logos << button;
        }
        QCOMPARE(logos.size(), 1);
        QTest::mouseClick(logos.first(), Qt::LeftButton);
        QCOMPARE(pages->currentWidget()->objectName(), QStringLiteral("locr"));
        // Logged in with the check box's login.
        QPushButton* login = ETPageLocrControllerOnlineService::instance()->loginButton();
        QVERIFY(login && login->isVisible());
        QCOMPARE(login->text(), QStringLiteral("\"demo\" abmelden"));
        auto* tree = pages->currentWidget()->findChild<ETPageOnlineServicesTreeView*>();
        QVERIFY(tree && tree->isVisible());
        const QModelIndex item = AppTest::treeItem(tree->model(), album);
        QVERIFY2(item.isValid(), qPrintable(album));
        tree->scrollTo(item);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(item).center());
        ETPageLocrControllerOnlineService* controller = ETPageLocrControllerOnlineService::instance();
        QTRY_COMPARE(controller->picturesModel()->rowCount(), qMin(published, 6));
        QCOMPARE(controller->pagingLabel()->text(),
                 QStringLiteral("Bilder 1-%1 von %2").arg(qMin(published, 6)).arg(published));
        for (QWidget* parent = tree; parent; parent = parent->parentWidget()) {
            if (auto* dock = qobject_cast<QDockWidget*>(parent)) {
                AppTest::shot(dock, QStringLiteral("demo-locr-export-album"));
                break;
            }
        }
    }

    // The box ticked before, a new book started since (as the function
    // before left it): the box still says "hochladen", and the new book's
    // order asks for it as well.
    void aBookStartedWhileTheBoxIsTickedIsPublishedToo()
    {
        QStackedWidget* pages = demoLocrExportOverview();
        QVERIFY(pages);
        QCheckBox* publish = nullptr;
        for (QCheckBox* box : pages->currentWidget()->findChildren<QCheckBox*>()) {
            if (box->isVisible() && box->text() == QStringLiteral("Nach der Bestellung zu 'locr' hochladen"))
                publish = box;
        }
        QVERIFY(publish);
        QVERIFY(publish->isChecked());

        auto* view = ETRoot::mainWindow()->findChild<ETGraphicsPagesView*>();
        QVERIFY(view);
        ETPhotoFunController* editor = ETPhotoFunController::instance();
        editor->gotoDoublePage(1);
        QCoreApplication::processEvents();
        const ETPhotoFunPageList spreadPages = editor->currentDoublePage().pages();
        QVERIFY(!spreadPages.isEmpty());
        QVERIFY(OrderEndToEnd::dropPictures(view, spreadPages.first(), m_pictures.mid(0, 3)));
        QDomElement root;
        orderTheBookAsTheLocrUser(&root);
        if (QTest::currentTestFailed())
            return;
        const QDomElement position = root.firstChildElement(QStringLiteral("orderposition"));
        const QDomElement request = position.firstChildElement(QStringLiteral("image_export"));
        QVERIFY(!request.isNull());

        // The pictures that the first book published already are not
        // published again: the album holds each picture once.
        const QString album = demoLocrExportMeta(request, QStringLiteral("album_name"));
        const QDir kept(m_received + QStringLiteral("/uploads/locr/") + album);
        QHash<QByteArray, QString> byContent;
        for (const QString& name : kept.entryList(QDir::Files, QDir::Name)) {
            QFile file(kept.filePath(name));
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QByteArray sum = QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
            QVERIFY2(!byContent.contains(sum),
                     qPrintable(QStringLiteral("%1 repeats %2").arg(name, byContent.value(sum))));
            byContent.insert(sum, name);
        }
    }
};

ZELK_TEST_MAIN(TestDemoLocrExport)
#include "tst_demolocrexport.moc"
