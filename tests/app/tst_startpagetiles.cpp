// The product tiles of the demo start page as a user sees them in a window
// of a common screen size: every tile of every side and tab, each chosen
// with the mouse, shows whole, and its white lettering keeps clear of the
// tile's edges, so that no name is cut off.
#include "AppTestSupport.h"
#include "DemoResources.h"
#include "ZelkTest.h"

#include "ETApplicationController.h"
#include "ETProgramModeID.h"
#include "ETPushButton.h"
#include "ETStartScreen.h"
#include "ETStartScreenAction.h"
#include "ETStartScreenButton.h"
#include "ETStartScreenSideWidget.h"
#include "ETStartScreenTabWidget.h"

#include <QImage>
#include <QMainWindow>
#include <QStackedWidget>

#include <algorithm>

namespace {

// The free band a tile keeps between its edge and its lettering, in pixels
// (the frame drawn round the tile is two of them).
constexpr int kTileSideBand = 6;
constexpr int kTileTopBand = 4;

// The rectangle round the tile's lettering: its white and near-white
// pixels (the tiles are coloured fields with white names). Empty when the
// tile has none.
QRect startTileLettering(const QImage& tile)
{
    QRect lettering;
    for (int y = 0; y < tile.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(tile.constScanLine(y));
        for (int x = 0; x < tile.width(); ++x) {
            if (std::min({qRed(line[x]), qGreen(line[x]), qBlue(line[x])}) > 200)
                lettering |= QRect(x, y, 1, 1);
        }
    }
    return lettering;
}

QString startTileRect(const QRect& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

QString startTileName(ETStartScreen* screen, ETPushButton* button)
{
    ETStartScreenAction* action = screen->actionOf(button);
    return action ? action->description() : button->objectName();
}

} // namespace

class TestStartPageTiles : public QObject
{
    Q_OBJECT

    QMainWindow* m_window = nullptr;

private slots:
    void initTestCase()
    {
        QVERIFY(!DemoResources::useCopy().isEmpty());
        ETAppearanceConfig::instance()->load();
        QStringList errors;
        m_window = AppTest::startMainWindow(&errors);
        QVERIFY2(m_window, qPrintable(errors.join(QLatin1Char('\n'))));
    }

    void everyTileShowsItsWholeName_data()
    {
        QTest::addColumn<QSize>("windowSize");
        QTest::newRow("1280x1024") << QSize(1280, 1024);
        QTest::newRow("1024x768") << QSize(1024, 768);
    }
    void everyTileShowsItsWholeName()
    {
        QFETCH(QSize, windowSize);
        m_window->resize(windowSize);
        QVERIFY(ETApplicationController::instance()->changeTo(ProgramModeStartPage));
        auto* screen = m_window->findChild<ETStartScreen*>();
        QVERIFY(screen);
        QTRY_VERIFY(screen->isVisible());
        QTRY_COMPARE(m_window->size(), windowSize);

        int seen = 0;
        for (int side = 0; side < screen->sideColumn()->count(); ++side) {
            ETStartScreenButton* sideButton = screen->sideColumn()->button(side);
            if (!sideButton)
                continue;
            QTest::mouseClick(sideButton, Qt::LeftButton);
            ETStartScreenTabWidget* row = screen->tabRows().value(side);
            QVERIFY(row);
            QTRY_VERIFY(row->isVisible());
            for (int tab = 0; tab < row->count(); ++tab) {
                ETStartScreenButton* tabButton = row->button(tab);
                if (!tabButton)
                    continue;
                QTest::mouseClick(tabButton, Qt::LeftButton);
                QTRY_COMPARE(row->pageStack()->currentIndex(), tab);
                QCoreApplication::processEvents();
                for (ETPushButton* tile : screen->startButtons()) {
                    if (!tile->isVisible() || !row->pageStack()->currentWidget()->isAncestorOf(tile))
                        continue;
                    const QString name = startTileName(screen, tile);
                    // All of the tile shows: nothing round it cuts it off.
                    QVERIFY2(tile->visibleRegion().boundingRect() == tile->rect(),
                             qPrintable(QStringLiteral("%1: %2 of %3 shows").arg(name)
                                            .arg(startTileRect(tile->visibleRegion().boundingRect()),
                                                 startTileRect(tile->rect()))));
                    const QImage shown = tile->grab().toImage().convertToFormat(QImage::Format_RGB32);
                    const QRect lettering = startTileLettering(shown);
                    if (lettering.isEmpty())
                        continue;
                    const QRect room = QRect(QPoint(0, 0), shown.size())
                                           .adjusted(kTileSideBand, kTileTopBand, -kTileSideBand, -kTileTopBand);
                    QVERIFY2(room.contains(lettering),
                             qPrintable(QStringLiteral("%1: lettering %2 in a tile of %3x%4")
                                            .arg(name, startTileRect(lettering))
                                            .arg(shown.width())
                                            .arg(shown.height())));
                    ++seen;
                }
                AppTest::shot(m_window, QStringLiteral("startpage-tiles-%1x%2-%3-%4")
                                            .arg(windowSize.width())
                                            .arg(windowSize.height())
                                            .arg(side)
                                            .arg(tab));
            }
        }
        // The demo start page has a dozen named tiles and more.
        QVERIFY2(seen >= 12, qPrintable(QString::number(seen)));
    }
};

ZELK_TEST_MAIN(TestStartPageTiles)
#include "tst_startpagetiles.moc"
