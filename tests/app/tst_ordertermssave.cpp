// "AGB Speichern" on the terms page of the order wizard, as a user meets
// it: the save chooser speaks German as the program's other save choosers
// do and opens in the folder used last with no name typed (the folder's
// own name was offered as the file's); a disk that takes no more bytes
// tells the user and leaves no file behind (an empty file was left without
// a word); saved again with room, the terms are there.
#include "OrderEndToEndSupport.h"
#include "OrderWizardTestDriver.h"
#include "ZelkScriptedRequester.h"
#include "ZelkFileSizeLimit.h"
#include "ZelkTest.h"
#include "ZelkTestLab.h"
#include "ZelkTestWidgets.h"

#include "DemoResources.h"
#include "ETAppearanceConfig.h"
#include "ETConfigGeneral.h"
#include "ETRoot.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QTimer>
#include <QToolButton>


class TestOrderTermsSave : public QObject
{
    Q_OBJECT

    ZelkTestLab m_labs;
    QStringList m_pictures;

private slots:
    void initTestCase()
    {
        // The program's translations, as its start installs them.
        ETRoot::setProgramTranslationsDir(QCoreApplication::applicationDirPath() + QStringLiteral("/international"));
        ETRoot::installTranslators(QString());
        QStringList errors;
        m_pictures = OrderEndToEnd::startLabAndProgram(m_labs, &errors);
        QVERIFY2(!m_pictures.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
    }

    void termsSavedOntoAFullDiskSaySoAndLeaveNoFile()
    {
        QVERIFY(OrderEndToEnd::bookIntoCart(m_pictures));
        const QString folder = ZelkTest::makeTempDir(QStringLiteral("agb"));
        ETConfigGeneral::instance()->setLastDataDirectory(folder);
        const QString target = folder + QStringLiteral("/agb.html");

        QList<ZelkScriptedRequester::Request> full;
        QList<ZelkScriptedRequester::Request> roomy;
        QStringList leftAfterFull {QStringLiteral("not asked")};
        bool met = false;
        QStringList log;
        // The limit holds for the whole process: the order's preparation,
        // which runs beside the wizard's pages, may fail to write while it
        // lasts and say so when the wizard ends; that message is answered.
        ZelkScriptedRequester scripted;
        scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Ok);
        OrderEndToEnd::runCartWizard(
            OrderWizardTest::Customer(), 120000,
            [&](ETOrderWizard* wizard, const QString& page) {
                if (page != QLatin1String("AGB") || met)
                    return;
                met = true;
                auto* save = ZelkTest::buttonWithText<QToolButton>(wizard->currentScreen()->widget(),
                                                                   QStringLiteral("AGB Speichern"));
                if (save) {
                    {
                        ZelkScriptedRequester onFullDisk;
                        onFullDisk << ZelkScriptedRequester::Answer::file(target)
                                   << ZelkScriptedRequester::Answer::button(QMessageBox::Ok);
                        const ZelkFileSizeLimit noRoom(0);
                        QTest::mouseClick(save, Qt::LeftButton);
                        full = onFullDisk.requests();
                    }
                    leftAfterFull = QDir(folder).entryList(QDir::Files | QDir::Hidden);
                    ZelkScriptedRequester withRoom;
                    withRoom << ZelkScriptedRequester::Answer::file(target);
                    QTest::mouseClick(save, Qt::LeftButton);
                    roomy = withRoom.requests();
                }
                // The order goes no further.
                QTimer::singleShot(0, wizard, [wizard] { wizard->reject(); });
            },
            &log);
        QVERIFY2(met, qPrintable(log.join(QLatin1Char('\n'))));

        // The chooser: German, in the folder used last, no name typed.
        QCOMPARE(full.size(), 2);
        QCOMPARE(full.at(0).kind, ZelkScriptedRequester::Request::SaveFile);
        QCOMPARE(full.at(0).title, QStringLiteral("Speichern unter"));
        QCOMPARE(full.at(0).filter, QStringLiteral("HTML-Dateien (*.htm *.html);;Alle Dateien (*)"));
        QCOMPARE(QDir(full.at(0).directory).absolutePath(), QDir(folder).absolutePath());
        QVERIFY2(full.at(0).selectedFile.isEmpty(), qPrintable(full.at(0).selectedFile));
        // The full disk is told, and nothing is left there.
        QCOMPARE(full.at(1).title, QStringLiteral("Fehler beim Speichern der Datei"));
        QCOMPARE(full.at(1).icon, QMessageBox::Warning);
        QVERIFY2(full.at(1).text.contains(QStringLiteral("agb.html")), qPrintable(full.at(1).text));
        QCOMPARE(leftAfterFull, QStringList());
        // With room the terms are written.
        QCOMPARE(roomy.size(), 1);
        QVERIFY(ZelkTest::readFile(target).contains("Geltungsbereich"));
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList({QStringLiteral("agb.html")}));
    }
};

ZELK_TEST_MAIN(TestOrderTermsSave)
#include "tst_ordertermssave.moc"
