// The picture and text search as a user meets it in the program's main
// window, on a copy of the demo resources with the GeoNames service switched
// on and answered by a local lab: a new book from the start page, the image
// panel's "Bilder und Texte aus dem Internet laden" button, a keyword typed
// and "Suchen" clicked, the cards of the answer with their paging line, and
// "Schließen". Opened from the editor, the search takes its position from
// the GPS position of the first picture on the spread when the picture has
// both coordinates. Screenshots of the dialog are kept when ZELK_SCREENSHOTS
// names a folder.
#include "AppTestSupport.h"
#include "DemoResources.h"
#include "EditorWindowSupport.h"
#include "ZelkHttpServer.h"
#include "ZelkLabServices.h"
#include "ZelkScriptedRequester.h"
#include "ZelkTest.h"

#include "ETActionRegistry.h"
#include "ETApplicationConfig.h"
#include "ETApplicationController.h"
#include "ETExpanderButton.h"
#include "ETDecorationRegistry.h"
#include "ETFactoryDialogOnlineServices.h"
#include "ETGeonamesAPI.h"
#include "ETImage.h"
#include "ETMetaData.h"
#include "ETPhotoFunArea.h"
#include "ETPhotoFunController.h"
#include "ETPhotoFunDoublePage.h"
#include "ETPhotoFunPage.h"
#include "ETPhotoFunEditorAccess.h"
#include "ETPhotoFunSurroundingFactory.h"
#include "ETPushButton.h"
#include "ETRequesterController.h"
#include "ETRoot.h"
#include "ETStartScreen.h"
#include "ETStartScreenAction.h"
#include "ETSurroundingMaker.h"
#include "ETTemplateRegistry.h"
#include "ETThemeFactory.h"
#include "ETThemeLookup.h"
#include "zelk.h"

#include <QDialog>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QToolButton>

namespace {

// The visible tool button of the main window that shows the action.
QToolButton* onlineSearchButtonOf(QAction* action)
{
    for (QToolButton* button : ETRoot::mainWindow()->findChildren<QToolButton*>()) {
        if (button->defaultAction() == action && button->isVisible())
            return button;
    }
    return nullptr;
}

} // namespace

class TestOnlineSearch : public QObject
{
    Q_OBJECT

    ZelkHttpServer m_lab;

private slots:
    void initTestCase()
    {
        const QString resources = DemoResources::useCopy();
        QVERIFY(!resources.isEmpty());
        QVERIFY(m_lab.start());
        ZelkLabServices::setGeonames(
            m_lab, ZelkTest::readFile(ZelkTest::fixture(QStringLiteral("online/geonames/wikipedia_50.xml"))));
        // The demo's configuration with the service switched on and asked at
        // the local lab.
        QByteArray config = ZelkTest::readFile(resources + QStringLiteral("/default.xml"));
        QVERIFY(config.contains("<useGeonamesService>false</useGeonamesService>"));
        config.replace("<useGeonamesService>false</useGeonamesService>", "<useGeonamesService>true</useGeonamesService>");
        const qsizetype start = config.indexOf("<geonames webservice=\"");
        QVERIFY(start >= 0);
        const qsizetype end = config.indexOf('"', start + qsizetype(qstrlen("<geonames webservice=\"")));
        config.replace(start, end + 1 - start,
                       "<geonames webservice=\"http://127.0.0.1:" + QByteArray::number(m_lab.port()) + "\"");
        QVERIFY(ZelkTest::writeFile(resources + QStringLiteral("/default.xml"), config));
        ETApplicationConfig::instance()->load();
        QCOMPARE(ETGeonamesAPI::webServiceRoot().port(), int(m_lab.port()));

        // The program's seams and services, as its start installs them.
        QStringList errors;
        QVERIFY2(AppTest::startMainWindow(&errors), qPrintable(errors.join(QLatin1Char('\n'))));
    }

