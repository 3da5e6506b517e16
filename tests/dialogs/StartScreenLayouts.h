// Building start screens from layout snippets in the start-screen tests.
#pragma once

#include <QDomDocument>
#include <QString>

#include <memory>

namespace StartScreenLayouts {

// A parsed layout document for a screen to take over; null when the
// snippet is not well-formed.
inline QDomDocument* parse(const QString& xml)
{
    auto document = std::make_unique<QDomDocument>(QStringLiteral("layout"));
    if (!document->setContent(xml))
        return nullptr;
    return document.release();
}

// A start screen of the type built from the snippet, without parent.
template <typename Screen>
std::unique_ptr<Screen> build(const QString& xml)
{
    QDomDocument* document = parse(xml);
    if (!document)
        return nullptr;
    return std::make_unique<Screen>(document, nullptr);
}

} // namespace StartScreenLayouts
