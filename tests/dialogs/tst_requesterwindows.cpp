// The few tests that drive the real windows of the requester's default
// answer source: a timer finds the modal window and answers it, and a second
// timer closes it after a while, so that nothing can block the test.
#include "ETPlatformIndependent.h"
#include "ETProgressDialogController.h"
#include "ETRequesterController.h"
#include "ZelkTest.h"

#include <QElapsedTimer>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <functional>
#include <memory>

class TestRequesterWindows : public QObject
{
    Q_OBJECT

    // Runs the action on the next modal window that appears; closes any
    // modal window still open after five seconds.
    void whenModal(std::function<void(QWidget*)> action)
    {
        auto* poll = new QTimer(this);
        auto started = std::make_shared<QElapsedTimer>();
        started->start();
        connect(poll, &QTimer::timeout, poll, [poll, started, action] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal)
                action(modal);
            else if (started->elapsed() < 5000)
                return;
            else
                qWarning("no modal window appeared");
            poll->stop();
        });
        auto* guard = new QTimer(this);
        guard->setSingleShot(true);
        connect(guard, &QTimer::timeout, guard, [] {
            while (QWidget* modal = QApplication::activeModalWidget())
                modal->close();
        });
        poll->start(20);
        guard->start(8000);
    }

private slots:
    void cleanup() { qDeleteAll(findChildren<QTimer*>()); }

    void initTestCase()
    {
        QVERIFY(ETPlatformIndependent::setResourceDir(ZelkTest::sourceResourcesDir()));
        QVERIFY(ETPlatformIndependent::setWriteableResourceDir(ZelkTest::makeTempDir(QStringLiteral("writeable"))));
    }

    // Return answers a question with its default button: the one that keeps
    // what the user has.
    void questionBoxAnsweredWithReturn_data()
    {
        QTest::addColumn<bool>("restore");
        QTest::addColumn<bool>("answer");
        QTest::newRow("the saved cart: restored") << true << true;
        QTest::newRow("a product of the cart: kept") << false << false;
    }
    void questionBoxAnsweredWithReturn()
    {
        QFETCH(bool, restore);
        QFETCH(bool, answer);
        QString title;
        whenModal([&title](QWidget* modal) {
            title = modal->windowTitle();
            QTest::keyClick(modal, Qt::Key_Return);
        });
        ETRequesterController* requester = ETRequesterController::instance();
        QCOMPARE(restore ? requester->askRestoreCart() : requester->askRemoveProductFromOrder(), answer);
        QCOMPARE(title, QStringLiteral("Achtung"));
    }

    void decisionDialogAnswered()
    {
        whenModal([](QWidget* modal) {
            for (QPushButton* button : modal->findChildren<QPushButton*>()) {
                if (button->text() == QLatin1String("Nein"))
                    button->click();
            }
        });
        QCOMPARE(ETRequesterController::instance()->askDecision(QStringLiteral("?"), nullptr, nullptr).answer, 2);
    }

    void saveChooserAddsTheSuffixItself()
    {
        const QString folder = ZelkTest::makeTempDir(QStringLiteral("save"));
        ETRequesterController::setWriteTest([](const QFileInfo&) { return true; });
        whenModal([](QWidget* modal) {
            auto* chooser = qobject_cast<QFileDialog*>(modal);
            if (!chooser)
                return;
            chooser->selectFile(QStringLiteral("album"));
            QMetaObject::invokeMethod(chooser, "accept");
        });
        const QString chosen
            = ETRequesterController::instance()->getSaveFileName(QString(), QStringLiteral("Speichern"),
                                                                 folder + QStringLiteral("/*.qpt"));
        ETRequesterController::setWriteTest({});
        QCOMPARE(chosen, folder + QStringLiteral("/album.qpt"));
    }

    void progressCancelButton()
    {
        ETProgressDialogController progress;
        progress.start(QStringLiteral("Suchen"), 10, 1);
        QVERIFY(!progress.wasCanceled());
        const QList<QPushButton*> buttons = progress.dialog()->findChildren<QPushButton*>();
        QCOMPARE(buttons.size(), 1);
        buttons.first()->click();
        QVERIFY(progress.wasCanceled());
        // The controller keeps the window until its owner finishes it.
        QVERIFY(progress.dialog());
        QVERIFY(progress.wasCanceled());
        progress.finish(0);
        QVERIFY(!progress.dialog());
    }
};

ZELK_TEST_MAIN(TestRequesterWindows)
#include "tst_requesterwindows.moc"
