// Copy and paste of frames in the main window, as a new user does it: a
// photo, a text and a clipart frame selected with a click and copied through
// "Bearbeiten > Kopieren" or Ctrl+C (a clicked text takes the keys), then
// pasted through "Bearbeiten > Einfügen" or Ctrl+V on the next spread or on
// the same one with nothing selected. The paste is what was copied, never a
// photo copied before, in a frame of the copied frame's size at its place
// on the page (10 mm aside where the original stands).
#include "AppTestSupport.h"
#include "EditorWindowSupport.h"
#include "ZelkTest.h"
#include "ZelkTestShots.h"
#include "ZelkTestWidgets.h"

#include "ETAbstractDecoration.h"
#include "ETDecorationClipart.h"
#include "ETDecorationRegistry.h"
#include "ETGraphicsPagesView.h"
#include "ETGraphicsScene.h"
#include "ETImage.h"
#include "ETPhotoFunClipart.h"
#include "ETPhotoFunController.h"
#include "ETPhotoFunDoublePage.h"
#include "ETPhotoFunImageAbstract.h"
#include "ETPhotoFunPage.h"
#include "ETPhotoFunPosition.h"
#include "ETPhotoFunText.h"
#include "ETRoot.h"
#include "ETUndoManager.h"

#include <QApplication>
#include <QClipboard>
#include <QDataStream>
#include <QImage>
#include <QKeySequence>
#include <QMainWindow>
#include <QMimeData>
#include <QUrl>

namespace {

// Gathers the photo, text and clipart frames from both the left and right page of the shown spread
// and leaves other area types out. The list is built afresh on each call, so it has to be fetched
// again after a drop, a paste or a page change.
ETPhotoFunAreaList copyPasteSpreadAreas()
{
    ETPhotoFunAreaList areas;
    for (ETPhotoFunPage* page : ETPhotoFunController::instance()->currentDoublePage().pages())
        areas += page->areas().filterByType(IMAGEAREA | TEXTAREA | CLIPARTAREA);
    return areas;
}

// Takes the first page of the spread as the left one; value(0) answers null instead of asserting
// when the spread has no pages.
ETPhotoFunPage* copyPasteLeftPage()
{
    return ETPhotoFunController::instance()->currentDoublePage().pages().value(0);
}

// Mouse events and drops go to the viewport in its own pixels. The result holds only for the
// present scroll position and zoom, so it is worked out just before each use.
QPoint copyPasteViewPoint(const QPointF& scenePoint)
{
    return EditorWindow::view()->mapFromScene(scenePoint);
}

QPoint copyPasteLeftPageCentre()
{
    // The cast is unchecked: the view's scene has to be an ETGraphicsScene.
    auto* scene = static_cast<ETGraphicsScene*>(EditorWindow::view()->scene());
    return copyPasteViewPoint(scene->pageRect(copyPasteLeftPage()).center());
}

// Clicks 8 pixels from the left edge at half height, beside the pages, so that no frame stays
// current.
void copyPasteClickBeside()
{
    ETGraphicsPagesView* view = EditorWindow::view();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(8, view->viewport()->height() / 2));
    QCoreApplication::processEvents();
}

// The frame needs a graphics item, so its spread has to be the shown one when this is called.
void copyPasteClick(ETPhotoFunArea* area)
{
    QTest::mouseClick(EditorWindow::view()->viewport(), Qt::LeftButton, Qt::NoModifier,
                      copyPasteViewPoint(area->graphicsItem()->sceneBoundingRect().center()));
    QCoreApplication::processEvents();
}

void copyPastePress(const QKeySequence& keys)
{
    // Keys go to whatever has the focus, as they would for a user, so a text being edited gets
    // them first. The main window stands in when nothing has the focus.
    QWidget* target = QApplication::focusWidget();
    QTest::keySequence(target ? target : ETRoot::mainWindow(), keys);
    QCoreApplication::processEvents();
}

