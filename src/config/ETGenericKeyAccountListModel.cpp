/*
 * Answers a list view from a partner list that is swapped as a whole. The view reaches records
 * through data(), which shares the bounds check in partner() with callers that turn a clicked
 * index into a record.
 */
#include "ETGenericKeyAccountListModel.h"

ETGenericKeyAccountListModel::ETGenericKeyAccountListModel(QObject* parent)
    : QAbstractListModel(parent)
{
}

void ETGenericKeyAccountListModel::setPartners(const ETGenericKeyAccountList& partners)
{
    // The list must change between the two reset calls, so that attached views drop their old
    // indexes and ask for the rows again.
    beginResetModel();
    m_partners = partners;
    endResetModel();
}

ETGenericKeyAccount* ETGenericKeyAccountListModel::partner(const QModelIndex& index) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_partners.size())
        return nullptr;
    return m_partners.at(index.row());
}

int ETGenericKeyAccountListModel::rowCount(const QModelIndex&) const
{
    return int(m_partners.size());
}

int ETGenericKeyAccountListModel::columnCount(const QModelIndex&) const
{
    return 1;
}

QVariant ETGenericKeyAccountListModel::data(const QModelIndex& index, int role) const
{
    if (index.row() < 0 || index.column() < 0)
        return QVariant();
    // Rows beyond the list (a stale index) answer nothing rather than crash.
    const ETGenericKeyAccount* record = partner(index);
    if (!record)
        return QVariant();
    switch (role) {
    case Qt::DecorationRole:
        return record->scaledLogo(logoSize());
    case Qt::ToolTipRole:
        return ETGenericKeyAccount::toolTipText();
    case Qt::SizeHintRole:
        return logoSize();
    case Qt::DisplayRole:
        // This literal marks a record without a real description; the row then shows its logo with
        // an empty label.
        if (record->description() == QLatin1String("missing ad description"))
            return QString();
        return record->description();
    default:
        return QVariant();
    }
}
