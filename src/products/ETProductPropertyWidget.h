#pragma once

#include "ETProductType.h"

#include <QVariant>
#include <QWidget>

class QLabel;
class QStackedWidget;

// The properties of the edited product in the side panel: a label naming the
// product above a stack of pages, one per kind of product (binding and page
// count, calendar start, size or variant, nothing, decoration group and
// size). The panel factory inserts the pages; the product type chooses one.
class ETProductPropertyWidget : public QWidget
{
    Q_OBJECT

public:
    // Pages of the stack.
    enum Page { BookPage = 0, CalendarPage = 1, SizePage = 2, EmptyPage = 3, DecorationPage = 4 };

    explicit ETProductPropertyWidget(QWidget* parent = nullptr);

    void insertPage(int index, QWidget* page);
    QStackedWidget* stack() const { return m_stack; }
    QLabel* productLabel() const { return m_label; }
    ETProductType productType() const { return m_type; }
    QString dekoGroup() const { return m_dekoGroup; }
    QString dekoSize() const { return m_dekoSize; }
    uint pageCount() const { return m_pageCount; }

public slots:
    void setDekoGroup(const QString& group, const QVariant& value);
    void setDekoSize(const QString& size);
    void setProductType(const ETProductType& type);
    void updateProductLabel();
    void checkPagesCount(uint pages);

private:
    QLabel* m_label;
    QStackedWidget* m_stack;
    ETProductType m_type;
    QString m_dekoGroup;
    QString m_dekoSize;
    uint m_pageCount = 0;
};
