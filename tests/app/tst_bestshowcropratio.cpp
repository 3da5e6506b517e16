// A print of the standard prints opened in the photo show with a double
// click, as a user crops it: "Zuschnitt", a ratio, a frame drawn with the
// mouse, "Zuschneiden". The frame starts where the button went down (the
// first move is reported a few pixels on), keeps the chosen ratio however
// far the mouse goes across or down, and the cut picture has that ratio.
// With ZELK_SCREENSHOTS set, the drawn frame is saved there.
#include "AppTestSupport.h"
#include "BestShowWindowSupport.h"
#include "ZelkScriptedRequester.h"
#include "ZelkTest.h"
#include "ZelkTestShots.h"
#include "ZelkTestWidgets.h"

#include "ETApplicationController.h"
#include "ETBestShowController.h"
#include "ETImageLabelCutout.h"
#include "ETOrderGroup.h"
#include "ETOrderListView.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QMainWindow>
#include <QMessageBox>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QToolButton>
#include <QUrl>

#include <algorithm>

namespace {

// A mouse event on the picture display, the left button held from the press on.
void cropRatioMouse(QWidget* label, QEvent::Type type, const QPoint& at)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(at), QPointF(label->mapToGlobal(at)), button, held, Qt::NoModifier);
    QApplication::sendEvent(label, &event);
}

} // namespace

class TestBestShowCropRatio : public QObject
{
    Q_OBJECT

