/*
 * Checks two building blocks of dialogs: the window mask that opens a dialog through a grid of
 * shrinking holes, and the header bar with its pictures and help button. The mask tests set a size
 * and a progress value and then probe single pixels and the total area of the holes. The header
 * tests read small one-coloured pictures that the setup writes to a temporary resource directory,
 * so that the expected pixels are known exactly. Configuration, launchers and those files are
 * shared by the slots, which makes resetting them and the order of the slots matter.
 */
#include "ZelkTest.h"

#include "ETAppearanceConfig.h"
#include "ETConfigGeneral.h"
#include "ETCrazyDialog.h"
#include "ETDialogHeader.h"
#include "ETPlatformIndependent.h"
#include "ETPushButton.h"

#include <QLabel>
#include <QRegion>

// Exposes the mask computation.
class MaskDialog : public ETCrazyDialog
{
    Q_OBJECT
public:
    // Calling calcMask directly gives a fixed progress value, so the grid can be tested without
    // showing a window or waiting for an animation.
    MaskDialog()
        : ETCrazyDialog(nullptr)
    {
    }
    using ETCrazyDialog::calcMask;
};

class TestDialogPieces : public QObject
{
    Q_OBJECT

    QString m_resources;

    static QImage filled(const QSize& size, const QColor& color)
    {
        QImage image(size, QImage::Format_ARGB32);
        image.fill(color);
        return image;
    }

    // Height is the only mark that tells the header's labels apart: with the test pictures the
    // logo comes out 30 high and the title 40. The search includes nested children, so the outer
    // dialog can be passed.
    static QLabel* labelWithPixmapHeight(QWidget& parent, int height)
    {
        const QList<QLabel*> labels = parent.findChildren<QLabel*>();
        for (QLabel* label : labels) {
            if (label->pixmap().height() == height)
                return label;
        }
        return nullptr;
    }

private slots:
    void initTestCase()
    {
        m_resources = ZelkTest::makeTempDir(QStringLiteral("resources"));
        QVERIFY(ETPlatformIndependent::setResourceDir(m_resources));
        QVERIFY(ETPlatformIndependent::setWriteableResourceDir(ZelkTest::makeTempDir(QStringLiteral("writeable"))));
        // QImage::save does not create directories, so the whole path has to exist before the
        // pictures are written.
        QVERIFY(QDir().mkpath(m_resources + QStringLiteral("/icons/head/buttons")));
        QVERIFY(filled(QSize(1, 40), QColor(40, 40, 40)).save(m_resources + QStringLiteral("/icons/head/topbar_gradient.png")));
        QVERIFY(filled(QSize(80, 30), Qt::blue).save(m_resources + QStringLiteral("/icons/head/title.png")));
        QVERIFY(filled(QSize(50, 20), Qt::red).save(m_resources + QStringLiteral("/icons/head/logo.png")));
        QVERIFY(filled(QSize(22, 22), Qt::green).save(m_resources + QStringLiteral("/icons/head/buttons/help_normal.png")));
        QVERIFY(ZelkTest::writeFile(m_resources + QStringLiteral("/appearance.xml"),
                                    "<appearance><dialogheader logoOffset=\"10\"/><colors>"
                                    "<config role=\"main-background-color\" color=\"#e9e9e9\"/>"
                                    "</colors></appearance>"));
        // Loading must follow the writing of appearance.xml, since headerPicturesSitLower depends
        // on its offset of 10 and its background colour.
        ETAppearanceConfig::instance()->load();
    }

    void noAnimationSetsNoMask()
    {
        ETConfigGeneral::instance()->setAnimatedWindows(false);
        ETCrazyDialog dialog(nullptr);
        dialog.resize(300, 200);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // An empty region is what QWidget reports when no mask is set at all, unlike a mask that
        // happens to cover the window.
        QVERIFY(dialog.mask().isEmpty());
    }

    void animationEndsOnTheWholeWindow()
    {
        ETConfigGeneral::instance()->setAnimatedWindows(true);
        ETCrazyDialog dialog(nullptr);
        dialog.resize(300, 200);
        dialog.show();
        // Right after showing, the holes cover almost everything.
        QVERIFY(!dialog.mask().contains(QPoint(10, 10)));
        QTRY_VERIFY_WITH_TIMEOUT(dialog.mask().contains(QRect(0, 0, 300, 200)), 3000);
        // The mask reaches 100 pixels beyond the window on each side: 300 + 200 wide and 200 + 200
        // high, starting at -100.
        QCOMPARE(dialog.mask().boundingRect(), QRect(-100, -100, 500, 400));
        // The setting lives in a shared instance and would otherwise animate the dialogs of later
        // slots.
        ETConfigGeneral::instance()->setAnimatedWindows(false);
    }

