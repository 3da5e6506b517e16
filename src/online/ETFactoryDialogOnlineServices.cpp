/*
 * Builds the window for searching pictures at online services and brings it to the front.
 * showSearchDialog() is the way in: it ends a dialog made for another service, gives the request
 * to the shared ETSearchImageController and, when there is no dialog, lets a short-lived factory
 * run buildSearchDialog(). That method finds out which services answer, makes the widgets and
 * connects them with the controller, which receives the dialog and the widget pointers at the end.
 * The controller holds the state, so the factory can go while the dialog stays.
 */
#include "ETFactoryDialogOnlineServices.h"

#include "ETExpanderButton.h"
#include "ETIconSizeSlider.h"
#include "ETImage.h"
#include "ETOnlineService.h"
#include "ETPlatformIndependent.h"
#include "ETPushButton.h"
#include "ETRequesterController.h"
#include "ETSearchImageController.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QDialog>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QStackedWidget>
#include <QStringList>
#include <QVBoxLayout>

namespace {

QWidget* onlineDialogMainWindow()
{
    const QList<QWidget*> windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows) {
        // The first main window found is taken. Without one the result is null and the dialog is
        // made without a parent.
        if (qobject_cast<QMainWindow*>(window))
            return window;
    }
    return nullptr;
}

// The parent owns the field and the field its validator, so the caller deletes neither.
QLineEdit* onlineDialogField(const QString& pattern, const char* name, QWidget* parent)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(QLatin1String(name));
    // The validator matches the whole text.
    field->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), field));
    return field;
}

// The button has an icon and no text, so the tool tip is what tells the user its purpose.
QPushButton* onlineDialogNavigationButton(const QString& iconName, const QString& toolTip, const char* name,
                                          QWidget* parent)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setIcon(QIcon(ETPlatformIndependent::instance()->resourcePath(QStringLiteral("icons/editor/") + iconName)));
    button->setToolTip(toolTip);
    return button;
}

} // namespace

ETFactoryDialogOnlineServices::ETFactoryDialogOnlineServices()
    : ETFactory(nullptr)
{
}

ETFactoryDialogOnlineServices::~ETFactoryDialogOnlineServices() = default;

void ETFactoryDialogOnlineServices::showSearchDialog(ETImage* image, ETOnlineService* service)
{
    ETSearchImageController* controller = ETSearchImageController::instance();
    // A dialog kept from an opening for other services (the image panel's
    // for all, another service page's) ends as if its window were closed:
    // the new one offers what was asked for, with its own logo and texts.
    if (controller->dialog() && controller->dialogService() != service)
        controller->dialog()->done(QDialog::Rejected);
    // Set for a kept dialog as well as for a new one: a second call with another picture builds
    // nothing, and this line is how the controller learns of the picture.
    controller->setRequest(image, service);
    if (!controller->dialog()) {
        // With no services at all nothing opens and no message comes; services that exist but do
        // not answer are reported in buildSearchDialog().
        if (controller->allServices().isEmpty())
            return;
        // A local object is enough, because the dialog hangs on the main window and its signals go
        // to the controller, not to the factory.
        ETFactoryDialogOnlineServices factory;
        factory.buildSearchDialog(image, service);
        // No service answered: the user was told so.
        if (!controller->dialog())
            return;
    }
    // Asked for again, the window comes back as it was before it was
    // minimised (there may be no task bar to bring it back from) and in
    // front, with the keyboard.
    QDialog* dialog = controller->dialog();
    // Clearing this one flag leaves the others, so a window that was maximised before comes back
    // maximised.
    if (dialog->isMinimized())
        dialog->setWindowState(dialog->windowState() & ~Qt::WindowMinimized);
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}

// This method and the two after it keep nothing themselves; they pass on what the controller holds
// at the moment.
ETImage* ETFactoryDialogOnlineServices::searchPicture()
{
    return ETSearchImageController::instance()->requestedPicture();
}

QDialog* ETFactoryDialogOnlineServices::searchDialog()
{
    return ETSearchImageController::instance()->dialog();
}

ETOnlineService* ETFactoryDialogOnlineServices::searchService()
{
    return ETSearchImageController::instance()->requestedService();
}

