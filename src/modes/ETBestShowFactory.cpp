/*
 * Builds the photo viewer's window and wires it to the controller. The window is a grid of picture
 * area, side panel and bottom bar; the function for each part creates its controls, connects them
 * to slots of the controller or its effects part, and enters those the controller reads or writes
 * into one Widgets struct that is handed over at the end. In the other direction the controller's
 * signals show, hide, enable and fill the controls, so little viewer state is kept here. An event
 * filter keeps the side panel as wide as its sections need and gives the window the keyboard back
 * after a box over it.
 */
#include "ETBestShowFactory.h"

#include "ETBestShowController.h"
#include "ETBestShowControllerEffects.h"
#include "ETIconSizeSlider.h"
#include "ETImageLabelCutout.h"
#include "ETKeyAccountTexts.h"
#include "ETPlatformIndependent.h"
#include "ETPutIntoCartButton.h"
#include "ETRatingEdit.h"
#include "ETRequesterAnswerSource.h"
#include "ETSlider.h"
#include "ETZoomScrollArea.h"

#include <QAction>
#include <QDialog>
#include <QEvent>
#include <QFont>
#include <QFrame>
#include <QGridLayout>
#include <QHash>
#include <QHBoxLayout>
#include <QIcon>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMargins>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStringListModel>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidgetAction>

#include <algorithm>

