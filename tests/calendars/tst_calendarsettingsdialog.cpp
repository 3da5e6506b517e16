// "Kalendereinstellungen": start values (set without firing a slot), the
// font-size steps, the font placeholder, the remembered backdrop, the
// column count of day lists, the cover rule of the check box, the dialog for
// a whole calendar, and a preview that lends the area other parameters for
// one paint only.
#include "ZelkTest.h"
#include "ZelkTestShots.h"

#include "DemoResources.h"
#include "ETCalendariumParameters.h"
#include "ETEnumRegistryTypes.h"
#include "ETPaintCalendariumArea.h"
#include "ETPhotoFunCalendarium.h"
#include "ETPhotoFunCalendariumSchemaDialog.h"
#include "ETPhotoFunModelCalendar.h"
#include "ETPhotoFunPage.h"
#include "ETPhotoFunPageListModel.h"
#include "QDateEditYearDate.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

#include <memory>

namespace {

// A calendar starting in March 2009 with thirteen pages; page 1 is a front
// cover on the right-hand side.
struct Calendar
{
    // The model member is built before this body runs. The first month is set before the pages are
    // added, and the cover at index 1 is what sameTypeCheckBoxOnCovers() relies on.
    Calendar()
    {
        model.setCalendarStart(QDate(2009, 3, 1));
        for (int i = 0; i < 13; ++i)
            model.pageListModel()->insertPage(i, new ETPhotoFunPage(model.pageListModel(), i == 1 ? FRONTCOVER : NORMALPAGE));
    }
    ETPhotoFunPage* page(int index) const { return model.pageListModel()->page(index); }
    ETPhotoFunModelCalendar model;
};

// Builds parameters that differ only in what a test varies; the colour schema is fixed to
// "Klassisch". The layout name also decides the calendar type, as "Tagesliste" does in
// columnsOfADayList().
ETCalendariumParameters parameters(const QString& layout, const QString& family, int step)
{
    ETCalendariumParameters p;
    p.setColorSchema(QStringLiteral("Klassisch"));
    p.setLayoutSchema(layout);
    p.setFontFamily(family);
    p.setFontSizeStep(step);
    return p;
}

// findChildren() searches the whole tree below the widget, so labels inside the tab pages are
// found too.
QStringList labelTexts(QWidget* widget)
{
    QStringList texts;
    const auto labels = widget->findChildren<QLabel*>();
    for (const QLabel* label : labels)
        texts << label->text();
    return texts;
}

} // namespace

// The tests follow one pattern: area() puts an area on a page, a dialog is opened on it, and the
// choices are read back from the dialog's calendariumParameters(). The area's own parameters are
// compared with those from before, because the dialog works on a copy and must leave the area
// alone.
class TestCalendarSettingsDialog : public QObject
{
    Q_OBJECT

    std::unique_ptr<Calendar> m_calendar;

    // An area on page 3 (May 2009) of the calendar, owned by the page.
    ETPhotoFunCalendarium* area(const ETCalendariumParameters& p, int pageIndex = 3)
    {
        // The area gets a real page of the calendar because the dialog, given nothing but the
        // area, shows the start date of the calendar and asks whether the page is a cover.
        auto* made = new ETPhotoFunCalendarium(m_calendar->page(pageIndex), QRect(0, 0, 1200, 900), 0, p);
        m_calendar->page(pageIndex)->addArea(made, true);
        return made;
    }

private slots:
    void initTestCase() { QVERIFY(!DemoResources::useCopy().isEmpty()); }

    void init()
    {
        m_calendar = std::make_unique<Calendar>();
        // The remembered backdrop is static and outlives each dialog. Without this reset the
        // result of a test would depend on which one ran before it.
        ETPhotoFunCalendariumSchemaDialog::setRememberedBackgroundIndex(0);
    }

    // Frees the calendar after the test function has returned, when the dialogs on its stack,
    // which refer to pages and areas, are already gone.
    void cleanup() { m_calendar.reset(); }

