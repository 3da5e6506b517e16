// The book assistant's information page in the main window: ticking "In
// Zukunft diese Information nicht mehr anzeigen." keeps the choice for the
// program's next runs (the editor's preferences read again at a start), so
// the next assistant opens without the page; before, the choice was lost
// when the program ended.
#include "AppTestSupport.h"
#include "DemoResources.h"
#include "ZelkPhotoGenerator.h"
#include "ZelkScriptedRequester.h"
#include "ZelkTest.h"

#include "ETAppearanceConfig.h"
#include "ETAutoBookDialog.h"
#include "ETConfigEditor.h"
#include "ETKeyAccountTexts.h"
#include "ETProgramStartHandler.h"

#include <QCheckBox>
#include <QDialog>

namespace {

// Opens the assistant from the menu "Fenster" of the open book; the scripted
// requester answers it, after act had the dialog. False when no assistant
// dialog came.
bool assistantHelpPageRun(ZelkScriptedRequester& scripted, const std::function<void(ETAutoBookDialog*)>& act)
{
    bool came = false;
    scripted.setOnDialog([&](QDialog* window) {
        if (auto* dialog = qobject_cast<ETAutoBookDialog*>(window)) {
            came = true;
            act(dialog);
        }
    });
    const bool chosen = AppTest::chooseMenuEntry(QStringLiteral("Fenster"),
                                                 ETKeyAccountTexts::instance()->text(4) + QStringLiteral("..."));
    scripted.setOnDialog({});
    return chosen && came;
}

} // namespace

class TestAssistantHelpPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(!DemoResources::useCopy().isEmpty());
        ETAppearanceConfig::instance()->load();
        const QString folder = ZelkTest::makeTempDir(QStringLiteral("pictures"));
        QStringList pictures;
        for (int k = 0; k < 3; ++k) {
            ETImage* picture = ZelkPhotoGenerator::write(
                folder, QStringLiteral("bild_%1.jpg").arg(k),
                ZelkPhotoGenerator::solid(QSize(800, 600), QColor::fromHsv(90 * k, 160, 230)),
                QDateTime(QDate(2014, 5, 1), QTime(10, k)));
            QVERIFY(picture);
        }
        ETProgramStartHandler::instance()->handleArguments({folder});
        // A new product does not start the assistant by itself: the menu does.
        ETConfigEditor::instance()->setEnableAssistant(false);
        ETConfigEditor::instance()->setAutoBookWizardStartOnHelp(true);
        QStringList errors;
        QVERIFY2(AppTest::startMainWindow(&errors), qPrintable(errors.join(QLatin1Char('\n'))));
        QVERIFY(AppTest::startProduct(QStringLiteral("BKQ6")));
    }

    void theTickedChoiceOutlivesTheRun()
    {
        {
            ZelkScriptedRequester scripted;
            scripted << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("Assistent nicht verwenden"));
            bool ticked = false;
            QVERIFY(assistantHelpPageRun(scripted, [&ticked](ETAutoBookDialog* dialog) {
                QVERIFY(dialog->helpPage());
                auto* box = dialog->findChild<QCheckBox*>(QStringLiteral("startonhelp"));
                QVERIFY(box);
                QCOMPARE(box->text(), QStringLiteral("In Zukunft diese Information nicht mehr anzeigen."));
                QVERIFY(!box->isChecked());
                // The dialog opens on its information page.
                dialog->show();
                QCoreApplication::processEvents();
                QVERIFY(box->isVisible());
                AppTest::shot(dialog, QStringLiteral("assistanthelppage"));
                QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(6, box->height() / 2));
                ticked = box->isChecked();
            }));
            QVERIFY(ticked);
            QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        }
        // The next run of the program reads its preferences at the start.
        ETConfigEditor::instance()->setAutoBookWizardStartOnHelp(true);
        ETConfigEditor::instance()->load();
        QVERIFY(!ETConfigEditor::instance()->autoBookWizardStartOnHelp());

        ZelkScriptedRequester scripted;
        scripted << ZelkScriptedRequester::Answer::escapeKey();
        bool withPage = true;
        QVERIFY(assistantHelpPageRun(scripted, [&withPage](ETAutoBookDialog* dialog) {
            withPage = dialog->helpPage() != nullptr;
        }));
        QVERIFY(!withPage);
    }
};

ZELK_TEST_MAIN(TestAssistantHelpPage)
#include "tst_assistanthelppage.moc"
