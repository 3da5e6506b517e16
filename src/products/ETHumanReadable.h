#pragma once

#include <QHash>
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

    // The display text of an identifier of the start-screen layout (labels,
    // headlines, descriptions, button names); the identifier itself when the
    // table has no entry, so a layout may carry its German text directly.
    QString startScreenText(const QString& key) const;

private:
    ETHumanReadable();

    QMap<int, QString> m_productGroupHeadings;
    QHash<QString, QString> m_startScreenTexts;
};
