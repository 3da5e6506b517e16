// The program's main window used as a user uses it: a saved book opened
// through "Datei > Öffnen", a photo dropped from the file manager, moved and
// resized with the mouse, a background dropped from its panel; every change
// undone step by step through "Bearbeiten > Rückgängig" and redone; the
// window title tells the file and the change; quitting asks whether to save.
#include "AppTestSupport.h"
#include "ZelkScriptedRequester.h"
#include "ZelkTest.h"
#include "ZelkTestShots.h"
#include "../config/PreferenceTestSupport.h"
#include "../editor/DocumentDigest.h"

#include "ETActionRegistry.h"
#include "ETAppearanceConfig.h"
#include "ETApplicationConfig.h"
#include "ETApplicationController.h"
#include "ETApplicationFactory.h"
#include "ETFotoBookPageBundle.h"
#include "ETPhotoFunDoublePage.h"
#include "ETGraphicsAdorner.h"
#include "ETGraphicsAdornerHandle.h"
#include "ETGraphicsAdornerMoveRect.h"
#include "ETGraphicsBackground.h"
#include "ETGraphicsItemText.h"
#include "ETGraphicsPagesView.h"
#include "ETGraphicsScene.h"
#include "ETPhotoFunController.h"
#include "ETPhotoFunModel.h"
#include "ETPhotoFunModelFactory.h"
#include "ETPhotoFunPage.h"
#include "ETPhotoFunPageListModel.h"
#include "ETPhotoFunText.h"
#include "ETRequesterAnswerSource.h"
#include "ETPlatformIndependent.h"
#include "ETProductType.h"
#include "ETRequesterController.h"
#include "ETRoot.h"
#include "ETTemplate.h"
#include "ETTemplateListModel.h"
#include "ETTemplateListView.h"
#include "ETTemplateSelectionControllerBackgrounds.h"
#include "ZelkTestWidgets.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QTextCursor>
#include <QToolButton>
#include <QUrl>

namespace {

ETPhotoFunController* tstEditorUndoEditor()
{
    return ETPhotoFunController::instance();
}

// False also when the menu has no such entry, so a check for "enabled" proves both that the entry
// exists and that it can be chosen.
bool tstEditorUndoEnabled(const QString& entry)
{
    QAction* action = AppTest::menuEntry(QStringLiteral("Bearbeiten"), entry);
    return action && action->isEnabled();
}

// Finds the view by its type alone, without an object name, and afresh at each call. The helpers
// below use the result unchecked, so the main window must already hold the view.
ETGraphicsPagesView* tstEditorUndoView()
{
    return ETRoot::mainWindow()->findChild<ETGraphicsPagesView*>();
}

// The point is in viewport coordinates. The data stays with the caller, who passes the address of
// a local object or of one held by a unique_ptr. Pending events are handled before the return, so
// the caller can compare the document at once.
void tstEditorUndoDrop(const QPoint& at, QMimeData* data)
{
    QWidget* viewport = tstEditorUndoView()->viewport();
    ZelkTest::dropOnto(viewport, at, data);
    QCoreApplication::processEvents();
}

// A drag with the left mouse button on the canvas, in steps.
void tstEditorUndoDrag(const QPoint& from, const QPoint& to)
{
    QWidget* viewport = tstEditorUndoView()->viewport();
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, from);
    // Multiplying before dividing makes the last move land exactly on the end point. An offset of
    // (60, 40) gives (15, 10), (30, 20), (45, 30) and (60, 40), so the release that follows adds
    // no further distance.
    for (int step = 1; step <= 4; ++step)
        QTest::mouseMove(viewport, from + (to - from) * step / 4);
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, to);
    QCoreApplication::processEvents();
}

// Scene coordinates become whole viewport pixels, the unit that the mouse and drop helpers expect.
QPoint tstEditorUndoOnView(const QPointF& scenePoint)
{
    return tstEditorUndoView()->mapFromScene(scenePoint);
}

