/*
 * Builds the options dialog and takes its pages through one cycle of reading, checking, writing
 * and applying. addTab enters a page in the list model, the stack and a map keyed by tab id, so
 * list row and stack position stay equal while the map supplies the ascending id order of the
 * cycle. exec fills the pages before the dialog is shown; accept lets them check, then write, then
 * apply, and closes only when none refused. The single instance outlives an opening, so text typed
 * before a Cancel stays in the controls until the next exec reads over it.
 */
#include "ETPreferencesDialog.h"

#include "ETImageListDelegate.h"
#include "ETPlatformIndependent.h"
#include "ETPreferencesABK.h"
#include "ETPreferencesAssistants.h"
#include "ETPreferencesBorderAndShadow.h"
#include "ETPreferencesDockWidgets.h"
#include "ETPreferencesEditor.h"
#include "ETPreferencesGeneral.h"
#include "ETPreferencesMemory.h"
#include "ETPreferencesProxy.h"
#include "ETAppearanceConfig.h"
#include "ETRequesterController.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListView>
#include <QMainWindow>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QStandardItemModel>

namespace {

// Role under which a list entry carries its tab id. It lies above Qt::UserRole, so it cannot clash
// with the roles Qt uses for text, icon and size.
constexpr int PreferencesTabIdRole = Qt::UserRole + 1;

// The program's main window, the dialog's parent; null before it exists.
QWidget* preferencesParentWindow()
{
    // The first top-level QMainWindow found wins; with none the dialog is built without a parent.
    const QList<QWidget*> windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows) {
        if (qobject_cast<QMainWindow*>(window))
            return window;
    }
    return nullptr;
}

// The about page: the program's copyright notes.
ETPreferencesTab* createPreferencesAboutPage(QWidget* parent)
{
    auto* page = new ETPreferencesTab(parent);
    auto* group = new QGroupBox(ETPreferencesDialog::tr("Copyright Hinweise"), page);
    auto* box = new QHBoxLayout(group);
    box->setContentsMargins(5, 5, 5, 5);
    // Stretch on both sides keeps the notes centred.
    box->addStretch();
    box->addWidget(ETRequesterController::instance()->about(group));
    box->addStretch();
    page->setContent(group);
    return page;
}

} // namespace

ETPreferencesDialog* ETPreferencesDialog::instance()
{
    // Made again only when its parent window took it along.
    static QPointer<ETPreferencesDialog> dialog;
    // QPointer turns null by itself when the main window deletes its child dialog; a plain pointer
    // would dangle here. Callers should therefore ask for the instance anew and not keep it.
    if (!dialog)
        dialog = new ETPreferencesDialog;
    return dialog;
}

ETPreferencesDialog::ETPreferencesDialog()
    : ETCrazyDialog(preferencesParentWindow(), Qt::Dialog | Qt::WindowTitleHint)
{
    setWindowTitle(tr("Optionen"));

    // The stack spans columns 1 to 3 and column 1 takes the spare width, which pushes the buttons
    // in columns 2 and 3 of row 1 to the right.
    auto* grid = new QGridLayout(this);
    m_list = new QListView(this);
    m_stack = new QStackedWidget(this);
    grid->addWidget(m_list, 0, 0);
    grid->addWidget(m_stack, 0, 1, 1, 3);
    grid->setColumnStretch(1, 1);

    m_list->setViewMode(QListView::IconMode);
    m_list->setGridSize(QSize(160, 70));
    m_list->setWordWrap(false);
    m_list->setFixedWidth(180);
    m_list->setUniformItemSizes(true);
    m_list->setTextElideMode(Qt::ElideRight);
    m_list->setMinimumHeight(600);
    // The selected entry is tinted, without a coloured frame.
    auto* delegate = new ETImageListDelegate(m_list);
    delegate->setHighlightColor(QColor());
    m_list->setItemDelegate(delegate);
    m_model = new QStandardItemModel(this);
    m_list->setModel(m_model);
    // Only a click raises a page; moving the current entry by keys does not.
    connect(m_list, &QListView::clicked, this, &ETPreferencesDialog::changeTab);

    m_okButton = new QPushButton(tr("Ok"), this);
    connect(m_okButton, &QPushButton::clicked, this, &ETPreferencesDialog::accept);
    m_cancelButton = new QPushButton(tr("Abbrechen"), this);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    placeButtons(grid, m_okButton, m_cancelButton, ETAppearanceConfig::okButtonFirst());

    // The order of these calls is the order of the list, while the ids set the order of reading
    // and writing: Fenster stands first in the list, but with id 2 it is written third, after ids
    // 0 and 1. "Rahmen und Schatten" uses up the 19 characters a label may have.
    addTab(createTabItem(tr("Fenster", "Maximum 19 characters"), QStringLiteral("dockwidgets"), WindowsTab),
           new ETPreferencesDockWidgets(m_stack));
    addTab(createTabItem(tr("Verzeichnisse", "Maximum 19 characters"), QStringLiteral("directories"), FoldersTab),
           new ETPreferencesGeneral(m_stack));
    addTab(createTabItem(tr("Editor", "Maximum 19 characters"), QStringLiteral("editor"), EditorTab),
           new ETPreferencesEditor(m_stack));
    addTab(createTabItem(tr("Rahmen und Schatten", "Maximum 19 characters"), QStringLiteral("borderandshadow"),
                         BorderAndShadowTab),
           new ETPreferencesBorderAndShadow(m_stack));
    addTab(createTabItem(tr("Assistenten", "Maximum 19 characters"), QStringLiteral("assistants"), AssistantsTab),
           new ETPreferencesAssistants(m_stack));
    addTab(createTabItem(tr("Geschwindigkeit", "Maximum 19 characters"), QStringLiteral("speed"), SpeedTab),
           new ETPreferencesMemory(m_stack));
    addTab(createTabItem(tr("Bilder", "Maximum 19 characters"), QStringLiteral("abk"), ImagesTab),
           new ETPreferencesABK(m_stack));
    addTab(createTabItem(tr("Netzwerk", "Maximum 19 characters"), QStringLiteral("network"), NetworkTab),
           new ETPreferencesProxy(m_stack));
    addTab(createTabItem(tr("Über...", "Maximum 19 characters"), QStringLiteral("about"), AboutTab),
           createPreferencesAboutPage(m_stack));

    // Has to follow the addTab calls, since an id without a page is ignored.
    showTab(WindowsTab);
}