// What the frame shows: its picture (with the mask shaping it), its words or
// its clipart.
QString copyPasteContent(ETPhotoFunArea* area)
{
    // The prefix keeps frames of different kinds from comparing equal, even when both are empty.
    // Whatever is neither text nor clipart is described as a picture.
    if (auto* text = qobject_cast<ETPhotoFunText*>(area))
        return QStringLiteral("text:") + text->toPlainText();
    if (auto* clipart = qobject_cast<ETPhotoFunClipart*>(area))
        return QStringLiteral("clipart:") + (clipart->clipart() ? clipart->clipart()->uniqueName() : QString());
    QString picture = QStringLiteral("picture:") + (area->image() ? area->image()->absoluteFilePath() : QString());
    if (auto* shaped = qobject_cast<ETPhotoFunImageAbstract*>(area); shaped && shaped->fading())
        picture += QStringLiteral(" mask:") + shaped->fadingName();
    return picture;
}

QRect copyPastePlace(ETPhotoFunArea* area)
{
    return ETPhotoFunPosition::boundingPosition(area->position()).rect();
}

} // namespace

class TestEditorCopyPaste : public QObject
{
    Q_OBJECT

    QString m_photo;
    // This photo goes only onto the clipboard, never into the book, so its path in a pasted frame
    // shows that the copy did not replace the old clipboard content.
    QString m_oldPhoto;

private slots:
    void initTestCase()
    {
        const QString started = EditorWindow::startWithBook();
        QVERIFY2(started.isEmpty(), qPrintable(started));
        const QString folder = ZelkTest::makeTempDir(QStringLiteral("photos"));
        m_photo = folder + QStringLiteral("/strand.jpg");
        m_oldPhoto = folder + QStringLiteral("/alt.jpg");
        QImage image(900, 600, QImage::Format_RGB32);
        image.fill(QColor(40, 120, 200));
        QVERIFY(image.save(m_photo));
        image.fill(QColor(200, 80, 40));
        QVERIFY(image.save(m_oldPhoto));
        // The clipart rows take the first entry of this list, which must not be empty.
        QVERIFY(!ETDecorationRegistry::instance()->cliparts().isEmpty());
    }

    // Qt Test runs this before every data row, so each copy has to displace the old photo anew.
    void init()
    {
        // A photo copied earlier, as the file manager puts it on the clipboard.
        auto* old = new QMimeData;
        old->setUrls({QUrl::fromLocalFile(m_oldPhoto)});
        // The clipboard takes ownership of the mime data, which is why each row makes a new object
        // and deletes none.
        QGuiApplication::clipboard()->setMimeData(old, QClipboard::Clipboard);
    }

