/*
 * Builds a photo record by value from one reply element, reading three attributes and then the
 * children listed in a name-to-field table.
 */
#include "ETLocrPhotoItem.h"

ETLocrPhotoItem ETLocrPhotoItem::fromElement(const QDomElement& photo)
{
    ETLocrPhotoItem item;
    item.path = photo.attribute(QStringLiteral("path"));
    item.name = photo.attribute(QStringLiteral("name"));
    item.ext = photo.attribute(QStringLiteral("ext"));
    const std::pair<const char*, QString*> children[] = {
        {"photo_id", &item.photo_id},
        {"photo_url", &item.photo_url},
        {"photo_file_url", &item.photo_file_url},
        {"latitude", &item.latitude},
        {"longitude", &item.longitude},
        {"location_name", &item.location_name},
        {"caption", &item.caption},
        {"created", &item.created},
        {"submitted", &item.submitted},
        {"user_name", &item.user_name},
        {"user_url", &item.user_url},
    };
    // An absent child comes back as a null element whose text is empty, so no presence check is
    // needed; of repeated children the first counts.
    for (const auto& [childName, field] : children)
        *field = photo.firstChildElement(QLatin1String(childName)).text();
    return item;
}
