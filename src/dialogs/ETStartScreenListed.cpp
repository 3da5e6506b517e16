/*
 * Builds a start screen of tabs from the layout document and rebuilds it whenever the controller
 * reports updated products. initLayout() makes the empty frame and buildLayout() fills it, one
 * page per tab; the constructor and refreshLayout() call them in this order. Tab positions and
 * item numbers tie the parts together: the same tab position serves the tab mapper, the page stack
 * and m_pages, and the item number given to the controller is the index into m_items. A click on a
 * product button travels through the action mapper to performAction().
 */
#include "ETStartScreenListed.h"

#include "ETPushButton.h"
#include "ETStartScreenActionCreate.h"
#include "ETStartScreenButton.h"
#include "ETStartScreenController.h"
#include "ETStartScreenImageSet.h"

#include <QCoreApplication>
#include <QDomDocument>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QSignalMapper>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// A colour name as the toolkit reads it; an eight-digit "#AARRGGBB" is no
// layout colour.
QColor namedColour(const QString& value)
{
    if (value.startsWith(QLatin1Char('#')) && value.size() == 9)
        return QColor();
    return QColor::fromString(value);
}

// The background of a tab bar or page from "bgcolor" and "bgcolor2".
void colourFrom(QWidget* widget, const QDomElement& element)
{
    const QColor colour = namedColour(element.attribute(QStringLiteral("bgcolor")));
    const QColor colour2 = namedColour(element.attribute(QStringLiteral("bgcolor2")));
    // A second colour alone has no effect; without a valid first one the widget keeps its
    // background.
    if (!colour.isValid())
        return;
    if (colour2.isValid())
        ETStartScreenAbstract::setBackground(widget, colour, colour2, 0, 0, 1000, 1000);
    else
        ETStartScreenAbstract::setBackground(widget, colour);
}

} // namespace

ETStartScreenListed::ETStartScreenListed(QDomDocument* layout, QWidget* parent)
    : ETStartScreenAbstract(layout, parent)
{
    // The mappers must exist before buildLayout(), which registers buttons with them. They are not
    // part of the frame and live on through each refreshLayout().
    m_tabMapper = new QSignalMapper(this);
    m_actionMapper = new QSignalMapper(this);
    connect(m_tabMapper, &QSignalMapper::mappedInt, this, &ETStartScreenListed::raiseTab);
    connect(m_actionMapper, &QSignalMapper::mappedObject, this, &ETStartScreenListed::performAction);
    connect(ETStartScreenController::instance(), &ETStartScreenController::productsUpdated, this,
            &ETStartScreenListed::refreshLayout);
    connect(ETStartScreenController::instance(), &ETStartScreenController::productRequested, this,
            &ETStartScreenListed::raiseProduct);
    initLayout();
    buildLayout();
    show();
    m_pageStack->show();
}

ETStartScreenListed::~ETStartScreenListed()
{
    // The pages go before the actions, as in refreshLayout(), so the action mapper never holds a
    // page's button whose action is already deleted.
    delete m_pageStack;
    clearActions();
}

void ETStartScreenListed::clearActions()
{
    // m_actions owns the actions while m_actionOf only refers to them, so both are emptied
    // together.
    qDeleteAll(m_actions);
    m_actions.clear();
    m_actionOf.clear();
}

ETStartScreenAction* ETStartScreenListed::actionOf(QWidget* button) const
{
    return m_actionOf.value(button);
}

void ETStartScreenListed::initLayout()
{
    m_mainLayout = new QVBoxLayout(this);
    m_tabBar = new QWidget(this);
    m_tabBarLayout = new QHBoxLayout(m_tabBar);
    m_pageStack = new QStackedWidget(this);
    m_mainLayout->setContentsMargins(0, 0, 0, 0);
    m_mainLayout->setSpacing(0);
    m_tabBarLayout->setContentsMargins(0, 0, 0, 0);
    m_tabBarLayout->setSpacing(0);
    m_mainLayout->addWidget(m_tabBar);
    m_mainLayout->addWidget(m_pageStack);
}

