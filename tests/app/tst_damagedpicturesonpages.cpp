// Pictures that cannot be printed as they are, dragged from the file
// manager onto the pages of a photo book and of a calendar in the main
// window. A JPEG whose coded data was overwritten in its middle is whole in
// its structure but decodes with a garbled band: it is named as damaged
// when dropped, as a JPEG cut short is, its frame says so, and the book
// holding it is not ordered. A picture of more pixels than the program
// decodes is named as too large and gets no frame (a frame could only show
// it as missing). Screenshots are kept when ZELK_SCREENSHOTS names a folder.
#include "AppTestSupport.h"
#include "OrderEndToEndSupport.h"
#include "ZelkPhotoGenerator.h"
#include "ZelkScriptedRequester.h"
#include "ZelkTest.h"
#include "ZelkTestLab.h"

#include "ETGraphicsPagesView.h"
#include "ETImage.h"
#include "ETOrderGroup.h"
#include "ETPhotoFunArea.h"
#include "ETPhotoFunController.h"
#include "ETPhotoFunDoublePage.h"
#include "ETPhotoFunImageAbstract.h"
#include "ETPhotoFunPage.h"
#include "ETRoot.h"

#include <QDir>
#include <QGraphicsItem>
#include <QImageReader>
#include <QMainWindow>
#include <QMessageBox>

namespace {

// The image reader's limit while the tests run, in megabytes: a picture of
// more than 1 megapixel is too large for the program.
constexpr int DamagedOnPagesLimitMB = 4;

ETGraphicsPagesView* damagedOnPagesView()
{
    return ETRoot::mainWindow()->findChild<ETGraphicsPagesView*>();
}

// The first normal page of the open product, shown in the editor.
ETPhotoFunPage* damagedOnPagesFirstPage()
{
    ETPhotoFunController* editor = ETPhotoFunController::instance();
    for (int spread = 0; spread < 4; ++spread) {
        editor->gotoDoublePage(spread);
        QCoreApplication::processEvents();
        for (ETPhotoFunPage* page : editor->currentDoublePage().pages()) {
            if (page->isNormalPage())
                return page;
        }
    }
    return nullptr;
}

// The picture frames of the page that show the file or stand for it.
QList<ETPhotoFunImageAbstract*> damagedOnPagesFramesOf(ETPhotoFunPage* page, const QString& file)
{
    QList<ETPhotoFunImageAbstract*> frames;
    for (ETPhotoFunArea* area : page->areas().filterByType(IMAGEAREA)) {
        auto* frame = qobject_cast<ETPhotoFunImageAbstract*>(area);
        if (!frame)
            continue;
        const QString shown = frame->image() ? frame->image()->absoluteFilePath() : frame->missingPicture();
        if (QFileInfo(shown).absoluteFilePath() == QFileInfo(file).absoluteFilePath())
            frames << frame;
    }
    return frames;
}

} // namespace

class TestDamagedPicturesOnPages : public QObject
{
    Q_OBJECT

    ZelkTestLab m_labs;
    QStringList m_pictures;
    QByteArray m_whole;
    QByteArray m_overwritten;
    QString m_folder;
    int m_limit = 0;