    void showIsNotCentredOnTheParent()
    {
        // The parent is declared first and therefore destroyed last; both dialogs have already
        // left its child list by then, so nothing is deleted twice.
        QWidget parent;
        parent.resize(700, 700);
        parent.show();
        QVERIFY(QTest::qWaitForWindowExposed(&parent));
        QDialog plain(&parent);
        plain.resize(100, 100);
        plain.show();
        ETCrazyDialog crazy(&parent);
        crazy.resize(100, 100);
        crazy.show();
        // The dialog base would centre it over the parent; this one stays.
        QVERIFY(plain.pos() != crazy.pos());
        // With the parent near the left edge of the screen its middle lies at about x = 350, so a
        // limit of 300 separates the centred dialog from the other one.
        QVERIFY(plain.geometry().center().x() > 300);
        QVERIFY(crazy.geometry().center().x() < 300);
    }

    void wideGridAtHalfProgress()
    {
        MaskDialog dialog;
        dialog.resize(600, 400);
        dialog.calcMask(0.5);
        const QRegion mask = dialog.mask();
        // 10 columns, 6 rows of 60 x 66; holes of 30 x 32 around (29, 32).
        QVERIFY(!mask.contains(QPoint(14, 16)));
        QVERIFY(!mask.contains(QPoint(43, 47)));
        QVERIFY(mask.contains(QPoint(13, 16)));
        QVERIFY(mask.contains(QPoint(14, 15)));
        QVERIFY(mask.contains(QPoint(44, 47)));
        QVERIFY(mask.contains(QPoint(43, 48)));
        // The last cell (column 9, row 5) has its hole too.
        QVERIFY(!mask.contains(QPoint(540 + 14, 330 + 16)));
        QVERIFY(mask.contains(QPoint(540 + 13, 330 + 16)));
        // 60 holes of 30 x 32 are cut from the 800 x 600 rectangle.
        QRegion holes = QRegion(-100, -100, 800, 600) - mask;
        QCOMPARE(holes.rectCount() > 0, true);
        // The rectangles of a QRegion never overlap, so their areas add up to the exact hole area
        // however the region is split. Here that is 60 * 960 = 57600.
        qint64 area = 0;
        for (const QRect& rect : holes)
            area += qint64(rect.width()) * rect.height();
        QCOMPARE(area, qint64(60 * 30 * 32));
    }

    void wideGridAtTheStart()
    {
        MaskDialog dialog;
        dialog.resize(600, 400);
        // At progress 0 the six rows of 66 pixels fill 396 of the 400 pixel rows; the remainder of
        // the division is what stays visible at the bottom.
        dialog.calcMask(0);
        const QRegion mask = dialog.mask();
        // Every hole as large as its cell: almost nothing visible.
        QVERIFY(!mask.contains(QPoint(0, 0)));
        QVERIFY(!mask.contains(QPoint(300, 200)));
        QVERIFY(!mask.contains(QPoint(59, 65)));
        // The bottom 4 pixel rows lie below the last full cell.
        QVERIFY(mask.contains(QPoint(300, 396)));
        QVERIFY(mask.contains(QPoint(0, 399)));
        QVERIFY(!mask.contains(QPoint(300, 394)));
    }

    void tallGrid()
    {
        // The longer side is split into ten cells, and the shorter one takes as many as fit whole:
        // 600 / 10 = 60, then 300 / 60 = 5 columns. In the wide case 400 / 60 gives 6 rows,
        // stretched to 66 pixels each.
        MaskDialog dialog;
        dialog.resize(300, 600);
        dialog.calcMask(0.5);
        const QRegion mask = dialog.mask();
        // 5 columns and 10 rows of 60 x 60: holes of 30 x 30 around (29, 29).
        QVERIFY(!mask.contains(QPoint(14, 14)));
        QVERIFY(mask.contains(QPoint(13, 14)));
        QVERIFY(!mask.contains(QPoint(240 + 14, 540 + 14)));
        QVERIFY(mask.contains(QPoint(240 + 44, 540 + 14)));
        QRegion holes = QRegion(-100, -100, 500, 800) - mask;
        qint64 area = 0;
        for (const QRect& rect : holes)
            area += qint64(rect.width()) * rect.height();
        QCOMPARE(area, qint64(50 * 30 * 30));
    }

    void narrowGridHasOneColumn()
    {
        MaskDialog dialog;
        // A width of 20 holds no whole 60 pixel cell, yet one column must remain, as wide as the
        // window. Its holes span x 4 to 13.
        dialog.resize(20, 600);
        dialog.calcMask(0.5);
        const QRegion mask = dialog.mask();
        // One column of 20 x 60 cells: holes of 10 x 30 around (9, 29).
        QVERIFY(!mask.contains(QPoint(4, 14)));
        QVERIFY(mask.contains(QPoint(3, 14)));
        QVERIFY(mask.contains(QPoint(14, 14)));
        QRegion holes = QRegion(-100, -100, 220, 800) - mask;
        qint64 area = 0;
        for (const QRect& rect : holes)
            area += qint64(rect.width()) * rect.height();
        QCOMPARE(area, qint64(10 * 10 * 30));
    }

    void fullProgressShowsEverything()
    {
        MaskDialog dialog;
        dialog.resize(600, 400);
        dialog.calcMask(1.0);
        QCOMPARE(dialog.mask(), QRegion(-100, -100, 800, 600));
        // An empty window has no cells to cut.
        dialog.resize(0, 0);
        // A progress below 1 would normally leave holes, so the plain 200 x 200 rectangle comes
        // from the empty size alone. It is just the margin of 100 on each side.
        dialog.calcMask(0.3);
        QCOMPARE(dialog.mask(), QRegion(-100, -100, 200, 200));
    }