    void searchFromTheImagePanel()
    {
        QVERIFY(AppTest::startProduct(QStringLiteral("BKQ6")));
        QAction* search = ETActionRegistry::instance()->getAction(95);
        QVERIFY(search);
        QCOMPARE(search->text(), QStringLiteral("Bilder und Texte aus dem Internet laden"));
        QToolButton* button = nullptr;
        QVERIFY(QTest::qWaitFor([&] { return (button = onlineSearchButtonOf(search)) != nullptr; }));
        QVERIFY(button->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton);

        QDialog* dialog = nullptr;
        QVERIFY(QTest::qWaitFor([&] {
            dialog = ETFactoryDialogOnlineServices::searchDialog();
            return dialog && dialog->isVisible();
        }));
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Bilder und Texte aus dem Internet laden"));
        auto* keyword = dialog->findChild<QLineEdit*>(QStringLiteral("keyword"));
        auto* searchButton = dialog->findChild<QPushButton*>(QStringLiteral("searchButton"));
        auto* paging = dialog->findChild<QLabel*>(QStringLiteral("paging"));
        QVERIFY(keyword && searchButton && paging);
        QVERIFY(keyword->isEnabled());

        m_lab.clearRequests();
        keyword->clear();
        AppTest::typeText(keyword, QStringLiteral("Köln"));
        QTest::mouseClick(searchButton, Qt::LeftButton);
        QVERIFY(QTest::qWaitFor([] { return AppTest::geonamesCardCount() == 50; }, 20000));
        QTRY_COMPARE(paging->text(), QStringLiteral("Bilder 1-50 von 50"));
        // The cards are shown in the dialog, the first one at the top of its
        // result area.
        QWidget* first = ETGeonamesAPI::instance()->resultLayout()->itemAt(0)->widget();
        QTRY_VERIFY(first->isVisible());
        QVERIFY(first->window() == dialog);
        QTRY_VERIFY(first->visibleRegion().boundingRect().height() > 20);
        // The keyword reached the service.
        bool asked = false;
        for (const ZelkHttpServer::Request& request : m_lab.requests())
            asked = asked || QString::fromUtf8(request.queryItem("q")) == QStringLiteral("Köln");
        QVERIFY(asked);
        AppTest::shot(dialog, QStringLiteral("onlinesearch-cards"));

        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("close")), Qt::LeftButton);
        QVERIFY(!dialog->isVisible());
        // The main window is still the editor, and the button opens the same
        // dialog again with the keyword kept.
        QCOMPARE(ETApplicationController::instance()->currentModeID(), ProgramModeEditor);
        QTest::mouseClick(button, Qt::LeftButton);
        QTRY_VERIFY(dialog->isVisible());
        QCOMPARE(ETFactoryDialogOnlineServices::searchDialog(), dialog);
        QCOMPARE(keyword->text(), QStringLiteral("Köln"));
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("close")), Qt::LeftButton);
    }

    void positionComesFromTheFirstPictureOfTheSpread_data()
    {
        QTest::addColumn<QVariantList>("latitude");
        QTest::addColumn<QVariantList>("longitude");
        QTest::addColumn<QStringList>("fields");
        // Each row's dialog starts from the fields the row before left.
        QTest::newRow("both coordinates") << QVariantList{50.0, 56.0, 24.0} << QVariantList{6.0, 57.0, 36.0}
                                          << QStringList{"50", "56", "6", "57"};
        QTest::newRow("latitude all zero") << QVariantList{0.0, 0.0, 0.0} << QVariantList{7.0, 5.0, 0.0}
                                           << QStringList{"50", "56", "6", "57"};
        QTest::newRow("longitude all zero") << QVariantList{48.0, 8.0, 0.0} << QVariantList{0.0, 0.0, 0.0}
                                            << QStringList{"50", "56", "6", "57"};
    }
    void positionComesFromTheFirstPictureOfTheSpread()
    {
        QFETCH(QVariantList, latitude);
        QFETCH(QVariantList, longitude);
        QFETCH(QStringList, fields);
        ZelkScriptedRequester scripted;
        QCOMPARE(ETApplicationController::instance()->currentModeID(), ProgramModeEditor);
        // A picture on the spread shown, with the row's GPS position.
        ETRoot::mainWindow()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(ETRoot::mainWindow()));
        ETPhotoFunController* editor = ETPhotoFunController::instance();
        // An inner spread, past the cover.
        for (int step = 0; step < 3 && editor->currentDoublePage().pages().last()->type() != NORMALPAGE; ++step)
            QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Ansicht"), QStringLiteral("zur nächsten Seite wechseln")));
        QCOMPARE(editor->currentDoublePage().pages().last()->type(), NORMALPAGE);
        ETPhotoFunPage* page = editor->currentDoublePage().pages().last();
        if (page->areasOnPage(30).filterByType(IMAGEAREA).isEmpty()) {
            const QString photos = AppTest::writeHolidayPhotos();
            QVERIFY(!photos.isEmpty());
            QVERIFY(AppTest::dropPictureOnMiddle(EditorWindow::view(), page, photos + QStringLiteral("/urlaub1.jpg")));
        }
        const ETPhotoFunAreaList pictures = page->areasOnPage(30).filterByType(IMAGEAREA);
        QVERIFY(!pictures.isEmpty() && pictures.first()->image());
        ETImage* picture = pictures.first()->image();
        picture->metaData()->value(ETMetaData::Width);
        QMap<int, QVariant> position;
        position.insert(ETMetaData::Latitude, latitude);
        position.insert(ETMetaData::Longitude, longitude);
        picture->metaData()->setValues(position);

        // The dialog kept from before ends as by its window's close box, so
        // that the search button builds a new one for the picture.
        if (QDialog* kept = ETFactoryDialogOnlineServices::searchDialog()) {
            kept->show();
            QTest::keyClick(kept, Qt::Key_Escape);
            QTRY_VERIFY(!ETFactoryDialogOnlineServices::searchDialog());
        }
        QToolButton* button = onlineSearchButtonOf(ETActionRegistry::instance()->getAction(95));
        QVERIFY(button && button->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton);
        QDialog* dialog = nullptr;
        QVERIFY(QTest::qWaitFor([&] {
            dialog = ETFactoryDialogOnlineServices::searchDialog();
            return dialog && dialog->isVisible();
        }));
        QCOMPARE(ETFactoryDialogOnlineServices::searchPicture(), picture);
        QStringList shown;
        for (const char* name : {"latitude", "latitudeMin", "longitude", "longitudeMin"})
            shown << dialog->findChild<QLineEdit*>(QLatin1String(name))->text();
        QCOMPARE(shown, fields);
        // The extended options opened, as the user looks at the position.
        auto* expander = dialog->findChild<ETExpanderButton*>(QStringLiteral("expander"));
        QTest::mouseClick(expander, Qt::LeftButton);
        QTRY_VERIFY(dialog->findChild<QWidget*>(QStringLiteral("advancedPanel"))->isVisible());
        QString tag = QString::fromLatin1(QTest::currentDataTag());
        AppTest::shot(dialog, QStringLiteral("onlinesearch-position-") + tag.replace(QLatin1Char(' '), QLatin1Char('-')));
        QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
    }
};

ZELK_TEST_MAIN(TestOnlineSearch)
#include "tst_onlinesearch.moc"