    // The 20 entries stand for the steps -7 to 12, so the index is the step plus 7: step 3 gives
    // entry 10. Steps outside that range select nothing (-1), except -8, which is expected to show
    // entry 6.
    void fontSizeEntries_data()
    {
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("entry");
        QTest::newRow("3 shows +30%") << 3 << 10;
        QTest::newRow("0") << 0 << 7;
        QTest::newRow("-7") << -7 << 0;
        QTest::newRow("12") << 12 << 19;
        QTest::newRow("-8 shows -10%") << -8 << 6;
        QTest::newRow("13 shows none") << 13 << -1;
        QTest::newRow("-20 shows none") << -20 << -1;
    }

    void fontSizeEntries()
    {
        QFETCH(int, step);
        QFETCH(int, entry);
        ETPhotoFunCalendarium* edited = area(parameters(QStringLiteral("Monatsblatt"), QString(), step));
        ETPhotoFunCalendariumSchemaDialog dialog(edited);
        QCOMPARE(dialog.fontSizeComboBox()->count(), 20);
        QCOMPARE(dialog.fontSizeComboBox()->currentIndex(), entry);
        // The step stays until the user chooses.
        QCOMPARE(dialog.calendariumParameters().fontSizeStep(), step);
        // In the row for step 12 this entry is already selected and the combo box signals no
        // change; the check below still holds because the step was 12 from the start.
        dialog.fontSizeComboBox()->setCurrentIndex(dialog.fontSizeComboBox()->findText(QStringLiteral("+120%")));
        QCOMPARE(dialog.calendariumParameters().fontSizeStep(), 12);
        // The choice reached the dialog's copy only.
        QCOMPARE(edited->parameters().fontSizeStep(), step);
    }

    // Fixes both ends of the list and the place of zero, on which the rule "index = step + 7"
    // rests.
    void fontSizeTexts()
    {
        const QStringList texts = ETPhotoFunCalendariumSchemaDialog::fontSizeTexts();
        QCOMPARE(texts.size(), 20);
        QCOMPARE(texts.first(), QStringLiteral("-70%"));
        QCOMPARE(texts.at(7), QStringLiteral("0"));
        QCOMPARE(texts.at(10), QStringLiteral("+30%"));
        QCOMPARE(texts.last(), QStringLiteral("+120%"));
    }

    // Every entry names the change its step makes to the cell fonts: ten
    // per cent per step, also at the top of the list (a step of 12 makes a
    // 10-point font 22 points, so its entry reads "+120%", not "+200%").
    void fontSizeLabelsNameTheChange()
    {
        ETPhotoFunCalendarium* edited = area(parameters(QStringLiteral("Monatsblatt"), QString(), 0));
        ETPhotoFunCalendariumSchemaDialog dialog(edited);
        QComboBox* sizes = dialog.fontSizeComboBox();
        for (int index = 0; index < sizes->count(); ++index) {
            // Going through the combo box makes each change pass through the dialog's slot, so the
            // label is compared with the step the dialog really sets.
            sizes->setCurrentIndex(index);
            QString label = sizes->itemText(index);
            QVERIFY2(label == QStringLiteral("0") || label.endsWith(QLatin1Char('%')), qPrintable(label));
            // Every entry but "0" ends in a percent sign; chop(0) leaves that one as it is.
            label.chop(label.endsWith(QLatin1Char('%')) ? 1 : 0);
            bool number = false;
            // toInt() accepts a leading plus or minus, so "+30" becomes 30; the flag tells a real
            // 0 from text that is no number.
            const int percent = label.toInt(&number);
            QVERIFY2(number, qPrintable(sizes->itemText(index)));
            // Entry 10 reads "+30%" and sets step 3, and 3 × 10 = 30.
            QCOMPARE(percent, dialog.calendariumParameters().fontSizeStep() * 10);
        }
    }

