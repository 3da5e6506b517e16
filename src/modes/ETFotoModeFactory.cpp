/*
 * Assembles the prints page and wires its widgets to the prints controller. createPage() stacks
 * the options, the order lines, the paper with the totals, and the zoom with the cart button, and
 * connects selection and data changes of the lines to the controller. The controller is the hub:
 * user input goes to it, and texts and icon sizes come back through its signals. Widgets are
 * handed to it under roles, and it is made to forget them when the page is destroyed. Some start
 * values are passed on by hand, because several connections report user actions only.
 */
#include "ETFotoModeFactory.h"

#include "ETActionRegistry.h"
#include "ETAmountLineEdit.h"
#include "ETAppearanceConfig.h"
#include "ETApplicationConfig.h"
#include "ETApplicationControl.h"
#include "ETConfigEditor.h"
#include "ETConfigGeneral.h"
#include "ETDockWidgetManager.h"
#include "ETFotoModeController.h"
#include "ETIconSizeSlider.h"
#include "ETOrder.h"
#include "ETOrderListModel.h"
#include "ETOrderListView.h"
#include "ETProductListModel.h"
#include "ETProductRegistry.h"
#include "ETPushButton.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>

namespace {

// The action that removes the selected lines.
constexpr int FotoModeRemoveAction = 96;
constexpr int FotoModeDeleteAction = 28;

// The options and the paper grid share their columns: 0 fixed, 1 to 5
// even, 6 three times as wide.
void fotoModeColumnStretches(QGridLayout* grid)
{
    // Column 0 keeps its stretch of 0 and so only the width it needs. The rest is shared in eight
    // parts: of 800 spare pixels, columns 1 to 5 get about 100 each and column 6 about 300.
    for (int column = 1; column <= 5; ++column)
        grid->setColumnStretch(column, 1);
    grid->setColumnStretch(6, 3);
}

// Passing the row to the constructor installs the layout on it. The margins go to 0 because the
// surrounding layout already sets the distances and nested margins would indent the row.
QHBoxLayout* fotoModeRowLayout(QWidget* row, int spacing)
{
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return layout;
}

} // namespace

ETFotoModeFactory::ETFotoModeFactory()
    : ETModeFactory(ETFotoModeController::instance())
{
}

ETFotoModeFactory::~ETFotoModeFactory() = default;

void ETFotoModeFactory::buildMode()
{
    QWidget* page = createPage(modeStack());
    addModePage(ProgramModeFoto, page, controller(), {File_Selection});
}

QWidget* ETFotoModeFactory::createPage(QWidget* parent)
{
    ETFotoModeController* prints = ETFotoModeController::instance();
    auto* page = new QWidget(parent);
    page->setObjectName(QStringLiteral("fotomode"));
    // "Löschen" with its key removes the marked prints, also in an edition
    // without the menu bar that carries it.
    page->addAction(ETActionRegistry::instance()->getAction(FotoModeDeleteAction));
    setBackgroundGradient(page, QPoint(0, 300), QPoint(0, 0));
    // The roles must not keep the page's widgets once it is gone.
    connect(page, &QObject::destroyed, prints, &ETFotoModeController::forgetPage);

    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(5, 5, 5, 5);
    layout->setSpacing(0);
    layout->addWidget(createOptions(page));

    auto* view = new ETOrderListView(page);
    view->setObjectName(QStringLiteral("fotomodeLines"));
    // setModel() does not take ownership, so the view is made the model's parent and the two are
    // deleted together.
    auto* lines = new ETOrderListModel;
    lines->setParent(view);
    view->setModel(lines);
    view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Must follow setModel(): that call creates the selection model for these lines, and a
    // connection made earlier would miss it.
    connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, view, &ETOrderListView::checkSelection);
    connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, prints,
            &ETFotoModeController::showSelectedLinesInBar);
    // A line changed in its own cell shows its new values in the bar too.
    connect(lines, &ETOrderListModel::dataChanged, prints, &ETFotoModeController::showSelectedLinesInBar);
    // A reset clears the selection without selectionChanged being emitted, so the bar has to be
    // refreshed from this signal as well.
    connect(lines, &ETOrderListModel::modelReset, prints, &ETFotoModeController::showSelectedLinesInBar);
    // The zoom slider feeds this signal in createBottomRow(). The connection has to exist before
    // that call, because the slider's stored value is set there and would otherwise not reach the
    // lines.
    connect(prints, &ETFotoModeController::resizeIcons, lines, &ETOrderListModel::resizeIcons);
    connect(lines, &ETOrderListModel::dataChanged, prints, &ETFotoModeController::updateTotalImagesText);
    connect(lines, &ETOrderListModel::modelReset, prints, &ETFotoModeController::updateTotalImagesText);
    connect(lines, &ETOrderListModel::rowsInserted, prints, &ETFotoModeController::updateTotalImagesText);
    prints->setOrderListView(view);
    layout->addWidget(view, 1);

    layout->addWidget(createPaperAndTotals(page));
    layout->addWidget(createBottomRow(page));

    // Ticking a radio button in createOptions() sends no idClicked, so the controller is told the
    // default here. When cropping is not enabled there are no such buttons, and this call still
    // sets the value.
    prints->userChangedCropping(ETApplicationConfig::instance()->defaultCropping());
    return page;
}

