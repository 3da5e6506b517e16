#pragma once

#include <QMap>
#include <QObject>
#include <QString>

// German display texts of internal identifiers. The tables are filled once,
// translated in the context "ETHumanReadable", when the object is created.
class ETHumanReadable : public QObject
{
    Q_OBJECT

public:
    static ETHumanReadable* instance();

    // The heading of a product group (a product-type flag); empty for a flag
    // that names no group.
    QString productGroupHeading(int group) const;

private:
    ETHumanReadable();

    QMap<int, QString> m_productGroupHeadings;
};