ETPreferencesDialog::~ETPreferencesDialog() = default;

void ETPreferencesDialog::placeButtons(QGridLayout* grid, QPushButton* ok, QPushButton* cancel, bool okFirst)
{
    grid->addWidget(okFirst ? ok : cancel, 1, 2);
    grid->addWidget(okFirst ? cancel : ok, 1, 3);
}

QStandardItem* ETPreferencesDialog::createTabItem(const QString& label, const QString& iconName, int id)
{
    auto* item = new QStandardItem(label);
    // A picture that cannot be loaded leaves the entry without one.
    const QPixmap picture(ETPlatformIndependent::instance()->resourcePath(
        QStringLiteral("icons/preferences/%1.png").arg(iconName)));
    if (!picture.isNull())
        item->setIcon(QIcon(picture));
    // addTab and changeTab read the id back from this role, so it must be set before the item is
    // added.
    item->setData(id, PreferencesTabIdRole);
    item->setData(QSize(160, 80), Qt::SizeHintRole);
    // Leaves out the editable flag that a QStandardItem has by default, so a double click cannot
    // rename an entry.
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    return item;
}

void ETPreferencesDialog::addTab(QStandardItem* item, ETPreferencesTab* page)
{
    // The model takes ownership of the item and the stack that of the page. Both append, which
    // keeps row and stack index equal as long as nothing is added to only one of them.
    m_model->appendRow(item);
    m_stack->addWidget(page);
    // An id may be used only once: a second page would replace the first in the map, and the first
    // would no longer be read or written although it is still in the stack.
    m_pages.insert(item->data(PreferencesTabIdRole).toInt(), page);
}

void ETPreferencesDialog::showTab(int id)
{
    ETPreferencesTab* page = m_pages.value(id);
    if (!page)
        return;
    const int i = m_stack->indexOf(page);
    // The stack index serves as the list row; for WindowsTab, id 2, both are 0.
    const QModelIndex entry = m_model->index(i, 0);
    m_list->setCurrentIndex(entry);
    m_list->scrollTo(entry, QAbstractItemView::EnsureVisible);
    // Setting the current entry does not emit clicked, so changeTab does not run and the page has
    // to be raised here.
    m_stack->setCurrentIndex(i);
}

void ETPreferencesDialog::changeTab(const QModelIndex& index)
{
    // toInt gives 0 for a missing id, and 0 is also ImagesTab; the flag tells the two apart.
    bool hasId = false;
    const int id = index.data(PreferencesTabIdRole).toInt(&hasId);
    if (ETPreferencesTab* page = hasId ? m_pages.value(id) : nullptr)
        m_stack->setCurrentWidget(page);
}

int ETPreferencesDialog::exec()
{
    // Pages also remember here what their checkSettings compares with, so accept relies on this
    // reading.
    for (ETPreferencesTab* page : std::as_const(m_pages))
        page->readSettings();
    return ETCrazyDialog::exec();
}

void ETPreferencesDialog::accept()
{
    // Nothing is stored while a page refuses its entries: the user sees that
    // page and can mend them, or cancel.
    for (auto it = m_pages.cbegin(); it != m_pages.cend(); ++it) {
        // Asked in ascending id order; the first refusal ends the loop, and later pages are not
        // asked until the next OK.
        if (!it.value()->checkSettings()) {
            showTab(it.key());
            return;
        }
    }
    // Every page stores its settings before any of them rebuilds a window.
    for (ETPreferencesTab* page : std::as_const(m_pages))
        page->writeSettings();
    // The window page, id 2, has the tool bars refilled here, when the editor page, id 6, has
    // written its values too.
    for (ETPreferencesTab* page : std::as_const(m_pages))
        page->applySettings();
    ETCrazyDialog::accept();
}
