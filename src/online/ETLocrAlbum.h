// One album of the locr user as the album list names it; the field names are
// those of the reply's elements.
#pragma once

#include <QDomElement>
#include <QMetaType>
#include <QString>

class ETLocrAlbum
{
public:
    QString id = QStringLiteral("0");
    QString name;
    QString privacy;
    QString photos_count;
    QString thumbnail_id;
    QString thumbnail_url;
    QString description;
    QString tags;
    QString created;
    QString owner_name;
    QString user_url;

    // Fills the fields from the album element's children of the same names;
    // other children are skipped, a later child of a name wins.
    void parse(const QDomElement& album);
};

// Album items of the web-album pages carry the record as their data.
Q_DECLARE_METATYPE(ETLocrAlbum*)
