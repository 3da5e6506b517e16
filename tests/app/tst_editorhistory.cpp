// The editor's history as a user meets it in the main window, with the
// mouse and the keyboard only: a saved book opened through "Datei >
// Öffnen", a new text typed into, the canvas clicked beside the page, the
// text clicked once and typed into again (the keys reach the text, not the
// editor's shortcuts), the edits undone with Ctrl+Z and "Bearbeiten >
// Rückgängig" and redone with their text, a photo dropped while a text is
// typed into; the storyboard keeps the shown spread through undo and
// redo; a calendar's layout and start month come back one step at a time.
// Screenshots are kept when ZELK_SCREENSHOTS names a folder.
#include "AppTestSupport.h"
#include "DemoResources.h"
#include "ZelkScriptedRequester.h"
#include "ZelkTest.h"
#include "ZelkTestShots.h"
#include "../config/PreferenceTestSupport.h"
#include "../editor/DocumentDigest.h"

#include "ETActionRegistry.h"
#include "ETAppearanceConfig.h"
#include "ETApplicationController.h"
#include "ETGraphicsItemText.h"
#include "ETGraphicsPagesView.h"
#include "ETPhotoFunController.h"
#include "ETPhotoFunDoublePage.h"
#include "ETPhotoFunDoublePageListModel.h"
#include "ETPhotoFunModel.h"
#include "ETPhotoFunModelCalendar.h"
#include "ETPhotoFunModelFactory.h"
#include "ETPhotoFunPage.h"
#include "ETPhotoFunPageList.h"
#include "ETPhotoFunPageListView.h"
#include "ETFotoBookPageBundle.h"
#include "ETPhotoFunText.h"
#include "ETPlatformIndependent.h"
#include "ETProductType.h"
#include "ETRoot.h"
#include "ETGraphicsScene.h"
#include "ETTemplateListModel.h"
#include "ETTemplateSelectionControllerBackgrounds.h"
#include "ETUndoManager.h"
#include "ETUndoStack.h"
#include "ZelkTestWidgets.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QDialog>
#include <QDir>
#include <QGraphicsScene>
#include <QItemSelectionModel>
#include <QKeySequence>
#include <QMainWindow>
#include <QMimeData>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QToolButton>
#include <QUrl>

#include <memory>

namespace {

ETPhotoFunController* editorHistoryEditor()
{
    return ETPhotoFunController::instance();
}

ETGraphicsPagesView* editorHistoryView()
{
    return ETRoot::mainWindow()->findChild<ETGraphicsPagesView*>();
}

bool editorHistoryEnabled(const QString& entry)
{
    QAction* action = AppTest::menuEntry(QStringLiteral("Bearbeiten"), entry);
    return action && action->isEnabled();
}

// The tool button of the editor showing the command.
QToolButton* editorHistoryToolButton(const QString& text)
{
    for (QToolButton* button : ETRoot::mainWindow()->findChildren<QToolButton*>()) {
        if (button->isVisible() && button->defaultAction()
            && button->defaultAction()->text().remove(QLatin1Char('&')) == text)
            return button;
    }
    return nullptr;
}

// Keys as the user types them: to the widget with the keyboard (the
// program's shortcuts see them first), or to the main window.
void editorHistoryType(const QString& keys)
{
    for (const QChar key : keys) {
        QWidget* target = QApplication::focusWidget();
        QTest::keyClicks(target ? target : ETRoot::mainWindow(), QString(key));
    }
    QCoreApplication::processEvents();
}

void editorHistoryPress(const QKeySequence& keys)
{
    QWidget* target = QApplication::focusWidget();
    QTest::keySequence(target ? target : ETRoot::mainWindow(), keys);
    QCoreApplication::processEvents();
}

// A left click on the canvas at a point of the scene.
void editorHistoryClick(const QPointF& scenePoint)
{
    ETGraphicsPagesView* view = editorHistoryView();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, view->mapFromScene(scenePoint));
    QCoreApplication::processEvents();
}

// A click on the grey canvas left of the spread, away from every page.
void editorHistoryClickBeside()
{
    ETGraphicsPagesView* view = editorHistoryView();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(8, view->viewport()->height() / 2));
    QCoreApplication::processEvents();
}

