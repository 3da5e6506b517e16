// Spreads moved in the storyboard of the main window with the mouse, as a
// user does it: pressed on a spread, moved and released over another one,
// the spread takes that one's place, with its photos; the page area shows
// the spread the storyboard highlights, and undo puts the order back. The
// cover takes no spread.
#include "AppTestSupport.h"
#include "StoryboardSupport.h"
#include "ZelkTest.h"
#include "ZelkTestWidgets.h"

#include "ETPhotoFunController.h"
#include "ETPhotoFunDoublePage.h"
#include "ETPhotoFunDoublePageListModel.h"
#include "ETPhotoFunModel.h"
#include "ETPhotoFunPage.h"
#include "ETPhotoFunPageListView.h"

#include <QMainWindow>

class TestEditorSpreadDrag : public QObject
{
    Q_OBJECT

    ETPhotoFunDoublePageListModel* spreads() const { return StoryboardWindow::editor()->doublePageListModel(); }

    // The photo of each of the first inner spreads, in their order.
    QStringList order() const
    {
        QStringList photos;
        for (int row = 1; row <= 3; ++row)
            photos << StoryboardWindow::photos(spreads()->doublePage(row).pages()).join(QLatin1Char('+'));
        return photos;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(StoryboardWindow::startBookWithPhotos(3));
        QCOMPARE(order(), QStringList({QStringLiteral("urlaub0.jpg"), QStringLiteral("urlaub1.jpg"),
                                       QStringLiteral("urlaub2.jpg")}));
    }

    void spreadMovedWithTheMouse_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QStringList>("moved");
        const QString a = QStringLiteral("urlaub0.jpg");
        const QString b = QStringLiteral("urlaub1.jpg");
        const QString c = QStringLiteral("urlaub2.jpg");
        QTest::newRow("backwards") << 3 << 1 << QStringList({c, a, b});
        QTest::newRow("forwards") << 1 << 3 << QStringList({b, c, a});
        QTest::newRow("onto the cover") << 2 << 0 << QStringList({a, b, c});
    }

    void spreadMovedWithTheMouse()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QStringList, moved);
        const QStringList before = order();
        const int count = spreads()->rowCount();
        ETPhotoFunPageListView* storyboard = StoryboardWindow::strip();
        const QPoint start = ZelkTest::visiblePointOf(storyboard, spreads()->index(from));
        const QPoint end = ZelkTest::visiblePointOf(storyboard, spreads()->index(to));
        QVERIFY(storyboard->viewport()->rect().contains(start) && storyboard->viewport()->rect().contains(end));

        // Pressed, moved over the strip in a few steps, released.
        QTest::mousePress(storyboard->viewport(), Qt::LeftButton, Qt::NoModifier, start);
        for (int step = 1; step <= 4; ++step)
            QTest::mouseMove(storyboard->viewport(), start + (end - start) * step / 4);
        QTest::mouseRelease(storyboard->viewport(), Qt::LeftButton, Qt::NoModifier, end);
        QCoreApplication::processEvents();

        QCOMPARE(spreads()->rowCount(), count);
        QCOMPARE(order(), moved);
        // The page area shows the spread the storyboard highlights.
        const int current = storyboard->currentIndex().row();
        QCOMPARE(StoryboardWindow::editor()->visiblePages(), spreads()->doublePage(current).pages());
        QCOMPARE(StoryboardWindow::shownPhotos(), StoryboardWindow::photos(spreads()->doublePage(current).pages()));
        AppTest::windowShot(QStringLiteral("spread-drag-%1").arg(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-')));

        // Undone, the order is the one before.
        if (moved != before) {
            QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Bearbeiten"), QStringLiteral("Rückgängig")));
            QCOMPARE(order(), before);
        }
    }
};

ZELK_TEST_MAIN(TestEditorSpreadDrag)
#include "tst_editorspreaddrag.moc"
