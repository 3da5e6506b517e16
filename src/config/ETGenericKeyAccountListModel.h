#pragma once

#include "ETGenericKeyAccount.h"

#include <QAbstractListModel>

// The retail partners as the selection dialog shows them: one row per
// partner with its logo fitted into 120 x 60 and its description. The
// records are not owned.
class ETGenericKeyAccountListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit ETGenericKeyAccountListModel(QObject* parent = nullptr);

    void setPartners(const ETGenericKeyAccountList& partners);
    ETGenericKeyAccountList partners() const { return m_partners; }
    // The partner of a row; null outside the list.
    ETGenericKeyAccount* partner(const QModelIndex& index) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    static QSize logoSize() { return QSize(120, 60); }

private:
    ETGenericKeyAccountList m_partners;
};