ETPhotoFunText* editorHistoryOnlyText()
{
    ETPhotoFunAreaList texts;
    for (ETPhotoFunPage* page : editorHistoryEditor()->currentDoublePage().pages())
        texts += page->areas().filterByType(TEXTAREA);
    return texts.size() == 1 ? qobject_cast<ETPhotoFunText*>(texts.first()) : nullptr;
}

// The scene point just inside the end of the text's last line, where the
// user clicks to go on typing.
QPointF editorHistoryTextEnd(ETPhotoFunText* text)
{
    auto* item = dynamic_cast<ETGraphicsItemText*>(text->graphicsItem());
    const QTextBlock last = item->document()->lastBlock();
    const QTextLine line = last.layout()->lineAt(last.layout()->lineCount() - 1);
    const QRectF block = item->document()->documentLayout()->blockBoundingRect(last);
    const QPointF end(block.left() + line.naturalTextRect().right() - 2, block.top() + line.y() + line.height() / 2);
    return item->mapToScene(end);
}

ETPhotoFunAreaList editorHistorySpreadAreas()
{
    ETPhotoFunAreaList areas;
    for (ETPhotoFunPage* page : editorHistoryEditor()->currentDoublePage().pages())
        areas += page->areas();
    return areas;
}

void editorHistoryDrop(const QPoint& at, QMimeData* data)
{
    QWidget* viewport = editorHistoryView()->viewport();
    ZelkTest::dropOnto(viewport, at, data);
    QCoreApplication::processEvents();
}

void editorHistoryShot(const QString& name)
{
    const QString shots = ZelkTest::screenshotFolder();
    if (shots.isEmpty() || !QDir().mkpath(shots))
        return;
    QTest::qWait(400);
    ETRoot::mainWindow()->grab().save(shots + QLatin1Char('/') + name + QStringLiteral(".png"));
}

} // namespace

class TestEditorHistory : public QObject
{
    Q_OBJECT

    QString m_project;
    QString m_photo;