namespace {

// Width of the side panel (more where a section needs it); the picture
// display gets the rest of the window.
constexpr int BestShowPanelWidth = 200;
// The smallest width of the bottom bar's totals (more for a longer text).
constexpr int BestShowTotalWidth = 150;
// The bottom bar's share of the window height when the display is sized.
constexpr int BestShowBarHeight = 50;
// Height of every slider of the edit sections.
constexpr int BestShowSliderHeight = 260;
// Role of the exit button among the controller's widgets.
constexpr int BestShowExitRole = 5;

// Gives the key names as the platform writes them, for the tool tips; stored shortcuts would need
// the portable form instead.
QString bestShowNative(const QKeySequence& shortcut)
{
    return shortcut.toString(QKeySequence::NativeText);
}

// Installs a vertical layout on the widget. A negative margin or spacing means "leave the style's
// default": the sections pass -1 for the margin, while the frames nested in them pass 0 so that
// the margins do not add up.
QVBoxLayout* bestShowColumn(QWidget* widget, int margin, int spacing)
{
    auto* layout = new QVBoxLayout(widget);
    if (margin >= 0)
        layout->setContentsMargins(margin, margin, margin, margin);
    if (spacing >= 0)
        layout->setSpacing(spacing);
    return layout;
}

// A caption with a value label "-" in a row of the information section; an
// empty caption leaves its cell empty.
QLabel* bestShowInfoRow(QWidget* parent, QVBoxLayout* column, const QString& caption)
{
    auto* row = new QWidget(parent);
    auto* grid = new QGridLayout(row);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(5);
    // The value column takes the spare width, so captions keep their natural width and the values
    // begin right beside them.
    grid->setColumnStretch(1, 1);
    if (!caption.isEmpty())
        grid->addWidget(new QLabel(caption, row), 0, 0, Qt::AlignLeft);
    auto* value = new QLabel(QStringLiteral("-"), row);
    value->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The panel is narrow: a long value ("1920 x 1080 Pixel", date and
    // time) goes on in a second line rather than being cut off.
    value->setWordWrap(true);
    grid->addWidget(value, 0, 1, Qt::AlignLeft);
    column->addWidget(row);
    return value;
}

// A tool bar of the bottom bar. It keeps all its tools in view: outside a
// main window the bar's "»" would open nothing, and the window's smallest
// width is then the one that shows every tool.
QToolBar* bestShowBar(QWidget* bottom, const char* name)
{
    auto* bar = new QToolBar(bottom);
    bar->setObjectName(QString::fromLatin1(name));
    bar->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    return bar;
}

QPixmap bestShowSliderPicture(const QString& name)
{
    if (name.isEmpty())
        return QPixmap();
    return QPixmap(ETPlatformIndependent::instance()->resourcePath(QStringLiteral("icons/imageeditor/") + name));
}

} // namespace

// The factory is made on the first call and not deleted here, so its window stays for later
// sessions. Its constructor creates widgets, so the first call needs a running QApplication.
ETBestShowFactory* ETBestShowFactory::instance()
{
    static ETBestShowFactory* factory = new ETBestShowFactory;
    return factory;
}

// The base class receives the controller, and the whole window is built at once: when instance()
// has returned, the controller already knows its widgets and can emit to them.
ETBestShowFactory::ETBestShowFactory()
    : ETFactory(ETBestShowController::instance())
{
    createMainWidget();
}

ETBestShowFactory::~ETBestShowFactory() = default;

// Puts the window together and connects its life cycle: the controller's showMainWidget runs it,
// exitMainWidget closes it, and the closing is reported back through onClose(). The struct is
// filled step by step by the three functions for the parts, so it is complete only at the end.
void ETBestShowFactory::createMainWidget()
{
    ETBestShowController* viewer = ETBestShowController::instance();
    // The hints leave out the close button, so the usual ways out are the exit button and Escape.
    auto* window = new QDialog(nullptr, Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                                            | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
    window->setObjectName(QStringLiteral("bestshow"));
    window->setWindowTitle(ETKeyAccountTexts::instance()->text(8));
    window->setWindowState(Qt::WindowMaximized);

    auto* grid = new QGridLayout(window);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    ETBestShowController::Widgets widgets;
    widgets.mainWidget = window;
    auto* panelColumn = new QVBoxLayout;
    panelColumn->setContentsMargins(0, 0, 0, 0);
    panelColumn->setSpacing(0);
    panelColumn->addWidget(createSidePanel(window, &widgets));

    // Only the first row and the first column stretch: extra room goes to the picture, while the
    // panel keeps its width and the bottom bar its height. The bar spans both columns.
    grid->setRowStretch(0, 1);
    grid->setColumnStretch(0, 1);
    grid->addWidget(createPictureArea(window, &widgets), 0, 0);
    grid->addLayout(panelColumn, 0, 1);
    grid->addWidget(createBottomBar(window, &widgets), 1, 0, 1, 2);

    addKeyboardActions(window);
    // Given back the keyboard after a box over it (see eventFilter).
    window->installEventFilter(this);
    // eventFilter() compares against this pointer; until it is set, events of the window pass
    // through without effect.
    m_window = window;

    // Leaving goes through reject(): the exit button arrives there by exitMainWidget, and QDialog
    // rejects on Escape as well. QDialog hides itself before it emits rejected, so onClose() runs
    // with the window already closed; if the user then decides to stay, the window has to be shown
    // anew.
    connect(window, &QDialog::rejected, viewer, &ETBestShowController::onClose);
    connect(viewer, &ETBestShowController::exitMainWidget, window, &QDialog::reject);
    // The window runs where the requester runs its dialogs; a test's runner
    // stands for the whole session instead.
    connect(viewer, &ETBestShowController::showMainWidget, window, [window] {
        if (!ETBestShowController::hasRunner())
            ETRequesterAnswerSource::current()->execDialog(window);
    });
    // The second handover, needed because the one in createSidePanel() came before the picture
    // area and the bottom bar existed: only now are the image label and the zoom slider in the
    // struct.
    viewer->setWidgets(widgets);
}

// Stacks the information section and five pairs of button and section frame, so that a section
// opens directly below its button. A button only asks the controller for the section; the frame
// then opens or closes by the controller's own signal (see createSectionFrame). The slider frames
// fill the struct before it is handed over.
QFrame* ETBestShowFactory::createSidePanel(QWidget* window, ETBestShowController::Widgets* widgets)
{
    ETBestShowController* viewer = ETBestShowController::instance();
    auto* panel = new QFrame(window);
    panel->setObjectName(QStringLiteral("bestshowPanel"));
    panel->setFrameStyle(QFrame::NoFrame);
    panel->setFixedWidth(BestShowPanelWidth);
    // The end colour at the top edge, the start colour from 50 pixels down.
    setBackgroundGradient(panel, QPoint(0, 50), QPoint(0, 0));

    QVBoxLayout* column = bestShowColumn(panel, 5, 3);
    column->addWidget(new QWidget(panel));
    column->addWidget(createInfoSection(panel, widgets));

    // The slots are strings that Qt looks up at run time, so a renamed slot still compiles and the
    // button just stops working. QT_TR_NOOP only marks the texts for translation; tr() in the loop
    // translates them.
    const struct
    {
        const char* text;
        const char* toolTip;
        const char* member;
    } sections[] = {
        {QT_TR_NOOP("Effekte"), QT_TR_NOOP("Wenden sie verschiedene Farbeffekte auf das Bild an"),
         SLOT(showEffekteView())},
        {QT_TR_NOOP("Zuschnitt"), QT_TR_NOOP("Bild passend zuschneiden"), SLOT(showZuschnittView())},
        {QT_TR_NOOP("Helligkeit"), QT_TR_NOOP("Helligkeit ändern"), SLOT(showHelligkeitView())},
        {QT_TR_NOOP("Farbton"), QT_TR_NOOP("Farbton ändern"), SLOT(showFarbtonView())},
        {QT_TR_NOOP("Rote Augen"), QT_TR_NOOP("Rote Augen entfernen"), SLOT(showRedEyeRemovalView())},
    };
    // The table and the switch belong together by position: row 0 gets the effects frame, row 4
    // the red eye frame. A new or moved row needs the count and the switch changed with it, and it
    // shifts the object names, which run from bestshowSection0 to bestshowSection4.
    for (int i = 0; i < 5; ++i) {
        QPushButton* button = createButton(tr(sections[i].text), panel, viewer, sections[i].member);
        button->setToolTip(tr(sections[i].toolTip));
        button->setObjectName(QStringLiteral("bestshowSection%1").arg(i));
        column->addWidget(button);
        switch (i) {
        case 0: column->addWidget(createEffectsFrame(panel)); break;
        case 1: column->addWidget(createCropFrame(panel, widgets)); break;
        case 2: column->addWidget(createTVSetFrame(panel, widgets)); break;
        case 3: column->addWidget(createHSVFrame(panel, widgets)); break;
        default: column->addWidget(createRedEyeFrame(panel)); break;
        }
    }
    // Takes up the height left over when sections are closed, so the buttons stay together at the
    // top instead of spreading over the panel.
    column->addStretch(1);

    // The sliders report their values only when let go, once they are laid
    // out and known to the controller.
    viewer->setWidgets(*widgets);
    // The pointers are used unchecked: createTVSetFrame() and createHSVFrame() have set all five
    // in the loop above. A slider added to this list must have been built by then.
    for (ETSlider* slider : {widgets->brightnessSlider, widgets->contrastSlider, widgets->saturationSlider,
                             widgets->hueSlider, widgets->tintSlider})
        slider->setTracking(false);

    // Must be set before fitPanel(), which returns at once without a panel, and before the
    // filter's events can be matched.
    m_panel = panel;
    panel->installEventFilter(this);
    fitPanel();
    return panel;
}

// Watches the panel for changes that can alter its needed size and the window for the end of a
// modal box over it. The events are only observed: each one goes on to the base class, so layout
// and activation take their normal course.
bool ETBestShowFactory::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // A layout request follows when a section opens or a text changes, a font change alters the
    // hints, and the show event matters because fitPanel() computes a height only for a visible
    // panel.
    if (watched == m_panel && (type == QEvent::LayoutRequest || type == QEvent::FontChange || type == QEvent::Show))
        fitPanel();
    // A box over the window (the progress of a print put into the order, a
    // question) took the keyboard; the window system need not give it back
    // when the box closes, and the window's keys (space, the arrows) would
    // stay dead until a click.
    if (watched == m_window && type == QEvent::WindowUnblocked && m_window->isVisible()) {
        // Reached only while the window is visible, so a box that closes after the viewer was left
        // does not pull a hidden window forward.
        m_window->raise();
        m_window->activateWindow();
    }
    return ETFactory::eventFilter(watched, event);
}

// Sets the panel's fixed width and its smallest height from what its parts ask for. It is called
// once at the end of building and then from eventFilter(), so it must cope with running many times
// and with a panel that is not shown yet.
void ETBestShowFactory::fitPanel()
{
    QLayout* column = m_panel ? m_panel->layout() : nullptr;
    if (!column)
        return;
    // Every section counts, shown or not: the panel keeps its width when
    // another section opens.
    int widest = 0;
    // Only direct children are asked, the buttons and section frames: each frame's hint already
    // includes the controls inside it.
    for (QWidget* part : m_panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        widest = std::max(widest, part->minimumSizeHint().width());
    const QMargins margins = column->contentsMargins();
    // With margins of 5 on each side a widest part of 210 gives 220, while anything up to 190
    // leaves the panel at its 200.
    const int width = std::max(BestShowPanelWidth, widest + margins.left() + margins.right());
    // Sizes are set only when they differ. This runs out of the panel's own layout events, and
    // setting a size can cause further ones; without the comparison the two could keep each other
    // going.
    if (m_panel->minimumWidth() != width || m_panel->maximumWidth() != width)
        m_panel->setFixedWidth(width);
    // The window lays out no heights for widths: at its smallest height the
    // open section's wrapped texts would get fewer lines than they need at
    // the panel's width, and be cut off. Counted once the window shows, with
    // the one section the viewer opens (all show while it is built); a
    // section without such texts leaves the height to the layout (0).
    const int height =
        m_panel->isVisible() && column->hasHeightForWidth() ? column->totalMinimumHeightForWidth(width) : 0;
    // The height is set to 0 as well as raised, so the demand of a section with long texts ends
    // when another one opens and the window can be made smaller again.
    if (m_panel->minimumHeight() != height)
        m_panel->setMinimumHeight(height);
}

// Makes an empty frame whose one controlling signal both enables and shows it. A hidden frame
// takes no room in the panel's column, so the sections below move up. The caller adds the layout
// and content; which frame is open is decided by the controller alone, by emitting true for one
// signal and false for the others.
QFrame* ETBestShowFactory::createSectionFrame(QWidget* panel, void (ETBestShowController::*signal)(bool))
{
    ETBestShowController* viewer = ETBestShowController::instance();
    auto* frame = new QFrame(panel);
    frame->setLineWidth(1);
    frame->setFrameStyle(QFrame::Box);
    setBackgroundGradient(frame, QPoint(0, 0), QPoint(0, 300));
    connect(viewer, signal, frame, &QWidget::setEnabled);
    connect(viewer, signal, frame, &QWidget::setVisible);
    return frame;
}

// Builds the section with rating, name, resolution, date, description and keywords. The value
// labels stay at "-" until the controller writes to them. What can be edited follows
// enableFeatureXMP: rating, description and keyword list are greyed out without it but remain
// readable, while the frame for a new keyword disappears as well.
QFrame* ETBestShowFactory::createInfoSection(QWidget* panel, ETBestShowController::Widgets* widgets)
{
    ETBestShowController* viewer = ETBestShowController::instance();
    QFrame* section = createSectionFrame(panel, &ETBestShowController::enableInfoFrame);
    section->setObjectName(QStringLiteral("bestshowInfo"));
    QVBoxLayout* column = bestShowColumn(section, -1, -1);

    auto* heading = new QLabel(QStringLiteral("-"), section);
    heading->setAlignment(Qt::AlignCenter);
    column->addWidget(heading);
    widgets->headingLabel = heading;

    auto* ratingFrame = new QFrame(section);
    ratingFrame->setObjectName(QStringLiteral("bestshowRatingFrame"));
    QVBoxLayout* ratingColumn = bestShowColumn(ratingFrame, 0, 5);
    ratingColumn->addWidget(new QLabel(tr("<b>Bewertung:</b>"), ratingFrame));
    auto* rating = new ETRatingEdit(ratingFrame);
    rating->setObjectName(QStringLiteral("bestshowRating"));
    ratingColumn->addWidget(rating);
    // Rating runs both ways: the controller pushes the picture's value in with setRating, and a
    // change in the control comes back through ratingChangedByUser().
    connect(viewer, &ETBestShowController::setRating, rating, &ETRatingEdit::setRating);
    connect(rating, &ETRatingEdit::ratingChanged, viewer, &ETBestShowController::ratingChangedByUser);
    // Disabling the frame disables the caption and the control together, as Qt passes the state on
    // to child widgets. The other editable parts use their frames in the same way.
    connect(viewer, &ETBestShowController::enableFeatureXMP, ratingFrame, &QWidget::setEnabled);
    column->addWidget(ratingFrame);
    widgets->ratingEdit = rating;

    widgets->nameLabel = bestShowInfoRow(section, column, tr("<b>Name:</b>"));
    widgets->resolutionLabel = bestShowInfoRow(section, column, tr("<b>Auflösung:</b>"));
    widgets->dateLabel = bestShowInfoRow(section, column, tr("<b>Datum:</b>"));
    widgets->extraInfoLabel = bestShowInfoRow(section, column, QString());
    column->addSpacing(10);

    auto* descriptionFrame = new QFrame(section);
    descriptionFrame->setObjectName(QStringLiteral("bestshowDescriptionFrame"));
    QVBoxLayout* descriptionColumn = bestShowColumn(descriptionFrame, 0, 5);
    descriptionColumn->addWidget(new QLabel(tr("Beschreibung:"), descriptionFrame));
    auto* description = new QLineEdit(descriptionFrame);
    description->setObjectName(QStringLiteral("bestshowDescription"));
    description->setMaximumWidth(160);
    // The field gets the keyboard only by a click. Otherwise it could hold the focus when the
    // window opens, and keys such as 1 to 5, A or D would be typed into the description instead of
    // rating or paging.
    description->setFocusPolicy(Qt::ClickFocus);
    descriptionColumn->addWidget(description);
    // QLineEdit emits textChanged for setText() too, not just for typing, so setTitle() also runs
    // when the controller fills the field for a newly shown picture.
    connect(description, &QLineEdit::textChanged, viewer, &ETBestShowController::setTitle);
    connect(viewer, &ETBestShowController::enableFeatureXMP, descriptionFrame, &QWidget::setEnabled);
    column->addWidget(descriptionFrame);
    widgets->descriptionEdit = description;

    auto* keywordFrame = new QFrame(section);
    keywordFrame->setObjectName(QStringLiteral("bestshowNewKeywordFrame"));
    QVBoxLayout* keywordColumn = bestShowColumn(keywordFrame, 0, 5);
    keywordColumn->addWidget(new QLabel(tr("Neues Schlagwort:"), keywordFrame));
    auto* newKeyword = new QLineEdit(keywordFrame);
    newKeyword->setObjectName(QStringLiteral("bestshowNewKeyword"));
    newKeyword->setMaximumWidth(160);
    newKeyword->setFocusPolicy(Qt::ClickFocus);
    keywordColumn->addWidget(newKeyword);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch(1);
    QPushButton* add = createButton(tr(" + "), keywordFrame, viewer, SLOT(returnKeywordPressed()));
    add->setObjectName(QStringLiteral("bestshowAddKeyword"));
    add->setToolTip(tr("Neues Schlagwort hinzufügen"));
    add->setFixedWidth(30);
    QPushButton* remove = createButton(tr(" - "), keywordFrame, viewer, SLOT(removeKeywordPressed()));
    remove->setObjectName(QStringLiteral("bestshowRemoveKeyword"));
    remove->setToolTip(tr("Markiertes Schlagwort aus Liste entfernen"));
    remove->setFixedWidth(30);
    buttonRow->addWidget(add);
    buttonRow->addWidget(remove);
    buttonRow->addStretch(1);
    keywordColumn->addLayout(buttonRow);
    // The two buttons are kept up to date from different sides: each change of the text runs
    // toggleKeywordButtons(), while the remove button also follows the selection in the list
    // through moreThanOneKeywordSelected.
    connect(newKeyword, &QLineEdit::textChanged, viewer, &ETBestShowController::toggleKeywordButtons);
    // Return in the field takes the same slot as the "+" button, so both ways of adding a keyword
    // behave alike.
    connect(newKeyword, &QLineEdit::returnPressed, viewer, &ETBestShowController::returnKeywordPressed);
    connect(viewer, &ETBestShowController::clearKeywordLine, newKeyword, &QLineEdit::clear);
    connect(viewer, &ETBestShowController::moreThanOneKeywordSelected, remove, &QWidget::setEnabled);
    connect(viewer, &ETBestShowController::enableFeatureXMP, keywordFrame, &QWidget::setEnabled);
    // Hidden as well as disabled: a field for new keywords is of no use where none can be stored,
    // and the list below gains its room.
    connect(viewer, &ETBestShowController::enableFeatureXMP, keywordFrame, &QWidget::setVisible);
    column->addWidget(keywordFrame);
    widgets->newKeywordEdit = newKeyword;
    widgets->addKeywordButton = add;
    widgets->removeKeywordButton = remove;

    auto* keywordList = new QWidget(section);
    keywordList->setObjectName(QStringLiteral("bestshowKeywordList"));
    QVBoxLayout* listColumn = bestShowColumn(keywordList, 0, 5);
    listColumn->addWidget(new QLabel(tr("Schlagworte:"), keywordList));
    auto* view = new QListView(keywordList);
    view->setObjectName(QStringLiteral("bestshowKeywords"));
    view->setMaximumWidth(160);
    view->setFocusPolicy(Qt::ClickFocus);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The view owns the model. The controller keeps only a QPointer to it and to the selection
    // model, so both read as null once the view is gone.
    auto* model = new QStringListModel(view);
    view->setModel(model);
    viewer->setKeywordModel(model);
    // Must come after setModel(): the view gets a new selection model with each model it is given,
    // and one fetched earlier would not report selections in this list.
    viewer->setKeywordSelectionModel(view->selectionModel());
    listColumn->addWidget(view);
    connect(viewer, &ETBestShowController::enableFeatureXMP, keywordList, &QWidget::setEnabled);
    // The only part with a stretch factor, so spare height in the section goes to the keyword list
    // and the rows above stay compact.
    column->addWidget(keywordList, 5);
    return section;
}

// Builds the radio buttons for the colour effects and the two mirror buttons, all connected to the
// effects part rather than to the controller. The choice shown is corrected from outside through
// effectShown, because it also has to change when another picture is shown without a click here.
QFrame* ETBestShowFactory::createEffectsFrame(QWidget* panel)
{
    ETBestShowControllerEffects* effectsPart = ETBestShowController::instance()->effects();
    QFrame* frame = createSectionFrame(panel, &ETBestShowController::enableEffectsFrame);
    frame->setObjectName(QStringLiteral("bestshowEffects"));
    QVBoxLayout* column = bestShowColumn(frame, -1, 2);
    const struct
    {
        const char* text;
        const char* member;
        int code;
    } effects[] = {
        {QT_TR_NOOP("Originalfarben"), SLOT(effectNone()), 0},
        {QT_TR_NOOP("Graustufen"), SLOT(effectBlackAndWhite()), 1},
        {QT_TR_NOOP("Sepia-Effekt"), SLOT(effectSepia()), 2},
        {QT_TR_NOOP("Fehlfarben"), SLOT(effectYMCK()), 3},
        {QT_TR_NOOP("Dia-Negativ"), SLOT(effectNegative()), 4},
        {QT_TR_NOOP("Relief"), SLOT(effectEmboss()), 6},
        {QT_TR_NOOP("Röntgen"), SLOT(effectRoentgen()), 11},
        {QT_TR_NOOP("Strichzeichnung 1"), SLOT(effectSobel()), 5},
        {QT_TR_NOOP("Strichzeichnung 2"), SLOT(effectLaplace()), 7},
    };
    // Siblings in one frame: checking one unchecks the others.
    QHash<int, QPointer<QRadioButton>> byCode;
    // The rows stand in display order, not in code order (6 and 11 come before 5 and 7), so the
    // buttons are stored by code and not by position.
    for (const auto& effect : effects) {
        QRadioButton* radio = createRadioButton(tr(effect.text), frame, effectsPart, effect.member);
        // True for the first row alone: the group starts on "Originalfarben", code 0, which is
        // also the value the effects part starts with.
        if (effect.member == effects[0].member)
            radio->setChecked(true);
        byCode.insert(effect.code, radio);
        column->addWidget(radio);
    }
    // The buttons show the shown picture's effect: its own when it is shown
    // (none for a plain file), then the one chosen.
    connect(ETBestShowController::instance(), &ETBestShowController::effectShown, frame, [byCode](int code) {
        // A code without a button, such as 8, yields a null pointer and leaves the present choice
        // standing. The hash is captured by value because the local one ends with this function.
        if (QRadioButton* radio = byCode.value(code))
            radio->setChecked(true);
    });
    column->addWidget(new QLabel(QStringLiteral("<hr>"), frame));
    // The same variable supplies the shortcut and the text in the tool tip, so the two cannot
    // drift apart; the vertical button does likewise.
    const QKeySequence horizontalKey(Qt::Key_H);
    QPushButton* horizontal =
        createButton(tr("Horizontal spiegeln"), frame, effectsPart, SLOT(effectMirrorHorizontal()), horizontalKey);
    horizontal->setToolTip(tr("Horizontal spiegeln (%1)").arg(bestShowNative(horizontalKey)));
    column->addWidget(horizontal);
    const QKeySequence verticalKey(Qt::Key_V);
    QPushButton* vertical =
        createButton(tr("Vertikal spiegeln"), frame, effectsPart, SLOT(effectMirrorVertical()), verticalKey);
    vertical->setToolTip(tr("Vertikal spiegeln (%1)").arg(bestShowNative(verticalKey)));
    column->addWidget(vertical);
    return frame;
}

// Builds the cut-out section: three radio buttons for the ratio, exclusive because they share one
// parent, and two push buttons. The radio buttons go into the struct so the controller can read
// and set the choice. None is checked here.
QFrame* ETBestShowFactory::createCropFrame(QWidget* panel, ETBestShowController::Widgets* widgets)
{
    ETBestShowController* viewer = ETBestShowController::instance();
    QFrame* frame = createSectionFrame(panel, &ETBestShowController::enableAspectFrame);
    frame->setObjectName(QStringLiteral("bestshowCrop"));
    QVBoxLayout* column = bestShowColumn(frame, -1, 2);
    auto* help = new QLabel(tr("<b>Bild zuschneiden</b><br>Sie können entweder automatisch zuschneiden oder einen "
                               "Ausschnitt mit der Maus markieren."),
                            frame);
    help->setWordWrap(true);
    column->addWidget(help);
    widgets->freeCropRadio = createRadioButton(tr("Freies Ausschneiden"), frame, viewer, SLOT(effectNoAspectRatio()));
    // The captions name the short side first, the slots the long side: "2:3" belongs to
    // effect3by2() and "3:4" to effect4by3().
    widgets->ratio2by3Radio = createRadioButton(tr("2:3"), frame, viewer, SLOT(effect3by2()));
    widgets->ratio3by4Radio = createRadioButton(tr("3:4"), frame, viewer, SLOT(effect4by3()));
    column->addWidget(widgets->freeCropRadio);
    column->addWidget(widgets->ratio2by3Radio);
    column->addWidget(widgets->ratio3by4Radio);
    // Puts a button between two equal stretches, which centres it at its natural width instead of
    // letting the column pull it wide. The reference captures are fine because the lambda is only
    // called within this function.
    const auto centredButton = [&](const QString& text, const QString& toolTip, const char* member) {
        auto* row = new QHBoxLayout;
        row->addStretch(1);
        QPushButton* button = createButton(text, frame, viewer, member);
        button->setToolTip(toolTip);
        row->addWidget(button);
        row->addStretch(1);
        column->addLayout(row);
    };
    centredButton(tr("Zuschneiden"), tr("Bild mit Hilfe des Gummibandes zuschneiden"), SLOT(effectCrop()));
    centredButton(tr("Original wiederherstellen"), tr("Original wiederherstellen"), SLOT(undoCrop()));
    return frame;
}

// Builds three upright sliders side by side, each with its caption above it, for brightness,
// contrast and saturation. They share one slot.
QFrame* ETBestShowFactory::createTVSetFrame(QWidget* panel, ETBestShowController::Widgets* widgets)
{
    ETBestShowController* viewer = ETBestShowController::instance();
    QFrame* frame = createSectionFrame(panel, &ETBestShowController::enableTVSetFrame);
    frame->setObjectName(QStringLiteral("bestshowTVSet"));
    auto* grid = new QGridLayout(frame);
    const struct
    {
        const char* caption;
        int range;
        const char* above;
        const char* below;
        int kind;
        QColor start;
        QColor end;
    } rows[] = {
        {QT_TR_NOOP("Helligkeit"), 100, "brightness-high.png", "brightness-low.png", 2, Qt::black, Qt::white},
        {QT_TR_NOOP("Kontrast"), 100, "contrast-high.png", "contrast-low.png", 3, Qt::lightGray, Qt::black},
        {QT_TR_NOOP("Sättigung"), 50, "saturation-high.png", "saturation-low.png", 4, Qt::white, Qt::black},
    };
    // Same order as the rows above: the loop index picks both the settings and the struct member
    // that receives the slider, so a change to one array must be made in the other.
    QPointer<ETSlider>* targets[] = {&widgets->brightnessSlider, &widgets->contrastSlider,
                                     &widgets->saturationSlider};
    for (int column = 0; column < 3; ++column) {
        // The range serves as the slider's limits and as its divisor, with 1.0 added. Brightness
        // at position 50 gives 50 / 100 + 1 = 1.50, and saturation at -25 gives -25 / 50 + 1 =
        // 0.50. With half the range, one saturation step changes the factor by 0.02 instead of
        // 0.01.
        const auto& row = rows[column];
        grid->addWidget(new QLabel(tr(row.caption), frame), 0, column, Qt::AlignCenter);
        // A factor from 0.00 to 2.00, 1.00 in the middle.
        auto* slider = new ETSlider(-row.range, row.range, Qt::Vertical, frame, double(row.range), 1.0, 2,
                                    bestShowSliderPicture(QString::fromLatin1(row.above)),
                                    bestShowSliderPicture(QString::fromLatin1(row.below)), true);
        slider->setBackgroundKind(row.kind);
        slider->setColors(row.start, row.end);
        slider->setMinimumHeight(BestShowSliderHeight);
        grid->addWidget(slider, 1, column, Qt::AlignCenter);
        // The overload without an argument is chosen: the slot is not told which slider moved or
        // its value and has to look at the sliders in the struct, which is why they must be handed
        // over first.
        connect(slider, qOverload<>(&ETSlider::valueChanged), viewer, &ETBestShowController::doEffectTVSet);
        *targets[column] = slider;
    }
    return frame;
}

// Builds the hue and tint sliders. With a divisor of 1.0 and an offset of 0.0 their values are the
// plain positions, 0 to 360 for hue and 0 to 100 for tint. Tint stands in the left column although
// hue is created first.
QFrame* ETBestShowFactory::createHSVFrame(QWidget* panel, ETBestShowController::Widgets* widgets)
{
    ETBestShowController* viewer = ETBestShowController::instance();
    QFrame* frame = createSectionFrame(panel, &ETBestShowController::enableHSVFrame);
    frame->setObjectName(QStringLiteral("bestshowHSV"));
    auto* grid = new QGridLayout(frame);
    grid->addWidget(new QLabel(tr("Tönung"), frame), 0, 0, Qt::AlignCenter);
    // Spans the two rows above the sliders and is aligned to the top, so the caption stays level
    // with the one beside it.
    grid->addWidget(new QLabel(tr("Farbton"), frame), 0, 1, 2, 1, Qt::AlignTop | Qt::AlignHCenter);
    auto* hue = new ETSlider(0, 360, Qt::Vertical, frame, 1.0, 0.0, 0, QPixmap(), QPixmap(), true);
    hue->setBackgroundKind(5);
    hue->setMinimumHeight(BestShowSliderHeight);
    auto* tint = new ETSlider(0, 100, Qt::Vertical, frame, 1.0, 0.0, 0, QPixmap(), QPixmap(), true);
    tint->setBackgroundKind(6);
    // Red is hue 0 on the colour circle, the lower end of the hue slider; from then on
    // setTargetHue() follows that slider.
    tint->setColors(Qt::white, Qt::red);
    tint->setMinimumHeight(BestShowSliderHeight);
    grid->addWidget(tint, 2, 0, Qt::AlignCenter);
    grid->addWidget(hue, 2, 1, Qt::AlignCenter);
    // The slider reports valueChanged() before valueChanged(int): the picture
    // is corrected first, then the tint groove takes the hue.
    connect(hue, qOverload<int>(&ETSlider::valueChanged), tint, &ETSlider::setTargetHue);
    connect(hue, qOverload<>(&ETSlider::valueChanged), viewer, &ETBestShowController::doEffectHSV);
    connect(tint, qOverload<>(&ETSlider::valueChanged), viewer, &ETBestShowController::doEffectHSV);
    widgets->hueSlider = hue;
    widgets->tintSlider = tint;
    return frame;
}

// Builds three blocks of heading, explanation and button for automatic correction, manual
// correction and undo. No control here has a value to read, so nothing is entered into the Widgets
// struct and the function takes only the panel.
QFrame* ETBestShowFactory::createRedEyeFrame(QWidget* panel)
{
    ETBestShowController* viewer = ETBestShowController::instance();
    QFrame* frame = createSectionFrame(panel, &ETBestShowController::enableRedEyeFrame);
    frame->setObjectName(QStringLiteral("bestshowRedEye"));
    QVBoxLayout* column = bestShowColumn(frame, -1, -1);
    QFont bold;
    bold.setWeight(QFont::Bold);
    const struct
    {
        const char* heading;
        const char* text;
        const char* button;
        const char* toolTip;
        const char* member;
    } parts[] = {
        {QT_TR_NOOP("Automatische Korrektur"),
         QT_TR_NOOP("Die Automatische Korrektur versucht, rote Augen im Bild zu entdecken und zu entfernen."),
         QT_TR_NOOP("Automatische Korrektur"), QT_TR_NOOP("Automatische Korrektur von roten Augen"),
         SLOT(autoRedEyeCorrection())},
        {QT_TR_NOOP("Manuelle Korrektur"),
         QT_TR_NOOP("Bitte klicken Sie auf das Bild und ziehen das 'Gummiband' auf das rote Auge. Danach können "
                    "Sie das rote Auge manuell korrigieren."),
         QT_TR_NOOP("Manuelle Korrektur"), QT_TR_NOOP("Manuelle Korrektur von roten Augen"),
         SLOT(manualRedEyeCorrection())},
        {QT_TR_NOOP("Rückgängig"), QT_TR_NOOP("Die 'Rückgängig'-Funktion nimmt die rote Augen Korrektur zurück."),
         QT_TR_NOOP("Rückgängig"), QT_TR_NOOP("Rote Augen Korrektur zurücknehmen"), SLOT(undoRedEyeCorrection())},
    };
    for (int i = 0; i < 3; ++i) {
        // The gap separates the blocks, so the first one has none above it.
        if (i > 0)
            column->addSpacing(5);
        auto* heading = new QLabel(tr(parts[i].heading), frame);
        heading->setFont(bold);
        // The first heading wraps like the texts; the others are short.
        heading->setWordWrap(i == 0);
        column->addWidget(heading);
        auto* text = new QLabel(tr(parts[i].text), frame);
        // Wrapped labels need more height the narrower they are. These texts are the reason
        // fitPanel() works out a smallest height for the panel.
        text->setWordWrap(true);
        column->addWidget(text);
        QPushButton* button = createButton(tr(parts[i].button), frame, viewer, parts[i].member);
        button->setToolTip(tr(parts[i].toolTip));
        column->addWidget(button);
    }
    return frame;
}

// Builds the picture display: the cut-out label inside a scrolling area that does the zooming. The
// label receives pictures by imageChanged and the in-book mark by imageInBook, while
// zoomFactorChanged goes to the scroll area, so zooming leaves the picture data alone.
QFrame* ETBestShowFactory::createPictureArea(QDialog* window, ETBestShowController::Widgets* widgets)
{
    ETBestShowController* viewer = ETBestShowController::instance();
    auto* area = new QFrame(window);
    area->setObjectName(QStringLiteral("bestshowPictureArea"));
    auto* row = new QHBoxLayout(area);
    // Sized from the window before it is ever shown (a new window measures
    // 640 x 480); in drawing mode the size is the display's minimum.
    const QSize size(window->width() - BestShowPanelWidth, window->height() - BestShowBarHeight);
    // A new window of 640 x 480 gives 440 x 430 here, after taking off 200 for the panel and 50
    // for the bar. The window is only the label's first parent; setWidget() below moves it into
    // the scroll area, which then owns it.
    m_imageLabel = new ETImageLabelCutout(window, size, 0, true);
    m_imageLabel->setObjectName(QStringLiteral("bestshowPicture"));
    // The overload with the picture alone is named explicitly because setImage() has another one,
    // used for colour effects, that takes the in-book mark along.
    connect(viewer, &ETBestShowController::imageChanged, m_imageLabel,
            qOverload<const QImage&>(&ETImageLabelCutout::setImage));
    connect(viewer, &ETBestShowController::imageInBook, m_imageLabel, &ETImageLabelCutout::setInBook);
    auto* scroll = new ETZoomScrollArea(area, 1.0);
    scroll->setObjectName(QStringLiteral("bestshowScroll"));
    scroll->setWidget(m_imageLabel);
    // The label keeps its own size instead of being fitted to the visible part, so an enlarged
    // picture can extend beyond it and be scrolled.
    scroll->setWidgetResizable(false);
    connect(viewer, &ETBestShowController::zoomFactorChanged, scroll, &ETZoomScrollArea::setZoomFactorAsPercent);
    row->addWidget(scroll);
    widgets->imageLabel = m_imageLabel;
    return area;
}

// Makes one tool button with icon, shortcut and tool tip and adds it to the bar. Without a
// receiver the click goes to the controller; the turning buttons pass the effects part instead.
// The member is a SLOT() or SIGNAL() string and must belong to that receiver.
QToolButton* ETBestShowFactory::createBarButton(QToolBar* bar, const QString& icon, const QKeySequence& shortcut,
                                                const QString& toolTip, const char* member, QObject* receiver)
{
    if (!receiver)
        receiver = ETBestShowController::instance();
    QToolButton* button = createToolButton(QString(), bar, receiver, member, shortcut);
    const QString path = ETPlatformIndependent::instance()->resourcePath(QStringLiteral("icons/editor/") + icon);
    button->setIcon(QIcon(path));
    // Only texts with a placeholder get the key: "Erstes Bild (%1)" is completed with the name of
    // the Home key, while "Speichern" stays as it is. QString::arg() would print a warning for a
    // text without one.
    button->setToolTip(toolTip.contains(QLatin1String("%1")) ? toolTip.arg(bestShowNative(shortcut)) : toolTip);
    // The bar wraps the button in an action of its own. connectVisibility() looks for that action,
    // so it can be called only after this.
    bar->addWidget(button);
    return button;
}

// Lets a controller signal show and hide a control of a tool bar. The control must already be in
// the bar: if no action belongs to it, nothing is connected and there is no message.
void ETBestShowFactory::connectVisibility(QToolBar* bar, QWidget* control, void (ETBestShowController::*signal)(bool))
{
    // A tool bar shows its controls as their actions say; the control's own
    // setVisible would be undone by the bar's layout.
    for (QAction* action : bar->actions()) {
        // Separators and actions of other controls match neither test and are passed over.
        auto* holder = qobject_cast<QWidgetAction*>(action);
        if (bar->widgetForAction(action) == control || (holder && holder->defaultWidget() == control))
            connect(ETBestShowController::instance(), signal, action, &QAction::setVisible);
    }
}

// Lines up, from left to right, the totals, zoom and full screen, navigation with the cart button,
// turning, deleting, and the file commands. Each group is a tool bar of its own, so a feature can
// remove single buttons without disturbing the rest. Enabling goes to the button itself,
// visibility to its action in the bar.
QFrame* ETBestShowFactory::createBottomBar(QDialog* window, ETBestShowController::Widgets* widgets)
{
    ETBestShowController* viewer = ETBestShowController::instance();
    auto* bottom = new QFrame(window);
    bottom->setObjectName(QStringLiteral("bestshowBottomBar"));
    bottom->setFrameStyle(QFrame::NoFrame);
    bottom->setLineWidth(1);
    setBackgroundGradient(bottom, QPoint(0, 0), QPoint(0, 300));
    auto* row = new QHBoxLayout(bottom);
    row->setContentsMargins(5, 5, 5, 5);
    row->setSpacing(0);

    auto* total = new QLabel(tr("<qt><b>Gesamt: -</b></qt>"), bottom);
    total->setObjectName(QStringLiteral("bestshowTotal"));
    total->setMinimumWidth(BestShowTotalWidth);
    connect(viewer, &ETBestShowController::totalImagesTextChanged, total, [total](const QString& text) {
        total->setText(text);
        // The whole total, also in the window's smallest width.
        total->setMinimumWidth(std::max(BestShowTotalWidth, total->sizeHint().width()));
    });
    // This signal and the next set the same visibility, so whichever is emitted last decides.
    connect(viewer, &ETBestShowController::hasFotoModeController, total, &QWidget::setVisible);
    connect(viewer, &ETBestShowController::enableFeatureShopcart, total, &QWidget::setVisible);
    row->addWidget(total);
    row->addSpacing(20);
    // Together with the stretch after the delete bar this keeps the middle groups between the
    // totals on the left and the file commands on the right.
    row->addStretch(1);

    QToolBar* zoomBar = bestShowBar(bottom, "bestshowZoomBar");
    zoomBar->addWidget(new QLabel(tr("Ansicht Zoom:"), zoomBar));
    auto* zoom = new ETIconSizeSlider(zoomBar, 100, 400, 1, 100);
    zoom->setObjectName(QStringLiteral("bestshowZoom"));
    connect(zoom, &QSlider::valueChanged, viewer, &ETBestShowController::setEditorZoomFactor);
    // Closes a circle: the slider reports to setEditorZoomFactor(), and zoom changes made by key
    // come back to the slider. It comes to rest because QSlider emits valueChanged only when the
    // value really differs.
    connect(viewer, &ETBestShowController::zoomFactorChanged, zoom, &QSlider::setValue);
    zoomBar->addWidget(zoom);
    widgets->zoomSlider = zoom;
    QToolButton* fullScreen = createBarButton(
        zoomBar, QStringLiteral("icon_expand.png"), QKeySequence(Qt::Key_F11),
        tr("Im Vollbild-Modus befinden sich keine Knöpfe, sie können aber bestimmte Tastaturkürzel für die "
           "wichtigsten Funktionen benutzen (%1)"),
        SLOT(launchFullScreen()));
    fullScreen->setObjectName(QStringLiteral("bestshowFullScreen"));
    connect(viewer, &ETBestShowController::enableFeatureFullscreen, fullScreen, &QWidget::setEnabled);
    connectVisibility(zoomBar, fullScreen, &ETBestShowController::enableFeatureFullscreen);
    row->addWidget(zoomBar);

    QToolBar* navigation = bestShowBar(bottom, "bestshowNavigationBar");
    navigation->addSeparator();
    QToolButton* first = createBarButton(navigation, QStringLiteral("icon_firstpage.png"),
                                         QKeySequence(Qt::Key_Home), tr("Erstes Bild (%1)"), SLOT(firstImage()));
    first->setObjectName(QStringLiteral("bestshowFirst"));
    QToolButton* previous = createBarButton(navigation, QStringLiteral("icon_backward.png"),
                                            QKeySequence(Qt::Key_Left), tr("Vorheriges Bild (%1)"),
                                            SLOT(previousImage()));
    previous->setObjectName(QStringLiteral("bestshowPrevious"));
    // Set up by hand rather than by createBarButton() because it is a class of its own, shows text
    // beside its icon and displays the number of ordered copies sent by
    // numberOfOrderdCopiesChanged.
    auto* cart = new ETPutIntoCartButton(navigation);
    cart->setObjectName(QStringLiteral("bestshowPutIntoCart"));
    const QKeySequence cartKey(Qt::Key_Space);
    // The space bar belongs to this button; the further keys for the same slot are in
    // addKeyboardActions().
    cart->setShortcut(cartKey);
    cart->setToolTip(tr("Dieses Bild in den Warenkorb Editor legen (%1)").arg(bestShowNative(cartKey)));
    cart->setIcon(QIcon(ETPlatformIndependent::instance()->resourcePath(QStringLiteral("icons/editor/icon_basket.png"))));
    cart->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    connect(cart, &QToolButton::clicked, viewer, &ETBestShowController::putIntoOrder);
    connect(viewer, &ETBestShowController::enableFeatureShopcart, cart, &QWidget::setEnabled);
    connect(viewer, &ETBestShowController::numberOfOrderdCopiesChanged, cart, &ETPutIntoCartButton::setCount);
    navigation->addWidget(cart);
    connectVisibility(navigation, cart, &ETBestShowController::enableFeatureShopcart);
    QToolButton* next = createBarButton(navigation, QStringLiteral("icon_forward.png"), QKeySequence(Qt::Key_Right),
                                        tr("Nächstes Bild (%1)"), SLOT(nextImage()));
    next->setObjectName(QStringLiteral("bestshowNext"));
    QToolButton* last = createBarButton(navigation, QStringLiteral("icon_lastpage.png"), QKeySequence(Qt::Key_End),
                                        tr("Letztes Bild (%1)"), SLOT(lastImage()));
    last->setObjectName(QStringLiteral("bestshowLast"));
    // Two separate conditions: canGoBack only greys the buttons out, so they keep their place at
    // the start of the list, while the navigation feature removes them from the bar. The forward
    // pair below follows the same pattern with canGoNext.
    for (QToolButton* back : {first, previous}) {
        connect(viewer, &ETBestShowController::canGoBack, back, &QWidget::setEnabled);
        connectVisibility(navigation, back, &ETBestShowController::enableFeatureNavigation);
    }
    for (QToolButton* forward : {next, last}) {
        connect(viewer, &ETBestShowController::canGoNext, forward, &QWidget::setEnabled);
        connectVisibility(navigation, forward, &ETBestShowController::enableFeatureNavigation);
    }
    row->addWidget(navigation);

    QToolBar* rotate = bestShowBar(bottom, "bestshowRotateBar");
    rotate->addSeparator();
    // The effects part is passed as receiver because the turning slots are there; with the default
    // receiver the slot string would not be found.
    createBarButton(rotate, QStringLiteral("icon_rotateanticlockwise.png"), QKeySequence(Qt::Key_L),
                    tr("Gegen den Uhrzeigersinn drehen (%1)"), SLOT(rotateCCW()), viewer->effects())
        ->setObjectName(QStringLiteral("bestshowRotateCCW"));
    createBarButton(rotate, QStringLiteral("icon_rotateclockwise.png"), QKeySequence(Qt::Key_R),
                    tr("Im Uhrzeigersinn drehen (%1)"), SLOT(rotateCW()), viewer->effects())
        ->setObjectName(QStringLiteral("bestshowRotateCW"));
    row->addWidget(rotate);

    QToolBar* deleting = bestShowBar(bottom, "bestshowDeleteBar");
    deleting->addSeparator();
    QToolButton* remove = createBarButton(deleting, QStringLiteral("icon_deletepicturebin.png"),
                                          QKeySequence(Qt::Key_Delete), tr("Bild vollständig löschen (%1)"),
                                          SLOT(deletePicture()));
    remove->setObjectName(QStringLiteral("bestshowDelete"));
    connect(viewer, &ETBestShowController::enableFeatureDelete, remove, &QWidget::setEnabled);
    connectVisibility(deleting, remove, &ETBestShowController::enableFeatureDelete);
    row->addWidget(deleting);
    row->addStretch(1);

    QToolBar* file = bestShowBar(bottom, "bestshowFileBar");
    // Has no shortcut, hence the empty key sequence and a tool tip without a placeholder.
    QToolButton* folder = createBarButton(file, QStringLiteral("icon_replaceimagesfromfolder.png"), QKeySequence(),
                                          tr("Lädt ein anderes Verzeichnis"), SLOT(loadDirectory()));
    folder->setObjectName(QStringLiteral("bestshowOtherFolder"));
    connectVisibility(file, folder, &ETBestShowController::enableFeatureChangeDirectory);
    connect(viewer, &ETBestShowController::enableFeatureChangeDirectory, folder, &QWidget::setEnabled);
    // Unlike the folder button, the two save buttons are not connected to a feature signal here;
    // what saving does under the given feature bits is settled in the controller's slots.
    createBarButton(file, QStringLiteral("icon_save.png"), QKeySequence(Qt::CTRL | Qt::Key_S), tr("Speichern"),
                    SLOT(saveButtonPressed()))
        ->setObjectName(QStringLiteral("bestshowSave"));
    createBarButton(file, QStringLiteral("icon_saveas.png"), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_S),
                    tr("Speichern unter"), SLOT(saveAsButtonPressed()))
        ->setObjectName(QStringLiteral("bestshowSaveAs"));
    // The click is passed on as the controller's signal, which closes the
    // window.
    QToolButton* exit = createBarButton(file, QStringLiteral("icon_gobacktostart.png"), QKeySequence(Qt::Key_Escape),
                                        tr("Zurück zum Hauptprogramm (%1)"), SIGNAL(exitMainWidget()));
    exit->setObjectName(QStringLiteral("bestshowExit"));
    viewer->addWidget(BestShowExitRole, exit);
    row->addWidget(file);
    return bottom;
}

// Adds window-wide keys for rating and zoom, and second keys for commands that also have a button.
// A key may be bound only once in the window: if it were also the shortcut of a button in the bar,
// Qt would treat it as ambiguous and run neither. Check the keys given to createBarButton(), the
// cart and the mirror buttons before adding one.
void ETBestShowFactory::addKeyboardActions(QDialog* window)
{
    ETBestShowController* viewer = ETBestShowController::instance();
    // The receiver and slot types are left open so that the same lambda serves the controller and
    // its effects part; addAction below narrows it to slots of the controller.
    const auto addActionFor = [window](auto* receiver, const QList<QKeySequence>& keys, auto slot) {
        auto* action = new QAction(window);
        action->setShortcuts(keys);
        // The keys work whichever control of this window has the focus, but not from other
        // windows.
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, receiver, slot);
        // Being a child of the window is not enough: an action's shortcut becomes active only when
        // the action is added to a widget.
        window->addAction(action);
    };
    const auto addAction = [&addActionFor, viewer](const QList<QKeySequence>& keys,
                                                   void (ETBestShowController::*slot)()) {
        addActionFor(viewer, keys, slot);
    };
    addAction({QKeySequence(Qt::Key_1)}, &ETBestShowController::setRating1);
    addAction({QKeySequence(Qt::Key_2)}, &ETBestShowController::setRating2);
    addAction({QKeySequence(Qt::Key_3)}, &ETBestShowController::setRating3);
    addAction({QKeySequence(Qt::Key_4)}, &ETBestShowController::setRating4);
    addAction({QKeySequence(Qt::Key_5)}, &ETBestShowController::setRating5);
    addAction({QKeySequence(Qt::Key_Plus)}, &ETBestShowController::zoomIn);
    addAction({QKeySequence(Qt::Key_Minus)}, &ETBestShowController::zoomOut);
    // Tab pages to the next picture here instead of moving the focus, and Shift+Tab pages back,
    // which fits the input fields taking the focus by click only.
    addAction({QKeySequence(Qt::Key_PageDown), QKeySequence(Qt::Key_Down), QKeySequence(Qt::Key_Tab),
               QKeySequence(Qt::Key_D)},
              &ETBestShowController::nextImage);
    addAction({QKeySequence(Qt::Key_PageUp), QKeySequence(Qt::Key_Up), QKeySequence(Qt::SHIFT | Qt::Key_Tab),
               QKeySequence(Qt::Key_A)},
              &ETBestShowController::previousImage);
    addAction({QKeySequence(Qt::Key_Enter), QKeySequence(Qt::Key_B)}, &ETBestShowController::putIntoOrder);
    // W and S double the L and R keys of the turning buttons. Plain S does not collide with
    // saving, which needs Ctrl.
    addActionFor(viewer->effects(), {QKeySequence(Qt::Key_W)}, &ETBestShowControllerEffects::rotateCCW);
    addActionFor(viewer->effects(), {QKeySequence(Qt::Key_S)}, &ETBestShowControllerEffects::rotateCW);
}
