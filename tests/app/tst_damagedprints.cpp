// Damaged pictures in the prints mode, as a user meets them: a JPEG cut
// short and one whose header claims 65000 × 65000 pixels, dropped on the
// prints grid with a whole photo, are named in one warning as they come;
// their cells carry the bad quality (red strip) and a tool tip that says
// why; the cart's order start refuses the order naming both, before the
// wizard shows. A JPEG whose coded data was overwritten in its middle
// (whole in its structure) is named as damaged in the same way, and a
// picture of more pixels than the program decodes is named as too large
// and gets no line. A print cut short wherever its data stop, and one whose
// file went away after it was added, are named together in one message at
// the cart's order start, before the wizard shows. With ZELK_SCREENSHOTS
// set, the grid is saved there.
#include "AppTestSupport.h"
#include "OrderEndToEndSupport.h"
#include "OrderWizardTestDriver.h"
#include "ZelkPhotoGenerator.h"
#include "ZelkTest.h"
#include "ZelkTestShots.h"
#include "ZelkTestWidgets.h"

#include "ETApplicationController.h"
#include "ETConfigEditor.h"
#include "ETImage.h"
#include "ETOrder.h"
#include "ETOrderGroup.h"
#include "ETOrderItem.h"
#include "ETOrderListModel.h"
#include "ETOrderListView.h"
#include "ETProgramMode.h"
#include "ETQualityScale.h"

#include <QAbstractButton>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QScopeGuard>
#include <QMainWindow>
#include <QMessageBox>
#include <QMimeData>
#include <QRadioButton>
#include <QUrl>

namespace {

// A picture of colour bands as JPEG bytes.
QByteArray damagedPrintsJpeg(const QSize& size)
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgb((x * 7) & 0xFF, (y * 5) & 0xFF, ((x + y) * 3) & 0xFF));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 90);
    return bytes;
}

} // namespace

class TestDamagedPrints : public QObject
{
    Q_OBJECT

    QMainWindow* m_window = nullptr;
    QString m_folder;

    // Back to the premium prints from the start page, the classic choice of
    // pictures taken if the prints mode asks; the prints grid, or null when
    // the prints mode does not show it.
    ETOrderListView* printsFromStartPage() const
    {
        if (!ETApplicationController::instance()->raiseHomePage())
            return nullptr;
        {
            ZelkScriptedRequester scripted;
            scripted.setOnDialog([](QDialog* dialog) {
                if (auto* classic =
                        ZelkTest::buttonWithText<QRadioButton>(dialog, QStringLiteral("Die klassische Bildauswahl")))
                    QTest::mouseClick(classic, Qt::LeftButton);
            });
            scripted << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("Ok"));
            if (!AppTest::clickStartButton(QStringLiteral("premiumfoto: normal")))
                return nullptr;
        }
        if (ETApplicationController::instance()->currentModeID() != ProgramModeFoto) {
            qWarning("printsFromStartPage: the prints mode is not current");
            return nullptr;
        }
        auto* grid = m_window->findChild<ETOrderListView*>(QStringLiteral("fotomodeLines"));
        return grid && grid->isVisible() ? grid : nullptr;
    }

