/*
 * Builds the calendar settings dialog and turns each choice into a change of the parameters held
 * by the preview. The area constructor makes the preview first and both tabs read from it; the
 * model constructor has no preview and shows the general tab alone. The slots for schema, font,
 * size and column count go through changeParameters(), which copies the preview's parameters,
 * alters one property and hands them back. The backdrop colour is apart from this: it goes to the
 * preview and into a value shared by later dialogs, not into the parameters.
 */
#include "ETPhotoFunCalendariumSchemaDialog.h"

#include "ETCalendariumColorSchemaListModel.h"
#include "ETEnumRegistryTypes.h"
#include "ETPaintCalendariumArea.h"
#include "ETPhotoFunCalendarium.h"
#include "ETPhotoFunModel.h"
#include "ETPhotoFunPage.h"
#include "ETPhotoFunPageListModel.h"
#include "ETStringListModel.h"
#include "QDateEditYearDate.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

// The backdrop chosen last in this run; every dialog starts with it.
int& etCalendarDialogBackgroundIndex()
{
    // Starts at 0, the entry without a colour, and lives until the program ends. The function
    // returns a reference so that the setter can write through it.
    static int index = 0;
    return index;
}

QColor etCalendarDialogBackdrop(int index)
{
    // The cases follow the order of the entries in createSchemaPage(): 1 is "Weiss", 2 is
    // "Schwarz". Index 0 and anything out of range, such as -1 for no selection, give an invalid
    // QColor, which stands for no backdrop colour.
    switch (index) {
    case 1:
        return QColor(Qt::white);
    case 2:
        return QColor(Qt::black);
    default:
        return QColor();
    }
}

const QString& etCalendarDialogLogo()
{
    static const QString logo = QStringLiteral("icons/head/programlogo.png");
    return logo;
}

} // namespace

// The order matters: createSchemaPage() uses myPreview without a null check and
// createGeneralPage() asks it for the area, so the preview must exist before the tabs are made.
// Without an area, the start date passed on is invalid and the current month takes its place.
ETPhotoFunCalendariumSchemaDialog::ETPhotoFunCalendariumSchemaDialog(ETPhotoFunCalendarium* area)
    : ETTabDialog(nullptr, QString(), tr("OK"), ForAllOfSameTypeCheckBox, etCalendarDialogLogo())
{
    myPreview = new ETPaintCalendariumArea(this, area);
    ETPhotoFunPage* page = area ? area->page() : nullptr;
    if (page && page->model())
        myModel = page->model()->model();
    addTab(createSchemaPage(), tr("Schema"));
    addTab(createGeneralPage(area ? area->calendarStartDate() : QDate()), tr("Allgemein"));
    // Without a page the check box stays enabled; a page that reports isRightCover() disables it.
    setForAllOfSameTypeEnabled(!(page && page->isRightCover()));
    setUpDialog();
}

// myPreview stays null here. createGeneralPage() therefore leaves out the column field,
// changeParameters() returns at once, and the accessors for the schema tab's combo boxes return
// null.
ETPhotoFunCalendariumSchemaDialog::ETPhotoFunCalendariumSchemaDialog(ETPhotoFunModel* model)
    : ETTabDialog(nullptr, QString(), tr("OK"), ForAllPagesCheckBox, etCalendarDialogLogo())
    , myModel(model)
{
    addTab(createGeneralPage(model ? model->startDate() : QDate()), tr("Allgemein"));
    setUpDialog();
}

ETPhotoFunCalendariumSchemaDialog::~ETPhotoFunCalendariumSchemaDialog() = default;

// Shared last step of both constructors, called once the tabs exist.
void ETPhotoFunCalendariumSchemaDialog::setUpDialog()
{
    setWindowTitle(tr("Kalendereinstellungen"));
    resize(620, 560);
    checkWindowControls();
}

QStringList ETPhotoFunCalendariumSchemaDialog::fontSizeTexts()
{
    // Each entry names the change its step makes: ten per cent per step, so
    // the top four steps (9 to 12) read "+90%" to "+120%". Projects store the
    // step, and a stored step keeps drawing at the size it always had.
    return QStringLiteral("-70%,-60%,-50%,-40%,-30%,-20%,-10%,0,+10%,+20%,+30%,+40%,+50%,+60%,+70%,+80%,+90%,+100%,"
                          "+110%,+120%")
        .split(QLatin1Char(','));
}

int ETPhotoFunCalendariumSchemaDialog::rememberedBackgroundIndex()
{
    return etCalendarDialogBackgroundIndex();
}

void ETPhotoFunCalendariumSchemaDialog::setRememberedBackgroundIndex(int index)
{
    etCalendarDialogBackgroundIndex() = index;
}

