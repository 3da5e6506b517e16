// The start-up question "Wollen Sie … aktualisieren?" as the user meets it
// over the main window: pointing at the blue "?" of its head bar changes
// the button's picture but not the dialog's layout (the check box keeps its
// whole text), and clicking it opens the program's help, as the head line's
// help does.
#include "AppTestSupport.h"
#include "ZelkTest.h"

#include "../config/PreferenceTestSupport.h"
#include "ETDialogHeader.h"
#include "ETPlatformIndependent.h"
#include "ETProgramUpdateController.h"
#include "ETProgramUpdateDialog.h"
#include "ETPushButton.h"

#include <QCheckBox>
#include <QDate>
#include <QEnterEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QTimer>
#include <QUrl>

class TestUpdateQuestionHelp : public QObject
{
    Q_OBJECT

    QList<QUrl> m_opened;

private slots:
    void initTestCase()
    {
        PreferenceTestSupport::put(QStringLiteral("showTipOfTheDay"), QStringLiteral("0"));
        QVERIFY(!AppTest::setUpDemoResources().isEmpty());
        ETPlatformIndependent::setUrlOpener([this](const QUrl& url) {
            m_opened << url;
            return true;
        });
        QStringList errors;
        QVERIFY2(AppTest::startMainWindow(&errors), qPrintable(errors.join(QLatin1Char('\n'))));
    }

    void cleanupTestCase() { ETPlatformIndependent::setUrlOpener({}); }

    void helpButtonOpensTheHelpAndKeepsTheLayout()
    {
        // The question comes when the last update is long past.
        ETConfigGeneral::instance()->setShowWarningLastUpdate(true);
        ETConfigGeneral::instance()->setDateOfLastUpdate(QDate::currentDate().addDays(-60));
        QString failure = QStringLiteral("no update question");
        QRect boxBefore;
        QRect boxHovered;
        int boxWanted = 0;
        QTimer::singleShot(0, [&] {
            auto* question = qobject_cast<ETProgramUpdateDialog*>(QApplication::activeModalWidget());
            if (!question)
                return;
            failure.clear();
            (void)QTest::qWaitForWindowExposed(question);
            QTest::qWait(100);
            auto* header = question->findChild<ETDialogHeader*>();
            auto* help = header ? header->findChild<ETPushButton*>() : nullptr;
            if (!help) {
                failure = QStringLiteral("no \"?\" in the head bar");
                question->reject();
                return;
            }
            QCheckBox* box = question->automaticCheckBox();
            boxBefore = box->geometry();
            boxWanted = box->sizeHint().width();
            ZelkTest::shot(question, QStringLiteral("update-question"));
            QTest::mouseMove(help, help->rect().center());
            // Without a window system the move brings no enter event.
            if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
                const QPointF centre = help->rect().center();
                QEnterEvent enter(centre, centre, help->mapToGlobal(centre));
                QCoreApplication::sendEvent(help, &enter);
            }
            help->repaint();
            QTest::qWait(300);
            boxHovered = box->geometry();
            ZelkTest::shot(question, QStringLiteral("update-question-help-hovered"));
            QTest::mouseClick(help, Qt::LeftButton, {}, help->rect().center());
            QTest::mouseClick(question->laterButton(), Qt::LeftButton);
        });
        ETProgramUpdateController::instance()->autoUpdate();
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        QVERIFY2(boxBefore.width() >= boxWanted, qPrintable(QStringLiteral("%1 < %2").arg(boxBefore.width()).arg(boxWanted)));
        QCOMPARE(boxHovered, boxBefore);
        QCOMPARE(m_opened.size(), 1);
        QVERIFY2(m_opened.constFirst().toLocalFile().endsWith(QStringLiteral("help/hilfe_und_tour/index.html")),
                 qPrintable(m_opened.constFirst().toString()));
    }
};

ZELK_TEST_MAIN(TestUpdateQuestionHelp)
#include "tst_updatequestionhelp.moc"
