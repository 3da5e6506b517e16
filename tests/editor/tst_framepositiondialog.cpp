// The dialog that places, turns, sizes and zooms the selected frames by
// numbers: ranges from the spread's size, the stack pages of the choices,
// centring a line on the current page, and the results of OK and Cancel.
#include "DemoResources.h"
#include "ETFramePositionDialog.h"
#include "ZelkTest.h"

#include <QGraphicsPixmapItem>
#include <QPushButton>

// Each test function, and each data row, drives a fresh dialog through its public widgets and
// slots and then reads the public result fields, so no choice carries over. Tests that depend on
// the spread call setPageSize first, because it sets the ranges to which later values are clamped.
// They use 3050 x 2130, which the dialog shows as 30.50 x 21.30. Choices are made with radio
// buttons, values go into the boxes, and accept() or a click on OK or Cancel ends the run. The
// tables name widgets by object name, so renaming one in the form breaks its rows.
class TestFramePositionDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(!DemoResources::useCopy().isEmpty()); }

    void opensOnTheSizeTab()
    {
        ETFramePositionDialog dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Rahmen positionieren"));
        QCOMPARE(dialog.size(), QSize(650, 467));
        QCOMPARE(dialog.Zoom->currentWidget(), dialog.tabGroesse);
        QCOMPARE(dialog.Zoom->tabText(dialog.Zoom->currentIndex()), QStringLiteral("Größe"));
        // Child widgets inherit the dialog's locale unless they set their own. The German dialog
        // and the US English number box therefore need separate checks.
        QCOMPARE(dialog.locale(), QLocale(QLocale::German, QLocale::Germany));
        // The numbers use a decimal point.
        QCOMPARE(dialog.doubleSpinBoxVerschiebungHorizontal->locale(), QLocale(QLocale::English, QLocale::UnitedStates));
        // Every stack shows its empty "keep" page.
        QCOMPARE(dialog.stackedWidgetPosition->currentWidget(), dialog.page_10);
        QCOMPARE(dialog.stackedWidgetRotation->currentWidget(), dialog.page_8);
        QCOMPARE(dialog.stackedWidgetSize->currentWidget(), dialog.page_9);
        QCOMPARE(dialog.stackedWidgetZoom->currentWidget(), dialog.page_12);
        // The minimum of 100 % is what later turns a typed zoom of 50 into a factor of 1.0.
        QCOMPARE(dialog.doubleSpinBoxZoomFaktor->minimum(), 100.0);
        // Both rotation views show their picture of a turned frame.
        for (QGraphicsView* view : {dialog.graphicsViewRotationUm, dialog.graphicsViewRotationAuf}) {
            QVERIFY(view->scene());
            QCOMPARE(view->scene()->items().size(), 1);
            QVERIFY(!qgraphicsitem_cast<QGraphicsPixmapItem*>(view->scene()->items().first())->pixmap().isNull());
        }
    }

    void pageSizeSetsRangesAndLabels()
    {
        ETFramePositionDialog dialog;
        dialog.setPageSize(QSizeF(3050, 2130));
        // An offset can go either way, so its range is the full extent on both sides of zero: 3050
        // / 100 gives -30.50 to 30.50.
        QCOMPARE(dialog.doubleSpinBoxVerschiebungHorizontal->minimum(), -30.50);
        QCOMPARE(dialog.doubleSpinBoxVerschiebungHorizontal->maximum(), 30.50);
        QCOMPARE(dialog.doubleSpinBoxVerschiebungVertikal->minimum(), -21.30);
        QCOMPARE(dialog.doubleSpinBoxVerschiebungVertikal->maximum(), 21.30);
        // A line position can't be negative. A horizontal line is placed along the height, so it
        // ends at 21.30, while a vertical line is placed along the width and ends at 30.50.
        QCOMPARE(dialog.doubleSpinBoxPositionDerHorizontalen->minimum(), 0.0);
        QCOMPARE(dialog.doubleSpinBoxPositionDerHorizontalen->maximum(), 21.30);
        QCOMPARE(dialog.doubleSpinBoxPositionDerVertikalen->maximum(), 30.50);
        // The labels must show two decimals with a point, so 30.5 appears as "30.50".
        for (QLabel* label : {dialog.labelSeitenBreite, dialog.labelSeitenBreite_2, dialog.labelSeitenBreite_3})
            QCOMPARE(label->text(), QStringLiteral("30.50"));
        for (QLabel* label : {dialog.labelSeitenHoehe, dialog.labelSeitenHoehe_2, dialog.labelSeitenHoehe_3})
            QCOMPARE(label->text(), QStringLiteral("21.30"));
    }

    void unchangedOkKeepsEverything()
    {
        ETFramePositionDialog dialog;
        dialog.setPageSize(QSizeF(3050, 2130));
        // Clicking the real button also checks that the button box is connected to the dialog,
        // which calling accept() directly would not show.
        dialog.buttonBox->button(QDialogButtonBox::Ok)->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // Mode 0 means "keep" in all four groups, so an untouched dialog changes nothing on the
        // frames.
        QCOMPARE(dialog.rotationMode, 0);
        QCOMPARE(dialog.sizeMode, 0);
        QCOMPARE(int(dialog.positionMode), 0);
        QCOMPARE(dialog.zoomMode, 0);
    }

    void cancelKeepsTheConstructionValues()
    {
        ETFramePositionDialog dialog;
        dialog.setPageSize(QSizeF(3050, 2130));
        // Size and zoom are changed before Cancel, so the checks below would notice if the choice
        // or the typed 12.5 reached the results.
        dialog.radioButtonAbsoluteGroesseEinstellen->setChecked(true);
        dialog.doubleSpinBoxAbsoluteBreite->setValue(12.5);
        dialog.radioButtonZoomSetzen->setChecked(true);
        dialog.buttonBox->button(QDialogButtonBox::Cancel)->click();
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(dialog.sizeMode, 0);
        // -1.0 is the value from construction. It can't be mistaken for a typed width, since the
        // box accepts nothing below 1.
        QCOMPARE(dialog.absoluteWidth, -1.0);
        QCOMPARE(dialog.absoluteHeight, -1.0);
        QCOMPARE(int(dialog.positionMode), 0);
        QCOMPARE(dialog.rotationMode, 0);
    }

    void acceptCollectsTheChosenValues_data()
    {
        // Each row checks one radio button, types one number into one box and expects one result
        // field. The mode belongs to the group of that field, so the same number means different
        // things: 2 is "turn by" for the rotation but "absolute" for the size.
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("box");
        QTest::addColumn<double>("typed");
        QTest::addColumn<QString>("field");
        QTest::addColumn<double>("expected");
        QTest::addColumn<int>("mode");
        // Both rotation choices write to the same field, rotationAngle. Only the mode tells a turn
        // by an angle (2) from a fixed angle (1).
        QTest::newRow("turn by 45") << "radioButtonBilderRotieren" << "spinBoxRotationUm" << 45.0 << "rotationAngle" << 45.0 << 2;
        QTest::newRow("set rotation 90") << "radioButtonRotationSetzen" << "spinBoxRotationAuf" << 90.0 << "rotationAngle" << 90.0 << 1;
        QTest::newRow("absolute width") << "radioButtonAbsoluteGroesseEinstellen" << "doubleSpinBoxAbsoluteBreite" << 12.5 << "absoluteWidth" << 12.5 << 2;
        QTest::newRow("absolute height") << "radioButtonAbsoluteGroesseEinstellen" << "doubleSpinBoxAbsoluteHoehe" << 8.0 << "absoluteHeight" << 8.0 << 2;
        // Percentages become factors: 1 / 100 = 0.01 and 1000 / 100 = 10.
        QTest::newRow("scale 1 %") << "radioButtonBilderSkalieren" << "doubleSpinBoxFaktor" << 1.0 << "scaleFactor" << 0.01 << 1;
        QTest::newRow("scale 1000 %") << "radioButtonBilderSkalieren" << "doubleSpinBoxFaktor" << 1000.0 << "scaleFactor" << 10.0 << 1;
        QTest::newRow("zoom 100 %") << "radioButtonZoomSetzen" << "doubleSpinBoxZoomFaktor" << 100.0 << "zoomFactor" << 1.0 << 1;
        QTest::newRow("zoom 1000 %") << "radioButtonZoomSetzen" << "doubleSpinBoxZoomFaktor" << 1000.0 << "zoomFactor" << 10.0 << 1;
        // The box raises 50 to its minimum of 100, so the factor is 100 / 100 = 1.0.
        QTest::newRow("zoom below 100 % is clamped") << "radioButtonZoomSetzen" << "doubleSpinBoxZoomFaktor" << 50.0 << "zoomFactor" << 1.0 << 1;
        QTest::newRow("move right") << "radioButtonAlleBilderEinheitlichVerschieben" << "doubleSpinBoxVerschiebungHorizontal" << 3.25 << "offsetX" << 3.25 << 1;
        // Negative vertical offsets move up, and the sign must reach offsetY unchanged.
        QTest::newRow("move up") << "radioButtonAlleBilderEinheitlichVerschieben" << "doubleSpinBoxVerschiebungVertikal" << -4.5 << "offsetY" << -4.5 << 1;
        // 99 lies beyond the width of the spread, so the box holds 30.50 and the offset follows
        // it.
        QTest::newRow("move beyond the spread is clamped") << "radioButtonAlleBilderEinheitlichVerschieben" << "doubleSpinBoxVerschiebungHorizontal" << 99.0 << "offsetX" << 30.5 << 1;
        // The limit for a horizontal line is the height, so 50 becomes 21.30 and not 30.50.
        QTest::newRow("line beyond the height is clamped") << "radioButtonUntenAnEinerHorizontalenAusrichten" << "doubleSpinBoxPositionDerHorizontalen" << 50.0 << "horizontalLinePosition" << 21.3 << 7;
        QTest::newRow("vertical line") << "radioButtonLinksAnEinerVertikalenAusrichten" << "doubleSpinBoxPositionDerVertikalen" << 7.5 << "verticalLinePosition" << 7.5 << 2;
        QTest::newRow("absolute size below 1 cm is clamped") << "radioButtonAbsoluteGroesseEinstellen" << "doubleSpinBoxAbsoluteBreite" << 0.2 << "absoluteWidth" << 1.0 << 2;
    }
    // The named box may be a QSpinBox or a QDoubleSpinBox. Neither class derives from the other,
    // so both types have to be looked up before the row fails.
    void acceptCollectsTheChosenValues()
    {
        QFETCH(QString, button);
        QFETCH(QString, box);
        QFETCH(double, typed);
        QFETCH(QString, field);
        QFETCH(double, expected);
        QFETCH(int, mode);
        ETFramePositionDialog dialog;
        // The ranges must stand before a value is typed, because the clamping rows count on limits
        // of 30.50 and 21.30.
        dialog.setPageSize(QSizeF(3050, 2130));
        auto* radio = dialog.findChild<QRadioButton*>(button);
        QVERIFY(radio);
        radio->setChecked(true);
        // A value beyond the box's range is clamped to it.
        if (auto* spin = dialog.findChild<QSpinBox*>(box))
            spin->setValue(int(typed));
        else if (auto* spin = dialog.findChild<QDoubleSpinBox*>(box))
            spin->setValue(typed);
        else
            QFAIL("no such box");
        dialog.accept();
        const QHash<QString, double> values = {
            {QStringLiteral("rotationAngle"), dialog.rotationAngle},
            {QStringLiteral("absoluteWidth"), dialog.absoluteWidth},
            {QStringLiteral("absoluteHeight"), dialog.absoluteHeight},
            {QStringLiteral("scaleFactor"), dialog.scaleFactor},
            {QStringLiteral("zoomFactor"), dialog.zoomFactor},
            {QStringLiteral("offsetX"), dialog.offsetX},
            {QStringLiteral("offsetY"), dialog.offsetY},
            {QStringLiteral("horizontalLinePosition"), dialog.horizontalLinePosition},
            {QStringLiteral("verticalLinePosition"), dialog.verticalLinePosition},
        };
        // The tolerance allows for rounding when percentages are divided. A field name not in the
        // table gives 0.0, which no row expects, so a misspelt name fails here.
        QVERIFY(qAbs(values.value(field) - expected) < 1e-9);
        // The field name selects the mode to compare. What falls through to the last branch are
        // the two offsets and the two line positions, which all belong to positionMode.
        if (field == QLatin1String("rotationAngle"))
            QCOMPARE(dialog.rotationMode, mode);
        else if (field.startsWith(QLatin1String("absolute")) || field == QLatin1String("scaleFactor"))
            QCOMPARE(dialog.sizeMode, mode);
        else if (field == QLatin1String("zoomFactor"))
            QCOMPARE(dialog.zoomMode, mode);
        else
            QCOMPARE(int(dialog.positionMode), mode);
    }

    void positionModesFollowTheButtons_data()
    {
        // Modes that place the same kind of line share a stack page: 2, 3 and 5 use page 2 for a
        // vertical line, and 4, 6 and 7 use page 1 for a horizontal one. The uniform move has page
        // 0 and "keep" has page 3.
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("page");
        QTest::newRow("keep") << "radioButtonPositionBeibehalten" << 0 << 3;
        QTest::newRow("uniform") << "radioButtonAlleBilderEinheitlichVerschieben" << 1 << 0;
        QTest::newRow("left") << "radioButtonLinksAnEinerVertikalenAusrichten" << 2 << 2;
        QTest::newRow("right") << "radioButtonRechtsAnEinerVertikalenAusrichten" << 3 << 2;
        QTest::newRow("centre horizontal") << "radioButtonMittelpunktAnEinerHorizontalenAusrichten" << 4 << 1;
        QTest::newRow("centre vertical") << "radioButtonMittelpunktAnEinerVertikalenAusrichten" << 5 << 2;
        QTest::newRow("top") << "radioButtonObenAnEinerHorizontalenAusrichten" << 6 << 1;
        QTest::newRow("bottom") << "radioButtonUntenAnEinerHorizontalenAusrichten" << 7 << 1;
    }
    void positionModesFollowTheButtons()
    {
        QFETCH(QString, button);
        QFETCH(int, mode);
        QFETCH(int, page);
        ETFramePositionDialog dialog;
        dialog.setPageSize(QSizeF(3050, 2130));
        // Start from another choice so that the button really toggles.
        dialog.radioButtonAlleBilderEinheitlichVerschieben->setChecked(true);
        // The second choice matters for the "uniform" row, whose button the line before has
        // already checked. In the "centre vertical" row this is the button under test, so it
        // toggles here and the next line changes nothing.
        dialog.radioButtonMittelpunktAnEinerVertikalenAusrichten->setChecked(true);
        dialog.findChild<QRadioButton*>(button)->setChecked(true);
        QCOMPARE(dialog.stackedWidgetPosition->currentIndex(), page);
        dialog.accept();
        QCOMPARE(int(dialog.positionMode), mode);
    }

    void centringPutsTheLineOnTheCurrentPage_data()
    {
        // The fraction is the expected line position as a share of the spread's width or height. A
        // page at either end of the spread has its centre at 0.25 or 0.75, and a middle page at
        // 0.5.
        QTest::addColumn<bool>("horizontalSpread");
        QTest::addColumn<int>("place");
        QTest::addColumn<bool>("verticalLine");
        // -1: the box keeps its value and is only locked.
        QTest::addColumn<double>("fraction");
        QTest::newRow("horizontal spread, left page: vertical line") << true << 0 << true << 0.25;
        QTest::newRow("horizontal spread, middle page: vertical line") << true << 1 << true << 0.5;
        QTest::newRow("horizontal spread, right page: vertical line") << true << 2 << true << 0.75;
        // Across the direction of the spread there is only one page, so the line goes to the
        // middle whatever the place.
        QTest::newRow("horizontal spread, right page: horizontal line") << true << 2 << false << 0.5;
        // Places 3 and 4 belong to a vertical spread. With a horizontal one they give no position
        // for a vertical line, so the box must keep its value.
        QTest::newRow("horizontal spread, vertical place 4: vertical line") << true << 4 << true << -1.0;
        QTest::newRow("horizontal spread, vertical place 3: vertical line") << true << 3 << true << -1.0;
        // In a vertical spread place 4 is the top, 5 the middle and 3 the bottom, so the numbers
        // don't run from top to bottom.
        QTest::newRow("vertical spread, top page: horizontal line") << false << 4 << false << 0.25;
        QTest::newRow("vertical spread, middle page: horizontal line") << false << 5 << false << 0.5;
        QTest::newRow("vertical spread, bottom page: horizontal line") << false << 3 << false << 0.75;
        QTest::newRow("vertical spread, bottom page: vertical line") << false << 3 << true << 0.5;
        QTest::newRow("vertical spread, horizontal place 0: horizontal line") << false << 0 << false << -1.0;
        QTest::newRow("vertical spread, horizontal place 2: horizontal line") << false << 2 << false << -1.0;
    }
    void centringPutsTheLineOnTheCurrentPage()
    {
        QFETCH(bool, horizontalSpread);
        QFETCH(int, place);
        QFETCH(bool, verticalLine);
        QFETCH(double, fraction);
        ETFramePositionDialog dialog;
        dialog.setPageSize(QSizeF(3050, 2130));
        // Place and orientation together decide the position, so both are set before the check box
        // is checked.
        dialog.setPagePosition(ETFramePositionDialog::pagePosition(place));
        dialog.setHasHorizontalOrientation(horizontalSpread);
        // The row's line direction picks the matching box, check box and radio button, so one test
        // body covers both directions.
        QDoubleSpinBox* line = verticalLine ? dialog.doubleSpinBoxPositionDerVertikalen
                                            : dialog.doubleSpinBoxPositionDerHorizontalen;
        QCheckBox* centre = verticalLine ? dialog.checkBoxMitteVertikalZentrieren : dialog.checkBoxMitteHorizontalZentrieren;
        (verticalLine ? dialog.radioButtonMittelpunktAnEinerVertikalenAusrichten
                      : dialog.radioButtonMittelpunktAnEinerHorizontalenAusrichten)
            ->setChecked(true);
        // 1.5 is none of the centred positions, so a row with -1 can tell an untouched box from
        // one that was set.
        line->setValue(1.5);
        centre->setChecked(true);
        // For the left page the line belongs at 0.25 * 30.5 = 7.625, which a box with two decimals
        // can't hold. The check below therefore allows half of the last decimal, 0.005, plus a
        // little for floating-point error.
        const double extent = verticalLine ? 30.5 : 21.3;
        // The box shows two decimals.
        QVERIFY(qAbs(line->value() - (fraction < 0 ? 1.5 : fraction * extent)) <= 0.005 + 1e-9);
        QVERIFY(line->isReadOnly());
        QVERIFY(!line->isEnabled());
        // Unchecked, the box is free again and keeps the value.
        const double kept = line->value();
        // Unchecking must only lift the lock. The value was read just before, so a jump back to
        // 1.5 would be noticed in the centred rows.
        centre->setChecked(false);
        QVERIFY(!line->isReadOnly());
        QVERIFY(line->isEnabled());
        QCOMPARE(line->value(), kept);
    }

    void topAlignmentHidesCentringAndUnlocksTheLine()
    {
        ETFramePositionDialog dialog;
        dialog.setPageSize(QSizeF(3050, 2130));
        // isVisible() is true only when the widget and all its parents are shown, so this test has
        // to show the dialog and bring the position tab to the front.
        dialog.show();
        dialog.Zoom->setCurrentWidget(dialog.tabPosition);
        dialog.radioButtonMittelpunktAnEinerHorizontalenAusrichten->setChecked(true);
        dialog.checkBoxMitteHorizontalZentrieren->setChecked(true);
        QVERIFY(dialog.checkBoxMitteHorizontalZentrieren->isVisible());
        QVERIFY(!dialog.doubleSpinBoxPositionDerHorizontalen->isEnabled());
        // Aligning by the top edge has no centring, so the check box disappears and the line can
        // be typed again.
        dialog.radioButtonObenAnEinerHorizontalenAusrichten->setChecked(true);
        QVERIFY(!dialog.checkBoxMitteHorizontalZentrieren->isVisible());
        // The check box stays checked while hidden, so it is the change of mode that frees the
        // line. That kept check is also why the lock returns with the centre button.
        QVERIFY(dialog.checkBoxMitteHorizontalZentrieren->isChecked());
        QVERIFY(dialog.doubleSpinBoxPositionDerHorizontalen->isEnabled());
        QVERIFY(!dialog.doubleSpinBoxPositionDerHorizontalen->isReadOnly());
        // Back on the centre button the check box shows and locks again.
        dialog.radioButtonMittelpunktAnEinerHorizontalenAusrichten->setChecked(true);
        QVERIFY(dialog.checkBoxMitteHorizontalZentrieren->isVisible());
        QVERIFY(!dialog.doubleSpinBoxPositionDerHorizontalen->isEnabled());
    }

    void onlyTheLineOfTheChosenModeIsTaken()
    {
        ETFramePositionDialog dialog;
        dialog.setPageSize(QSizeF(3050, 2130));
        dialog.radioButtonObenAnEinerHorizontalenAusrichten->setChecked(true);
        // This value is typed while "top" is chosen and stays in its box after the switch to
        // "right". The final mode decides which line accept() reads, so 6.0 is taken and the
        // horizontal result stays 0.0.
        dialog.doubleSpinBoxPositionDerHorizontalen->setValue(4.0);
        dialog.radioButtonRechtsAnEinerVertikalenAusrichten->setChecked(true);
        dialog.doubleSpinBoxPositionDerVertikalen->setValue(6.0);
        dialog.accept();
        QCOMPARE(int(dialog.positionMode), int(ETFramePositionDialog::alignRightToVertical));
        QCOMPARE(dialog.verticalLinePosition, 6.0);
        QCOMPARE(dialog.horizontalLinePosition, 0.0);
    }

    void dialAndSpinBoxFollowEachOther()
    {
        ETFramePositionDialog dialog;
        dialog.radioButtonBilderRotieren->setChecked(true);
        // Each angle has a dial and a spin box that show the same value. The first half moves the
        // dial, and the last lines set the spin box of the other pair to check the opposite
        // direction.
        dialog.dialRotationUm->setValue(359);
        QCOMPARE(dialog.spinBoxRotationUm->value(), 359);
        // One more step past 359 wraps round to 0.
        dialog.dialRotationUm->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        // Without wrapping the dial would stop at 359, and the spin box would never get back to 0
        // by stepping.
        QCOMPARE(dialog.dialRotationUm->value(), 0);
        QCOMPARE(dialog.spinBoxRotationUm->value(), 0);
        // And one step back from 0 is 359.
        dialog.dialRotationUm->triggerAction(QAbstractSlider::SliderSingleStepSub);
        QCOMPARE(dialog.spinBoxRotationUm->value(), 359);
        // A turn by the keyboard past 359 wraps as well.
        QTest::keyClick(dialog.dialRotationUm, Qt::Key_Up);
        // The Up key adds a single step, so it must take the dial from 359 to 0 like the triggered
        // action above.
        QCOMPARE(dialog.dialRotationUm->value(), 0);
        dialog.spinBoxRotationAuf->setValue(120);
        QCOMPARE(dialog.dialRotationAuf->value(), 120);
    }

    void zoomSlotsIgnoreTheirNoOpArguments()
    {
        ETFramePositionDialog dialog;
        dialog.setZoomFactor(2.5);
        // A factor of 0 is ignored, so the 2.5 set before must survive.
        dialog.setZoomFactor(0.0);
        QCOMPARE(dialog.zoomFactor, 2.5);
        dialog.setZoom(true);
        QCOMPARE(dialog.zoomMode, 1);
        // A slot connected to a radio button's toggled signal is also called with false when the
        // button loses its check. Such a call must not change the mode, or the result would depend
        // on which button reports first.
        dialog.keepZoom(false);
        QCOMPARE(dialog.zoomMode, 1);
        // keepZoom(true) brings the mode back to 0, and the following setZoom(false) must leave it
        // there.
        dialog.keepZoom(true);
        dialog.setZoom(false);
        QCOMPARE(dialog.zoomMode, 0);
        // The values 2 for the right page and 0 for the left one are the same places that the
        // centring table uses.
        dialog.setIsRightPage();
        QCOMPARE(int(dialog.currentPagePosition), 2);
        dialog.setIsLeftPage();
        QCOMPARE(int(dialog.currentPagePosition), 0);
    }
};

ZELK_TEST_MAIN(TestFramePositionDialog)
#include "tst_framepositiondialog.moc"
