// The prints mode's picture-selection assistant on a folder where some
// files are damaged (a picture cut off on the way, bytes that are no
// picture): the prints mode's dialog starts the assistant, the user marks
// every picture of the folder and adds them to the selection. The dialog
// counts only the pictures that can be printed, "Auswahl starten" tells
// which damaged pictures were left out, and no print of a damaged file goes
// into the order.
#include "AppTestSupport.h"
#include "ZelkPhotoGenerator.h"
#include "ZelkScriptedRequester.h"
#include "ZelkTest.h"
#include "ZelkTestWidgets.h"

#include "ETApplicationController.h"
#include "ETAutoBookDialog.h"
#include "ETAutoBookDialogTabImages.h"
#include "ETConfigEditor.h"
#include "ETImage.h"
#include "ETImageListModel.h"
#include "ETImageListModelClustered.h"
#include "ETImageListView.h"
#include "ETLeftSideController.h"
#include "ETOrderGroup.h"
#include "ETOrderItem.h"
#include "ETOrderListModel.h"
#include "ETOrderListView.h"
#include "ETProgramMode.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QRadioButton>

class TestPrintsAssistantDamaged : public QObject
{
    Q_OBJECT

    QMainWindow* m_window = nullptr;
    QString m_pictures;

private slots:
    void initTestCase()
    {
        m_window = AppTest::startPrintsEdition();
        QVERIFY(m_window);
        m_pictures = ZelkTest::makeTempDir(QStringLiteral("pictures"));
        for (int i = 0; i < 5; ++i)
            QVERIFY(ZelkPhotoGenerator::write(m_pictures, QStringLiteral("urlaub%1.jpg").arg(i),
                                              ZelkPhotoGenerator::colourfulLandscape(QSize(600, 400)),
                                              QDateTime(QDate(2008, 7, 5 + i), QTime(16, 40))));
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        QVERIFY(buffer.open(QIODevice::WriteOnly));
        QVERIFY(ZelkPhotoGenerator::colourfulLandscape(QSize(600, 400)).save(&buffer, "JPG"));
        QByteArray noise(4096, '\0');
        for (int i = 0; i < noise.size(); ++i)
            noise[i] = char((i * 7919 + 13) % 251);
        const QList<QPair<QString, QByteArray>> damaged {{QStringLiteral("IMG_cut.jpg"), jpeg.left(jpeg.size() / 2)},
                                                         {QStringLiteral("IMG_noise.jpg"), noise}};
        for (const auto& [name, content] : damaged) {
            QFile out(m_pictures + QLatin1Char('/') + name);
            QVERIFY(out.open(QIODevice::WriteOnly));
            QCOMPARE(out.write(content), content.size());
        }
        // The browser shows the folder; the assistant's source starts there.
        ETLeftSideController::instance()->loadDirectory(m_pictures);
        if (ETImageListModel* model = ETLeftSideController::instance()->directoryModel())
            model->loadDirectoryImmediately(m_pictures);
        ETConfigEditor::instance()->setShowFotoModeEnterDialog(true);
    }

    void cleanupTestCase()
    {
        ETOrderGroup::instance()->removeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void damagedPicturesAreNotCountedNorPrinted()
    {
        ZelkScriptedRequester scripted;
        QString description;
        int pool = -1;
        scripted.setOnDialog([&](QDialog* window) {
            const QString assistantText = QStringLiteral("ZELK Bildauswahl-Assistent");
            if (auto* choice = ZelkTest::buttonWithText<QRadioButton>(window, assistantText)) {
                QTest::mouseClick(choice, Qt::LeftButton);
                return;
            }
            auto* dialog = qobject_cast<ETAutoBookDialog*>(window);
            QVERIFY(dialog);
            dialog->show();
            QVERIFY(QTest::qWaitForWindowExposed(dialog));
            ETAutoBookDialogTabImages* images = dialog->imagesTab();
            // Every picture of the folder marked and added to the selection.
            ETImageListView* source = images->sourceView();
            // The folder chosen in the dialog's folder tree.
            images->sourceModel()->loadDirectoryImmediately(m_pictures);
            QVERIFY(images->sourceModel()->rowCount() >= 6);
            source->setFocus();
            QTest::keyClick(source, Qt::Key_A, Qt::ControlModifier);
            QCOMPARE(source->selectedImages().size(), images->sourceModel()->rowCount());
            emit source->addSelectedImages();
            pool = images->poolModel()->rowCount();
            QCoreApplication::processEvents();
            description = images->descriptionLabel()->text();
        });
        // The prints dialog (the assistant chosen), the assistant, what it
        // tells of the damaged pictures.
        scripted << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("Ok"))
                 << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("Auswahl starten"))
                 << ZelkScriptedRequester::Answer::button(QMessageBox::Ok);
        ETProgramMode* home = ETApplicationController::instance()->programMode(ProgramModeStartPage);
        if (home->modeButton())
            QTest::mouseClick(home->modeButton(), Qt::LeftButton);
        QVERIFY(AppTest::clickStartButton(QStringLiteral("premiumfoto: normal")));
        QCOMPARE(ETApplicationController::instance()->currentModeID(), ProgramModeFoto);
        QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        // The cut-off picture is among them (a file no loader reads may be
        // left out of the folder's list already).
        QVERIFY(pool >= 6);
        // Five of the seven files can be printed.
        QVERIFY2(description.contains(QStringLiteral(" von 5 Bildern")), qPrintable(description));
        QCOMPARE(scripted.count(), 3);
        const ZelkScriptedRequester::Request told = scripted.requests().at(2);
        QCOMPARE(told.title, QStringLiteral("Hinweis"));
        QVERIFY2(told.text.contains(QStringLiteral("<li>IMG_cut.jpg</li>")), qPrintable(told.text));
        QVERIFY2(!told.text.contains(QStringLiteral("urlaub")), qPrintable(told.text));
        auto* grid = m_window->findChild<ETOrderListView*>(QStringLiteral("fotomodeLines"));
        auto* lines = grid ? qobject_cast<ETOrderListModel*>(grid->model()) : nullptr;
        QVERIFY(lines);
        QVERIFY(lines->rowCount() > 0);
        for (int row = 0; row < lines->rowCount(); ++row) {
            ETOrderItem* line = lines->orderItem(lines->index(row, 0));
            QVERIFY(line);
            auto* picture = qobject_cast<ETImage*>(line->orderableItem());
            QVERIFY(picture);
            QVERIFY2(picture->fileInfo().fileName().startsWith(QLatin1String("urlaub")),
                     qPrintable(picture->fileInfo().fileName()));
        }
    }
};

ZELK_TEST_MAIN(TestPrintsAssistantDamaged)
#include "tst_printsassistantdamaged.moc"
