// A print edited in the photo show and kept with its "Speichern" button for
// this order only: the prints mode's line is double-clicked, the show opens
// on its picture, "Sepia-Effekt" is chosen, "Speichern" answered with "Nur
// für diese Bestellung" and the show left with its exit button. Leaving asks
// nothing more, and the line holds the sepia picture (what goes to the
// lab); the picture's file stays as it was. Saving again after a further
// change and answering No on leaving keeps the first kept edit; Escape on
// the question of "Speichern" never writes over the file.
#include "AppTestSupport.h"
#include "BestShowWindowSupport.h"
#include "ZelkPhotoGenerator.h"
#include "ZelkScriptedRequester.h"
#include "ZelkTest.h"
#include "ZelkTestWidgets.h"

#include "ETApplicationController.h"
#include "ETBestShowController.h"
#include "ETConfigEditor.h"
#include "ETImage.h"
#include "ETOrderGroup.h"
#include "ETOrderItem.h"
#include "ETOrderListModel.h"
#include "ETOrderListView.h"
#include "ETProgramMode.h"

#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QMainWindow>
#include <QMessageBox>
#include <QMimeData>
#include <QRadioButton>
#include <QToolButton>
#include <QUrl>

namespace {

// Whether the picture is brownish grey all over, as sepia makes the
// colourful landscape.
bool saveForOrderIsSepia(const QImage& image)
{
    if (image.isNull())
        return false;
    for (const QPoint& at : {QPoint(image.width() / 4, image.height() / 4),
                             QPoint(image.width() * 3 / 4, image.height() * 3 / 4)}) {
        const QColor colour = image.pixelColor(at);
        if (!(colour.red() >= colour.green() && colour.green() >= colour.blue()))
            return false;
    }
    return true;
}

} // namespace

class TestBestShowSaveForOrder : public QObject
{
    Q_OBJECT

    QMainWindow* m_window = nullptr;
    QString m_pictures;
    ETOrderListModel* m_lines = nullptr;
    ETOrderListView* m_grid = nullptr;

    // The line of the picture, dropped on the prints grid; null when it
    // did not come.
    ETOrderItem* dropPrint(const QString& name)
    {
        const int before = m_lines->rowCount();
        QMimeData photos;
        photos.setUrls({QUrl::fromLocalFile(m_pictures + QLatin1Char('/') + name)});
        if (!ZelkTest::dropOnto(m_grid->viewport(), m_grid->viewport()->rect().center(), &photos))
            return nullptr;
        QCoreApplication::processEvents();
        if (m_lines->rowCount() != before + 1)
            return nullptr;
        return m_lines->orderItem(m_lines->index(before, 0));
    }