QWidget* ETPhotoFunCalendariumSchemaDialog::createSchemaPage()
{
    auto* page = new QWidget(this);
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(10, 10, 10, 10);
    grid->setSpacing(10);
    const ETCalendariumParameters parameters = myPreview->calendariumParameters();

    // The preview was created as a child of the dialog. From here the tab page is its parent and
    // so deletes it.
    myPreview->setParent(page);
    grid->addWidget(myPreview, 0, 0, 1, 4);
    grid->setRowStretch(0, 1);
    grid->setColumnStretch(2, 1);

    // Start values are set before the connections, so they change nothing.
    grid->addWidget(new QLabel(tr("Schema"), page), 1, 0);
    ETCalendariumColorSchemaListModel* schemas = ETCalendariumColorSchemaListModel::instance();
    mySchemaComboBox = new QComboBox(page);
    mySchemaComboBox->setModel(schemas);
    mySchemaComboBox->setCurrentIndex(schemas->indexOf(parameters.colorSchema().name()));
    grid->addWidget(mySchemaComboBox, 1, 1, 1, 2);
    grid->addWidget(new QLabel(tr("Wählen Sie das passende Schema aus"), page), 1, 3);

    grid->addWidget(new QLabel(tr("Schriftart"), page), 2, 0);
    myNoFontText = tr(" - - - - - - - - - - ");
    auto* families = new ETStringListModel(page);
    families->loadFontFamilies();
    families->addFamily(1, myNoFontText);
    myFontComboBox = new QComboBox(page);
    myFontComboBox->setModel(families);
    // An empty family means that none was chosen, so it is not looked up; it and a family missing
    // from the list both select row 0.
    const QModelIndex family = parameters.fontFamily().isEmpty() ? QModelIndex()
                                                                  : families->indexOfFamily(parameters.fontFamily());
    myFontComboBox->setCurrentIndex(family.isValid() ? family.row() : 0);
    grid->addWidget(myFontComboBox, 2, 1, 1, 2);
    grid->addWidget(new QLabel(tr("Schriftart für alle Zellen übernehmen"), page), 2, 3);

    grid->addWidget(new QLabel(tr("Schriftgröße"), page), 3, 0);
    myFontSizeComboBox = new QComboBox(page);
    myFontSizeComboBox->addItems(fontSizeTexts());
    // Step 0 gives index 7, the entry "0", and step 12 gives 19, the last one. Step -8 gives -1
    // and is shown as entry 6, "-10%". Other steps outside the list leave the box without a
    // selection.
    int sizeIndex = parameters.fontSizeStep() + 7;
    if (sizeIndex == -1)
        sizeIndex = 6;
    myFontSizeComboBox->setCurrentIndex(sizeIndex >= 0 && sizeIndex < myFontSizeComboBox->count() ? sizeIndex : -1);
    grid->addWidget(myFontSizeComboBox, 3, 1);
    grid->addWidget(new QLabel(tr("Schriftgröße für alle Zellen übernehmen"), page), 3, 3);

    grid->addWidget(new QLabel(tr("Hintergrundfarbe"), page), 4, 0);
    myBackgroundColorComboBox = new QComboBox(page);
    myBackgroundColorComboBox->addItems({tr(" - - - - "), tr("Weiss"), tr("Schwarz")});
    myBackgroundColorComboBox->setCurrentIndex(rememberedBackgroundIndex());
    // Set directly because the box is not connected yet, so its start index does not reach the
    // preview by itself.
    myPreview->setBackgroundColor(etCalendarDialogBackdrop(rememberedBackgroundIndex()));
    grid->addWidget(myBackgroundColorComboBox, 4, 1);

    // Schema and font are passed on as text, since their slots work with names; size and backdrop
    // are passed on as an index, from which their slots calculate.
    connect(mySchemaComboBox, &QComboBox::currentTextChanged, this,
            &ETPhotoFunCalendariumSchemaDialog::currentIndexChangedSchemaComboBox);
    connect(myFontComboBox, &QComboBox::currentTextChanged, this,
            &ETPhotoFunCalendariumSchemaDialog::currentIndexChangedFontComboBox);
    connect(myFontSizeComboBox, &QComboBox::currentIndexChanged, this,
            &ETPhotoFunCalendariumSchemaDialog::currentIndexChangedFontSizeComboBox);
    connect(myBackgroundColorComboBox, &QComboBox::currentIndexChanged, this,
            &ETPhotoFunCalendariumSchemaDialog::currentIndexChangedBackgroundColorComboBox);
    return page;
}

// Both editors hold a full date and differ in the part that their format shows. The range applies
// to that whole date, so in the year 2200 only 1 January fits.
QDateEditYearDate* ETPhotoFunCalendariumSchemaDialog::createDateEdit(QWidget* parent, const QString& format,
                                                                     const QDate& start)
{
    auto* edit = new QDateEditYearDate(parent);
    edit->setDisplayFormat(format);
    edit->setDateRange(QDate(1900, 1, 1), QDate(2200, 1, 1));
    edit->setDate(start);
    return edit;
}