void ETStartScreenListed::buildLayout()
{
    m_tabCount = 0;
    m_itemCount = 0;
    m_defaultTab = 0;
    const QDomElement root = layout()->documentElement();
    colourFrom(m_tabBar, root);

    for (QDomElement tab = root.firstChildElement(QStringLiteral("button")); !tab.isNull();
         tab = tab.nextSiblingElement(QStringLiteral("button"))) {
        createTabButton(tab);
        const QDomElement list = tab.firstChildElement(QStringLiteral("list"));
        // A tab without list gets an empty page, so that the pages of the
        // later tabs keep their tab index.
        QWidget* page = createPage(list);
        if (!list.isNull()) {
            const int columns = list.attribute(QStringLiteral("columns"), QStringLiteral("3")).toInt();
            // The cast relies on createPage(), which gives the returned widget a grid layout.
            auto* grid = static_cast<QGridLayout*>(page->layout());
            int row = 0;
            int column = 0;
            for (QDomNode node = list.firstChild(); !node.isNull(); node = node.nextSibling()) {
                const QDomElement element = node.toElement();
                // Comments and text between the elements arrive here as null elements;
                // createItem() answers them with null and they take no cell.
                QWidget* item = createItem(element, page, m_tabCount, m_itemCount);
                const bool last =
                    element.attribute(QStringLiteral("lastinrow"), QStringLiteral("false")) == QLatin1String("true");
                // The last item of a row takes up the columns that are left: with 3 columns and
                // one item placed, column is 1 and the span 2, which brings column to 3 and starts
                // the next row.
                const int span = last ? columns - column : 1;
                const Qt::Alignment alignment =
                    last ? (Qt::AlignLeft | Qt::AlignBottom) : (Qt::AlignHCenter | Qt::AlignBottom);
                if (item) {
                    // Grid column 0 is kept free as a margin, so the items start at column 1.
                    grid->addWidget(item, row, column + 1, 1, span, alignment);
                    column += span;
                    if (column >= columns) {
                        ++row;
                        column = 0;
                    }
                }
            }
            // The stretching columns on both sides keep the items together in the middle, and the
            // row below the last one takes the spare height, so the items stay at the top.
            grid->setColumnStretch(0, 20);
            grid->setColumnStretch(columns + 2, 20);
            grid->setRowStretch(row + 1, 20);
        }
        ++m_tabCount;
    }
    m_tabBarLayout->addStretch(100);
    // Only now do all pages exist; raiseTab() ignores a position that the stack does not have yet.
    raiseTab(m_defaultTab);
}

void ETStartScreenListed::createTabButton(const QDomElement& element)
{
    const QString title = QCoreApplication::translate("ETTranslate", element.attribute(QStringLiteral("name")).toUtf8().constData());
    // A tab without title gets no button and cannot become the default, but the caller still makes
    // its page and counts it.
    if (title.isEmpty())
        return;
    // With several tabs marked as default the last one wins.
    if (element.attribute(QStringLiteral("default"), QStringLiteral("false")).toLower() == QLatin1String("true"))
        m_defaultTab = m_tabCount;
    ETStartScreenButton* button = ETStartScreenButton::createMapped(m_tabBar, element, m_tabMapper, m_tabCount);
    m_tabButtons << button;
    m_tabBarLayout->addWidget(button);
    // A provisional state; raiseTab() at the end of buildLayout() sets it again for the default
    // tab.
    button->setActive(m_tabCount == 0);
}

// Returns the inner widget, which becomes the parent of the items, while the stack and m_pages
// hold the scroll area around it.
QWidget* ETStartScreenListed::createPage(const QDomElement& list)
{
    auto* area = new QScrollArea(m_pageStack);
    auto* inner = new QWidget;
    new QGridLayout(inner);
    if (!list.isNull())
        colourFrom(inner, list);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setWidget(inner);
    // Qt does not show a widget by itself when it is put into a scroll area that is already
    // visible.
    if (area->isVisible())
        inner->show();
    m_pageStack->addWidget(area);
    area->raise();
    m_pages << area;
    return inner;
}

