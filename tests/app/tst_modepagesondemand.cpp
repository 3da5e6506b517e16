// The pages of the DVD and prints modes are not part of the first window:
// a placeholder keeps each page's place in the mode stack until the user
// enters the mode. Entered from the demo start page by a click on its tile,
// the page is made in the placeholder's place and shown; the prints page is
// filled for the chosen product group, the DVD page edits the DVD's options.
#include "AppTestSupport.h"
#include "ZelkTest.h"
#include "ZelkScriptedRequester.h"
#include "ZelkTestWidgets.h"

#include "ETApplicationController.h"
#include "ETConfigGeneral.h"
#include "ETDVDModeController.h"
#include "ETDVDOptions.h"
#include "ETOrder.h"
#include "ETOrderGroup.h"
#include "ETOrderListView.h"
#include "ETProgramMode.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMimeData>
#include <QRadioButton>
#include <QStackedWidget>
#include <QUrl>

namespace {

// The side "Fotos & Poster" of the demo start page.
constexpr int OnDemandPrintsSide = 2;

// Drops the picture on the view's viewport, as a drag from a file manager does.
void onDemandDrop(QAbstractItemView* view, const QString& file)
{
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(file)});
    const QPoint at = view->viewport()->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view->viewport(), &enter);
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view->viewport(), &drop);
}

} // namespace

class TestModePagesOnDemand : public QObject
{
    Q_OBJECT

    QMainWindow* m_window = nullptr;
    QString m_pictures;

private slots:
    void initTestCase()
    {
        const QString resources = AppTest::setUpDemoResources();
        QVERIFY(!resources.isEmpty());
        QVERIFY(AppTest::useDemoAppearance(resources));
        ETConfigGeneral::instance()->setPicturesHome(ZelkTest::makeTempDir(QStringLiteral("home")));
        m_window = AppTest::startMainWindow();
        QVERIFY(m_window);
        m_pictures = AppTest::writeHolidayPhotos();
        QVERIFY(!m_pictures.isEmpty());
    }

    void cleanupTestCase()
    {
        ETOrderGroup::instance()->removeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void pageIsMadeWhenItsModeIsFirstEntered_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("tile");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("placeholder");
        QTest::newRow("prints") << 0 << "premiumfoto: normal" << int(ProgramModeFoto) << "fotomode"
                                << "fotomodePlaceholder";
        QTest::newRow("DVD") << 1 << "dvd: normal" << int(ProgramModeDVD) << "dvdmode" << "dvdmodePlaceholder";
    }
    void pageIsMadeWhenItsModeIsFirstEntered()
    {
        QFETCH(int, tab);
        QFETCH(QString, tile);
        QFETCH(int, mode);
        QFETCH(QString, page);
        QFETCH(QString, placeholder);
        ETApplicationController* application = ETApplicationController::instance();
        QVERIFY(application->raiseHomePage());
        QStackedWidget* stack = application->modeStack();
        // Not made yet: only its placeholder is in the stack.
        QWidget* waiting = stack->findChild<QWidget*>(placeholder, Qt::FindDirectChildrenOnly);
        QVERIFY(waiting);
        const int place = stack->indexOf(waiting);
        QVERIFY(place > 0);
        QVERIFY(!m_window->findChild<QWidget*>(page));

        ZelkScriptedRequester scripted;
        // The prints mode's enter question: the classic choice.
        scripted.setOnDialog([](QDialog* dialog) {
            if (auto* classic = ZelkTest::buttonWithText<QRadioButton>(dialog, QStringLiteral("Die klassische Bildauswahl")))
                QTest::mouseClick(classic, Qt::LeftButton);
        });
        if (mode == ProgramModeFoto)
            scripted << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("Ok"));
        QVERIFY(AppTest::showStartTab(OnDemandPrintsSide, tab));
        QVERIFY(AppTest::clickShownTile(tile));
        QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        QCOMPARE(int(application->currentModeID()), mode);

        // Made in the placeholder's place, shown, and the mode's page.
        QWidget* made = m_window->findChild<QWidget*>(page);
        QVERIFY(made);
        QTRY_VERIFY(!stack->findChild<QWidget*>(placeholder, Qt::FindDirectChildrenOnly));
        QCOMPARE(stack->indexOf(made), place);
        QCOMPARE(stack->currentWidget(), made);
        QCOMPARE(application->programMode(static_cast<ETProgramModeID>(mode))->widget(), made);
        QTRY_VERIFY(made->isVisible());
        QCOMPARE(made->geometry(), stack->contentsRect());

        if (mode == ProgramModeFoto) {
            // Made before the product group filled it: the premium formats
            // are offered and the grid shows the group's order.
            auto* formats = made->findChild<QComboBox*>(QStringLiteral("fotomodeFormat"));
            QVERIFY(formats && formats->isVisible());
            QVERIFY(formats->findText(QStringLiteral("13x18 Premium")) >= 0);
            auto* grid = made->findChild<ETOrderListView*>(QStringLiteral("fotomodeLines"));
            QVERIFY(grid && grid->isVisible());
            QVERIFY(grid->model());
            onDemandDrop(grid, m_pictures + QStringLiteral("/urlaub0.jpg"));
            ETOrder* premium = ETOrderGroup::instance()->findOrderForProductType(1);
            QVERIFY(premium);
            QTRY_COMPARE(premium->count(), 1);
            ETOrderGroup::instance()->removeAll();
        } else {
            // The title typed into the page is the DVD's.
            auto* title = made->findChild<QLineEdit*>(QStringLiteral("dvdmodeTitle"));
            QVERIFY(title && title->isVisible());
            QTest::mouseClick(title, Qt::LeftButton);
            QTest::keyClick(title, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(title, QStringLiteral("Sommer"));
            QCOMPARE(ETDVDModeController::instance()->options()->title(), QStringLiteral("Sommer"));
        }
    }
};

ZELK_TEST_MAIN(TestModePagesOnDemand)
#include "tst_modepagesondemand.moc"
