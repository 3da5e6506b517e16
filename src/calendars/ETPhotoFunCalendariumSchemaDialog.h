#pragma once

#include "ETCalendariumParameters.h"
#include "ETTabDialog.h"

#include <QDate>
#include <functional>
#include <QString>

class ETPaintCalendariumArea;
class ETPhotoFunCalendarium;
class ETPhotoFunModel;
class QComboBox;
class QDateEditYearDate;
class QGridLayout;
class QLineEdit;

// "Kalendereinstellungen": the start month and year of a calendar and, for
// one calendar area, its colour schema, font family and font size, with a
// live preview. It changes nothing itself; the caller reads startDate() and
// calendariumParameters() after acceptance.
class ETPhotoFunCalendariumSchemaDialog : public ETTabDialog
{
    Q_OBJECT

public:
    // For one calendar area: the tabs "Schema" (with the preview) and
    // "Allgemein", and "Für Kalendarien des gleichen Typs." (disabled on a
    // cover page).
    explicit ETPhotoFunCalendariumSchemaDialog(ETPhotoFunCalendarium* area);
    // For a calendar as a whole: only "Allgemein", no preview, and
    // "Für alle Seiten.".
    explicit ETPhotoFunCalendariumSchemaDialog(ETPhotoFunModel* model);
    ~ETPhotoFunCalendariumSchemaDialog() override;

    // The first day of the chosen month in the chosen year.
    QDate startDate() const;
    // The area's parameters with the user's changes (the defaults without a
    // preview).
    ETCalendariumParameters calendariumParameters() const;

    // The font-size steps of the list entries: entry index = step + 7; each
    // entry names the change of its step ("-70%" ... "+120%").
    static QStringList fontSizeTexts();
    // The backdrop index every dialog starts with (the last one chosen in
    // this run).
    static int rememberedBackgroundIndex();
    static void setRememberedBackgroundIndex(int index);

    QComboBox* schemaComboBox() const { return mySchemaComboBox; }
    QComboBox* fontComboBox() const { return myFontComboBox; }
    QComboBox* fontSizeComboBox() const { return myFontSizeComboBox; }
    QComboBox* backgroundColorComboBox() const { return myBackgroundColorComboBox; }
    QDateEditYearDate* monthEdit() const { return myMonthEdit; }
    QDateEditYearDate* yearEdit() const { return myYearEdit; }
    ETPaintCalendariumArea* preview() const { return myPreview; }
    QLineEdit* rowsEdit() const { return myRowsEdit; }

public slots:
    void currentIndexChangedSchemaComboBox(const QString& text);
    void currentIndexChangedFontComboBox(const QString& text);
    void currentIndexChangedFontSizeComboBox(int index);
    void currentIndexChangedBackgroundColorComboBox(int index);
    void textChangedRows(const QString& text);
    void okPressed() override;

private:
    void setUpDialog();
    QWidget* createSchemaPage();
    QWidget* createGeneralPage(const QDate& start);
    QDateEditYearDate* createDateEdit(QWidget* parent, const QString& format, const QDate& start);
    void changeParameters(const std::function<void(ETCalendariumParameters&)>& change);

    QComboBox* myFontComboBox = nullptr;
    QComboBox* myFontSizeComboBox = nullptr;
    QComboBox* myBackgroundColorComboBox = nullptr;
    QComboBox* mySchemaComboBox = nullptr;
    QDateEditYearDate* myMonthEdit = nullptr;
    QDateEditYearDate* myYearEdit = nullptr;
    ETPaintCalendariumArea* myPreview = nullptr;
    ETPhotoFunModel* myModel = nullptr;
    QString myNoFontText;
    QLineEdit* myRowsEdit = nullptr;
};
