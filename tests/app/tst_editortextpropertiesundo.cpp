// "Texte > Eigenschaften des Textfeldes festlegen..." sets a text's margin
// and its coloured letter outline. Undone through "Bearbeiten > Rückgängig"
// (and redone) the text saves what it shows: a book saved and opened again
// has the outline and margin of the undone (or redone) state.
#include "AppTestSupport.h"
#include "EditorWindowSupport.h"
#include "ZelkScriptedRequester.h"
#include "ZelkTest.h"

#include "ETApplicationController.h"
#include "ETGraphicsPagesView.h"
#include "ETPhotoFunController.h"
#include "ETPhotoFunModel.h"
#include "ETPhotoFunPage.h"
#include "ETPhotoFunPageListModel.h"
#include "ETPhotoFunText.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRegularExpression>
#include <QSpinBox>

namespace {

// The spin box beside the label with the text, in the label's grid.
QSpinBox* propertiesBoxBeside(QDialog* dialog, const QString& labelText)
{
    // A label counts only when its text equals the given one to the character, colon included.
    // Null comes back when no label matches, when the first match does not lie in a grid or when
    // its neighbour is no spin box, so callers check the result before they set a value.
    for (QLabel* label : dialog->findChildren<QLabel*>()) {
        if (label->text() != labelText)
            continue;
        auto* grid = qobject_cast<QGridLayout*>(label->parentWidget()->layout());
        if (!grid)
            return nullptr;
        int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
        // getItemPosition fills in the label's cell, and the box is expected one column to the
        // right in the same row: a label in row 2, column 0 leads to the cell 2, 1. An empty cell
        // gives a null item.
        grid->getItemPosition(grid->indexOf(label), &row, &column, &rowSpan, &columnSpan);
        QLayoutItem* item = grid->itemAtPosition(row, column + 1);
        return item ? qobject_cast<QSpinBox*>(item->widget()) : nullptr;
    }
    return nullptr;
}

// The texts of a page other than its page number.
ETPhotoFunText* propertiesTextOn(ETPhotoFunModel* model, const QString& plain)
{
    // Goes through the whole book, not just the visible spread, and takes the first text whose
    // content is exactly the wanted one.
    for (int index = 0; index < model->pageListModel()->rowCount(); ++index) {
        ETPhotoFunPage* page = model->pageListModel()->page(index);
        for (ETPhotoFunArea* area : page->areasOnPage(30).filterByType(TEXTAREA)) {
            auto* text = qobject_cast<ETPhotoFunText*>(area);
            if (text && !text->isPageNumber() && text->toPlainText() == plain)
                return text;
        }
    }
    return nullptr;
}

// What the dialog's settings come to: "outline on/off width N, margin M".
QString propertiesShown(ETPhotoFunText* text)
{
    // The width is written even while the outline is off, so a width left behind by an undo shows
    // up in the comparison. A row that sets everything gives "outline on width 3, margin 120".
    const ETTextOutline outline = text->outline();
    return QStringLiteral("outline %1 width %2, margin %3")
        .arg(outline.isEnabled() ? QStringLiteral("on") : QStringLiteral("off"))
        .arg(outline.width())
        .arg(text->documentMargin());
}

} // namespace

