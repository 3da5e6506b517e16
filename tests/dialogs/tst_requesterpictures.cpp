// The requester's dialogs with a picture of the edition: the seal of the
// quality questions and the picture of the editor's first steps show the
// shipped pictures, no empty place.
// With ZELK_SCREENSHOTS set, each dialog is saved there.
#include "ETPlatformIndependent.h"
#include "ETRequesterController.h"
#include "ZelkScriptedRequester.h"
#include "ZelkTest.h"
#include "ZelkTestShots.h"

#include <QDialog>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPixmap>

#include <functional>

// Each data row pairs a dialog with the picture it must show and the button text that answers it.
// A callback on the scripted requester collects the label pictures while the dialog exists, and
// the test then compares them with the file loaded directly from the resources.
class TestRequesterPictures : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(ETPlatformIndependent::setResourceDir(ZelkTest::sourceResourcesDir()));
        QVERIFY(ETPlatformIndependent::setWriteableResourceDir(ZelkTest::makeTempDir(QStringLiteral("writeable"))));
    }

    void dialogShowsItsPicture_data()
    {
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QString>("button");
        QTest::newRow("askSwitchToPremium") << "icons/quality/seal.png" << "Nein";
        QTest::newRow("askSwitchToStandard") << "icons/quality/seal.png" << "Premiumqualität";
        QTest::newRow("showFirstStepsDialog") << "icons/wizard/symb_d03_assi_info_02.png" << "Ok";
    }
    void dialogShowsItsPicture()
    {
        QFETCH(QString, picture);
        QFETCH(QString, button);
        const QImage shipped(ETPlatformIndependent::instance()->resourcePath(picture));
        QVERIFY2(!shipped.isNull(), qPrintable(picture));
        // Both sides must reach 64 pixels, so a 64x63 picture already fails here.
        QVERIFY(shipped.width() >= 64 && shipped.height() >= 64);

        ZelkScriptedRequester scripted;
        QList<QImage> shown;
        scripted.setOnDialog([&](QDialog* dialog) {
            for (QLabel* label : dialog->findChildren<QLabel*>()) {
                // Labels that carry only text have a null pixmap and must not count as pictures.
                if (!label->pixmap().isNull())
                    shown << label->pixmap().toImage();
            }
            const QString folder = ZelkTest::screenshotFolder();
            if (!folder.isEmpty()) {
                dialog->show();
                // A failing QVERIFY in this lambda records the failure but leaves only the lambda,
                // not the test function.
                QVERIFY(QTest::qWaitForWindowExposed(dialog));
                QVERIFY(dialog->grab().save(
                    QDir(folder).absoluteFilePath(QString::fromLatin1(QTest::currentDataTag()) + QStringLiteral(".png"))));
            }
        });
        scripted << ZelkScriptedRequester::Answer::buttonText(button);
        // The row name selects the call, so a new row needs its own branch, otherwise it opens the
        // first steps dialog.
        const QByteArray tag = QTest::currentDataTag();
        ETRequesterController* requester = ETRequesterController::instance();
        if (tag == "askSwitchToPremium")
            requester->askSwitchToPremium();
        else if (tag == "askSwitchToStandard")
            requester->askSwitchToStandard();
        else
            requester->showFirstStepsDialog();
        // Checked first so that a script problem is reported with its own messages.
        QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        // A mismatch returns here, which keeps first() below from running on an empty list.
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first().size(), shipped.size());
    }
};

ZELK_TEST_MAIN(TestRequesterPictures)
#include "tst_requesterpictures.moc"
