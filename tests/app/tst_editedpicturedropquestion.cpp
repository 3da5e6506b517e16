// A photo changed in an image editor dropped on a photo book asks "Frage":
// "…Möchten Sie die automatische Bildkorrektur ausschalten?". The question
// comes once the drop has been delivered, never inside it: while a drop is
// delivered the drag still holds the pointer, and a question opened there
// takes no mouse clicks. Here the question shows as a real window after the
// drop, "Ja" is clicked with the mouse, and the picture lies in its frame
// with the correction switched off, as the drop did before.
#include "AppTestSupport.h"
#include "DemoResources.h"
#include "ZelkPhotoGenerator.h"
#include "ZelkScriptedRequester.h"
#include "ZelkTest.h"
#include "ZelkTestShots.h"
#include "ZelkTestWidgets.h"

#include "../images/JpegBuilder.h"
#include "ETGraphicsBackground.h"
#include "ETGraphicsPagesView.h"
#include "ETImage.h"
#include "ETItemRegistry.h"
#include "ETPhotoFunController.h"
#include "ETPhotoFunDoublePage.h"
#include "ETPhotoFunImageAbstract.h"
#include "ETPhotoFunPage.h"
#include "ETRoot.h"

#include <QAbstractButton>
#include <QBuffer>
#include <QDialog>
#include <QFileInfo>
#include <QImage>
#include <QMainWindow>
#include <QMimeData>
#include <QPointer>
#include <QTimer>
#include <QUrl>

namespace {

// A JPEG file of a plain picture whose EXIF block names an image editor as
// the software that saved it (edited = true), or none; its path, empty on
// failure.
QString dropQuestionWrite(const QString& folder, const QString& name, const QColor& colour, bool edited)
{
    QImage picture(640, 480, QImage::Format_RGB32);
    picture.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "JPG", 95);
    if (edited) {
        JpegBuilder::Tiff tiff(false);
        tiff.addAscii(0, 0x0131, "Adobe Photoshop CS5 Windows");
        bytes = bytes.left(2) + JpegBuilder::Jpeg().exif(tiff.build()).bytes() + bytes.mid(2);
    }
    const QString path = folder + QLatin1Char('/') + name;
    return ZelkTest::writeFile(path, bytes) ? path : QString();
}

ETGraphicsPagesView* dropQuestionView()
{
    return ETRoot::mainWindow()->findChild<ETGraphicsPagesView*>(QStringLiteral("editorView"));
}

// The picture frames of the page.
ETPhotoFunAreaList dropQuestionFrames(ETPhotoFunPage* page)
{
    return page->areas().filterByType(IMAGEAREA);
}

// Shows each question as the real window and answers it as a user does:
// once it shows, the button with the answer's text is clicked with the
// mouse. Records whether a drop was still being delivered when it was
// asked; message boxes are not expected and answered by the script.
class DropQuestionClicker : public ZelkScriptedRequester
{
public:
    explicit DropQuestionClicker(const QString& answer) : m_answer(answer) {}

    bool dropping = false;
    int asked = 0;
    int askedWhileDropping = 0;
    QString clicked;

    int execDialog(QDialog* dialog) override
    {
        ++asked;
        if (dropping)
            ++askedWhileDropping;
        QPointer<QDialog> shown(dialog);
        QTimer::singleShot(0, dialog, [this, shown] {
            if (!shown || !QTest::qWaitForWindowExposed(shown, 5000))
                return;
            ZelkTest::shot(shown, QStringLiteral("edited-picture-drop-question"));
            if (QAbstractButton* button = ZelkTest::buttonWithText(shown, m_answer)) {
                QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
                clicked = button->text();
            }
            // A window the click did not close is closed so the test goes on.
            if (shown && shown->isVisible())
                shown->reject();
        });
        return dialog->exec();
    }

private:
    QString m_answer;
};

} // namespace

class TestEditedPictureDropQuestion : public QObject
{
    Q_OBJECT

    QString m_folder;

private slots:
    void initTestCase()
    {
        QVERIFY(!DemoResources::useCopy().isEmpty());
        QStringList errors;
        QVERIFY2(AppTest::startMainWindow(&errors), qPrintable(errors.join(QLatin1Char('\n'))));
        m_folder = ZelkTest::makeTempDir(QStringLiteral("bearbeitet"));
        QVERIFY(!m_folder.isEmpty());
    }

    // The drop on the page makes a frame for the picture, the drop on a
    // frame fills that frame: either way the question comes after the drop.
    void theQuestionComesAfterTheDropAndTakesAClick_data()
    {
        QTest::addColumn<bool>("intoFrame");
        QTest::newRow("on the page") << false;
        QTest::newRow("into a frame") << true;
    }
    void theQuestionComesAfterTheDropAndTakesAClick()
    {
        QFETCH(bool, intoFrame);
        const QString tag = QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-'));
        const QString edited = dropQuestionWrite(m_folder, tag + QStringLiteral("-bearbeitet.jpg"), Qt::darkCyan, true);
        const QString plain = dropQuestionWrite(m_folder, tag + QStringLiteral("-kamera.jpg"), Qt::darkYellow, false);
        QVERIFY(!edited.isEmpty() && !plain.isEmpty());
        ETImage* picture = ETItemRegistry::instance()->imageForFile(QFileInfo(edited));
        QVERIFY(picture && picture->isEditedByPhotoEditor() && picture->useABK());

        QVERIFY(AppTest::startProductFromEditor(QStringLiteral("BKQ6")));
        QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Ansicht"), QStringLiteral("zur nächsten Seite wechseln")));
        ETPhotoFunPage* page = ETPhotoFunController::instance()->currentDoublePage().pages().value(0);
        QVERIFY(page);
        ETGraphicsPagesView* view = dropQuestionView();
        QVERIFY(view);
        QPoint at = view->mapFromScene(AppTest::dropTarget(view, page)->sceneBoundingRect().center());
        if (intoFrame) {
            // A camera picture asks nothing; its frame is the target.
            ZelkScriptedRequester quiet;
            QVERIFY(AppTest::dropPictureOnMiddle(view, page, plain));
            QCOMPARE(quiet.count(), 0);
            QCOMPARE(dropQuestionFrames(page).size(), 1);
            at = view->mapFromScene(dropQuestionFrames(page).first()->graphicsItem()->sceneBoundingRect().center());
        }

        DropQuestionClicker user(QStringLiteral("Ja"));
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(edited)});
        user.dropping = true;
        QVERIFY(ZelkTest::deliverDrop(view->viewport(), at, &data));
        user.dropping = false;
        QCOMPARE(user.askedWhileDropping, 0);
        QTRY_COMPARE(user.asked, 1);
        QCOMPARE(user.clicked, QStringLiteral("Ja"));
        QVERIFY2(user.errors().isEmpty(), qPrintable(user.errors().join(QLatin1Char('\n'))));

        // The picture lies in the one frame, the correction switched off.
        const ETPhotoFunAreaList frames = dropQuestionFrames(page);
        QCOMPARE(frames.size(), 1);
        auto* frame = qobject_cast<ETPhotoFunImageAbstract*>(frames.first());
        QVERIFY(frame);
        QCOMPARE(frame->image(), picture);
        QCOMPARE(frame->useABK(), false);
        QCOMPARE(picture->useABK(), false);
        AppTest::windowShot(QStringLiteral("edited-picture-dropped-") + tag);
    }
};

ZELK_TEST_MAIN(TestEditedPictureDropQuestion)
#include "tst_editedpicturedropquestion.moc"