QWidget* ETPhotoFunCalendariumSchemaDialog::createGeneralPage(const QDate& start)
{
    // A calendar without a start date starts with this month.
    const QDate first = start.isValid() ? start : QDate(QDate::currentDate().year(), QDate::currentDate().month(), 1);
    auto* page = new QWidget(this);
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(40, 40, 40, 40);
    grid->setSpacing(10);

    grid->addWidget(new QLabel(tr("Startmonat:"), page), 0, 0);
    myMonthEdit = createDateEdit(page, QStringLiteral("MMMM"), first);
    grid->addWidget(myMonthEdit, 0, 1);
    grid->addWidget(new QLabel(tr("Startjahr:"), page), 1, 0);
    myYearEdit = createDateEdit(page, QStringLiteral("yyyy"), first);
    grid->addWidget(myYearEdit, 1, 1);

    auto* hint = new QLabel(tr("Bitte wählen Sie einen Monat aus, ab dem der Kalender gültig ist. Das Jahr umfasst "
                               "dann den festgelegten Monat und die folgenden 11 Monate."),
                            page);
    hint->setWordWrap(true);
    hint->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    grid->addWidget(hint, 2, 0, 1, 3);

    // The column count is offered for one calendar type alone, and its text is the parameters'
    // extra information. The input mask admits a single digit. The signal is connected after text
    // and mask are set, so filling the field does not write to the preview.
    ETPhotoFunCalendarium* area = myPreview ? myPreview->area() : nullptr;
    if (area && area->parameters().type() == CALENDAR_ONE_DAY_PER_ROW) {
        grid->addWidget(new QLabel(tr("Anzahl Spalten:"), page), 3, 0);
        myRowsEdit = new QLineEdit(area->parameters().extraInformation(), page);
        myRowsEdit->setInputMask(QStringLiteral("9"));
        grid->addWidget(myRowsEdit, 3, 1);
        connect(myRowsEdit, &QLineEdit::textChanged, this, &ETPhotoFunCalendariumSchemaDialog::textChangedRows);
    }
    grid->setColumnStretch(2, 2);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(4, 1);
    return page;
}

QDate ETPhotoFunCalendariumSchemaDialog::startDate() const
{
    // Each editor supplies the part it shows; the hidden rest of its date is ignored. A month
    // editor at 1 March 2024 and a year editor at 1 January 2026 give 1 March 2026.
    return QDate(myYearEdit->date().year(), myMonthEdit->date().month(), 1);
}

ETCalendariumParameters ETPhotoFunCalendariumSchemaDialog::calendariumParameters() const
{
    return myPreview ? myPreview->calendariumParameters() : ETCalendariumParameters();
}

// Changes a copy and sets it as a whole, so the properties that the function does not touch keep
// the values of earlier choices. The function runs before this call returns, which is why the
// slots may capture local variables by reference.
void ETPhotoFunCalendariumSchemaDialog::changeParameters(const std::function<void(ETCalendariumParameters&)>& change)
{
    if (!myPreview)
        return;
    ETCalendariumParameters parameters = myPreview->calendariumParameters();
    change(parameters);
    myPreview->setCalendariumParameters(parameters);
    repaint();
}

void ETPhotoFunCalendariumSchemaDialog::currentIndexChangedSchemaComboBox(const QString& text)
{
    // A text that names no schema leaves the parameters as they are.
    const ETCalendariumColorSchema* schema = ETCalendariumColorSchemaListModel::instance()->schema(text);
    if (!schema)
        return;
    changeParameters([schema](ETCalendariumParameters& parameters) { parameters.colorSchema() = *schema; });
}

void ETPhotoFunCalendariumSchemaDialog::currentIndexChangedFontComboBox(const QString& text)
{
    // The placeholder entry is stored as an empty family, the same value that createSchemaPage()
    // reads as no font chosen. The comparison needs the very text that was put into the list,
    // hence the member.
    const QString family = text == myNoFontText ? QString() : text;
    changeParameters([&family](ETCalendariumParameters& parameters) { parameters.setFontFamily(family); });
}

void ETPhotoFunCalendariumSchemaDialog::currentIndexChangedFontSizeComboBox(int index)
{
    // Reverses the offset of createSchemaPage(): index 0 becomes step -7 and index 19 becomes step
    // 12. A cleared selection, -1, becomes step -8, which the next dialog shows as entry 6.
    changeParameters([index](ETCalendariumParameters& parameters) { parameters.setFontSizeStep(index - 7); });
}

void ETPhotoFunCalendariumSchemaDialog::currentIndexChangedBackgroundColorComboBox(int index)
{
    // Remembered at the moment of choice, so it also holds for later dialogs when this one is
    // cancelled.
    setRememberedBackgroundIndex(index);
    if (myPreview)
        myPreview->setBackgroundColor(etCalendarDialogBackdrop(index));
}

void ETPhotoFunCalendariumSchemaDialog::textChangedRows(const QString& text)
{
    // The text is taken as it stands, including an empty one.
    changeParameters([&text](ETCalendariumParameters& parameters) { parameters.setExtraInformation(text); });
}

void ETPhotoFunCalendariumSchemaDialog::okPressed()
{
    // The base class handles the acceptance first; the window closes after that.
    ETTabDialog::okPressed();
    close();
}
