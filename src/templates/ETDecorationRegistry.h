#pragma once

#include "ETAbstractDecoration.h"
#include "ETThematicCategorySet.h"

#include <QDomElement>
#include <QFileInfo>
#include <QList>
#include <QObject>
#include <QStringList>

#include <mutex>

// The one owner of all decorations: reads the decoration files (XML) below
// the "decorations" folders of every content root at start, and the changed
// ones again when the file watcher reports them. The list only grows; areas,
// models and drags hold plain pointers into it for the whole run.
class ETDecorationRegistry : public QObject
{
    Q_OBJECT

public:
    // The program's registry, made on first use under a lock held for the
    // whole first reading (which must therefore not ask for it again); then
    // it follows the file watcher.
    static ETDecorationRegistry* instance();

    // An empty registry that reads only what it is told to (tools, tests);
    // it deletes its decorations with itself.
    explicit ETDecorationRegistry(QObject* parent = nullptr);
    ~ETDecorationRegistry() override;

    // Every decoration, in reading order.
    QList<ETAbstractDecoration*> decorations() const;
    QList<ETAbstractDecoration*> cliparts() const;
    QList<ETAbstractDecoration*> fadings() const;
    // The union of the categories of all decorations.
    ETThematicCategorySet allCategories() const;

    // The "decorations" folders of the content roots that exist.
    QStringList decorationDirectories() const;
    // Every "*.xml" below the decoration folders: shorter paths first, equal
    // lengths by their lower-case forms.
    QStringList findFiles() const;
    // Reads the decoration files among the paths that lie in a decoration
    // folder, showing the progress on the splash screen; true when one was read.
    bool loadXML(const QStringList& paths);
    // Reads one decoration file and appends the decorations not yet held;
    // true when the file could be parsed.
    bool loadXML(const QFileInfo& file);

public slots:
    void filesChangedA(const QStringList& paths);

signals:
    // The list has (possibly) grown.
    void decorationsReloaded();

private:
    // The decoration of one element of a decoration file; null for kinds
    // without a file entry and for pictures outside the boundary folder.
    ETAbstractDecoration* readDecoration(const QDomElement& element, const QFileInfo& file,
                                         const QString& boundary) const;
    bool holds(const ETAbstractDecoration* decoration) const;

    // The list is read from the order thread too (the copy of a document an
    // order run reads); it grows on the GUI thread.
    mutable std::mutex myDecorationsMutex;
    QList<ETAbstractDecoration*> myDecorations;
};