// Fills up to three grid rows, each spanning all seven columns: 0 for the premium extras, 1 for
// amount to remove button, 2 for the cropping. Rows 0 and 2 exist only if the configuration asks
// for them; an absent one leaves its grid row empty and the others keep their numbers.
QWidget* ETFotoModeFactory::createOptions(QWidget* page)
{
    ETFotoModeController* prints = ETFotoModeController::instance();
    ETApplicationConfig* application = ETApplicationConfig::instance();
    auto* options = new QWidget(page);
    auto* grid = new QGridLayout(options);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(5);
    fotoModeColumnStretches(grid);

    // The index print's caption and the online album: premium prints only.
    if (application->premiumIndexTitle()) {
        auto* row = new QWidget(options);
        row->setObjectName(QStringLiteral("fotomodeIndexRow"));
        QHBoxLayout* rowLayout = fotoModeRowLayout(row, 5);
        rowLayout->addWidget(new QLabel(tr("Beschriftung des Fotoindex:"), row));
        auto* caption = new QLineEdit(row);
        caption->setObjectName(QStringLiteral("fotomodeIndexCaption"));
        caption->setMaxLength(64);
        caption->setMinimumWidth(200);
        caption->setMaximumWidth(300);
        prints->addWidget(ETFotoModeController::IndexCaptionRole, caption);
        connect(caption, &QLineEdit::textChanged, prints, &ETFotoModeController::setSubjectOfFotoIndex);
        rowLayout->addWidget(caption);
        rowLayout->addStretch(1);
        // Both branches yield a widget, so the row is laid out the same way with or without the
        // album. The album needs a non-zero orderWays() and the album switched on; only then is it
        // registered under a role of its own besides that of its row.
        QWidget* album = nullptr;
        if (application->orderWays() != 0 && application->webAlbumEnabled()) {
            album = new QWidget(row);
            album->setObjectName(QStringLiteral("fotomodeWebAlbum"));
            album->setToolTip(tr("Kopiert die Bilder ins Online-Album, allerdings nur wenn online bestellt wird!"));
            QHBoxLayout* albumLayout = fotoModeRowLayout(album, 5);
            albumLayout->addWidget(new QLabel(tr("<b>Ins Online Album kopieren:</b>"), album));
            auto* copy = new QCheckBox(album);
            // Set before toggled is connected, so the preset does not call setCopyToWebAlbum();
            // later changes, by click or by code, do.
            copy->setChecked(application->webAlbumDefault());
            connect(copy, &QCheckBox::toggled, prints, &ETFotoModeController::setCopyToWebAlbum);
            albumLayout->addWidget(copy);
            prints->addWidget(ETFotoModeController::NotStandardPrintsRole, album);
        } else {
            album = new QWidget(row);
        }
        rowLayout->addWidget(album);
        prints->addWidget(ETFotoModeController::PremiumPrintsRole, row);
        grid->addWidget(row, 0, 0, 1, 7);
    }

    // Amount, format, optimisation and removing lines.
    auto* row = new QWidget(options);
    QHBoxLayout* rowLayout = fotoModeRowLayout(row, 5);
    rowLayout->addWidget(new QLabel(tr("Anzahl:"), row));
    auto* amount = new ETAmountLineEdit(999, row);
    amount->setObjectName(QStringLiteral("fotomodeAmount"));
    // The value is set before the connection exists, so the controller is given the same 1 by a
    // direct call below. Change both together, or the field and the controller start out with
    // different amounts.
    amount->setValue(1);
    prints->addWidget(ETFotoModeController::AmountRole, amount);
    connect(amount, &ETAmountLineEdit::amountChanged, prints, &ETFotoModeController::userChangedCurrentAmount);
    prints->userChangedCurrentAmount(1);
    rowLayout->addWidget(amount);

    rowLayout->addWidget(new QLabel(tr("Format:"), row));
    auto* format = new QComboBox(row);
    format->setObjectName(QStringLiteral("fotomodeFormat"));
    format->setMinimumWidth(120);
    auto* products = new ETProductListModel(0, format);
    format->setModel(products);
    prints->addWidget(ETFotoModeController::FormatRole, format);
    prints->setProductListModel(products);
    // textActivated comes only from a choice the user makes. The setCurrentIndex() triggered below
    // by productListChanged therefore does not come back as a user's change of product.
    connect(format, &QComboBox::textActivated, prints, &ETFotoModeController::userChangedCurrentProduct);
    connect(ETProductRegistry::instance(), &ETProductRegistry::priceListUpdated, products,
            &ETProductListModel::updateProducts);
    connect(products, qOverload<int>(&ETProductListModel::productListChanged), format, &QComboBox::setCurrentIndex);
    connect(products, qOverload<ETProductAbstract*>(&ETProductListModel::productListChanged), prints,
            &ETFotoModeController::setCurrentProduct);
    rowLayout->addWidget(format);
    rowLayout->addSpacing(20);

    auto* optimisation = new QCheckBox(tr("Optimierung"), row);
    optimisation->setObjectName(QStringLiteral("fotomodeOptimisation"));
    optimisation->setToolTip(tr("Die Automatische Optimierung (Schärfe, Farbe, Kontrast)\nverbessert die "
                                "Ausbelichtung von Bildern, die direkt\naus einer Digitalkamera stammen.\nWenn Sie die "
                                "Bilder nachbearbeitet haben oder\neingescannte Bilder verwenden, sollten Sie "
                                "die\nOptimierung ausschalten."));
    optimisation->setTristate(false);
    ETConfigEditor* editor = ETConfigEditor::instance();
    optimisation->setChecked(editor->defaultOptimization());
    connect(editor, &ETConfigEditor::defaultOptimizationChanged, optimisation, &QCheckBox::setChecked);
    // The signal is clicked, not toggled: when the preference changes, setChecked() moves the tick
    // without touching the optimisation of the selected lines.
    connect(optimisation, &QCheckBox::clicked, prints, &ETFotoModeController::changeOptimisationInSelectedItems);
    prints->addWidget(ETFotoModeController::OptimisationRole, optimisation);
    prints->addWidget(ETFotoModeController::NotStandardPrintsRole, optimisation);
    rowLayout->addWidget(optimisation);
    rowLayout->addStretch(1);

    auto* remove = new QToolButton(row);
    remove->setObjectName(QStringLiteral("fotomodeRemove"));
    // The button takes text, icon, tool tip and enabled state from the action and triggers it, so
    // there is no clicked connection to make here.
    remove->setDefaultAction(ETActionRegistry::instance()->getAction(FotoModeRemoveAction));
    rowLayout->addWidget(remove);
    grid->addWidget(row, 1, 0, 1, 7);

    // How the picture is fitted to the format.
    if (application->croppingEnabled()) {
        auto* cropRow = new QWidget(options);
        QHBoxLayout* cropLayout = fotoModeRowLayout(cropRow, 10);
        auto* label = new QLabel(tr("Seitenverhältnis:"), cropRow);
        label->setToolTip(tr("Automatische Anpassung des Seitenverhältnisses."));
        cropLayout->addWidget(label);
        auto* original = new QRadioButton(tr("Original Format"), cropRow);
        original->setToolTip(tr("Komplettes Motiv auf dem Foto.\nSeitenverhältnis der Bilder bleibt erhalten."));
        auto* classic = new QRadioButton(tr("Klassisches Bildformat (2:3)"), cropRow);
        classic->setToolTip(tr("Seitenverhältnis von analogen Kleinbildkameras.\nMotiv wird unter Umständen am Rand "
                               "abgeschnitten.\nBei Digitalkameras mit (2:3) wird nichts abgeschnitten."));
        // The group makes the two buttons exclusive, and its ids, 1 for the original format and 2
        // for the classic one, are what userChangedCropping() receives. defaultCropping() uses the
        // same numbers; anything but 2 ticks the original.
        auto* cropping = new QButtonGroup(cropRow);
        cropping->addButton(original, 1);
        cropping->addButton(classic, 2);
        prints->addWidget(ETFotoModeController::OriginalFormatRole, original);
        prints->addWidget(ETFotoModeController::ClassicFormatRole, classic);
        connect(cropping, &QButtonGroup::idClicked, prints, &ETFotoModeController::userChangedCropping);
        (application->defaultCropping() == 2 ? classic : original)->setChecked(true);
        cropLayout->addWidget(original);
        cropLayout->addWidget(classic);
        cropLayout->addStretch(1);
        grid->addWidget(cropRow, 2, 0, 1, 7);
    }
    return options;
}

