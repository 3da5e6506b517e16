#pragma once

#include <QList>

#include <memory>
#include <mutex>
#include <vector>

class ETAbstractDecoration;
class QMimeData;

// The decorations the program knows, cliparts and fadings. Until decoration
// files are read they are added in code (and by tests); the registry owns them.
class ETDecorationRegistry
{
public:
    static ETDecorationRegistry* instance();

    void addClipart(ETAbstractDecoration* clipart);
    void addFading(ETAbstractDecoration* fading);
    void removeAll();
    QList<ETAbstractDecoration*> cliparts() const;
    QList<ETAbstractDecoration*> fadings() const;
    // The clipart or fading that drag data names; null when none.
    ETAbstractDecoration* decodeClipartOrFading(const QMimeData* data) const;

private:
    ETDecorationRegistry() = default;

    mutable std::mutex myMutex;
    std::vector<std::unique_ptr<ETAbstractDecoration>> myCliparts;
    std::vector<std::unique_ptr<ETAbstractDecoration>> myFadings;
};