QWidget* ETStartScreenListed::createItem(const QDomElement& element, QWidget* page, int tabPos, int itemPos)
{
    if (element.isNull())
        return nullptr;
    const QString name = element.tagName();
    if (name == QLatin1String("product")) {
        ETStartScreenAction* action =
            createAction(element, element.attribute(QStringLiteral("theme"), QStringLiteral("normal")));
        // Registered before the availability check, so the controller also learns of products that
        // get no button. An id list such as "a,b" leads both ids to the same tab and item.
        if (qobject_cast<ETStartScreenActionCreate*>(action)) {
            const QStringList ids = element.attribute(QStringLiteral("id")).split(QLatin1Char(','), Qt::SkipEmptyParts);
            offeredProducts() << ids;
            for (const QString& piece : ids)
                ETStartScreenController::instance()->addProduct(piece, tabPos, itemPos);
        }

        ETPushButton* button = createButton(page, element);
        button->setIndex(m_itemCount);
        ++m_itemCount;
        if (!action->isAvailable()) {
            delete button;
            delete action;
            // The null keeps the numbering: the item has been counted and perhaps registered, so
            // leaving it out would shift the later buttons against their item numbers. Button and
            // action are deleted here because nothing has recorded them yet.
            m_items << nullptr;
            return nullptr;
        }
        m_items << button;
        m_actions << action;
        // The mapper hands the action to performAction() when the button is clicked; m_actionOf
        // holds the same pair for lookups from outside.
        m_actionMapper->setMapping(button, action);
        m_actionOf.insert(button, action);
        connect(button, &QPushButton::clicked, m_actionMapper, qOverload<>(&QSignalMapper::map));
        return button;
    }
    // Labels and picture sets are not counted: item numbers belong to products alone.
    if (name == QLatin1String("label")) {
        QLabel* label = createLabel(page, element);
        label->setObjectName(element.attribute(QStringLiteral("image")));
        return label;
    }
    if (name == QLatin1String("imageset"))
        return new ETStartScreenImageSet(element, page);
    return nullptr;
}

void ETStartScreenListed::setActiveButton(int tabPos)
{
    // For a tab without button the mapper has no entry, and all tab buttons become inactive.
    for (ETStartScreenButton* button : std::as_const(m_tabButtons))
        button->setActive(m_tabMapper->mapping(tabPos) == button);
}

void ETStartScreenListed::raiseTab(int tabPos)
{
    if (tabPos < 0 || tabPos >= m_pageStack->count())
        return;
    setActiveButton(tabPos);
    m_pageStack->setCurrentIndex(tabPos);
}

void ETStartScreenListed::raiseProduct(int tabPos, int itemPos)
{
    QScrollArea* area = m_pages.value(tabPos);
    if (!area)
        return;
    // The item number runs over all tabs, so the button may lie on another page or be null; then
    // only the tab is raised.
    if (ETPushButton* item = m_items.value(itemPos); item && area->widget()->isAncestorOf(item))
        area->ensureWidgetVisible(item, 50, 50);
    raiseTab(tabPos);
}

void ETStartScreenListed::performAction(QObject* object)
{
    if (auto* action = qobject_cast<ETStartScreenAction*>(object))
        action->execute();
}

void ETStartScreenListed::refreshLayout()
{
    // Has to be read before the stack is deleted; -1 means there was no page.
    const int current = m_pageStack ? m_pageStack->currentIndex() : -1;
    // createItem() registers the products again during the rebuild, so the old positions must go
    // first.
    ETStartScreenController::instance()->clearProducts();
    // A widget can have only one layout, so the old one must be gone before initLayout() sets a
    // new one. Deleting a layout leaves its widgets alive, which is why the tab bar and the stack
    // are deleted separately.
    delete m_mainLayout;
    m_mainLayout = nullptr;
    delete m_tabBar;
    m_tabBar = nullptr;
    delete m_pageStack;
    m_pageStack = nullptr;
    // These lists point to widgets deleted just above and have to be empty before buildLayout()
    // appends, as their indices are tab and item numbers.
    m_tabButtons.clear();
    m_pages.clear();
    m_items.clear();
    clearActions();
    offeredProducts().clear();

    initLayout();
    buildLayout();
    show();
    m_pageStack->show();
    // Returns to the tab shown before, by position. If there are now fewer tabs, raiseProduct()
    // does nothing and the default tab stays; item 0 is scrolled to only if it lies on that page.
    if (current >= 0)
        raiseProduct(current, 0);
}
