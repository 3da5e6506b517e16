/*
 * Answers each request for an outside resource with an invalid QVariant.
 */
#include "ETOfflineTextDocument.h"

QVariant ETOfflineTextDocument::loadResource(int, const QUrl&)
{
    return QVariant();
}
