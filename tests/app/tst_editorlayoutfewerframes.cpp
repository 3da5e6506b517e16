// A layout double-clicked in its panel goes on both pages of the shown
// spread. A page whose photos outnumber the layout's frames would lose
// photos: the main window asks first, also when the page is the right one
// of the spread and the left one is empty. "No" keeps every photo; a
// layout with frames enough asks nothing. Screenshots are kept when
// ZELK_SCREENSHOTS names a folder.
#include "AppTestSupport.h"
#include "EditorLayoutPageSupport.h"
#include "EditorWindowSupport.h"
#include "ZelkScriptedRequester.h"
#include "ZelkTest.h"

#include "ETGraphicsPagesView.h"
#include "ETImage.h"
#include "ETPhotoFunController.h"
#include "ETPhotoFunPage.h"

#include <QMainWindow>
#include <QMessageBox>

namespace {

} // namespace

class TestEditorLayoutFewerFrames : public QObject
{
    Q_OBJECT

    QString m_photos;

private slots:
    void initTestCase()
    {
        const QString started = EditorWindow::start();
        QVERIFY2(started.isEmpty(), qPrintable(started));
        m_photos = AppTest::writeHolidayPhotos();
        QVERIFY(!m_photos.isEmpty());
    }

    void layoutOnTheSpread_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("questions");
        QTest::addColumn<int>("photosKept");
        QTest::addColumn<int>("frames");
        QTest::newRow("fewer frames, no") << QStringLiteral("Zwei Bilder") << int(QMessageBox::No) << 1 << 3 << 3;
        QTest::newRow("fewer frames, yes") << QStringLiteral("Zwei Bilder") << int(QMessageBox::Yes) << 1 << 2 << 2;
        QTest::newRow("frames enough") << QStringLiteral("Drei Bilder") << int(QMessageBox::NoButton) << 0 << 3 << 3;
    }

    // A new book at its first inner spread, three photos dropped onto the
    // right page, nothing selected: the layout double-clicked in the panel.
    void layoutOnTheSpread()
    {
        QFETCH(QString, layout);
        QFETCH(int, answer);
        QFETCH(int, questions);
        QFETCH(int, photosKept);
        QFETCH(int, frames);
        {
            ZelkScriptedRequester scripted;
            AppTest::scriptLeavingEditor(scripted);
            QVERIFY(AppTest::startProductFromEditor(QStringLiteral("BKQ6")));
        }
        QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Ansicht"), QStringLiteral("zur nächsten Seite wechseln")));
        QTRY_COMPARE(ETPhotoFunController::instance()->visiblePages().size(), 2);
        ETPhotoFunPage* right = ETPhotoFunController::instance()->visiblePages().at(1);
        QStringList files;
        for (int i = 0; i < 3; ++i)
            files << m_photos + QStringLiteral("/urlaub%1.jpg").arg(i);
        QVERIFY(AppTest::dropPicturesOnMiddle(EditorWindow::view(), right, files));
        QCOMPARE(EditorLayoutPage::photoNames(right).size(), 3);
        // A click beside the pages takes the selection away.
        ETGraphicsPagesView* view = EditorWindow::view();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(8, view->viewport()->height() / 2));
        QCoreApplication::processEvents();
        QVERIFY(ETPhotoFunController::instance()->selectedAreas().isEmpty());

        ZelkScriptedRequester scripted;
        if (answer != QMessageBox::NoButton)
            scripted << ZelkScriptedRequester::Answer::button(QMessageBox::StandardButton(answer));
        QVERIFY(AppTest::doubleClickLayout(layout));
        QCoreApplication::processEvents();
        QCOMPARE(scripted.count(), questions);
        QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        QCOMPARE(EditorLayoutPage::photoNames(right).size(), photosKept);
        QCOMPARE(right->areasOnPage(30).filterByType(IMAGEAREA).size(), frames);
        AppTest::windowShot(QStringLiteral("fewerframes-%1").arg(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-')));
    }
};

ZELK_TEST_MAIN(TestEditorLayoutFewerFrames)
#include "tst_editorlayoutfewerframes.moc"