    QString file(const QString& name) const { return m_folder + QLatin1Char('/') + name; }

private slots:
    void initTestCase()
    {
        QStringList errors;
        m_pictures = OrderEndToEnd::startLabAndProgram(m_labs, &errors);
        QVERIFY2(!m_pictures.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
        {
            ZelkScriptedRequester scripted;
            QVERIFY(OrderEndToEnd::offerSavedCartAsAtStart());
        }
        m_limit = QImageReader::allocationLimit();
        QImageReader::setAllocationLimit(DamagedOnPagesLimitMB);
        m_folder = ZelkTest::makeTempDir(QStringLiteral("sonstiges"));
        const QByteArray whole = ZelkPhotoGenerator::jpeg(ZelkPhotoGenerator::texture(QSize(800, 600), 128, 60));
        const QByteArray overwritten = ZelkPhotoGenerator::corruptedInTheMiddle(whole);
        QVERIFY(!overwritten.isEmpty());
        QCOMPARE(overwritten.size(), whole.size());
        QVERIFY(ZelkTest::writeFile(file(QStringLiteral("mitte_kaputt.jpg")), overwritten));
        m_whole = whole;
        m_overwritten = overwritten;
        // 1600 × 1200: whole, but more than the 1 megapixel allowed here.
        QVERIFY(ZelkTest::writeFile(file(QStringLiteral("riesig.jpg")),
                                    ZelkPhotoGenerator::jpeg(ZelkPhotoGenerator::colourfulLandscape(QSize(1600, 1200)))));
        QCOMPARE(QImageReader(file(QStringLiteral("riesig.jpg"))).size(), QSize(1600, 1200));
    }

    void cleanupTestCase()
    {
        QImageReader::setAllocationLimit(m_limit);
        ETOrderGroup::instance()->removeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void droppedPictureIsNamed_data()
    {
        QTest::addColumn<QString>("product");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("framed");
        QTest::addColumn<QString>("message");
        const QString damaged = QStringLiteral("Die Datei mitte_kaputt.jpg konnte nicht vollständig gelesen werden.\n"
                                               "Wahrscheinlich ist die Bildinformation defekt.");
        const QString tooLarge =
            QStringLiteral("Die Datei riesig.jpg ist zu groß (mehr als 1 Megapixel) und wurde nicht eingefügt.");
        // The book's first page is empty: the drop makes a frame. The
        // calendar's page is filled by its layout's frames: the drop lands
        // in one of them.
        QTest::newRow("book, overwritten in the middle")
            << QStringLiteral("BKQ6") << QStringLiteral("mitte_kaputt.jpg") << true << damaged;
        QTest::newRow("calendar, overwritten in the middle")
            << QStringLiteral("YRQ9") << QStringLiteral("mitte_kaputt.jpg") << true << damaged;
        QTest::newRow("book, too large") << QStringLiteral("BKQ6") << QStringLiteral("riesig.jpg") << false << tooLarge;
        QTest::newRow("calendar, too large")
            << QStringLiteral("YRQ9") << QStringLiteral("riesig.jpg") << false << tooLarge;
    }
    void droppedPictureIsNamed()
    {
        QFETCH(QString, product);
        QFETCH(QString, name);
        QFETCH(bool, framed);
        QFETCH(QString, message);
        QVERIFY(AppTest::startProductFromEditor(product));
        ETPhotoFunPage* page = damagedOnPagesFirstPage();
        QVERIFY(page);
        const qsizetype framesBefore = page->areas().filterByType(IMAGEAREA).size();
        {
            ZelkScriptedRequester told;
            told << ZelkScriptedRequester::Answer::button(QMessageBox::Ok);
            QVERIFY(OrderEndToEnd::dropPictures(damagedOnPagesView(), page, {file(name)}));
            QVERIFY2(told.errors().isEmpty(), qPrintable(told.errors().join(QLatin1Char('\n'))));
            QCOMPARE(told.count(), 1);
            QCOMPARE(told.lastRequest().title, QStringLiteral("Warnung"));
            QCOMPARE(told.lastRequest().text, message);
        }
        const QList<ETPhotoFunImageAbstract*> frames = damagedOnPagesFramesOf(page, file(name));
        if (!framed) {
            // Nothing placed: no frame for it, none standing for it.
            QVERIFY(frames.isEmpty());
            QCOMPARE(page->areas().filterByType(IMAGEAREA).size(), framesBefore);
            AppTest::shot(ETRoot::mainWindow(), QStringLiteral("damagedonpages-%1-too-large").arg(product));
            return;
        }
        QCOMPARE(frames.size(), 1);
        ETPhotoFunImageAbstract* frame = frames.first();
        QVERIFY(frame->image());
        // The frame rates it bad and its tool tip says why.
        QCOMPARE(frame->qualityLevel(), 0);
        QGraphicsItem* item = frame->graphicsItem();
        QVERIFY(item);
        QTRY_VERIFY2(item->toolTip().contains(QStringLiteral("nicht vollständig gelesen")),
                     qPrintable(item->toolTip()));
        AppTest::shot(ETRoot::mainWindow(), QStringLiteral("damagedonpages-%1-overwritten").arg(product));
    }

    // A book holding the picture goes into the cart, but its order is
    // refused before the wizard shows, naming the picture.
    // Damaged when dropped (told then), or whole when dropped and spoilt on
    // the disk afterwards, while the book was open: the order reads the
    // files as they are.
    void aBookWithTheOverwrittenPictureIsNotOrdered_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("spoiltAfterPlacing");
        QTest::newRow("damaged when dropped") << QStringLiteral("mitte_kaputt.jpg") << false;
        QTest::newRow("spoilt after placing") << QStringLiteral("spaeter_kaputt.jpg") << true;
    }

    void aBookWithTheOverwrittenPictureIsNotOrdered()
    {
        QFETCH(QString, name);
        QFETCH(bool, spoiltAfterPlacing);
        ETOrderGroup::instance()->removeAll();
        if (spoiltAfterPlacing)
            QVERIFY(ZelkTest::writeFile(file(name), m_whole));
        QVERIFY(AppTest::startProductFromEditor(QStringLiteral("BKQ6")));
        ETPhotoFunPage* page = damagedOnPagesFirstPage();
        QVERIFY(page);
        {
            ZelkScriptedRequester told;
            if (!spoiltAfterPlacing)
                told << ZelkScriptedRequester::Answer::button(QMessageBox::Ok);
            QVERIFY(OrderEndToEnd::dropPictures(damagedOnPagesView(), page, {m_pictures.first(), file(name)}));
            QVERIFY2(told.errors().isEmpty(), qPrintable(told.errors().join(QLatin1Char('\n'))));
            QCOMPARE(told.count(), spoiltAfterPlacing ? 0 : 1);
        }
        QCOMPARE(OrderEndToEnd::picturesInBook().size(), 2);
        if (spoiltAfterPlacing)
            QVERIFY(ZelkTest::writeFile(file(name), m_overwritten));
        QVERIFY(OrderEndToEnd::openBookIntoCart());
        QCOMPARE(ETOrderGroup::instance()->count(), 1);

        ZelkScriptedRequester refused;
        refused << ZelkScriptedRequester::Answer::button(QMessageBox::Ok);
        OrderWizardTest::Driver driver;
        driver.timeoutMs = 20000;
        QVERIFY(OrderEndToEnd::clickCartStart());
        QVERIFY2(refused.errors().isEmpty(), qPrintable(refused.errors().join(QLatin1Char('\n'))));
        QCOMPARE(refused.count(), 1);
        OrderEndToEnd::shotOfMessage(refused.lastRequest(), QStringLiteral("damagedonpages-order-refused"));
        QCOMPARE(refused.lastRequest().title, QStringLiteral("Vorbereitung fehlgeschlagen."));
        const QString text = refused.lastRequest().text;
        QVERIFY2(text.contains(name) && !text.contains(QFileInfo(m_pictures.first()).fileName()),
                 qPrintable(text));
        QVERIFY2(driver.pages.isEmpty(), qPrintable(driver.pages.join(QLatin1Char(' '))));
        QCOMPARE(ETOrderGroup::instance()->count(), 1);
    }
};

ZELK_TEST_MAIN(TestDamagedPicturesOnPages)
#include "tst_damagedpicturesonpages.moc"
