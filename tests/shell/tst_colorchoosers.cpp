/*
 * Checks three ways of choosing a colour: a small edit button that opens the colour dialog, a menu
 * button with fixed colours plus a dialog entry, and a grid of colour cells. Dialog answers are
 * queued in a scripted requester before the action that opens the dialog. Results are read from
 * signals, from the widgets' state and from single pixels of their icons or painted cells. The
 * set-up writes a small picture into a temporary resource folder, which the menu button tests use
 * as their action picture.
 */
#include "ZelkTest.h"
#include "ZelkScriptedRequester.h"

#include "ETColorEdit.h"
#include "ETColorSelectionButton.h"
#include "ETColorSelectionWidget.h"
#include "ETPlatformIndependent.h"

#include <QAction>
#include <QApplication>
#include <QColorDialog>
#include <QMenu>

class TestColorChoosers : public QObject
{
    Q_OBJECT

    QString m_resources;

    // The colour dialog that is open now.
    static QColorDialog* openColorDialog()
    {
        // The application's list of top-level widgets also holds hidden ones. A null result
        // therefore means that no colour dialog exists any more, not merely that none is visible.
        const QList<QWidget*> windows = QApplication::topLevelWidgets();
        for (QWidget* window : windows) {
            if (auto* dialog = qobject_cast<QColorDialog*>(window))
                return dialog;
        }
        return nullptr;
    }

    // Finds a menu entry by its exact text and returns null when there is none. A wrong text
    // passed on to choose() would make it call trigger() on a null pointer.
    static QAction* entry(ETColorSelectionButton& button, const QString& text)
    {
        const QList<QAction*> entries = button.colorMenu()->actions();
        for (QAction* action : entries) {
            if (action->text() == text)
                return action;
        }
        return nullptr;
    }

    // Lists the texts in menu order, so a comparison covers the order of the entries as well as
    // their presence.
    static QStringList entryTexts(ETColorSelectionButton& button)
    {
        QStringList texts;
        const QList<QAction*> entries = button.colorMenu()->actions();
        for (QAction* action : entries)
            texts << action->text();
        return texts;
    }

    // Chooses a menu entry and returns the colours the button reported.
    static QList<QColor> choose(ETColorSelectionButton& button, QAction* action)
    {
        QList<QColor> reported;
        // The signal carries a pointer, so the colour is copied while the signal is being
        // delivered. The direct connection runs the lambda inside trigger(), which means the list
        // is complete when trigger() returns.
        const QMetaObject::Connection connection = QObject::connect(
            &button, &ETColorSelectionButton::colorButtonTriggered, &button,
            [&reported](QColor* color) { reported << *color; }, Qt::DirectConnection);
        action->trigger();
        // The lambda refers to the local list, while the button lives on after this call. Left
        // connected, the next choice would write to a list that no longer exists.
        QObject::disconnect(connection);
        return reported;
    }

private slots:
    void initTestCase()
    {
        // selectionWidgetGrid() reads this type back out of the QVariants recorded by a signal
        // spy, so it is registered before any test runs.
        qRegisterMetaType<ETTemplateConfig>();
        m_resources = ZelkTest::makeTempDir(QStringLiteral("resources"));
        // The resource folder starts out empty. The one picture in it is the one saved below,
        // which lets the tests name a file that is certain to be missing.
        QVERIFY(ETPlatformIndependent::setResourceDir(m_resources));
        QVERIFY(ETPlatformIndependent::setWriteableResourceDir(ZelkTest::makeTempDir(QStringLiteral("writeable"))));
        QVERIFY(QDir().mkpath(m_resources + QStringLiteral("/icons/editor")));
        // The action picture: 60 x 70, red; only its top-left 50 x 60 is used.
        QImage picture(60, 70, QImage::Format_ARGB32);
        picture.fill(Qt::red);
        QVERIFY(picture.save(m_resources + QStringLiteral("/icons/editor/textcolor.png")));
    }

    void colorEditStartsWhite()
    {
        ETColorEdit edit(nullptr);
        QCOMPARE(edit.color(), QColor(Qt::white));
        // Equal minimum and maximum widths fix the button at 45 pixels.
        QCOMPARE(edit.minimumWidth(), 45);
        QCOMPARE(edit.maximumWidth(), 45);
        QVERIFY(!edit.icon().isNull());
        QSignalSpy changed(&edit, &ETColorEdit::colorChanged);
        // An invalid colour is ignored: no signal is sent and white stays.
        edit.setColor(QColor());
        QCOMPARE(changed.count(), 0);
        QCOMPARE(edit.color(), QColor(Qt::white));
        edit.setColor(Qt::red);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(edit.color(), QColor(Qt::red));
        // The icon is 32 x 16, so (16, 8) lies in the middle of the colour area, away from its
        // edges.
        QCOMPARE(edit.icon().pixmap(QSize(32, 16)).toImage().pixelColor(16, 8), QColor(Qt::red));
    }

