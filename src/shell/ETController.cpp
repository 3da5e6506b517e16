/*
 * Gives neutral defaults for the commands and queries of a controller and sets or reads form
 * widgets by role. Widgets are entered with addWidget or addWidgets into m_roles; the setters and
 * getters then pick them by role and, for the most part, by class name, so callers need no widget
 * pointers. Several setters compare before they write, which spares the widgets needless change
 * signals. Small helpers for program modes and the editor's undo stack complete it.
 */
#include "ETController.h"

#include "ETAmountLineEdit.h"
#include "ETEditorAccess.h"
#include "ETPriceDisplay.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDebug>
#include <QLabel>
#include <QLineEdit>
#include <QMetaMethod>
#include <QMetaObject>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QUndoStack>
#include <QWidget>

namespace {

// User data compared as Qt 4 compared them for the combo entries: same
// stored type and same content (Qt 6 converts between types, so "1" would
// equal 1).
bool etControllerSameValue(const QVariant& a, const QVariant& b)
{
    return a.metaType() == b.metaType() && a == b;
}

} // namespace

ETController::ETController(int flags, QObject* parent, const char* name)
    : QObject(parent)
    , m_flags(flags)
{
    // QString::fromLatin1 gets the name only if there is one; without it the object name is empty.
    setObjectName(name ? QString::fromLatin1(name) : QString());
}

ETController::~ETController() = default;

bool ETController::mayLeave(ETProgramModeID)
{
    return true;
}

void ETController::activate() {}
void ETController::save() {}
void ETController::load() {}
void ETController::undo() {}
void ETController::redo() {}
void ETController::clipboardCut() {}
void ETController::clipboardCopy() {}
void ETController::clipboardPaste() {}
void ETController::showPreview() {}
void ETController::showFirstSpread() {}

ETTheme ETController::theme()
{
    return ETTheme();
}

// A theme with product kind 0 does not count as normal, whatever its isNormal says.
bool ETController::hasNormalTheme()
{
    const ETTheme current = theme();
    return current.productKind() != 0 && current.isNormal();
}

ETPhotoFunPageList ETController::currentPages()
{
    return ETPhotoFunPageList();
}

void ETController::setImageBackground(ETPhotoFunPage*, ETImage*, bool) {}
void ETController::setImageBackground(ETPhotoFunPage*, ETPhotoFunImage*, bool) {}
void ETController::setTemplateOnAllPages(ETTemplate*, bool, ETTemplateInsertionStrategy) {}
void ETController::setTemplatesOnPage(ETPhotoFunPageAlignment, const ETTemplateList&, bool) {}
void ETController::findInBook(ETImage*) {}

bool ETController::adjustBoxesToFotos()
{
    return false;
}

int ETController::countImageAreasOfActivePage()
{
    return 0;
}

ETProductType ETController::currentProductType()
{
    return ETProductType(0);
}

ETPhotoFunArea* ETController::currentArea()
{
    return nullptr;
}

ETPhotoFunPage* ETController::activePage()
{
    return nullptr;
}

void ETController::makeCollage(const ETImageList&, ETPhotoFunPage*, bool) {}
void ETController::startAssistant() {}
void ETController::sortRHSByFilename() {}
void ETController::sortRHSByDate() {}
void ETController::removeCurrentlySelected() {}
void ETController::addList(const ETOrderableItemList&) {}

// ---------------------------------------------------------------------------
// Roles

ETWidgetGroup& ETController::group(ETRole role)
{
    return m_roles[role];
}

// Gives the earliest widget of the role that has the class or derives from it, or null. The cast
// is unchecked and rests on className naming the same class as Widget, so the two must be changed
// together. Null entries are skipped.
template <class Widget>
Widget* ETController::firstOf(ETRole role, const char* className)
{
    const ETWidgetGroup& widgets = group(role);
    for (QWidget* widget : widgets) {
        if (widget && widget->inherits(className))
            return static_cast<Widget*>(widget);
    }
    return nullptr;
}

// Works like firstOf but collects every match in the order of adding. The result is a list of its
// own, so a slot that runs during a setter may add widgets to the role without disturbing the
// setter's loop.
template <class Widget>
QList<Widget*> ETController::allOf(ETRole role, const char* className)
{
    QList<Widget*> found;
    const ETWidgetGroup& widgets = group(role);
    for (QWidget* widget : widgets) {
        if (widget && widget->inherits(className))
            found.append(static_cast<Widget*>(widget));
    }
    return found;
}

// The order of adding matters: firstOf, findWidget, text and value settle on the earliest suitable
// widget.
void ETController::addWidget(ETRole role, QWidget* widget)
{
    group(role).append(widget);
}

void ETController::addWidgets(ETRole role, const QList<QWidget*>& widgets)
{
    group(role).append(widgets);
}

// Looks at the first entry alone and at no class, so null means an empty role or a null first
// entry.
QWidget* ETController::findWidget(ETRole role)
{
    const ETWidgetGroup& widgets = group(role);
    return widgets.isEmpty() ? nullptr : widgets.first();
}

