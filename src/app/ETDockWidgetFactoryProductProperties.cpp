/*
 * Builds a property widget with one page for each kind of product and connects its controls.
 * Choices for books and calendars go to the editor's page-count object, those for decorations to
 * the property widget itself, and the gift boxes are handed over to the page-count object without
 * a connection here. Several controls are also registered with the editor controller under a role
 * number. In the other direction, the editor's signals set the calendar fields and tell the
 * property widget about a new product type, page count or parameter.
 */
#include "ETDockWidgetFactoryProductProperties.h"

#include "ETComboBox.h"
#include "ETPhotoFunController.h"
#include "ETPhotoFunControllerPageCount.h"
#include "ETProductPropertyWidget.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QStackedWidget>

namespace {
// Roles of the editor controller's widgets.
constexpr int PagesRole = ETProductPropertyWidget::PagesRole;
constexpr int BindingRole = 9;
constexpr int DecorationGroupRole = ETProductPropertyWidget::DecorationGroupRole;
constexpr int DecorationSizeRole = ETProductPropertyWidget::DecorationSizeRole;
constexpr int VariantLabelRole = 26;

// A page of the property stack: fixed size, grid with labels in column 0
// and controls in column 1.
QWidget* createPropertyPage(QGridLayout** grid)
{
    // The page has no parent until createWidget inserts it into the property widget. The grid
    // comes back through the out parameter, which must not be null; its empty column 2 takes
    // surplus width, so labels and controls stay together on the left.
    auto* page = new QWidget;
    page->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    *grid = new QGridLayout(page);
    (*grid)->setContentsMargins(0, 0, 0, 0);
    (*grid)->setSpacing(5);
    (*grid)->setColumnStretch(2, 1);
    return page;
}
} // namespace

// No controller is passed to the base, unlike in the picture, decoration and template factories;
// createWidget fetches the editor controller itself.
ETDockWidgetFactoryProductProperties::ETDockWidgetFactoryProductProperties()
    : ETFactory(nullptr)
{
}

ETDockWidgetFactoryProductProperties::~ETDockWidgetFactoryProductProperties() = default;