// Each data row runs the whole way in a book of its own: type a text, set its properties in the
// dialog, undo, perhaps redo, save, open again. The state is compared as a string after every
// step, and the saved file is also read directly.
class TestEditorTextPropertiesUndo : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        const QString started = EditorWindow::start();
        QVERIFY2(started.isEmpty(), qPrintable(started));
    }

    void undoneAndRedonePropertiesAreSaved_data()
    {
        // A margin of -1 means that the dialog's margin box is left alone. QFETCH finds the
        // columns by name and type, so both must stay the same here and in the test.
        QTest::addColumn<bool>("outlineOn");
        QTest::addColumn<int>("margin");
        QTest::addColumn<bool>("redo");
        QTest::newRow("outline, undone") << true << -1 << false;
        QTest::newRow("outline, redone") << true << -1 << true;
        QTest::newRow("margin, undone") << false << 300 << false;
        QTest::newRow("margin, redone") << false << 300 << true;
        // Two settings from one dialog: a single undo has to take back both.
        QTest::newRow("both, undone") << true << 120 << false;
    }
    void undoneAndRedonePropertiesAreSaved()
    {
        QFETCH(bool, outlineOn);
        QFETCH(int, margin);
        QFETCH(bool, redo);
        QVERIFY(AppTest::startProductFromEditor(QStringLiteral("BKQ6")));
        QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Ansicht"), QStringLiteral("zur nächsten Seite wechseln")));
        QTRY_COMPARE(ETPhotoFunController::instance()->visiblePages().size(), 2);
        QVERIFY(EditorWindow::pressToolButton(27));
        auto* text = qobject_cast<ETPhotoFunText*>(ETPhotoFunController::instance()->currentArea());
        QVERIFY(text);
        AppTest::typeText(QApplication::focusWidget(), QStringLiteral("Urlaub"));
        // Taken after the typing, so that only the dialog's changes lie between this state and the
        // next.
        const QString before = propertiesShown(text);

        {
            ZelkScriptedRequester scripted;
            // Set before the menu entry is chosen, because the dialog is filled in while that call
            // runs. A QVERIFY failing in here leaves only the lambda; the test function itself
            // runs on.
            scripted.setOnDialog([&](QDialog* dialog) {
                if (margin >= 0) {
                    QSpinBox* box = propertiesBoxBeside(dialog, QStringLiteral("Breite in 1/10 mm:"));
                    QVERIFY(box);
                    box->setValue(margin);
                }
                if (outlineOn) {
                    for (QGroupBox* group : dialog->findChildren<QGroupBox*>()) {
                        if (group->title() == QStringLiteral("Farbige Buchstabenränder aktivieren"))
                            group->setChecked(true);
                    }
                    QSpinBox* width = propertiesBoxBeside(dialog, QStringLiteral("Breite in Pixeln:"));
                    QVERIFY(width);
                    width->setValue(3);
                }
            });
            scripted << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("OK"));
            QAction* entry =
                AppTest::menuEntry(QStringLiteral("Texte"), QStringLiteral("Eigenschaften des Textfeldes festlegen..."));
            QVERIFY(entry);
            // The entry may become enabled a little after the text is selected, hence the wait of
            // up to two seconds.
            QVERIFY(QTest::qWaitFor([entry] { return entry->isEnabled(); }, 2000));
            QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Texte"),
                                             QStringLiteral("Eigenschaften des Textfeldes festlegen...")));
            QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
            QCOMPARE(scripted.count(), 1);
        }
        const QString set = propertiesShown(text);
        // Without a visible change the comparison after the undo would pass without proving
        // anything.
        QVERIFY(set != before);

        // Leaves the text, then undoes the dialog's step (and redoes it).
        ETGraphicsPagesView* view = EditorWindow::view();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(8, view->viewport()->height() / 2));
        QCoreApplication::processEvents();
        QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Bearbeiten"), QStringLiteral("Rückgängig")));
        // One undo must lead exactly to the state before the dialog, with the typed letters still
        // in place for the search after reopening.
        QCOMPARE(propertiesShown(text), before);
        if (redo) {
            QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Bearbeiten"), QStringLiteral("Wiederholen")));
            QCOMPARE(propertiesShown(text), set);
        }
        const QString expected = redo ? set : before;

        const QString project = ZelkTest::makeTempDir(QStringLiteral("projekte")) + QStringLiteral("/Textfeld.qpt");
        {
            ZelkScriptedRequester scripted;
            scripted << ZelkScriptedRequester::Answer::file(project);
            QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Datei"), QStringLiteral("Speichern unter...")));
            QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        }
        QFile saved(project);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const QString written = QString::fromUtf8(saved.readAll());
        // Searches the whole file, so an enabled outline on any text would count. The [^>]* keeps
        // the match inside one tag.
        const bool savedOutline =
            written.contains(QRegularExpression(QStringLiteral("<outline[^>]*enabled=\"1\"")));
        // Only "outline, redone" expects true: "both, undone" has the outline taken back, and
        // "margin, redone" never had one.
        QCOMPARE(savedOutline, outlineOn && redo);
        {
            ZelkScriptedRequester scripted;
            // The answers for leaving the open book are queued ahead of the file name, in the
            // order the questions come.
            AppTest::scriptLeavingEditor(scripted);
            scripted << ZelkScriptedRequester::Answer::file(project);
            QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Datei"), QStringLiteral("Öffnen")));
            QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        }
        QCOMPARE(ETApplicationController::instance()->currentModeID(), ProgramModeEditor);
        // Opening builds a new model, so the text is looked up by its content instead of through
        // the old pointer.
        ETPhotoFunText* again =
            propertiesTextOn(ETPhotoFunController::instance()->photoFunModel(), QStringLiteral("Urlaub"));
        QVERIFY(again);
        // The document may arrive after the page itself; the properties are read once it is there.
        QTRY_VERIFY(again->hasDocument());
        QCOMPARE(propertiesShown(again), expected);
    }
};

ZELK_TEST_MAIN(TestEditorTextPropertiesUndo)
#include "tst_editortextpropertiesundo.moc"