// Presses on the frame's grab band (away from the handles) and drags by the
// offset (view pixels): the way the user moves a selected frame.
void tstEditorUndoMoveFrame(QGraphicsItem* item, const QPoint& offset)
{
    // The grab band belongs to the scene's adorner, so the item must be selected before this is
    // called; both callers click it and wait for the selection first.
    auto* scene = static_cast<ETGraphicsScene*>(tstEditorUndoView()->scene());
    const QRectF grab = scene->adorner()->grabRect()->sceneBoundingRect();
    const QRectF frame = item->sceneBoundingRect();
    // Half way between the grab rectangle's left edge and the frame's, a quarter down the frame.
    // With the grab rectangle starting at x 80 and a frame at (100, 200) that is 400 high, the
    // press goes to (90, 300), well below the top left corner.
    const QPoint band =
        tstEditorUndoOnView(QPointF((grab.left() + frame.left()) / 2, frame.top() + frame.height() / 4));
    // The offset is added after the mapping to the view, so the distance moved on the page depends
    // on the view's scale.
    tstEditorUndoDrag(band, band + offset);
}

// The tool button of the editor showing the command.
QToolButton* tstEditorUndoToolButton(const QString& text)
{
    // Hidden buttons are passed over. The "&" that marks a shortcut letter is taken out before
    // comparing, so "&Neuer Text" matches "Neuer Text"; text() returns a copy, so the action keeps
    // its own.
    for (QToolButton* button : ETRoot::mainWindow()->findChildren<QToolButton*>()) {
        if (button->isVisible() && button->defaultAction()
            && button->defaultAction()->text().remove(QLatin1Char('&')) == text)
            return button;
    }
    return nullptr;
}

// Shows each question as a window of its own, lets it become the active
// window as a real one does, and closes it with "Nein"; no window waits.
class TstEditorUndoShownQuestions : public ETRequesterAnswerSource
{
public:
    // Counts message boxes and dialogs together, so a test can demand that exactly one question
    // came up.
    int shown = 0;

    // Uses show() and not exec(), so no nested event loop waits for a user. A box without a "Nein"
    // button is only hidden, with no button clicked.
    void execMessageBox(QMessageBox* box) override
    {
        ++shown;
        box->show();
        // Makes the question take the activation from the main window, as it would on a user's
        // screen. The edge test later needs this to see whether the main window gets it back.
        box->activateWindow();
        (void)QTest::qWaitForWindowActive(box, 2000);
        if (QAbstractButton* no = box->button(QMessageBox::No))
            no->click();
        box->hide();
        QCoreApplication::processEvents();
    }
    int execDialog(QDialog* dialog) override
    {
        ++shown;
        dialog->show();
        dialog->activateWindow();
        (void)QTest::qWaitForWindowActive(dialog, 2000);
        // reject() sets the dialog's result to Rejected and hides it, so the value returned below
        // is the one a cancelled exec() would give.
        dialog->reject();
        QCoreApplication::processEvents();
        return dialog->result();
    }
};

// A key as the user types it: to the widget with the keyboard, or, when no
// window has it, to the main window (where it then goes nowhere).
void tstEditorUndoType(Qt::Key key)
{
    QWidget* target = QApplication::focusWidget();
    QTest::keyClick(target ? target : ETRoot::mainWindow(), key);
    QCoreApplication::processEvents();
}

} // namespace

// Qt Test runs the private slots in the order they are declared, and all of them work on one
// running program and one book. The undo test needs the book opened before it, the edge test needs
// the photo that the redo steps put back, and the last test needs the unsaved changes. Moving a
// test or running it alone takes away the state it builds on.
class TestEditorUndo : public QObject
{
    Q_OBJECT

    QString m_resources;
    QString m_photos;
    // Path of the book file: written during the set-up, opened through the menu by the first test,
    // and saved and read again by the last.
    QString m_project;

