#pragma once

#include <QStringList>
#include <QStringListModel>

// The list of font families that the font choosers offer: the installed
// families minus a fixed list of families that must never be offered and
// minus every family the font tester has not confirmed as usable for
// production. Each entry is shown in its own typeface.
class ETStringListModel : public QStringListModel
{
    Q_OBJECT

public:
    explicit ETStringListModel(QObject* parent = nullptr);
    ETStringListModel(const QStringList& strings, QObject* parent = nullptr);
    ~ETStringListModel() override;

    // Replaces the list by the usable installed families.
    void loadFontFamilies();
    // The families of the list that may be offered, in their order.
    static QStringList offeredFamilies(const QStringList& installed);
    // The families never offered (exact, case-sensitive names).
    static const QStringList& excludedFamilies();

    // The font of the entry's family for Qt::FontRole; other roles as the
    // string list gives them.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // The first entry equal to the name; invalid when there is none.
    QModelIndex indexOfFamily(const QString& name) const;
    // Position 1 puts the name first, anything else appends it.
    void addFamily(int position, const QString& name);
};