    QMainWindow* m_window = nullptr;

private slots:
    void initTestCase()
    {
        m_window = AppTest::startDemoWindow();
        QVERIFY(m_window);
        const QString pictures = AppTest::writeHolidayPhotos();
        QVERIFY(!pictures.isEmpty());
        // Standard prints, the mode's dialog answered with the classic choice.
        ZelkScriptedRequester scripted;
        scripted.setOnDialog([](QDialog* dialog) {
            if (auto* classic = ZelkTest::buttonWithText<QRadioButton>(dialog, QStringLiteral("Die klassische Bildauswahl")))
                QTest::mouseClick(classic, Qt::LeftButton);
        });
        scripted << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("Ok"));
        QVERIFY(AppTest::showStartTab(2, 0));
        QVERIFY(AppTest::clickShownTile(QStringLiteral("foto: normal")));
        QCOMPARE(ETApplicationController::instance()->currentModeID(), ProgramModeFoto);
        auto* grid = m_window->findChild<ETOrderListView*>(QStringLiteral("fotomodeLines"));
        QVERIFY(grid);
        QMimeData photo;
        photo.setUrls({QUrl::fromLocalFile(pictures + QStringLiteral("/urlaub0.jpg"))});
        QVERIFY(ZelkTest::dropOnto(grid->viewport(), grid->viewport()->rect().center(), &photo));
        QCoreApplication::processEvents();
        QCOMPARE(grid->model()->rowCount(), 1);
    }

    void cleanupTestCase()
    {
        ETOrderGroup::instance()->removeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void aDrawnFrameKeepsTheRatio_data()
    {
        QTest::addColumn<QString>("ratio");
        QTest::addColumn<QPoint>("drag");
        QTest::addColumn<double>("expected");
        // Far across, little down: a landscape frame, its height following.
        QTest::newRow("2:3 across") << QStringLiteral("2:3") << QPoint(250, 100) << 1.5;
        // Up and to the left, further up than across: an upright frame.
        QTest::newRow("2:3 up left") << QStringLiteral("2:3") << QPoint(-90, -240) << 2.0 / 3.0;
        QTest::newRow("3:4 across") << QStringLiteral("3:4") << QPoint(240, 40) << 4.0 / 3.0;
    }
    void aDrawnFrameKeepsTheRatio()
    {
        QFETCH(QString, ratio);
        QFETCH(QPoint, drag);
        QFETCH(double, expected);
        ETBestShowController* viewer = ETBestShowController::instance();
        BestShowWindowAnswers answers;
        // Leaving the cut picture: not kept.
        answers << ZelkScriptedRequester::Answer::button(QMessageBox::No);
        QPoint pressed;
        QRect frame;
        QSize cut;
        bool sessionEnded = false;
        answers.session = [&](QDialog* window) {
            QVERIFY(QTest::qWaitForWindowExposed(window));
            window->setGeometry(window->screen()->availableGeometry());
            QCoreApplication::processEvents();
            QTest::mouseClick(ZelkTest::buttonWithText<QPushButton>(window, QStringLiteral("Zuschnitt")), Qt::LeftButton);
            auto* button = ZelkTest::buttonWithText<QRadioButton>(window, ratio);
            QVERIFY(button);
            QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(8, button->height() / 2));
            auto* label = window->findChild<ETImageLabelCutout*>(QStringLiteral("bestshowPicture"));
            QVERIFY(label);
            const QRect shown = label->imageRect();
            QVERIFY(shown.width() > 400 && shown.height() > 300);
            pressed = drag.x() > 0 ? shown.topLeft() + QPoint(40, 40) : shown.bottomRight() - QPoint(40, 40);
            cropRatioMouse(label, QEvent::MouseButtonPress, pressed);
            // The first move is reported a few pixels from the press.
            const QPoint firstMove = pressed + QPoint(drag.x() > 0 ? 4 : -4, drag.y() > 0 ? 3 : -3);
            cropRatioMouse(label, QEvent::MouseMove, firstMove);
            cropRatioMouse(label, QEvent::MouseMove, pressed + drag / 2);
            cropRatioMouse(label, QEvent::MouseMove, pressed + drag);
            cropRatioMouse(label, QEvent::MouseButtonRelease, pressed + drag);
            frame = label->cutout();
            ZelkTest::shot(window, QStringLiteral("bestshow-crop-ratio-%1").arg(QString::fromLatin1(QTest::currentDataTag())));
            QTest::mouseClick(ZelkTest::buttonWithText<QPushButton>(window, QStringLiteral("Zuschneiden")), Qt::LeftButton);
            cut = viewer->displayedImage().size();
            QTest::mouseClick(window->findChild<QToolButton*>(QStringLiteral("bestshowExit")), Qt::LeftButton);
            sessionEnded = true;
        };
        auto* grid = m_window->findChild<ETOrderListView*>(QStringLiteral("fotomodeLines"));
        const QModelIndex line = grid->model()->index(0, 0);
        const QPoint onLine = grid->visualRect(line).center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, onLine);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, onLine);
        QVERIFY(answers.viewerRan);
        QVERIFY(sessionEnded);
        QVERIFY2(answers.errors().isEmpty(), qPrintable(answers.errors().join(QLatin1Char('\n'))));

        // The frame begins where the button went down.
        QCOMPARE(frame.topLeft(), pressed);
        // Both corners are pixels of the frame, whichever way it was drawn.
        const QRect drawn(QPoint(std::min(frame.left(), frame.right()), std::min(frame.top(), frame.bottom())),
                          QPoint(std::max(frame.left(), frame.right()), std::max(frame.top(), frame.bottom())));
        const double drawnRatio = double(drawn.width()) / drawn.height();
        QVERIFY2(qAbs(drawnRatio - expected) < 0.02,
                 qPrintable(QStringLiteral("frame %1x%2").arg(drawn.width()).arg(drawn.height())));
        // The longer side follows the mouse.
        QCOMPARE(std::max(drawn.width(), drawn.height()), std::max(qAbs(drag.x()), qAbs(drag.y())) + 1);
        QVERIFY(cut.isValid());
        const double cutRatio = double(cut.width()) / cut.height();
        QVERIFY2(qAbs(cutRatio - expected) < 0.02, qPrintable(QStringLiteral("cut %1x%2").arg(cut.width()).arg(cut.height())));
    }
};

ZELK_TEST_MAIN(TestBestShowCropRatio)
#include "tst_bestshowcropratio.moc"
