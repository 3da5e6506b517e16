// The first window, the start page, shows no dock: the docks are made right
// after its first paint, hidden and in their places, without anything asking
// for them. Entered with a click on the start page's book button, the editor
// finds them there and fills them; the pictures dock lists the pictures home.
#include "AppTestSupport.h"
#include "EditorFirstUseSupport.h"
#include "ZelkTest.h"

#include "ETConfigGeneral.h"
#include "ETImageListModel.h"
#include "ETLeftSideController.h"

#include <QDockWidget>
#include <QMainWindow>
#include <QStringList>

namespace {

// The docks among the main window's children by object name, in the order
// they were made; found without asking the dock manager, which would make
// them.
QStringList docksAfterStartNames(QMainWindow* window)
{
    QStringList names;
    for (QDockWidget* dock : window->findChildren<QDockWidget*>(Qt::FindDirectChildrenOnly))
        names << dock->objectName();
    return names;
}

} // namespace

class TestDocksAfterStart : public QObject
{
    Q_OBJECT

    QMainWindow* m_window = nullptr;
    QString m_home;

private slots:
    void initTestCase()
    {
        QVERIFY(!AppTest::setUpDemoResources().isEmpty());
        m_home = AppTest::writeHolidayPhotos();
        QVERIFY(!m_home.isEmpty());
        ETConfigGeneral::instance()->setPicturesHome(m_home);
    }

    void docksComeAfterTheFirstPaint()
    {
        // Looked at before the window could paint.
        QStringList errors;
        m_window = AppTest::startMainWindowUnexposed(&errors);
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
        QVERIFY(m_window && m_window->isVisible());
        QVERIFY(docksAfterStartNames(m_window).isEmpty());

        m_window->resize(1280, 1000);
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        const QStringList expected {"productproperies", "2linepolitics", "storyboard", "images",
                                    "layout",           "background",    "frames"};
        QTRY_COMPARE(docksAfterStartNames(m_window), expected);
        for (QDockWidget* dock : m_window->findChildren<QDockWidget*>(Qt::FindDirectChildrenOnly))
            QVERIFY2(dock->isHidden(), qPrintable(dock->objectName()));
        QCOMPARE(m_window->dockWidgetArea(m_window->findChild<QDockWidget*>(QStringLiteral("images"))),
                 Qt::LeftDockWidgetArea);
        // The pictures panel came with them and reads the pictures home.
        QTRY_COMPARE(ETLeftSideController::instance()->directoryModel()->rowCount(), 3);
        QCOMPARE(ETApplicationController::instance()->currentModeID(), ProgramModeStartPage);
    }

    void editorShowsTheDocksInTheirPlaces()
    {
        QVERIFY(AppTest::clickStartButton(QStringLiteral("BKQ6: normal")));
        QTRY_COMPARE(ETApplicationController::instance()->currentModeID(), ProgramModeEditor);
        const QString inPlace = EditorFirstUse::editorInPlace();
        QVERIFY2(inPlace.isEmpty(), qPrintable(inPlace));
        // The same docks as made after the first paint, not new ones.
        QCOMPARE(docksAfterStartNames(m_window).size(), 7);
        ETDockWidgetManager* manager = ETDockWidgetManager::instance();
        for (DockWidgetType type : {File_Selection, Product_Properties, Storyboard})
            QTRY_VERIFY2(manager->dockWidget(type)->isVisible(), qPrintable(QString::number(int(type))));
        QDockWidget* pictures = m_window->findChild<QDockWidget*>(QStringLiteral("images"));
        QCOMPARE(manager->dockWidget(File_Selection), pictures);
        QVERIFY(pictures->widget()->isVisible());
        QCOMPARE(ETLeftSideController::instance()->directoryModel()->rowCount(), 3);
        AppTest::shot(m_window, QStringLiteral("docksafterstart-editor"));
    }
};

ZELK_TEST_MAIN(TestDocksAfterStart)
#include "tst_docksafterstart.moc"