    // Double-clicks the line, as the user opens the show on its picture.
    void openLine(ETOrderItem* print)
    {
        int row = 0;
        while (row < m_lines->rowCount() && m_lines->orderItem(m_lines->index(row, 0)) != print)
            ++row;
        const QPoint onLine = m_grid->visualRect(m_lines->index(row, 0)).center();
        QTest::mouseClick(m_grid->viewport(), Qt::LeftButton, Qt::NoModifier, onLine);
        QTest::mouseDClick(m_grid->viewport(), Qt::LeftButton, Qt::NoModifier, onLine);
    }

private slots:
    void initTestCase()
    {
        m_window = AppTest::startPrintsEdition();
        QVERIFY(m_window);
        m_pictures = ZelkTest::makeTempDir(QStringLiteral("pictures"));
        for (int i = 0; i < 2; ++i)
            QVERIFY(ZelkPhotoGenerator::write(m_pictures, QStringLiteral("urlaub%1.jpg").arg(i),
                                              ZelkPhotoGenerator::colourfulLandscape(QSize(600, 400)),
                                              QDateTime(QDate(2008, 7, 5 + i), QTime(16, 40))));
        BestShowWindowAnswers answers;
        answers.setOnDialog([](QDialog* dialog) {
            const QString classicText = QStringLiteral("Die klassische Bildauswahl");
            if (auto* classic = ZelkTest::buttonWithText<QRadioButton>(dialog, classicText))
                QTest::mouseClick(classic, Qt::LeftButton);
        });
        answers << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("Ok"));
        QVERIFY(bestShowEnterPremiumPrints());
        QCOMPARE(ETApplicationController::instance()->currentModeID(), ProgramModeFoto);
        m_grid = m_window->findChild<ETOrderListView*>(QStringLiteral("fotomodeLines"));
        QVERIFY(m_grid && m_grid->isVisible());
        m_lines = qobject_cast<ETOrderListModel*>(m_grid->model());
        QVERIFY(m_lines);
    }

    void cleanupTestCase()
    {
        ETOrderGroup::instance()->removeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void savedForThisOrderReachesTheLine()
    {
        ETOrderItem* print = dropPrint(QStringLiteral("urlaub0.jpg"));
        QVERIFY(print);
        auto* plain = qobject_cast<ETImage*>(print->orderableItem());
        QVERIFY(plain);
        const QByteArray file = ZelkTest::readFile(plain->absoluteFilePath());

        BestShowWindowAnswers answers;
        // "Speichern": "Nur für diese Bestellung"; a question on leaving
        // would be answered "Nein".
        answers << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("Nur für diese Bestellung"))
                << ZelkScriptedRequester::Answer::button(QMessageBox::No);
        bool saved = false;
        answers.session = [&](QDialog* window) {
            QVERIFY(QTest::qWaitForWindowExposed(window));
            QTest::mouseClick(ZelkTest::buttonWithText<QRadioButton>(window, QStringLiteral("Sepia-Effekt")),
                              Qt::LeftButton);
            QTest::mouseClick(window->findChild<QToolButton*>(QStringLiteral("bestshowSave")), Qt::LeftButton);
            saved = answers.count() == 1;
            QTest::mouseClick(window->findChild<QToolButton*>(QStringLiteral("bestshowExit")), Qt::LeftButton);
        };
        openLine(print);
        QVERIFY(answers.viewerRan);
        QVERIFY(saved);
        QVERIFY2(answers.errors().isEmpty(), qPrintable(answers.errors().join(QLatin1Char('\n'))));
        QCOMPARE(ETBestShowController::instance()->features(), 16);
        // Leaving asked nothing more.
        QCOMPARE(answers.count(), 1);
        auto* sepia = qobject_cast<ETImage*>(print->orderableItem());
        QVERIFY(sepia && sepia != plain);
        QVERIFY(saveForOrderIsSepia(sepia->image()));
        QVERIFY(!saveForOrderIsSepia(plain->image()));
        QCOMPARE(ZelkTest::readFile(plain->absoluteFilePath()), file);
    }

    void noOnLeavingKeepsWhatWasSaved()
    {
        ETOrderItem* print = dropPrint(QStringLiteral("urlaub1.jpg"));
        QVERIFY(print);
        auto* plain = qobject_cast<ETImage*>(print->orderableItem());
        QVERIFY(plain);

        BestShowWindowAnswers answers;
        // Sepia saved for the order; then turned and left: "Nein".
        answers << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("Nur für diese Bestellung"))
                << ZelkScriptedRequester::Answer::button(QMessageBox::No);
        answers.session = [&](QDialog* window) {
            QVERIFY(QTest::qWaitForWindowExposed(window));
            QTest::mouseClick(ZelkTest::buttonWithText<QRadioButton>(window, QStringLiteral("Sepia-Effekt")),
                              Qt::LeftButton);
            QTest::mouseClick(window->findChild<QToolButton*>(QStringLiteral("bestshowSave")), Qt::LeftButton);
            QTest::mouseClick(window->findChild<QToolButton*>(QStringLiteral("bestshowRotateCW")), Qt::LeftButton);
            QTest::mouseClick(window->findChild<QToolButton*>(QStringLiteral("bestshowExit")), Qt::LeftButton);
        };
        openLine(print);
        QVERIFY(answers.viewerRan);
        QVERIFY2(answers.errors().isEmpty(), qPrintable(answers.errors().join(QLatin1Char('\n'))));
        QCOMPARE(answers.count(), 2);
        QCOMPARE(answers.requests().at(1).text, QStringLiteral("<qt>Wollen Sie Ihre Änderungen speichern?</qt>"));
        // The sepia kept by "Speichern", not turned.
        auto* sepia = qobject_cast<ETImage*>(print->orderableItem());
        QVERIFY(sepia && sepia != plain);
        const QImage kept = sepia->image();
        QVERIFY(saveForOrderIsSepia(kept));
        QVERIFY(kept.width() > kept.height());
    }

    // Escape on the question of "Speichern" never writes over the file.
    void escapeOnSaveLeavesTheFile()
    {
        ETOrderItem* print = dropPrint(QStringLiteral("urlaub0.jpg"));
        QVERIFY(print);
        auto* plain = qobject_cast<ETImage*>(print->orderableItem());
        QVERIFY(plain);
        const QByteArray file = ZelkTest::readFile(plain->absoluteFilePath());

        BestShowWindowAnswers answers;
        answers << ZelkScriptedRequester::Answer::escapeKey() << ZelkScriptedRequester::Answer::button(QMessageBox::No);
        answers.session = [&](QDialog* window) {
            QVERIFY(QTest::qWaitForWindowExposed(window));
            QTest::mouseClick(ZelkTest::buttonWithText<QRadioButton>(window, QStringLiteral("Sepia-Effekt")),
                              Qt::LeftButton);
            QTest::mouseClick(window->findChild<QToolButton*>(QStringLiteral("bestshowSave")), Qt::LeftButton);
            QTest::mouseClick(window->findChild<QToolButton*>(QStringLiteral("bestshowExit")), Qt::LeftButton);
        };
        openLine(print);
        QVERIFY(answers.viewerRan);
        QVERIFY2(answers.errors().isEmpty(), qPrintable(answers.errors().join(QLatin1Char('\n'))));
        QCOMPARE(answers.requests().first().title, QStringLiteral("Frage"));
        QCOMPARE(ZelkTest::readFile(plain->absoluteFilePath()), file);
        // Kept for the order instead, as the question's default offers.
        QCOMPARE(answers.count(), 1);
        auto* sepia = qobject_cast<ETImage*>(print->orderableItem());
        QVERIFY(sepia && sepia != plain);
        QVERIFY(saveForOrderIsSepia(sepia->image()));
    }
};

ZELK_TEST_MAIN(TestBestShowSaveForOrder)
#include "tst_bestshowsavefororder.moc"