QWidget* ETDockWidgetFactoryProductProperties::createWidget(QWidget* parent)
{
    ETPhotoFunController* editor = ETPhotoFunController::instance();
    auto* container = new QWidget(parent);
    setBackgroundGradient(container, QPoint(0, 100), QPoint(0, 0));
    auto* containerGrid = new QGridLayout(container);
    auto* properties = new ETProductPropertyWidget(container);
    properties->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    properties->setMaximumHeight(200);
    containerGrid->addWidget(properties, 0, 0);
    // The empty column 1 takes the spare width and keeps the properties at the left edge.
    containerGrid->setColumnStretch(1, 1);

    // 0: binding and pages of a photo book.
    QGridLayout* grid = nullptr;
    QWidget* page = createPropertyPage(&grid);
    auto* binding = new QComboBox(page);
    binding->setObjectName(QStringLiteral("binding"));
    binding->setMinimumWidth(120);
    // The box starts empty; registering it under its role lets the editor controller reach it.
    editor->addWidget(BindingRole, binding);
    // Reacts to the user's choice only, so filling the box by code does not change the binding.
    connect(binding, &QComboBox::textActivated, editor->pageCount(), &ETPhotoFunControllerPageCount::setBindingType);
    auto* pages = new QComboBox(page);
    pages->setObjectName(QStringLiteral("pages"));
    pages->setMinimumContentsLength(10);
    pages->setMinimumWidth(100);
    editor->addWidget(PagesRole, pages);
    // Passes the index of the chosen entry, whereas the binding box passes its text.
    connect(pages, qOverload<int>(&QComboBox::activated), editor->pageCount(), &ETPhotoFunControllerPageCount::setPagesToComboboxValue);
    grid->addWidget(new QLabel(tr("Einband: "), page), 0, 0);
    grid->addWidget(binding, 0, 1);
    grid->addWidget(new QLabel(tr("Seiten: "), page), 1, 0);
    grid->addWidget(pages, 1, 1);
    properties->insertWidget(page, ETProductPropertyWidget::BookPage);

    // 1: start of a calendar.
    page = createPropertyPage(&grid);
    auto* year = new QSpinBox(page);
    year->setObjectName(QStringLiteral("startyear"));
    // Keep this before the connection: a new spin box holds 0, so the range lifts it to 1900 and
    // emits valueChanged. Connected earlier, the page-count object would receive a start year that
    // nobody chose.
    year->setRange(1900, 2200);
    connect(year, &QSpinBox::valueChanged, editor->pageCount(), &ETPhotoFunControllerPageCount::setStartYear);
    // Both directions are connected, yet no endless loop arises, because setValue emits only on a
    // change. With 2020 shown, an announced 2025 is set and reported to setStartYear once;
    // announcing 2025 again does nothing.
    connect(editor, &ETPhotoFunController::calendarStartYearChanged, year, &QSpinBox::setValue);
    auto* month = new QSpinBox(page);
    month->setObjectName(QStringLiteral("startmonth"));
    // Before the connection for the same reason as the year: the range lifts the value from 0 to
    // 1.
    month->setRange(1, 12);
    connect(month, &QSpinBox::valueChanged, editor->pageCount(), &ETPhotoFunControllerPageCount::setStartMonth);
    connect(editor, &ETPhotoFunController::calendarStartMonthChanged, month, &QSpinBox::setValue);
    grid->addWidget(new QLabel(tr("Start Jahr") + QStringLiteral(": "), page), 0, 0);
    grid->addWidget(year, 0, 1);
    grid->addWidget(new QLabel(tr("Start Monat") + QStringLiteral(": "), page), 1, 0);
    grid->addWidget(month, 1, 1);
    properties->insertWidget(page, ETProductPropertyWidget::CalendarPage);

    // 2: size or variant of a gift.
    page = createPropertyPage(&grid);
    // The order of the addWidget calls fixes the indexes: 0 an empty label, 1 the size row, 2 the
    // variant row. The page-count object receives this stack, so a changed order would change what
    // an index shows.
    auto* sizeOrVariant = new QStackedWidget(page);
    sizeOrVariant->addWidget(new QLabel(sizeOrVariant));
    auto* sizeRow = new QWidget(sizeOrVariant);
    auto* sizeLayout = new QHBoxLayout(sizeRow);
    sizeLayout->setContentsMargins(0, 0, 0, 0);
    sizeLayout->addWidget(new QLabel(tr("<b>Größe: </b>"), sizeRow));
    auto* parameter = new QComboBox(sizeRow);
    parameter->setMinimumWidth(50);
    sizeLayout->addWidget(parameter);
    sizeOrVariant->addWidget(sizeRow);
    auto* variantRow = new QWidget(sizeOrVariant);
    auto* variantLayout = new QHBoxLayout(variantRow);
    variantLayout->setContentsMargins(0, 0, 0, 0);
    // Has no text here; it is registered under its role so that the text can be set through the
    // editor controller.
    auto* variantLabel = new QLabel(variantRow);
    editor->addWidget(VariantLabelRole, variantLabel);
    auto* variant = new QComboBox(variantRow);
    variant->setMinimumWidth(50);
    // The width follows the minimum contents length instead of the entries, so long variant names
    // do not widen the panel.
    variant->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    variantLayout->addWidget(variantLabel);
    variantLayout->addWidget(variant);
    sizeOrVariant->addWidget(variantRow);
    editor->pageCount()->setSizeOrVariantStack(sizeOrVariant);
    editor->pageCount()->setProductParameterBox(parameter);
    editor->pageCount()->setProductVariantBox(variant);
    // Spans both columns because the rows in the stack bring their own labels.
    grid->addWidget(sizeOrVariant, 0, 0, 1, 2);
    properties->insertWidget(page, ETProductPropertyWidget::GiftPage);

    // 3: nothing.
    properties->insertWidget(new QWidget, ETProductPropertyWidget::OtherPage);

    // 4: group and size of a decoration.
    page = createPropertyPage(&grid);
    auto* group = new ETComboBox(page);
    group->setMinimumWidth(120);
    editor->addWidget(DecorationGroupRole, group);
    // qOverload picks the setDekoGroup that takes a text and a value, so the signal has to deliver
    // both.
    connect(group, &ETComboBox::activated, properties,
            qOverload<QString, QVariant>(&ETProductPropertyWidget::setDekoGroup));
    auto* size = new QComboBox(page);
    size->setMinimumWidth(120);
    editor->addWidget(DecorationSizeRole, size);
    connect(size, &QComboBox::textActivated, properties, &ETProductPropertyWidget::setDekoSize);
    grid->addWidget(new QLabel(tr("Produkt") + QStringLiteral(": "), page), 0, 0);
    grid->addWidget(group, 0, 1);
    grid->addWidget(new QLabel(tr("Größe") + QStringLiteral(": "), page), 1, 0);
    grid->addWidget(size, 1, 1);
    properties->insertWidget(page, ETProductPropertyWidget::DecorationPage);

    connect(editor, &ETPhotoFunController::productTypeChanged, properties, &ETProductPropertyWidget::setProductType);
    // Qt calls slots in the order of connection, so the label is updated before checkPagesCount
    // runs.
    connect(editor, &ETPhotoFunController::countPagesChanged, properties, &ETProductPropertyWidget::updateProductLabel);
    connect(editor, &ETPhotoFunController::countPagesChanged, properties, &ETProductPropertyWidget::checkPagesCount);
    connect(editor, &ETPhotoFunController::productParameterChanged, properties,
            &ETProductPropertyWidget::updateProductLabel);
    return container;
}
