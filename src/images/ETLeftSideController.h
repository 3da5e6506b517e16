#pragma once

#include <QObject>
#include <QPointer>

#include <QAbstractItemView>

// The controller of the picture sources on the left side. It keeps the two
// picture views that the picture panels hand to it (either may be missing).
class ETLeftSideController : public QObject
{
    Q_OBJECT

public:
    static ETLeftSideController* instance();

    QAbstractItemView* firstItemView() const { return m_firstItemView; }
    QAbstractItemView* secondItemView() const { return m_secondItemView; }
    void setItemViews(QAbstractItemView* first, QAbstractItemView* second);

public slots:
    // Adds the selected pictures to the current product (action 73).
    void addSelectedItems();

private:
    ETLeftSideController() = default;

    QPointer<QAbstractItemView> m_firstItemView;
    QPointer<QAbstractItemView> m_secondItemView;
};
