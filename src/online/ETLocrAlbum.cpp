/*
 * Copies the text of an album element's children into the record's string fields through a table
 * that pairs element names with members.
 */
#include "ETLocrAlbum.h"

void ETLocrAlbum::parse(const QDomElement& album)
{
    const std::pair<const char*, QString*> fields[] = {
        {"id", &id},
        {"name", &name},
        {"privacy", &privacy},
        {"photos_count", &photos_count},
        {"thumbnail_id", &thumbnail_id},
        {"thumbnail_url", &thumbnail_url},
        {"description", &description},
        {"tags", &tags},
        {"created", &created},
        {"owner_name", &owner_name},
        {"user_url", &user_url},
    };
    for (QDomNode node = album.firstChild(); !node.isNull(); node = node.nextSibling()) {
        for (const auto& [fieldName, field] : fields) {
            if (node.nodeName() == QLatin1String(fieldName)) {
                *field = node.toElement().text();
                // The names in the table are distinct, so no later entry could match this child.
                break;
            }
        }
    }
}
