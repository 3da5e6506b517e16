// The alignment of a text's lines survives "Speichern unter..." and
// "Öffnen" whatever alignment the editor's text tools show when the book is
// opened again: a new text and a layout's title, each in every alignment of
// the "Texte" menu, saved beside a text of another alignment that was the
// last one clicked.
#include "AppTestSupport.h"
#include "EditorWindowSupport.h"
#include "ZelkScriptedRequester.h"
#include "ZelkTest.h"

#include "ETActionRegistry.h"
#include "ETApplicationController.h"
#include "ETGraphicsItemText.h"
#include "ETGraphicsPagesView.h"
#include "ETPhotoFunController.h"
#include "ETPhotoFunDoublePage.h"
#include "ETPhotoFunModel.h"
#include "ETPhotoFunPage.h"
#include "ETPhotoFunPageListModel.h"
#include "ETPhotoFunText.h"
#include "ETRoot.h"

#include <QApplication>
#include <QMainWindow>
#include <QTextBlock>
#include <QTextDocument>

namespace {

// How the lines of the text are laid out: the alignment each line shows
// (its own, else the text's default), as menu entry names.
QString alignReopenShown(ETPhotoFunText* text)
{
    QStringList lines;
    QTextDocument* document = text->document();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        const QTextBlockFormat format = block.blockFormat();
        Qt::Alignment alignment = format.hasProperty(QTextFormat::BlockAlignment)
                                      ? format.alignment()
                                      : document->defaultTextOption().alignment();
        // Right is right in a left-to-right text, however the HTML says it.
        alignment &= Qt::AlignLeft | Qt::AlignRight | Qt::AlignHCenter | Qt::AlignJustify;
        // The mask above can leave no flag at all; such a line falls through to the last branch
        // and counts as "Linksbündig".
        if (alignment & Qt::AlignJustify)
            lines << QStringLiteral("Blocksatz");
        else if (alignment & Qt::AlignHCenter)
            lines << QStringLiteral("Zentriert");
        else if (alignment & Qt::AlignRight)
            lines << QStringLiteral("Rechtsbündig");
        else
            lines << QStringLiteral("Linksbündig");
    }
    // One name for each paragraph, in order: two right-aligned paragraphs give
    // "Rechtsbündig,Rechtsbündig", with " mittig" at the end if the text is vertically centred.
    // Comparing these strings therefore covers the vertical centring and the number of paragraphs
    // too.
    return lines.join(QLatin1Char(',')) + (text->isVerticallyCentered() ? QStringLiteral(" mittig") : QString());
}

// The texts of a page without its page numbers. The test uses it both to find the text it has just
// made and to list a page before saving and after opening, so both lists leave out the same areas.
QList<ETPhotoFunText*> alignReopenTexts(ETPhotoFunPage* page)
{
    QList<ETPhotoFunText*> texts;
    for (ETPhotoFunArea* area : page->areasOnPage(30).filterByType(TEXTAREA)) {
        if (auto* text = qobject_cast<ETPhotoFunText*>(area); text && !text->isPageNumber())
            texts << text;
    }
    return texts;
}

// Clicks the centre of the text's item, mapped from the scene to the view. The text must already
// have its graphics item, as the pointer is used unchecked; the events are processed so that the
// caller can look at the focus straight away.
void alignReopenClickInto(ETPhotoFunText* text)
{
    ETGraphicsPagesView* view = EditorWindow::view();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                      view->mapFromScene(text->graphicsItem()->sceneBoundingRect().center()));
    QCoreApplication::processEvents();
}

// Clicks eight pixels from the left edge of the view, halfway down, to leave the text being
// edited.
void alignReopenClickBeside()
{
    ETGraphicsPagesView* view = EditorWindow::view();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(8, view->viewport()->height() / 2));
    QCoreApplication::processEvents();
}

// Chooses an entry of the "Texte" menu for the text being edited. Gives false if the entry does
// not exist, is still disabled after two seconds, or cannot be chosen.
bool alignReopenChoose(const QString& entry)
{
    // The editor switches its text entries on a moment after the selection.
    QAction* action = AppTest::menuEntry(QStringLiteral("Texte"), entry);
    if (!action || !QTest::qWaitFor([action] { return action->isEnabled(); }, 2000))
        return false;
    return AppTest::chooseMenuEntry(QStringLiteral("Texte"), entry);
}

} // namespace