QWidget* ETFotoModeFactory::createPaperAndTotals(QWidget* page)
{
    ETFotoModeController* prints = ETFotoModeController::instance();
    auto* panel = new QWidget(page);
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(5, 5, 5, 5);
    grid->setSpacing(5);
    fotoModeColumnStretches(grid);

    const QList<int> offered = ETApplicationConfig::instance()->paperTypes();
    // With exactly one paper type there is nothing to choose, so label and buttons are left out
    // and the panel carries the totals alone.
    if (offered.size() != 1) {
        auto* label = new QLabel(tr("<b>Papier:</b>"), panel);
        prints->addWidget(ETFotoModeController::PremiumPrintsRole, label);
        grid->addWidget(label, 2, 0);
        const struct
        {
            int type;
            QString text;
            QString toolTip;
        } papers[] = {
            {1, tr("Glänzend"), tr("Alle Bilder auf glänzendem Papier bestellen.")},
            {2, tr("Matt"), tr("Alle Bilder auf mattem Papier bestellen.")},
            {3, tr("Seidenmatt"), tr("Alle Bilder auf seidenenmattem Papier bestellen.")},
        };
        auto* paper = new QButtonGroup(panel);
        // Advances only for offered types, so the buttons stand without gaps: with types 1 and 3
        // offered, they land in columns 1 and 2.
        int column = 1;
        for (const auto& kind : papers) {
            if (!offered.contains(kind.type))
                continue;
            auto* button = new QRadioButton(kind.text, panel);
            button->setToolTip(kind.toolTip);
            button->setChecked(kind.type == 1);
            paper->addButton(button, kind.type);
            prints->addWidget(ETFotoModeController::PremiumPrintsRole, button);
            grid->addWidget(button, 2, column++);
        }
        connect(paper, &QButtonGroup::idClicked, prints, &ETFotoModeController::setPaperType);
    }

    auto* totals = new QLabel(tr("<qt><b>Gesamt: -</b></qt>"), panel);
    totals->setObjectName(QStringLiteral("fotomodeTotals"));
    connect(prints, &ETFotoModeController::totalImagesTextChanged, totals, &QLabel::setText);
    // Same grid row as the paper buttons, which reach column 3 at most; the text has columns 5 and
    // 6 and grows to the left from the right edge.
    grid->addWidget(totals, 2, 5, 1, 2, Qt::AlignRight | Qt::AlignVCenter);
    return panel;
}

