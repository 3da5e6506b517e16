#pragma once

#include <QAbstractListModel>
#include <QColor>
#include <QIcon>
#include <QList>
#include <QStringList>

class ETProductType;

// The variants of one product type for the editor's variant combo box: their
// display names, ordered by variant code as text, each with a colour swatch.
class ETProductVariantListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit ETProductVariantListModel(const ETProductType& type);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    // Display role: the name; decoration role: the swatch (empty beyond the
    // last row).
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // The code of the first row of that name; empty when no row has it.
    QString variantCodeFor(const QString& name) const;
    // Characters of the longest name; 0 without rows.
    int maxNameLength() const { return myMaxNameLength; }

    // The colour a variant's display name stands for ("Weinrot"); invalid
    // for a name that names no colour ("Maus").
    static QColor colourOf(const QString& name);

private:
    // A 100 x 100 swatch of the colour the name stands for; an empty icon
    // for a name that names no colour.
    static QIcon swatch(const QString& name);

    QStringList myNames;
    QStringList myCodes;
    QList<QIcon> myIcons;
    int myMaxNameLength = 0;
};