// Runs in a fixed order: find the services that answer, build the rows from top to bottom, hand
// everything to the controller, then restore settings and choose the first service. It leaves the
// controller without a new dialog when no service is left.
void ETFactoryDialogOnlineServices::buildSearchDialog(ETImage* image, ETOnlineService* service)
{
    ETSearchImageController* controller = ETSearchImageController::instance();
    // Null stands for all services; a given service makes a list of one.
    const QList<ETOnlineService*> wanted = service ? QList<ETOnlineService*>{service} : controller->allServices();
    // Only the services that answer are offered; the others are named as
    // not available.
    controller->setShownServices(wanted);
    // The wanted list was set before, so without a check it is offered as it is. The list is read
    // back right after this call, so the check has to be finished when it returns.
    if (controller->checksOnOpen())
        controller->checkAvailableServices();
    const QList<ETOnlineService*> services = controller->shownServices();
    QStringList unavailable;
    for (ETOnlineService* candidate : wanted) {
        // Escaped here because the names go into rich text twice, in the message and in the label
        // below the services.
        if (!services.contains(candidate))
            unavailable << QLatin1Char('"') + candidate->name().toHtmlEscaped() + QLatin1Char('"');
    }
    if (services.isEmpty()) {
        ETRequesterController::instance()->information(
            tr("Bilder und Texte aus dem Internet laden"),
            tr("<qt>Zur Zeit antwortet keiner der Dienste (%1). Bitte versuchen Sie es später noch einmal.</qt>")
                .arg(unavailable.join(QStringLiteral(", "))));
        // Left before setDialog(), so showSearchDialog() finds no dialog and stops.
        return;
    }
    // Collects the pointers while the dialog is built; the controller gets them in one assignment
    // near the end.
    ETSearchImageController::Widgets widgets;

    // A dialog window of the main window, so that the window manager keeps
    // it in front of the main window while the user works in both (drags a
    // result onto a page): as a window of its own it went behind the main
    // window at the first click there, hidden where the main window fills
    // the screen. No minimise button: window managers minimise a dialog
    // together with its main window, and without a task bar neither comes
    // back.
    auto* dialog = new QDialog(onlineDialogMainWindow(),
                               Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                                   | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    dialog->setObjectName(QStringLiteral("searchDialog"));
    // Closing the window or pressing Escape ends the dialog and emits finished. The close button
    // at the bottom hides it instead and does not come through here.
    connect(dialog, &QDialog::finished, controller, &ETSearchImageController::finishedDialog);
    dialog->setMinimumSize(680, 520);
    dialog->setWindowTitle(service ? service->name() + QLatin1Char(' ') + tr("Webalbum")
                                   : tr("Bilder und Texte aus dem Internet laden"));
    auto* layout = new QVBoxLayout(dialog);

    // The services.
    auto* serviceBox = new QGroupBox(dialog);
    auto* serviceGrid = new QGridLayout(serviceBox);
    auto* serviceGroup = new QButtonGroup(serviceBox);
    serviceGroup->setExclusive(true);
    // The id sent is the one given to addButton() below, the service's index in the list, so the
    // radio buttons have to be made in the list's order.
    connect(serviceGroup, &QButtonGroup::idClicked, controller, &ETSearchImageController::setServiceButton);
    for (int i = 0; i < services.size(); ++i) {
        ETOnlineService* shown = services.at(i);
        // Each service has two columns, the radio button and its logo: the first uses 0 and 1, the
        // second 2 and 3.
        const int column = 2 * i;
        shown->clearThumbnailFolder();
        auto* radio = new QRadioButton(serviceBox);
        radio->setObjectName(QStringLiteral("serviceRadio%1").arg(i));
        serviceGroup->addButton(radio, i);
        serviceGrid->addWidget(radio, 0, column, Qt::AlignVCenter);
        const QString logo = shown->icon();
        // A logo whose file is missing counts as none, and the radio button shows the service's
        // name instead.
        const bool hasLogo = !logo.isEmpty() && QFileInfo::exists(logo);
        if (hasLogo) {
            auto* button = new ETPushButton(serviceBox);
            button->setImageFiles(QFileInfo(logo), QFileInfo(logo), QFileInfo(logo));
            button->setUrl(shown->homepageUrl());
            button->setToolTip(shown->description());
            // Keeps the logo out of the tab order, so that the keyboard goes from the services
            // straight to the search fields.
            button->setFocusPolicy(Qt::NoFocus);
            connect(button, &ETPushButton::urlClicked, controller, &ETSearchImageController::openUrl);
            serviceGrid->addWidget(button, 0, column + 1);
        } else {
            radio->setText(shown->name());
        }
        if (!shown->licenseUrl().isEmpty()) {
            auto* licence = new QLabel(serviceBox);
            licence->setTextFormat(Qt::RichText);
            // One arg() call fills both places, so percent escapes in the address, such as "%20",
            // are not taken for place markers.
            licence->setText(QStringLiteral("<html><a href=\"%1\">%2</a></html>")
                                 .arg(shown->licenseUrl().toHtmlEscaped(), tr("Lizenz")));
            licence->setObjectName(QStringLiteral("licence%1").arg(i));
            ETOnlineService::openLinksInBrowser(licence);
            // Placed below its service: across both columns when there is a logo, else below the
            // radio button alone.
            serviceGrid->addWidget(licence, 1, column, 1, hasLogo ? 2 : 1);
        }
        // The button of a single service is made but hidden, since there is nothing to choose. It
        // is still needed: the click at the end selects the service through it.
        if (service)
            radio->hide();
    }
    if (!unavailable.isEmpty()) {
        auto* missing = new QLabel(serviceBox);
        missing->setObjectName(QStringLiteral("unavailableServices"));
        missing->setTextFormat(Qt::RichText);
        QStringList lines;
        for (const QString& name : std::as_const(unavailable))
            lines << QStringLiteral("<font color=\"#220000\">") + tr("nicht Verfügbar") + QStringLiteral("</font>: ")
                    + name;
        missing->setText(QStringLiteral("<qt>") + lines.join(QStringLiteral("<br>")) + QStringLiteral("</qt>"));
        // Below the services and their licence links. For two services the span is columns 0 to 4,
        // their four and one more.
        serviceGrid->addWidget(missing, 2, 0, 1, 2 * int(services.size()) + 1);
    }
    // An empty column behind the services takes the spare width, so they stay together on the
    // left: column 5 for two services.
    serviceGrid->setColumnStretch(2 * int(services.size()) + 1, 10);
    layout->addWidget(serviceBox, 0);

    // The search fields.
    auto* searchFrame = new QFrame(dialog);
    auto* searchGrid = new QGridLayout(searchFrame);
    searchGrid->setContentsMargins(0, 0, 0, 0);
    searchGrid->addWidget(new QLabel(tr("Suchbegriffe") + QLatin1Char(':'), searchFrame), 0, 0);
    widgets.keyword = new QLineEdit(searchFrame);
    widgets.keyword->setObjectName(QStringLiteral("keyword"));
    searchGrid->addWidget(widgets.keyword, 0, 1, 1, 3);
    searchGrid->setColumnStretch(2, 1);
    connect(widgets.keyword, &QLineEdit::textChanged, controller, &ETSearchImageController::textSearchChanged);
    connect(widgets.keyword, &QLineEdit::returnPressed, controller, &ETSearchImageController::search);
    // The controller switches the fields by signals connected to setEnabled, so it can offer what
    // the chosen service supports without touching each widget.
    connect(controller, &ETSearchImageController::enableKeywordSearch, widgets.keyword, &QWidget::setEnabled);
    widgets.searchButton = new QPushButton(tr("Suchen"), searchFrame);
    widgets.searchButton->setObjectName(QStringLiteral("searchButton"));
    widgets.searchButton->setDefault(true);
    // No signal connected here enables the button again. That is left to the controller, which
    // holds its pointer and hears of each change of the keyword.
    widgets.searchButton->setEnabled(false);
    widgets.searchButton->setToolTip(tr("Startet die Suche im Internet"));
    connect(widgets.searchButton, &QPushButton::clicked, controller, &ETSearchImageController::search);
    searchGrid->addWidget(widgets.searchButton, 0, 4);

    widgets.expander = new ETExpanderButton(false, searchFrame);
    widgets.expander->setObjectName(QStringLiteral("expander"));
    connect(widgets.expander, &ETExpanderButton::onClicked, controller, &ETSearchImageController::onClickedShowHide);
    // The expander and its heading share row 1; the panel they open lies in row 2, starting at the
    // heading's column.
    searchGrid->addWidget(widgets.expander, 1, 0);
    searchGrid->addWidget(new QLabel(tr("Erweiterte Suchoptionen") + QLatin1Char(':'), searchFrame), 1, 1, 1, 5);

    widgets.advancedPanel = new QWidget(searchFrame);
    widgets.advancedPanel->setObjectName(QStringLiteral("advancedPanel"));
    auto* advanced = new QGridLayout(widgets.advancedPanel);
    advanced->setSpacing(4);
    advanced->setContentsMargins(0, 0, 0, 0);
    // The patterns accept a point or a comma as the decimal separator, so "47.5" and "47,5" both
    // pass, with or without a sign in front.
    const QString degrees = QStringLiteral(R"([+-]?(\d{1,2})([\.,]\d*)?)");
    const QString minutes = QStringLiteral(R"([+-]?(\d{1,3})([\.,]\d*)?)");
    const QString radius = QStringLiteral(R"([+-]?(\d{1,4})([\.,]\d*)?)");
    QList<QWidget*> positionWidgets;
    // The two fields are passed as references to pointers, so a call fills the members of widgets
    // directly. The labels have no member there and are remembered in positionWidgets alone.
    const auto addCoordinateRow = [&](int row, const QString& text, QLineEdit*& degreeField, QLineEdit*& minuteField,
                                      const char* degreeName, const char* minuteName) {
        auto* label = new QLabel(text, widgets.advancedPanel);
        degreeField = onlineDialogField(degrees, degreeName, widgets.advancedPanel);
        auto* degreeSign = new QLabel(QStringLiteral("°"), widgets.advancedPanel);
        minuteField = onlineDialogField(minutes, minuteName, widgets.advancedPanel);
        auto* minuteSign = new QLabel(QStringLiteral("'"), widgets.advancedPanel);
        advanced->addWidget(label, row, 0);
        advanced->addWidget(degreeField, row, 1);
        advanced->addWidget(degreeSign, row, 2);
        advanced->addWidget(minuteField, row, 3);
        advanced->addWidget(minuteSign, row, 4);
        positionWidgets << label << degreeField << degreeSign << minuteField << minuteSign;
    };
    addCoordinateRow(0, tr("Breitengrad"), widgets.latitude, widgets.latitudeMin, "latitude", "latitudeMin");
    addCoordinateRow(1, tr("Längengrad"), widgets.longitude, widgets.longitudeMin, "longitude", "longitudeMin");
    auto* radiusLabel = new QLabel(tr("Suchradius"), widgets.advancedPanel);
    widgets.radius = onlineDialogField(radius, "radius", widgets.advancedPanel);
    auto* kilometres = new QLabel(tr("km"), widgets.advancedPanel);
    advanced->addWidget(radiusLabel, 2, 0);
    advanced->addWidget(widgets.radius, 2, 1);
    advanced->addWidget(kilometres, 2, 2);
    positionWidgets << radiusLabel << widgets.radius << kilometres;
    // Labels and units follow the same signal as the fields, so that a whole row is greyed out
    // together. A widget left out of the list would stay enabled.
    for (QWidget* widget : std::as_const(positionWidgets))
        connect(controller, &ETSearchImageController::enablePositionSearch, widget, &QWidget::setEnabled);
    widgets.screenshots = new QCheckBox(tr("Auch Screenshots und Zeichnungen suchen"), widgets.advancedPanel);
    widgets.screenshots->setObjectName(QStringLiteral("screenshots"));
    advanced->addWidget(widgets.screenshots, 3, 0, 1, 4);
    connect(controller, &ETSearchImageController::enableScreenshotSearch, widgets.screenshots, &QWidget::setEnabled);
    widgets.byDate = new QCheckBox(tr("Nach Datum suchen"), widgets.advancedPanel);
    widgets.byDate->setObjectName(QStringLiteral("byDate"));
    widgets.dateFrom = new QDateTimeEdit(QDateTime::currentDateTime(), widgets.advancedPanel);
    widgets.dateFrom->setObjectName(QStringLiteral("dateFrom"));
    auto* dash = new QLabel(QStringLiteral("-"), widgets.advancedPanel);
    dash->setAlignment(Qt::AlignCenter);
    widgets.dateTo = new QDateTimeEdit(QDateTime::currentDateTime(), widgets.advancedPanel);
    widgets.dateTo->setObjectName(QStringLiteral("dateTo"));
    advanced->addWidget(widgets.byDate, 4, 0);
    advanced->addWidget(widgets.dateFrom, 4, 1);
    advanced->addWidget(dash, 4, 2);
    advanced->addWidget(widgets.dateTo, 4, 3);
    advanced->setColumnStretch(5, 1);
    // The casts give the braced list one element type; the pointers are of different classes, and
    // the loop would not compile without them.
    for (QWidget* widget : {static_cast<QWidget*>(widgets.byDate), static_cast<QWidget*>(widgets.dateFrom),
                            static_cast<QWidget*>(dash), static_cast<QWidget*>(widgets.dateTo)})
        connect(controller, &ETSearchImageController::enableDateSearch, widget, &QWidget::setEnabled);
    // dateTimeChanged is also emitted when code sets a new value, so a date set by the controller
    // comes back to it through these two slots.
    connect(widgets.dateFrom, &QDateTimeEdit::dateTimeChanged, controller, &ETSearchImageController::dateTimeFromChanged);
    connect(widgets.dateTo, &QDateTimeEdit::dateTimeChanged, controller, &ETSearchImageController::dateTimeToChanged);
    searchGrid->addWidget(widgets.advancedPanel, 2, 1, 1, 4);
    layout->addWidget(searchFrame, 1);

    // The result pages.
    widgets.results = new QStackedWidget(dialog);
    widgets.results->setObjectName(QStringLiteral("results"));
    // A stretch of 100 against 1 for the search fields gives the results nearly all the height
    // gained when the window grows.
    layout->addWidget(widgets.results, 100);

    // The bottom row.
    auto* bottom = new QFrame(dialog);
    auto* bottomGrid = new QGridLayout(bottom);
    bottomGrid->setContentsMargins(0, 0, 0, 0);
    bottomGrid->addWidget(new QLabel(tr("Zoom:"), bottom), 0, 0);
    widgets.zoom = new ETIconSizeSlider(bottom, 20, 200, 1, 50);
    widgets.zoom->setObjectName(QStringLiteral("zoom"));
    connect(controller, &ETSearchImageController::enableZoom, widgets.zoom, &QWidget::setEnabled);
    bottomGrid->addWidget(widgets.zoom, 0, 1);
    widgets.paging = new QLabel(bottom);
    widgets.paging->setObjectName(QStringLiteral("paging"));
    widgets.paging->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    bottomGrid->addWidget(widgets.paging, 0, 2);
    // The paging text takes the spare width, which keeps the zoom at the left edge and the buttons
    // at the right. The minimum holds them apart when the text is short or empty.
    bottomGrid->setColumnMinimumWidth(2, 150);
    bottomGrid->setColumnStretch(2, 10);
    widgets.first = onlineDialogNavigationButton(QStringLiteral("icon_firstpage.png"),
                                                 tr("Zur ersten Ergebnisseite gehen"), "first", bottom);
    widgets.previous = onlineDialogNavigationButton(QStringLiteral("icon_backward.png"),
                                                    tr("Zur vorherigen Ergebnisseite gehen"), "previous", bottom);
    widgets.next = onlineDialogNavigationButton(QStringLiteral("icon_forward.png"),
                                                tr("Zur nächsten Ergebnisseite gehen"), "next", bottom);
    widgets.last = onlineDialogNavigationButton(QStringLiteral("icon_lastpage.png"),
                                                tr("Zur letzten Ergebnisseite gehen"), "last", bottom);
    // The four buttons have no enabling signal, unlike the zoom; the controller can reach them
    // through the pointers in widgets.
    connect(widgets.first, &QPushButton::clicked, controller, &ETSearchImageController::navigateFirst);
    connect(widgets.previous, &QPushButton::clicked, controller, &ETSearchImageController::navigatePrevious);
    connect(widgets.next, &QPushButton::clicked, controller, &ETSearchImageController::navigateNext);
    connect(widgets.last, &QPushButton::clicked, controller, &ETSearchImageController::navigateLast);
    bottomGrid->addWidget(widgets.first, 0, 3);
    bottomGrid->addWidget(widgets.previous, 0, 4);
    bottomGrid->addWidget(widgets.next, 0, 5);
    bottomGrid->addWidget(widgets.last, 0, 6);
    widgets.addTo = new QPushButton(tr("Hinzufügen"), bottom);
    widgets.addTo->setObjectName(QStringLiteral("addTo"));
    widgets.addTo->setToolTip(tr("Kopiert das markierte Bild in die Suchergebnisse ('Bilder' Bereich)"));
    connect(widgets.addTo, &QPushButton::clicked, controller, &ETSearchImageController::addTo);
    widgets.selectAll = new QPushButton(tr("Alles Markieren"), bottom);
    widgets.selectAll->setObjectName(QStringLiteral("selectAll"));
    widgets.selectAll->setToolTip(tr("Markiert alle gefundenen Ergebnisse"));
    connect(widgets.selectAll, &QPushButton::clicked, controller, &ETSearchImageController::selectAll);
    // Both buttons work on the results, so one signal switches them together.
    connect(controller, &ETSearchImageController::enableAddTo, widgets.addTo, &QWidget::setEnabled);
    connect(controller, &ETSearchImageController::enableAddTo, widgets.selectAll, &QWidget::setEnabled);
    auto* close = new QPushButton(tr("Schließen"), bottom);
    close->setObjectName(QStringLiteral("close"));
    // Push buttons in a QDialog are auto-default, which means that Enter presses the one with the
    // focus. Without this line Enter could hide the dialog from here.
    close->setAutoDefault(false);
    // hide() does not emit finished, so the dialog and its results stay, and the next
    // showSearchDialog() for the same service shows them again.
    connect(close, &QPushButton::clicked, dialog, &QWidget::hide);
    bottomGrid->addWidget(widgets.addTo, 0, 7);
    bottomGrid->addWidget(widgets.selectAll, 0, 8);
    bottomGrid->addWidget(close, 0, 9);
    layout->addWidget(bottom);

    // From here on the controller has a dialog, which is what showSearchDialog() tests after the
    // build. The service is kept with it for the comparison at the next opening.
    controller->setDialog(dialog, service);
    // widgets() gives a reference, so this fills the controller's own structure. It has to come
    // before restoreSettings() and the click below, which run controller code that works with
    // these widgets.
    controller->widgets() = widgets;
    for (ETOnlineService* shown : services) {
        // The pages are added in the order of the radio buttons, so the page's index in the stack
        // is also the id of its service's button.
        widgets.results->addWidget(shown->setupWidgets(widgets.results));
        // A new dialog starts a new search: the results of a closed one went
        // with it (their thumbnails with the cleared folder).
        shown->clearResults();
        // The service outlives the dialog and its paging with it; without this a new search could
        // begin at the page where the last one stopped.
        shown->pagingRef().page = 0;
    }

    // Expander and panel are separate widgets and are closed one by one so that they agree. Both
    // come before restoreSettings(), which would otherwise have its changes undone here.
    widgets.expander->setShown(false, false);
    widgets.advancedPanel->hide();
    controller->restoreSettings();
    // Run after the settings are restored, so that what is taken from the picture is not
    // overwritten by stored values.
    controller->takePosition(image);

    // A real click and not setChecked(), because idClicked is emitted for clicks alone and
    // setServiceButton() hangs on it. It also works on the hidden button of a single service.
    if (QAbstractButton* first = serviceGroup->button(0))
        first->click();
    // Asked after the click, which went through setServiceButton(); the service is told last, when
    // its page, the settings and the position are in place.
    if (ETOnlineService* current = controller->currentService())
        current->searchDialogOpened();
}