void ETController::setEnabled(ETRole role, bool enabled)
{
    // Every widget inherits QWidget, so this name selects all entries except null ones.
    const QList<QWidget*> widgets = allOf<QWidget>(role, "QWidget");
    for (QWidget* widget : widgets)
        widget->setEnabled(enabled);
}

void ETController::setVisible(ETRole role, bool visible)
{
    const QList<QWidget*> widgets = allOf<QWidget>(role, "QWidget");
    for (QWidget* widget : widgets)
        widget->setVisible(visible);
}

void ETController::update(ETRole role)
{
    const QList<QWidget*> widgets = allOf<QWidget>(role, "QWidget");
    for (QWidget* widget : widgets)
        widget->update();
}

void ETController::setFixedHeight(ETRole role, int height)
{
    const QList<QWidget*> widgets = allOf<QWidget>(role, "QWidget");
    for (QWidget* widget : widgets)
        widget->setFixedHeight(height);
}

// Only the first label of the role gets the text, unlike the setters built on allOf; without a
// label nothing happens.
void ETController::setLabelText(ETRole role, const QString& text)
{
    if (auto* label = firstOf<QLabel>(role, "QLabel"))
        label->setText(text);
}

void ETController::setLineEditText(ETRole role, const QString& text)
{
    if (auto* edit = firstOf<QLineEdit>(role, "QLineEdit"))
        edit->setText(text);
    else
        qWarning("Kein TextEdit gefunden");
}

void ETController::setPrice(ETRole role, int cents)
{
    if (auto* display = firstOf<ETPriceDisplay>(role, "ETPriceDisplay"))
        display->setPrice(cents);
}

// The field limits the amount to its own range, which starts at 1: an amount of 0 shows as 1. A
// real change emits the field's signals before this method returns.
void ETController::setAmount(ETRole role, int amount)
{
    const QList<ETAmountLineEdit*> fields = allOf<ETAmountLineEdit>(role, "ETAmountLineEdit");
    for (ETAmountLineEdit* field : fields) {
        if (field->value() != amount)
            field->setValue(amount);
    }
}

void ETController::setQuality(int level)
{
    // The quality light belongs to the picture subsystem; its slot
    // displayQuality takes the level (an int-sized value) and is found by
    // name.
    const QList<QWidget*> lights = allOf<QWidget>(QualityRole, "ETQualityLight");
    for (QWidget* light : lights) {
        const QMetaObject* meta = light->metaObject();
        // Meta-object methods are numbered from the base classes to the most derived one, so
        // counting down finds the slot of the most derived class first.
        for (int i = meta->methodCount() - 1; i >= 0; --i) {
            const QMetaMethod method = meta->method(i);
            if (method.name() == "displayQuality" && method.parameterCount() == 1) {
                // Qt compares the argument's type by name. Taking the name from the slot itself
                // makes the call match when the parameter is an enumeration, while the data passed
                // is the address of level. The direct connection runs the slot before invoke
                // returns.
                method.invoke(light, Qt::DirectConnection,
                              QGenericArgument(method.parameterTypeName(0).constData(), &level));
                break;
            }
        }
    }
}

void ETController::setCheckState(ETRole role, Qt::CheckState state)
{
    const QList<QCheckBox*> boxes = allOf<QCheckBox>(role, "QCheckBox");
    for (QCheckBox* box : boxes) {
        if (box->checkState() != state) {
            // Only a partial state leaves the box with three states. On the way back to checked or
            // unchecked the third is taken away, so that a user's click cannot bring it up again.
            // Boxes already in the wanted state keep their setting.
            box->setTristate(state == Qt::PartiallyChecked);
            box->setCheckState(state);
        }
    }
}

void ETController::setChecked(ETRole role, bool checked)
{
    setCheckState(role, checked ? Qt::Checked : Qt::Unchecked);
}

// Reaches push and radio buttons, not check boxes or tool buttons. Qt does not let the checked
// button of an exclusive group be unchecked, so false leaves such a button checked; with true, the
// last button of such a group to be set stays checked.
void ETController::setButtonsChecked(ETRole role, bool checked)
{
    const ETWidgetGroup& widgets = group(role);
    for (QWidget* widget : widgets) {
        if (widget && (widget->inherits("QPushButton") || widget->inherits("QRadioButton"))) {
            auto* button = static_cast<QAbstractButton*>(widget);
            if (button->isCheckable())
                button->setChecked(checked);
        }
    }
}

void ETController::setComboIndex(ETRole role, int index)
{
    const QList<QComboBox*> boxes = allOf<QComboBox>(role, "QComboBox");
    for (QComboBox* box : boxes) {
        if (box->currentIndex() != index)
            box->setCurrentIndex(index);
    }
}