    static ETPhotoFunModel* document() { return tstEditorUndoEditor()->photoFunModel(); }
    // The title without a file. The tests expect " - Urlaub.qpt" after it, and a further "*" once
    // the book has changes.
    static QString configuredTitle() { return ETApplicationConfig::instance()->windowTitle(); }

private slots:
    // If a check fails in here, Qt Test runs none of the tests. The resource folders are set
    // before the configuration is loaded and the program started, and they are temporary, so the
    // program does not work in the source folder.
    void initTestCase()
    {
        m_resources = ZelkTest::makeTempDir(QStringLiteral("resources"));
        QVERIFY(ZelkTest::copyTree(ZelkTest::sourceResourcesDir(), m_resources));
        QVERIFY(ETPlatformIndependent::setResourceDir(m_resources));
        QVERIFY(ETPlatformIndependent::setWriteableResourceDir(ZelkTest::makeTempDir(QStringLiteral("writeable"))));
        ETAppearanceConfig::instance()->load();
        PreferenceTestSupport::askNothingAtStart();
        ETRequesterController::connectProgramSeams();
        {
            // Lives only for the start of the program, so each later test sets up a requester of
            // its own with just the answers it expects.
            ZelkScriptedRequester scripted;
            ETRoot::start(true);
            QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        }
        QMainWindow* window = ETRoot::mainWindow();
        window->resize(1280, 1000);
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));

        // Photos of a camera folder.
        m_photos = ZelkTest::makeTempDir(QStringLiteral("photos"));
        // The file name comes from the colour: QColor(40, 120, 200) has the name "#2878c8", and
        // mid(1) drops the "#", which gives foto-2878c8.jpg. The undo test drops the photo by that
        // name, so changing this colour means changing it there too.
        for (const QColor& colour : {QColor(40, 120, 200), QColor(200, 120, 40)}) {
            QImage image(900, 600, QImage::Format_RGB32);
            image.fill(colour);
            QVERIFY(image.save(m_photos + QStringLiteral("/foto-%1.jpg").arg(colour.name().mid(1))));
        }
        // A book saved earlier, with nothing on its pages.
        m_project = ZelkTest::makeTempDir(QStringLiteral("projects")) + QStringLiteral("/Urlaub.qpt");
        const ETProductType type(QStringLiteral("BKQ6"));
        // This model is gone when the set-up ends. Only the file remains, so the first test really
        // has to read the book from disk.
        std::unique_ptr<ETPhotoFunModel> book(ETPhotoFunModelFactory::instance()->createEmptyModel(type));
        book->setUp(type, QStringLiteral("normal"));
        QVERIFY(book->save(QFileInfo(m_project), true));
    }

    void cleanupTestCase()
    {
        // After a successful last test the window is already hidden; this is for a run in which
        // quitting did not get that far.
        if (ETRoot::mainWindow()->isVisible())
            ETRoot::mainWindow()->hide();
    }

    void openedBookStartsWithAnEmptyHistory()
    {
        ZelkScriptedRequester scripted;
        // The answer has to be queued before the menu entry is chosen, because the file is asked
        // for while chooseMenuEntry is still running.
        scripted << ZelkScriptedRequester::Answer::file(m_project);
        QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Datei"), QStringLiteral("Öffnen")));
        QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        QCOMPARE(ETApplicationController::instance()->currentModeID(), ProgramModeEditor);
        QVERIFY(document());
        QCOMPARE(document()->fileInfo().absoluteFilePath(), QFileInfo(m_project).absoluteFilePath());
        // The title names the file; nothing is changed yet.
        QCOMPARE(ETRoot::mainWindow()->windowTitle(), configuredTitle() + QStringLiteral(" - Urlaub.qpt"));
        // Loading a book must not count as a change: there is nothing to undo or redo, and the
        // book is not dirty.
        QVERIFY(!tstEditorUndoEnabled(QStringLiteral("Rückgängig")));
        QVERIFY(!tstEditorUndoEnabled(QStringLiteral("Wiederholen")));
        QVERIFY(!document()->isDirty());
    }

    void everyChangeIsOneUndoStep()
    {
        ETPhotoFunModel* book = document();
        QVERIFY(book);
        // The first inner spread.
        QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Ansicht"), QStringLiteral("zur nächsten Seite wechseln")));
        // Waits until the editor has an active bundle after the page turn; the spread is read only
        // then.
        QTRY_VERIFY(tstEditorUndoEditor()->activeBundle());
        const ETPhotoFunPageList spread = tstEditorUndoEditor()->currentDoublePage().pages();
        QCOMPARE(spread.size(), 2);
        ETPhotoFunPage* left = spread.at(0);
        QVERIFY(left->isNormalPage());
        ETGraphicsPagesView* view = tstEditorUndoView();
        QVERIFY(view && view->scene());

        // Holds one entry more than steps: states[0] is the book before any change, and states[i]
        // the book after steps[i - 1]. Both loops further down rely on this shift.
        QStringList states {DocumentDigest::digest(book)};
        QStringList steps;

        // A photo dragged from the file manager onto the left page.
        ETGraphicsBackground* target = AppTest::dropTarget(tstEditorUndoView(), left);
        QVERIFY(target);
        // Measured once and used for both drops, the photo's near the top left and the
        // background's near the bottom right.
        const QRectF page = target->sceneBoundingRect();
        {
            QMimeData data;
            data.setUrls({QUrl::fromLocalFile(m_photos + QStringLiteral("/foto-2878c8.jpg"))});
            tstEditorUndoDrop(tstEditorUndoOnView(page.topLeft() + QPointF(page.width() / 5, page.height() / 5)),
                              &data);
        }
        const ETPhotoFunAreaList photos = left->areas().filterByType(IMAGEAREA);
        QCOMPARE(photos.size(), 1);
        ETPhotoFunArea* photo = photos.first();
        QVERIFY(tstEditorUndoEnabled(QStringLiteral("Rückgängig")));
        QVERIFY(!tstEditorUndoEnabled(QStringLiteral("Wiederholen")));
        QVERIFY(ETRoot::mainWindow()->windowTitle().endsWith(QStringLiteral("Urlaub.qpt*")));
        states << DocumentDigest::digest(book);
        steps << QStringLiteral("drop");

        // Selected by a click, then moved by its frame with the mouse.
        const QRect placed = photo->rect();
        QGraphicsItem* item = photo->graphicsItem();
        QVERIFY(item);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                          tstEditorUndoOnView(item->sceneBoundingRect().center()));
        QTRY_VERIFY(item->isSelected());
        // Selecting is not a change: the digest must still equal the one taken after the drop, or
        // the later states would no longer match the undo steps.
        QVERIFY2(DocumentDigest::digest(book) == states.last(),
                 qPrintable(DocumentDigest::firstDifference(states.last(), DocumentDigest::digest(book))));
        ETGraphicsAdorner* adorner = static_cast<ETGraphicsScene*>(view->scene())->adorner();
        QVERIFY(adorner);
        tstEditorUndoMoveFrame(item, QPoint(60, 40));
        // Only the fact of a move is checked, as the drag is given in view pixels. The size must
        // stay the same, which tells a move from a drag that caught a handle.
        QVERIFY2(photo->rect() != placed, "the photo did not move");
        QCOMPARE(photo->rect().size(), placed.size());
        states << DocumentDigest::digest(book);
        steps << QStringLiteral("move");

        // Made larger by its bottom right handle.
        ETGraphicsAdornerHandle* corner = adorner->handle(ETGraphicsAdorner::BottomRight);
        QVERIFY(corner && corner->isVisible());
        const QRect moved = photo->rect();
        // Taken after the move, because the handle's position has to be that of the frame where it
        // lies now.
        const QPoint grip = tstEditorUndoOnView(corner->scenePos());
        tstEditorUndoDrag(grip, grip + QPoint(50, 30));
        QVERIFY2(photo->rect().width() > moved.width(), "the photo did not grow");
        states << DocumentDigest::digest(book);
        steps << QStringLiteral("resize");

        // A background dragged from its panel onto the left page.
        ETTemplateListModel* backgrounds = ETTemplateSelectionControllerBackgrounds::instance()->templateModel();
        QVERIFY(backgrounds);
        // The list may still be filling, so this waits until it has at least two rows.
        QTRY_VERIFY(backgrounds->rowCount() > 1);
        ETTemplate* chosen = nullptr;
        std::unique_ptr<QMimeData> dragged;
        // Takes the first row that has a template and also yields drag data. Rows without a
        // template are skipped, and the loop ends as soon as there is data to drop.
        for (int row = 0; row < backgrounds->rowCount() && !dragged; ++row) {
            const QModelIndex index = backgrounds->index(row);
            ETTemplate* candidate = backgrounds->templateAt(index);
            if (!candidate)
                continue;
            chosen = candidate;
            dragged.reset(backgrounds->mimeData({index}));
        }
        QVERIFY(chosen && dragged);
        const QString before = DocumentDigest::pageDigest(left);
        // Four fifths across and down the page, away from the point where the photo was dropped,
        // so that the drop is aimed at the page's background.
        tstEditorUndoDrop(tstEditorUndoOnView(page.topLeft() + QPointF(page.width() * 0.8, page.height() * 0.8)),
                          dragged.get());
        QVERIFY2(DocumentDigest::pageDigest(left) != before, "the background did not change");
        QVERIFY(tstEditorUndoEnabled(QStringLiteral("Rückgängig")));
        states << DocumentDigest::digest(book);
        steps << QStringLiteral("background");

        // Each undo step goes back exactly one change.
        for (qsizetype step = steps.size(); step > 0; --step) {
            // With four steps the first round undoes "background" and expects states[3], the book
            // as it was after the resize; the last round undoes "drop" and expects states[0].
            QVERIFY2(AppTest::chooseMenuEntry(QStringLiteral("Bearbeiten"), QStringLiteral("Rückgängig")),
                     qPrintable(steps.at(step - 1)));
            const QString now = DocumentDigest::digest(book);
            QVERIFY2(now == states.at(step - 1),
                     qPrintable(steps.at(step - 1) + QLatin1Char('\n')
                                + DocumentDigest::firstDifference(states.at(step - 1), now)));
            QVERIFY(tstEditorUndoEnabled(QStringLiteral("Wiederholen")));
        }
        // Four undos have used up the history, so neither the click that selected the photo nor
        // the single mouse moves of a drag left a step of their own.
        QVERIFY(!tstEditorUndoEnabled(QStringLiteral("Rückgängig")));
        QVERIFY(left->areas().filterByType(IMAGEAREA).isEmpty());
        // ... and forward again.
        for (qsizetype step = 1; step <= steps.size(); ++step) {
            QVERIFY2(AppTest::chooseMenuEntry(QStringLiteral("Bearbeiten"), QStringLiteral("Wiederholen")),
                     qPrintable(steps.at(step - 1)));
            // The mirror of the undo loop: redoing "drop" in round 1 must give states[1], and
            // round 4 must give states[4]. The photo is then on the page again, where the next
            // test looks for it.
            const QString now = DocumentDigest::digest(book);
            QVERIFY2(now == states.at(step),
                     qPrintable(steps.at(step - 1) + QLatin1Char('\n')
                                + DocumentDigest::firstDifference(states.at(step), now)));
        }
        QVERIFY(!tstEditorUndoEnabled(QStringLiteral("Wiederholen")));
        QVERIFY(tstEditorUndoEnabled(QStringLiteral("Rückgängig")));
        QVERIFY(book->isDirty());
        QCOMPARE(ETRoot::mainWindow()->windowTitle(), configuredTitle() + QStringLiteral(" - Urlaub.qpt*"));

        // A look at the window and the opened "Bearbeiten" menu, kept only
        // when a folder for screenshots is named.
        if (const QString shots = ZelkTest::screenshotFolder(); !shots.isEmpty()) {
            QMainWindow* window = ETRoot::mainWindow();
            QTest::qWait(500);
            QVERIFY(window->grab().save(shots + QStringLiteral("/editorundo-window.png")));
            QMenu* edit = nullptr;
            for (QAction* top : ETRoot::applicationFactory()->menuBar()->actions()) {
                if (top->text().remove(QLatin1Char('&')) == QStringLiteral("Bearbeiten"))
                    edit = top->menu();
            }
            QVERIFY(edit);
            // popup() returns at once, while exec() would block the test until the menu closes.
            // The menu is hidden again below, as an open popup would catch the mouse and keys of
            // the tests that follow.
            edit->popup(window->mapToGlobal(QPoint(60, 30)));
            QTest::qWait(300);
            QVERIFY(edit->grab().save(shots + QStringLiteral("/editorundo-bearbeiten.png")));
            edit->hide();
        }
    }

    void arrowKeysMoveAfterTheEdgeQuestion()
    {
        // value(0) gives a null pointer for an empty list, so the check below reports the failure
        // where at(0) would stop the program.
        ETPhotoFunPage* left = tstEditorUndoEditor()->currentDoublePage().pages().value(0);
        QVERIFY(left);
        const ETPhotoFunAreaList photos = left->areas().filterByType(IMAGEAREA);
        QCOMPARE(photos.size(), 1);
        ETPhotoFunArea* photo = photos.first();
        ETGraphicsBackground* target = AppTest::dropTarget(tstEditorUndoView(), left);
        QVERIFY(target);
        // Dragged half over the page's left edge: the program asks whether it
        // should move the photo back; the answer is "no".
        TstEditorUndoShownQuestions questions;
        ETRequesterAnswerSource::install(&questions);
        QGraphicsItem* item = photo->graphicsItem();
        QTest::mouseClick(tstEditorUndoView()->viewport(), Qt::LeftButton, Qt::NoModifier,
                          tstEditorUndoOnView(item->sceneBoundingRect().center()));
        QTRY_VERIFY(item->isSelected());
        // Its left side a few pixels over the page's left edge.
        const int over = tstEditorUndoOnView(item->sceneBoundingRect().topLeft()).x()
                         - tstEditorUndoOnView(target->sceneBoundingRect().topLeft()).x() + 4;
        // With the photo's left side at x 300 in the view and the page's at 180, over is 300 - 180
        // + 4 = 124. Dragging by -124 leaves the photo 4 pixels outside the page, and its height
        // on the page stays the same.
        tstEditorUndoMoveFrame(item, QPoint(-over, 0));
        ETRequesterAnswerSource::install(nullptr);
        QCOMPARE(questions.shown, 1);
        // The photo's rectangle counts from the page's left edge, so a negative left side shows
        // that "Nein" left the photo where it was dragged.
        QVERIFY(photo->rect().left() < 0);
        // The question was the active window. The activation comes back through the window system
        // and may take a moment, so it is waited for before keys are typed.
        QTRY_COMPARE(QApplication::activeWindow(), ETRoot::mainWindow());
        // The arrow keys move the photo at once, without a click first.
        const QRect before = photo->rect();
        tstEditorUndoType(Qt::Key_Right);
        tstEditorUndoType(Qt::Key_Down);
        // Each arrow key moves the photo by 5, so one to the right and one down shift it by (5,
        // 5). Had the keyboard not come back to the canvas, the rectangle would be unchanged.
        QCOMPARE(photo->rect(), before.translated(5, 5));
    }

    void fontSizeBoxTakesTheKeyboard()
    {
        ETPhotoFunPage* left = tstEditorUndoEditor()->currentDoublePage().pages().value(0);
        QVERIFY(left);
        // A new text, typed into.
        QToolButton* newText = tstEditorUndoToolButton(QStringLiteral("Neuer Text"));
        QVERIFY(newText && newText->isEnabled());
        QTest::mouseClick(newText, Qt::LeftButton);
        QCoreApplication::processEvents();
        ETPhotoFunAreaList texts;
        // Both pages of the spread are searched, so the test does not depend on which of them
        // receives the new text. There must be exactly one text in all.
        for (ETPhotoFunPage* page : tstEditorUndoEditor()->currentDoublePage().pages())
            texts += page->areas().filterByType(TEXTAREA);
        QCOMPARE(texts.size(), 1);
        auto* text = qobject_cast<ETPhotoFunText*>(texts.first());
        QVERIFY(text);
        ETGraphicsItemText* typing = dynamic_cast<ETGraphicsItemText*>(text->graphicsItem());
        QVERIFY(typing);
        ETGraphicsPagesView* view = tstEditorUndoView();
        // The view needs the keyboard focus and the text item needs editing switched on before it
        // can be the scene's focus item and take letters. Keys sent to the viewport pass up to the
        // view, which hands them to that item.
        view->setFocus();
        typing->setTextInteractionFlags(Qt::TextEditorInteraction);
        view->scene()->setFocusItem(typing);
        QTextCursor cursor = typing->textCursor();
        // Selects the whole text so that the typing replaces whatever the new text holds.
        // textCursor() returns a copy, so the selection takes effect only once the cursor is set
        // back.
        cursor.select(QTextCursor::Document);
        typing->setTextCursor(cursor);
        QTest::keyClicks(view->viewport(), QStringLiteral("Urlaub"));
        QCOMPARE(text->toPlainText(), QStringLiteral("Urlaub"));
        cursor = typing->textCursor();
        // Selected once more on purpose: digits that wrongly reached the text would now replace
        // "Urlaub", and the last check of this test would notice.
        cursor.select(QTextCursor::Document);
        typing->setTextCursor(cursor);

        // A click into the size box: typed digits go there, not into the text.
        auto* size = ETRoot::mainWindow()->findChild<QComboBox*>(QStringLiteral("comboSize"));
        QVERIFY(size && size->isVisible() && size->lineEdit());
        QTest::mouseClick(size->lineEdit(), Qt::LeftButton);
        // An editable combo box is the focus proxy of its line edit, so after the click the focus
        // is found on the box.
        QVERIFY(size->hasFocus());
        size->lineEdit()->selectAll();
        // The digits go to whichever widget has the keyboard, not straight to the box; that is
        // what shows where a user's typing would end up. The old size was selected, so "36"
        // replaces it.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("36"));
        QCOMPARE(size->currentText(), QStringLiteral("36"));
        QCOMPARE(text->toPlainText(), QStringLiteral("Urlaub"));
    }

    void quittingAsksToSaveTheChangedBook()
    {
        ETPhotoFunModel* book = document();
        // The book has to be dirty from the earlier tests, as the question about saving is what
        // this test is about.
        QVERIFY(book && book->isDirty());
        QMainWindow* window = ETRoot::mainWindow();
        const QDateTime written = QFileInfo(m_project).lastModified();
        {
            // "Abbrechen": the program stays.
            ZelkScriptedRequester scripted;
            scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Cancel);
            QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Datei"), QStringLiteral("Beenden")));
            QCOMPARE(scripted.count(), 1);
            QCOMPARE(scripted.lastRequest().text, QStringLiteral("<qt>Wollen Sie Ihre Änderungen speichern?</qt>"));
            QVERIFY(scripted.errors().isEmpty());
            QVERIFY(window->isVisible());
            QCOMPARE(ETApplicationController::instance()->currentModeID(), ProgramModeEditor);
            // The same time stamp as before shows that "Abbrechen" wrote nothing to the file.
            QCOMPARE(QFileInfo(m_project).lastModified(), written);
        }
        {
            // "Speichern": the book is written, the program ends.
            ZelkScriptedRequester scripted;
            scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Yes);
            // More than a second, so that the saved file gets a later time even on a file system
            // that keeps whole seconds; otherwise the comparison with the old time could fail
            // after a correct save.
            QTest::qWait(1100);
            QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Datei"), QStringLiteral("Beenden")));
            QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
            // "Beenden" comes back to the test with the window hidden, so the saved file can still
            // be checked in the same process.
            QVERIFY(!window->isVisible());
            QVERIFY(QFileInfo(m_project).lastModified() > written);
            QVERIFY(!book->isDirty());
        }
        std::unique_ptr<ETPhotoFunModel> reopened(
            ETPhotoFunModelFactory::instance()->createModel(ETProductType(QStringLiteral("BKQ6")), QFileInfo(m_project)));
        QVERIFY(reopened);
        int photos = 0;
        // Counts the photos on all pages of the book read from disk: the one dropped photo must be
        // there once, after all the undoing and redoing.
        for (ETPhotoFunPage* page : reopened->pageListModel()->pages())
            photos += int(page->areas().filterByType(IMAGEAREA).size());
        QCOMPARE(photos, 1);
    }
};

ZELK_TEST_MAIN(TestEditorUndo)
#include "tst_editorundo.moc"