    static ETUndoStack* history() { return ETUndoManager::instance()->undoStack(); }

private slots:
    void initTestCase()
    {
        QVERIFY(!DemoResources::useCopy().isEmpty());
        ETAppearanceConfig::instance()->load();
        PreferenceTestSupport::askNothingAtStart();
        QStringList errors;
        QMainWindow* window = AppTest::startMainWindow(&errors);
        QVERIFY2(window, qPrintable(errors.join(QLatin1Char('\n'))));
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));

        // A photo of a camera folder.
        m_photo = ZelkTest::makeTempDir(QStringLiteral("photos")) + QStringLiteral("/foto.jpg");
        QImage image(900, 600, QImage::Format_RGB32);
        image.fill(QColor(40, 120, 200));
        QVERIFY(image.save(m_photo));
        // A book saved earlier, with nothing on its pages, opened as the user opens it.
        m_project = ZelkTest::makeTempDir(QStringLiteral("projects")) + QStringLiteral("/Urlaub.qpt");
        const ETProductType type(QStringLiteral("BKQ6"));
        std::unique_ptr<ETPhotoFunModel> book(ETPhotoFunModelFactory::instance()->createEmptyModel(type));
        book->setUp(type, QStringLiteral("normal"));
        QVERIFY(book->save(QFileInfo(m_project), true));
        ZelkScriptedRequester scripted;
        scripted << ZelkScriptedRequester::Answer::file(m_project);
        QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Datei"), QStringLiteral("Öffnen")));
        QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        QCOMPARE(ETApplicationController::instance()->currentModeID(), ProgramModeEditor);
        // The first inner spread.
        QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Ansicht"), QStringLiteral("zur nächsten Seite wechseln")));
        QTRY_COMPARE(editorHistoryEditor()->currentDoublePage().pages().size(), 2);
    }

    // A new text typed into and left: the typing is a step of its own after
    // the new box. Undone back to before the box and redone, the box comes
    // back with its text.
    void newTextComesBackWithItsText()
    {
        const int before = history()->index();
        QToolButton* newText = editorHistoryToolButton(QStringLiteral("Neuer Text"));
        QVERIFY(newText && newText->isEnabled());
        QTest::mouseClick(newText, Qt::LeftButton);
        QCoreApplication::processEvents();
        ETPhotoFunText* text = editorHistoryOnlyText();
        QVERIFY(text);
        QVERIFY(text->graphicsItem()->hasFocus());
        editorHistoryType(QStringLiteral("Hallo Welt, xqz"));
        QCOMPARE(text->toPlainText(), QStringLiteral("Hallo Welt, xqz"));
        QCOMPARE(history()->index(), before + 1);
        editorHistoryClickBeside();
        QVERIFY(!text->graphicsItem()->hasFocus());
        QCOMPARE(text->toPlainText(), QStringLiteral("Hallo Welt, xqz"));
        QCOMPARE(history()->index(), before + 2);
        QCOMPARE(history()->text(before + 1), QStringLiteral("Text ändern"));

        // Clicked into and left again without typing: no step (the spelling
        // marks on "xqz" come and go).
        editorHistoryClick(editorHistoryTextEnd(text));
        QVERIFY(text->graphicsItem()->hasFocus());
        editorHistoryClickBeside();
        QCOMPARE(history()->index(), before + 2);

        editorHistoryPress(QKeySequence::Undo);
        QCOMPARE(text->toPlainText(), QString());
        editorHistoryPress(QKeySequence::Undo);
        QVERIFY(!editorHistoryOnlyText());
        QCOMPARE(history()->index(), before);
        editorHistoryPress(QKeySequence::Redo);
        text = editorHistoryOnlyText();
        QVERIFY(text);
        QVERIFY(editorHistoryEnabled(QStringLiteral("Wiederholen")));
        editorHistoryPress(QKeySequence::Redo);
        QCOMPARE(text->toPlainText(), QStringLiteral("Hallo Welt, xqz"));
        QVERIFY(!editorHistoryEnabled(QStringLiteral("Wiederholen")));
        QVERIFY(editorHistoryEnabled(QStringLiteral("Rückgängig")));
        QCOMPARE(history()->index(), before + 2);
    }

    // A photo dropped from the file manager while a text is typed into: the
    // typing so far stands before the drop in the history, so that undo
    // takes back the drop (after the page's new layout) first, then the
    // typing, then the new text.
    void typingBeforeADropStaysBeforeIt()
    {
        QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Ansicht"), QStringLiteral("zur nächsten Seite wechseln")));
        QVERIFY(editorHistorySpreadAreas().isEmpty());
        const int before = history()->index();
        QToolButton* newText = editorHistoryToolButton(QStringLiteral("Neuer Text"));
        QVERIFY(newText && newText->isEnabled());
        QTest::mouseClick(newText, Qt::LeftButton);
        ETPhotoFunText* text = editorHistoryOnlyText();
        QVERIFY(text);
        editorHistoryType(QStringLiteral("Hallo"));
        QVERIFY(text->graphicsItem()->hasFocus());

        // Dropped on the right page of the spread.
        ETGraphicsPagesView* view = editorHistoryView();
        const QRectF right = static_cast<ETGraphicsScene*>(view->scene())
                                 ->pageRect(editorHistoryEditor()->currentDoublePage().pages().value(1));
        QMimeData photo;
        photo.setUrls({QUrl::fromLocalFile(m_photo)});
        editorHistoryDrop(view->mapFromScene(right.center()), &photo);
        QCOMPARE(editorHistorySpreadAreas().filterByType(IMAGEAREA).size(), 1);
        editorHistoryClickBeside();
        QCOMPARE(text->toPlainText(), QStringLiteral("Hallo"));
        // The automatic layout (on in a new book) lays the right page out
        // for the photo, a step of its own after the drop.
        QCOMPARE(history()->index(), before + 4);
        QCOMPARE(history()->text(before + 3), QStringLiteral("Template setzen"));

        editorHistoryPress(QKeySequence::Undo);
        QCOMPARE(editorHistorySpreadAreas().filterByType(IMAGEAREA).size(), 1);
        QCOMPARE(text->toPlainText(), QStringLiteral("Hallo"));
        editorHistoryPress(QKeySequence::Undo);
        QVERIFY(editorHistorySpreadAreas().filterByType(IMAGEAREA).isEmpty());
        QCOMPARE(text->toPlainText(), QStringLiteral("Hallo"));
        editorHistoryPress(QKeySequence::Undo);
        QCOMPARE(text->toPlainText(), QString());
        editorHistoryPress(QKeySequence::Undo);
        QVERIFY(!editorHistoryOnlyText());
        QCOMPARE(history()->index(), before);
        for (int step = 0; step < 4; ++step)
            editorHistoryPress(QKeySequence::Redo);
        QCOMPARE(history()->index(), before + 4);
        QCOMPARE(editorHistoryOnlyText(), text);
        QCOMPARE(text->toPlainText(), QStringLiteral("Hallo"));
        QCOMPARE(editorHistorySpreadAreas().filterByType(IMAGEAREA).size(), 1);
    }

    // One click on a text that is not selected puts the keys into the text:
    // no shortcut turns the frame or lays the spread out anew. Left again,
    // Ctrl+Z and "Bearbeiten > Rückgängig" are the editor's once more.
    void oneClickIntoATextTakesTheKeys_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("onItsText");
        QTest::newRow("at the end of its text") << QStringLiteral("Hallo Welt") << true;
        QTest::newRow("below its text") << QStringLiteral("Hallo Welt") << false;
        QTest::newRow("on the placeholder of an empty text") << QString() << false;
    }
    void oneClickIntoATextTakesTheKeys()
    {
        QFETCH(QString, typed);
        QFETCH(bool, onItsText);
        // A text of its own on the next spread, typed and left.
        QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Ansicht"), QStringLiteral("zur nächsten Seite wechseln")));
        QVERIFY(editorHistorySpreadAreas().isEmpty());
        QToolButton* newText = editorHistoryToolButton(QStringLiteral("Neuer Text"));
        QVERIFY(newText && newText->isEnabled());
        QTest::mouseClick(newText, Qt::LeftButton);
        editorHistoryType(typed);
        editorHistoryClickBeside();
        ETPhotoFunText* text = editorHistoryOnlyText();
        QVERIFY(text);
        QCOMPARE(text->toPlainText(), typed);
        QGraphicsItem* item = text->graphicsItem();
        QVERIFY(!item->isSelected() && !item->hasFocus());
        const QString spreadBefore = DocumentDigest::digest(editorHistoryEditor()->photoFunModel());
        const int rotation = text->rotation();
        const int entries = history()->index();

        // Clicked once at the end of the text's line, or in the middle of the box.
        const QRectF box = item->sceneBoundingRect();
        editorHistoryClick(onItsText ? editorHistoryTextEnd(text) : QPointF(box.center().x(), box.bottom() - box.height() / 3));
        QVERIFY(item->hasFocus());
        editorHistoryType(QStringLiteral("Xr und mehr"));
        if (onItsText)
            editorHistoryShot(QStringLiteral("text-typed-after-one-click"));
        QCOMPARE(text->toPlainText(), typed + QStringLiteral("Xr und mehr"));
        QCOMPARE(text->rotation(), rotation);
        QCOMPARE(editorHistorySpreadAreas().size(), 1);
        QCOMPARE(history()->index(), entries);

        // Left: the typing is one step of the editor's history.
        editorHistoryClickBeside();
        QCOMPARE(history()->index(), entries + 1);
        editorHistoryPress(QKeySequence::Undo);
        QCOMPARE(history()->index(), entries);
        QCOMPARE(text->toPlainText(), typed);
        QVERIFY2(DocumentDigest::digest(editorHistoryEditor()->photoFunModel()) == spreadBefore,
                 qPrintable(DocumentDigest::firstDifference(
                     spreadBefore, DocumentDigest::digest(editorHistoryEditor()->photoFunModel()))));
        if (onItsText)
            editorHistoryShot(QStringLiteral("text-after-undo"));
        QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Bearbeiten"), QStringLiteral("Wiederholen")));
        QCOMPARE(text->toPlainText(), typed + QStringLiteral("Xr und mehr"));
        QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Bearbeiten"), QStringLiteral("Rückgängig")));
        QCOMPARE(text->toPlainText(), typed);
        QCOMPARE(history()->index(), entries);
    }

    // A step on the sixth inner spread (chosen in the storyboard) undone and
    // redone: the storyboard keeps that spread current, and the commands
    // back to the first spread stay on.
    void undoKeepsTheShownSpread_data()
    {
        QTest::addColumn<bool>("newBook");
        QTest::addColumn<QString>("command");
        QTest::newRow("opened book, Neuer Text") << false << QStringLiteral("Neuer Text");
        QTest::newRow("opened book, Neues Bild") << false << QStringLiteral("Neues Bild");
        QTest::newRow("opened book, Hintergrund") << false << QStringLiteral("Hintergrund");
        QTest::newRow("new book, Hintergrund") << true << QStringLiteral("Hintergrund");
    }
    void undoKeepsTheShownSpread()
    {
        QFETCH(bool, newBook);
        QFETCH(QString, command);
        if (newBook && editorHistoryEditor()->photoFunModel()->fileInfo().exists()) {
            // A new book from the start page; the opened one is left unsaved.
            ZelkScriptedRequester scripted;
            scripted.setOnDialog([](QDialog* dialog) {
                for (QCheckBox* box : dialog->findChildren<QCheckBox*>())
                    box->setChecked(false);
            });
            scripted << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("OK"))
                     << ZelkScriptedRequester::Answer::button(QMessageBox::Ok);
            QVERIFY(ETApplicationController::instance()->raiseHomePage());
            QVERIFY(AppTest::startProduct(QStringLiteral("BKQ6")));
            QVERIFY(!editorHistoryEditor()->photoFunModel()->fileInfo().exists());
        }
        auto* storyboard = ETRoot::mainWindow()->findChild<ETPhotoFunPageListView*>();
        QVERIFY(storyboard && storyboard->model());
        // A new book's storyboard takes clicks once it has looked at its spreads.
        QTRY_VERIFY(storyboard->isVisible() && storyboard->isEnabled());
        const QModelIndex sixth = storyboard->model()->index(6, 0);
        storyboard->scrollTo(sixth);
        QTest::mouseClick(storyboard->viewport(), Qt::LeftButton, Qt::NoModifier,
                          storyboard->visualRect(sixth).center());
        QTRY_COMPARE(storyboard->currentIndex().row(), 6);
        const ETPhotoFunPageList shown = editorHistoryEditor()->visiblePages();
        QVERIFY(!shown.isEmpty());
        const auto keepsTheSpread = [storyboard, shown](const char* when) -> QString {
            if (editorHistoryEditor()->visiblePages() != shown)
                return QStringLiteral("%1: another spread is shown").arg(QLatin1String(when));
            if (storyboard->currentIndex().row() != 6)
                return QStringLiteral("%1: storyboard row %2").arg(QLatin1String(when)).arg(storyboard->currentIndex().row());
            for (const QString& entry : {QStringLiteral("zur ersten Seite wechseln"), QStringLiteral("zur Vorherigen Seite wechseln"),
                                         QStringLiteral("zur nächsten Seite wechseln")}) {
                QAction* action = AppTest::menuEntry(QStringLiteral("Ansicht"), entry);
                if (!action || !action->isEnabled())
                    return QStringLiteral("%1: \"%2\" is off").arg(QLatin1String(when), entry);
            }
            return QString();
        };
        QCOMPARE(keepsTheSpread("before"), QString());
        const qsizetype areas = editorHistorySpreadAreas().size();

        const QString unchanged = DocumentDigest::digest(editorHistoryEditor()->photoFunModel());
        if (command == QStringLiteral("Hintergrund")) {
            // A background dragged from its panel onto the left page.
            ETTemplateListModel* backgrounds = ETTemplateSelectionControllerBackgrounds::instance()->templateModel();
            QVERIFY(backgrounds);
            QTRY_VERIFY(backgrounds->rowCount() > 1);
            std::unique_ptr<QMimeData> dragged(backgrounds->mimeData({backgrounds->index(backgrounds->rowCount() - 1)}));
            QVERIFY(dragged);
            ETGraphicsPagesView* view = editorHistoryView();
            const QRectF page = static_cast<ETGraphicsScene*>(view->scene())
                                    ->pageRect(editorHistoryEditor()->currentDoublePage().pages().value(0));
            editorHistoryDrop(view->mapFromScene(page.center()), dragged.get());
        } else {
            QToolButton* button = editorHistoryToolButton(command);
            QVERIFY(button && button->isEnabled());
            QTest::mouseClick(button, Qt::LeftButton);
            editorHistoryClickBeside();
            QCOMPARE(editorHistorySpreadAreas().size(), areas + 1);
        }
        const QString done = DocumentDigest::digest(editorHistoryEditor()->photoFunModel());
        QVERIFY(done != unchanged);
        QCOMPARE(keepsTheSpread("done"), QString());
        editorHistoryPress(QKeySequence::Undo);
        QVERIFY2(DocumentDigest::digest(editorHistoryEditor()->photoFunModel()) == unchanged,
                 qPrintable(DocumentDigest::firstDifference(
                     unchanged, DocumentDigest::digest(editorHistoryEditor()->photoFunModel()))));
        QCOMPARE(keepsTheSpread("undone"), QString());
        QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Bearbeiten"), QStringLiteral("Wiederholen")));
        QCOMPARE(DocumentDigest::digest(editorHistoryEditor()->photoFunModel()), done);
        QCOMPARE(keepsTheSpread("redone"), QString());
        QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Bearbeiten"), QStringLiteral("Rückgängig")));
        QCOMPARE(keepsTheSpread("undone again"), QString());
    }

    // A month layout on a new calendar's month whose grid was deleted, then
    // its grid's settings dialog moves the start month on by one: each
    // change is one step, undone in the opposite order and redone in order.
    void calendarStepsComeBackOneByOne()
    {
        {
            ZelkScriptedRequester scripted;
            scripted.setOnDialog([](QDialog* dialog) {
                for (QCheckBox* box : dialog->findChildren<QCheckBox*>())
                    box->setChecked(false);
            });
            scripted << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("OK"))
                     << ZelkScriptedRequester::Answer::button(QMessageBox::Ok);
            QVERIFY(ETApplicationController::instance()->raiseHomePage());
        }
        QVERIFY(AppTest::startProduct(QStringLiteral("YRQ8")));
        auto* calendar = qobject_cast<ETPhotoFunModelCalendar*>(editorHistoryEditor()->photoFunModel());
        QVERIFY(calendar);
        QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Ansicht"), QStringLiteral("zur nächsten Seite wechseln")));
        ETPhotoFunPage* month = editorHistoryEditor()->visiblePages().value(0);
        QVERIFY(month && month->isNormalPage());
        auto* startMonth = ETRoot::mainWindow()->findChild<QSpinBox*>(QStringLiteral("startmonth"));
        QVERIFY(startMonth);
        const QDate start = calendar->startDate();
        QCOMPARE(startMonth->value(), start.month());
        // The month's own grid, clicked and deleted.
        QCOMPARE(month->areas().filterByType(CALENDARIUMAREA).size(), 1);
        QGraphicsItem* ownGrid = month->areas().filterByType(CALENDARIUMAREA).first()->graphicsItem();
        QTest::mouseClick(editorHistoryView()->viewport(), Qt::LeftButton, Qt::NoModifier,
                          editorHistoryView()->mapFromScene(ownGrid->sceneBoundingRect().center()));
        QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Bearbeiten"), QStringLiteral("Löschen")));
        QVERIFY(month->areas().filterByType(CALENDARIUMAREA).isEmpty());
        const int first = history()->index();

        // The month layout, double-clicked in its panel.
        QVERIFY(AppTest::doubleClickLayout(QStringLiteral("Monat hoch")));
        QTRY_COMPARE(month->areas().filterByType(CALENDARIUMAREA).size(), 1);
        QCOMPARE(history()->index(), first + 1);
        const QString laidOut = DocumentDigest::digest(calendar);

        // The grid's settings dialog: "Allgemein", the start month one on, "OK".
        auto* grid = month->areas().filterByType(CALENDARIUMAREA).first();
        bool dialogSeen = false;
        QTimer::singleShot(200, this, [&dialogSeen] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            dialogSeen = true;
            auto* pages = dialog->findChild<QTabWidget*>();
            for (int tab = 0; pages && tab < pages->count(); ++tab) {
                if (pages->tabText(tab) == QStringLiteral("Allgemein"))
                    pages->setCurrentIndex(tab);
            }
            QDateEdit* monthEdit = nullptr;
            for (QDateEdit* edit : dialog->findChildren<QDateEdit*>()) {
                if (edit->displayFormat() == QStringLiteral("MMMM"))
                    monthEdit = edit;
            }
            if (monthEdit) {
                QTest::mouseClick(monthEdit, Qt::LeftButton, Qt::NoModifier, QPoint(10, monthEdit->height() / 2));
                QTest::keyClick(monthEdit, Qt::Key_Up);
            }
            for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
                if (button->isVisible() && button->text().remove(QLatin1Char('&')) == QStringLiteral("OK")) {
                    QTest::mouseClick(button, Qt::LeftButton);
                    return;
                }
            }
            dialog->reject();
        });
        ETGraphicsPagesView* view = editorHistoryView();
        const QPoint onGrid = view->mapFromScene(grid->graphicsItem()->sceneBoundingRect().center());
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, onGrid);
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, onGrid);
        QTRY_VERIFY(dialogSeen);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QTRY_COMPARE(QApplication::activeWindow(), ETRoot::mainWindow());
        const QDate moved = start.addMonths(1);
        QCOMPARE(calendar->startDate(), moved);
        QCOMPARE(startMonth->value(), moved.month());
        QCOMPARE(history()->index(), first + 2);
        const QString settled = DocumentDigest::digest(calendar);

        // Back step by step: the start month first, then the layout.
        editorHistoryPress(QKeySequence::Undo);
        QCOMPARE(calendar->startDate(), start);
        QCOMPARE(startMonth->value(), start.month());
        QCOMPARE(month->areas().filterByType(CALENDARIUMAREA).size(), 1);
        QVERIFY2(DocumentDigest::digest(calendar) == laidOut,
                 qPrintable(DocumentDigest::firstDifference(laidOut, DocumentDigest::digest(calendar))));
        QCOMPARE(history()->index(), first + 1);
        editorHistoryPress(QKeySequence::Undo);
        QVERIFY(month->areas().filterByType(CALENDARIUMAREA).isEmpty());
        QCOMPARE(calendar->startDate(), start);
        QCOMPARE(history()->index(), first);
        // ... and forward again.
        editorHistoryPress(QKeySequence::Redo);
        QCOMPARE(month->areas().filterByType(CALENDARIUMAREA).size(), 1);
        QCOMPARE(calendar->startDate(), start);
        editorHistoryPress(QKeySequence::Redo);
        QCOMPARE(calendar->startDate(), moved);
        QCOMPARE(startMonth->value(), moved.month());
        QVERIFY2(DocumentDigest::digest(calendar) == settled,
                 qPrintable(DocumentDigest::firstDifference(settled, DocumentDigest::digest(calendar))));
        QCOMPARE(history()->index(), first + 2);
        QVERIFY(!editorHistoryEnabled(QStringLiteral("Wiederholen")));

        // The start month of the product panel, stepped on with the keyboard:
        // one more step, undone through the menu.
        QTest::mouseClick(startMonth, Qt::LeftButton, Qt::NoModifier, QPoint(8, startMonth->height() / 2));
        QTest::keyClick(startMonth, Qt::Key_Up);
        QCOMPARE(calendar->startDate(), moved.addMonths(1));
        QCOMPARE(history()->index(), first + 3);
        QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Bearbeiten"), QStringLiteral("Rückgängig")));
        QCOMPARE(calendar->startDate(), moved);
        QCOMPARE(startMonth->value(), moved.month());
        QCOMPARE(history()->index(), first + 2);
        QVERIFY(editorHistoryEnabled(QStringLiteral("Wiederholen")));
    }
};

ZELK_TEST_MAIN(TestEditorHistory)
#include "tst_editorhistory.moc"
