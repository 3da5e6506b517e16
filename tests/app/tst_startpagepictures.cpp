#include "ZelkTest.h"
#include "ZelkTestShots.h"
#include "AppTestSupport.h"
#include "DemoResources.h"

#include "ETApplicationController.h"
#include "ETProgramModeID.h"

#include <QColor>
#include <QImage>
#include <QImageReader>
#include <QMainWindow>
#include <QWidget>

namespace {

// The pictures of the start screen's first side and tab that show when the
// program starts, each replaced by one of its own colour at its own size.
struct StartPagePictureColour
{
    const char* file;
    QRgb colour;
};
const StartPagePictureColour kStartPagePictures[] = {
    {"book_a4.png", qRgb(255, 0, 255)},   {"book_a5.png", qRgb(0, 255, 255)},
    {"book_21.png", qRgb(255, 128, 0)},   {"book_landscape.png", qRgb(128, 0, 255)},
    {"show1.png", qRgb(255, 0, 128)},     {"topline.png", qRgb(128, 255, 0)},
    {"side_gifts.png", qRgb(0, 128, 255)}, {"tab_books.png", qRgb(0, 255, 128)},
};

// Product pictures of other sides and tabs, which show once the user
// chooses their side and tab: {file, colour, side, tab}.
struct StartPageLaterPicture
{
    const char* file;
    QRgb colour;
    int side;
    int tab;
};
const StartPageLaterPicture kStartPageLaterPictures[] = {
    {"open_project.png", qRgb(255, 255, 0), 0, 1},
    {"calendar_a4.png", qRgb(0, 0, 255), 1, 0},
    {"mug.png", qRgb(255, 0, 0), 1, 1},
    {"dvd.png", qRgb(0, 128, 0), 2, 1},
};

bool startPageReplacePicture(const QString& resources, const char* file, QRgb colour)
{
    const QString path = resources + QStringLiteral("/startscreen/") + QLatin1String(file);
    const QSize size = QImageReader(path).size();
    if (!size.isValid())
        return false;
    QImage replacement(size, QImage::Format_RGB32);
    replacement.fill(colour);
    return replacement.save(path);
}

// Pixels of exactly that colour.
int startPagePixelsOf(const QImage& image, QRgb colour)
{
    int found = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            found += (line[x] & 0xffffff) == (colour & 0xffffff);
    }
    return found;
}

} // namespace

// The start page as the program starts it: the pictures its layout names
// are read ahead while the page is built, and every one of them that shows
// on the first side and tab is on the screen.
class TestStartPagePictures : public QObject
{
    Q_OBJECT

    QString m_resources;
    QMainWindow* m_window = nullptr;

private slots:
    void initTestCase()
    {
        // The demo's resources and appearance, as the program starts with.
        m_resources = DemoResources::useCopy();
        QVERIFY(!m_resources.isEmpty());
        ETAppearanceConfig::instance()->load();
        for (const StartPagePictureColour& picture : kStartPagePictures)
            QVERIFY2(startPageReplacePicture(m_resources, picture.file, picture.colour), picture.file);
        for (const StartPageLaterPicture& picture : kStartPageLaterPictures)
            QVERIFY2(startPageReplacePicture(m_resources, picture.file, picture.colour), picture.file);
    }

    void everyPictureOfTheFirstTabShows_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<uint>("colour");
        for (const StartPagePictureColour& picture : kStartPagePictures)
            QTest::newRow(picture.file) << QString::fromLatin1(picture.file) << uint(picture.colour);
    }
    void everyPictureOfTheFirstTabShows()
    {
        QFETCH(QString, file);
        QFETCH(uint, colour);
        if (!m_window) {
            QStringList errors;
            m_window = AppTest::startMainWindow(&errors);
            QVERIFY2(m_window, qPrintable(errors.join(QLatin1Char('\n'))));
        }
        QVERIFY(ETApplicationController::instance()->changeTo(ProgramModeStartPage));
        auto* screen = m_window->findChild<ETStartScreen*>();
        QVERIFY(screen);
        QTRY_VERIFY(screen->isVisible());
        const QImage shown = m_window->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QSize size = QImageReader(m_resources + QStringLiteral("/startscreen/") + file).size();
        // All of it, or a good part where a picture is drawn under text or
        // cut at the window's edge (the photo show's first picture is).
        const int pixels = startPagePixelsOf(shown, QRgb(colour));
        QVERIFY2(pixels >= size.width() * size.height() / 3,
                 qPrintable(QStringLiteral("%1: %2 of %3 pixels").arg(file).arg(pixels).arg(size.width() * size.height())));
        if (const QString folder = ZelkTest::screenshotFolder(); !folder.isEmpty() && file == QLatin1String("book_a4.png"))
            shown.save(folder + QStringLiteral("/startpage-pictures.png"));
    }

    // The product pictures of the other sides and tabs are not read while
    // the program starts: each shows whole once its side and tab are chosen
    // with the mouse.
    void productPicturesOfAChosenTabShow_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<uint>("colour");
        QTest::addColumn<int>("side");
        QTest::addColumn<int>("tab");
        for (const StartPageLaterPicture& picture : kStartPageLaterPictures)
            QTest::newRow(picture.file) << QString::fromLatin1(picture.file) << uint(picture.colour) << picture.side
                                        << picture.tab;
    }
    void productPicturesOfAChosenTabShow()
    {
        QFETCH(QString, file);
        QFETCH(uint, colour);
        QFETCH(int, side);
        QFETCH(int, tab);
        if (!m_window) {
            QStringList errors;
            m_window = AppTest::startMainWindow(&errors);
            QVERIFY2(m_window, qPrintable(errors.join(QLatin1Char('\n'))));
        }
        QVERIFY(ETApplicationController::instance()->changeTo(ProgramModeStartPage));
        auto* screen = m_window->findChild<ETStartScreen*>();
        QVERIFY(screen);
        QTRY_VERIFY(screen->isVisible());
        ETStartScreenButton* sideButton = screen->sideColumn()->button(side);
        QVERIFY(sideButton);
        QTest::mouseClick(sideButton, Qt::LeftButton);
        ETStartScreenTabWidget* row = screen->tabRows().value(side);
        QVERIFY(row);
        QTRY_VERIFY(row->isVisible());
        ETStartScreenButton* tabButton = row->button(tab);
        QVERIFY(tabButton);
        QTest::mouseClick(tabButton, Qt::LeftButton);
        QTRY_COMPARE(row->pageStack()->currentIndex(), tab);
        const QSize size = QImageReader(m_resources + QStringLiteral("/startscreen/") + file).size();
        int pixels = 0;
        QTRY_VERIFY2((pixels = startPagePixelsOf(m_window->grab().toImage().convertToFormat(QImage::Format_RGB32),
                                                 QRgb(colour)))
                         >= size.width() * size.height(),
                     qPrintable(QStringLiteral("%1: %2 of %3 pixels").arg(file).arg(pixels).arg(size.width() * size.height())));
        if (file == QLatin1String("mug.png"))
            AppTest::shot(m_window, QStringLiteral("startpage-chosen-tab"));
    }
};

ZELK_TEST_MAIN(TestStartPagePictures)
#include "tst_startpagepictures.moc"