    void cancelledColorDialogChangesNothing()
    {
        ZelkScriptedRequester scripted;
        // The answer has to be waiting before the click, because the lines after click() already
        // expect the dialog to have been answered and closed.
        scripted << ZelkScriptedRequester::Answer::escapeKey();
        ETColorEdit edit(nullptr);
        edit.setColor(Qt::blue);
        QSignalSpy changed(&edit, &ETColorEdit::colorChanged);
        edit.click();
        QCOMPARE(scripted.count(), 1);
        QCOMPARE(scripted.lastRequest().className, QStringLiteral("QColorDialog"));
        // The dialog belongs to the edit button. The menu button differs here: its dialog has no
        // parent.
        QCOMPARE(scripted.lastRequest().parent, &edit);
        QVERIFY(scripted.lastRequest().modal);
        QCOMPARE(edit.color(), QColor(Qt::blue));
        QCOMPARE(changed.count(), 0);
        QVERIFY(scripted.errors().isEmpty());
        // The dialog must be gone after the cancel, not just hidden.
        QVERIFY(!openColorDialog());
    }

    void chosenColorIsTaken()
    {
        ZelkScriptedRequester scripted;
        QColor preselected;
        // Runs while the dialog is open. It notes the colour the dialog started with and then sets
        // a new one, which the queued OK confirms. A failing QVERIFY in here leaves only the
        // lambda; the test would then fail further down, where preselected is still invalid.
        scripted.setOnRequest([&preselected](const ZelkScriptedRequester::Request&) {
            QColorDialog* dialog = openColorDialog();
            QVERIFY(dialog);
            preselected = dialog->currentColor();
            dialog->setCurrentColor(QColor(10, 200, 30));
        });
        scripted << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("OK"));
        ETColorEdit edit(nullptr);
        edit.setColor(Qt::blue);
        QSignalSpy changed(&edit, &ETColorEdit::colorChanged);
        // Calls the slot directly, where the cancel test goes through click().
        edit.changeColor();
        QCOMPARE(preselected, QColor(Qt::blue));
        QCOMPARE(edit.color(), QColor(10, 200, 30));
        QCOMPARE(changed.count(), 1);
        QVERIFY(scripted.errors().isEmpty());
    }

    void buttonWithNoColor()
    {
        // The last argument adds the entry "keine Farbe". It is then the first entry, the default
        // one and the initial state, so the button starts with an invalid colour.
        ETColorSelectionButton button(QStringLiteral("Textfarbe"), QStringLiteral("textcolor.png"), nullptr, true);
        QCOMPARE(button.text(), QStringLiteral("Textfarbe"));
        QVERIFY(!button.currentColor().isValid());
        QCOMPARE(entryTexts(button),
                 (QStringList {QStringLiteral("keine Farbe"), QStringLiteral("schwarz"), QStringLiteral("weiß"),
                               QStringLiteral("rot"), QStringLiteral("blau"), QStringLiteral("grün"),
                               QStringLiteral("gelb"), QStringLiteral("Farbe wählen...")}));
        QCOMPARE(button.colorMenu()->defaultAction(), entry(button, QStringLiteral("keine Farbe")));
        QCOMPARE(button.menu(), button.colorMenu());
        // The icon shows the picture only: no colour band.
        const QImage icon = button.icon().pixmap(QSize(50, 80)).toImage();
        // The icon is 50 x 80: the picture fills the upper 60 rows and the colour band sits below
        // it. Row 10 therefore samples the picture and row 70 the band.
        QCOMPARE(icon.size(), QSize(50, 80));
        QCOMPARE(icon.pixelColor(10, 10), QColor(Qt::red));
        QCOMPARE(icon.pixelColor(10, 70).alpha(), 0);

        const QList<QColor> reported = choose(button, entry(button, QStringLiteral("rot")));
        // One choice gives one report, and that report already carries the new colour.
        QCOMPARE(reported, QList<QColor> {QColor(Qt::red)});
        QCOMPARE(button.currentColor(), QColor(Qt::red));
        QCOMPARE(button.colorMenu()->defaultAction(), entry(button, QStringLiteral("rot")));
        const QImage coloured = button.icon().pixmap(QSize(50, 80)).toImage();
        QCOMPARE(coloured.pixelColor(10, 70), QColor(Qt::red));
        // Row 62 lies between the end of the picture at row 60 and the band, and this gap stays
        // transparent even when a colour is set.
        QCOMPARE(coloured.pixelColor(10, 62).alpha(), 0);

        // "keine Farbe" removes the band again.
        QCOMPARE(choose(button, entry(button, QStringLiteral("keine Farbe"))).size(), 1);
        QVERIFY(!button.currentColor().isValid());
        QCOMPARE(button.icon().pixmap(QSize(50, 80)).toImage().pixelColor(10, 70).alpha(), 0);
    }

    void buttonWithoutNoColor()
    {
        // Without "keine Farbe" the eight entries shrink to seven. The first of them, "schwarz",
        // becomes the default, so the button has a valid colour and a black band from the start.
        ETColorSelectionButton button(QStringLiteral("Hintergrund"), QStringLiteral("textcolor.png"), nullptr, false);
        QCOMPARE(entryTexts(button).size(), 7);
        QCOMPARE(entryTexts(button).first(), QStringLiteral("schwarz"));
        QCOMPARE(button.currentColor(), QColor(Qt::black));
        QCOMPARE(button.colorMenu()->defaultAction(), entry(button, QStringLiteral("schwarz")));
        QCOMPARE(button.icon().pixmap(QSize(50, 80)).toImage().pixelColor(10, 70), QColor(Qt::black));
        // Swatches for the colours, none for the dialog entry.
        QCOMPARE(entry(button, QStringLiteral("gelb"))->icon().pixmap(QSize(20, 20)).toImage().pixelColor(10, 10),
                 QColor(Qt::yellow));
        // The dialog entry has no swatch until it has been chosen once; the next test shows it
        // gaining one.
        QVERIFY(entry(button, QStringLiteral("Farbe wählen..."))->icon().isNull());
    }

    void cancelledChooserReportsTheCurrentColour()
    {
        ZelkScriptedRequester scripted;
        scripted << ZelkScriptedRequester::Answer::escapeKey();
        ETColorSelectionButton button(QStringLiteral("Textfarbe"), QStringLiteral("textcolor.png"), nullptr, false);
        // Sets blue first, so that the cancelled dialog has a colour to keep which differs from
        // the initial black.
        choose(button, entry(button, QStringLiteral("blau")));
        QAction* chooser = entry(button, QStringLiteral("Farbe wählen..."));
        const QList<QColor> reported = choose(button, chooser);
        QCOMPARE(scripted.count(), 1);
        QCOMPARE(scripted.lastRequest().className, QStringLiteral("QColorDialog"));
        QVERIFY(!scripted.lastRequest().parent);
        // Cancelling still sends one report, carrying the unchanged blue. Receivers cannot take a
        // report as proof that the colour changed.
        QCOMPARE(reported, QList<QColor> {QColor(Qt::blue)});
        QCOMPARE(button.currentColor(), QColor(Qt::blue));
        // Choosing the dialog entry makes it the default and gives it a swatch of the current
        // colour, even after a cancel.
        QCOMPARE(chooser->icon().pixmap(QSize(20, 20)).toImage().pixelColor(10, 10), QColor(Qt::blue));
        QCOMPARE(button.colorMenu()->defaultAction(), chooser);
        // The entry stays the chooser: choosing it again asks again.
        scripted << ZelkScriptedRequester::Answer::escapeKey();
        choose(button, chooser);
        // The count covers both dialogs, so 2 proves that the second choice opened a new one.
        QCOMPARE(scripted.count(), 2);
    }

    void chooserTakesTheChosenColour()
    {
        ZelkScriptedRequester scripted;
        scripted.setOnRequest([](const ZelkScriptedRequester::Request&) {
            // If no dialog is found, nothing is set here, and the comparison with (200, 100, 50)
            // fails later.
            if (QColorDialog* dialog = openColorDialog())
                dialog->setCurrentColor(QColor(200, 100, 50));
        });
        scripted << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("OK"));
        ETColorSelectionButton button(QStringLiteral("Textfarbe"), QStringLiteral("textcolor.png"), nullptr, false);
        const QList<QColor> reported = choose(button, entry(button, QStringLiteral("Farbe wählen...")));
        QCOMPARE(reported, QList<QColor> {QColor(200, 100, 50)});
        // The point (25, 75) lies inside the band, so the chosen colour has to reach the icon and
        // not only the signal.
        QCOMPARE(button.icon().pixmap(QSize(50, 80)).toImage().pixelColor(25, 75), QColor(200, 100, 50));
    }

    void missingPictureGivesOnlyTheBand()
    {
        // No file of this name exists in the temporary folder. The picture area must then stay
        // transparent while the band still shows the initial black.
        ETColorSelectionButton button(QStringLiteral("Rahmen"), QStringLiteral("fehlt.png"), nullptr, false);
        const QImage icon = button.icon().pixmap(QSize(50, 80)).toImage();
        QCOMPARE(icon.pixelColor(10, 10).alpha(), 0);
        QCOMPARE(icon.pixelColor(10, 70), QColor(Qt::black));
    }

    void selectionWidgetGrid()
    {
        QWidget window;
        auto* grid = new ETColorSelectionWidget(&window);
        // The grid starts collapsed to height 0 and takes up no room until colour selection is
        // enabled.
        QCOMPARE(grid->height(), 0);
        QCOMPARE(grid->minimumWidth(), 120);
        QCOMPARE(grid->sizePolicy().horizontalPolicy(), QSizePolicy::MinimumExpanding);
        QCOMPARE(grid->sizePolicy().verticalPolicy(), QSizePolicy::Fixed);

        QSignalSpy selected(grid, &ETColorSelectionWidget::configSelected);
        grid->enableColorSelection(true);
        QCOMPARE(grid->maximumHeight(), 50);
        // Enabling reports a choice at once, hue 0 in row 0, without a mouse press.
        QCOMPARE(selected.last().at(0).value<ETTemplateConfig>(), ETTemplateConfig(0, 0));
        // At 240 x 50 a cell is 240 / 12 = 20 pixels wide and 50 / 3, rounded down, 16 pixels
        // high. The points used below rest on this size.
        grid->resize(240, 50);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        // The last pixel of the widget. Column 239 / 20 = 11 gives hue 11 * 30 = 330. Three rows
        // of 16 end at 48, so y = 49 lies in the remainder and must still count as the last row,
        // 2.
        QTest::mousePress(grid, Qt::LeftButton, Qt::NoModifier, QPoint(239, 49));
        QCOMPARE(selected.last().at(0).value<ETTemplateConfig>(), ETTemplateConfig(330, 2));
        QCOMPARE(grid->selectedColumn(), 11);
        QCOMPARE(grid->selectedRow(), 2);
        // 100 / 20 = 5 gives hue 150, and 20 / 16 = 1 gives row 1.
        QTest::mousePress(grid, Qt::LeftButton, Qt::NoModifier, QPoint(100, 20));
        QCOMPARE(selected.last().at(0).value<ETTemplateConfig>(), ETTemplateConfig(150, 1));

        // Painting: cells of 20 x 16, the chosen one framed in black.
        const QImage shot = grid->grab().toImage();
        // The points (10, 8) and (230, 40) are the centres of the first and the last cell, away
        // from any frame.
        QCOMPARE(shot.pixel(10, 8), ETColorSelectionWidget::cellColor(0, 0).rgb());
        QCOMPARE(shot.pixel(230, 40), ETColorSelectionWidget::cellColor(11, 2).rgb());
        // The chosen cell (5, 1) starts at x = 5 * 20 = 100 and y = 1 * 16 = 16, so this is a
        // corner of its frame. The next point, (110, 24), is its centre and keeps the cell colour.
        QCOMPARE(shot.pixel(100, 16), QColor(Qt::black).rgb());
        QCOMPARE(shot.pixel(110, 24), ETColorSelectionWidget::cellColor(5, 1).rgb());
        // The column sets the hue in steps of 30, so column 3 gives 90. The row sets the
        // saturation, 200 in row 1 and 100 in row 2, while the value stays at 250.
        QCOMPARE(ETColorSelectionWidget::cellColor(3, 1), QColor::fromHsv(90, 200, 250));
        QCOMPARE(ETColorSelectionWidget::cellColor(0, 2), QColor::fromHsv(0, 100, 250));

        grid->enableColorSelection(false);
        // Disabling sends (-1, -1), which cannot be mistaken for the first cell's (0, 0). The
        // selected column and row do return to 0, so they alone do not tell whether a colour is
        // chosen.
        QCOMPARE(selected.last().at(0).value<ETTemplateConfig>(), ETTemplateConfig(-1, -1));
        QCOMPARE(grid->selectedColumn(), 0);
        QCOMPARE(grid->selectedRow(), 0);
        QCOMPARE(grid->maximumHeight(), 0);
    }
};

ZELK_TEST_MAIN(TestColorChoosers)
#include "tst_colorchoosers.moc"