QWidget* ETFotoModeFactory::createBottomRow(QWidget* page)
{
    ETFotoModeController* prints = ETFotoModeController::instance();
    auto* row = new QWidget(page);
    QHBoxLayout* layout = fotoModeRowLayout(row, 5);

    auto* zoom = new QWidget(row);
    QHBoxLayout* zoomLayout = fotoModeRowLayout(zoom, 5);
    zoomLayout->addWidget(new QLabel(tr("Ansicht Zoom:"), zoom));
    auto* slider = new ETIconSizeSlider(zoom, 90, 500, 50, 100);
    slider->setObjectName(QStringLiteral("fotomodeZoom"));
    slider->setMinimumWidth(200);
    ETConfigGeneral* general = ETConfigGeneral::instance();
    connect(slider, &QSlider::valueChanged, prints, &ETFotoModeController::resizeIcons);
    connect(slider, &QSlider::valueChanged, general, &ETConfigGeneral::setDefaultIconSizeRight);
    // Set after both connections, so the stored size travels through resizeIcons to the lines if
    // it differs from the slider's value so far; an equal value emits nothing.
    slider->setValue(general->defaultIconSizeRight());
    zoomLayout->addWidget(slider);
    layout->addWidget(zoom);
    layout->addStretch(3);

    QAbstractButton* toCart = nullptr;
    if (ETAppearanceConfig::instance()->cartButtonIconInFotoMode())
        toCart = new ETPushButton(row, QStringLiteral("../../editor/icon_basket1"));
    else
        toCart = createPushButton(tr("Zur Bestellung"), row);
    toCart->setObjectName(QStringLiteral("fotomodeToCart"));
    // The row is the context object: the connection ends with it, although the lambda itself uses
    // nothing of the page.
    connect(toCart, &QAbstractButton::clicked, row, [] { ETApplicationControl::instance()->changeTo(ProgramModeCart); });
    layout->addWidget(toCart);
    return row;
}
