// The book assistant's question about a picture edited with a photo editor,
// as a user meets it in the program's main window on a copy of the demo
// resources: the program started with twelve pictures, one of them saved
// by a photo editor; a new photo book, the assistant from the menu
// "Fenster" and "Fotobuch erstellen". Before that picture goes into the
// book the question "Frage" shows it beside the whole question, ending in
// "Möchten Sie die automatische Bildkorrektur ausschalten?", which nothing
// cuts off; "Ja" switches the correction off for that picture. Screenshots
// of the question are kept when ZELK_SCREENSHOTS names a folder.
#include "AppTestSupport.h"
#include "DemoResources.h"
#include "ZelkPhotoGenerator.h"
#include "ZelkScriptedRequester.h"
#include "ZelkTest.h"

#include "ETAppearanceConfig.h"
#include "ETApplicationController.h"
#include "ETConfigEditor.h"
#include "ETImage.h"
#include "ETItemRegistry.h"
#include "ETKeyAccountTexts.h"
#include "ETProgramStartHandler.h"

#include <QBuffer>
#include <QDateTime>
#include <QDialog>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>

namespace {

// The question's last sentence, which the user must be able to read.
const QString assistantEditedQuestionEnd = QStringLiteral("Möchten Sie die automatische Bildkorrektur ausschalten?");

// A JPEG file of the picture whose EXIF block names a photo editor as the
// software that saved it; the picture of the file, null on failure.
ETImage* assistantEditedWrite(const QString& folder, const QString& name, const QImage& picture, const QDateTime& when)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "JPG", 95);
    JpegBuilder::Tiff tiff(false);
    const int exif = tiff.addIfd();
    tiff.addSubIfd(0, 0x8769, exif);
    tiff.addAscii(0, 0x0131, "Adobe Photoshop CS5 Windows");
    tiff.addAscii(exif, 0x9003, ZelkPhotoGenerator::exifDate(when));
    const QString path = folder + QLatin1Char('/') + name;
    if (!ZelkTest::writeFile(path, bytes.left(2) + JpegBuilder::Jpeg().exif(tiff.build()).bytes() + bytes.mid(2)))
        return nullptr;
    return ETItemRegistry::instance()->imageForFile(QFileInfo(path));
}

// What the question showed, looked at while it was open.
struct AssistantEditedSeen
{
    QString question;
    bool questionWhole = false;
    QString detail;
    bool picture = false;
    QSize size;
};

void assistantEditedLookAt(QDialog* dialog, AssistantEditedSeen* seen)
{
    dialog->show();
    if (!QTest::qWaitForWindowExposed(dialog))
        return;
    QCoreApplication::processEvents();
    seen->size = dialog->size();
    for (QLabel* label : dialog->findChildren<QLabel*>()) {
        if (!label->pixmap().isNull())
            seen->picture = true;
        if (!label->text().endsWith(assistantEditedQuestionEnd))
            continue;
        seen->question = label->text();
        // Every line the text takes at the label's width fits in the label,
        // and the label lies inside the window.
        const int needed = label->heightForWidth(label->width());
        const QRect inWindow(label->mapTo(dialog, QPoint(0, 0)), label->size());
        seen->questionWhole = label->isVisible() && label->height() >= needed && dialog->rect().contains(inWindow);
        seen->detail = QStringLiteral("label %1x%2 needs height %3 at %4 in window %5x%6")
                           .arg(label->width())
                           .arg(label->height())
                           .arg(needed)
                           .arg(inWindow.y())
                           .arg(dialog->width())
                           .arg(dialog->height());
    }
    AppTest::shot(dialog, QStringLiteral("assistant-edited-picture-question"));
}

} // namespace

class TestAssistantEditedPicture : public QObject
{
    Q_OBJECT

    ETImage* m_edited = nullptr;

private slots:
    void initTestCase()
    {
        QVERIFY(!DemoResources::useCopy().isEmpty());
        ETAppearanceConfig::instance()->load();
        const QString folder = ZelkTest::makeTempDir(QStringLiteral("pictures"));
        QStringList pictures;
        for (int i = 0; i < 12; ++i) {
            const QDateTime when(QDate(2012, 5, 1 + i / 4), QTime(10, i));
            const QString name = QStringLiteral("ausflug_%1.jpg").arg(i, 2, 10, QLatin1Char('0'));
            const QColor colour = QColor::fromHsv(i * 29, 150, 220);
            const QImage plain = ZelkPhotoGenerator::solid(ZelkPhotoGenerator::Landscape, colour);
            ETImage* image = i == 5 ? assistantEditedWrite(folder, name, ZelkPhotoGenerator::colourfulLandscape(), when)
                                    : ZelkPhotoGenerator::write(folder, name, plain, when);
            QVERIFY(image);
            pictures << image->absoluteFilePath();
            if (i == 5)
                m_edited = image;
        }
        QVERIFY(m_edited->isEditedByPhotoEditor());
        QVERIFY(m_edited->useABK());
        ETProgramStartHandler::instance()->handleArguments(pictures);
        // The menu starts the assistant; the question is asked (not answered
        // by a remembered choice).
        ETConfigEditor::instance()->setEnableAssistant(false);
        ETConfigEditor::instance()->setAutoBookWizardStartOnHelp(false);
        ETConfigEditor::instance()->setSwitchOfABKForPhotoShop(0);
        QStringList errors;
        QVERIFY2(AppTest::startMainWindow(&errors), qPrintable(errors.join(QLatin1Char('\n'))));
    }

    void questionShowsItsWholeText()
    {
        QVERIFY(AppTest::startProduct(QStringLiteral("BKQ6")));
        const QString entry = ETKeyAccountTexts::instance()->text(4) + QStringLiteral("...");
        AssistantEditedSeen seen;
        {
            ZelkScriptedRequester scripted;
            scripted.setOnDialog([&seen](QDialog* dialog) {
                if (dialog->windowTitle() == QStringLiteral("Frage"))
                    assistantEditedLookAt(dialog, &seen);
            });
            scripted << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("Fotobuch erstellen"))
                     << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("Ja"));
            QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Fenster"), entry));
            QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
            QCOMPARE(scripted.count(), 2);
            QCOMPARE(scripted.lastRequest().className, QStringLiteral("ETDecisionDialog"));
        }
        QVERIFY(seen.picture);
        QVERIFY(seen.question.startsWith(QStringLiteral("Dieses Bild wurde mit einem Bildbearbeitungsprogramm")));
        QVERIFY2(seen.questionWhole, qPrintable(seen.detail));
        // As wide as ever; taller only as the text needs.
        QCOMPARE(seen.size.width(), 500);
        QVERIFY(seen.size.height() >= 280);
        // "Ja": the picture goes into the book without the correction.
        QVERIFY(!m_edited->useABK());
    }
};

ZELK_TEST_MAIN(TestAssistantEditedPicture)
#include "tst_assistanteditedpicture.moc"