// The match is exact and case-sensitive: "a4" does not find "A4". findText then gives -1, which
// leaves the box without a current entry.
void ETController::setComboText(ETRole role, const QString& text)
{
    const QList<QComboBox*> boxes = allOf<QComboBox>(role, "QComboBox");
    for (QComboBox* box : boxes) {
        if (box->currentText() != text)
            box->setCurrentIndex(box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
    }
}

void ETController::setComboItems(ETRole role, const QStringList& items, const QString& current)
{
    const QList<QComboBox*> boxes = allOf<QComboBox>(role, "QComboBox");
    for (QComboBox* box : boxes) {
        // The box counts as up to date only if number, texts and order agree. It is refilled just
        // when they differ, which keeps an unchanged box from losing its selection.
        bool showsItems = box->count() == items.size();
        for (int i = 0; showsItems && i < items.size(); ++i)
            showsItems = box->itemText(i) == items.at(i);
        if (!showsItems) {
            // The refill passes through an empty box, so currentIndexChanged can report passing
            // values before the wanted entry is selected.
            box->clear();
            box->addItems(items);
            // With fewer than two entries there is nothing to choose. The enabled state is decided
            // only on a refill.
            box->setEnabled(items.size() >= 2);
        } else if (box->currentText() == current) {
            return;
        }
        // An empty current leaves the box's selection as it is; a text not in the list removes it.
        if (!current.isEmpty())
            box->setCurrentIndex(box->findText(current, Qt::MatchExactly | Qt::MatchCaseSensitive));
    }
}

// Variant for entries with user data. Text and data both have to agree for a box to keep its
// entries, so an entry changed from the number 1 to the string "1" causes a refill. The entry to
// select is looked up by data, not by text.
void ETController::setComboItems(ETRole role, const QList<QPair<QString, QVariant>>& items, const QVariant& current)
{
    const QList<QComboBox*> boxes = allOf<QComboBox>(role, "QComboBox");
    for (QComboBox* box : boxes) {
        bool showsItems = box->count() == items.size();
        for (int i = 0; showsItems && i < items.size(); ++i) {
            showsItems = box->itemText(i) == items.at(i).first
                && etControllerSameValue(box->itemData(i, Qt::UserRole), items.at(i).second);
        }
        if (!showsItems) {
            box->clear();
            for (const auto& item : items)
                box->addItem(item.first, item.second);
            box->setEnabled(items.size() >= 2);
        } else if (QVariant(box->currentText()) == current) {
            return;
        }
        if (!current.isNull()) {
            // The loop stops at the first match, so the earliest of several entries with equal
            // data is selected. Without a match the index stays -1 and the box shows no current
            // entry. A null current skips the search altogether.
            int index = -1;
            for (int i = 0; i < box->count() && index < 0; ++i) {
                if (etControllerSameValue(box->itemData(i, Qt::UserRole), current))
                    index = i;
            }
            box->setCurrentIndex(index);
        }
    }
}

void ETController::setTabText(ETRole role, int index, const QString& text)
{
    const QList<QTabWidget*> tabs = allOf<QTabWidget>(role, "QTabWidget");
    for (QTabWidget* tab : tabs) {
        // Checked for each tab widget, since those of one role may have different numbers of tabs.
        if (index >= 0 && index < tab->count())
            tab->setTabText(index, text);
    }
}

// The order in the group decides, not the class: the first combo box or line edit answers and
// other widgets are passed over. An empty result may come from an empty field or from a role
// without such a widget.
QString ETController::text(ETRole role)
{
    const ETWidgetGroup& widgets = group(role);
    for (QWidget* widget : widgets) {
        if (!widget)
            continue;
        if (widget->inherits("QComboBox"))
            return static_cast<QComboBox*>(widget)->currentText();
        if (widget->inherits("QLineEdit"))
            return static_cast<QLineEdit*>(widget)->text();
    }
    return QString();
}

// Chooses the widget as text does, but a combo box answers with its entry's user data. A combo box
// without a current entry gives an invalid variant, a line edit a string.
QVariant ETController::value(ETRole role)
{
    const ETWidgetGroup& widgets = group(role);
    for (QWidget* widget : widgets) {
        if (!widget)
            continue;
        if (widget->inherits("QComboBox"))
            return static_cast<QComboBox*>(widget)->currentData(Qt::UserRole);
        if (widget->inherits("QLineEdit"))
            return static_cast<QLineEdit*>(widget)->text();
    }
    // A variant holding an empty string, not an invalid one: callers get the same type as from an
    // empty line edit.
    return QVariant(QString());
}

// Null if the role has no push button, so callers have to check; a radio button does not count as
// one.
QPushButton* ETController::pushButton(ETRole role)
{
    return firstOf<QPushButton>(role, "QPushButton");
}

// ---------------------------------------------------------------------------
// Helpers

bool ETController::leaveNeedsNoCheck(ETProgramModeID next)
{
    return next == ProgramModeNone;
}

bool ETController::isCartMode(ETProgramModeID next)
{
    return next == ProgramModeCart;
}

// The stack comes from the shared editor access and is fetched anew at each call, so controllers
// work on the same undo history and must not delete it.
QUndoStack* ETController::undoStack()
{
    return ETEditorAccess::instance()->undoStack();
}