// Each row starts a new book in the one editor window, so no texts are carried over from the row
// before. The state before saving is kept as plain strings and compared with the same strings
// built from the pages found after opening.
class TestEditorTextAlignReopen : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        const QString started = EditorWindow::start();
        QVERIFY2(started.isEmpty(), qPrintable(started));
    }

    // Eight rows: both kinds of text in four alignments. The other alignment differs from the
    // row's own in each of them; were they equal, a text that wrongly took over the alignment of
    // the tools on opening would go unnoticed.
    void alignmentSurvivesReopening_data()
    {
        QTest::addColumn<bool>("layoutTitle");
        QTest::addColumn<QString>("alignment");
        QTest::addColumn<QString>("other");
        for (bool title : {false, true}) {
            const QString kind = title ? QStringLiteral("layout title") : QStringLiteral("new text");
            QTest::addRow("%s, left", qPrintable(kind)) << title << QStringLiteral("Linksbündig")
                                                         << QStringLiteral("Zentriert");
            QTest::addRow("%s, centre", qPrintable(kind)) << title << QStringLiteral("Zentriert")
                                                           << QStringLiteral("Linksbündig");
            QTest::addRow("%s, right", qPrintable(kind)) << title << QStringLiteral("Rechtsbündig")
                                                          << QStringLiteral("Zentriert");
            QTest::addRow("%s, justified", qPrintable(kind)) << title << QStringLiteral("Blocksatz")
                                                              << QStringLiteral("Rechtsbündig");
        }
    }
    void alignmentSurvivesReopening()
    {
        QFETCH(bool, layoutTitle);
        QFETCH(QString, alignment);
        QFETCH(QString, other);
        QVERIFY(AppTest::startProductFromEditor(QStringLiteral("BKQ6")));
        QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Ansicht"), QStringLiteral("zur nächsten Seite wechseln")));
        QTRY_COMPARE(ETPhotoFunController::instance()->visiblePages().size(), 2);
        const ETPhotoFunPageList spread = ETPhotoFunController::instance()->visiblePages();
        ETPhotoFunPage* left = spread.at(0);
        ETPhotoFunPage* right = spread.at(1);
        // The index is what finds the spread again later: after opening, the pages are looked up
        // in the model fetched then, not through these pointers.
        const int leftIndex = ETPhotoFunController::instance()->photoFunModel()->pageListModel()->indexOf(left);

        // The text in the row's alignment on the left page, two lines.
        ETPhotoFunText* text = nullptr;
        if (layoutTitle) {
            QVERIFY(AppTest::doubleClickLayout(QStringLiteral("Drei Bilder mit Titel")));
            QTRY_VERIFY(!alignReopenTexts(left).isEmpty());
            text = alignReopenTexts(left).first();
            alignReopenClickInto(text);
        } else {
            QVERIFY(EditorWindow::pressToolButton(27));
            // The new box may land on either page, so the texts of both are counted together and
            // the one found is taken.
            QTRY_COMPARE(alignReopenTexts(left).size() + alignReopenTexts(right).size(), 1);
            text = !alignReopenTexts(left).isEmpty() ? alignReopenTexts(left).first() : alignReopenTexts(right).first();
            AppTest::typeText(QApplication::focusWidget(), QStringLiteral("Urlaub"));
        }
        auto* item = dynamic_cast<ETGraphicsItemText*>(text->graphicsItem());
        QVERIFY(item && item->hasFocus());
        // To the very end first, so that Return starts a second paragraph instead of splitting the
        // words already there.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_End, Qt::ControlModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        AppTest::typeText(QApplication::focusWidget(), QStringLiteral("am Meer"));
        // An alignment applies to the paragraphs selected; without this only the line with the
        // cursor, the second, would get it.
        QTest::keySequence(QApplication::focusWidget(), QKeySequence::SelectAll);
        QVERIFY(alignReopenChoose(alignment));
        alignReopenClickBeside();
        const QString shown = alignReopenShown(text);
        // Exactly two lines are expected, for example "Zentriert,Zentriert". A layout title must
        // therefore have had a single paragraph before the typing and must not be vertically
        // centred.
        QCOMPARE(shown, QStringList({alignment, alignment}).join(QLatin1Char(',')));

        // A second text in another alignment, the last one clicked: the
        // text tools show its alignment when the book is opened again.
        QVERIFY(EditorWindow::pressToolButton(27));
        // The tool makes the new box the current area; the check below makes sure it is not still
        // the first text.
        ETPhotoFunText* second = qobject_cast<ETPhotoFunText*>(ETPhotoFunController::instance()->currentArea());
        QVERIFY(second && second != text);
        AppTest::typeText(QApplication::focusWidget(), QStringLiteral("Strand"));
        QVERIFY(alignReopenChoose(other));
        const QString secondShown = alignReopenShown(second);
        QCOMPARE(secondShown, other);
        // A third text typed without choosing: it shows the alignment the
        // tools showed when it was made.
        QVERIFY(EditorWindow::pressToolButton(27));
        ETPhotoFunText* third = qobject_cast<ETPhotoFunText*>(ETPhotoFunController::instance()->currentArea());
        QVERIFY(third && third != second && third != text);
        AppTest::typeText(QApplication::focusWidget(), QStringLiteral("Sand"));
        // Compared before the alignment is chosen below, which would cover up a wrong one at the
        // start.
        QCOMPARE(alignReopenShown(third), other);
        QVERIFY(alignReopenChoose(other));
        // What each text of the spread shows, the layout's other title too.
        const auto spreadShows = [](const ETPhotoFunPageList& pages) {
            QStringList all;
            for (ETPhotoFunPage* page : pages) {
                for (ETPhotoFunText* each : alignReopenTexts(page))
                    all << each->toPlainText() + QStringLiteral(": ") + alignReopenShown(each);
            }
            // Sorted, so that the comparison does not depend on the order in which a page lists
            // its areas. An entry reads like "Strand: Zentriert".
            all.sort();
            return all;
        };
        const QStringList expected = spreadShows({left, right});
        const QString project = ZelkTest::makeTempDir(QStringLiteral("projekte")) + QStringLiteral("/Ausrichtung.qpt");
        {
            ZelkScriptedRequester scripted;
            // The answer is queued before the menu entry is chosen, because the file is asked for
            // while that call runs.
            scripted << ZelkScriptedRequester::Answer::file(project);
            QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Datei"), QStringLiteral("Speichern unter...")));
            QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        }
        // Makes sure the tools still show the last text's alignment just before opening: in the
        // "centre" rows the other alignment is "Linksbündig" and the action must be checked, in
        // the remaining rows it must not be.
        QVERIFY(ETActionRegistry::instance()->getAction(13)->isChecked() == (other == QStringLiteral("Linksbündig")));
        {
            ZelkScriptedRequester scripted;
            // The answers for leaving the current book are queued ahead of the file to open, in
            // the order the questions come.
            AppTest::scriptLeavingEditor(scripted);
            scripted << ZelkScriptedRequester::Answer::file(project);
            QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Datei"), QStringLiteral("Öffnen")));
            QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        }
        QCOMPARE(ETApplicationController::instance()->currentModeID(), ProgramModeEditor);
        // Fetched only now, after opening, so that the pages below come from the opened book.
        ETPhotoFunModel* reopened = ETPhotoFunController::instance()->photoFunModel();
        QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Ansicht"), QStringLiteral("zur nächsten Seite wechseln")));
        ETPhotoFunPage* leftAgain = reopened->pageListModel()->page(leftIndex);
        ETPhotoFunPage* rightAgain = reopened->pageListModel()->page(leftIndex + 1);
        QTRY_COMPARE(ETPhotoFunController::instance()->visiblePages(), ETPhotoFunPageList({leftAgain, rightAgain}));
        for (ETPhotoFunPage* page : {leftAgain, rightAgain}) {
            // Each text needs its document before alignReopenShown walks through its paragraphs. A
            // text that is missing altogether does not fail here but in the comparison below,
            // where its entry is lacking.
            for (ETPhotoFunText* again : alignReopenTexts(page))
                QTRY_VERIFY(again->hasDocument());
        }
        const QStringList found = spreadShows({leftAgain, rightAgain});
        QCOMPARE(found, expected);
    }
};

ZELK_TEST_MAIN(TestEditorTextAlignReopen)
#include "tst_editortextalignreopen.moc"
