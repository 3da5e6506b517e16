#include "ETProductPropertyWidget.h"

#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

ETProductPropertyWidget::ETProductPropertyWidget(QWidget* parent)
    : QWidget(parent)
    , m_label(new QLabel(this))
    , m_stack(new QStackedWidget(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(5);
    layout->addWidget(m_label);
    layout->addWidget(m_stack);
}

void ETProductPropertyWidget::insertPage(int index, QWidget* page)
{
    m_stack->insertWidget(index, page);
}

void ETProductPropertyWidget::setDekoGroup(const QString& group, const QVariant&)
{
    m_dekoGroup = group;
}

void ETProductPropertyWidget::setDekoSize(const QString& size)
{
    m_dekoSize = size;
}

void ETProductPropertyWidget::setProductType(const ETProductType& type)
{
    m_type = type;
    // Photo books show binding and pages, calendars their start, gifts their
    // size or variant, decorations their group and size.
    switch (type.productKind()) {
    case 1:
        m_stack->setCurrentIndex(BookPage);
        break;
    case 2:
        m_stack->setCurrentIndex(CalendarPage);
        break;
    case 4:
    case 8:
        m_stack->setCurrentIndex(SizePage);
        break;
    case 16:
        m_stack->setCurrentIndex(DecorationPage);
        break;
    default:
        m_stack->setCurrentIndex(EmptyPage);
        break;
    }
    updateProductLabel();
}

void ETProductPropertyWidget::updateProductLabel()
{
    m_label->setText(m_type.id() == 0 ? QString() : m_type.name());
}

void ETProductPropertyWidget::checkPagesCount(uint pages)
{
    m_pageCount = pages;
}
