/*
 * Builds a splitter with the theme contents on offer at the left and the user's selection at the
 * right. Each side has its own list model, and the selection is held only by the right one. Drops
 * on the right view add to it and deleteSelectedContent() takes away from it. A reset of that
 * model is passed on as boughtContentChanged(), after which a listener can ask for the templates,
 * their number or the pages they use.
 */
#include "ETAutoBookDialogTabContent.h"

#include "ETAutoBookDialogController.h"
#include "ETPhotoFunController.h"
#include "ETPhotoFunControllerCommands.h"
#include "ETTemplateListModel.h"
#include "ETTemplateListView.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The template kind of theme contents.
constexpr int ETContentTabThemeContents = 3;
} // namespace

ETAutoBookDialogTabContent::ETAutoBookDialogTabContent(QWidget* dialog, ETController* controller,
                                                       const ETProductType& type,
                                                       ETAutoBookDialogController* categories)
    : QSplitter(dialog)
    , m_categories(categories)
    , m_controller(controller)
{
    auto* left = new QWidget(this);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(5, 5, 5, 5);
    leftLayout->setSpacing(5);
    // With a single category there is nothing to choose, so no box is made and the dialog
    // controller gets none from this tab.
    if (ETAutoBookDialogController::categories().size() > 1) {
        auto* box = new QComboBox(left);
        box->setObjectName(QStringLiteral("contentcategories"));
        leftLayout->addWidget(box);
        categories->setComboBox(box);
    }
    auto* download = new QPushButton(tr("mehr herunterladen..."), left);
    // The cast gives null for another kind of controller and for a null pointer; only this kind
    // offers the command object that the download needs.
    if (auto* editor = qobject_cast<ETPhotoFunController*>(controller))
        connect(download, &QPushButton::clicked, editor->commands(), &ETPhotoFunControllerCommands::downloadMoreContent);
    leftLayout->addWidget(download);

    auto* sourceView = new ETTemplateListView(left);
    sourceView->setObjectName(QStringLiteral("themecontents"));
    // The tab is the parent of both models, so they live as long as it does and not just as long
    // as a view.
    m_sourceModel = new ETTemplateListModel(this);
    m_sourceModel->setTemplateCategory(ETContentTabThemeContents);
    m_sourceModel->setProductType(type, true);
    m_sourceModel->setSubCategoryFilter(QString());
    sourceView->setModel(m_sourceModel);
    connect(m_sourceModel, &QAbstractItemModel::modelReset, sourceView, &ETTemplateListView::resizeIcons);
    // Handed over after the connect above, so a reset that the controller causes from here on also
    // resizes the icons.
    categories->setTemplateListModel(m_sourceModel);
    leftLayout->addWidget(sourceView, 1);

    auto* right = new QWidget(this);
    auto* grid = new QGridLayout(right);
    grid->setContentsMargins(5, 5, 5, 5);
    grid->setSpacing(5);
    // Column 0 takes the spare width and row 1 the spare height: the view grows with the tab,
    // while the remove button in column 1 stays narrow at the right.
    grid->setColumnStretch(0, 1);
    grid->setRowStretch(1, 1);
    auto* group = new QGroupBox(tr("Exklusive Themeninhalte"), right);
    auto* groupLayout = new QHBoxLayout(group);
    groupLayout->setContentsMargins(5, 5, 5, 5);
    auto* explanation = new QLabel(
        tr("<qt>Hier finden Sie exklusive Themeninhalte für Ihr Fotobuch. Unter der Schaltfläche \"Inhalte\" im "
           "Bearbeitungsmodus können Sie jederzeit weitere Inhalte herunterladen.<p><b>Um Inhalte auszuwählen, ziehen "
           "Sie die Vorschaubilder aus dem linken in den rechten weißen Bereich.</b></qt>"),
        group);
    explanation->setWordWrap(true);
    groupLayout->addWidget(explanation);
    grid->addWidget(group, 0, 0, 1, 2);

    m_selectionView = new ETTemplateListView(right);
    m_selectionView->setObjectName(QStringLiteral("chosencontents"));
    m_selectionView->enableDrops();
    m_selectionModel = new ETTemplateListModel(this);
    // A fixed list: only drops and removals change it, never the registry.
    m_selectionModel->setUpdatesBlocked(true);
    m_selectionModel->setTemplateCategory(ETContentTabThemeContents);
    m_selectionModel->setProductType(type, false);
    m_selectionView->setModel(m_selectionModel);
    // Qt runs slots in the order of their connection, so the icons are resized before the
    // listeners of boughtContentChanged() react.
    connect(m_selectionModel, &QAbstractItemModel::modelReset, m_selectionView, &ETTemplateListView::resizeIcons);
    connect(m_selectionModel, &QAbstractItemModel::modelReset, this, &ETAutoBookDialogTabContent::boughtContentChanged);
    grid->addWidget(m_selectionView, 1, 0, 1, 2);

    auto* remove = new QPushButton(tr("Inhalt aus Auswahl entfernen"), right);
    connect(remove, &QPushButton::clicked, this, &ETAutoBookDialogTabContent::deleteSelectedContent);
    grid->addWidget(remove, 2, 1);

    // The order of these calls decides what is left and right. The stretch factors go by position,
    // so both widgets must be in the splitter first.
    addWidget(left);
    addWidget(right);
    setStretchFactor(0, 2);
    setStretchFactor(1, 5);
}

ETTemplateList ETAutoBookDialogTabContent::selectedTemplates() const
{
    return m_selectionModel->templates();
}

int ETAutoBookDialogTabContent::selectedCount() const
{
    return m_selectionModel->rowCount();
}

int ETAutoBookDialogTabContent::pagesUsed(bool withExtraPage) const
{
    const int pages = selectedTemplates().pageCount();
    // Contents with 4 pages count as 4, or as 5 with the extra page. Without this return an empty
    // selection would claim 1 page.
    if (pages == 0)
        return 0;
    return pages + (withExtraPage ? 1 : 0);
}

void ETAutoBookDialogTabContent::deleteSelectedContent()
{
    // A view has a selection model only once it has a list model, and the next line dereferences
    // it.
    if (!m_selectionView->selectionModel())
        return;
    // The indexes are turned into templates before anything is removed, and all go in one call.
    // Removing row by row would shift the rows below and leave the remaining indexes on the wrong
    // entries.
    m_selectionModel->removeTemplates(m_selectionModel->templatesAt(m_selectionView->selectionModel()->selectedIndexes()));
}
