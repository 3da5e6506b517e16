/*
 * Keeps the date range a calendar covers and answers for it as a product: its undo records, its
 * order item and its content warnings. A new calendar takes its dates from a replaceable clock;
 * one read from a file gets the same defaults before loading starts. Moving the start date tells
 * the pages and redraws the month grids, while the end date is only stored, so a caller who wants
 * a matching year goes through setCalendarStart(). The clock and the settings dialog are hooks
 * shared by the whole process under one mutex, and both are copied out under the lock and run
 * after it is released.
 */
#include "ETPhotoFunModelCalendar.h"

#include "ETEnumRegistryTypes.h"
#include "ETFotoBookPageBundle.h"
#include "ETItemCalendar.h"
#include "ETMementoCalendarModel.h"
#include "ETMementoPageListModel.h"
#include "ETPhotoFunArea.h"
#include "ETPhotoFunAreaList.h"
#include "ETPhotoFunPage.h"
#include "ETPhotoFunPageListModel.h"
#include "ETProductCalendar.h"
#include "ETProductRegistry.h"

#include <QDebug>

#include <mutex>

namespace {

// The mutex and the two hooks are function-local statics, made on first use, so a hook can be
// installed before main() whatever the order of static initialisation. The hook functions hand out
// plain references: hold this mutex while reading or writing through them.
std::mutex& hooksMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::function<QDate()>& clockHook()
{
    static std::function<QDate()> clock;
    return clock;
}

std::function<void(ETPhotoFunModelCalendar*)>& dialogHook()
{
    static std::function<void(ETPhotoFunModelCalendar*)> dialog;
    return dialog;
}

QDate today()
{
    // The copy lets the clock run without the lock. The mutex is not recursive, so a clock that
    // called setClock() while it was held would block itself.
    std::function<QDate()> clock;
    {
        std::scoped_lock lock(hooksMutex());
        clock = clockHook();
    }
    return clock ? clock() : QDate::currentDate();
}

} // namespace

ETPhotoFunModelCalendar::ETPhotoFunModelCalendar() : ETPhotoFunModel(4)
{
    ETPhotoFunModel::setProductType(ETProductType(112), true);
    setDefaultDates();
    // Connected after the type is set, so this connection carries later type changes only.
    connect(this, &ETPhotoFunModel::productTypeChanged, pageListModel(),
            &ETPhotoFunPageListModel::everythingChanged);
}

ETPhotoFunModelCalendar::ETPhotoFunModelCalendar(const QFileInfo& file) : ETPhotoFunModel(4)
{
    // The defaults go in first so that dates set by loading win. fixSuffix() has to wait until
    // after load(), because it can change the name of the file to be read.
    setDefaultDates();
    setFile(file);
    load();
    fixSuffix();
}

void ETPhotoFunModelCalendar::setClock(std::function<QDate()> clock)
{
    std::scoped_lock lock(hooksMutex());
    clockHook() = std::move(clock);
}

void ETPhotoFunModelCalendar::setSettingsDialog(std::function<void(ETPhotoFunModelCalendar*)> dialog)
{
    std::scoped_lock lock(hooksMutex());
    dialogHook() = std::move(dialog);
}

void ETPhotoFunModelCalendar::setDefaultDates()
{
    // On any day of 2025 this gives 1 January 2026 to 31 December 2026.
    const int year = today().year() + 1;
    setStartDate(QDate(year, 1, 1));
    setEndDate(QDate(year, 12, 31));
}

ETMementoModel* ETPhotoFunModelCalendar::createMemento() const
{
    return new ETMementoCalendarModel(const_cast<ETPhotoFunModelCalendar*>(this), productType(), theme(),
                                      pageListModel()->createMemento(), mementoValue(0), mementoValue(1),
                                      myStartDate, myEndDate);
}

bool ETPhotoFunModelCalendar::convertForBinding(int)
{
    return convert(productType());
}

bool ETPhotoFunModelCalendar::convert(const ETProductType&)
{
    qWarning("TODO: ETPhotoFunModelCalendar::convert");
    return false;
}