    void copiedFrameIsPastedAsItIs_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("byKeys");
        QTest::addColumn<bool>("nextSpread");
        QTest::addColumn<bool>("masked");
        QTest::newRow("photo, menu, next spread") << int(IMAGEAREA) << false << true << false;
        QTest::newRow("photo, keys, same spread") << int(IMAGEAREA) << true << false << false;
        QTest::newRow("masked photo, keys, next spread") << int(IMAGEAREA) << true << true << true;
        QTest::newRow("clicked text, keys, next spread") << int(TEXTAREA) << true << true << false;
        QTest::newRow("clicked text, menu, same spread") << int(TEXTAREA) << false << false << false;
        QTest::newRow("clipart, menu, next spread") << int(CLIPARTAREA) << false << true << false;
        QTest::newRow("clipart, keys, same spread") << int(CLIPARTAREA) << true << false << false;
    }

    void copiedFrameIsPastedAsItIs()
    {
        QFETCH(int, kind);
        QFETCH(bool, byKeys);
        QFETCH(bool, nextSpread);
        QFETCH(bool, masked);
        // The rows share one book, and each starts by turning to a fresh spread. Rows that paste
        // on the next spread turn twice, so four of those and three others need 11 turns, all onto
        // spreads without frames.
        QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Ansicht"), QStringLiteral("zur nächsten Seite wechseln")));
        QTRY_VERIFY(copyPasteSpreadAreas().isEmpty());

        // The frame, made on the left page as a user makes it.
        QMimeData drop;
        if (kind == IMAGEAREA) {
            drop.setUrls({QUrl::fromLocalFile(m_photo)});
        } else if (kind == CLIPARTAREA) {
            EditorWindow::setDecorationDrag(&drop, ETDecorationRegistry::instance()->cliparts().first()->uniqueName());
        }
        if (kind == TEXTAREA) {
            QVERIFY(EditorWindow::pressToolButton(27));
            AppTest::typeText(QApplication::focusWidget(), QStringLiteral("Sommer am Meer"));
        } else {
            QVERIFY(ZelkTest::dropOnto(EditorWindow::view()->viewport(), copyPasteLeftPageCentre(), &drop));
            QCoreApplication::processEvents();
        }
        // The spread was empty before, so the single frame found now is surely the one just made.
        QCOMPARE(copyPasteSpreadAreas().size(), 1);
        ETPhotoFunArea* original = copyPasteSpreadAreas().first();
        QCOMPARE(int(original->areaType()), kind);
        if (masked) {
            // A mask from the "Passepartout" panel dropped onto the photo.
            QVERIFY(!ETDecorationRegistry::instance()->fadings().isEmpty());
            QMimeData mask;
            EditorWindow::setDecorationDrag(&mask, ETDecorationRegistry::instance()->fadings().last()->uniqueName());
            QVERIFY(ZelkTest::dropOnto(EditorWindow::view()->viewport(),
                                       copyPasteViewPoint(original->graphicsItem()->sceneBoundingRect().center()), &mask));
            QCoreApplication::processEvents();
            QVERIFY(copyPasteContent(original).contains(QStringLiteral(" mask:")));
        }
        // The frame is left before its size changes, so that the later click selects it anew.
        copyPasteClickBeside();
        // A size no new frame has.
        const QRect place(230, 340, 1170, 610);
        ETUndoManager::instance()->setRect(original, place);
        QCOMPARE(copyPastePlace(original), place);
        // Kept as a string, so the comparison after the paste does not depend on the original's
        // later state.
        const QString content = copyPasteContent(original);

        copyPasteClick(original);
        // Checked before copying, since a click that missed the frame would make the rest of the
        // row meaningless.
        QCOMPARE(ETPhotoFunController::instance()->currentArea(), original);
        if (byKeys)
            copyPastePress(QKeySequence::Copy);
        else
            QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Bearbeiten"), QStringLiteral("Kopieren")));
        copyPasteClickBeside();
        if (nextSpread) {
            QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Ansicht"), QStringLiteral("zur nächsten Seite wechseln")));
            QTRY_VERIFY(copyPasteSpreadAreas().isEmpty());
        }
        // With no frame current, the paste has to make a new frame rather than fill or change a
        // selected one.
        QVERIFY(!ETPhotoFunController::instance()->currentArea());
        if (byKeys)
            copyPastePress(QKeySequence::Paste);
        else
            QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Bearbeiten"), QStringLiteral("Einfügen")));
        // Taken before the checks below, because a failing check leaves the function at once and
        // the picture would be lost.
        ZelkTest::shot(ETRoot::mainWindow(), QStringLiteral("copypaste-%1").arg(QString::fromLatin1(QTest::currentDataTag())));

        ETPhotoFunAreaList areas = copyPasteSpreadAreas();
        // On the same spread this leaves just the pasted frame; on the next spread the original is
        // not in the list and nothing is removed.
        areas.removeAll(original);
        QCOMPARE(areas.size(), 1);
        ETPhotoFunArea* pasted = areas.first();
        QCOMPARE(int(pasted->areaType()), kind);
        QCOMPARE(copyPasteContent(pasted), content);
        QCOMPARE(pasted->page(), nextSpread ? copyPasteLeftPage() : original->page());
        QCOMPARE(copyPastePlace(pasted).size(), place.size());
        // Positions count in tenths of a millimetre, so 100 is the 10 mm offset. From (230, 340)
        // the paste stays at (230, 340) on the next spread and moves to (330, 440) beside its
        // original.
        QCOMPARE(copyPastePlace(pasted).topLeft(), nextSpread ? place.topLeft() : place.topLeft() + QPoint(100, 100));
    }
};

ZELK_TEST_MAIN(TestEditorCopyPaste)
#include "tst_editorcopypaste.moc"