    void fontPlaceholder_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("shown");
        QTest::newRow("empty family") << QString() << " - - - - - - - - - - ";
        QTest::newRow("not installed") << "Nirgends Grotesk" << " - - - - - - - - - - ";
        QTest::newRow("installed and good") << "Liberation Sans" << "Liberation Sans";
    }

    // The placeholder always sits at index 0 and stands for "no usable family". It is shown for an
    // empty name and for a font that is not installed.
    void fontPlaceholder()
    {
        QFETCH(QString, family);
        QFETCH(QString, shown);
        ETPhotoFunCalendariumSchemaDialog dialog(area(parameters(QStringLiteral("Monatsblatt"), family, 0)));
        QCOMPARE(dialog.fontComboBox()->itemText(0), QStringLiteral(" - - - - - - - - - - "));
        QCOMPARE(dialog.fontComboBox()->currentText(), shown);
        // Showing the placeholder does not erase the stored name: "Nirgends Grotesk" stays in the
        // parameters until the user picks something.
        QCOMPARE(dialog.calendariumParameters().fontFamily(), family);
        // Choosing the placeholder empties the family.
        dialog.fontComboBox()->setCurrentIndex(dialog.fontComboBox()->findText(QStringLiteral("DejaVu Sans")));
        QCOMPARE(dialog.calendariumParameters().fontFamily(), QStringLiteral("DejaVu Sans"));
        // Another font had to be chosen first. In two of the rows the placeholder is selected from
        // the start, and a combo box that is set to its current index emits no signal.
        dialog.fontComboBox()->setCurrentIndex(0);
        QCOMPARE(dialog.calendariumParameters().fontFamily(), QString());
    }

    // A dialog that has just been opened must hold the same parameters as its area. A slot fired
    // while the start values are filled in could overwrite them, for example with the first entry
    // of a list.
    void startValuesFireNoSlot()
    {
        ETPhotoFunCalendarium* edited = area(parameters(QStringLiteral("Monatsblatt"), QStringLiteral("Liberation Sans"), 3));
        // Set before the dialog is built, with a value other than the 0 from init(), so that an
        // overwritten index would show.
        ETPhotoFunCalendariumSchemaDialog::setRememberedBackgroundIndex(1);
        // A copy, not a reference, so later changes to the area would be noticed.
        const ETCalendariumParameters before = edited->parameters();
        ETPhotoFunCalendariumSchemaDialog dialog(edited);
        QVERIFY(dialog.calendariumParameters() == before);
        QCOMPARE(dialog.calendariumParameters().fontFamily(), QStringLiteral("Liberation Sans"));
        QCOMPARE(ETPhotoFunCalendariumSchemaDialog::rememberedBackgroundIndex(), 1);
        QCOMPARE(dialog.schemaComboBox()->currentText(), QStringLiteral("Klassisch"));
        // The remembered index 1 is white, and the preview has it without any choice by the user.
        QCOMPARE(dialog.preview()->backgroundColor(), QColor(Qt::white));
    }

    // The choice goes through the combo box first. The unknown name is then passed straight to the
    // slot, because the list cannot offer it, and the previous schema must survive.
    void schemaChoice()
    {
        ETPhotoFunCalendarium* edited = area(parameters(QStringLiteral("Monatsblatt"), QString(), 0));
        ETPhotoFunCalendariumSchemaDialog dialog(edited);
        dialog.schemaComboBox()->setCurrentIndex(dialog.schemaComboBox()->findText(QStringLiteral("Herbstrot")));
        QCOMPARE(dialog.calendariumParameters().colorSchema().name(), QStringLiteral("Herbstrot"));
        // An unknown name changes nothing.
        dialog.currentIndexChangedSchemaComboBox(QStringLiteral("Gibt es nicht"));
        QCOMPARE(dialog.calendariumParameters().colorSchema().name(), QStringLiteral("Herbstrot"));
        QCOMPARE(edited->parameters().colorSchema().name(), QStringLiteral("Klassisch"));
    }

    // The first dialog lives in its own block and is destroyed before the second opens, so the
    // backdrop can only have survived in the static index. The second area has another layout and
    // another page to show that the memory is not tied to an area.
    void backdropIsRememberedForThePreviewOnly()
    {
        ETPhotoFunCalendarium* first = area(parameters(QStringLiteral("Monatsblatt"), QString(), 0));
        {
            ETPhotoFunCalendariumSchemaDialog dialog(first);
            QCOMPARE(dialog.backgroundColorComboBox()->currentIndex(), 0);
            dialog.backgroundColorComboBox()->setCurrentIndex(
                dialog.backgroundColorComboBox()->findText(QStringLiteral("Schwarz")));
            dialog.close();
        }
        ETPhotoFunCalendarium* second = area(parameters(QStringLiteral("Monatszeile"), QString(), 0), 4);
        const ETCalendariumParameters before = second->parameters();
        ETPhotoFunCalendariumSchemaDialog dialog(second);
        QCOMPARE(dialog.backgroundColorComboBox()->currentText(), QStringLiteral("Schwarz"));
        // The backdrop is no part of the calendar parameters, so remembering it must not make the
        // new dialog differ from its area.
        QVERIFY(dialog.calendariumParameters() == before);
        dialog.show();
        // The preview has its final size only once the window is shown and laid out.
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        ETPaintCalendariumArea* preview = dialog.preview();
        // Also keeps the pixel positions below inside the picture.
        QVERIFY(preview->width() > 20 && preview->height() > 20);
        // The calendar is centred; the corners show the backdrop.
        const QImage picture = preview->grab().toImage();
        QCOMPARE(QColor(picture.pixel(1, 1)), QColor(Qt::black));
        // Measured on the picture, not on the widget, because the two differ in size on a scaled
        // display.
        QCOMPARE(QColor(picture.pixel(picture.width() - 2, picture.height() - 2)), QColor(Qt::black));
        // After each paint the area has its own parameters back.
        QVERIFY(second->parameters() == before);
        // Entry 19 is step 19 - 7 = 12. The preview takes it over at once, while the area keeps
        // its own step even though the preview paints that same area.
        dialog.currentIndexChangedFontSizeComboBox(19);
        QVERIFY(second->parameters() == before);
        QCOMPARE(preview->calendariumParameters().fontSizeStep(), 12);
    }

    // The field behind rowsEdit() is the one labelled "Anzahl Spalten:". It exists only for the
    // type with one day per row; for a month grid the accessor returns null and the label is
    // missing too.
    void columnsOfADayList()
    {
        ETPhotoFunCalendarium* edited = area(parameters(QStringLiteral("Tagesliste"), QString(), 0));
        QCOMPARE(edited->parameters().type(), int(CALENDAR_ONE_DAY_PER_ROW));
        ETPhotoFunCalendariumSchemaDialog dialog(edited);
        QVERIFY(labelTexts(&dialog).contains(QStringLiteral("Anzahl Spalten:")));
        QLineEdit* rows = dialog.rowsEdit();
        QVERIFY(rows);
        // The mask "9" allows a single digit.
        QCOMPARE(rows->inputMask(), QStringLiteral("9"));
        // Cleared first so that the typed digit is the whole content. Real key events are sent, so
        // the change takes the same way as a user's input.
        rows->clear();
        QTest::keyClicks(rows, QStringLiteral("3"));
        // The column count is stored as text in the general extra field of the parameters.
        QCOMPARE(dialog.calendariumParameters().extraInformation(), QStringLiteral("3"));

        ETPhotoFunCalendariumSchemaDialog grid(area(parameters(QStringLiteral("Monatsblatt"), QString(), 0), 5));
        QVERIFY(!grid.rowsEdit());
        QVERIFY(!labelTexts(&grid).contains(QStringLiteral("Anzahl Spalten:")));
    }

    void sameTypeCheckBoxOnCovers()
    {
        QVERIFY(m_calendar->page(1)->isRightCover());
        ETPhotoFunCalendariumSchemaDialog onCover(area(parameters(QStringLiteral("Monatsblatt"), QString(), 0), 1));
        // findChild() returns the first match, which is enough as long as the dialog has one check
        // box.
        auto* box = onCover.findChild<QCheckBox*>();
        QVERIFY(box);
        QCOMPARE(box->text(), QStringLiteral("Für Kalendarien des gleichen Typs."));
        QVERIFY(!box->isEnabled());
        // The counter-check: the same parameters on the normal page 3 leave the box enabled, so it
        // is the cover that disables it.
        ETPhotoFunCalendariumSchemaDialog onMonth(area(parameters(QStringLiteral("Monatsblatt"), QString(), 0)));
        QVERIFY(onMonth.findChild<QCheckBox*>()->isEnabled());
    }

    // The start date is put together from two editors, and nothing chosen may reach the area or
    // the calendar once the dialog is cancelled.
    void startDateAndCancel()
    {
        ETPhotoFunCalendarium* edited = area(parameters(QStringLiteral("Monatsblatt"), QString(), 0));
        const ETCalendariumParameters before = edited->parameters();
        ETPhotoFunCalendariumSchemaDialog dialog(edited);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Kalendereinstellungen"));
        QCOMPARE(dialog.size(), QSize(620, 560));
        auto* tabs = dialog.findChild<QTabWidget*>();
        QCOMPARE(tabs->count(), 2);
        QCOMPARE(tabs->tabText(0), QStringLiteral("Schema"));
        QCOMPARE(tabs->tabText(1), QStringLiteral("Allgemein"));
        QCOMPARE(dialog.monthEdit()->date(), QDate(2009, 3, 1));
        QVERIFY(dialog.monthEdit()->findChild<QLineEdit*>()->isReadOnly());
        // Only the month of this editor and the year of the next one count. November from
        // 2001-11-17 and 2012 from 2012-02-29 give 2012-11-01; both days are dropped in favour of
        // the first.
        dialog.monthEdit()->setDate(QDate(2001, 11, 17));
        dialog.yearEdit()->setDate(QDate(2012, 2, 29));
        QCOMPARE(dialog.startDate(), QDate(2012, 11, 1));
        // A change that cancelling has to discard: entry 15 would be step 8.
        dialog.fontSizeComboBox()->setCurrentIndex(15);
        dialog.cancelPressed();
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QVERIFY(edited->parameters() == before);
        QCOMPARE(m_calendar->model.startDate(), QDate(2009, 3, 1));
    }

    // The constructor that takes the model has no area to show, so the schema tab and the preview
    // are left out and preview() returns null. Callers have to test for that.
    void dialogForTheWholeCalendar()
    {
        ETPhotoFunCalendariumSchemaDialog dialog(&m_calendar->model);
        auto* tabs = dialog.findChild<QTabWidget*>();
        QCOMPARE(tabs->count(), 1);
        QCOMPARE(tabs->tabText(0), QStringLiteral("Allgemein"));
        QVERIFY(!dialog.preview());
        // Searches the widget tree as well, so a preview that was built but not handed out would
        // be noticed.
        QVERIFY(!dialog.findChild<ETPaintCalendariumArea*>());
        auto* box = dialog.findChild<QCheckBox*>();
        QVERIFY(box);
        QCOMPARE(box->text(), QStringLiteral("Für alle Seiten."));
        QCOMPARE(dialog.monthEdit()->date(), QDate(2009, 3, 1));
        // Both editors start with the full first day of the calendar, so startDate() returns it
        // unchanged when nobody touches them.
        QCOMPARE(dialog.yearEdit()->date(), QDate(2009, 3, 1));
        QCOMPARE(dialog.startDate(), QDate(2009, 3, 1));
        box->setChecked(true);
        QVERIFY(dialog.forAllPages());
    }

    // Pictures of both dialogs for looking at (ZELK_SCREENSHOTS).
    void screenshots()
    {
        // Without a folder the test skips itself, so ordinary runs write no pictures.
        const QString folder = ZelkTest::screenshotFolder();
        if (folder.isEmpty())
            QSKIP("ZELK_SCREENSHOTS names no folder");
        // Has to come before the dialog is built, since the backdrop is taken over while it opens.
        ETPhotoFunCalendariumSchemaDialog::setRememberedBackgroundIndex(2);
        ETPhotoFunCalendariumSchemaDialog areaDialog(area(parameters(QStringLiteral("Monatsblatt"), QStringLiteral("Liberation Sans"), 3)));
        areaDialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&areaDialog));
        QVERIFY(areaDialog.grab().save(folder + QStringLiteral("/calendar-settings-area.png")));
        // Index 1 is the tab "Allgemein"; the area dialog has it second, whereas the calendar
        // dialog below has it as its only one.
        areaDialog.findChild<QTabWidget*>()->setCurrentIndex(1);
        QVERIFY(areaDialog.grab().save(folder + QStringLiteral("/calendar-settings-area-general.png")));
        ETPhotoFunCalendariumSchemaDialog modelDialog(&m_calendar->model);
        modelDialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&modelDialog));
        QVERIFY(modelDialog.grab().save(folder + QStringLiteral("/calendar-settings-calendar.png")));
    }
};

// The class is declared in a .cpp file with Q_OBJECT, so its moc output is included after it;
// without that the meta-object that lists the test slots would be missing at link time.
ZELK_TEST_MAIN(TestCalendarSettingsDialog)
#include "tst_calendarsettingsdialog.moc"