void ETPhotoFunModelCalendar::restoreMemento(const ETMementoModel* memento)
{
    // The pages come back first, because setStartDate() notifies the pages and grids that are in
    // the list at that moment. A record of another class leaves the dates as they are.
    ETPhotoFunModel::restoreMemento(memento);
    if (const auto* calendar = qobject_cast<const ETMementoCalendarModel*>(memento)) {
        setStartDate(calendar->startDate());
        setEndDate(calendar->endDate());
    }
}

ETProductAbstract* ETPhotoFunModelCalendar::product() const
{
    return ETProductRegistry::instance()->calendarProduct(productType());
}

int ETPhotoFunModelCalendar::contentWarning() const
{
    // The cover is tested before the pictures, so when both conditions hold the answer is 2 and
    // not 3.
    ETPhotoFunPage* cover = pageListModel()->frontCoverPage();
    if (cover && !cover->areas().filterByType(IMAGEAREA).filterByContent(1).isEmpty())
        return 2;
    return usedImages().isEmpty() ? 3 : 0;
}

ETOrderableItem* ETPhotoFunModelCalendar::createItem()
{
    return new ETItemCalendar(this);
}

bool ETPhotoFunModelCalendar::convertTo(int number)
{
    return convertToDerivedType(number);
}

QStringList ETPhotoFunModelCalendar::bindingTexts(int number) const
{
    return derivedBindingTexts(number);
}

bool ETPhotoFunModelCalendar::allowsProductChange() const
{
    return productType().id() != 113;
}

bool ETPhotoFunModelCalendar::saveAs()
{
    const QString proposed = proposedFileName(tr("Mein Kalender.qpt"));
    return runSaveAs(tr("Kalender (*.qpt)"), tr("Bitte wählen Sie einen Dateinamen für Ihren Kalender"), proposed,
                     false);
}

void ETPhotoFunModelCalendar::setStartDate(const QDate& date)
{
    // Stored before anything is announced, so whoever asks startDate() during the notifications
    // gets the new date. An unchanged date is announced too.
    myStartDate = date;
    // Every page's date and name may change.
    pageListModel()->allPagesHaveChanged();
    // A grid draws the month of its page: it shows the new month at once.
    for (ETPhotoFunArea* grid : pageListModel()->allAreas(CALENDARIUMAREA))
        grid->emitContentChanged();
    emit calendarStartYearChanged(date.year());
    emit calendarStartMonthChanged(date.month());
}

void ETPhotoFunModelCalendar::setEndDate(const QDate& date)
{
    myEndDate = date;
}

void ETPhotoFunModelCalendar::setCalendarStart(const QDate& date)
{
    setStartDate(date);
    // The year is added before the day is taken off, which keeps a leap day at the end: 1 March
    // 2027 becomes 1 March 2028 and then 29 February 2028. The other order would end on 28
    // February.
    setEndDate(date.addYears(1).addDays(-1));
}

ETPhotoFunPageList ETPhotoFunModelCalendar::monthsWithoutCalendar() const
{
    ETPhotoFunPageList months;
    QList<const ETFotoBookPageBundle*> seen;
    for (ETPhotoFunPage* page : pageListModel()->pages()) {
        // Pages of one spread share the same bundle, so the list of seen bundles makes each spread
        // count once. A page without a bundle is passed over.
        const ETFotoBookPageBundle* spread = page->buddies();
        if (!spread || seen.contains(spread))
            continue;
        seen.append(spread);
        ETPhotoFunPage* first = spread->firstPage();
        if (first && first->isNormalPage() && spread->areas(CALENDARIUMAREA, 3).isEmpty())
            months.append(first);
    }
    return months;
}

void ETPhotoFunModelCalendar::showSettingsDialog()
{
    // The dialog runs on a copy, outside the lock: it may stay open for long, and today() needs
    // the same mutex whenever a calendar is created.
    std::function<void(ETPhotoFunModelCalendar*)> dialog;
    {
        std::scoped_lock lock(hooksMutex());
        dialog = dialogHook();
    }
    if (dialog)
        dialog(this);
}
