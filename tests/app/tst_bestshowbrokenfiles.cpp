// The photo show of the premium prints' dialog on a folder whose picture
// cannot be shown (an empty file, a text, random bytes, a picture cut off
// after its header, each named ".jpg"): the user is told that the file
// cannot be read, as when such a picture goes into an order, instead of
// looking at an empty grey area. Choosing an effect and cutting on it
// change nothing and do not fail.
// With ZELK_SCREENSHOTS set, the viewer on the file is saved there.
#include "AppTestSupport.h"
#include "BestShowWindowSupport.h"
#include "ZelkPhotoGenerator.h"
#include "ZelkScriptedRequester.h"
#include "ZelkTest.h"
#include "ZelkTestShots.h"
#include "ZelkTestWidgets.h"

#include "ETBestShowController.h"
#include "ETConfigEditor.h"
#include "ETImageListModel.h"
#include "ETLeftSideController.h"
#include "ETOrderGroup.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QImage>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

class TestBestShowBrokenFiles : public QObject
{
    Q_OBJECT

    QMainWindow* m_window = nullptr;

private slots:
    void initTestCase()
    {
        m_window = AppTest::startDemoWindow();
        QVERIFY(m_window);
    }

    void cleanupTestCase()
    {
        ETOrderGroup::instance()->removeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void anUnreadablePictureIsToldOf_data()
    {
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        QVERIFY(buffer.open(QIODevice::WriteOnly));
        QVERIFY(ZelkPhotoGenerator::colourfulLandscape(QSize(600, 400)).save(&buffer, "JPG"));
        QByteArray noise(4096, '\0');
        for (int i = 0; i < noise.size(); ++i)
            noise[i] = char((i * 7919 + 13) % 251);
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("text") << QByteArray("Einkaufsliste: Milch, Brot, Butter\n");
        QTest::newRow("noise") << noise;
        QTest::newRow("header only") << jpeg.left(300);
    }
    void anUnreadablePictureIsToldOf()
    {
        QFETCH(QByteArray, content);
        const QString folder = ZelkTest::makeTempDir(QStringLiteral("broken"));
        const QString file = folder + QStringLiteral("/IMG_0815.jpg");
        {
            QFile out(file);
            QVERIFY(out.open(QIODevice::WriteOnly));
            QCOMPARE(out.write(content), content.size());
        }
        ETLeftSideController::instance()->loadDirectory(folder);
        if (ETImageListModel* model = ETLeftSideController::instance()->directoryModel())
            model->loadDirectoryImmediately(folder);
        ETConfigEditor::instance()->setShowFotoModeEnterDialog(true);

        ETBestShowController* viewer = ETBestShowController::instance();
        BestShowWindowAnswers answers;
        // The prints mode's dialog (its photo show), then what the viewer
        // tells of the file.
        answers << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("Ok"))
                << ZelkScriptedRequester::Answer::button(QMessageBox::Ok);
        QString shownFile;
        int askedWhenShown = -1;
        bool changedAfterEditing = true;
        bool sessionEnded = false;
        answers.session = [&](QDialog* window) {
            QVERIFY(QTest::qWaitForWindowExposed(window));
            QTRY_VERIFY(answers.count() >= 2);
            askedWhenShown = answers.count();
            shownFile = viewer->currentImage() ? viewer->currentImage()->fileInfo().fileName() : QString();
            ZelkTest::shot(window, QStringLiteral("bestshow-broken-%1").arg(QString::fromLatin1(QTest::currentDataTag())));
            // An effect and a cut on nothing to show.
            QTest::mouseClick(ZelkTest::buttonWithText<QRadioButton>(window, QStringLiteral("Sepia-Effekt")),
                              Qt::LeftButton);
            QTest::mouseClick(ZelkTest::buttonWithText<QPushButton>(window, QStringLiteral("Zuschnitt")), Qt::LeftButton);
            QTest::mouseClick(ZelkTest::buttonWithText<QPushButton>(window, QStringLiteral("Zuschneiden")), Qt::LeftButton);
            changedAfterEditing = viewer->pictureChanged();
            QTest::mouseClick(window->findChild<QToolButton*>(QStringLiteral("bestshowExit")), Qt::LeftButton);
            sessionEnded = true;
        };
        QVERIFY(AppTest::showStartTab(2, 0));
        QVERIFY(AppTest::clickShownTile(QStringLiteral("premiumfoto: normal")));
        QVERIFY(answers.viewerRan);
        QVERIFY(sessionEnded);
        QCOMPARE(shownFile, QStringLiteral("IMG_0815.jpg"));
        QCOMPARE(askedWhenShown, 2);
        QVERIFY(!changedAfterEditing);
        QVERIFY2(answers.errors().isEmpty(), qPrintable(answers.errors().join(QLatin1Char('\n'))));
        const QList<ZelkScriptedRequester::Request> asked = answers.requests();
        QCOMPARE(asked.size(), 2);
        QCOMPARE(asked.at(1).title, QStringLiteral("Warnung"));
        QCOMPARE(asked.at(1).text, QStringLiteral("Die Datei %1 konnte nicht gelesen werden.\nWahrscheinlich ist die "
                                                  "Bildinformation defekt.")
                                       .arg(QDir::toNativeSeparators(file)));
    }
};

ZELK_TEST_MAIN(TestBestShowBrokenFiles)
#include "tst_bestshowbrokenfiles.moc"