private slots:
    void initTestCase()
    {
        m_window = AppTest::startPrintsEdition();
        QVERIFY(m_window);
        m_folder = ZelkTest::makeTempDir(QStringLiteral("odd"));
        const QByteArray whole = damagedPrintsJpeg(QSize(1800, 1200));
        QVERIFY(ZelkTest::writeFile(m_folder + QStringLiteral("/ganz.jpg"), whole));
        // Cut as a copy that stopped early: the first rows only.
        QVERIFY(ZelkTest::writeFile(m_folder + QStringLiteral("/cut.jpg"), whole.left(whole.size() / 6)));
        // A small whole file whose frame claims 65000 × 65000 pixels.
        QByteArray bomb = damagedPrintsJpeg(QSize(32, 32));
        const qsizetype frame = bomb.indexOf("\xFF\xC0");
        QVERIFY(frame > 0);
        for (int i : {5, 7}) {
            bomb[frame + i] = char(65000 >> 8);
            bomb[frame + i + 1] = char(65000 & 0xFF);
        }
        QVERIFY(ZelkTest::writeFile(m_folder + QStringLiteral("/bomb.jpg"), bomb));
    }

    void cleanupTestCase()
    {
        ETOrderGroup::instance()->removeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void damagedPicturesAreNamedAndNotOrdered()
    {
        // Premium prints, the classic choice of pictures.
        QVERIFY(ETConfigEditor::instance()->showFotoModeEnterDialog());
        {
            ZelkScriptedRequester scripted;
            scripted.setOnDialog([](QDialog* dialog) {
                QTest::mouseClick(
                    ZelkTest::buttonWithText<QRadioButton>(dialog, QStringLiteral("Die klassische Bildauswahl")),
                    Qt::LeftButton);
            });
            scripted << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("Ok"));
            QVERIFY(AppTest::clickStartButton(QStringLiteral("premiumfoto: normal")));
            QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        }
        QCOMPARE(ETApplicationController::instance()->currentModeID(), ProgramModeFoto);
        auto* grid = m_window->findChild<ETOrderListView*>(QStringLiteral("fotomodeLines"));
        QVERIFY(grid && grid->isVisible());

        // The three dropped together: one warning names the two damaged.
        ZelkScriptedRequester told;
        told << ZelkScriptedRequester::Answer::button(QMessageBox::Ok);
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(m_folder + QStringLiteral("/ganz.jpg")),
                      QUrl::fromLocalFile(m_folder + QStringLiteral("/cut.jpg")),
                      QUrl::fromLocalFile(m_folder + QStringLiteral("/bomb.jpg"))});
        QVERIFY(ZelkTest::dropOnto(grid->viewport(), grid->viewport()->rect().center(), &data));
        QCOMPARE(grid->model()->rowCount(), 3);
        QVERIFY2(told.errors().isEmpty(), qPrintable(told.errors().join(QLatin1Char('\n'))));
        QCOMPARE(told.count(), 1);
        QCOMPARE(told.lastRequest().title, QStringLiteral("Warnung"));
        QCOMPARE(told.lastRequest().text,
                 QStringLiteral("Die Dateien cut.jpg, bomb.jpg konnten nicht vollständig gelesen werden.\n"
                                "Wahrscheinlich ist die Bildinformation defekt."));

        // Their cells: bad quality, a tool tip that says why; the whole one
        // keeps its own.
        for (int row = 0; row < 3; ++row) {
            const QModelIndex cell = grid->model()->index(row, 0);
            auto* line = cell.data(ETOrderListModel::OrderItemRole).value<ETOrderItem*>();
            QVERIFY(line);
            const QString name = static_cast<ETImage*>(line->orderableItem())->fileInfo().fileName();
            const bool damaged = name != QLatin1String("ganz.jpg");
            QCOMPARE(line->quality() == ETQualityBad, damaged);
            QCOMPARE(cell.data(Qt::ToolTipRole).toString().contains(QStringLiteral("nicht vollständig gelesen")),
                     damaged);
        }
        QCoreApplication::processEvents();
        ZelkTest::shot(m_window, QStringLiteral("damaged-prints-grid"));

        // To the cart and its order start: refused, naming both.
        QTest::mouseClick(m_window->findChild<QAbstractButton*>(QStringLiteral("fotomodeToCart")), Qt::LeftButton);
        QCOMPARE(ETApplicationController::instance()->currentModeID(), ProgramModeCart);
        ZelkScriptedRequester refused;
        refused << ZelkScriptedRequester::Answer::button(QMessageBox::Ok);
        OrderWizardTest::Driver driver;
        driver.timeoutMs = 20000;
        QVERIFY(OrderEndToEnd::clickCartStart());
        QVERIFY2(refused.errors().isEmpty(), qPrintable(refused.errors().join(QLatin1Char('\n'))));
        QCOMPARE(refused.count(), 1);
        QCOMPARE(refused.lastRequest().title, QStringLiteral("Vorbereitung fehlgeschlagen."));
        const QString text = refused.lastRequest().text;
        QVERIFY2(text.contains(QDir::toNativeSeparators(m_folder + QStringLiteral("/cut.jpg")))
                     && text.contains(QDir::toNativeSeparators(m_folder + QStringLiteral("/bomb.jpg")))
                     && !text.contains(QStringLiteral("ganz.jpg")),
                 qPrintable(text));
        QVERIFY2(driver.pages.isEmpty(), qPrintable(driver.pages.join(QLatin1Char(' '))));
        QCOMPARE(ETOrderGroup::instance()->count(), 3);
    }

    void damagedAndMissingPicturesAreNamedTogetherBeforeTheWizard_data()
    {
        QTest::addColumn<int>("keptPermille");
        QTest::addColumn<bool>("oneMissing");
        QTest::newRow("cut at a sixth") << 166 << false;
        QTest::newRow("cut at the half") << 500 << false;
        QTest::newRow("cut near the end") << 950 << false;
        QTest::newRow("cut, and one missing") << 500 << true;
    }

    // A whole print and one of a file cut short (and one whose file went
    // away) in the cart: its order start names every picture that stops the
    // order in one message, before the wizard shows.
    void damagedAndMissingPicturesAreNamedTogetherBeforeTheWizard()
    {
        QFETCH(int, keptPermille);
        QFETCH(bool, oneMissing);
        ETOrderGroup::instance()->removeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const QString folder = ZelkTest::makeTempDir(QStringLiteral("cart"));
        const QByteArray whole = damagedPrintsJpeg(QSize(1800, 1200));
        const QString cut = folder + QStringLiteral("/kaputt.jpg");
        const QString gone = folder + QStringLiteral("/weg.jpg");
        QVERIFY(ZelkTest::writeFile(folder + QStringLiteral("/ganz.jpg"), whole));
        QVERIFY(ZelkTest::writeFile(cut, whole.left(whole.size() * keptPermille / 1000)));
        QVERIFY(ZelkTest::writeFile(gone, damagedPrintsJpeg(QSize(1200, 800))));

        ETOrderListView* grid = printsFromStartPage();
        QVERIFY(grid);
        {
            // The warning as they come is not what this is about.
            ZelkScriptedRequester told;
            told << ZelkScriptedRequester::Answer::button(QMessageBox::Ok)
                 << ZelkScriptedRequester::Answer::button(QMessageBox::Ok);
            QMimeData data;
            QList<QUrl> urls{QUrl::fromLocalFile(folder + QStringLiteral("/ganz.jpg")), QUrl::fromLocalFile(cut)};
            if (oneMissing)
                urls << QUrl::fromLocalFile(gone);
            data.setUrls(urls);
            QVERIFY(ZelkTest::dropOnto(grid->viewport(), grid->viewport()->rect().center(), &data));
            QCOMPARE(grid->model()->rowCount(), int(urls.size()));
        }
        if (oneMissing)
            QVERIFY(QFile::remove(gone));

        QTest::mouseClick(m_window->findChild<QAbstractButton*>(QStringLiteral("fotomodeToCart")), Qt::LeftButton);
        QCOMPARE(ETApplicationController::instance()->currentModeID(), ProgramModeCart);
        ZelkScriptedRequester refused;
        refused << ZelkScriptedRequester::Answer::button(QMessageBox::Ok)
                << ZelkScriptedRequester::Answer::button(QMessageBox::Ok);
        OrderWizardTest::Driver driver;
        driver.timeoutMs = 20000;
        QVERIFY(OrderEndToEnd::clickCartStart());
        QVERIFY2(driver.pages.isEmpty(), qPrintable(driver.pages.join(QLatin1Char(' '))));
        QVERIFY2(refused.errors().isEmpty(), qPrintable(refused.errors().join(QLatin1Char('\n'))));
        QCOMPARE(refused.count(), 1);
        QCOMPARE(refused.lastRequest().title, QStringLiteral("Vorbereitung fehlgeschlagen."));
        const QString text = refused.lastRequest().text;
        QVERIFY2(text.contains(QDir::toNativeSeparators(cut).toHtmlEscaped()) && !text.contains(QStringLiteral("ganz.jpg")),
                 qPrintable(text));
        QCOMPARE(text.contains(QDir::toNativeSeparators(gone).toHtmlEscaped()), oneMissing);
        QCOMPARE(ETOrderGroup::instance()->count(), int(grid->model()->rowCount()));
    }

    void overwrittenAndTooLargePicturesAreNamed()
    {
        // A picture of more than 1 megapixel is too large while this runs.
        const int limit = QImageReader::allocationLimit();
        const auto restoreLimit = qScopeGuard([limit] { QImageReader::setAllocationLimit(limit); });
        QImageReader::setAllocationLimit(4);
        const QByteArray whole = damagedPrintsJpeg(QSize(600, 400));
        const QByteArray overwritten = ZelkPhotoGenerator::corruptedInTheMiddle(whole);
        QVERIFY(!overwritten.isEmpty());
        QVERIFY(ZelkTest::writeFile(m_folder + QStringLiteral("/mitte.jpg"), overwritten));
        QVERIFY(ZelkTest::writeFile(m_folder + QStringLiteral("/riesig.jpg"), damagedPrintsJpeg(QSize(1600, 1200))));

        // Back to the prints from the start page.
        ETOrderListView* grid = printsFromStartPage();
        QVERIFY(grid);
        const int rows = grid->model()->rowCount();

        ZelkScriptedRequester told;
        told << ZelkScriptedRequester::Answer::button(QMessageBox::Ok)
             << ZelkScriptedRequester::Answer::button(QMessageBox::Ok);
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(m_folder + QStringLiteral("/riesig.jpg")),
                      QUrl::fromLocalFile(m_folder + QStringLiteral("/mitte.jpg"))});
        QVERIFY(ZelkTest::dropOnto(grid->viewport(), grid->viewport()->rect().center(), &data));
        QVERIFY2(told.errors().isEmpty(), qPrintable(told.errors().join(QLatin1Char('\n'))));
        QCOMPARE(told.count(), 2);
        QCOMPARE(told.requests().at(0).title, QStringLiteral("Warnung"));
        QCOMPARE(told.requests().at(0).text,
                 QStringLiteral("Die Datei riesig.jpg ist zu groß (mehr als 1 Megapixel) und wurde nicht eingefügt."));
        QCOMPARE(told.requests().at(1).title, QStringLiteral("Warnung"));
        QCOMPARE(told.requests().at(1).text,
                 QStringLiteral("Die Datei mitte.jpg konnte nicht vollständig gelesen werden.\n"
                                "Wahrscheinlich ist die Bildinformation defekt."));

        // One line more, the damaged one's, rated bad.
        QCOMPARE(grid->model()->rowCount(), rows + 1);
        bool found = false;
        for (int row = 0; row < grid->model()->rowCount(); ++row) {
            const QModelIndex cell = grid->model()->index(row, 0);
            auto* line = cell.data(ETOrderListModel::OrderItemRole).value<ETOrderItem*>();
            QVERIFY(line);
            const QString name = static_cast<ETImage*>(line->orderableItem())->fileInfo().fileName();
            QVERIFY(name != QLatin1String("riesig.jpg"));
            if (name != QLatin1String("mitte.jpg"))
                continue;
            found = true;
            QVERIFY(line->quality() == ETQualityBad);
            QVERIFY(cell.data(Qt::ToolTipRole).toString().contains(QStringLiteral("nicht vollständig gelesen")));
        }
        QVERIFY(found);
        ZelkTest::shot(m_window, QStringLiteral("damaged-prints-overwritten"));
    }
};

ZELK_TEST_MAIN(TestDamagedPrints)
#include "tst_damagedprints.moc"
