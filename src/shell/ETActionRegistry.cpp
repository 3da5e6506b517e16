#include "ETActionRegistry.h"

#include "ETAppearanceConfig.h"
#include "ETConfigEditor.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

namespace {

// In a group list, a value from GroupReference on stands for all types of
// the group (value - GroupReference).
constexpr int GroupReference = 1000;
constexpr int ref(int group)
{
    return GroupReference + group;
}

// One row per group: its types, and where the group is switched by the
// editor's set of menued groups, its types while that set holds menuedBy.
struct GroupRow
{
    int group;
    QList<int> types;
    int menuedBy = -1;
    QList<int> typesWhenMenued = {};
};

const QList<GroupRow>& groupRows()
{
    static const QList<GroupRow> rows = {
        {0, {}},
        {1, {26, 27, 0, 5, 6, 2, 3, 4, 28}, 28, {26, 27, 0, 5, 6, 146}},
        {2, {0, 95, 102, 103, 40, 67, 143, 1}},
        {3, {0, 8, 7, 71, 70, 7, 142}, 29, {0, 8, 7, 142, 147}},
        {4, {0, 105, 10, 9, 32, 31, 111, 11, 12, 44}, 30, {0, 105, 32, 31, 111, 68, 148}},
        {5, {0, 106, 107, 132, 17, 18, 19, 13, 16, 14, 15, 140}, 31, {0, 106, 107, 132, 149}},
        {6, {}},
        {7, {20, 21, 22, 23, 24, 25}},
        {8, {0, 123, 34, 37, 33, 124, 0, 35, 36}},
        {9, {0, 29, 30, 38, 160}},
        {10, {72, 73, 41}},
        {11, {50, 51, 52, 53, 54, 55}},
        {12, {56, 57, 58, 59, 60, 61, 65}},
        {13, {62, 66}},
        {14, {80, 88, 53, 83, 84, 61, 59, 65}},
        {15, {50, 51, 54, 55, 56, 57, 60, 61, 81, 82, 79, 87, 89, 86, 65}},
        {16, {78, 80, 82, 89, 85, 88, 52, 53, 58, 59, 60, 61, 82, 89, 65}},
        {17, {52, 78, 85, 58}},
        {18, {53, 80, 88, 59}},
        {19, {79, 86, 50, 56}},
        {20, {51, 81, 87, 57}},
        {21, {55, 61, 89, 82}},
        {22, {93, 94, 0, 78, 79, 80, 81, 82, 83}},
        {23, {84, 85, 86, 87, 88, 89}},
        {24, {ref(22), 0, ref(23), 0, 90, 91, 0, 92, 77, 0, 43, 41, 42}},
        {25, {97, 98, 0, 100, 99, 101, 0, 96}},
        {26, {}},
        {27, {}},
        {28, {0, 2, 3, 4, 28}},
        {29, {70, 71, 0, 142}},
        {30, {9, 10, 0, 78, 79, 80, 81, 82, 83, 0, 11, 12, 0, 44}},
        {31, {17, 18, 19, 0, 13, 14, 15, 16, 0, 140}},
        {32, {ref(8), 0, 67}},
        {33, {ref(29), 0, 102, 103, 40}},
        {34, {ref(30)}},
        {35, {ref(31), 0, 143}},
        {36, {127, 128, 129, 130, 144, 145, 150, 152, 151, 153}},
    };
    return rows;
}

// The editor's tool-bar groups that follow the selection.
constexpr int SelectionGroups[] = {7, 4, 5, 6, 3};

// The commands on the page's frames and pictures whose keys are letters or
// signs without a modifier (Shift aside): turning frames (7, 8) and
// pictures (9, 10), zooming into the picture (31, 32) and the next layout
// (103). The arrow keys stay the window's: the widgets that move with them
// (trees, lists, sliders, boxes) take them first.
constexpr int PageKeyTypes[] = {7, 8, 9, 10, 31, 32, 103};

// A key that a tree, a list or a slider takes for its own: one key with at
// most Shift held.
bool isPlainKey(const QKeySequence& keys)
{
    return keys.count() == 1
           && !(keys[0].keyboardModifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

} // namespace

ETActionRegistry* ETActionRegistry::instance()
{
    // Lives until the program ends: its actions are shown by windows that the
    // toolkit tears down before static objects go.
    static ETActionRegistry* registry = new ETActionRegistry(nullptr);
    return registry;
}

ETActionRegistry::ETActionRegistry(QObject* owner)
    : QObject(nullptr)
    , m_factory(new ETActionFactory(owner))
{
}

ETActionRegistry::~ETActionRegistry()
{
    qDeleteAll(m_owned);
    qDeleteAll(m_menus);
    delete m_factory;
}

QAction* ETActionRegistry::getAction(int type)
{
    if (type == 0)
        return m_factory->createAction(0);
    if (QAction* known = m_actions.value(type))
        return known;
    QAction* action = m_factory->createAction(type);
    m_actions.insert(type, action);
    m_owned.append(action);
    m_allowed.insert(type, true);
    m_shortcuts.insert(action, action->shortcuts());
    if (const int exclusive = m_factory->exclusiveGroup(type)) {
        QActionGroup*& group = m_exclusiveGroups[exclusive];
        if (!group)
            group = new QActionGroup(this);
        group->addAction(action);
        if (group->actions().size() == 1)
            action->setChecked(true);
    }
    if (m_factory->hasMenu(type)) {
        // The menu has no parent widget; the registry deletes it with the action.
        auto* menu = new QMenu;
        m_menus.append(menu);
        for (int member : actionTypes(m_factory->menuGroup(type))) {
            if (member == 0)
                menu->addSeparator();
            else
                menu->addAction(getAction(member));
        }
        action->setMenu(menu);
    }
    return action;
}

QList<int> ETActionRegistry::actionTypes(int group) const
{
    if (group < 0 || group >= GroupCount)
        return {};
    QList<int> types;
    for (const GroupRow& row : groupRows()) {
        if (row.group != group)
            continue;
        const QList<int>& source = row.menuedBy >= 0 && isMenued(row.menuedBy) ? row.typesWhenMenued : row.types;
        for (int entry : source) {
            if (entry >= GroupReference)
                types += actionTypes(entry - GroupReference);
            else
                types.append(entry);
        }
    }
    if (group == 2 && !ETActionContext::instance()->onlinePictureSearchOffered())
        types.removeOne(95);
    ETAppearanceConfig* appearance = ETAppearanceConfig::instance();
    if (appearance->isWhiteLabelAssistant())
        types.removeAll(41);
    if (appearance->suppressSaveLayout())
        types.removeAll(40);
    return types;
}

void ETActionRegistry::fillMenu(const QList<int>& types, QMenu* menu)
{
    for (int type : types) {
        if (type == 0)
            menu->addSeparator();
        else if (type != 1 && type != 105 && type != 106)
            menu->addAction(getAction(type));
    }
}

QMenu* ETActionRegistry::createMenu(const QList<int>& types, QWidget* parent)
{
    auto* menu = new QMenu(parent);
    fillMenu(types, menu);
    return menu;
}

void ETActionRegistry::fillToolBar(int group, QToolBar* toolBar)
{
    for (int type : actionTypes(group)) {
        if (type == 1) {
            auto* spacer = new QWidget(toolBar);
            spacer->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::MinimumExpanding);
            toolBar->addWidget(spacer);
        } else if (type == 0) {
            toolBar->addSeparator();
        } else if (type != 106 && type != 110) {
            toolBar->addAction(getAction(type));
        }
    }
}

void ETActionRegistry::addShortcutActions(int group, QWidget* widget)
{
    for (int type : actionTypes(group)) {
        QAction* action = m_factory->createShortcutAction(type);
        action->setParent(widget);
        registerAction(action, type);
        m_shortcuts.insert(action, action->shortcuts());
        widget->addAction(action);
    }
}

void ETActionRegistry::bindPageKeys(QWidget* pageView)
{
    for (int type : PageKeyTypes) {
        QAction* action = getAction(type);
        if (QAction* pageKeys = m_pageKeys.value(action)) {
            // Bound before: the keys act on this view too.
            pageView->addAction(pageKeys);
            continue;
        }
        QList<QKeySequence> plain;
        QList<QKeySequence> others;
        for (const QKeySequence& keys : m_shortcuts.value(action, action->shortcuts()))
            (isPlainKey(keys) ? plain : others).append(keys);
        if (plain.isEmpty())
            continue;
        if (others.isEmpty()) {
            // The action itself, shown with its key in menus, acts only on the view.
            action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
            m_pageKeys.insert(action, action);
            pageView->addAction(action);
            continue;
        }
        // The plain keys go to a keyboard-only action on the view that
        // triggers the command's action (nothing while that is switched off);
        // the action keeps its other keys in the whole window.
        auto* pageKeys = new QAction(nullptr);
        m_owned.append(pageKeys);
        pageKeys->setObjectName(action->objectName() + QStringLiteral("page"));
        pageKeys->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        connect(pageKeys, &QAction::triggered, action, [action] { action->trigger(); });
        m_pageKeys.insert(action, pageKeys);
        m_shortcuts.insert(action, others);
        m_shortcuts.insert(pageKeys, plain);
        action->setShortcuts(m_shortcutsOn ? others : QList<QKeySequence>());
        pageKeys->setShortcuts(m_shortcutsOn ? plain : QList<QKeySequence>());
        pageView->addAction(pageKeys);
    }
}

void ETActionRegistry::registerAction(QAction* action, int type)
{
    m_actions.insert(type, action);
    m_allowed.insert(type, true);
}

void ETActionRegistry::setGroupWidget(QWidget* widget, int group)
{
    m_groupWidgets.insert(group, widget);
}

void ETActionRegistry::setChecked(int type, bool checked)
{
    QAction* action = getAction(type);
    if (!action->isCheckable())
        return;
    // A member of an exclusive group runs its command on a choice only, not
    // on a toggle; its group must see the change, or it keeps the member
    // checked before as its current one and a later choice checks two.
    if (action->actionGroup() && action->actionGroup()->isExclusive()) {
        action->setChecked(checked);
        return;
    }
    const QSignalBlocker blocker(action);
    action->setChecked(checked);
}

void ETActionRegistry::setVisible(int type, bool visible)
{
    getAction(type)->setVisible(visible);
}

void ETActionRegistry::setEnabled(int type, bool enabled)
{
    getAction(type)->setEnabled(enabled);
}

void ETActionRegistry::setCheckable(int type, bool checkable)
{
    // As with setChecked: the program's state changes run no command. A
    // checked action made (un)checkable reports toggled(), which would, for
    // example, switch the lab correction of the selected picture off when
    // it is only being selected.
    QAction* action = getAction(type);
    const QSignalBlocker blocker(action);
    action->setCheckable(checkable);
}

void ETActionRegistry::setAllowed(int type, bool allowed)
{
    getAction(type);
    m_allowed.insert(type, allowed);
}

bool ETActionRegistry::isAllowed(int type) const
{
    return m_allowed.value(type, true);
}

void ETActionRegistry::setGroupEnabled(int group, bool enabled)
{
    for (int type : actionTypes(group)) {
        if (type > 1)
            setEnabled(type, enabled);
    }
}

void ETActionRegistry::setGroupVisible(int group, bool visible)
{
    for (int type : actionTypes(group)) {
        if (type > 1)
            setVisible(type, visible && isAllowed(type));
    }
    if (QWidget* widget = m_groupWidgets.value(group))
        widget->setVisible(visible);
}

void ETActionRegistry::addActionTo(QWidget* widget, int type)
{
    widget->addAction(getAction(type));
}

void ETActionRegistry::setDefaultAction(QToolButton* button, int type)
{
    button->setDefaultAction(getAction(type));
}

void ETActionRegistry::trigger(int type)
{
    getAction(type)->trigger();
}

void ETActionRegistry::disableShortcuts()
{
    for (QAction* action : std::as_const(m_actions))
        action->setShortcuts(QList<QKeySequence>());
    for (QAction* pageKeys : std::as_const(m_pageKeys))
        pageKeys->setShortcuts(QList<QKeySequence>());
    m_shortcutsOn = false;
}

void ETActionRegistry::enableShortcuts()
{
    for (QAction* action : std::as_const(m_actions))
        action->setShortcuts(m_shortcuts.value(action));
    for (QAction* pageKeys : std::as_const(m_pageKeys))
        pageKeys->setShortcuts(m_shortcuts.value(pageKeys));
    m_shortcutsOn = true;
}

void ETActionRegistry::updateTexts(int type)
{
    QAction* action = getAction(type);
    action->setToolTip(m_factory->toolTip(type));
    action->setText(m_factory->text(type));
}

bool ETActionRegistry::isMenued(int group) const
{
    return ETConfigEditor::instance()->isMenued(group);
}

void ETActionRegistry::updateEditorActions(const ETEditorSelectionFacts& facts)
{
    const int n = facts.selectedCount;
    setGroupEnabled(3, n >= 1);
    setEnabled(2, n > 0 && facts.allowCut);
    setEnabled(3, n > 0);
    setEnabled(7, n > 0 && facts.framesMayTurn);
    setEnabled(142, n > 0 && facts.framesMayTurn);
    setEnabled(8, true);
    setEnabled(28, n > 0 && facts.mayDelete);
    setEnabled(9, n > 0 && facts.picturesMayTurn);
    setEnabled(10, n > 0 && facts.picturesMayTurn);
    setEnabled(5, facts.canUndo);
    setEnabled(6, facts.canRedo);

    setCheckable(68, true);
    setChecked(68, facts.labCorrectionOn);
    setCheckable(68, facts.labCorrectionSwitchable);
    setEnabled(68, facts.labCorrectionSwitchable && facts.labCorrectionPermitted);
    setAllowed(68, !facts.grayscaleProduct);

    setAllowed(82, !facts.singleSidedProduct);

    setEnabled(66, facts.visiblePagesHaveContent);
    setAllowed(66, facts.visiblePagesHaveContent);

    setAllowed(41, facts.assistantExists);
    setEnabled(103, facts.layoutSuggestionExists);

    QList<int> visible;
    if (n == 0) {
        visible = {7};
    } else if (n == 1) {
        switch (facts.singleKind) {
        case ETEditorSelectionFacts::CalendarArea:
            visible = {6, 3};
            break;
        case ETEditorSelectionFacts::TextArea:
            visible = {5, 3};
            break;
        case ETEditorSelectionFacts::ImageArea:
        case ETEditorSelectionFacts::ImageBackgroundArea:
        case ETEditorSelectionFacts::ClipartArea:
            visible = {3};
            if (facts.picturesMayTurn)
                visible.append(4);
            break;
        default:
            break;
        }
    } else {
        visible = {7, 3};
        if (facts.allImageAreas)
            visible.append(4);
    }
    for (int group : SelectionGroups)
        setGroupVisible(group, visible.contains(group));
    // Shown with the content of the visible pages, after the selection groups.
    setGroupVisible(13, facts.visiblePagesHaveContent);
}