    void headerPicturesSitLower()
    {
        QWidget dialog;
        auto* header = new ETDialogHeader(&dialog, QStringLiteral("icons/head/title.png"), false,
                                          QStringLiteral("icons/head/logo.png"));
        // Logo 50 x 20 and title 80 x 30, each 10 pixels taller and lower.
        QLabel* logo = labelWithPixmapHeight(dialog, 30);
        QLabel* title = labelWithPixmapHeight(dialog, 40);
        QVERIFY(logo && title);
        QCOMPARE(logo->pixmap().width(), 50);
        const QImage logoImage = logo->pixmap().toImage();
        // Row 9 is the last of the ten transparent rows on top, and rows 10 to 29 hold the 20 rows
        // of the logo itself.
        QCOMPARE(logoImage.pixelColor(25, 9).alpha(), 0);
        QCOMPARE(logoImage.pixelColor(25, 10), QColor(Qt::red));
        QCOMPARE(logoImage.pixelColor(25, 29), QColor(Qt::red));
        QCOMPARE(title->pixmap().toImage().pixelColor(40, 10), QColor(Qt::blue));
        // The bar is as high as the background picture.
        QCOMPARE(header->maximumHeight(), 40);
        QCOMPARE(header->sizePolicy().horizontalPolicy(), QSizePolicy::MinimumExpanding);
        QCOMPARE(header->sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
        QVERIFY(header->autoFillBackground());
        const QImage strip = header->palette().brush(QPalette::Window).texture().toImage();
        // The strip is one pixel wide because a brush texture repeats sideways. Its first 40 rows
        // come from the gradient picture, and below them follows the configured background colour,
        // here probed at row 60.
        QCOMPARE(strip.size(), QSize(1, 100));
        QCOMPARE(strip.pixelColor(0, 5), QColor(40, 40, 40));
        QCOMPARE(strip.pixelColor(0, 60), QColor(0xe9, 0xe9, 0xe9));
        QVERIFY(!header->findChild<ETPushButton*>());
    }

    void headerWithOnlyTheLogo()
    {
        QWidget dialog;
        auto* header = new ETDialogHeader(&dialog, QString(), false, QStringLiteral("icons/head/logo.png"));
        // An empty title name creates no label at all, whereas a name whose file is missing still
        // creates an empty one, as headerWithoutPictures shows.
        QCOMPARE(header->findChildren<QLabel*>().size(), 1);
        // The outer widget has no layout that would size the header, so both get their size by
        // hand.
        header->resize(500, 40);
        dialog.resize(500, 40);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // Behind a stretching empty area, at the top.
        QLabel* logo = header->findChild<QLabel*>();
        QVERIFY(logo->geometry().left() > 150);
        QCOMPARE(logo->geometry().top(), 0);
    }

    void headerHelpButton()
    {
        int helps = 0;
        int priceLists = 0;
        ETDialogHeader::setHelpLauncher([&helps] { ++helps; });
        ETDialogHeader::setPriceListLauncher([&priceLists] { ++priceLists; });
        QWidget dialog;
        auto* header = new ETDialogHeader(&dialog, QString(), true, QStringLiteral("icons/head/logo.png"));
        auto* help = header->findChild<ETPushButton*>();
        QVERIFY(help);
        QCOMPARE(help->shortcut(), QKeySequence(Qt::Key_F1));
        QVERIFY(!help->icon().isNull());
        help->click();
        QCOMPARE(helps, 1);
        QCOMPARE(priceLists, 0);
        header->launchPriceList();
        QCOMPARE(priceLists, 1);
        // The launchers are static and capture local counters by reference, so they must be
        // cleared before this slot returns. The call to launchHelp then shows that an empty
        // launcher is skipped: the count stays at 1.
        ETDialogHeader::setHelpLauncher({});
        ETDialogHeader::setPriceListLauncher({});
        header->launchHelp();
        QCOMPARE(helps, 1);
    }

    void headerWithoutPictures()
    {
        // Qt Test runs slots in the order of their declaration. This one removes a picture that
        // the other header tests need, so it has to stay behind them.
        QVERIFY(QFile::remove(m_resources + QStringLiteral("/icons/head/topbar_gradient.png")));
        QWidget dialog;
        auto* header = new ETDialogHeader(&dialog, QStringLiteral("icons/head/none.png"), false,
                                          QStringLiteral("icons/head/none.png"));
        // The height limit is taken from the background picture, so without one it drops to 0.
        QCOMPARE(header->maximumHeight(), 0);
        const QList<QLabel*> labels = header->findChildren<QLabel*>();
        QCOMPARE(labels.size(), 2);
        for (QLabel* label : labels)
            QVERIFY(label->pixmap().isNull());
    }
};

ZELK_TEST_MAIN(TestDialogPieces)
#include "tst_dialogpieces.moc"
