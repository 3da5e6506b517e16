#pragma once

#include "ETPhotoFunModel.h"
#include "ETPhotoFunPageList.h"

#include <functional>

class ETPhotoFunModelCalendar;

// The document of a calendar: the pages cover a date range.
class ETPhotoFunModelCalendar : public ETPhotoFunModel
{
    Q_OBJECT

public:
    // A new calendar of the standard type, for the year after today's.
    ETPhotoFunModelCalendar();
    // A calendar read from a project file.
    explicit ETPhotoFunModelCalendar(const QFileInfo& file);

    QString fileSuffix() const override { return QStringLiteral("qpt"); }
    QDate startDate() const override { return myStartDate; }
    QDate endDate() const override { return myEndDate; }
    ETMementoModel* createMemento() const override;
    bool convertForBinding(int binding) override;
    bool convert(const ETProductType& type) override;
    void restoreMemento(const ETMementoModel* memento) override;
    ETProductAbstract* product() const override;
    int contentWarning() const override;
    ETOrderableItem* createItem() override;
    bool convertTo(int number) override;
    QStringList bindingTexts(int number) const override;
    bool allowsProductChange() const override;
    bool saveAs() override;
    void setStartDate(const QDate& date) override;
    void setEndDate(const QDate& date) override;
    // Starts the calendar at the date; it ends a year later, the day before.
    virtual void setCalendarStart(const QDate& date);
    // The months (spreads of normal pages) that show no calendar grid, each
    // by its first page, in page order: a layout without a grid, a deleted
    // grid or a project made without one leaves a month so.
    ETPhotoFunPageList monthsWithoutCalendar() const;

    // Today's date as new calendars see it (tests set a clock; empty restores the system's).
    static void setClock(std::function<QDate()> clock);
    // The calendar settings dialog ("Kalendereinstellungen"), run modally for
    // a calendar; tests install their own. Nothing runs until one is installed.
    static void setSettingsDialog(std::function<void(ETPhotoFunModelCalendar*)> dialog);

public slots:
    void showSettingsDialog() override;

signals:
    void calendarStartMonthChanged(int month);
    void calendarStartYearChanged(int year);

private:
    void setDefaultDates();

    QDate myStartDate;
    QDate myEndDate;
};
