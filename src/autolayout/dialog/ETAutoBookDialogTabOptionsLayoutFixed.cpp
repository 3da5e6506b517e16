/*
 * Builds the calendar tab in one pass and wires it so that a layout travels from the list to a
 * label and from there to the dialog. The combo box narrows the model behind the list; a
 * double-click or an arrow button hands the selected template to a label, whose signal the tab
 * passes on. The upper label exists only for products with two pages per month, so m_upper may be
 * null in every slot. The connections to the dialog come first in the constructor, because its
 * last step already sends the starting layouts through them.
 */
#include "ETAutoBookDialogTabOptionsLayoutFixed.h"

#include "ETAutoBookDialogProductSettingsCalendar.h"
#include "ETAutoBookDialogTemplateLabel.h"
#include "ETTemplateListModel.h"
#include "ETTemplateListView.h"
#include "ETTemplateSelectionControllerLayouts.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace {
constexpr int ETLayoutFixedTabLayouts = 1;
} // namespace

ETAutoBookDialogTabOptionsLayoutFixed::ETAutoBookDialogTabOptionsLayoutFixed(QWidget* dialog, ETController* controller,
                                                                             const ETProductType& type)
    : ETAutoBookDialogTabOptions(dialog, controller, type)
{
    // The connections are made by name because a plain QWidget pointer does not show the dialog's
    // signals. They are resolved at run time, so the dialog's class must declare both signals with
    // exactly these signatures.
    if (dialog) {
        connect(this, SIGNAL(upperTemplateChanged(ETTemplate*)), dialog, SIGNAL(upperTemplateChanged(ETTemplate*)));
        connect(this, SIGNAL(lowerTemplateChanged(ETTemplate*)), dialog, SIGNAL(lowerTemplateChanged(ETTemplate*)));
    }
    const bool twoPages = ETAutoBookDialogProductSettingsCalendar::hasTwoPagesPerMonth(type);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(5, 5, 5, 5);
    grid->setSpacing(5);

    m_filter = new QComboBox(this);
    m_filter->setObjectName(QStringLiteral("countfilter"));
    m_filter->addItems(ETTemplateSelectionControllerLayouts::countItems(type));
    // textActivated comes only from a user's pick, so setting the box by code does not touch the
    // model's count filter.
    connect(m_filter, &QComboBox::textActivated, this, &ETAutoBookDialogTabOptionsLayoutFixed::subCategoryChanged);
    grid->addWidget(m_filter, 0, 0);

    m_model = new ETTemplateListModel(this);
    m_model->setTemplateCategory(ETLayoutFixedTabLayouts);
    // Only layouts that suit the page, each layout once.
    m_model->setAnyOrientation(false);
    m_model->setKeepDuplicates(false);
    m_model->setProductType(type, false);
    m_view = new ETTemplateListView(this);
    m_view->setObjectName(QStringLiteral("calendarlayouts"));
    m_view->setModel(m_model);
    // A double-click runs both slots and so puts the layout on both pages; with one page per month
    // the first slot finds no upper label and does nothing.
    connect(m_view, &QAbstractItemView::doubleClicked, this, &ETAutoBookDialogTabOptionsLayoutFixed::setCurrentTemplateTop);
    connect(m_view, &QAbstractItemView::doubleClicked, this,
            &ETAutoBookDialogTabOptionsLayoutFixed::setCurrentTemplateBottom);
    grid->addWidget(m_view, 1, 0, 6, 1);

    QString text = tr("Legen Sie bitte fest, welches Layout in Ihrem Kalender verwendet werden soll.");
    if (twoPages)
        text += tr("<br>Sie können je eine Vorlage für die obere und die untere Seite auswählen.");
    auto* intro = new QLabel(text, this);
    intro->setWordWrap(true);
    grid->addWidget(intro, 0, 1, 2, 2, Qt::AlignTop);

    const QSize size = type.templatePreviewSize(1);
    if (twoPages) {
        auto* top = new QPushButton(tr("=>"), this);
        top->setObjectName(QStringLiteral("settop"));
        connect(top, &QPushButton::clicked, this, &ETAutoBookDialogTabOptionsLayoutFixed::setCurrentTemplateTop);
        grid->addWidget(top, 3, 1);
        m_upper = new ETAutoBookDialogTemplateLabel(this, size, SIGNAL(upperTemplateChanged(ETTemplate*)));
        m_upper->setObjectName(QStringLiteral("upperlayout"));
        grid->addWidget(m_upper, 3, 2);
        grid->addWidget(new QLabel(tr("<b>Oben</b>"), this), 2, 2, Qt::AlignCenter);
        grid->addWidget(new QLabel(tr("<b>Unten</b>"), this), 5, 2, Qt::AlignCenter);
    }
    auto* bottom = new QPushButton(tr("=>"), this);
    bottom->setObjectName(QStringLiteral("setbottom"));
    connect(bottom, &QPushButton::clicked, this, &ETAutoBookDialogTabOptionsLayoutFixed::setCurrentTemplateBottom);
    grid->addWidget(bottom, 4, 1);
    m_lower = new ETAutoBookDialogTemplateLabel(this, size, SIGNAL(lowerTemplateChanged(ETTemplate*)));
    m_lower->setObjectName(QStringLiteral("lowerlayout"));
    grid->addWidget(m_lower, 4, 2);
    grid->setRowStretch(1, 2);
    grid->setRowStretch(6, 1);
    grid->setColumnStretch(0, 1);

    // The first layouts are chosen at once, so that the calendar's settings
    // know their places while the dialog is being built.
    m_model->updateTemplatesNow();
    // The upper page starts with the last layout and the lower page with the first, so they differ
    // as soon as the list holds two different ones. With a single layout both get the same one,
    // and with an empty list both labels stay without a template and no signal is sent.
    const ETTemplateList layouts = m_model->templates();
    if (!layouts.isEmpty()) {
        if (m_upper)
            m_upper->setTemplate(layouts.constLast());
        m_lower->setTemplate(layouts.constFirst());
    }
}

void ETAutoBookDialogTabOptionsLayoutFixed::setFiltersToSavedValues()
{
}

void ETAutoBookDialogTabOptionsLayoutFixed::saveFilters()
{
}

void ETAutoBookDialogTabOptionsLayoutFixed::setCurrentTemplateTop()
{
    // Without a selection the template is null and the label keeps its earlier choice.
    ETTemplate* t = m_view->selectedTemplate();
    if (m_upper && t)
        m_upper->setTemplate(t);
}

void ETAutoBookDialogTabOptionsLayoutFixed::setCurrentTemplateBottom()
{
    ETTemplate* t = m_view->selectedTemplate();
    if (m_lower && t)
        m_lower->setTemplate(t);
}

void ETAutoBookDialogTabOptionsLayoutFixed::subCategoryChanged(QString s)
{
    // The text is turned back into a count by the class that supplied the entries, so the two must
    // stay in step. Only the list is filtered; layouts already shown in the labels stay chosen.
    m_model->setCountFilter(ETTemplateSelectionControllerLayouts::countFromText(s));
}
